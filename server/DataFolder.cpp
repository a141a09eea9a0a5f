#include "server/DataFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>

#include "server/AtomicFile.h"
#include "server/Log.h"

namespace qelserver {

const char kDataFolderLockFile[] = "qelserver.lock";

namespace {

// " (process N)" for the process a lock file names; "" when it names none.
std::string lockOwner(const std::string& lockPath)
{
    const int fd = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::string();
    char owner[24] = {0};
    const ssize_t n = ::pread(fd, owner, sizeof(owner) - 1, 0);
    ::close(fd);
    std::string pid;
    for (ssize_t i = 0; i < n && isdigit(static_cast<unsigned char>(owner[i])); ++i)
        pid += owner[i];
    return pid.empty() ? std::string() : " (process " + pid + ")";
}

} // namespace

bool isReadOnlyError(int err) { return err == EROFS || err == EACCES || err == EPERM; }

// Why a path cannot be written to, when that is because it is read-only; "" otherwise.
std::string readOnlyReason(const std::string& path)
{
    if (::access(path.c_str(), W_OK) == 0)
        return std::string();
    const int err = errno;
    return isReadOnlyError(err) ? std::string(strerror(err)) : std::string();
}

bool pathExists(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

void syncFolderOf(const std::string& path)
{
    std::size_t slash = path.rfind('/');
    std::string dir = slash == std::string::npos ? "." : path.substr(0, slash);
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// What in a data folder without a database says a back end has run on it
// ("" when nothing does): the files it leaves beside the database, the
// notices it writes at its first start, the lock file once a store has
// named itself in it. A first start that failed before its database was
// made leaves none of these.
std::string signOfUse(const std::string& dir)
{
    for (const char* name : {"accounts.db-wal", "accounts.db-shm", "accounts.db-journal", "notices.json"})
        if (pathExists(dir + "/" + name))
            return name;
    struct stat st {};
    if (::stat((dir + "/" + kDataFolderLockFile).c_str(), &st) == 0 && st.st_size > 0)
        return kDataFolderLockFile;
    return std::string();
}

// How to open a database for reading without writing to it or to the files
// beside it. Without a log there is nothing but the file to read, and it is
// read as it lies. With one, its index is only read; a log without an index
// needs one made, which *makesShm tells (the caller removes it again when
// it leaves the file alone).
std::string readOnlyUri(const std::string& dbPath, bool* makesShm)
{
    std::string uri = dbPath.compare(0, 1, "/") == 0 ? "file://" : "file:";
    for (char c : dbPath) {
        if (c == '%' || c == '?' || c == '#') {
            static const char digits[] = "0123456789ABCDEF";
            uri += '%';
            uri += digits[static_cast<unsigned char>(c) >> 4];
            uri += digits[static_cast<unsigned char>(c) & 15];
        } else {
            uri += c;
        }
    }
    struct stat wal {};
    *makesShm = false;
    if (::stat((dbPath + "-wal").c_str(), &wal) != 0 || wal.st_size == 0)
        return uri + "?immutable=1";
    if (pathExists(dbPath + "-shm"))
        return uri + "?mode=ro&readonly_shm=1";
    *makesShm = true;
    return uri + "?mode=ro";
}

// A free name for a file set aside: base, or base.2, base.3, ...
std::string freeName(const std::string& base)
{
    if (!pathExists(base))
        return base;
    for (int i = 2; i < 10000; ++i) {
        std::string name = base + "." + std::to_string(i);
        if (!pathExists(name))
            return name;
    }
    return base + "." + std::to_string(static_cast<long long>(time(nullptr)));
}

DataFolder::~DataFolder() { unlock(); }

bool DataFolder::lock(const std::string& dataDir, std::string* error)
{
    if (dataDir.empty()) {
        *error = "no data folder to take";
        return false;
    }
    if (!makeDirectories(dataDir)) {
        *error = "cannot create data folder " + dataDir;
        return false;
    }
    const std::string path = dataDir + "/" + kDataFolderLockFile;
    // The folder itself is locked first: a lock file removed while a back end
    // runs lets no second one in, and a refused start makes no lock file.
    const int dirFd = ::open(dataDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0)
        serverLog("accounts: cannot open data folder %s to lock it (%s); only %s guards it", dataDir.c_str(),
            strerror(errno), kDataFolderLockFile);
    if (dirFd >= 0 && ::flock(dirFd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        ::close(dirFd);
        *error = err == EWOULDBLOCK
            ? "data folder " + dataDir + " is in use by another back end" + lockOwner(path) + "; nothing was changed"
            : "cannot lock data folder " + dataDir + " (" + strerror(err) + "); nothing was changed";
        return false;
    }
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    const int openError = fd < 0 ? errno : 0;
    // A read-only folder can still be locked against a second store; open refuses it by name.
    if (fd < 0 && isReadOnlyError(openError))
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (dirFd >= 0)
            ::close(dirFd);
        *error = isReadOnlyError(openError)
            ? "data folder " + dataDir + " is read-only (" + strerror(openError) + "); nothing was changed"
            : "cannot open " + path + " (" + strerror(openError) + "); nothing was changed";
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        ::close(fd);
        if (dirFd >= 0)
            ::close(dirFd);
        *error = err == EWOULDBLOCK
            ? "data folder " + dataDir + " is in use by another back end" + lockOwner(path) + "; nothing was changed"
            : "cannot lock data folder " + dataDir + " (" + strerror(err) + "); nothing was changed";
        return false;
    }
    _lockFd = fd;
    _dirLockFd = dirFd;
    _dir = dataDir;
    return true;
}

void DataFolder::unlock()
{
    if (_lockFd >= 0)
        ::close(_lockFd);
    _lockFd = -1;
    if (_dirLockFd >= 0)
        ::close(_dirLockFd);
    _dirLockFd = -1;
    _dir.clear();
}

void DataFolder::nameOwner()
{
    const std::string pid = std::to_string(static_cast<long long>(getpid())) + "\n";
    if (::ftruncate(_lockFd, 0) != 0
        || ::pwrite(_lockFd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size()))
        serverLog("accounts: cannot write %s/%s: %s", _dir.c_str(), kDataFolderLockFile, strerror(errno));
}

} // namespace qelserver
