#pragma once
// The program object: the game's AppDelegate derives from it and Application::run
// drives the frames until the Director ends or the window closes.
#include <functional>
#include <string>

namespace cocos2d {

enum class LanguageType {
    ENGLISH = 0,
    CHINESE,
    FRENCH,
    ITALIAN,
    GERMAN,
    SPANISH,
    DUTCH,
    RUSSIAN,
    KOREAN,
    JAPANESE,
    HUNGARIAN,
    PORTUGUESE,
    ARABIC,
    NORWEGIAN,
    POLISH,
};

class ApplicationProtocol {
public:
    enum class Platform {
        OS_WINDOWS,
        OS_LINUX,
        OS_MAC,
        OS_ANDROID,
        OS_IPHONE,
        OS_IPAD,
    };

    virtual ~ApplicationProtocol() = default;
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    virtual void setAnimationInterval(float interval) = 0;
    virtual void initGLContextAttrs() {}
    virtual LanguageType getCurrentLanguage() = 0;
    virtual const char* getCurrentLanguageCode() = 0;
    virtual Platform getTargetPlatform() = 0;
    virtual std::string getVersion() = 0;
    virtual bool openURL(const std::string& url) = 0;
};

class Application : public ApplicationProtocol {
public:
    Application();
    ~Application() override;

    static Application* getInstance();

    // Runs frames until the Director ends or the window closes; returns the exit code.
    virtual int run();

    void setAnimationInterval(float interval) override;
    LanguageType getCurrentLanguage() override { return LanguageType::CHINESE; }
    const char* getCurrentLanguageCode() override { return "zh"; }
    Platform getTargetPlatform() override { return Platform::OS_LINUX; }
    std::string getVersion() override { return "1.0"; }
    // Opens an http or https URL in the system browser ("xdg-open") without
    // waiting for it; true when the browser was launched. Any other text
    // (empty, another scheme, control characters, a leading '-') opens
    // nothing, logs one line and returns false.
    bool openURL(const std::string& url) override;

    // Tests replace the browser: while a hook is set, openURL hands every
    // acceptable URL to it and returns its result instead of launching
    // anything. Static, so it is set before any Application exists; an empty
    // function restores the browser.
    static void setOpenURLHook(std::function<bool(const std::string&)> hook);

protected:
    static Application* s_sharedApplication;
};

} // namespace cocos2d
