// The loading scene: its counter, the sheets it preloads, and the switch to
// every target, with the fallbacks when a target cannot be shown.
#include <gtest/gtest.h>

#include "HallTestUtil.h"
#include "common/PlatformInfo.h"
#include "common/SceneRoute.h"
#include "common/TextTable.h"
#include "games/animal/AnimalGameScene.h"
#include "games/benz/BenzGameScene.h"
#include "games/bjl/BJLGameScene.h"
#include "games/ddz/DDZGameScene.h"
#include "games/dz/DZGameScene.h"
#include "games/fish/FISHGameScene.h"
#include "games/jh/JHGameScene.h"
#include "games/nn/NNGameScene.h"
#include "games/nn2/NN2GameScene.h"
#include "games/sh/SHGameScene.h"
#include "games/shuihu/ShuihuGameScene.h"
#include "games/ye/YEGameScene.h"
#include "hall/GameHallScene.h"
#include "hall/GameRegistry.h"
#include "hall/LoadingScene.h"
#include "hall/LoginScene.h"
#include "physics/PhysicsWorld.h"

USING_NS_CC;

namespace {

class LoadingSceneTest : public halltest::HallTest {
protected:
    void SetUp() override
    {
        HallTest::SetUp();
        host.setHandler([](const halltest::ScriptedWebHost::Request&) {
            halltest::ScriptedWebHost::Reply reply;
            reply.status = 404;
            return reply;
        });
        useHosts(host.url(), host.url());
        // The stand-in game scenes connect somewhere harmless.
        PlatformInfo::getInstance()->setPort(halltest::deadPort());
    }

    // Runs the loading scene of the type until it has switched and its
    // replacement is running.
    void runLoading(int type)
    {
        Scene* scene = LoadingScene::createScene(type);
        auto* loading = halltest::findNode<LoadingScene>(scene);
        if (runningScene()) {
            Director::getInstance()->replaceScene(scene);
        } else {
            Director::getInstance()->runWithScene(scene);
        }
        EXPECT_TRUE(waitFor([&] { return loading->hasSwitched(); })) << type;
        // The replacement takes effect with the next frame.
        qeltest::runFrames(1);
    }

    halltest::ScriptedWebHost host;
};

TEST_F(LoadingSceneTest, OneSheetClimbsByThreeThenByOneAndThenShowsTheHall)
{
    Scene* scene = LoadingScene::createScene(GAME_HALL);
    auto* loading = halltest::findNode<LoadingScene>(scene);
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->getPercentLabel()->getString(), "0%");
    // The player reads Chinese from the text table, not a word of English.
    EXPECT_EQ(loading->getLoadingLabel()->getString(), TextTable::getInstance()->getString("loading_text"));
    EXPECT_NE(loading->getLoadingLabel()->getString().find("加载"), std::string::npos);
    ASSERT_NE(loading->getProgressBar(), nullptr);
    EXPECT_FLOAT_EQ(loading->getProgressBar()->getContentSize().width, 0.0f);
    EXPECT_EQ(loading->getSheetCount(), 1);
    EXPECT_EQ(loading->getLoadingLabel()->getPosition(), Vec2(568, 300));
    EXPECT_EQ(loading->getPercentLabel()->getPosition(), Vec2(568, 340));
    Director::getInstance()->getTextureCache()->waitForAsyncLoads();
    Director::getInstance()->runWithScene(scene);

    std::vector<std::string> shown;
    for (int frame = 0; frame < 60 && !loading->hasSwitched(); ++frame) {
        qeltest::runFrames(1);
        shown.push_back(loading->getPercentLabel()->getString());
    }
    std::vector<std::string> expected;
    for (int v = 3; v <= 96; v += 3) {
        expected.push_back(std::to_string(v) + "%");
    }
    for (int v : {97, 98, 99, 100}) {
        expected.push_back(std::to_string(v) + "%");
    }
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(loading->getSheetsLoaded(), 1);
    // The bar has followed the figure to its end.
    EXPECT_FLOAT_EQ(loading->getProgressBar()->getContentSize().width, 420.0f);
    qeltest::runFrames(1);
    EXPECT_NE(halltest::findNode<GameHallScene>(runningScene()), nullptr);
    EXPECT_NE(SpriteFrameCache::getInstance()->findSpriteFrame("GameHall/dating_btn_tab.png"), nullptr);
}

TEST_F(LoadingSceneTest, TheFigureWaitsForTheSheets)
{
    Scene* scene = LoadingScene::createScene(GAME_DDZ);
    auto* loading = halltest::findNode<LoadingScene>(scene);
    Director::getInstance()->runWithScene(scene);
    qeltest::runFrames(1);
    // Until a completion has come in, the figure does not move.
    if (loading->getSheetsLoaded() == 0) {
        EXPECT_EQ(loading->getShownPercent(), 0);
    }
    EXPECT_TRUE(waitFor([&] { return loading->hasSwitched(); }));
    EXPECT_EQ(loading->getSheetsLoaded(), 3);
    EXPECT_EQ(loading->getShownPercent(), 100);
}

TEST_F(LoadingSceneTest, SheetsThatAreNotThereAreCountedWithOneLineEach)
{
    // The car wheel's sheet is drawn now: its loading names no missing sheet.
    qeltest::LogCapture log;
    runLoading(GAME_BENZ);
    EXPECT_NE(halltest::findNode<Benz::BenzGameScene>(runningScene()), nullptr);
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.find("sheet BenzRes "), std::string::npos) << line;
    }

    // The birds-and-beasts list names "AnimalRes" twice; its sheets are all
    // drawn now, so nothing is missing.
    log.clear();
    runLoading(GAME_ANIMAL);
    EXPECT_NE(halltest::findNode<Animal::AnimalGameScene>(runningScene()), nullptr);
    int animalLines = 0;
    for (const auto& line : log.lines()) {
        animalLines += line.find("is not among the data files") != std::string::npos;
    }
    EXPECT_EQ(animalLines, 0);
}

