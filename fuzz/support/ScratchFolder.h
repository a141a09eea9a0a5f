#pragma once
// A folder of the process's own for the targets that write files and read
// them back. It lives in memory (/dev/shm) when the system has it, so that a
// file written and synced for every input costs nothing, else in the temp
// folder; it goes when the process exits, as a long run starts hundreds.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace qelfuzz {

namespace detail {

inline std::string& scratchPath()
{
    static std::string path;
    return path;
}

inline void removeScratch()
{
    std::error_code ec;
    if (!scratchPath().empty())
        std::filesystem::remove_all(scratchPath(), ec);
}

} // namespace detail

// The folder's path, ending in '/'; made on the first call (the name starts
// the folder's name). A folder that cannot be made stops the target.
inline const std::string& scratchFolder(const char* name)
{
    static const bool made = [name] {
        std::error_code ec;
        std::string root = "/dev/shm";
        if (!std::filesystem::is_directory(root, ec) || access(root.c_str(), W_OK) != 0) {
            const std::filesystem::path tmp = std::filesystem::temp_directory_path(ec);
            root = ec ? std::string("/tmp") : tmp.string();
        }
        std::string pattern = root + "/" + name + "-XXXXXX";
        if (!mkdtemp(pattern.data())) {
            fprintf(stderr, "%s: cannot make a scratch folder under %s\n", name, root.c_str());
            abort();
        }
        detail::scratchPath() = pattern + "/";
        atexit(detail::removeScratch);
        return true;
    }();
    (void)made;
    return detail::scratchPath();
}

} // namespace qelfuzz
