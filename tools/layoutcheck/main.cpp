// qel_layoutcheck: loads every layout of a resource tree the way the client
// does and reports what would go wrong on screen.
//
//   qel_layoutcheck [--search DIR]... [--quiet] RES_DIR [LAYOUT...]
//
// RES_DIR is a built resource tree (<build>/res: the data files plus the
// art the generator drew). Without LAYOUT arguments every "*.csb" under
// RES_DIR is checked; a LAYOUT is a path relative to RES_DIR.
//
// Reported, one line each ("<layout>: <node path>: <problem>"):
//   - unknown node types, unknown keys, keys that do not apply to the node's
//     type, values of the wrong kind;
//   - missing images: a file not found through the search paths, or a
//     sprite frame that is in none of the sheets under RES_DIR (the sheets
//     the layout lists and the ones the loading scene preloads);
//   - sheets the layout lists that do not exist;
//   - two children of one parent with the same name;
//   - timeline tracks that name no node (or an ambiguous one), bad keys,
//     ranges past the end of the timeline;
//   - two layouts of the same file name in different folders (the code
//     loads layouts by file name, so one of them could never be loaded).
//
// The search paths are the client's ("BackGround", "Csb", "Csi", "Fnt",
// "Public", "Sound", "GameHall", "Benz", "Animal", then RES_DIR itself);
// --search adds one in front. Exit status: 0 when every layout is clean, 1
// when there are problems, 2 for a usage error.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "cocos2d.h"
#include "cocostudio/CocoStudio.h"

namespace fs = std::filesystem;

namespace {

const char* const kClientSearchPaths[]
    = {"BackGround", "Csb", "Csi", "Fnt", "Public", "Sound", "GameHall", "Benz", "Animal"};

int usage()
{
    std::fprintf(stderr, "usage: qel_layoutcheck [--search DIR]... [--quiet] RES_DIR [LAYOUT...]\n");
    return 2;
}

std::vector<std::string> filesWithExtension(const fs::path& root, const std::string& ext)
{
    std::vector<std::string> found;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().extension() == ext) {
            found.push_back(fs::relative(it->path(), root, ec).generic_string());
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> extraSearch;
    std::vector<std::string> positional;
    bool quiet = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--search") == 0 && i + 1 < argc) {
            extraSearch.push_back(argv[++i]);
        } else if (std::strcmp(argv[i], "--quiet") == 0) {
            quiet = true;
        } else if (argv[i][0] == '-') {
            return usage();
        } else {
            positional.push_back(argv[i]);
        }
    }
    if (positional.empty()) {
        return usage();
    }
    std::error_code ec;
    fs::path root = fs::absolute(positional[0], ec);
    if (ec || !fs::is_directory(root, ec)) {
        std::fprintf(stderr, "qel_layoutcheck: %s is not a folder\n", positional[0].c_str());
        return 2;
    }

    // The engine's own log lines (a widget's missing font, say) go to stderr as usual.
    auto* files = cocos2d::FileUtils::getInstance();
    files->setDefaultResourceRootPath(root.string() + "/");
    std::vector<std::string> search = extraSearch;
    search.insert(search.end(), std::begin(kClientSearchPaths), std::end(kClientSearchPaths));
    files->setSearchPaths(search);

    // Every sheet the art descriptions produced, as after the loading scene.
    for (const auto& sheet : filesWithExtension(root, ".plist")) {
        cocos2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    }

    std::vector<std::string> layouts(positional.begin() + 1, positional.end());
    std::vector<std::string> problems;
    if (layouts.empty()) {
        layouts = filesWithExtension(root, ".csb");
        std::map<std::string, std::string> byName;
        for (const auto& l : layouts) {
            std::string name = fs::path(l).filename().string();
            auto it = byName.find(name);
            if (it != byName.end()) {
                problems.push_back(l + ": another layout has the same file name: " + it->second);
            } else {
                byName[name] = l;
            }
        }
    }
    for (const auto& layout : layouts) {
        cocos2d::CSLoader::checkLayout(layout, problems);
        cocos2d::PoolManager::getInstance()->getCurrentPool()->clear();
    }

    for (const auto& p : problems) {
        std::printf("%s\n", p.c_str());
    }
    if (!quiet || !problems.empty()) {
        std::printf("qel_layoutcheck: %zu layout%s, %zu problem%s\n", layouts.size(), layouts.size() == 1 ? "" : "s",
            problems.size(), problems.size() == 1 ? "" : "s");
    }
    cocos2d::SpriteFrameCache::destroyInstance();
    return problems.empty() ? 0 : 1;
}
