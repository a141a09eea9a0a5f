// Pictures of the whole zha jin hua table, driven by a scripted game server:
// the own turn with the add buttons open, the compare show, and the result
// over the revealed hands. Set QEL_SAVE_FRAMES to a folder to get them as
// PNG; the checks make sure what a player reads stands inside the window
// and clear of the panel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <rapidjson/document.h>

#include "JHSceneFixture.h"
#include "games/jh/JHHandCardNode.h"
#include "games/jh/JHMainOperatorNode.h"
#include "games/jh/JHUIPlayerNode.h"
#include "games/jh/JHUIResultLayer.h"
#include "support/NoOverlap.h"
#include "ui/CocosGUI.h"

using namespace cocos2d;
using namespace jhtest;

namespace {

class JHTablePictureTest : public SceneTest {
protected:
    void picture(const std::string& name) { qeltest::savePicture(name); }

    // The node's drawn box in the window.
    static Rect worldBox(Node* node)
    {
        const Size& s = node->getContentSize();
        const Vec2 a = node->convertToWorldSpace(Vec2::ZERO);
        const Vec2 b = node->convertToWorldSpace(Vec2(s.width, s.height));
        return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
    }

    static bool inside(const Rect& r)
    {
        return r.getMinX() >= 0 && r.getMinY() >= 0 && r.getMaxX() <= 1136 && r.getMaxY() <= 640;
    }

