/*
 * Small file helpers that report trouble through their bool result; the writer also logs the cause
 * and removes its temporary file on a failed write or rename.
 */
#include "server/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "server/Log.h"

namespace qelserver {

bool writeFileAtomically(const std::string& path, const std::string& text)
{
    const std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        serverLog("cannot write %s: %s", tmp.c_str(), strerror(errno));
        return false;
    }
    std::size_t done = 0;
    // A write may take only part of the text, so done moves on by what was accepted; after EINTR
    // the same remainder is tried again.
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            serverLog("cannot write %s: %s", tmp.c_str(), strerror(errno));
            ::close(fd);
            ::unlink(tmp.c_str());
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        serverLog("cannot flush %s: %s", tmp.c_str(), strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    // Until this call the old file is untouched, so each failure above leaves it as it was.
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        serverLog("cannot rename %s: %s", tmp.c_str(), strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}

bool readWholeFile(const std::string& path, std::string* out, std::size_t maxBytes)
{
    FILE* f = fopen(path.c_str(), "rb");
    if (!f)
        return false;
    std::string text;
    char buf[4096];
    std::size_t n;
    bool ok = true;
    while ((n = fread(buf, 1, sizeof(buf), f)) > 0) {
        // Tested before appending, so text never outgrows maxBytes; a file of exactly maxBytes
        // still passes.
        if (text.size() + n > maxBytes) {
            ok = false;
            break;
        }
        text.append(buf, n);
    }
    if (ferror(f))
        ok = false;
    fclose(f);
    // On failure the caller's string keeps its old value.
    if (ok)
        *out = std::move(text);
    return ok;
}

bool makeDirectories(const std::string& path)
{
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // Asks what stands at path now: an existing folder gives true, a plain file false.
    return std::filesystem::is_directory(path, ec);
}

} // namespace qelserver
