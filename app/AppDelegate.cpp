#include "app/AppDelegate.h"

#include <iterator>

#include "audio/include/AudioEngine.h"
#include "common/AudioManager.h"
#include "common/FNHttpRequest.h"
#include "common/GameConfig.h"
#include "common/HostConfig.h"
#include "common/PlatformInfo.h"
#include "common/SceneRoute.h"
#include "common/TextTable.h"
#include "hall/LoadingScene.h"
#include "hall/LoginScene.h"
#include "net/CCSocketServer.h"
#include "network/HttpClient.h"
#include "platform/Device.h"
#include "platform/ImageLibrary.h"
#include "rules/DDZGameLogic.h"

USING_NS_CC;
using cocos2d::experimental::AudioEngine;

namespace {

// Folders under the resource root, searched after the downloads.
const char* const kResourceFolders[]
    = {"BackGround", "Csb", "Csi", "Fnt", "Public", "Sound", "GameHall", "Benz", "Animal"};

// The pictures the login screen draws in its first frame (its own small
// sheet and its background). They are decoded on the texture cache's worker,
// in this order, while the window opens; the layouts then take them from there.
const char* const kFirstScreenImages[] = {"LoginRes.png", "BackGround/denglu_bg.png"};
// The sheet of the notice the login shows once the back end answers, and of
// the waiting overlay: decoded once the first frame is out, so that it does
// not compete with the window's opening for a core.
const char* const kAfterFirstFrameImages[] = {"PublicRes.png"};

// The first screen until the login scene is wired in.
Scene* createFirstScene()
{
    Scene* scene = Scene::create();
    scene->addChild(LoginScene::create());
    return scene;
}

} // namespace

AppDelegate::AppDelegate() = default;

AppDelegate::~AppDelegate()
{
    releaseSingletons();
    // The engine's own services stop while the window and SDL are still up.
    network::HttpClient::destroyInstance();
    // A program that ended before its second frame leaves no hold behind.
    network::HttpClient::releaseStart();
    AudioEngine::end();
}

std::vector<std::string> AppDelegate::releaseSingletons()
{
    std::vector<std::string> released;
    if (PlatformInfo::getExistingInstance()) {
        PlatformInfo::destroyInstance();
        released.push_back("PlatformInfo");
    }
    if (FNHttpRequest::getExistingInstance()) {
        FNHttpRequest::destroyInstance();
        released.push_back("FNHttpRequest");
    }
    if (GameConfig::getExistingInstance()) {
        GameConfig::destroyInstance();
        released.push_back("GameConfig");
    }
    if (TextTable::getExistingInstance()) {
        TextTable::destroyInstance();
        released.push_back("TextTable");
    }
    if (HostConfig::getExistingInstance()) {
        HostConfig::destroyInstance();
        released.push_back("HostConfig");
    }
    if (CCSocketServer::getExistingInstance()) {
        CCSocketServer::destroyInstance();
        released.push_back("CCSocketServer");
    }
    if (AudioManager::getExistingInstance()) {
        AudioManager::destroyInstance();
        released.push_back("AudioManager");
    }
    return released;
}

void AppDelegate::initGLContextAttrs()
{
    GLContextAttrs glContextAttrs = {8, 8, 8, 8, 24, 8, 0};
    GLView::setGLContextAttrs(glContextAttrs);
}

std::vector<std::string> AppDelegate::searchPaths()
{
    std::vector<std::string> paths;
    paths.push_back(FileUtils::getInstance()->getWritablePath() + "DownLoad");
    for (const char* folder : kResourceFolders) {
        paths.push_back(folder);
    }
    return paths;
}

std::vector<std::string> AppDelegate::firstScreenImages()
{
    return std::vector<std::string>(std::begin(kFirstScreenImages), std::end(kFirstScreenImages));
}

std::vector<std::string> AppDelegate::afterFirstFrameImages()
{
    return std::vector<std::string>(std::begin(kAfterFirstFrameImages), std::end(kAfterFirstFrameImages));
}

void AppDelegate::installHooks()
{
    setLoadingSceneFactory([](int type) { return LoadingScene::createScene(type); });
    DDZ::setRulesLog([](const char* line) { log("%s", line); });
}

bool AppDelegate::applicationDidFinishLaunching()
{
    Director* director = Director::getInstance();
    FileUtils::getInstance()->setSearchPaths(searchPaths());
    for (const std::string& image : firstScreenImages()) {
        director->getTextureCache()->addImageAsync(image, nullptr);
    }
    GLView* view = director->getOpenGLView();
    if (!view) {
        view = GLViewImpl::createWithRect(kWindowTitle, Rect(0, 0, kDesignWidth, kDesignHeight), 1.0f);
        if (!view) {
            log("AppDelegate: the window cannot be opened");
            return false;
        }
        director->setOpenGLView(view);
    }
    director->setAnimationInterval(1.0 / 60.0);

    // 0.8 of the screen's width, at the design's aspect.
    const float screenWidth = static_cast<float>(Device::getScreenWidth());
    view->setFrameSize(screenWidth * 0.8f, screenWidth * kDesignHeight * 0.8f / kDesignWidth);
    view->setDesignResolutionSize(kDesignWidth, kDesignHeight, ResolutionPolicy::SHOW_ALL);

    HostConfig::getInstance();
    installHooks();

    // The login asks for its notice as it enters, before its first frame:
    // the request waits in the web worker's queue until that frame is out.
    network::HttpClient::holdStart();
    director->runWithScene(createFirstScene());
    // The sound and web stacks, and the general picture loader (for what
    // libpng alone does not take), load on workers once the first frame is
    // out, ahead of the first sound, picture or request that needs them; the
    // login's notice is the first request, and its pictures are decoded
    // meanwhile.
    // Not sooner: while a library loads, the loader holds its lock, and the
    // window's own libraries and every thread started meanwhile wait for it;
    // and each page it relocates costs every running thread a flush.
    // Queued functions run as a frame begins: one queued from there runs
    // as the second frame begins, the first one being out.
    Scheduler* scheduler = director->getScheduler();
    scheduler->performFunctionInCocosThread([scheduler]() {
        scheduler->performFunctionInCocosThread([]() {
            network::HttpClient::releaseStart();
            AudioEngine::preloadLibrary();
            imagelib::preload();
            for (const std::string& image : afterFirstFrameImages()) {
                Director::getInstance()->getTextureCache()->addImageAsync(image, nullptr);
            }
        });
    });
    return true;
}

void AppDelegate::applicationDidEnterBackground()
{
    AudioManager* audio = AudioManager::getInstance();
    AudioEngine::pause(audio->musicId);
    audio->active = false;
}

void AppDelegate::applicationWillEnterForeground()
{
    AudioManager* audio = AudioManager::getInstance();
    audio->resumeMusic();
    audio->active = true;
}
