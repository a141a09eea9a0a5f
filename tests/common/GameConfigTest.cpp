/*
 * Tests how GameConfig fills itself and what it keeps between runs. Hosts that are not in the
 * settings store come from HostConfig, which in turn reads config.json, so a test must prepare
 * that file or HostConfig before the first GameConfig::getInstance(). Setters change only memory
 * until save() writes to the store; restart() drops the objects and lets the next getInstance()
 * read everything again.
 */
#include <gtest/gtest.h>

#include <string>

#include "CommonTest.h"
#include "common/GameConfig.h"
#include "common/HostConfig.h"

namespace {

using commontest::base64Encode;

// Files in the scratch directory survive restart(), while pointers taken before it are no longer
// valid.
class GameConfigTest : public commontest::ServiceTest {
protected:
    // A new process: the settings store and the services are read again.
    void restart()
    {
        commontest::destroyServices();
        cocos2d::UserDefault::destroyInstance();
    }
};

TEST_F(GameConfigTest, FirstRunTakesTheDefaultsAndTheConfiguredHosts)
{
    // Names the two main hosts only, so both backup hosts have to come from the built-in values.
    writeResource("config.json", base64Encode(R"([{"pcIP":"http://m/","phoneIP":"http://p/"}])"));
    GameConfig* config = GameConfig::getInstance();
    // Nothing here asked for HostConfig, so making GameConfig must have created it.
    ASSERT_NE(HostConfig::getExistingInstance(), nullptr);
    EXPECT_EQ(config->getAccount(), "");
    EXPECT_EQ(config->getPassword(), "");
    EXPECT_TRUE(config->getRememberPassword());
    EXPECT_EQ(config->getPort(), 9090);
    EXPECT_EQ(config->getIp(), "http://m/");
    EXPECT_EQ(config->getPcIp(), "http://m/");
    EXPECT_EQ(config->getPhoneIp(), "http://p/");
    EXPECT_EQ(config->getBackupPcIp(), HostConfig::kDefaultBackupPcHost);
    EXPECT_EQ(config->getBackupPhoneIp(), HostConfig::kDefaultBackupPhoneHost);
}

TEST_F(GameConfigTest, IpDefaultIsTheCurrentHostAtLoadTime)
{
    // Has to be set before GameConfig is first made. With no config.json, the current host is then
    // the built-in backup.
    HostConfig::getInstance()->useBackup = true;
    EXPECT_EQ(GameConfig::getInstance()->getIp(), HostConfig::kDefaultBackupPcHost);
}

TEST_F(GameConfigTest, SaveAndLoadRoundTripThroughTheStore)
{
    GameConfig* config = GameConfig::getInstance();
    // Every value differs from its default, such as 7001 against 9090, and the hosts differ from
    // each other, so a lost or swapped field shows.
    config->setIp("http://ip/");
    config->setPort(7001);
    config->setAccount("player1");
    config->setPassword("secret");
    config->setRememberPassword(false);
    config->setPcIp("http://pc/");
    config->setPhoneIp("http://phone/");
    config->setBackupPcIp("http://bpc/");
    config->setBackupPhoneIp("http://bphone/");
    config->save();
    restart();

    // The old pointer went with restart(), so the instance is fetched again.
    config = GameConfig::getInstance();
    EXPECT_EQ(config->getIp(), "http://ip/");
    EXPECT_EQ(config->getPort(), 7001);
    EXPECT_EQ(config->getAccount(), "player1");
    EXPECT_EQ(config->getPassword(), "secret");
    EXPECT_FALSE(config->getRememberPassword());
    EXPECT_EQ(config->getPcIp(), "http://pc/");
    EXPECT_EQ(config->getPhoneIp(), "http://phone/");
    EXPECT_EQ(config->getBackupPcIp(), "http://bpc/");
    EXPECT_EQ(config->getBackupPhoneIp(), "http://bphone/");

    // The keys in the store are the ones earlier versions wrote.
    auto* store = cocos2d::UserDefault::getInstance();
    EXPECT_EQ(store->getStringForKey("ACCOUNT"), "player1");
    EXPECT_EQ(store->getStringForKey("PASSWORD"), "secret");
    // The fallback is true, so a missing key would fail here and not pass as the saved false.
    EXPECT_FALSE(store->getBoolForKey("REMBERPWD", true));
    EXPECT_EQ(store->getIntegerForKey("PORT"), 7001);
    EXPECT_EQ(store->getStringForKey("IP"), "http://ip/");
    EXPECT_EQ(store->getStringForKey("PCIP"), "http://pc/");
    EXPECT_EQ(store->getStringForKey("PHONEIP"), "http://phone/");
    EXPECT_EQ(store->getStringForKey("BYPCIP"), "http://bpc/");
    EXPECT_EQ(store->getStringForKey("BYPHONEIP"), "http://bphone/");
}

TEST_F(GameConfigTest, SettersWithoutSaveLeaveTheStoreAlone)
{
    GameConfig* config = GameConfig::getInstance();
    config->setAccount("first");
    // Writes "first" together with the default true for the password switch; the two changes after
    // it stay in memory.
    config->save();
    config->setAccount("second");
    config->setRememberPassword(false);
    restart();

    config = GameConfig::getInstance();
    EXPECT_EQ(config->getAccount(), "first");
    // The unsaved false is gone and the saved true is back.
    EXPECT_TRUE(config->getRememberPassword());
}

} // namespace
