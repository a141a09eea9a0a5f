#pragma once
// The settings store: typed values by key, kept in memory and written to one
// file, "UserDefault.json" under the writable path, by flush (and by
// destroyInstance when something changed since).
//
// The file is one JSON object mapping each key to a boolean, an integer, a
// number or a string. It is written to "UserDefault.json.tmp" first, synced,
// then renamed over the old file, so a crash leaves the old or the new file,
// never half of one. A file that does not parse is logged, renamed to
// "UserDefault.json.corrupt" (or ".corrupt.N" when that exists) so that it can
// be looked at, and the store starts empty: every getter gives its default.
//
// A getter converts a value of another type where that makes sense (a
// number stored as text, an integer read as a float); otherwise it gives the
// default.
#include <cstdint>
#include <map>
#include <string>

namespace cocos2d {

class UserDefault {
public:
    static UserDefault* getInstance();
    // Flushes pending changes and drops the instance; the next getInstance
    // reads the file again (tests use this as a restart).
    static void destroyInstance();

    bool getBoolForKey(const char* key, bool defaultValue = false) const;
    int getIntegerForKey(const char* key, int defaultValue = 0) const;
    float getFloatForKey(const char* key, float defaultValue = 0.0f) const;
    double getDoubleForKey(const char* key, double defaultValue = 0.0) const;
    std::string getStringForKey(const char* key, const std::string& defaultValue = "") const;

    void setBoolForKey(const char* key, bool value);
    void setIntegerForKey(const char* key, int value);
    void setFloatForKey(const char* key, float value);
    void setDoubleForKey(const char* key, double value);
    void setStringForKey(const char* key, const std::string& value);
    void deleteValueForKey(const char* key);

    // Writes every value to the file; false (logged) when it cannot.
    bool flush();

    const std::string& getFilePath() const { return _filePath; }

private:
    struct Value {
        enum class Type { Bool, Integer, Double, String } type = Type::String;
        bool b = false;
        int64_t i = 0;
        double d = 0.0;
        std::string s;
    };

    explicit UserDefault(const std::string& filePath);
    void load();
    void keepCorruptFileAside();
    const Value* find(const char* key) const;
    void set(const char* key, Value value);

    std::string _filePath;
    std::map<std::string, Value> _values;
    bool _dirty;
};

} // namespace cocos2d
