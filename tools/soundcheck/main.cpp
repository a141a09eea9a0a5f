// qel_soundcheck: every sound the client's code can play exists in a built
// resource tree, is a real sound, and was made from a description.
//
//   qel_soundcheck [--quiet] SOURCE_ROOT DESCRIPTION_DIR RES_DIR
//
// The code's sound names are the string literals ending in ".mp3", ".wav" or
// ".ogg" in the client's sources under SOURCE_ROOT (app, hall, games, common,
// net, widgets). A literal with a printf conversion ("dizhu/dan%d.mp3") is a
// numbered family: a description (DESCRIPTION_DIR/*.json, the generator's
// input) must give it, with the range of indexes the game plays, and every
// index is checked. A name without a folder ("FishDying%02d.mp3") is joined
// to its folder at run time: it matches a described name that ends in it.
//
// Reported, one line each:
//   - a name the code plays that no description makes, or that does not
//     resolve through the client's search paths under RES_DIR;
//   - a described file that is missing, does not decode, is silent or
//     reaches full scale (clips).
// Exit status: 0 when all is well, 1 with problems, 2 for a usage error.
#include <SDL.h>
#include <SDL_mixer.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "cocos2d.h"

namespace fs = std::filesystem;

namespace {

const char* const kSourceFolders[] = {"app", "hall", "games", "common", "net", "widgets"};

struct Use {
    std::string name;
    std::string where; // file:line
};

std::string readFile(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool isSoundName(const std::string& s)
{
    for (const char* ext : {".mp3", ".wav", ".ogg"}) {
        if (s.size() > 4 && s.compare(s.size() - 4, 4, ext) == 0) {
            return true;
        }
    }
    return false;
}

std::vector<Use> soundsInCode(const fs::path& root)
{
    std::vector<Use> uses;
    for (const char* folder : kSourceFolders) {
        std::error_code ec;
        for (fs::recursive_directory_iterator it(root / folder, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string ext = it->path().extension().string();
            if (!it->is_regular_file(ec) || (ext != ".cpp" && ext != ".h")) {
                continue;
            }
            const std::string text = readFile(it->path());
            const std::string rel = fs::relative(it->path(), root, ec).generic_string();
            // String literals on one line, escapes skipped; enough for names.
            long line = 1;
            for (size_t i = 0; i < text.size(); ++i) {
                if (text[i] == '\n') {
                    ++line;
                } else if (text[i] == '\'') {
                    // A character literal such as '"' starts no string.
                    const size_t j = i + 1 < text.size() && text[i + 1] == '\\' ? i + 3 : i + 2;
                    if (j < text.size() && text[j] == '\'') {
                        i = j;
                    }
                } else if (text[i] == '"') {
                    size_t j = i + 1;
                    while (j < text.size() && text[j] != '"' && text[j] != '\n') {
                        j += text[j] == '\\' ? 2 : 1;
                    }
                    if (j < text.size() && text[j] == '"') {
                        const std::string lit = text.substr(i + 1, j - i - 1);
                        if (isSoundName(lit)) {
                            uses.push_back({lit, rel + ":" + std::to_string(line)});
                        }
                        i = j;
                    }
                }
            }
        }
    }
    return uses;
}

// "dizhu/dan%d.mp3" with 3 -> "dizhu/dan3.mp3"; "%02d" pads. Empty when the
// pattern has another conversion.
std::string formatIndex(const std::string& pattern, int index)
{
    const size_t pct = pattern.find('%');
    if (pct == std::string::npos) {
        return pattern;
    }
    size_t end = pct + 1;
    while (end < pattern.size() && pattern[end] >= '0' && pattern[end] <= '9') {
        ++end;
    }
    if (end >= pattern.size() || pattern[end] != 'd') {
        return "";
    }
    char buf[32];
    std::snprintf(buf, sizeof(buf), pattern.substr(pct, end - pct + 1).c_str(), index);
    return pattern.substr(0, pct) + buf + pattern.substr(end + 1);
}

struct Described {
    std::string pattern;
    int from = 0;
    int to = 0;
    std::string description;
};

bool readDescriptions(const fs::path& dir, std::vector<Described>* out, std::vector<std::string>* problems)
{
    std::error_code ec;
    std::vector<fs::path> files;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() == ".json") {
            files.push_back(it->path());
        }
    }
    if (files.empty()) {
        return false;
    }
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
        rapidjson::Document doc;
        doc.Parse<rapidjson::kParseCommentsFlag | rapidjson::kParseTrailingCommasFlag>(readFile(f).c_str());
        const std::string name = f.filename().string();
        if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("sounds") || !doc["sounds"].IsArray()) {
            problems->push_back(name + ": not a sound description");
            continue;
        }
        for (const auto& s : doc["sounds"].GetArray()) {
            if (!s.IsObject() || !s.HasMember("name") || !s["name"].IsString()) {
                problems->push_back(name + ": a sound without a name");
                continue;
            }
            Described d;
            d.pattern = s["name"].GetString();
            d.description = name;
            if (d.pattern.find('%') != std::string::npos) {
                if (!s.HasMember("from") || !s.HasMember("to") || !s["from"].IsInt() || !s["to"].IsInt()) {
                    problems->push_back(name + ": \"" + d.pattern + "\" has no index range");
                    continue;
                }
                d.from = s["from"].GetInt();
                d.to = s["to"].GetInt();
            }
            out->push_back(d);
        }
    }
    return true;
}

