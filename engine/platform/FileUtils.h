#pragma once
// Finds and reads the data files, and writes under the writable path.
//
// A relative name is looked up in each search path in order, then in the
// resource root itself; names carry their folder ("Fnt/x.ttf",
// "Public/Card/club1.png") and are case-sensitive. Absolute names are used
// as they are. A relative search path lies under the resource root; an
// absolute one (such as the writable path's "DownLoad") is used as it is.
//
// The resource root is the "res" folder the build fills, found next to the
// executable: <exe dir>/res, <exe dir>/../res or <exe dir>/../../res.
// The writable path is $XDG_DATA_HOME/qelgame/ (or ~/.local/share/qelgame/),
// created when first asked for.
//
// Lookups that find nothing return empty results without logging: the caller
// knows what the file was for and logs that. Read errors of files that exist
// are logged here. The write operations take absolute paths only.
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "base/Data.h"

namespace cocos2d {

class FileUtils {
public:
    static FileUtils* getInstance();
    static void destroyInstance();

    // Search paths, each returned as a full path with a trailing "/". The
    // resource root is searched after them whether or not it is listed.
    void setSearchPaths(const std::vector<std::string>& searchPaths);
    void addSearchPath(const std::string& path, bool front = false);
    const std::vector<std::string>& getSearchPaths() const { return _fullSearchPaths; }

    // The resource root with a trailing "/"; tests may point it elsewhere.
    const std::string& getDefaultResourceRootPath() const { return _resourceRoot; }
    void setDefaultResourceRootPath(const std::string& path);

    // The writable folder with a trailing "/", created on demand.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& path);

    // The full path of the first match, or "" when there is none.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;
    bool isAbsolutePath(const std::string& path) const { return !path.empty() && path[0] == '/'; }
    bool isDirectoryExist(const std::string& dirPath) const;
    long getFileSize(const std::string& filename) const;
    std::string getFileExtension(const std::string& filePath) const;

    // Whole file contents; empty when missing or unreadable.
    std::string getStringFromFile(const std::string& filename) const;
    Data getDataFromFile(const std::string& filename) const;

    bool writeStringToFile(const std::string& dataStr, const std::string& fullPath) const;
    bool writeDataToFile(const Data& data, const std::string& fullPath) const;
    // Creates the folder and its parents.
    bool createDirectory(const std::string& dirPath) const;
    bool removeFile(const std::string& filePath) const;
    bool renameFile(const std::string& oldFullPath, const std::string& newFullPath) const;

    // Forgets remembered lookups (after files were added by other means). A
    // found path is remembered until the search paths change, a file is
    // written, removed or renamed through here, or it is found gone.
    void purgeCachedEntries();
    // Changes whenever a remembered lookup is forgotten: who keeps results
    // derived from lookups keeps them while this stays the same.
    unsigned long lookupGeneration() const;

private:
    FileUtils();
    ~FileUtils() = default;
    FileUtils(const FileUtils&) = delete;
    FileUtils& operator=(const FileUtils&) = delete;

    std::string toFullSearchPath(const std::string& path) const;
    void rebuildFullSearchPaths();
    bool writeBytes(const char* bytes, size_t size, const std::string& fullPath) const;
    void forgetFoundPaths() const;

    static constexpr size_t kMaxCachedPaths = 4096;

    std::vector<std::string> _searchPaths;
    std::vector<std::string> _fullSearchPaths;
    std::string _resourceRoot;
    std::string _writablePath;
    mutable std::mutex _cacheMutex;
    mutable std::map<std::string, std::string> _fullPathCache;
};

} // namespace cocos2d
