/*
 * Keeps the session's login, room and game server values in one lazily made instance. The
 * constructor registers it with the HTTP hub and the destructor takes it off again, so it listens
 * for as long as it lives. A reply is checked completely before it changes the server address.
 */
#include "common/PlatformInfo.h"

#include <cstdlib>

#include <rapidjson/document.h>

#include "base/Log.h"
#include "common/FNHttpRequest.h"
#include "common/FieldText.h"

static PlatformInfo* s_platformInfo = nullptr;

PlatformInfo* PlatformInfo::getInstance()
{
    if (!s_platformInfo) {
        s_platformInfo = new PlatformInfo();
        // The constructor leaves the texts empty; their defaults come from here.
        s_platformInfo->reset();
    }
    return s_platformInfo;
}

PlatformInfo* PlatformInfo::getExistingInstance() { return s_platformInfo; }

void PlatformInfo::destroyInstance()
{
    delete s_platformInfo;
    s_platformInfo = nullptr;
}

PlatformInfo::PlatformInfo()
    : _port(0)
    , _gameType(GAME_NONE)
    , _spareNumber1(0.0f)
    , _spareNumber2(0.0f)
    , _spareNumber3(0.0f)
    , _balancesKnown(false)
{
    FNHttpRequest::getInstance()->addDelegate(this);
}

PlatformInfo::~PlatformInfo()
{
    // The hub may already be gone at shutdown; never make a new one here.
    if (FNHttpRequest* hub = FNHttpRequest::getExistingInstance()) {
        hub->removeDelegate(this);
    }
    if (s_platformInfo == this) {
        // Covers an instance deleted directly, so getInstance() makes a new one instead of
        // returning a dangling pointer.
        s_platformInfo = nullptr;
    }
}

// The notice and the spare texts and numbers keep their values.
bool PlatformInfo::reset()
{
    _serverIp = "127.0.0.1";
    _port = 8089;
    _roomId = "1";
    _key = "7A0C55E1B39D42F08C6E1D7B94A3F260";
    _account = "test01s";
    _password = "k908172";
    _gameType = GAME_NONE;
    _balances = PlayerBalances();
    _balancesKnown = false;
    return true;
}

void PlatformInfo::setBalances(const PlayerBalances& balances)
{
    _balances = balances;
    // Tells balances of zero apart from balances not read yet.
    _balancesKnown = true;
}

bool PlatformInfo::getBalances(PlayerBalances* out) const
{
    if (!_balancesKnown) {
        return false;
    }
    *out = _balances;
    return true;
}

int PlatformInfo::getDefaultPort(int gameType) { return gameDefaultPort(gameType); }

void PlatformInfo::onHttpResponse(const std::string& tag, bool /*isSucceed*/, const std::string& body)
{
    if (tag != "Get_GameIP") {
        return;
    }
    // The success flag plays no part; the body's shape alone decides.
    rapidjson::Document doc;
    // The iterative parser keeps deeply nested input from exhausting the call stack.
    doc.Parse<rapidjson::kParseIterativeFlag>(body.c_str(), body.size());
    if (doc.HasParseError() || !doc.IsArray() || doc.Size() < 2 || !doc[0].IsString() || !doc[1].IsString()) {
        cocos2d::log("Get_GameIP: reply is not an array of the server's IP and port texts, ignored");
        return;
    }
    const int port = readFieldInt(doc[1].GetString());
    if (port < 1 || port > 65535) {
        cocos2d::log("Get_GameIP: port '%.32s' is no port (1 to 65535), ignored", doc[1].GetString());
        return;
    }
    // Written only after both elements passed, so a bad port cannot pair a new IP with the old
    // port.
    _serverIp.assign(doc[0].GetString(), doc[0].GetStringLength());
    _port = port;
}
