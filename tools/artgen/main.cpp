// qel_artgen: draws the client's art at build time from small JSON
// descriptions, into the build's resource tree. Nothing it makes is kept in
// git; the build runs it for every res/art/*.json and again whenever a
// description, an SVG file it draws or the generator changes.
//
//   qel_artgen --font FONT.ttf --out RES_DIR [--stamp FILE [--depfile FILE]] DESCRIPTION.json...
//
// --stamp is written once every description succeeded; --depfile then lists
// the descriptions and the SVG files read, as a make rule for the stamp, so
// the build knows them.
//
// DESCRIPTION FILES
//
// One file per sheet (or per set of loose files). Comments (// and /* */)
// are allowed. The top-level object:
//
//   "sheet":    "CardRes"   optional: pack every item into RES_DIR/<sheetDir>/
//                           CardRes.png plus CardRes.plist, each item being
//                           the frame named by its "name"
//   "sheetDir": "Public"    optional folder of the sheet under RES_DIR (default: RES_DIR itself)
//   "files":    true        whether items are also written as loose PNG files
//                           (default: true without a sheet, false with one)
//   "defaults": { ... }     fields every item starts from (an item's own fields win)
//   "items":    [ ... ]     the pictures
//
// ITEMS
//
//   "name": "Public/Card/club1.png"  the frame name in the sheet, and the file
//                                    path under RES_DIR when written as a file
//   "file": true | false | "x/y.png" write a loose file at "name", none, or at
//                                    the path given (overrides "files")
//   "size": [w, h]                   whole pixels
//   "kind": see below (default "image")
//   "layers": [ ... ]                shapes and texts drawn over the kind's own drawing
//   "label": "text" | {text layer}   a caption centred on the picture (not for
//                                    "button" and "chip", which draw their own)
//   "blur": [x, y]                   after the layers, a box blur of x pixels sideways and
//                                    y up and down ([0, 20]: a vertical motion blur); the
//                                    label is drawn after it, sharp
//   "rotated": true                  in a sheet, store this frame turned 90 degrees
//                                    clockwise (the frame list says so)
//   "each": {"var": [values] | {"from": a, "to": b}, ...}
//                                    makes one item per combination (the first
//                                    variable varies slowest); "{var}" in any text
//                                    is replaced by the value, and a text that is
//                                    just "{var}" becomes the value itself (a number
//                                    stays a number)
//
// KINDS
//
//   "image"       its layers and label; "shape", "fill", "border" and "radius"
//                 on the item itself draw one shape over the whole picture first
//   "card"        "suit": "club" | "diamond" | "heart" | "spade", "rank": 1..13 (1 = ace):
//                 white rounded face, rank and suit in the corners (red for
//                 hearts and diamonds, black otherwise), a big suit in the middle,
//                 a framed letter for J, Q and K
//   "cardBack"    "color": patterned back in that colour
//   "joker"       "big": true for the big joker (red), false for the small (black)
//   "chip"        "value": text shown, "color": body colour
//   "button"      "label": text, "color": body colour, "textColor", "fontSize", "radius"
//   "panel"       "fill": paint, "border": {"width", "color"}, "radius", "shape"
//   "background"  "fill": paint over the whole picture
//
// LAYERS
//
//   shape: {"shape": "rect" | "roundrect" | "circle" | "ellipse" | "heart" | "diamond"
//                    | "spade" | "club" | "star",
//           "rect": [x, y, w, h] (from the top left; default: the whole picture),
//           "radius": corner radius, "fill": paint, "border": {"width": px, "color": colour}}
//   svg:   {"svg": "svg/slot/drum.svg", "rect": [x, y, w, h]}: an SVG drawing, the
//           path relative to the description's folder, scaled into the rect (default:
//           the whole picture) by its own viewBox and preserveAspectRatio; a
//           missing or broken file stops the build naming the file;
//           "grey": true draws it in darker greys, "opacity": 0..1 fades it
//   text:  {"text": "UTF-8", "size": px, "color": colour, "bold": true, "outline": px,
//           "outlineColor": colour, "pos": [x, y] (default: the centre),
//           "align": "center" | "left" | "right" (what "pos" x is), "maxWidth": px (shrinks to fit)}
//
// VALUES
//
//   colour: "#rrggbb", "#rrggbbaa", [r, g, b] or [r, g, b, a] with 0..255
//   paint:  a colour, or {"gradient": [colour, colour], "direction": "vertical" |
//           "horizontal" | "radial"}
//
// Names and paths are relative, with "/" between folders and no "..". The text
// font is the CJK font the client uses. A description error stops the build
// with the file, the item and the reason.
#include <SDL.h>
#include <SDL_image.h>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Canvas.h"
#include "Items.h"
#include "Sheet.h"
#include "Svg.h"
#include "Text.h"

