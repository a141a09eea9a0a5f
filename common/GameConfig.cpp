/*
 * Copies the client's settings between UserDefault and the members of a single shared object.
 * getInstance() creates the object and loads it at once, so callers see stored values or defaults,
 * never the constructor's placeholders. HostConfig supplies the defaults for the hosts, which ties
 * the first load to that object.
 */
#include "common/GameConfig.h"

#include "base/UserDefault.h"
#include "common/HostConfig.h"

namespace {

GameConfig* s_gameConfig = nullptr;

// These texts are the names in the settings store and must stay as spelled, "REMBERPWD" included:
// under a changed name load() would miss the saved value and return the default.
const char* const kKeyIp = "IP";
const char* const kKeyPort = "PORT";
const char* const kKeyAccount = "ACCOUNT";
const char* const kKeyPassword = "PASSWORD";
const char* const kKeyRememberPassword = "REMBERPWD";
const char* const kKeyPcIp = "PCIP";
const char* const kKeyPhoneIp = "PHONEIP";
const char* const kKeyBackupPcIp = "BYPCIP";
const char* const kKeyBackupPhoneIp = "BYPHONEIP";

const int kDefaultPort = 9090;

} // namespace

GameConfig* GameConfig::getInstance()
{
    if (!s_gameConfig) {
        s_gameConfig = new GameConfig();
        s_gameConfig->load();
    }
    return s_gameConfig;
}

GameConfig* GameConfig::getExistingInstance() { return s_gameConfig; }

void GameConfig::destroyInstance()
{
    delete s_gameConfig;
    s_gameConfig = nullptr;
}

GameConfig::GameConfig() : _port(0), _rememberPassword(false) {}

GameConfig::~GameConfig()
{
    if (s_gameConfig == this) {
        s_gameConfig = nullptr;
    }
}

void GameConfig::load()
{
    HostConfig* hosts = HostConfig::getInstance();
    cocos2d::UserDefault* store = cocos2d::UserDefault::getInstance();
    // A stored value wins over HostConfig. Once save() has written the hosts, a different host in
    // the configuration file no longer shows up here. The default for "IP" also depends on
    // useBackup at the moment of loading.
    _ip = store->getStringForKey(kKeyIp, hosts->getCurrentPcHost());
    _port = store->getIntegerForKey(kKeyPort, kDefaultPort);
    _account = store->getStringForKey(kKeyAccount, "");
    _password = store->getStringForKey(kKeyPassword, "");
    _rememberPassword = store->getBoolForKey(kKeyRememberPassword, true);
    _pcIp = store->getStringForKey(kKeyPcIp, hosts->getPcHost());
    _phoneIp = store->getStringForKey(kKeyPhoneIp, hosts->getPhoneHost());
    _backupPcIp = store->getStringForKey(kKeyBackupPcIp, hosts->getBackupPcHost());
    _backupPhoneIp = store->getStringForKey(kKeyBackupPhoneIp, hosts->getBackupPhoneHost());
}

void GameConfig::save()
{
    cocos2d::UserDefault* store = cocos2d::UserDefault::getInstance();
    store->setStringForKey(kKeyIp, _ip);
    store->setIntegerForKey(kKeyPort, _port);
    store->setStringForKey(kKeyAccount, _account);
    store->setStringForKey(kKeyPassword, _password);
    store->setBoolForKey(kKeyRememberPassword, _rememberPassword);
    store->setStringForKey(kKeyPcIp, _pcIp);
    store->setStringForKey(kKeyPhoneIp, _phoneIp);
    store->setStringForKey(kKeyBackupPcIp, _backupPcIp);
    store->setStringForKey(kKeyBackupPhoneIp, _backupPhoneIp);
    store->flush();
}
