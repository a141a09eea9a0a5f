// qel_soundgen: makes the client's sounds at build time from small JSON
// descriptions, as MP3 files in the build's resource tree. Nothing it makes
// is kept in git; the build runs it once per res/sound/*.json and again
// whenever a description or the generator changes.
//
//   qel_soundgen --out SOUND_DIR [--stamp FILE] DESCRIPTION.json...
//
// SOUND_DIR is the resource tree's "Sound" folder, one of the client's search
// paths. A sound is written at its name as the code plays it, under
// SOUND_DIR; a name that already starts with "Sound/" drops that folder, as
// the client finds "Sound/x.mp3" from the resource root.
//
// DESCRIPTION FILES (comments allowed)
//
//   "defaults": { ... }   fields every sound starts from (its own fields win)
//   "sounds":   [ ... ]
//
// A SOUND
//
//   "name": "dizhu/dan%d.mp3"   the name the code plays; with a printf
//   "from": 1, "to": 13         conversion (%d, %02d) it is a numbered family
//                               and makes one file per index
//   and one of:
//   "say": "对三"                a phrase in Mandarin (a family may give a list,
//                               one phrase per index); "voice": "male" |
//                               "female", "rate" (words a minute, 150),
//                               "pitch" (0..100, 50)
//   "effect": "chip"            a synthesised effect (recipes in Effects.cpp);
//                               "pitch" (x1), "length" (x1), "count", "seed";
//                               in a family "pitchStep" multiplies the pitch
//                               once more for each index past the first, and
//                               the seed follows the index
//   "music": { ... }            a loop composed from a seed (Music.h fields)
//   "layers": [ ... ]           several of the above mixed: each a sound of
//                               its own with "at" (seconds) and "gain"
//   optional: "loudness" (LUFS) and "peak" (the ceiling, 0..0.95) in place
//   of the kind's level (see LEVELS), "loop": true (kept whole, not trimmed
//   or faded, so it repeats without a seam; music always is).
//
// LEVELS
//
// Every file is levelled by loudness, not by peak, to its kind's level, and
// its peak is held under the kind's ceiling (a sound whose peaks would pass
// the ceiling comes out that much quieter):
//
//   call       anything spoken, layers with speech in them   -23 LUFS  0.5
//   effect     the synthesised effects                       -29 LUFS  0.5
//   interface  "click", "hover", "tick", "beep" (they come   -34 LUFS  0.25
//              often and should not startle)
//   music      the loops; they play at 0.4 (-8 dB), so they  -27 LUFS  0.5
//              sit at about -35 LUFS, well under the calls
//
// Calls and effects are measured over their loudest 400 ms (how loud they
// come across), music over its whole loop (how loud it sits). The calls sit
// above the effects, so a winner call is heard over the gong struck with it.
// The levels leave the mix its headroom: a table starts a call and an effect
// at the same moment (the winner call and the gong, a card call and the
// card) over its music, and together they stay under full scale however
// their peaks fall (tests/tools/SoundMixTest.cpp checks the tables' own).
//
// Every file is encoded with libmp3lame (VBR).
#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Dsp.h"
#include "Effects.h"
#include "Loudness.h"
#include "Mp3.h"
#include "Music.h"
#include "Speech.h"

namespace fs = std::filesystem;
using rapidjson::Value;