namespace {

using Json = rapidjson::Value;
using Alloc = rapidjson::Document::AllocatorType;

struct Binding {
    std::string name;
    Json value;
};

bool readFile(const std::string& path, std::string& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

std::string valueText(const Json& v)
{
    if (v.IsString()) {
        return v.GetString();
    }
    if (v.IsInt64()) {
        return std::to_string(v.GetInt64());
    }
    if (v.IsNumber()) {
        char buf[64];
        std::snprintf(buf, sizeof(buf), "%g", v.GetDouble());
        return buf;
    }
    return "";
}

// A deep copy with "{var}" replaced throughout.
void substitute(const Json& in, Json& out, const std::vector<Binding>& vars, Alloc& alloc)
{
    if (in.IsString()) {
        std::string s(in.GetString(), in.GetStringLength());
        for (const auto& b : vars) {
            if (s == "{" + b.name + "}") {
                out.CopyFrom(b.value, alloc);
                return;
            }
        }
        for (const auto& b : vars) {
            std::string key = "{" + b.name + "}";
            std::string text = valueText(b.value);
            for (size_t at = s.find(key); at != std::string::npos; at = s.find(key, at + text.size())) {
                s.replace(at, key.size(), text);
            }
        }
        out.SetString(s.c_str(), static_cast<rapidjson::SizeType>(s.size()), alloc);
    } else if (in.IsObject()) {
        out.SetObject();
        for (auto it = in.MemberBegin(); it != in.MemberEnd(); ++it) {
            Json k(it->name, alloc);
            Json v;
            substitute(it->value, v, vars, alloc);
            out.AddMember(k, v, alloc);
        }
    } else if (in.IsArray()) {
        out.SetArray();
        for (const auto& e : in.GetArray()) {
            Json v;
            substitute(e, v, vars, alloc);
            out.PushBack(v, alloc);
        }
    } else {
        out.CopyFrom(in, alloc);
    }
}

// The values one "each" variable takes.
bool valuesOf(const Json& spec, std::vector<Json>& out, Alloc& alloc)
{
    if (spec.IsArray()) {
        for (const auto& v : spec.GetArray()) {
            out.emplace_back(v, alloc);
        }
        return !out.empty();
    }
    if (spec.IsObject() && spec.HasMember("from") && spec.HasMember("to") && spec["from"].IsInt()
        && spec["to"].IsInt()) {
        int from = spec["from"].GetInt(), to = spec["to"].GetInt();
        if (to < from || to - from > 10000) {
            return false;
        }
        for (int i = from; i <= to; ++i) {
            out.emplace_back(i);
        }
        return true;
    }
    return false;
}

// Expands an item (already merged with the defaults) into concrete items.
bool expand(const Json& item, std::vector<Json>& out, Alloc& alloc, std::string& error)
{
    auto each = item.FindMember("each");
    if (each == item.MemberEnd()) {
        Json copy;
        substitute(item, copy, {}, alloc);
        out.push_back(std::move(copy));
        return true;
    }
    if (!each->value.IsObject()) {
        error = "\"each\" must be an object";
        return false;
    }
    std::vector<std::string> names;
    std::vector<std::vector<Json>> values;
    for (auto it = each->value.MemberBegin(); it != each->value.MemberEnd(); ++it) {
        names.emplace_back(it->name.GetString());
        values.emplace_back();
        if (!valuesOf(it->value, values.back(), alloc)) {
            error = "\"each\": bad values for \"" + names.back() + "\"";
            return false;
        }
    }
    Json base(rapidjson::kObjectType);
    for (auto it = item.MemberBegin(); it != item.MemberEnd(); ++it) {
        if (std::string(it->name.GetString()) != "each") {
            base.AddMember(Json(it->name, alloc), Json(it->value, alloc), alloc);
        }
    }
    std::vector<size_t> at(names.size(), 0);
    for (;;) {
        std::vector<Binding> vars;
        for (size_t i = 0; i < names.size(); ++i) {
            vars.push_back(Binding{names[i], Json(values[i][at[i]], alloc)});
        }
        Json copy;
        substitute(base, copy, vars, alloc);
        out.push_back(std::move(copy));
        size_t i = names.size();
        while (i > 0) {
            --i;
            if (++at[i] < values[i].size()) {
                break;
            }
            at[i] = 0;
            if (i == 0) {
                return true;
            }
        }
        if (names.empty()) {
            return true;
        }
    }
}

// A make rule naming the stamp's inputs; spaces are escaped the make way.
bool writeDepfile(const std::string& path, const std::string& target, const std::set<std::string>& inputs)
{
    auto escaped = [](const std::string& s) {
        std::string out;
        for (char ch : s) {
            if (ch == ' ' || ch == '#') {
                out += '\\';
            }
            out += ch == '$' ? std::string("$$") : std::string(1, ch);
        }
        return out;
    };
    std::ofstream out(path, std::ios::trunc);
    out << escaped(target) << ":";
    for (const auto& in : inputs) {
        out << " \\\n  " << escaped(in);
    }
    out << "\n";
    return static_cast<bool>(out);
}

bool safeRelativePath(const std::string& p)
{
    if (p.empty() || p[0] == '/' || p.back() == '/') {
        return false;
    }
    size_t start = 0;
    while (start <= p.size()) {
        size_t slash = p.find('/', start);
        std::string part = p.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
        if (slash == std::string::npos) {
            break;
        }
        start = slash + 1;
    }
    return true;
}

int runDescription(const std::string& path, const std::string& outDir, artgen::Fonts& fonts, artgen::SvgFiles& svgs)
{
    auto fail = [&path](const std::string& what) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), what.c_str());
        return 1;
    };
    std::string text;
    if (!readFile(path, text)) {
        return fail("cannot read the description");
    }
    rapidjson::Document doc;
    doc.Parse<rapidjson::kParseCommentsFlag | rapidjson::kParseTrailingCommasFlag | rapidjson::kParseIterativeFlag>(
        text.c_str(), text.size());
    if (doc.HasParseError()) {
        return fail(std::string("JSON error at offset ") + std::to_string(doc.GetErrorOffset()) + ": "
            + rapidjson::GetParseError_En(doc.GetParseError()));
    }
    if (!doc.IsObject() || !doc.HasMember("items") || !doc["items"].IsArray()) {
        return fail("needs an object with \"items\": [...]");
    }
    Alloc& alloc = doc.GetAllocator();
    std::string folder = path.find('/') == std::string::npos ? "." : path.substr(0, path.rfind('/'));
    svgs.setBaseDir(folder.empty() ? "/" : folder);
    std::string sheet = doc.HasMember("sheet") && doc["sheet"].IsString() ? doc["sheet"].GetString() : "";
    std::string sheetDir = doc.HasMember("sheetDir") && doc["sheetDir"].IsString() ? doc["sheetDir"].GetString() : "";
    if ((!sheet.empty() && !safeRelativePath(sheet)) || (!sheetDir.empty() && !safeRelativePath(sheetDir))) {
        return fail("bad \"sheet\" or \"sheetDir\"");
    }
    bool files = doc.HasMember("files") && doc["files"].IsBool() ? doc["files"].GetBool() : sheet.empty();
    Json defaults(rapidjson::kObjectType);
    if (doc.HasMember("defaults")) {
        if (!doc["defaults"].IsObject()) {
            return fail("\"defaults\" must be an object");
        }
        defaults.CopyFrom(doc["defaults"], alloc);
    }

    std::vector<Json> items;
    for (const auto& raw : doc["items"].GetArray()) {
        if (!raw.IsObject()) {
            return fail("every item must be an object");
        }
        Json merged(defaults, alloc);
        for (auto it = raw.MemberBegin(); it != raw.MemberEnd(); ++it) {
            merged.RemoveMember(it->name);
            merged.AddMember(Json(it->name, alloc), Json(it->value, alloc), alloc);
        }
        std::string error;
        if (!expand(merged, items, alloc, error)) {
            return fail(error);
        }
    }

    std::vector<artgen::Frame> frames;
    std::set<std::string> names;
    int written = 0;
    for (const auto& item : items) {
        std::string name = item.HasMember("name") && item["name"].IsString() ? item["name"].GetString() : "";
        if (!safeRelativePath(name)) {
            return fail("item \"" + name + "\": needs a relative \"name\" without \"..\"");
        }
        if (!names.insert(name).second) {
            return fail("item \"" + name + "\" appears twice");
        }
        artgen::Canvas* raw = nullptr;
        std::string error;
        if (!artgen::renderItem(item, fonts, svgs, raw, error)) {
            return fail("item \"" + name + "\": " + error);
        }
        std::shared_ptr<artgen::Canvas> picture(raw);
        std::string file;
        auto f = item.FindMember("file");
        if (f != item.MemberEnd() && f->value.IsString()) {
            file = f->value.GetString();
        } else if ((f != item.MemberEnd() && f->value.IsBool()) ? f->value.GetBool() : files) {
            file = name;
        }
        if (!file.empty()) {
            if (!safeRelativePath(file)) {
                return fail("item \"" + name + "\": bad \"file\"");
            }
            if (!artgen::writePng(*picture, outDir + "/" + file, error)) {
                return fail(error);
            }
            ++written;
        }
        if (!sheet.empty()) {
            artgen::Frame frame;
            frame.name = name;
            frame.picture = picture;
            frame.rotated = item.HasMember("rotated") && item["rotated"].IsBool() && item["rotated"].GetBool();
            frames.push_back(std::move(frame));
        }
    }
    if (!sheet.empty()) {
        int w = 0, h = 0;
        if (!artgen::pack(frames, w, h)) {
            return fail("the items do not fit one 4096 x 4096 sheet; split the description");
        }
        std::string error;
        std::string dir = sheetDir.empty() ? outDir : outDir + "/" + sheetDir;
        if (!artgen::writeSheet(frames, w, h, dir, sheet, error)) {
            return fail(error);
        }
    }
    std::printf("%s: %d files%s\n", path.c_str(), written,
        sheet.empty() ? "" : (", sheet " + sheet + " (" + std::to_string(frames.size()) + " frames)").c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    std::string font, out, stamp, depfile;
    std::vector<std::string> descriptions;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if ((a == "--font" || a == "--out" || a == "--stamp" || a == "--depfile") && i + 1 < argc) {
            (a == "--font" ? font : (a == "--out" ? out : (a == "--stamp" ? stamp : depfile))) = argv[++i];
        } else if (!a.empty() && a[0] != '-') {
            descriptions.push_back(a);
        } else {
            std::fprintf(stderr,
                "usage: qel_artgen --font FONT --out RES_DIR [--stamp FILE [--depfile FILE]] DESCRIPTION.json...\n");
            return 2;
        }
    }
    if (font.empty() || out.empty() || descriptions.empty() || (!depfile.empty() && stamp.empty())) {
        std::fprintf(stderr,
            "usage: qel_artgen --font FONT --out RES_DIR [--stamp FILE [--depfile FILE]] DESCRIPTION.json...\n");
        return 2;
    }
    IMG_Init(IMG_INIT_PNG);
    int rc = 0;
    std::set<std::string> inputs; // the SVG files read and the descriptions
    {
        artgen::Fonts fonts(font);
        artgen::SvgFiles svgs;
        if (!fonts.ok()) {
            rc = 1;
        }
        for (const auto& d : descriptions) {
            if (rc == 0) {
                rc = runDescription(d, out, fonts, svgs);
            }
        }
        inputs = svgs.used();
    }
    IMG_Quit();
    SDL_Quit();
    // Written even after a failure, so a fixed SVG is noticed as well. The
    // descriptions are listed too: a rule with no inputs would be empty,
    // which the build tool takes for a missing list and runs again and again.
    for (const auto& d : descriptions) {
        std::error_code ec;
        auto full = std::filesystem::absolute(d, ec);
        inputs.insert(ec ? d : full.lexically_normal().string());
    }
    if (!depfile.empty() && !writeDepfile(depfile, stamp, inputs)) {
        std::fprintf(stderr, "%s: cannot write the dependency list\n", depfile.c_str());
        rc = rc == 0 ? 1 : rc;
    }
    if (rc == 0 && !stamp.empty()) {
        std::ofstream s(stamp, std::ios::trunc);
        s << "ok\n";
    }
    return rc;
}