    void fullTable()
    {
        serve("1@0&1001&&2480.50&高级场&0.05&5&1000&50");
        const char* nicks[5] = {"我自己", "玩家_杭州", "robot_2", "robot_3", "robot_4"};
        const char* places[5] = {"本地", "杭州", "成都", "广州", "西安"};
        std::string records;
        for (int s = 0; s < 5; ++s) {
            records += (s ? ";" : "") + tableSeat(nicks[s], 1, "0,0,0,-1", "0", false, places[s]);
        }
        serve("10@1&1&0&2480.50&1&2&0&50&0&" + records);
        serve("11@5&1,1,1,1,1");
        serve("12@2&5&50&25&0#1#2475.5#5;1#1#995#5;2#1#995#5;3#1#995#5;4#1#995#5");
        qeltest::runSeconds(2.8f);
    }
};

TEST_F(JHTablePictureTest, TheOwnTurnTheCompareAndTheResult)
{
    enterTable();
    fullTable();
    serve("18@1&1&5&5&990&10&5&50&30");
    serve("16@3&5&50&1&0");
    serve("18@2&3&20&20&975&25&10&50&50");
    serve("51@1#1,14,27");
    serve("16@0&10&50&1&1");
    turn(0, "10", "50", true, true);
    table->getOperatorNode()->showAddButtons(true);
    qeltest::runSeconds(0.5f);

    // What a player reads: every seat and hand in the window, the own hand
    // and seat clear of the panel's buttons.
    for (int v = 0; v < 5; ++v) {
        EXPECT_TRUE(table->getPlayerNode(v)->isVisible()) << v;
        for (int k = 0; k < 3; ++k) {
            EXPECT_TRUE(inside(worldBox(table->getHandNode(v)->getCardSprite(k)))) << v << " card " << k;
        }
        EXPECT_TRUE(table->getBetText(v)->isVisible());
    }
    JHMainOperatorNode* panel = table->getOperatorNode();
    for (int tag = 100; tag <= 109; ++tag) {
        ui::Button* b = panel->getButton(tag);
        if (!b->isVisible()) {
            continue;
        }
        const Rect box = worldBox(b);
        EXPECT_TRUE(inside(box)) << tag;
        for (int k = 0; k < 3; ++k) {
            EXPECT_FALSE(box.intersectsRect(worldBox(table->getHandNode(0)->getCardSprite(k)))) << tag;
        }
    }
    // Each stake pill's caption stands just above it, in the window and
    // clear of every hand, figure and shown button.
    for (int v = 0; v < 5; ++v) {
        const std::string n = std::to_string(v);
        Node* place = table->getBetText(v)->getParent()->getChildByTag(1201 + v);
        Node* caption = place ? place->getChildByName("Text_betcaption") : nullptr;
        ASSERT_TRUE(caption) << v;
        const Rect box = worldBox(caption);
        EXPECT_TRUE(inside(box)) << v;
        for (int w = 0; w < 5; ++w) {
            for (int k = 0; k < 3; ++k) {
                EXPECT_TRUE(qeltest::noOverlap(box, "caption " + n, worldBox(table->getHandNode(w)->getCardSprite(k)),
                    "card of " + std::to_string(w)));
            }
            EXPECT_TRUE(qeltest::noOverlap(box, "caption " + n, worldBox(table->getBetText(w)), "bet text"));
        }
        for (int tag = 100; tag <= 109; ++tag) {
            if (panel->getButton(tag)->isVisible()) {
                EXPECT_TRUE(qeltest::noOverlap(box, "caption " + n, worldBox(panel->getButton(tag)), "button"));
            }
        }
    }
    EXPECT_TRUE(frameIs(table->getHandNode(0)->getCardSprite(0), "Public/Card/club1.png"));
    picture("jh_turn.png");

    serve("14@0&3&1&20&20&955&45&10&50&70");
    qeltest::runSeconds(1.3f);
    picture("jh_compare.png");
    qeltest::runSeconds(2.6f);

    serve("22@0#66.5#1,14,27,5;1#0#2,3,4,2;2#0#12,26,39,1;3#0#5,18,33,0;4#0#7,20,9,0");
    serve("60@0#1001#1#21.5;1#1002#0#-10;2#1003#0#-25;3#1004#0#-45;4#1005#0#0");
    EXPECT_TRUE(table->getResultLayer()->isVisible());
    EXPECT_TRUE(table->getHandTypeSprite()->isVisible());
    picture("jh_result.png");
}

// The own seat gives up while the hand goes on: the table's continue button
// comes and covers nothing a player reads (the own caption, cards and bet,
// any seat, hand or stake). Then the result: the box's own continue button
// stands wholly inside the box, not across its edge.
TEST_F(JHTablePictureTest, TheContinueButtonsCoverNoCaptionCardOrBoxEdge)
{
    enterTable();
    fullTable();
    serve("18@0&0&0&0&2475.5&1&1&10&4");
    qeltest::runSeconds(3.1f);
    ui::Button* next = table->getGroupButton();
    ASSERT_TRUE(qeltest::shown(next));
    const Rect button = worldBox(next);
    EXPECT_TRUE(inside(button));
    for (int v = 0; v < 5; ++v) {
        const std::string n = std::to_string(v);
        Node* place = table->getBetText(v)->getParent()->getChildByTag(1201 + v);
        ASSERT_TRUE(place) << v;
        EXPECT_TRUE(qeltest::noOverlap(
            button, "continue button", worldBox(place->getChildByName("Text_betcaption")), "caption " + n));
        EXPECT_TRUE(qeltest::noOverlap(button, "continue button", worldBox(place), "stake " + n));
        EXPECT_TRUE(qeltest::noOverlap(button, "continue button", worldBox(table->getBetText(v)), "bet text " + n));
        for (int k = 0; k < 3; ++k) {
            EXPECT_TRUE(qeltest::noOverlap(
                button, "continue button", worldBox(table->getHandNode(v)->getCardSprite(k)), "card of " + n));
        }
        EXPECT_TRUE(
            qeltest::noOverlap(button, "continue button", worldBox(table->getPlayerNode(v)->getIdText()), "name " + n));
    }
    picture("jh_given_up.png");

    serve("22@0#66.5#1,14,27,5;1#0#2,3,4,2;2#0#12,26,39,1;3#0#5,18,33,0;4#0#7,20,9,0");
    serve("60@0#1001#0#-5;1#1002#1#30;2#1003#0#-10;3#1004#0#-10;4#1005#0#-5");
    JHUIResultLayer* result = table->getResultLayer();
    ASSERT_TRUE(qeltest::shown(result));
    EXPECT_FALSE(qeltest::shown(next));
    ASSERT_TRUE(qeltest::shown(result->getContinueButton()));
    EXPECT_TRUE(qeltest::insideBox(
        result->getContinueButton(), "result's continue button", result->getBox(), "result box", 0.0f));
    picture("jh_given_up_result.png");
}

// The pictures' own sources: where the mark of a given-up or lost card face
// stands, and how big it is, in the face's pixels.
struct FaceMark {
    float right = 0.0f; // the mark's right edge from the face's left
    float width = 0.0f; // the face's width
};

FaceMark faceMark(const std::string& frame)
{
    FaceMark mark;
    std::ifstream in(std::string(QEL_SOURCE_DIR) + "/res/art/JinhuaRes.json");
    std::stringstream text;
    text << in.rdbuf();
    rapidjson::Document doc;
    doc.Parse<rapidjson::kParseCommentsFlag | rapidjson::kParseTrailingCommasFlag>(text.str().c_str());
    if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("items") || !doc["items"].IsArray()) {
        return mark;
    }
    for (const auto& item : doc["items"].GetArray()) {
        if (!item.IsObject() || !item.HasMember("name") || frame != item["name"].GetString()) {
            continue;
        }
        mark.width = item["size"][0].GetFloat();
        for (const auto& layer : item["layers"].GetArray()) {
            if (!layer.HasMember("text")) {
                continue;
            }
            const float size = layer["size"].GetFloat();
            const float x = layer.HasMember("pos") ? layer["pos"][0].GetFloat() : mark.width / 2.0f;
            mark.right = x + size / 2.0f;
        }
    }
    return mark;
}

