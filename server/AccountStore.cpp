#include "server/AccountStore.h"

#include <sys/random.h>

#include <cctype>
#include <cinttypes>
#include <cstdio>
#include <ctime>

#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include "server/AtomicFile.h"
#include "server/Log.h"
#include "server/Md5.h"

namespace qelserver {
namespace {

constexpr std::size_t kMaxKeysPerAccount = 16;
constexpr std::size_t kMaxAccountsFile = 4 * 1024 * 1024;

std::string upper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    return text;
}

int64_t* balanceOf(AccountInfo& info, CoinKind kind)
{
    switch (kind) {
    case CoinKind::Bank: return &info.bankCents;
    case CoinKind::Card: return &info.cardCents;
    case CoinKind::Arcade: return &info.arcadeCents;
    }
    return &info.cardCents;
}

// Both texts are hashes of equal length; compare every byte anyway.
bool sameText(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    unsigned diff = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned>(a[i] ^ b[i]);
    return diff == 0;
}

} // namespace

const char* const kDefaultSessionKey = "7A0C55E1B39D42F08C6E1D7B94A3F260";

const std::vector<SeedAccount>& seedAccounts()
{
    static const std::vector<SeedAccount> seeds = {
        {"test01s", "k908172", 10001, 2000000, 10000000, 5000000},
        {"test02s", "test0202", 10002, 0, 500000, 500000},
    };
    return seeds;
}

std::string formatCents(int64_t cents)
{
    char buf[32];
    const char* sign = cents < 0 ? "-" : "";
    uint64_t v = cents < 0 ? static_cast<uint64_t>(-(cents + 1)) + 1 : static_cast<uint64_t>(cents);
    snprintf(buf, sizeof(buf), "%s%" PRIu64 ".%02" PRIu64, sign, v / 100, v % 100);
    return buf;
}

std::string AccountStore::newSessionKey()
{
    unsigned char bytes[16] = {0};
    std::size_t got = 0;
    while (got < sizeof(bytes)) {
        ssize_t n = getrandom(bytes + got, sizeof(bytes) - got, 0);
        if (n <= 0)
            continue;
        got += static_cast<std::size_t>(n);
    }
    static const char digits[] = "0123456789ABCDEF";
    std::string key;
    for (unsigned char b : bytes) {
        key += digits[b >> 4];
        key += digits[b & 15];
    }
    return key;
}

bool AccountStore::open(const std::string& dataDir, std::string* error)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _accounts.clear();
    _path.clear();
    if (dataDir.empty()) {
        seedLocked();
        return true;
    }
    if (!makeDirectories(dataDir)) {
        *error = "cannot create data folder " + dataDir;
        return false;
    }
    _path = dataDir + "/accounts.json";
    std::string text;
    if (!readWholeFile(_path, &text, kMaxAccountsFile)) {
        seedLocked();
        if (!saveLocked()) {
            *error = "cannot write " + _path;
            return false;
        }
        serverLog("seeded %s", _path.c_str());
        return true;
    }
    std::string why;
    if (!loadLocked(text, &why)) {
        std::string aside = _path + ".corrupt-" + std::to_string(static_cast<long long>(time(nullptr)));
        serverLog("accounts file %s is unusable (%s); kept as %s, starting from the seed accounts",
                  _path.c_str(), why.c_str(), aside.c_str());
        rename(_path.c_str(), aside.c_str());
        _accounts.clear();
        seedLocked();
        if (!saveLocked()) {
            *error = "cannot write " + _path;
            return false;
        }
    }
    return true;
}

void AccountStore::seedLocked()
{
    for (const SeedAccount& s : seedAccounts()) {
        Account a;
        a.info.account = s.account;
        a.info.userId = s.userId;
        a.info.bankCents = s.bankCents;
        a.info.cardCents = s.cardCents;
        a.info.arcadeCents = s.arcadeCents;
        a.passwordHash = md5UpperHex(s.password);
        _accounts[a.info.account] = a;
    }
}

