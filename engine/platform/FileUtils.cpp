/*
 * Finds, reads and changes files for the program through one shared instance. A relative name is
 * tried in each search folder in order and then in the resource root, and the path found is cached
 * under that name; reads go through this lookup, while writes, renames and removals accept only
 * absolute paths. Whatever can make a cached path wrong (new search paths, a written, renamed or
 * removed file) empties the cache and raises a process-wide generation number, by which callers
 * can tell that a lookup they kept may be out of date. Folder strings are kept with a trailing
 * slash, so a name can simply be appended.
 */
#include "platform/FileUtils.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "base/Log.h"

namespace cocos2d {

namespace fs = std::filesystem;

namespace {

FileUtils* s_sharedFileUtils = nullptr;

// Empty text stays empty, because adding a slash would turn it into the root folder "/".
std::string withSlash(std::string path)
{
    if (!path.empty() && path.back() != '/') {
        path += '/';
    }
    return path;
}

// stat follows symbolic links, so a link to a regular file passes; folders and devices do not.
bool isRegularFile(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isDirectory(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string executableDir()
{
    char buf[4096];
    // readlink writes no terminating zero, so one byte of the buffer is held back for it.
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof(buf) - 1);
    if (n <= 0) {
        return "./";
    }
    buf[n] = '\0';
    std::string exe(buf);
    size_t slash = exe.rfind('/');
    // Keeps the slash: "/opt/game/bin/app" gives "/opt/game/bin/".
    return slash == std::string::npos ? std::string("./") : exe.substr(0, slash + 1);
}

// Tries the folder beside the executable first, then one and two levels up, so a binary in a
// nested build folder finds the same resources. When none exists it still returns a path, and
// later lookups there simply find nothing.
std::string findResourceRoot()
{
    std::string dir = executableDir();
    const char* candidates[] = {"res", "../res", "../../res"};
    for (const char* c : candidates) {
        std::string path = dir + c;
        if (isDirectory(path)) {
            std::error_code ec;
            // Resolves the ".." parts and links once, so paths built on the root are short; if
            // that fails the unresolved path serves as well.
            fs::path canonical = fs::weakly_canonical(path, ec);
            return withSlash(ec ? path : canonical.string());
        }
    }
    log("FileUtils: no resource folder next to %s; using %sres/", dir.c_str(), dir.c_str());
    return dir + "res/";
}

// Only absolute values of the variables count; a relative or unset XDG_DATA_HOME falls back to
// HOME, and that to /tmp. The folder is only named here: getWritablePath creates it on demand.
std::string defaultWritablePath()
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    std::string base;
    if (xdg && xdg[0] == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        base = (home && home[0] == '/') ? std::string(home) + "/.local/share" : std::string("/tmp");
    }
    return withSlash(base) + "qelgame/";
}

} // namespace

FileUtils* FileUtils::getInstance()
{
    if (!s_sharedFileUtils) {
        s_sharedFileUtils = new FileUtils();
    }
    return s_sharedFileUtils;
}

// Pointers from earlier getInstance calls are dead after this; the next call builds a new instance
// with default paths and an empty cache.
void FileUtils::destroyInstance()
{
    delete s_sharedFileUtils;
    s_sharedFileUtils = nullptr;
}

// One count for every instance: a fresh instance (tests make them) must not
// give a value a lookup of an earlier one was kept under.
static std::atomic<unsigned long> g_lookupGeneration{0};

FileUtils::FileUtils() : _resourceRoot(findResourceRoot()), _writablePath(defaultWritablePath())
{
    ++g_lookupGeneration;
}

// With the root "/g/res/", "" gives "/g/res/", "ui" gives "/g/res/ui/", and "/mnt/x" gives
// "/mnt/x/".
std::string FileUtils::toFullSearchPath(const std::string& path) const
{
    if (isAbsolutePath(path)) {
        return withSlash(path);
    }
    if (path.empty()) {
        return _resourceRoot;
    }
    return withSlash(_resourceRoot + path);
}

// Has to run after every change to the search paths or the root, since the full paths are derived
// from both. The purge comes with it because a cached name might now resolve to a file in another
// folder.
void FileUtils::rebuildFullSearchPaths()
{
    _fullSearchPaths.clear();
    for (const auto& p : _searchPaths) {
        _fullSearchPaths.push_back(toFullSearchPath(p));
    }
    purgeCachedEntries();
}

void FileUtils::setSearchPaths(const std::vector<std::string>& searchPaths)
{
    _searchPaths = searchPaths;
    rebuildFullSearchPaths();
}

void FileUtils::addSearchPath(const std::string& path, bool front)
{
    // The first folder that holds a file wins, so a path put in front overrides the others.
    if (front) {
        _searchPaths.insert(_searchPaths.begin(), path);
    } else {
        _searchPaths.push_back(path);
    }
    rebuildFullSearchPaths();
}

void FileUtils::setDefaultResourceRootPath(const std::string& path)
{
    _resourceRoot = withSlash(path);
    rebuildFullSearchPaths();
}

// Returns the path even when the folder cannot be created; the failure is logged, and a later
// write then reports its own error.
std::string FileUtils::getWritablePath() const
{
    if (!isDirectory(_writablePath)) {
        std::error_code ec;
        fs::create_directories(_writablePath, ec);
        if (ec) {
            log("FileUtils: cannot create the writable folder %s: %s", _writablePath.c_str(), ec.message().c_str());
        }
    }
    return _writablePath;
}

void FileUtils::setWritablePath(const std::string& path)
{
    _writablePath = withSlash(path);
    purgeCachedEntries();
}

// Returns the absolute path of a regular file, or empty text when there is none. With search paths
// "hd" and "/mnt/x" and the root "/g/res/", "a.png" is tried as "/g/res/hd/a.png", "/mnt/x/a.png"
// and "/g/res/a.png". Misses are not cached, so a file that appears later is found.
std::string FileUtils::fullPathForFilename(const std::string& filename) const
{
    if (filename.empty()) {
        return "";
    }
    if (isAbsolutePath(filename)) {
        return isRegularFile(filename) ? filename : std::string();
    }
    {
        std::lock_guard<std::mutex> lock(_cacheMutex);
        auto it = _fullPathCache.find(filename);
        if (it != _fullPathCache.end()) {
            // A hit is checked on disk again, as the file may have been removed from outside. A
            // stale entry is dropped and the full search below runs.
            if (isRegularFile(it->second)) {
                return it->second;
            }
            _fullPathCache.erase(it);
            // Raised by hand: forgetFoundPaths would lock _cacheMutex a second time, which a
            // std::mutex does not allow.
            ++g_lookupGeneration;
        }
    }
    std::string found;
    for (const auto& dir : _fullSearchPaths) {
        std::string candidate = dir + filename;
        if (isRegularFile(candidate)) {
            found = candidate;
            break;
        }
    }
    if (found.empty()) {
        std::string candidate = _resourceRoot + filename;
        if (isRegularFile(candidate)) {
            found = candidate;
        }
    }
    if (!found.empty()) {
        std::lock_guard<std::mutex> lock(_cacheMutex);
        // Bounded: names made from data (hostile layouts, server texts) must
        // not grow it without end.
        if (_fullPathCache.size() >= kMaxCachedPaths) {
            // The generation stays as it is, since these paths were dropped for space and not
            // because they went wrong.
            _fullPathCache.clear();
        }
        _fullPathCache[filename] = found;
    }
    return found;
}

bool FileUtils::isFileExist(const std::string& filename) const { return !fullPathForFilename(filename).empty(); }

bool FileUtils::isDirectoryExist(const std::string& dirPath) const
{
    if (dirPath.empty()) {
        return false;
    }
    if (isAbsolutePath(dirPath)) {
        return isDirectory(dirPath);
    }
    for (const auto& dir : _fullSearchPaths) {
        if (isDirectory(dir + dirPath)) {
            return true;
        }
    }
    return isDirectory(_resourceRoot + dirPath);
}

// -1 means not found or unreadable, which keeps it apart from an empty file's 0.
long FileUtils::getFileSize(const std::string& filename) const
{
    std::string full = fullPathForFilename(filename);
    struct stat st;
    if (full.empty() || ::stat(full.c_str(), &st) != 0) {
        return -1;
    }
    return static_cast<long>(st.st_size);
}

std::string FileUtils::getFileExtension(const std::string& filePath) const
{
    size_t slash = filePath.rfind('/');
    size_t dot = filePath.rfind('.');
    // A dot before the last slash belongs to a folder: "v1.2/readme" has no extension. "a/B.PNG"
    // gives ".png" and "x.tar.gz" gives ".gz".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return "";
    }
    std::string ext = filePath.substr(dot);
    for (auto& c : ext) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return ext;
}

