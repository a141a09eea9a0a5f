/*
 * Packs frames into one sheet and saves it as a PNG with a plist that tells where each frame lies.
 * pack tries many sheet widths and leaves the chosen position in each frame; writeSheet relies on
 * those positions and on the size pack returned, so pack has to succeed first. writePng saves a
 * single picture through the same routine as the sheet. Both kinds of file are written under a
 * temporary name and then renamed.
 */
#include "Sheet.h"

#include <SDL.h>
#include <SDL_image.h>
#include <tinyxml2.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

namespace artgen {

namespace {

// Pixels kept free between neighbouring frames and along the sheet's edges.
constexpr int kPad = 2;
constexpr int kMaxSheet = 4096;
// Sheet widths tried when packing.
constexpr int kWidthStep = 4;

// Size of the frame as it lies in the sheet. A 100 x 40 picture that is rotated takes 40 x 100
// there, so packing must use these and not the picture's own size.
int storedW(const Frame& f) { return f.rotated ? f.picture->height() : f.picture->width(); }

int storedH(const Frame& f) { return f.rotated ? f.picture->width() : f.picture->height(); }

bool makeParent(const std::string& path, std::string& error)
{
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // A bare file name has no folder part, so there is nothing to create.
    if (parent.empty()) {
        return true;
    }
    std::error_code ec;
    std::filesystem::create_directories(parent, ec);
    if (ec) {
        error = "cannot create " + parent.string() + ": " + ec.message();
        return false;
    }
    return true;
}

bool savePixels(const std::vector<unsigned char>& rgba, int w, int h, const std::string& path, std::string& error)
{
    if (!makeParent(path, error)) {
        return false;
    }
    // The surface borrows the pixels without copying them, so rgba has to outlive it. Rows are
    // tightly packed, hence the pitch of w * 4.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<unsigned char*>(rgba.data()), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        error = std::string("cannot make a surface: ") + SDL_GetError();
        return false;
    }
    // Write next to the target and rename, so that a reader never sees half a file.
    std::string tmp = path + ".tmp";
    bool ok = IMG_SavePNG(s, tmp.c_str()) == 0;
    SDL_FreeSurface(s);
    if (!ok) {
        error = "cannot write " + path + ": " + IMG_GetError();
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        error = "cannot write " + path + ": " + ec.message();
        return false;
    }
    return true;
}

std::string pair(int a, int b) { return "{" + std::to_string(a) + "," + std::to_string(b) + "}"; }

std::string rect(int x, int y, int w, int h) { return "{" + pair(x, y) + "," + pair(w, h) + "}"; }

// A plist dict is a flat run of key and value elements, so the two must be added as a pair and in
// this order. Empty text leaves a bare element, which is how true and false are written.
void addKey(
    tinyxml2::XMLDocument& doc, tinyxml2::XMLElement* dict, const char* key, const char* type, const std::string& text)
{
    auto* k = doc.NewElement("key");
    k->SetText(key);
    dict->InsertEndChild(k);
    auto* v = doc.NewElement(type);
    if (!text.empty()) {
        v->SetText(text.c_str());
    }
    dict->InsertEndChild(v);
}

// Places the frames (in this order) on shelves at most w pixels wide and
// gives the sheet's height; usedW is the width the shelves take.
int shelve(const std::vector<Frame*>& order, int w, int& usedW)
{
    int x = kPad, y = kPad, shelf = 0;
    usedW = 2 * kPad;
    for (Frame* f : order) {
        // Starts a new shelf when the frame and its right padding would pass w. With w = 100,
        // frames 50 and 40 wide move x from 2 to 54 to 96; one 10 wide would need 108, so it goes
        // to the next shelf.
        if (x + storedW(*f) + kPad > w) {
            x = kPad;
            y += shelf + kPad;
            shelf = 0;
        }
        f->x = x;
        f->y = y;
        x += storedW(*f) + kPad;
        // x already includes the padding to the right of the frame, so usedW is a complete sheet
        // width and never exceeds a w that holds the widest frame.
        usedW = std::max(usedW, x);
        shelf = std::max(shelf, storedH(*f));
    }
    return y + shelf + kPad;
}

} // namespace

