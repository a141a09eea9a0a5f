/*
 * Keeps settings in a sorted map, filled from a JSON file when the instance is made and written
 * back whole by flush. Setters wrap their argument in a tagged Value and pass it to set, which
 * marks the store dirty; getters look it up with find and convert between types, or give the
 * caller's default. Changes reach the disk only through flush, which destroyInstance calls for a
 * dirty store. Nothing here takes a lock, so use from several threads must be ordered by the
 * callers.
 */
#include "base/UserDefault.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include "base/Log.h"
#include "platform/FileUtils.h"

namespace cocos2d {

namespace {

// Made on first use and owned here. Pointers obtained from getInstance dangle once destroyInstance
// has run.
UserDefault* s_sharedUserDefault = nullptr;
const char* const kFileName = "UserDefault.json";

// Every stat failure counts as absent, a path that may not be searched as well as a missing file.
bool exists(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// The whole text must be one decimal integer: "42" gives 42, while "42px" fails because end stops
// at the p. On failure out is left untouched.
bool parseInteger(const std::string& s, int64_t& out)
{
    if (s.empty()) {
        return false;
    }
    // strtoll reports overflow through errno but does not reset it on success, so a stale error
    // would make a valid number fail.
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(s.c_str(), &end, 10);
    if (errno != 0 || !end || *end != '\0') {
        return false;
    }
    out = v;
    return true;
}

bool parseNumber(const std::string& s, double& out)
{
    if (s.empty()) {
        return false;
    }
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    // Overflow such as "1e999" yields infinity, and strtod also accepts the words "inf" and "nan";
    // the finite check turns all of these down.
    if (!end || *end != '\0' || !std::isfinite(v)) {
        return false;
    }
    out = v;
    return true;
}

// write may take fewer bytes than asked, so the loop moves on by what was taken until nothing is
// left.
bool writeAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            // Interrupted by a signal before anything was written, so the same bytes are tried
            // again.
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

} // namespace

UserDefault* UserDefault::getInstance()
{
    if (!s_sharedUserDefault) {
        s_sharedUserDefault = new UserDefault(FileUtils::getInstance()->getWritablePath() + kFileName);
    }
    return s_sharedUserDefault;
}

void UserDefault::destroyInstance()
{
    if (s_sharedUserDefault && s_sharedUserDefault->_dirty) {
        s_sharedUserDefault->flush();
    }
    delete s_sharedUserDefault;
    s_sharedUserDefault = nullptr;
}

UserDefault::UserDefault(const std::string& filePath) : _filePath(filePath), _dirty(false) { load(); }

// Fills the map directly and not through set, so a freshly loaded store does not count as dirty.
void UserDefault::load()
{
    _values.clear();
    // A missing file must return before parsing, since empty text is a parse error and would be
    // handled as corruption.
    if (!exists(_filePath)) {
        return;
    }
    std::string text = FileUtils::getInstance()->getStringFromFile(_filePath);
    rapidjson::Document doc;
    // The iterative parser keeps its nesting state off the call stack, so a deeply nested file
    // cannot overflow it.
    doc.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    if (doc.HasParseError() || !doc.IsObject()) {
        log("UserDefault: %s is corrupt; it is kept aside and the defaults are used", _filePath.c_str());
        keepCorruptFileAside();
        return;
    }
    for (auto it = doc.MemberBegin(); it != doc.MemberEnd(); ++it) {
        Value v;
        const auto& j = it->value;
        // IsInt64 must come before IsNumber, which is true for integers too. So 5 is kept as an
        // integer and 5.0 as a double, and an integer too large for 64 signed bits falls through
        // to double.
        if (j.IsBool()) {
            v.type = Value::Type::Bool;
            v.b = j.GetBool();
        } else if (j.IsInt64()) {
            v.type = Value::Type::Integer;
            v.i = j.GetInt64();
        } else if (j.IsNumber()) {
            v.type = Value::Type::Double;
            v.d = j.GetDouble();
        } else if (j.IsString()) {
            v.type = Value::Type::String;
            v.s.assign(j.GetString(), j.GetStringLength());
        } else {
            log("UserDefault: value of %s in %s has an unusable type; ignored", it->name.GetString(),
                _filePath.c_str());
            continue;
        }
        // When a key appears twice in the file, the later value wins.
        _values[std::string(it->name.GetString(), it->name.GetStringLength())] = std::move(v);
    }
}

// Tries ".corrupt", then ".corrupt.1" up to ".corrupt.999", and takes the first free name.
void UserDefault::keepCorruptFileAside()
{
    std::string target = _filePath + ".corrupt";
    for (int n = 1; exists(target) && n < 1000; ++n) {
        target = _filePath + ".corrupt." + std::to_string(n);
    }
    // The name is checked again because the loop can end with all of them taken, and rename would
    // silently replace an existing file.
    if (exists(target) || std::rename(_filePath.c_str(), target.c_str()) != 0) {
        // Never delete it; the next flush writes the new file over it only
        // when it could not be moved.
        log("UserDefault: cannot move %s aside: %s", _filePath.c_str(), std::strerror(errno));
        return;
    }
    log("UserDefault: the corrupt file is kept as %s", target.c_str());
}

// The result points into the map, so it is good only until that key is erased or the map is
// cleared. A null key reads as absent.
const UserDefault::Value* UserDefault::find(const char* key) const
{
    if (!key) {
        return nullptr;
    }
    auto it = _values.find(key);
    return it == _values.end() ? nullptr : &it->second;
}

// Every setter ends here. The store becomes dirty even when the new value equals the old one.
void UserDefault::set(const char* key, Value value)
{
    if (!key || !*key) {
        log("UserDefault: a value without a key is ignored");
        return;
    }
    _values[key] = std::move(value);
    _dirty = true;
}

bool UserDefault::getBoolForKey(const char* key, bool defaultValue) const
{
    const Value* v = find(key);
    if (!v) {
        return defaultValue;
    }
    switch (v->type) {
    case Value::Type::Bool: return v->b;
    case Value::Type::Integer: return v->i != 0;
    case Value::Type::Double: return v->d != 0.0;
    case Value::Type::String:
        // Only these four exact spellings convert; "TRUE" or "yes" gives the default.
        if (v->s == "true" || v->s == "1") {
            return true;
        }
        if (v->s == "false" || v->s == "0") {
            return false;
        }
        return defaultValue;
    }
    return defaultValue;
}

int UserDefault::getIntegerForKey(const char* key, int defaultValue) const
{
    const Value* v = find(key);
    if (!v) {
        return defaultValue;
    }
    int64_t i = 0;
    switch (v->type) {
    case Value::Type::Bool: return v->b ? 1 : 0;
    case Value::Type::Integer: i = v->i; break;
    case Value::Type::Double:
        // Converting a double outside int's range is undefined, so the range is checked first. The
        // cast then cuts toward zero: 2.9 gives 2 and -2.9 gives -2.
        if (!std::isfinite(v->d) || v->d < INT_MIN || v->d > INT_MAX) {
            return defaultValue;
        }
        return static_cast<int>(v->d);
    case Value::Type::String:
        // Text must be a whole number, so the string "3.7" gives the default although a stored
        // double 3.7 gives 3.
        if (!parseInteger(v->s, i)) {
            return defaultValue;
        }
        break;
    }
    // Values are held in 64 bits, so 3000000000 from the file gives the default instead of
    // wrapping to a negative int.
    if (i < INT_MIN || i > INT_MAX) {
        return defaultValue;
    }
    return static_cast<int>(i);
}

double UserDefault::getDoubleForKey(const char* key, double defaultValue) const
{
    const Value* v = find(key);
    if (!v) {
        return defaultValue;
    }
    double d = defaultValue;
    switch (v->type) {
    case Value::Type::Bool: return v->b ? 1.0 : 0.0;
    case Value::Type::Integer: return static_cast<double>(v->i);
    case Value::Type::Double: return v->d;
    case Value::Type::String: return parseNumber(v->s, d) ? d : defaultValue;
    }
    return defaultValue;
}

// Shares the conversions of getDoubleForKey, so the text "0.5" reads as 0.5f.
float UserDefault::getFloatForKey(const char* key, float defaultValue) const
{
    if (!find(key)) {
        return defaultValue;
    }
    return static_cast<float>(getDoubleForKey(key, defaultValue));
}

std::string UserDefault::getStringForKey(const char* key, const std::string& defaultValue) const
{
    const Value* v = find(key);
    if (!v) {
        return defaultValue;
    }
    switch (v->type) {
    case Value::Type::Bool: return v->b ? "true" : "false";
    case Value::Type::Integer: return std::to_string(v->i);
    case Value::Type::Double: {
        char buf[64];
        // 17 significant digits are enough to read the same double back, at the price of 0.1
        // showing as 0.10000000000000001.
        snprintf(buf, sizeof(buf), "%.17g", v->d);
        return buf;
    }
    case Value::Type::String: return v->s;
    }
    return defaultValue;
}

void UserDefault::setBoolForKey(const char* key, bool value)
{
    Value v;
    v.type = Value::Type::Bool;
    v.b = value;
    set(key, std::move(v));
}

void UserDefault::setIntegerForKey(const char* key, int value)
{
    Value v;
    v.type = Value::Type::Integer;
    v.i = value;
    set(key, std::move(v));
}

// Widening to double is exact, so the same float comes back when it is read.
void UserDefault::setFloatForKey(const char* key, float value) { setDoubleForKey(key, static_cast<double>(value)); }

void UserDefault::setDoubleForKey(const char* key, double value)
{
    // JSON has no form for infinity or NaN. A value already stored under the key stays as it was.
    if (!std::isfinite(value)) {
        log("UserDefault: %s: a non-finite number is not stored", key ? key : "");
        return;
    }
    Value v;
    v.type = Value::Type::Double;
    v.d = value;
    set(key, std::move(v));
}

void UserDefault::setStringForKey(const char* key, const std::string& value)
{
    Value v;
    v.type = Value::Type::String;
    v.s = value;
    set(key, std::move(v));
}

void UserDefault::deleteValueForKey(const char* key)
{
    // Deleting an absent key changes nothing and so does not make the store dirty.
    if (key && _values.erase(key) > 0) {
        _dirty = true;
    }
}

// Writes even when nothing is dirty. On failure _dirty keeps its value, so pending changes are
// tried again by a later flush.
bool UserDefault::flush()
{
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    for (const auto& kv : _values) {
        writer.Key(kv.first.c_str(), static_cast<rapidjson::SizeType>(kv.first.size()));
        const Value& v = kv.second;
        switch (v.type) {
        case Value::Type::Bool: writer.Bool(v.b); break;
        case Value::Type::Integer: writer.Int64(v.i); break;
        case Value::Type::Double: writer.Double(v.d); break;
        case Value::Type::String: writer.String(v.s.c_str(), static_cast<rapidjson::SizeType>(v.s.size())); break;
        }
    }
    writer.EndObject();

    size_t slash = _filePath.rfind('/');
    if (slash != std::string::npos) {
        FileUtils::getInstance()->createDirectory(_filePath.substr(0, slash));
    }
    // The temporary file sits in the same directory because rename can replace a file in one step
    // only within one file system.
    std::string tmp = _filePath + ".tmp";
    // O_TRUNC discards what an interrupted earlier write left behind; mode 0600 lets only the
    // owner read a newly created file.
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        log("UserDefault: cannot write %s: %s", tmp.c_str(), std::strerror(errno));
        return false;
    }
    // The data must be synced before the rename, or a crash could leave the final name on a file
    // whose contents never reached the disk.
    bool ok = writeAll(fd, buffer.GetString(), buffer.GetSize()) && writeAll(fd, "\n", 1) && ::fsync(fd) == 0;
    // close stands first so that the descriptor is closed even after a failed write, and its own
    // error counts as a failure too.
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        log("UserDefault: cannot write %s: %s", tmp.c_str(), std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    if (std::rename(tmp.c_str(), _filePath.c_str()) != 0) {
        log("UserDefault: cannot replace %s: %s", _filePath.c_str(), std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    _dirty = false;
    return true;
}

} // namespace cocos2d
