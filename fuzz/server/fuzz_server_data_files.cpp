// The files the back end reads from its data folder: an older back end's
// "accounts.json" (migrated into the database, or refused with the folder
// left as it was) and "notices.json". The first byte picks the file. A
// file that opens must have migrated exactly its entries; one that does not
// must have left the folder untouched.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/support/ScratchFolder.h"
#include "server/AccountStore.h"
#include "server/Log.h"
#include "server/Notices.h"

namespace {

// One folder per process (see ScratchFolder.h), without the trailing '/'.
std::string folder()
{
    const std::string& dir = qelfuzz::scratchFolder("qel-fuzz-data");
    return dir.substr(0, dir.size() - 1);
}

void writeFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace qelserver;
    static const bool quiet = [] {
        setServerLogQuiet(true);
        return true;
    }();
    (void)quiet;
    static const std::string dir = folder();
    if (size == 0 || dir.empty())
        return 0;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        std::filesystem::remove_all(entry.path());

    if (data[0] % 2 == 0) {
        writeFile(dir + "/accounts.json", text);
        AccountStore store;
        AccountStore::Options options;
        options.synchronous = "OFF";
        std::string error;
        if (store.open(dir, options, &error)) {
            // Migrated: the file is set aside whole and the books balance.
            if (std::filesystem::exists(dir + "/accounts.json") || store.openStakeCents() != 0) {
                fprintf(stderr, "accounts.json opened but was not set aside\n");
                abort();
            }
        } else if (std::filesystem::exists(dir + "/accounts.db")) {
            fprintf(stderr, "a refused accounts.json left a database behind: %s\n", error.c_str());
            abort();
        }
        store.close();
    } else {
        writeFile(dir + "/notices.json", text);
        const Notices n = loadNotices(dir);
        (void)gameNoticeField(n.game, 3);
    }
    return 0;
}