bool endsWithPath(const std::string& full, const std::string& tail)
{
    return full == tail
        || (full.size() > tail.size() && full.compare(full.size() - tail.size(), tail.size(), tail) == 0
            && full[full.size() - tail.size() - 1] == '/');
}

// Decodes the file as the client does and measures it.
std::string soundProblem(const std::string& fullPath)
{
    Mix_Chunk* chunk = Mix_LoadWAV(fullPath.c_str());
    if (!chunk) {
        return std::string("does not decode (") + Mix_GetError() + ")";
    }
    const Sint16* pcm = reinterpret_cast<const Sint16*>(chunk->abuf);
    const size_t n = chunk->alen / sizeof(Sint16);
    int peak = 0;
    for (size_t i = 0; i < n; ++i) {
        peak = std::max(peak, std::abs(static_cast<int>(pcm[i])));
    }
    Mix_FreeChunk(chunk);
    if (n < 441) {
        return "is shorter than 10 ms";
    }
    if (peak < 328) {
        return "is silent (peak below -40 dBFS)";
    }
    if (peak >= 32767) {
        return "clips (reaches full scale)";
    }
    return "";
}

int usage()
{
    std::fprintf(stderr, "usage: qel_soundcheck [--quiet] SOURCE_ROOT DESCRIPTION_DIR RES_DIR\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    bool quiet = false;
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--quiet") == 0) {
            quiet = true;
        } else if (argv[i][0] == '-') {
            return usage();
        } else {
            args.push_back(argv[i]);
        }
    }
    if (args.size() != 3) {
        return usage();
    }
    std::error_code ec;
    const fs::path src = fs::absolute(args[0], ec);
    const fs::path descDir = fs::absolute(args[1], ec);
    const fs::path res = fs::absolute(args[2], ec);
    if (!fs::is_directory(src, ec) || !fs::is_directory(res, ec)) {
        std::fprintf(stderr, "qel_soundcheck: %s or %s is not a folder\n", args[0].c_str(), args[2].c_str());
        return 2;
    }

    std::vector<std::string> problems;
    std::vector<Described> described;
    if (!readDescriptions(descDir, &described, &problems)) {
        std::fprintf(stderr, "qel_soundcheck: no descriptions in %s\n", args[1].c_str());
        return 2;
    }

    auto* files = cocos2d::FileUtils::getInstance();
    files->setDefaultResourceRootPath(res.string() + "/");
    files->setSearchPaths(AppDelegate::searchPaths());
    auto resolve = [&](const std::string& name) -> std::string {
        const std::string full = files->fullPathForFilename(name);
        return full.empty() || !files->isFileExist(full) ? "" : full;
    };

    // Decoding needs an open mixer; nothing is played.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (SDL_Init(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024) != 0) {
        std::fprintf(stderr, "qel_soundcheck: cannot open the silent audio driver (%s)\n", SDL_GetError());
        return 2;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);

    // Every described file.
    std::set<std::string> names;
    for (const Described& d : described) {
        for (int i = d.from; i <= d.to; ++i) {
            const std::string name = formatIndex(d.pattern, i);
            if (name.empty()) {
                problems.push_back(d.description + ": \"" + d.pattern + "\" has a conversion other than %d");
                break;
            }
            names.insert(name);
            const std::string full = resolve(name);
            if (full.empty()) {
                problems.push_back(d.description + ": \"" + name + "\" was not generated");
                continue;
            }
            const std::string p = soundProblem(full);
            if (!p.empty()) {
                problems.push_back(d.description + ": \"" + name + "\" " + p);
            }
        }
    }

    // Every name the code plays.
    const std::vector<Use> uses = soundsInCode(src);
    std::set<std::string> seen;
    for (const Use& u : uses) {
        const bool family = u.name.find('%') != std::string::npos;
        const bool bare = u.name.find('/') == std::string::npos;
        bool ok = false;
        if (family) {
            for (const Described& d : described) {
                ok = ok || d.pattern == u.name || (bare && endsWithPath(d.pattern, u.name));
            }
        } else {
            ok = !resolve(u.name).empty();
            for (const std::string& n : names) {
                ok = ok || (bare && endsWithPath(n, u.name));
            }
            ok = ok && (names.count(u.name) || bare);
        }
        if (!ok) {
            problems.push_back(u.where + ": \"" + u.name + "\" is played but no description makes it");
        }
        seen.insert(u.name);
    }

    Mix_CloseAudio();
    Mix_Quit();
    SDL_Quit();

    for (const auto& p : problems) {
        std::printf("%s\n", p.c_str());
    }
    if (!quiet || !problems.empty()) {
        std::printf("qel_soundcheck: %zu names in the code, %zu files described, %zu problem%s\n", seen.size(),
            names.size(), problems.size(), problems.size() == 1 ? "" : "s");
    }
    return problems.empty() ? 0 : 1;
}
