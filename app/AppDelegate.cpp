#include "app/AppDelegate.h"

#include <cstdlib>

USING_NS_CC;

namespace {

const float kDesignWidth = 1136.0f;
const float kDesignHeight = 640.0f;

// Until the login scene exists: the felt table with a row of cards.
Scene* createDemoScene()
{
    Scene* scene = Scene::create();
    Size size = Director::getInstance()->getWinSize();
    scene->addChild(LayerColor::create(Color4B(18, 92, 52, 255)));

    // A darker oval felt in the middle of the table.
    auto* felt = DrawNode::create();
    felt->drawSolidCircle(Vec2(size.width / 2, size.height / 2 - 20), 360, 0, 96, 1.0f, 0.62f,
                          Color4F(0.05f, 0.45f, 0.22f, 1.0f));
    felt->drawCircle(Vec2(size.width / 2, size.height / 2 - 20), 360, 0, 96, false, 1.0f, 0.62f,
                     Color4F(0.75f, 0.62f, 0.25f, 1.0f));
    scene->addChild(felt);

    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("CardRes.plist");
    const char* const cards[] = {"Public/Card/spade1.png",  "Public/Card/heart13.png", "Public/Card/club12.png",
                                 "Public/Card/diamond11.png", "Public/Card/spade10.png", "Public/Card/JokerBig.png",
                                 "Public/Card/poker.png"};
    const int count = static_cast<int>(sizeof(cards) / sizeof(cards[0]));
    for (int i = 0; i < count; ++i) {
        auto* card = Sprite::createWithSpriteFrameName(cards[i]);
        card->setPosition(size.width / 2 + (static_cast<float>(i) - (count - 1) / 2.0f) * 120.0f,
                          size.height / 2 - 30);
        scene->addChild(card);
    }

    auto* title = Label::createWithTTF("欢迎来到游戏大厅", "Fnt/MicrosoftYaHeiGB.ttf", 40);
    title->setTextColor(Color4B(255, 230, 150, 255));
    title->enableShadow(Color4B(0, 0, 0, 160), Size(2, -2));
    title->setPosition(size.width / 2, size.height - 90);
    scene->addChild(title);
    return scene;
}

} // namespace

AppDelegate::AppDelegate() = default;

AppDelegate::~AppDelegate() = default;

void AppDelegate::initGLContextAttrs()
{
    GLContextAttrs glContextAttrs = {8, 8, 8, 8, 24, 8, 0};
    GLView::setGLContextAttrs(glContextAttrs);
}

bool AppDelegate::applicationDidFinishLaunching()
{
    Director* director = Director::getInstance();
    GLView* view = director->getOpenGLView();
    if (!view) {
        if (std::getenv("QEL_HEADLESS")) {
            view = GLView::create("QelGame");
            view->setFrameSize(kDesignWidth, kDesignHeight);
        } else {
            view = GLViewImpl::createWithRect("QelGame", Rect(0, 0, kDesignWidth, kDesignHeight), 1.0f);
            if (!view) {
                log("AppDelegate: no window could be opened (set QEL_HEADLESS=1 to run without one)");
                return false;
            }
            // 0.8 of the screen width, at the design's aspect.
            Size screen = GLViewImpl::getDesktopSize();
            if (screen.width > 0.0f) {
                view->setFrameSize(screen.width * 0.8f, screen.width * kDesignHeight * 0.8f / kDesignWidth);
            }
        }
        director->setOpenGLView(view);
    }
    director->setAnimationInterval(1.0 / 60.0);
    view->setDesignResolutionSize(kDesignWidth, kDesignHeight, ResolutionPolicy::SHOW_ALL);

    director->runWithScene(createDemoScene());
    return true;
}

void AppDelegate::applicationDidEnterBackground()
{
}

void AppDelegate::applicationWillEnterForeground()
{
}