// Sets x and y of each frame and gives the sheet size; false when the frames do not fit within
// kMaxSheet. An empty list succeeds with a 4 x 4 sheet, which is padding alone.
bool pack(std::vector<Frame>& frames, int& sheetW, int& sheetH)
{
    int widest = 2 * kPad;
    for (const auto& f : frames) {
        widest = std::max(widest, storedW(f) + 2 * kPad);
    }
    if (widest > kMaxSheet) {
        return false;
    }
    std::vector<Frame*> order;
    for (auto& f : frames) {
        order.push_back(&f);
    }
    // Tallest first, so the first frame of a shelf sets its height and later ones waste little.
    // The stable sort keeps the given order among equal heights, so the same input gives the same
    // layout.
    std::stable_sort(
        order.begin(), order.end(), [](const Frame* a, const Frame* b) { return storedH(*a) > storedH(*b); });
    // A sheet is held whole in memory, empty corners included: of every
    // width the shelves could take, the one that gives the fewest pixels
    // (the squarer on a tie).
    bool found = false;
    long bestArea = 0;
    int bestW = 0;
    int bestH = 0;
    for (int w = widest; w <= kMaxSheet; w += kWidthStep) {
        int usedW = 0;
        const int h = shelve(order, w, usedW);
        const long area = static_cast<long>(usedW) * h;
        // The area counts the width really used, not the width tried. On a tie the shorter longest
        // side wins: 128 x 128 beats 64 x 256, both 16384 pixels.
        if (h <= kMaxSheet
            && (!found || area < bestArea || (area == bestArea && std::max(usedW, h) < std::max(bestW, bestH)))) {
            found = true;
            bestArea = area;
            bestW = usedW;
            bestH = h;
        }
    }
    if (!found) {
        return false;
    }
    int usedW = 0;
    // Each trial overwrote the positions, so the best layout is made again. Passing the used width
    // instead of the tried one gives the same shelves: what fitted still fits, and what was too
    // wide still is.
    shelve(order, bestW, usedW);
    sheetW = bestW;
    sheetH = bestH;
    return true;
}

bool writePng(const Canvas& picture, const std::string& path, std::string& error)
{
    return savePixels(picture.toRGBA(), picture.width(), picture.height(), path, error);
}

bool writeSheet(const std::vector<Frame>& frames, int sheetW, int sheetH, const std::string& dir,
    const std::string& base, std::string& error)
{
    Canvas sheet(sheetW, sheetH);
    for (const auto& f : frames) {
        if (f.rotated) {
            // The turned copy has width and height swapped, which matches the space reserved
            // through storedW and storedH.
            sheet.draw(f.picture->turnedClockwise(), f.x, f.y);
        } else {
            sheet.draw(*f.picture, f.x, f.y);
        }
    }
    std::string prefix = dir.empty() ? base : dir + "/" + base;
    if (!writePng(sheet, prefix + ".png", error)) {
        return false;
    }

    tinyxml2::XMLDocument doc;
    doc.InsertEndChild(doc.NewDeclaration("xml version=\"1.0\" encoding=\"UTF-8\""));
    auto* plist = doc.NewElement("plist");
    plist->SetAttribute("version", "1.0");
    doc.InsertEndChild(plist);
    auto* root = doc.NewElement("dict");
    plist->InsertEndChild(root);

    auto* framesKey = doc.NewElement("key");
    framesKey->SetText("frames");
    root->InsertEndChild(framesKey);
    auto* framesDict = doc.NewElement("dict");
    root->InsertEndChild(framesDict);
    // Sorting by name makes the order of the plist entries independent of the order of the frames.
    std::vector<const Frame*> byName;
    for (const auto& f : frames) {
        byName.push_back(&f);
    }
    std::sort(byName.begin(), byName.end(), [](const Frame* a, const Frame* b) { return a->name < b->name; });
    for (const Frame* f : byName) {
        auto* k = doc.NewElement("key");
        k->SetText(f->name.c_str());
        framesDict->InsertEndChild(k);
        auto* d = doc.NewElement("dict");
        framesDict->InsertEndChild(d);
        int w = f->picture->width(), h = f->picture->height();
        // The size is that of the unturned picture even for a rotated frame: 100 x 40 at (2, 2) is
        // written as {{2,2},{100,40}} though it covers 40 x 100 in the sheet. A reader has to swap
        // the sides when "rotated" is true.
        addKey(doc, d, "frame", "string", rect(f->x, f->y, w, h));
        // Frames are stored untrimmed, so the offset is zero and the source rectangle is the whole
        // picture.
        addKey(doc, d, "offset", "string", pair(0, 0));
        addKey(doc, d, "rotated", f->rotated ? "true" : "false", "");
        addKey(doc, d, "sourceColorRect", "string", rect(0, 0, w, h));
        addKey(doc, d, "sourceSize", "string", pair(w, h));
    }

    auto* metaKey = doc.NewElement("key");
    metaKey->SetText("metadata");
    root->InsertEndChild(metaKey);
    auto* meta = doc.NewElement("dict");
    root->InsertEndChild(meta);
    addKey(doc, meta, "format", "integer", "2");
    addKey(doc, meta, "size", "string", pair(sheetW, sheetH));
    addKey(doc, meta, "textureFileName", "string", base + ".png");

    std::string plistPath = prefix + ".plist";
    std::string tmp = plistPath + ".tmp";
    if (doc.SaveFile(tmp.c_str()) != tinyxml2::XML_SUCCESS) {
        error = "cannot write " + plistPath;
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(tmp, plistPath, ec);
    if (ec) {
        error = "cannot write " + plistPath + ": " + ec.message();
        return false;
    }
    return true;
}

} // namespace artgen
