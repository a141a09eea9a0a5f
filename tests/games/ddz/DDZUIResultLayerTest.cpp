// The landlord result box on its own: its columns and totals, the block over
// the table, dragging the box, and the continue button.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "cocos2d.h"
#include "cocostudio/CocoStudio.h"
#include "common/PlatformInfo.h"
#include "games/ddz/DDZUIResultLayer.h"
#include "net/CCSocketServer.h"
#include "net/GameConnection.h"
#include "support/EngineTest.h"
#include "support/FakeGameServer.h"
#include "support/Input.h"
#include "ui/CocosGUI.h"

using namespace cocos2d;
using DDZ::DDZUIResultLayer;

namespace {

// Tests the result box on an otherwise empty table layer: values go in through the layer's setters
// and are read back from its widgets, touches are sent through the engine, and the continue button
// is checked against a fake game server. The fixture builds a new scene and layer for each test
// and resets the connection and platform singletons before and after, because they outlive a test.
// The server is started just by the test that needs it. The reading helpers return a marker text
// for a widget of the wrong type, so a comparison fails with a readable message instead of a
// crash.
std::vector<std::string> columnTexts(ui::ListView* list)
{
    std::vector<std::string> out;
    for (ui::Widget* item : list->getItems()) {
        auto* text = dynamic_cast<ui::Text*>(item);
        out.push_back(text ? text->getString() : "<not a text>");
    }
    return out;
}

// Looks among the box's direct children only. A missing child and one that is not a text both end
// as "<missing>", since dynamic_cast of null gives null.
std::string textOf(DDZUIResultLayer* layer, const char* name)
{
    auto* text = dynamic_cast<ui::Text*>(layer->getBox()->getChildByName(name));
    return text ? text->getString() : "<missing>";
}

// Starts from the content size in the node's own space, so the anchor point plays no part, and
// gives the window point used both for clicks and for comparing rows of different columns.
Vec2 worldCentreOf(Node* node)
{
    const Size& s = node->getContentSize();
    return node->convertToWorldSpace(Vec2(s.width / 2, s.height / 2));
}

class DDZUIResultLayerTest : public qeltest::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // Saved before they are replaced, so that TearDown can put them back for the tests that
        // follow.
        savedPaths = FileUtils::getInstance()->getSearchPaths();
        FileUtils::getInstance()->setSearchPaths(AppDelegate::searchPaths());
        qeltest::resetSocketServer();
        PlatformInfo::getInstance()->reset();
        scene = Scene::create();
        table = Layer::create();
        scene->addChild(table);
        Director::getInstance()->runWithScene(scene);
        layer = DDZUIResultLayer::create();
        ASSERT_TRUE(layer);
        table->addChild(layer, 1000);
        // runWithScene only names the next scene; it is entered when a frame runs. Until then the
        // listeners of its nodes are paused and a touch would reach nobody.
        qeltest::runFrames(1);
    }
    void TearDown() override
    {
        // The client's connection is reset before the fake server is destroyed. In tests that
        // never made a server, fake is null and its reset does nothing.
        qeltest::resetSocketServer();
        fake.reset();
        PlatformInfo::getInstance()->reset();
        EngineTest::TearDown();
        FileUtils::getInstance()->setSearchPaths(savedPaths);
    }

    std::vector<std::string> savedPaths;

    // The scene graph holds these three: once layer leaves the table, its pointer is good only if
    // the test has retained it.
    Scene* scene = nullptr;
    Layer* table = nullptr;
    DDZUIResultLayer* layer = nullptr;
    std::unique_ptr<qeltest::FakeGameServer> fake;
};

