#pragma once
// The hall's end-to-end tests: the hall fixture (fresh services, the stand-in
// browser) with the local back end on free ports, and the login as a player
// types it. Each test may change the back end's modules in configureBackEnd
// and points the client's hosts at it with useHosts.
#include <gtest/gtest.h>

#include <string>

#include "HallTestUtil.h"
#include "cocos2d.h"
#include "hall/HALLMainSceneLayer.h"
#include "hall/LoginScene.h"
#include "server/AccountStore.h"
#include "server/BackEnd.h"
#include "support/Input.h"
#include "ui/CocosGUI.h"
#include "widgets/UIGonggao.h"

namespace halltest {

class HallEndToEndTest : public HallTest {
protected:
    void SetUp() override
    {
        HallTest::SetUp();
        qelserver::BackEndConfig config;
        config.web.port = 0;
        config.games.ports = qelserver::ephemeralGamePorts();
        configureBackEnd(config);
        std::string error;
        ASSERT_TRUE(backEnd.start(config, &error)) << error;
    }
    void TearDown() override
    {
        HallTest::TearDown();
        backEnd.stop();
    }

    // The modules the test replaces; every game on its default otherwise.
    virtual void configureBackEnd(qelserver::BackEndConfig&) {}

    template <typename T>
    T* shown()
    {
        return runningScene() ? findNode<T>(runningScene()) : nullptr;
    }

    std::string balance(HALLMainSceneLayer* layer, const char* name)
    {
        auto* text = dynamic_cast<cocos2d::ui::Text*>(
            layer->getRootNode()->getChildByName("Panel_text")->getChildByName(name));
        return text ? text->getString() : "";
    }

    // Types the account and password into the form and presses the login button.
    void logIn(LoginScene* login)
    {
        ASSERT_TRUE(login);
        // The operator's notice comes up first; the player closes it.
        ASSERT_TRUE(waitFor([&] { return login->getChildByTag(UIGonggao::kTag) != nullptr; }));
        qeltest::pressKey(cocos2d::EventKeyboard::KeyCode::KEY_ESCAPE);
        login->getUserTextField()->setString("");
        clickNode(login->getUserTextField());
        qeltest::typeText("test01s");
        clickNode(login->getPasswordTextField());
        qeltest::typeText("k908172");
        cocos2d::Node* panel = login->getLoginNode()->getChildByName("Panel_loginkuang");
        clickNode(panel->getChildByTag(LoginScene::BUTTON_LOGIN));
    }

    qelserver::BackEnd backEnd;
};

} // namespace halltest
