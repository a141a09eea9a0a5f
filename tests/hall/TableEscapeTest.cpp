// Escape at every game table, each made as the loading scene makes it:
// the exit question goes first, then the corner menu's sound switches, and
// only with neither open does Escape ask to leave. A second Escape on the
// question means "no", and nothing leaves the table.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "HallTestUtil.h"
#include "common/PlatformInfo.h"
#include "games/shared/TableFrame.h"
#include "hall/GameRegistry.h"
#include "support/FakeGameServer.h"
#include "support/Input.h"
#include "ui/UIButton.h"
#include "widgets/UIDialog.h"
#include "widgets/UIMainMenu.h"

using namespace cocos2d;
using halltest::findNode;

namespace {

// The confirm boxes open anywhere on the screen.
int questions(Node* root)
{
    int n = dynamic_cast<UIDialog*>(root) ? 1 : 0;
    for (Node* child : root->getChildren())
        n += questions(child);
    return n;
}

class TableEscapeTest : public halltest::HallTest {
protected:
    void SetUp() override
    {
        HallTest::SetUp();
        PlatformInfo::getInstance()->setServerIp("127.0.0.1");
        PlatformInfo::getInstance()->setAccount("test01s");
    }

    // A game server of its own for the next table, which connects to it;
    // the earlier ones stay up, so that no table hears of a lost connection.
    void newServer()
    {
        fakes.push_back(std::make_unique<qeltest::FakeGameServer>());
        PlatformInfo::getInstance()->setPort(fakes.back()->port());
    }

    void escape()
    {
        qeltest::pressKey(EventKeyboard::KeyCode::KEY_ESCAPE);
        qeltest::runFrames(1);
    }

    std::vector<std::unique_ptr<qeltest::FakeGameServer>> fakes;
};

TEST_F(TableEscapeTest, EveryTableClosesTheQuestionThenTheSettingsThenAsks)
{
    int count = 0;
    const GameRegistryRow* rows = gameRegistry(&count);
    int tables = 0;
    for (int i = 0; i < count; ++i) {
        const GameRegistryRow& row = rows[i];
        if (!row.facts) {
            continue; // the hall and the login
        }
        SCOPED_TRACE(row.facts->webCode);
        ASSERT_TRUE(row.makeScene);
        newServer();
        Scene* scene = row.makeScene();
        ASSERT_TRUE(scene);
        Director* director = Director::getInstance();
        if (director->getRunningScene()) {
            director->replaceScene(scene);
        } else {
            director->runWithScene(scene);
        }
        qeltest::runFrames(2);
        ASSERT_EQ(director->getRunningScene(), scene);
        TableFrame* table = findNode<TableFrame>(scene);
        ASSERT_TRUE(table);
        ++tables;

        // Nothing open: Escape asks; again, and the question is answered "no".
        escape();
        EXPECT_EQ(questions(scene), 1);
        escape();
        EXPECT_EQ(questions(scene), 0);

        // The corner menu, the table's or that of a layer of it.
        UIMainMenu* menu = findNode<UIMainMenu>(scene);
        if (menu) {
            // The settings open and the question over them.
            halltest::clickNode(menu->getSettingButton());
            qeltest::runFrames(1);
            EXPECT_TRUE(menu->isSettingsOpen()) << "the settings button cannot be pressed";
            if (!menu->isSettingsOpen())
                continue;
            // The return button asks, over the open settings.
            halltest::clickNode(menu->getReturnButton());
            qeltest::runFrames(1);
            EXPECT_EQ(questions(scene), 1);
            escape();
            EXPECT_EQ(questions(scene), 0);
            EXPECT_TRUE(menu->isSettingsOpen());
            escape();
            EXPECT_FALSE(menu->isSettingsOpen());
            EXPECT_EQ(questions(scene), 0);
            escape();
            EXPECT_EQ(questions(scene), 1);
            escape();
        }
        EXPECT_EQ(questions(scene), 0);
        EXPECT_FALSE(table->isLeaving());
    }
    EXPECT_EQ(tables, kGameCount);
}

} // namespace
