#pragma once
// A running scene for the landlord table's node tests: the layouts are found
// as the game finds them, the fixed-step loop drives the nodes, and shot()
// writes the frame as PNG into the folder QEL_SAVE_FRAMES names, to look at.
#include <cstdlib>
#include <string>
#include <vector>

#include "cocos2d.h"
#include "games/ddz/DDZGameDelegate.h"
#include "net/CCMessage.h"
#include "support/EngineTest.h"

namespace ddztest {

class NodeTest : public qeltest::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        cocos2d::FileUtils::getInstance()->setSearchPaths({"Csb"});
        scene = cocos2d::Scene::create();
        cocos2d::Director::getInstance()->runWithScene(scene);
        qeltest::runFrames(1);
    }
    void TearDown() override
    {
        EngineTest::TearDown();
        cocos2d::FileUtils::getInstance()->setSearchPaths({});
    }

    // A felt-green table behind the nodes of a picture.
    void addFelt() { scene->addChild(cocos2d::LayerColor::create(cocos2d::Color4B(24, 94, 52, 255)), -100); }

    void shot(const std::string& name)
    {
        qeltest::runFrames(1);
        if (const char* dir = std::getenv("QEL_SAVE_FRAMES")) {
            cocos2d::Director::getInstance()->renderFrameToPNG(std::string(dir) + "/" + name);
        }
    }

    cocos2d::Scene* scene = nullptr;
};

// One server frame handed to the delegate as the socket server would.
inline bool feed(DDZ::DDZGameDelegate& delegate, const std::string& frame)
{
    cocos2d::CCMessage m;
    if (!m.parseFrame(frame.c_str(), frame.size())) {
        return false;
    }
    delegate.onMessage(&m);
    return true;
}

// The server's numbers of the card bytes, joined by ','.
inline std::string serverNumbers(const std::vector<unsigned char>& cards)
{
    std::string out;
    for (unsigned char c : cards) {
        out += (out.empty() ? "" : ",") + std::to_string(DDZCardToServerNumber(c));
    }
    return out;
}

// Seats the delegate at server seat 0 and gives the own hand as dealt.
inline void dealOwnHand(DDZ::DDZGameDelegate& delegate, const std::vector<unsigned char>& cards)
{
    std::string record = "n#id#0#0#0#0#0#0#17#0#addr";
    feed(delegate, "10@t&n&0&1000&1&-1&0&1&2&&0&0&" + record + ";" + record + ";" + record);
    feed(delegate, "51@0&" + std::to_string(cards.size()) + "&" + serverNumbers(cards));
}

} // namespace ddztest
