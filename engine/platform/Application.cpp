#include "platform/Application.h"

#include <chrono>
#include <thread>

#include "base/Director.h"
#include "base/Log.h"
#include "platform/GLView.h"

namespace cocos2d {

Application* Application::s_sharedApplication = nullptr;

Application::Application()
{
    s_sharedApplication = this;
}

Application::~Application()
{
    if (s_sharedApplication == this) {
        s_sharedApplication = nullptr;
    }
}

Application* Application::getInstance()
{
    return s_sharedApplication;
}

void Application::setAnimationInterval(float interval)
{
    Director::getInstance()->setAnimationInterval(interval);
}

bool Application::openURL(const std::string& url)
{
    log("openURL not available: %s", url.c_str());
    return false;
}

int Application::run()
{
    initGLContextAttrs();
    if (!applicationDidFinishLaunching()) {
        return 1;
    }
    Director* director = Director::getInstance();
    GLView* glview = director->getOpenGLView();
    if (glview) {
        glview->retain();
    }

    using clock = std::chrono::steady_clock;
    auto nextFrame = clock::now();
    while (!director->isEnded()) {
        if (glview && glview->windowShouldClose()) {
            director->end();
        }
        if (glview) {
            glview->pollEvents();
        }
        director->mainLoop();

        auto interval = std::chrono::duration_cast<clock::duration>(
            std::chrono::duration<double>(director->getAnimationInterval()));
        nextFrame += interval;
        auto now = clock::now();
        if (nextFrame > now) {
            std::this_thread::sleep_until(nextFrame);
        } else {
            nextFrame = now;
        }
    }

    if (glview) {
        glview->end();
        glview->release();
    }
    return 0;
}

} // namespace cocos2d