TEST_F(JHTablePictureTest, TheMarksOfGivenUpAndLostCardsStandClearOfTheNextCard)
{
    enterTable();
    fullTable();
    table->getHandNode(0)->setFaceState(JHHandCardNode::FACE_LOST);
    table->getHandNode(1)->setFaceState(JHHandCardNode::FACE_GIVEN_UP);
    table->getHandNode(3)->setFaceState(JHHandCardNode::FACE_LOST);
    picture("jh_marks.png");

    struct Case {
        int view;
        const char* frame;
    };
    const Case cases[]
        = {{0, JHHandCardNode::kLostFace}, {1, JHHandCardNode::kGiveUpFace}, {3, JHHandCardNode::kLostFace}};
    for (const Case& c : cases) {
        const FaceMark mark = faceMark(c.frame);
        ASSERT_GT(mark.width, 0.0f) << c.frame << " not found among the pictures' sources";
        ASSERT_GT(mark.right, 0.0f) << c.frame << " has no mark";
        JHHandCardNode* hand = table->getHandNode(c.view);
        EXPECT_TRUE(frameIs(hand->getCardSprite(0), c.frame)) << c.view;
        for (int k = 0; k < 2; ++k) {
            const Rect card = qeltest::worldBox(hand->getCardSprite(k));
            const Rect next = qeltest::worldBox(hand->getCardSprite(k + 1));
            const float scale = card.size.width / mark.width;
            // The part of card k the next card leaves open holds the whole mark.
            EXPECT_LE(card.getMinX() + mark.right * scale, next.getMinX())
                << "view " << c.view << " card " << k << ": the mark is cut by the next card";
        }
    }
    // The seats' names and their hands keep apart.
    for (int v = 0; v < 5; ++v) {
        for (int w = 0; w < 5; ++w) {
            EXPECT_TRUE(qeltest::noOverlap(table->getPlayerNode(v)->getIdText(), "name " + std::to_string(v),
                table->getHandNode(w)->getCardSprite(0), "hand " + std::to_string(w)));
        }
    }
}

} // namespace
