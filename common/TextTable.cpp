/*
 * Loads the text file into a JSON document and answers lookups from it. getInstance() runs load()
 * once and ignores its result, so a failed load still gives a table that can be asked.
 */
#include "common/TextTable.h"

#include "base/Log.h"
#include "platform/FileUtils.h"

namespace {
TextTable* s_textTable = nullptr;
}

TextTable* TextTable::getInstance()
{
    if (!s_textTable) {
        s_textTable = new TextTable();
        s_textTable->load();
    }
    return s_textTable;
}

TextTable* TextTable::getExistingInstance() { return s_textTable; }

void TextTable::destroyInstance()
{
    delete s_textTable;
    s_textTable = nullptr;
}

bool TextTable::load()
{
    // Dropped first, so after a failed reload getString() finds no array rather than old texts.
    _document.SetNull();
    auto* fileUtils = cocos2d::FileUtils::getInstance();
    if (!fileUtils->isFileExist(kFileName)) {
        cocos2d::log("json file is not find [%s]", kFileName);
        return false;
    }
    const std::string text = fileUtils->getStringFromFile(kFileName);
    rapidjson::Document parsed;
    parsed.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    if (parsed.HasParseError() || !parsed.IsArray()) {
        cocos2d::log("get json data err!");
        return false;
    }
    // Swapping hands over the parsed tree together with the allocator that owns its memory,
    // without copying.
    _document.Swap(parsed);
    return true;
}

std::string TextTable::getString(const std::string& key) const
{
    if (!_document.IsArray() || _document.Empty()) {
        return std::string();
    }
    const rapidjson::Value& texts = _document[0];
    if (!texts.IsObject()) {
        return std::string();
    }
    // Refers to the key's bytes without copying them, which is enough because name does not
    // outlive this call.
    const rapidjson::Value name(rapidjson::StringRef(key.data(), key.size()));
    auto member = texts.FindMember(name);
    if (member == texts.MemberEnd() || !member->value.IsString()) {
        return std::string();
    }
    return std::string(member->value.GetString(), member->value.GetStringLength());
}