// A missing file gives an empty result without a log line; a file that is found but cannot be
// opened or read is logged.
Data FileUtils::getDataFromFile(const std::string& filename) const
{
    Data result;
    std::string full = fullPathForFilename(filename);
    if (full.empty()) {
        return result;
    }
    FILE* f = std::fopen(full.c_str(), "rb");
    if (!f) {
        log("FileUtils: cannot open %s: %s", full.c_str(), std::strerror(errno));
        return result;
    }
    std::vector<unsigned char> bytes;
    unsigned char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof(buf), f)) > 0) {
        bytes.insert(bytes.end(), buf, buf + n);
    }
    if (std::ferror(f)) {
        log("FileUtils: read error in %s", full.c_str());
        // Drops what was read so far, so that a caller never takes half a file for a whole one.
        bytes.clear();
    }
    std::fclose(f);
    result.takeBytes(std::move(bytes));
    return result;
}

std::string FileUtils::getStringFromFile(const std::string& filename) const
{
    Data data = getDataFromFile(filename);
    if (data.isNull()) {
        return "";
    }
    // The explicit length keeps zero bytes inside the file from ending the text early.
    return std::string(reinterpret_cast<const char*>(data.getBytes()), static_cast<size_t>(data.getSize()));
}

bool FileUtils::writeBytes(const char* bytes, size_t size, const std::string& fullPath) const
{
    if (!isAbsolutePath(fullPath)) {
        log("FileUtils: refusing to write to a relative path: %s", fullPath.c_str());
        return false;
    }
    // "wb" empties an existing file at once and creates a missing one, but not its folder; that
    // has to exist already.
    FILE* f = std::fopen(fullPath.c_str(), "wb");
    if (!f) {
        log("FileUtils: cannot write %s: %s", fullPath.c_str(), std::strerror(errno));
        return false;
    }
    bool ok = size == 0 || std::fwrite(bytes, 1, size, f) == size;
    // The call stands left of && so that it runs even after an earlier failure; with the operands
    // swapped, a failed write would skip fclose and leak the file. Buffered data may also fail
    // only here, for example on a full disk.
    ok = (std::fflush(f) == 0) && ok;
    ok = (std::fclose(f) == 0) && ok;
    if (!ok) {
        log("FileUtils: write error in %s", fullPath.c_str());
    }
    // Needed even after a failed write: the file may be new and lie in a folder searched before
    // the one a cached path points to.
    forgetFoundPaths();
    return ok;
}