TEST_F(DDZUIResultLayerTest, ColumnsShowOneRowPerPlayerAndTheTotals)
{
    layer->setDizhu(2);
    layer->setJiaofen(3);
    layer->setZhadan(1);
    layer->setHuojian(0);
    layer->setChuntian(1);
    layer->setFanchun(0);
    layer->setZongbeishu(24);
    layer->setLandlords({false, true, false});
    layer->setNumbers({1001, 1002, 1003});
    layer->setWins({true, false, true});
    layer->setDoubled({true, false, false});
    layer->setCoins({12.5f, 0.0f, 1000000.0f});

    EXPECT_EQ(textOf(layer, "Text_dizhu"), "2");
    EXPECT_EQ(textOf(layer, "Text_jiaofen"), "3");
    EXPECT_EQ(textOf(layer, "Text_zhadan"), "1");
    EXPECT_EQ(textOf(layer, "Text_huojian"), "0");
    EXPECT_EQ(textOf(layer, "Text_chuntian"), "1");
    EXPECT_EQ(textOf(layer, "Text_fanchun"), "0");
    EXPECT_EQ(textOf(layer, "Text_zongbeishu"), "24");

    EXPECT_EQ(columnTexts(layer->getNumberColumn()), (std::vector<std::string>{"1001", "1002", "1003"}));
    // The column shows a factor, not a flag: true is written as 2 and false as 1.
    EXPECT_EQ(columnTexts(layer->getDoubledColumn()), (std::vector<std::string>{"2", "1", "1"}));
    // Coins written whole: a million stays 1000000.
    EXPECT_EQ(columnTexts(layer->getCoinColumn()), (std::vector<std::string>{"12.5", "0", "1000000"}));

    ui::ListView* wins = layer->getWinColumn();
    ASSERT_EQ(wins->getItems().size(), 3u);
    const char* expected[] = {DDZUIResultLayer::kWinFrame, DDZUIResultLayer::kLoseFrame, DDZUIResultLayer::kWinFrame};
    for (size_t i = 0; i < 3; ++i) {
        // A row of this column is a container with the picture as its child. PLIST means that the
        // name is a sprite frame in an atlas, not an image file.
        auto* image
            = dynamic_cast<ui::ImageView*>(wins->getItem(static_cast<ssize_t>(i))->getChildByName("Image_result"));
        ASSERT_TRUE(image) << i;
        EXPECT_EQ(image->getRenderFile(), expected[i]) << i;
        EXPECT_EQ(image->getRenderTexType(), ui::Widget::TextureResType::PLIST);
    }

    ui::ListView* lords = layer->getLandlordColumn();
    // The landlord marks are found by tag, 100 plus the row, and are shown or hidden rather than
    // created. With {false, true, false} just tag 101 is visible.
    EXPECT_FALSE(lords->getChildByTag(100)->isVisible());
    EXPECT_TRUE(lords->getChildByTag(101)->isVisible());
    EXPECT_FALSE(lords->getChildByTag(102)->isVisible());
    EXPECT_EQ(lords->getLocalZOrder(), 1);

    // Rows line up across the columns.
    for (size_t i = 0; i < 3; ++i) {
        // The columns have different parents, so the rows are compared by world height, with the
        // number column as reference. No frame runs between the setters and these reads, so they
        // see the positions as the calls left them.
        const float y = worldCentreOf(layer->getNumberColumn()->getItem(static_cast<ssize_t>(i))).y;
        EXPECT_NEAR(worldCentreOf(layer->getCoinColumn()->getItem(static_cast<ssize_t>(i))).y, y, 1.0f) << i;
        EXPECT_NEAR(worldCentreOf(wins->getItem(static_cast<ssize_t>(i))).y, y, 1.0f) << i;
        EXPECT_NEAR(worldCentreOf(lords->getChildByTag(100 + static_cast<int>(i))).y, y, 1.0f) << i;
    }

    // A second settlement replaces the rows; two rows leave the third mark as it was.
    layer->setNumbers({7, 8});
    layer->setLandlords({true, false});
    EXPECT_EQ(columnTexts(layer->getNumberColumn()), (std::vector<std::string>{"7", "8"}));
    EXPECT_TRUE(lords->getChildByTag(100)->isVisible());
    EXPECT_FALSE(lords->getChildByTag(101)->isVisible());
    EXPECT_FALSE(lords->getChildByTag(102)->isVisible());

    // More rows than the column has marks are ignored, not written past.
    qeltest::LogCapture log;
    // Indexes 0 to 2 have marks and index 3 is the first without one. The log capture starts right
    // before this call, so the message must come from it.
    layer->setLandlords({false, false, false, true});
    EXPECT_TRUE(log.contains("landlord row 3"));
}

TEST_F(DDZUIResultLayerTest, TheBoxBlocksTheTableAndCanBeDragged)
{
    int tableTouches = 0;
    // The layer is a child of the table and drawn above it, so it is offered a touch first. This
    // listener would claim whatever got past it, so a count of 0 shows that the layer swallowed
    // the touch.
    auto* below = EventListenerTouchOneByOne::create();
    below->onTouchBegan = [&](Touch*, Event*) {
        ++tableTouches;
        return true;
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(below, table);

    // Outside the box, nothing below receives the touch either.
    qeltest::click(Vec2(30, 30));
    EXPECT_EQ(tableTouches, 0);

    ui::Layout* box = layer->getBox();
    const Vec2 start = box->getPosition();
    // The finger goes from (100, 40) to (160, 10) relative to the box, a move of 60 right and 30
    // down. The box must shift by that distance, not jump to the finger.
    qeltest::drag(start + Vec2(100, 40), start + Vec2(160, 10), 3);
    EXPECT_NEAR(box->getPosition().x, start.x + 60, 0.5f);
    EXPECT_NEAR(box->getPosition().y, start.y - 30, 0.5f);
    EXPECT_EQ(tableTouches, 0);

    // A drag that starts on the window's edge (x = 0) counts as none under way.
    const Vec2 moved = box->getPosition();
    // Puts the left edge at x = -10, so that a touch at x = 0 still lands on the box: 600 wide, it
    // would have its centre at 290 and reach from -10 to 590. Otherwise the drag below would miss
    // the box and prove nothing.
    box->setPosition(Vec2(box->getContentSize().width / 2 - 10, moved.y));
    const Vec2 atEdge = box->getPosition();
    qeltest::drag(Vec2(0, atEdge.y), Vec2(50, atEdge.y), 2);
    EXPECT_EQ(box->getPosition(), atEdge);
}

TEST_F(DDZUIResultLayerTest, ContinueSendsReadyAndClosesTheBox)
{
    fake.reset(new qeltest::FakeGameServer());
    // The address and the port the fake is listening on must be set before connecting. The click
    // waits for the connected state, so the ready command has a connection to go out on.
    PlatformInfo::getInstance()->setServerIp("127.0.0.1");
    PlatformInfo::getInstance()->setPort(fake->port());
    ASSERT_TRUE(connectGameServer());
    ASSERT_TRUE(fake->waitUntil([] { return CCSocketServer::getInstance()->getState() == SOCKET_CONNECTED; }));

    // Continue takes the layer off the table, which may drop the last reference to it. The extra
    // one keeps it alive for the getParent check.
    layer->retain();
    qeltest::click(worldCentreOf(layer->getContinueButton()));
    EXPECT_EQ(layer->getParent(), nullptr);
    layer->release();
    // The frame crosses a real socket, so it arrives some time after the click. Ready has to be
    // the first frame recorded; one sent earlier would fail the check.
    ASSERT_TRUE(fake->waitForFrames(1));
    EXPECT_EQ(fake->frames()[0].command, CMD_READY);
}

} // namespace