namespace {

// What a sound is, for its level.
enum class Kind { Call, Effect, Interface, Music };

struct Level {
    float loudness; // LUFS
    float peak;     // the ceiling, linear
};

Level levelOf(Kind k)
{
    switch (k) {
    case Kind::Call: return {-23.0f, 0.5f};
    case Kind::Interface: return {-34.0f, 0.25f};
    case Kind::Music: return {-27.0f, 0.5f};
    case Kind::Effect: break;
    }
    return {-29.0f, 0.5f};
}

Kind kindOf(const Value& s)
{
    if (s.HasMember("say")) {
        return Kind::Call;
    }
    if (s.HasMember("music")) {
        return Kind::Music;
    }
    if (s.HasMember("effect") && s["effect"].IsString()) {
        const std::string e = s["effect"].GetString();
        return e == "click" || e == "hover" || e == "tick" || e == "beep" ? Kind::Interface : Kind::Effect;
    }
    // Layers: a spoken layer makes a call; only interface layers, an interface sound.
    bool interface = true;
    if (s.HasMember("layers") && s["layers"].IsArray()) {
        for (const Value& layer : s["layers"].GetArray()) {
            if (!layer.IsObject()) {
                continue;
            }
            const Kind k = kindOf(layer);
            if (k == Kind::Call) {
                return Kind::Call;
            }
            interface = interface && k == Kind::Interface;
        }
    }
    return interface ? Kind::Interface : Kind::Effect;
}

// Scales the sound to the loudness, or lower when its peak would pass the ceiling.
void level(snd::Buffer& pcm, Kind kind, float loudness, float ceiling)
{
    const double measured = kind == Kind::Music ? snd::integratedLoudness(pcm) : snd::loudestMoment(pcm);
    const float peak = snd::peakOf(pcm);
    if (!std::isfinite(measured) || peak < 1e-9f) {
        return;
    }
    const float gain = std::min(static_cast<float>(std::pow(10.0, (loudness - measured) / 20.0)), ceiling / peak);
    for (float& v : pcm) {
        v *= gain;
    }
}

struct Context {
    std::string description;
    std::string name; // the file being made, for messages
    int index = 0;    // the family index (0 outside families)
    int first = 0;    // the family's first index
    bool family = false;
};

bool fail(const Context& c, const std::string& what)
{
    std::fprintf(stderr, "qel_soundgen: %s: %s: %s\n", c.description.c_str(), c.name.c_str(), what.c_str());
    return false;
}

uint32_t hashOf(const std::string& s)
{
    uint32_t h = 2166136261u;
    for (unsigned char ch : s) {
        h = (h ^ ch) * 16777619u;
    }
    return h;
}

// `base` with the fields of `over` put on top (over's win).
void merge(Value& base, const Value& over, rapidjson::Document::AllocatorType& a)
{
    for (auto it = over.MemberBegin(); it != over.MemberEnd(); ++it) {
        Value key(it->name, a);
        Value val(it->value, a);
        if (base.HasMember(key)) {
            base[key] = val;
        } else {
            base.AddMember(key, val, a);
        }
    }
}

float number(const Value& v, const char* key, float fallback)
{
    return v.HasMember(key) && v[key].IsNumber() ? v[key].GetFloat() : fallback;
}

std::string text(const Value& v, const char* key, const std::string& fallback)
{
    return v.HasMember(key) && v[key].IsString() ? v[key].GetString() : fallback;
}

bool render(const Value& s, const Context& c, snd::Buffer* out, bool* loop);

bool renderSay(const Value& s, const Context& c, snd::Buffer* out)
{
    const Value& say = s["say"];
    std::string phrase;
    if (say.IsString()) {
        phrase = say.GetString();
    } else if (say.IsArray()) {
        const int k = c.index - c.first;
        if (!c.family || k < 0 || k >= static_cast<int>(say.Size()) || !say[k].IsString()) {
            return fail(c, "\"say\" has no phrase for index " + std::to_string(c.index));
        }
        phrase = say[k].GetString();
    } else {
        return fail(c, "\"say\" is neither a phrase nor a list of phrases");
    }
    snd::SpeechParams p;
    p.voice = text(s, "voice", "male");
    p.rate = static_cast<int>(number(s, "rate", 150.0f));
    p.pitch = static_cast<int>(number(s, "pitch", 50.0f));
    std::string error;
    if (!snd::speak(phrase, p, out, &error)) {
        return fail(c, error);
    }
    return true;
}

bool renderEffect(const Value& s, const Context& c, snd::Buffer* out)
{
    snd::EffectParams p;
    const int k = c.family ? c.index - c.first : 0;
    p.pitch = number(s, "pitch", 1.0f) * std::pow(number(s, "pitchStep", 1.0f), static_cast<float>(k));
    p.length = number(s, "length", 1.0f);
    p.count = static_cast<int>(number(s, "count", 0.0f));
    p.seed
        = s.HasMember("seed") && s["seed"].IsUint() ? s["seed"].GetUint() + static_cast<uint32_t>(k) : hashOf(c.name);
    if (p.pitch <= 0.05f || p.pitch > 20.0f || p.length <= 0.05f || p.length > 20.0f) {
        return fail(c, "effect pitch and length must lie in 0.05..20");
    }
    const std::string recipe = text(s, "effect", "");
    if (!snd::makeEffect(recipe, p, out)) {
        std::string known;
        for (const auto& n : snd::effectNames()) {
            known += (known.empty() ? "" : ", ") + n;
        }
        return fail(c, "unknown effect \"" + recipe + "\" (known: " + known + ")");
    }
    return true;
}

bool renderMusic(const Value& s, const Context& c, snd::Buffer* out)
{
    const Value& m = s["music"];
    if (!m.IsObject()) {
        return fail(c, "\"music\" is not an object");
    }
    snd::MusicParams p;
    p.root = static_cast<int>(number(m, "root", static_cast<float>(p.root)));
    p.mode = text(m, "mode", p.mode);
    p.tempo = number(m, "tempo", p.tempo);
    p.bars = static_cast<int>(number(m, "bars", static_cast<float>(p.bars)));
    p.seed = m.HasMember("seed") && m["seed"].IsUint() ? m["seed"].GetUint() : hashOf(c.name);
    p.lead = text(m, "lead", p.lead);
    p.drums = text(m, "drums", p.drums);
    p.accompaniment = text(m, "accompaniment", p.accompaniment);
    std::string error;
    if (!snd::composeMusic(p, out, &error)) {
        return fail(c, error);
    }
    return true;
}

bool renderLayers(const Value& s, const Context& c, snd::Buffer* out)
{
    const Value& layers = s["layers"];
    if (!layers.IsArray() || layers.Empty()) {
        return fail(c, "\"layers\" is not a list of sounds");
    }
    out->clear();
    for (const Value& layer : layers.GetArray()) {
        if (!layer.IsObject()) {
            return fail(c, "a layer is not an object");
        }
        snd::Buffer b;
        bool loop = false;
        if (!render(layer, c, &b, &loop)) {
            return false;
        }
        // Each layer at its own peak first, so "gain" means what it says.
        snd::normalise(b, 1.0f);
        snd::mixInto(*out, b, snd::samples(number(layer, "at", 0.0f)), number(layer, "gain", 1.0f));
    }
    return true;
}

bool render(const Value& s, const Context& c, snd::Buffer* out, bool* loop)
{
    const int kinds = (s.HasMember("say") ? 1 : 0) + (s.HasMember("effect") ? 1 : 0) + (s.HasMember("music") ? 1 : 0)
        + (s.HasMember("layers") ? 1 : 0);
    if (kinds != 1) {
        return fail(c, "needs exactly one of \"say\", \"effect\", \"music\", \"layers\"");
    }
    *loop = s.HasMember("loop") && s["loop"].IsBool() && s["loop"].GetBool();
    if (s.HasMember("say")) {
        return renderSay(s, c, out);
    }
    if (s.HasMember("effect")) {
        return renderEffect(s, c, out);
    }
    if (s.HasMember("music")) {
        *loop = true;
        return renderMusic(s, c, out);
    }
    return renderLayers(s, c, out);
}

bool writeFile(const fs::path& path, const std::vector<unsigned char>& bytes)
{
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    const fs::path tmp = path.string() + ".tmp";
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!f) {
            return false;
        }
    }
    fs::rename(tmp, path, ec);
    return !ec;
}