bool AccountStore::loadLocked(const std::string& text, std::string* error)
{
    rapidjson::Document doc;
    doc.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    if (doc.HasParseError() || !doc.IsObject()) {
        *error = "not a JSON object";
        return false;
    }
    auto list = doc.FindMember("accounts");
    if (list == doc.MemberEnd() || !list->value.IsArray()) {
        *error = "no \"accounts\" array";
        return false;
    }
    for (const auto& e : list->value.GetArray()) {
        if (!e.IsObject() || !e.HasMember("account") || !e["account"].IsString() || !e.HasMember("password")
            || !e["password"].IsString() || !e.HasMember("user_id") || !e["user_id"].IsInt()
            || !e.HasMember("bank_cents") || !e["bank_cents"].IsInt64() || !e.HasMember("card_cents")
            || !e["card_cents"].IsInt64() || !e.HasMember("arcade_cents") || !e["arcade_cents"].IsInt64()) {
            serverLog("accounts file: an entry is incomplete; skipped");
            continue;
        }
        Account a;
        a.info.account = e["account"].GetString();
        a.info.userId = e["user_id"].GetInt();
        a.info.bankCents = e["bank_cents"].GetInt64();
        a.info.cardCents = e["card_cents"].GetInt64();
        a.info.arcadeCents = e["arcade_cents"].GetInt64();
        a.passwordHash = upper(e["password"].GetString());
        _accounts[a.info.account] = a;
    }
    return true;
}

bool AccountStore::saveLocked()
{
    if (_path.empty())
        return true;
    rapidjson::StringBuffer sb;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> w(sb);
    w.StartObject();
    w.Key("accounts");
    w.StartArray();
    for (const auto& kv : _accounts) {
        const Account& a = kv.second;
        w.StartObject();
        w.Key("account");
        w.String(a.info.account.c_str(), static_cast<rapidjson::SizeType>(a.info.account.size()));
        w.Key("password");
        w.String(a.passwordHash.c_str());
        w.Key("user_id");
        w.Int(a.info.userId);
        w.Key("bank_cents");
        w.Int64(a.info.bankCents);
        w.Key("card_cents");
        w.Int64(a.info.cardCents);
        w.Key("arcade_cents");
        w.Int64(a.info.arcadeCents);
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();
    std::string text(sb.GetString(), sb.GetSize());
    text += '\n';
    return writeFileAtomically(_path, text);
}

AccountStore::LoginResult AccountStore::login(const std::string& account, const std::string& passwordHash,
                                              std::string* key)
{
    std::lock_guard<std::mutex> lock(_mutex);
    auto it = _accounts.find(account);
    if (it == _accounts.end())
        return LoginResult::UnknownAccount;
    if (!sameText(it->second.passwordHash, upper(passwordHash)))
        return LoginResult::WrongPassword;
    *key = newSessionKey();
    auto& keys = it->second.keys;
    keys.push_back(*key);
    if (keys.size() > kMaxKeysPerAccount)
        keys.erase(keys.begin());
    return LoginResult::Ok;
}

bool AccountStore::checkKey(const std::string& account, const std::string& key) const
{
    std::lock_guard<std::mutex> lock(_mutex);
    auto it = _accounts.find(account);
    if (it == _accounts.end() || key.empty())
        return false;
    for (const std::string& k : it->second.keys)
        if (sameText(k, key))
            return true;
    return false;
}

void AccountStore::addKey(const std::string& account, const std::string& key)
{
    std::lock_guard<std::mutex> lock(_mutex);
    auto it = _accounts.find(account);
    if (it == _accounts.end())
        return;
    it->second.keys.push_back(key);
    if (it->second.keys.size() > kMaxKeysPerAccount)
        it->second.keys.erase(it->second.keys.begin());
}

bool AccountStore::get(const std::string& account, AccountInfo* out) const
{
    std::lock_guard<std::mutex> lock(_mutex);
    auto it = _accounts.find(account);
    if (it == _accounts.end())
        return false;
    *out = it->second.info;
    return true;
}

bool AccountStore::adjust(const std::string& account, CoinKind kind, int64_t deltaCents, int64_t* balanceAfter)
{
    std::lock_guard<std::mutex> lock(_mutex);
    auto it = _accounts.find(account);
    if (it == _accounts.end())
        return false;
    int64_t* balance = balanceOf(it->second.info, kind);
    if (deltaCents == INT64_MIN)
        return false;
    if (deltaCents < 0 && *balance < -deltaCents)
        return false;
    if (deltaCents > 0 && *balance > INT64_MAX - deltaCents)
        return false;
    *balance += deltaCents;
    if (balanceAfter)
        *balanceAfter = *balance;
    if (!saveLocked())
        serverLog("balance of %s changed but could not be saved", account.c_str());
    return true;
}

} // namespace qelserver
