#pragma once
#include <string>
#include <vector>

#include "cocos2d.h"

// The program object: opens the window, sets the search paths, loads the
// web-host configuration, starts the first scene, pauses the music while the
// window is in the background, and deletes the process-wide singletons when
// the program ends.
class AppDelegate : private cocos2d::Application {
public:
    static constexpr const char* kWindowTitle = "QelGame";
    static constexpr float kDesignWidth = 1136.0f;
    static constexpr float kDesignHeight = 640.0f;

    AppDelegate();
    ~AppDelegate() override;

    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // What the layers below the hall cannot name themselves, installed once
    // at start-up (and by the test programs): the games' way back through
    // the hall's loading scene, and the landlord rules' log into the
    // engine's.
    static void installHooks();

    // The search paths in their order: the writable path's "DownLoad"
    // folder, then the folders under the resource root.
    static std::vector<std::string> searchPaths();

    // The pictures of the first screen, decoded in the background from the
    // start so that they are ready when the login layout asks for them.
    static std::vector<std::string> firstScreenImages();
    // Pictures the login needs soon but not in its first frame.
    static std::vector<std::string> afterFirstFrameImages();

    // Deletes the singletons that exist, in the order PlatformInfo (which
    // still unregisters from the HTTP hub), FNHttpRequest, GameConfig,
    // TextTable, HostConfig, CCSocketServer, AudioManager; returns the names
    // of those it deleted, in that order.
    static std::vector<std::string> releaseSingletons();
};