// The lists name only sheets the build makes: a name without its files
// would cost a log line at every entry and load nothing.
TEST_F(LoadingSceneTest, EveryTargetListsOnlySheetsTheBuildMakes)
{
    int count = 0;
    const GameRegistryRow* rows = gameRegistry(&count);
    ASSERT_EQ(count, kGameCount + 2);
    for (int r = 0; r < count; ++r) {
        const LoadingResEntry* list = findLoadingResList(rows[r].type);
        ASSERT_NE(list, nullptr) << rows[r].type;
        for (int i = 0; i < list->count; ++i) {
            std::string name = list->sheets[i];
            EXPECT_TRUE(FileUtils::getInstance()->isFileExist(name + ".png")) << rows[r].type << " " << name;
            EXPECT_TRUE(FileUtils::getInstance()->isFileExist(name + ".plist")) << rows[r].type << " " << name;
        }
    }

    // The fishing game, with the most sheets, loads without a line about one.
    qeltest::LogCapture log;
    runLoading(GAME_FISH);
    EXPECT_NE(halltest::findNode<FISHGameScene>(runningScene()), nullptr);
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.find("is not among the data files"), std::string::npos) << line;
    }
}

TEST_F(LoadingSceneTest, TheSwitchMakesTheSceneOfEveryTarget)
{
    struct Case {
        int type;
        std::function<bool(Scene*)> is;
    };
    auto has = [](auto* dummy) {
        using T = std::remove_pointer_t<decltype(dummy)>;
        return [](Scene* s) { return halltest::findNode<T>(s) != nullptr; };
    };
    const std::vector<Case> cases = {
        {GAME_HALL, has(static_cast<GameHallScene*>(nullptr))},
        {GAME_DZ, has(static_cast<DZGameScene*>(nullptr))},
        {GAME_SH, has(static_cast<SHGameScene*>(nullptr))},
        {GAME_DDZ, has(static_cast<DDZ::DDZGameScene*>(nullptr))},
        {GAME_JH, has(static_cast<JHGameScene*>(nullptr))},
        {GAME_NN, has(static_cast<NNGameScene*>(nullptr))},
        {GAME_FISH, has(static_cast<FISHGameScene*>(nullptr))},
        {GAME_BJL, has(static_cast<BJLGameScene*>(nullptr))},
        {GAME_SHUIHU, has(static_cast<ShuihuGameScene*>(nullptr))},
        {GAME_BENZ, has(static_cast<Benz::BenzGameScene*>(nullptr))},
        {GAME_ANIMAL, has(static_cast<Animal::AnimalGameScene*>(nullptr))},
        {GAME_YE, has(static_cast<YEGameScene*>(nullptr))},
        {GAME_NN2, has(static_cast<NN2GameScene*>(nullptr))},
        {GAME_LOGIN, has(static_cast<LoginScene*>(nullptr))},
    };
    for (const Case& c : cases) {
        PlatformInfo::getInstance()->setGameType(static_cast<PLATFORM_GAMELIST>(c.type));
        runLoading(c.type);
        EXPECT_TRUE(c.is(runningScene())) << c.type;
        Director::getInstance()->end();
        qeltest::runFrames(1);
        Director::getInstance()->restart();
    }
}

TEST_F(LoadingSceneTest, TheFishingGameRunsInItsOwnPhysicsScene)
{
    runLoading(GAME_FISH);
    Scene* scene = runningScene();
    ASSERT_NE(scene->getPhysicsWorld(), nullptr);
    EXPECT_EQ(scene->getPhysicsWorld()->getGravity(), Vec2(0, 0));
    // The layer sits right in the physics scene, with no wrapper between.
    ASSERT_EQ(scene->getChildrenCount(), 1);
    EXPECT_NE(dynamic_cast<FISHGameScene*>(scene->getChildren().at(0)), nullptr);
}

TEST_F(LoadingSceneTest, TargetsThatCannotBeShownFallBack)
{
    // An unknown target goes to the hall.
    runLoading(77);
    EXPECT_NE(halltest::findNode<GameHallScene>(runningScene()), nullptr);

    // A game that cannot be made: back to the hall through another loading scene.
    LoadingScene::setTargetFactory(GAME_DDZ, [] { return static_cast<Scene*>(nullptr); });
    runLoading(GAME_DDZ);
    auto* next = halltest::findNode<LoadingScene>(runningScene());
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->getTargetType(), GAME_HALL);
    ASSERT_TRUE(waitFor([&] { return halltest::findNode<GameHallScene>(runningScene()) != nullptr; }));

    // A hall that cannot be made: the login.
    LoadingScene::setTargetFactory(GAME_HALL, [] { return static_cast<Scene*>(nullptr); });
    runLoading(GAME_HALL);
    next = halltest::findNode<LoadingScene>(runningScene());
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->getTargetType(), GAME_LOGIN);
    ASSERT_TRUE(waitFor([&] { return halltest::findNode<LoginScene>(runningScene()) != nullptr; }));
}

TEST_F(LoadingSceneTest, TheGamesReachTheLoadingSceneThroughTheRoute)
{
    ASSERT_TRUE(hasLoadingSceneFactory());
    Scene* scene = createLoadingScene(GAME_HALL);
    ASSERT_NE(scene, nullptr);
    auto* loading = halltest::findNode<LoadingScene>(scene);
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->getTargetType(), GAME_HALL);
    Director::getInstance()->getTextureCache()->waitForAsyncLoads();
}

} // namespace
