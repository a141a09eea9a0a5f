/*
 * Supplies the main and backup web hosts, starting from built-in defaults and overriding them from
 * a base64-encoded JSON file. load() reads the text, trims it, decodes it, parses it and copies
 * the recognised members into the host fields. Each failure before the copying leaves the hosts as
 * they were, so an object fresh from getInstance() has usable values with or without the file.
 */
#include "common/HostConfig.h"

#include <cctype>

#include <rapidjson/document.h>

#include "base/Log.h"
#include "common/Base64.h"
#include "platform/FileUtils.h"

const char* const HostConfig::kDefaultPcHost = "http://127.0.0.1:18080/";
const char* const HostConfig::kDefaultPhoneHost = "http://127.0.0.1:18080/";
const char* const HostConfig::kDefaultBackupPcHost = "http://127.0.0.1:18081/";
const char* const HostConfig::kDefaultBackupPhoneHost = "http://127.0.0.1:18081/";

namespace {
HostConfig* s_hostConfig = nullptr;
}

HostConfig* HostConfig::getInstance()
{
    if (!s_hostConfig) {
        s_hostConfig = new HostConfig();
        // The result can be ignored because the constructor has already filled in every host.
        s_hostConfig->load();
    }
    return s_hostConfig;
}

HostConfig* HostConfig::getExistingInstance() { return s_hostConfig; }

void HostConfig::destroyInstance()
{
    delete s_hostConfig;
    s_hostConfig = nullptr;
}

HostConfig::HostConfig()
    : useBackup(false)
    , _phoneHost(kDefaultPhoneHost)
    , _pcHost(kDefaultPcHost)
    , _backupPcHost(kDefaultBackupPcHost)
    , _backupPhoneHost(kDefaultBackupPhoneHost)
{
}

std::string HostConfig::getCurrentPcHost() const { return useBackup ? _backupPcHost : _pcHost; }

bool HostConfig::load()
{
    auto* fileUtils = cocos2d::FileUtils::getInstance();
    if (!fileUtils->isFileExist(kFileName)) {
        cocos2d::log("json file is not find [%s]", kFileName);
        return false;
    }
    std::string text = fileUtils->getStringFromFile(kFileName);
    // The limit is checked before trimming, so trailing white space counts towards it, and a file
    // of exactly kMaxFileSize bytes is refused.
    if (text.size() >= kMaxFileSize) {
        cocos2d::log("get json data err!");
        return false;
    }

    // A file saved by a text editor ends in a line break; that is not data.
    while (!text.empty() && isspace(static_cast<unsigned char>(text.back()))) {
        // base64Decode() counts everything from the first "=" as padding, so a line break left
        // here would cost data. "QQ==" decodes to one byte (3 - 2), but with a line break after it
        // the padding is 5 - 2 = 3 and the result is cut to 3 - 3 = 0 bytes.
        text.pop_back();
    }
    // The decoded text ends at its first NUL, as a C string would.
    const std::string decoded = base64Decode(text);
    rapidjson::Document doc;
    // The iterative parser keeps nesting off the call stack, so deeply nested text cannot exhaust
    // it.
    doc.Parse<rapidjson::kParseIterativeFlag>(decoded.c_str());
    if (doc.HasParseError() || !doc.IsArray()) {
        cocos2d::log("get json data err!");
        return false;
    }

    struct Key {
        const char* name;
        std::string HostConfig::*host;
    };
    // Pairs each JSON name with the field it sets, so a further host needs only a row here. The
    // names are case-sensitive.
    static const Key keys[] = {
        {"phoneIP", &HostConfig::_phoneHost},
        {"pcIP", &HostConfig::_pcHost},
        {"BYphoneIP", &HostConfig::_backupPhoneHost},
        {"BYpcIP", &HostConfig::_backupPcHost},
    };
    for (rapidjson::SizeType i = 0; i < doc.Size(); ++i) {
        const rapidjson::Value& element = doc[i];
        if (!element.IsObject()) {
            cocos2d::log("%s: element %u is not an object, skipped", kFileName, static_cast<unsigned>(i));
            continue;
        }
        // Elements are applied in order and a later one overrides an earlier:
        // [{"pcIP":"a"},{"pcIP":"b"}] leaves "b". A name that appears nowhere keeps its previous
        // host.
        for (const Key& key : keys) {
            auto member = element.FindMember(key.name);
            if (member == element.MemberEnd()) {
                continue;
            }
            if (!member->value.IsString()) {
                cocos2d::log(
                    "%s: \"%s\" of element %u is not a text, skipped", kFileName, key.name, static_cast<unsigned>(i));
                continue;
            }
            this->*key.host = std::string(member->value.GetString(), member->value.GetStringLength());
        }
    }
    // Reports that the file held an array, not that a host was found: "[]" also gives true.
    return true;
}
