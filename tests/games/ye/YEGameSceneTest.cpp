// The san gong table against a fake game server, where it differs from the
// seated niuniu table it shares its round with: the two tunes, three cards a
// seat, the one hand node that shows the type, the type sounds, the result
// box without a win column, and a restored round.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "cocostudio/CocoStudio.h"
#include "games/ye/YEGameScene.h"
#include "net/GameConnection.h"
#include "support/GrabTableSceneFixture.h"
#include "support/NoOverlap.h"

using namespace cocos2d;
using grabtabletest::frameIs;
using grabtabletest::seatRecord;
using grabtabletest::shown;

namespace {

class YEGameSceneTest : public grabtabletest::SceneTest<YEGameScene> {
protected:
    int gameType() const override { return GAME_YE; }

    // A round of five, own seat 1, seat 0 the banker.
    void seatAtTableOfFive()
    {
        enterTable();
        enterRoom();
        std::string records;
        const char* names[] = {"ann", "test01s", "bob", "cat", "dan"};
        for (int s = 0; s < 5; ++s) {
            records += (s ? ";" : "")
                + seatRecord(s == 1 ? "10001" : "2000" + std::to_string(s), names[s], 1, false, "0,0,0", 0, 0, "here");
        }
        serve(10, {"T", "0", "1", "1000", "1", "0", records});
        sent(2);
        playedSounds();
    }
};

TEST_F(YEGameSceneTest, EachEntryDrawsOneOfTheTwoTunesAndLoopsIt)
{
    std::set<std::string> tunes;
    for (int entry = 0; entry < 8 && tunes.size() < 2; ++entry) {
        RandomHelper::seed(static_cast<unsigned>(entry));
        enterTable();
        const std::string music = AudioManager::getInstance()->musicPath;
        EXPECT_TRUE(music == "Sound/yeyeye/ye_bg1.mp3" || music == "Sound/yeyeye/ye_bg2.mp3") << music;
        EXPECT_EQ(music, table->getMusic());
        EXPECT_TRUE(AudioManager::getInstance()->musicLoop);
        tunes.insert(music);
        TearDown();
        SetUp();
    }
    EXPECT_EQ(tunes.size(), 2u);
}

TEST_F(YEGameSceneTest, FivePlayersGetFifteenCardsTheLastAt2Point1Seconds)
{
    seatAtTableOfFive();
    for (int v = 0; v < 5; ++v) {
        ASSERT_TRUE(shown(table->getHandNode(v))) << v;
        EXPECT_EQ(table->getHandNode(v)->getCardCount(), 3);
        EXPECT_EQ(table->getHandNode(v)->getCardSprite(3), nullptr);
    }
    serve(17, {});
    // Each round starts at the banker (seat 0) and goes down the seats from
    // 4: the last card of all is the own seat's (seat 1, view 0).
    qeltest::runSeconds(2.05f);
    EXPECT_FALSE(table->getHandNode(0)->getCardSprite(2)->isVisible());
    EXPECT_TRUE(table->getHandNode(4)->getCardSprite(2)->isVisible());
    qeltest::runSeconds(0.1f);
    EXPECT_TRUE(table->getHandNode(0)->getCardSprite(2)->isVisible());
    EXPECT_TRUE(played(playedSounds(), "Sound/yeyeye/ye_outCard.mp3"));
}

TEST_F(YEGameSceneTest, TheHandNodeShowsTheTypeAndItsVoice)
{
    seatAtTableOfFive();
    serve(51, {"1#0#1,14,27#0#0"});
    YEHandCardNode* own = table->getHandNode(0);
    EXPECT_TRUE(frameIs(own->getCardSprite(2), "Public/Card/heart1.png"));
    EXPECT_FALSE(own->getResultSprite()->isVisible());
    playedSounds();

    serve(20, {"2#0#11,12,13#11#0;3#0#1,2,3#0#0"});
    YEHandCardNode* bob = table->getHandNode(1);
    ASSERT_TRUE(bob->getResultSprite()->isVisible());
    EXPECT_TRUE(frameIs(bob->getResultSprite(), "Yeyeye/sangong_px_sg.png"));
    EXPECT_TRUE(bob->getCardSprite(0)->isVisible());
    EXPECT_TRUE(frameIs(bob->getCardSprite(2), "Public/Card/club13.png"));
    // A type 0 has neither picture nor voice.
    EXPECT_FALSE(table->getHandNode(2)->getResultSprite()->isVisible());
    EXPECT_TRUE(table->getHandNode(2)->getCardSprite(0)->isVisible());
    const auto sounds = playedSounds();
    EXPECT_TRUE(played(sounds, "Sound/yeyeye/ye_sangong.mp3"));
    EXPECT_EQ(sounds.size(), 1u);

    serve(19, {"1#1,14,27#12#0"});
    EXPECT_TRUE(frameIs(own->getResultSprite(), "Yeyeye/sangong_px_zd.png"));
    EXPECT_TRUE(own->getResultSprite()->isVisible());
    EXPECT_TRUE(played(playedSounds(), "Sound/yeyeye/ye_zhadan.mp3"));

    // Continue hides the cards and the types but keeps the hands in place.
    serve(60, {"0"});
    EXPECT_FALSE(own->getResultSprite()->isVisible());
    EXPECT_FALSE(own->getCardSprite(0)->isVisible());
    EXPECT_TRUE(own->isVisible());
}

TEST_F(YEGameSceneTest, TheResultBoxNamesTheTypesFromTheTextTableAndHasNoWinColumn)
{
    seatAtTableOfFive();
    serve(60, {"1", "1#test01s#0#2#-2#10;0#20000#1#0#2#11"});
    EXPECT_TRUE(played(playedSounds(), "Sound/yeyeye/ye_lose.mp3"));
    YEUIResultLayer* result = table->getResultLayer();
    ASSERT_TRUE(shown(result));
    EXPECT_EQ(result->getList("ListView_win"), nullptr);
    EXPECT_EQ(columnTexts(result->getList("ListView_nickname")), (std::vector<std::string>{"test01s", "20000"}));
    EXPECT_EQ(columnTexts(result->getList("ListView_paixing")),
        (std::vector<std::string>{TextTable::getInstance()->getString("yeyeye_10dian"),
            TextTable::getInstance()->getString("yeyeye_yeyeye")}));
    EXPECT_EQ(columnTexts(result->getList("ListView_dizhu")), (std::vector<std::string>{"2", " "}));
    EXPECT_EQ(result->getList("ListView_zhuang")->getItems().size(), 2u);

    clickNode(LayoutLookup::find(result, "Button_continue"));
    EXPECT_EQ(commands(sent(1)), (std::vector<int>{CMD_READY}));
    EXPECT_TRUE(played(playedSounds(), "Sound/yeyeye/ye_btn_click.mp3"));
    EXPECT_FALSE(shown(result));
}

TEST_F(YEGameSceneTest, ARestoredRoundShowsTheOpenTypesAndTheDealtCards)
{
    enterTable();
    enterRoom();
    serve(10,
        {"T", "0", "1", "1000", "11", "2",
            seatRecord("20000", "ann", 1, false, "2,3,4", 0, 2, "north") + ";"
                + seatRecord("10001", "test01s", 1, true, "1,14,27", 3, 2, "home") + ";"
                + seatRecord("20002", "bob", 0, false, "0,0,0", 0, 0, "east")});
    EXPECT_TRUE(shown(table->getBankerMark()));
    EXPECT_FALSE(shown(table->betMarker(1)));
    YEHandCardNode* own = table->getHandNode(0);
    EXPECT_TRUE(frameIs(own->getResultSprite(), "Yeyeye/sangong_px_03.png"));
    EXPECT_TRUE(own->getResultSprite()->isVisible());
    EXPECT_TRUE(own->getCardSprite(0)->isVisible());
    EXPECT_TRUE(frameIs(table->getHandNode(4)->getCardSprite(1), "Public/Card/club3.png"));
    EXPECT_TRUE(table->getHandNode(4)->getCardSprite(1)->isVisible());
    // Bob does not play this round: nothing of his shows.
    EXPECT_FALSE(table->getHandNode(1)->getCardSprite(0)->isVisible());
}

TEST_F(YEGameSceneTest, AfterARoundAsBankerAndARejoinTheOwnBetIsDrawnAgain)
{
    // Round one: the own seat (1, view 0) takes the bank, so its bet marker
    // and text give way to the banker's mark; the result stays on screen.
    enterTable();
    enterRoom();
    tableOfThree();
    serve(13, {"1", "1"});
    EXPECT_TRUE(shown(table->getBankerMark()));
    EXPECT_FALSE(shown(table->betMarker(0)));
    serve(60, {"1", "1#test01s#1#0#2#10;0#20001#0#2#-2#11"});
    EXPECT_TRUE(shown(table->getResultLayer()));
    // Kept under the result: a player reading it stays connected.
    EXPECT_TRUE(table->isHeartbeatRunning());

    // Joined again (the room reply, a new table): another seat is banker
    // and the own bet is drawn as anyone's.
    enterRoom();
    EXPECT_TRUE(table->isHeartbeatRunning());
    tableOfThree("0,0,0", 1, -1);
    EXPECT_FALSE(shown(table->getBankerMark()));
    EXPECT_TRUE(shown(table->betMarker(0)));
    EXPECT_TRUE(shown(table->betText(0)));
    serve(13, {"0", "1"});
    serve(14, {"5", "1,2,3,4,5"});
    const ssize_t before = table->getPlayerNode(0)->getChildrenCount();
    serve(15, {"1", "2"});
    EXPECT_TRUE(shown(table->betMarker(0)));
    EXPECT_TRUE(shown(table->betText(0)));
    EXPECT_EQ(textOf(table->betText(0)), "2");
    EXPECT_EQ(table->getPlayerNode(0)->getChildrenCount(), before + 1); // the chip in flight
}

TEST_F(YEGameSceneTest, APictureOfFiveSeatsWithTheirCardsAndBetsNothingCovered)
{
    seatAtTableOfFive();
    serve(13, {"0", "1"});
    serve(14, {"5", "1,2,3,4,5"});
    for (int s = 1; s < 5; ++s) {
        serve(15, {std::to_string(s), std::to_string(s)});
    }
    serve(51, {"1#0#1,14,27#3#0"});
    qeltest::runSeconds(3.0f);

    // Each seat's panel, its cards and its bet pill (the banker's mark for
    // the banker) in the window, none over another.
    std::vector<std::pair<Rect, std::string>> parts;
    for (int v = 0; v < 5; ++v) {
        Node* panel = LayoutLookup::child(table->getPlayerNode(v)->getRoot(), "Sprite_bg");
        ASSERT_TRUE(panel) << v;
        Rect cards = qeltest::worldBox(table->getHandNode(v)->getCardSprite(0));
        for (int k = 1; k < 3; ++k) {
            cards.merge(qeltest::worldBox(table->getHandNode(v)->getCardSprite(k)));
        }
        const bool banker = v == 4; // seat 0 with the own seat at 1
        parts.emplace_back(qeltest::worldBox(panel), "seat " + std::to_string(v));
        parts.emplace_back(cards, "cards " + std::to_string(v));
        parts.emplace_back(qeltest::worldBox(banker ? static_cast<Node*>(table->getBankerMark()) : table->betMarker(v)),
            (banker ? "banker mark " : "bet ") + std::to_string(v));
    }
    for (size_t i = 0; i < parts.size(); ++i) {
        EXPECT_TRUE(qeltest::insideBox(parts[i].first, parts[i].second, qeltest::windowBox(), "the window"));
        for (size_t j = i + 1; j < parts.size(); ++j) {
            EXPECT_TRUE(qeltest::noOverlap(parts[i].first, parts[i].second, parts[j].first, parts[j].second));
        }
    }
    if (const char* folder = std::getenv("QEL_SHOTS")) {
        Director::getInstance()->renderFrameToPNG(std::string(folder) + "/ye-table.png");
    }
}

} // namespace

