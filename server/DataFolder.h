#pragma once
// The data folder an account store keeps its database in: one store's alone
// while it holds it (the folder itself and a lock file in it, locked from
// lock() to unlock()), and the checks on its files that opening the store
// decides by: what is read-only, whether a back end has run there, where a
// file set aside goes.
#include <string>

namespace qelserver {

// Held by the store that has the folder; it names that process once its database is open.
extern const char kDataFolderLockFile[];

class DataFolder {
public:
    DataFolder() = default;
    ~DataFolder();
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    // Takes the folder (made when missing). A folder another store or back
    // end holds is refused with *error naming it, nothing in it changed.
    bool lock(const std::string& dataDir, std::string* error);
    void unlock();
    // The folder held; "" when none is.
    const std::string& dir() const { return _dir; }
    // From now on the lock file names this process: the folder has had a database.
    void nameOwner();

private:
    int _lockFd = -1;    // the lock file, held while the folder is ours
    int _dirLockFd = -1; // and the folder itself, locked with it
    std::string _dir;
};

bool isReadOnlyError(int err);
// Why a path cannot be written to, when that is because it is read-only; "" otherwise.
std::string readOnlyReason(const std::string& path);
bool pathExists(const std::string& path);
void syncFolderOf(const std::string& path);
// What in a data folder without a database says a back end has run on it ("" when nothing does).
std::string signOfUse(const std::string& dir);
// How to open a database for reading without writing to it or to the files
// beside it; *makesShm: opening it makes an index the caller removes again.
std::string readOnlyUri(const std::string& dbPath, bool* makesShm);
// A free name for a file set aside: base, or base.2, base.3, ...
std::string freeName(const std::string& base);

} // namespace qelserver