// The file path under the Sound folder for a name as the code plays it.
std::string outputName(const std::string& name) { return name.rfind("Sound/", 0) == 0 ? name.substr(6) : name; }

// Expands one printf conversion ("%d" or "%02d"); false for anything else.
bool formatIndex(const std::string& pattern, int index, std::string* out)
{
    const size_t pct = pattern.find('%');
    if (pct == std::string::npos) {
        *out = pattern;
        return true;
    }
    size_t end = pct + 1;
    while (end < pattern.size() && (pattern[end] == '0' || (pattern[end] >= '1' && pattern[end] <= '9'))) {
        ++end;
    }
    if (end >= pattern.size() || pattern[end] != 'd' || pattern.find('%', end) != std::string::npos) {
        return false;
    }
    const std::string spec = pattern.substr(pct, end - pct + 1);
    char buf[32];
    std::snprintf(buf, sizeof(buf), spec.c_str(), index);
    *out = pattern.substr(0, pct) + buf + pattern.substr(end + 1);
    return true;
}

bool makeOne(const Value& s, Context& c, const fs::path& outDir, size_t* bytesOut)
{
    snd::Buffer pcm;
    bool loop = false;
    if (!render(s, c, &pcm, &loop)) {
        return false;
    }
    if (!loop) {
        snd::trimSilence(pcm, 0.0005f, 0.01f);
        snd::fadeEnds(pcm, 0.002f, 0.02f);
    }
    if (pcm.empty()) {
        return fail(c, "the sound came out silent");
    }
    const Kind kind = kindOf(s);
    const float peak = number(s, "peak", levelOf(kind).peak);
    if (peak <= 0.0f || peak > 0.95f) {
        return fail(c, "\"peak\" must lie in 0..0.95 (the encoder needs the headroom)");
    }
    const float loudness = number(s, "loudness", levelOf(kind).loudness);
    if (loudness < -60.0f || loudness > -6.0f) {
        return fail(c, "\"loudness\" must lie in -60..-6 LUFS");
    }
    level(pcm, kind, loudness, peak);
    std::vector<unsigned char> mp3;
    std::string error;
    if (!snd::encodeMp3(pcm, loop ? 4.0f : 3.0f, &mp3, &error)) {
        return fail(c, error);
    }
    if (!writeFile(outDir / outputName(c.name), mp3)) {
        return fail(c, "cannot write " + (outDir / outputName(c.name)).string());
    }
    *bytesOut += mp3.size();
    return true;
}