// The last seat to answer declines and the server then names a banker with
// a "grabbed" for its seat, in the same delivery. When that seat is the one
// that declined (nobody grabbed), it keeps its decline on show and takes the
// mark: its decline is not swapped for a grab in the same frame. Another
// seat named after the decline gets the mark alone, since it answered too.
TEST_F(YEGameSceneTest, ASeatNamedBankerAfterItsAnswerKeepsTheAnswerOnShow)
{
    struct Case {
        const char* what;
        int named; // the seat the server names banker
        int view;  // its view
    } cases[] = {
        {"the own seat declines and is named", 1, 0},
        {"the own seat declines and a seat that declined before is named", 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        seatAtTableOfFive();
        for (int s : {2, 3, 4, 0}) {
            serve(12, {"5", std::to_string(s)});
            serve(13, {std::to_string(s), "0"});
        }
        serve(12, {"5", "1"});
        ASSERT_TRUE(shown(table->getGrabPanel()));
        clickNode(table->grabButton(false));
        const auto frames = sent(1);
        ASSERT_FALSE(frames.empty());
        EXPECT_EQ(frames.back().command, 12);
        EXPECT_EQ(frames.back().fields, (std::vector<std::string>{"0"}));
        playedSounds();
        serve(std::string("13@1&0") + std::string(1, '\0') + "13@" + std::to_string(c.named) + "&1");

        const std::string decline = "Yeyeye/sangong_tsbuqiang.png";
        for (int v : {0, c.view}) {
            Sprite* tip = table->getPlayerNode(v)->getTipSprite();
            EXPECT_TRUE(shown(tip)) << "view " << v;
            EXPECT_TRUE(frameIs(tip, decline)) << "view " << v;
        }
        EXPECT_TRUE(shown(table->getBankerMark()));
        EXPECT_FALSE(shown(table->betMarker(c.view))) << "the banker's bet marker gives way to the mark";
        const std::vector<std::string> sounds = playedSounds();
        EXPECT_FALSE(played(sounds, "Sound/yeyeye/ye_qiangzhuang_femal.mp3")) << "a grab is heard that nobody made";
        TearDown();
        SetUp();
    }
}