bool FileUtils::writeStringToFile(const std::string& dataStr, const std::string& fullPath) const
{
    return writeBytes(dataStr.data(), dataStr.size(), fullPath);
}

bool FileUtils::writeDataToFile(const Data& data, const std::string& fullPath) const
{
    return writeBytes(reinterpret_cast<const char*>(data.getBytes()), static_cast<size_t>(data.getSize()), fullPath);
}

// Creates missing parents too, and succeeds when the folder is already there. The cache can stay,
// as it holds only regular files.
bool FileUtils::createDirectory(const std::string& dirPath) const
{
    if (!isAbsolutePath(dirPath)) {
        log("FileUtils: refusing to create a relative folder: %s", dirPath.c_str());
        return false;
    }
    if (isDirectory(dirPath)) {
        return true;
    }
    std::error_code ec;
    fs::create_directories(dirPath, ec);
    if (ec || !isDirectory(dirPath)) {
        log("FileUtils: cannot create %s: %s", dirPath.c_str(), ec.message().c_str());
        return false;
    }
    return true;
}

bool FileUtils::removeFile(const std::string& filePath) const
{
    if (!isAbsolutePath(filePath)) {
        log("FileUtils: refusing to remove a relative path: %s", filePath.c_str());
        return false;
    }
    // Folders and missing files give false without a log line.
    if (!isRegularFile(filePath)) {
        return false;
    }
    if (::unlink(filePath.c_str()) != 0) {
        log("FileUtils: cannot remove %s: %s", filePath.c_str(), std::strerror(errno));
        return false;
    }
    forgetFoundPaths();
    return true;
}

bool FileUtils::renameFile(const std::string& oldFullPath, const std::string& newFullPath) const
{
    if (!isAbsolutePath(oldFullPath) || !isAbsolutePath(newFullPath)) {
        log("FileUtils: refusing to rename relative paths: %s -> %s", oldFullPath.c_str(), newFullPath.c_str());
        return false;
    }
    // An existing target file is replaced. A move to another file system fails, because rename
    // does not copy.
    if (std::rename(oldFullPath.c_str(), newFullPath.c_str()) != 0) {
        log("FileUtils: cannot rename %s to %s: %s", oldFullPath.c_str(), newFullPath.c_str(), std::strerror(errno));
        return false;
    }
    forgetFoundPaths();
    return true;
}

void FileUtils::purgeCachedEntries() { forgetFoundPaths(); }

// Must not be called with _cacheMutex held. It empties the whole cache, since one renamed folder
// can make many entries wrong.
void FileUtils::forgetFoundPaths() const
{
    std::lock_guard<std::mutex> lock(_cacheMutex);
    _fullPathCache.clear();
    ++g_lookupGeneration;
}

// Keep this number beside a stored lookup result and look the name up again once the two differ.
unsigned long FileUtils::lookupGeneration() const { return g_lookupGeneration.load(); }

} // namespace cocos2d
