#pragma once
// The user-visible texts by key, from "chinese.json": a JSON array whose
// element 0 is an object mapping each key to its text. Parsed once, when the
// singleton is made; a lookup that finds nothing gives the empty text.
#include <string>

#include <rapidjson/document.h>

class TextTable {
public:
    static constexpr const char* kFileName = "chinese.json";

    // Made on first use, then load().
    static TextTable* getInstance();
    // Null when no instance exists.
    static TextTable* getExistingInstance();
    // Deleted by the application on shutdown; tests recreate it.
    static void destroyInstance();

    // Reads and parses "chinese.json". False (logged) when it is missing or
    // its root is not a JSON array; every lookup then gives "".
    bool load();

    // The text of key in element 0; "" when the file did not load, the array
    // is empty, element 0 is not an object, or the member is absent or not a
    // text.
    std::string getString(const std::string& key) const;

private:
    TextTable() = default;
    ~TextTable() = default;
    TextTable(const TextTable&) = delete;
    TextTable& operator=(const TextTable&) = delete;

    rapidjson::Document _document;
};