bool runDescription(const std::string& path, const fs::path& outDir, int* files, size_t* bytes)
{
    Context c;
    c.description = fs::path(path).filename().string();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return fail(c, "cannot read the description");
    }
    std::stringstream ss;
    ss << in.rdbuf();
    rapidjson::Document doc;
    doc.Parse<rapidjson::kParseCommentsFlag | rapidjson::kParseTrailingCommasFlag>(ss.str().c_str());
    if (doc.HasParseError()) {
        return fail(c,
            std::string("JSON error at offset ") + std::to_string(doc.GetErrorOffset()) + ": "
                + rapidjson::GetParseError_En(doc.GetParseError()));
    }
    if (!doc.IsObject() || !doc.HasMember("sounds") || !doc["sounds"].IsArray()) {
        return fail(c, "needs a \"sounds\" list");
    }
    auto& a = doc.GetAllocator();
    for (Value& raw : doc["sounds"].GetArray()) {
        if (!raw.IsObject() || !raw.HasMember("name") || !raw["name"].IsString()) {
            return fail(c, "a sound without a \"name\"");
        }
        Value s(rapidjson::kObjectType);
        if (doc.HasMember("defaults") && doc["defaults"].IsObject()) {
            merge(s, doc["defaults"], a);
        }
        merge(s, raw, a);
        const std::string pattern = s["name"].GetString();
        c.name = pattern;
        c.family = pattern.find('%') != std::string::npos;
        int from = 0;
        int to = 0;
        if (c.family) {
            if (!s.HasMember("from") || !s.HasMember("to") || !s["from"].IsInt() || !s["to"].IsInt()
                || s["from"].GetInt() > s["to"].GetInt()) {
                return fail(c, "a numbered family needs \"from\" <= \"to\"");
            }
            from = s["from"].GetInt();
            to = s["to"].GetInt();
        }
        c.first = from;
        for (int i = from; i <= to; ++i) {
            c.index = i;
            c.name = pattern;
            if (!formatIndex(pattern, i, &c.name)) {
                return fail(c, "only one %d or %0Nd conversion is allowed in a name");
            }
            if (!makeOne(s, c, outDir, bytes)) {
                return false;
            }
            ++*files;
        }
    }
    return true;
}

int usage()
{
    std::fprintf(stderr, "usage: qel_soundgen --out SOUND_DIR [--stamp FILE] DESCRIPTION.json...\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::string out;
    std::string stamp;
    std::vector<std::string> descriptions;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
            out = argv[++i];
        } else if (std::strcmp(argv[i], "--stamp") == 0 && i + 1 < argc) {
            stamp = argv[++i];
        } else if (argv[i][0] == '-') {
            return usage();
        } else {
            descriptions.push_back(argv[i]);
        }
    }
    if (out.empty() || descriptions.empty()) {
        return usage();
    }
    const auto started = std::chrono::steady_clock::now();
    int files = 0;
    size_t bytes = 0;
    for (const auto& d : descriptions) {
        if (!runDescription(d, out, &files, &bytes)) {
            return 1;
        }
    }
    if (!stamp.empty()) {
        std::ofstream(stamp) << files << " sounds\n";
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("qel_soundgen: %d sounds, %zu KiB in %.2f s\n", files, bytes / 1024, seconds);
    return 0;
}
