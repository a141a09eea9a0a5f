/*
 * Turns one JSON item into a finished picture. renderItem checks the size, creates the canvas,
 * picks a drawing routine by "kind", then adds the layers, the blur and the caption in that order,
 * so later steps lie over earlier ones. The drawing routines read their settings through the small
 * helpers at the top, which use the caller's default when a key is absent, and compose the picture
 * from filled shapes and text. A failure travels up as false with a message in error, and
 * renderItem then drops the half-drawn canvas.
 */
#include "Items.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace artgen {

namespace {

using Json = rapidjson::Value;

// The readers here need v to be a JSON object, because FindMember requires one. A value of the
// wrong type counts as absent: "size": "12" gives def, not 12 and not an error.
float num(const Json& v, const char* key, float def)
{
    auto it = v.FindMember(key);
    return (it != v.MemberEnd() && it->value.IsNumber()) ? static_cast<float>(it->value.GetDouble()) : def;
}

bool flag(const Json& v, const char* key, bool def)
{
    auto it = v.FindMember(key);
    return (it != v.MemberEnd() && it->value.IsBool()) ? it->value.GetBool() : def;
}

// Whole numbers are accepted as text, so a chip can have "value": 100 as well as "value": "100".
// Fractions, booleans and other types give def.
std::string str(const Json& v, const char* key, const std::string& def = "")
{
    auto it = v.FindMember(key);
    if (it == v.MemberEnd()) {
        return def;
    }
    if (it->value.IsString()) {
        // The explicit length keeps text that contains a NUL character whole.
        return std::string(it->value.GetString(), it->value.GetStringLength());
    }
    if (it->value.IsInt64()) {
        return std::to_string(it->value.GetInt64());
    }
    return def;
}

// The pointer refers into the parsed document and is good only while that document lives
// unchanged. A key whose value is JSON null is present, so it gives a non-null pointer.
const Json* member(const Json& v, const char* key)
{
    auto it = v.FindMember(key);
    return it == v.MemberEnd() ? nullptr : &it->value;
}

Colour rgb(int r, int g, int b, int a = 255) { return Colour{r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

Colour shade(const Colour& c, float amount)
{
    // amount > 0 lightens towards white, < 0 darkens towards black.
    auto f = [amount](float x) { return amount >= 0 ? x + (1 - x) * amount : x * (1 + amount); };
    return Colour{f(c.r), f(c.g), f(c.b), c.a};
}

// A missing key is a success that leaves out untouched, so callers put their default colour in out
// first. Only a value that is present and unreadable is an error.
bool colourOf(const Json& v, const char* key, Colour& out, std::string& error)
{
    const Json* c = member(v, key);
    if (!c) {
        return true;
    }
    if (!parseColour(*c, out)) {
        error = std::string("bad colour in \"") + key + "\"";
        return false;
    }
    return true;
}

// A paint: a colour or {"gradient": [from, to], "direction": ...}, spanning the box.
bool paintOf(const Json& v, const char* key, Paint& out, float x, float y, float w, float h, std::string& error)
{
    // The box is set before the key is looked up, so a default paint that the caller passes in
    // spans the same box even when the item has no such key.
    out.x = x;
    out.y = y;
    out.w = w;
    out.h = h;
    const Json* p = member(v, key);
    if (!p) {
        return true;
    }
    if (p->IsObject()) {
        const Json* g = member(*p, "gradient");
        if (!g || !g->IsArray() || g->Size() != 2 || !parseColour((*g)[0], out.from) || !parseColour((*g)[1], out.to)) {
            error = std::string("\"") + key + "\" needs \"gradient\": [colour, colour]";
            return false;
        }
        std::string dir = str(*p, "direction", "vertical");
        if (dir == "vertical") {
            out.kind = Paint::Kind::Vertical;
        } else if (dir == "horizontal") {
            out.kind = Paint::Kind::Horizontal;
        } else if (dir == "radial") {
            out.kind = Paint::Kind::Radial;
        } else {
            error = "unknown gradient direction \"" + dir + "\"";
            return false;
        }
        return true;
    }
    // The default in out may be a gradient, as it is for a background. Without this reset a plain
    // colour would only replace the gradient's first colour and still fade into the old second
    // one.
    out.kind = Paint::Kind::Solid;
    if (!parseColour(*p, out.from)) {
        error = std::string("bad colour in \"") + key + "\"";
        return false;
    }
    return true;
}

Paint solid(const Colour& c)
{
    Paint p;
    p.from = c;
    return p;
}

Paint vertical(const Colour& top, const Colour& bottom, float x, float y, float w, float h)
{
    Paint p;
    p.kind = Paint::Kind::Vertical;
    p.from = top;
    p.to = bottom;
    p.x = x;
    p.y = y;
    p.w = w;
    p.h = h;
    return p;
}

// A shape with an optional fill and an inner border.
void shapeWithBorder(Canvas& c, const std::string& shape, float x, float y, float w, float h, float radius,
    const Paint* fill, float borderWidth, const Colour& borderColour)
{
    // The fill covers the whole shape and the border goes over its rim, so a translucent border
    // shows the fill beneath it.
    if (fill) {
        c.fill(shapeByName(shape, x, y, w, h, radius), *fill, x, y, w, h);
    }
    // The border is the ring between the shape and a copy of it inset by b on each side, so it
    // never reaches outside the box. For a 100 x 60 shape and b = 3 the inner copy is 94 x 54 at
    // offset (3, 3). Taking b off the radius keeps the two corner curves concentric, and the clamp
    // stops a thick border from making it negative.
    if (borderWidth > 0) {
        Inside outer = shapeByName(shape, x, y, w, h, radius);
        float b = borderWidth;
        Inside inner = shapeByName(shape, x + b, y + b, w - 2 * b, h - 2 * b, std::max(0.0f, radius - b));
        c.fill([outer, inner](float px, float py) { return outer(px, py) && !inner(px, py); }, solid(borderColour), x,
            y, w, h);
    }
}

// Text that must fit a width: the size shrinks until it does.
void fittedText(Canvas& c, Fonts& fonts, const std::string& text, TextStyle style, float cx, float cy, float maxW)
{
    // The size drops by one per round until the text and its outline on both sides fit: text 100
    // wide with an outline of 2 needs maxW of at least 104. The loop also ends once the size is 6
    // or less, or when measuring fails, and the text is then drawn even if it is too wide. style
    // is a copy, so the caller's size is unchanged.
    int tw = 0, th = 0;
    while (style.size > 6 && fonts.measure(text, style, tw, th) && tw + 2 * style.outline > maxW) {
        style.size -= 1;
    }
    fonts.draw(c, text, style, cx, cy);
}

// Draws one described text. defCx and defCy are used unless "pos" gives another anchor, and
// everything is read and checked before drawing, so a bad description leaves the canvas as it was.
bool textLayer(Canvas& c, Fonts& fonts, const Json& t, float defCx, float defCy, float defSize, std::string& error)
{
    std::string text = str(t, "text");
    TextStyle style;
    style.size = num(t, "size", defSize);
    style.bold = flag(t, "bold", false);
    style.outline = static_cast<int>(num(t, "outline", 0));
    if (!colourOf(t, "color", style.colour, error) || !colourOf(t, "outlineColor", style.outlineColour, error)) {
        return false;
    }
    std::string align = str(t, "align", "center");
    // A word other than "left" or "right" is taken as centre without an error.
    style.align = align == "left" ? TextStyle::Align::Left
                                  : (align == "right" ? TextStyle::Align::Right : TextStyle::Align::Centre);
    float cx = defCx, cy = defCy;
    if (const Json* pos = member(t, "pos")) {
        if (!pos->IsArray() || pos->Size() != 2 || !(*pos)[0].IsNumber() || !(*pos)[1].IsNumber()) {
            error = "\"pos\" needs [x, y]";
            return false;
        }
        cx = static_cast<float>((*pos)[0].GetDouble());
        cy = static_cast<float>((*pos)[1].GetDouble());
    }
    float maxW = num(t, "maxWidth", 0);
    // Zero, negative or absent "maxWidth" means no limit, and the text keeps its size.
    if (maxW > 0) {
        fittedText(c, fonts, text, style, cx, cy, maxW);
    } else {
        fonts.draw(c, text, style, cx, cy);
    }
    return true;
}

// The "label" of an item: a text or a text layer, centred by default.
bool label(Canvas& c, Fonts& fonts, const Json& item, float defSize, const Colour& defColour, int defOutline,
    std::string& error)
{
    const Json* l = member(item, "label");
    if (!l) {
        return true;
    }
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    // The short form takes the caller's colour and outline, is bold, and shrinks to 88% of the
    // width, which is 176 on a canvas 200 wide.
    if (l->IsString()) {
        TextStyle style;
        style.size = defSize;
        style.colour = defColour;
        style.bold = true;
        style.outline = defOutline;
        style.outlineColour = Colour{0.1f, 0.1f, 0.1f, 0.9f};
        fittedText(c, fonts, l->GetString(), style, w / 2, h / 2, w * 0.88f);
        return true;
    }
    // The object form takes only the size and the centre from the caller. Colour, bold and outline
    // come from the object or from TextStyle's own defaults, and there is no shrinking without
    // "maxWidth".
    if (l->IsObject()) {
        return textLayer(c, fonts, *l, w / 2, h / 2, defSize, error);
    }
    error = "\"label\" must be a text or an object";
    return false;
}

// Paints the layers in array order, each over the ones before. When one fails, the earlier ones
// are already on the canvas, so the caller must discard it on false.
bool layers(Canvas& c, Fonts& fonts, SvgFiles& svgs, const Json& item, std::string& error)
{
    const Json* list = member(item, "layers");
    if (!list) {
        return true;
    }
    if (!list->IsArray()) {
        error = "\"layers\" must be an array";
        return false;
    }
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    for (const auto& layer : list->GetArray()) {
        if (!layer.IsObject()) {
            error = "a layer must be an object";
            return false;
        }
        // The first key found decides the kind of layer: "text" before "svg" before a shape. A
        // text layer ignores "rect" and is placed by "pos", or in the middle of the canvas.
        if (member(layer, "text")) {
            if (!textLayer(c, fonts, layer, w / 2, h / 2, h * 0.4f, error)) {
                return false;
            }
            continue;
        }
        // A layer without "rect" covers the whole canvas.
        float x = 0, y = 0, lw = w, lh = h;
        if (const Json* r = member(layer, "rect")) {
            if (!r->IsArray() || r->Size() != 4) {
                error = "\"rect\" needs [x, y, w, h]";
                return false;
            }
            for (unsigned i = 0; i < 4; ++i) {
                if (!(*r)[i].IsNumber()) {
                    error = "\"rect\" needs numbers";
                    return false;
                }
            }
            x = static_cast<float>((*r)[0].GetDouble());
            y = static_cast<float>((*r)[1].GetDouble());
            lw = static_cast<float>((*r)[2].GetDouble());
            lh = static_cast<float>((*r)[3].GetDouble());
        }
        if (const Json* svg = member(layer, "svg")) {
            // A value that is not a string becomes an empty path and so ends in the same error.
            // The search below finds ".." anywhere, so a file name such as "a..b.svg" is refused
            // as well. Testing for empty first means path[0] is a real character.
            std::string path = svg->IsString() ? svg->GetString() : "";
            if (path.empty() || path[0] == '/' || path.find("..") != std::string::npos) {
                error = "\"svg\" needs a path under the description's folder, without \"..\"";
                return false;
            }
            SvgLook look;
            look.grey = flag(layer, "grey", false);
            look.opacity = num(layer, "opacity", 1.0f);
            if (!svgs.draw(c, path, x, y, lw, lh, look, error)) {
                return false;
            }
            continue;
        }
        std::string shape = str(layer, "shape", "rect");
        // An unknown name gives an empty function, which must not be called. The name is tested
        // here with a radius of 0, and the real shapes are built later in shapeWithBorder.
        if (!shapeByName(shape, x, y, lw, lh, 0)) {
            error = "unknown shape \"" + shape + "\"";
            return false;
        }
        Paint fill;
        // A default Paint is opaque black, so whether "fill" was given has to be remembered
        // separately. Otherwise a layer with only a border would become a black block instead of
        // an outline.
        bool hasFill = member(layer, "fill") != nullptr;
        if (!paintOf(layer, "fill", fill, x, y, lw, lh, error)) {
            return false;
        }
        // Zero means no border. A "border" object without "width" gets one pixel.
        float bw = 0;
        Colour bc = rgb(0, 0, 0);
        if (const Json* b = member(layer, "border")) {
            bw = num(*b, "width", 1);
            if (!colourOf(*b, "color", bc, error)) {
                return false;
            }
        }
        // Without "radius" the corners use 15% of the shorter side, so a 100 x 40 box gets 6.
        shapeWithBorder(
            c, shape, x, y, lw, lh, num(layer, "radius", std::min(lw, lh) * 0.15f), hasFill ? &fill : nullptr, bw, bc);
    }
    return true;
}

const char* rankText(int rank)
{
    // The empty first entry lets the rank be used as the index directly, with 1 for the ace and 13
    // for the king.
    static const char* names[] = {"", "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    return (rank >= 1 && rank <= 13) ? names[rank] : "?";
}

// Draws the face in order: the card body, the two corner indexes, then the middle. Suit and rank
// are checked before the first stroke.
bool drawCard(Canvas& c, Fonts& fonts, const Json& item, std::string& error)
{
    std::string suit = str(item, "suit");
    int rank = static_cast<int>(num(item, "rank", 0));
    // num gives 0 for a rank written as text, so "12" is read here through atoi. Letters such as
    // "K" come out as 0 and are refused by the range check below.
    if (rank == 0) {
        rank = std::atoi(str(item, "rank", "0").c_str());
    }
    if ((suit != "club" && suit != "diamond" && suit != "heart" && suit != "spade") || rank < 1 || rank > 13) {
        error = "a card needs \"suit\" (club, diamond, heart, spade) and \"rank\" 1..13";
        return false;
    }
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    bool red = suit == "heart" || suit == "diamond";
    Colour ink = red ? rgb(206, 18, 28) : rgb(24, 24, 28);
    float border = std::max(1.0f, w / 50);
    Paint face = vertical(rgb(255, 255, 255), rgb(244, 244, 238), 0, 0, w, h);
    shapeWithBorder(c, "roundrect", 0, 0, w, h, w * 0.08f, &face, border, rgb(120, 120, 128));

    // Corner index: the rank over a small suit, repeated upside down.
    float cw = w * 0.36f, ch = h * 0.42f;
    // The index is drawn once on a canvas of its own, so that the same pixels can be placed twice,
    // the second time turned around.
    Canvas corner(static_cast<int>(cw), static_cast<int>(ch));
    TextStyle rs;
    // "10" is the only rank with two characters, so it gets a smaller size to stay within the
    // narrow corner.
    rs.size = h * (rank == 10 ? 0.2f : 0.24f);
    rs.bold = true;
    rs.colour = ink;
    fonts.draw(corner, rankText(rank), rs, cw * 0.5f, h * 0.13f);
    float ss = w * 0.2f;
    corner.fill(shapeByName(suit, cw * 0.5f - ss / 2, h * 0.25f, ss, ss, 0), solid(ink), 0, 0, cw, ch);
    c.draw(corner, static_cast<int>(border), static_cast<int>(border));
    // The turned copy ends one border width from the right and bottom edges. On a card 200 wide
    // the border is 4 and the corner 72, so it starts at x = 200 - 72 - 4 = 124.
    c.draw(corner, static_cast<int>(w - cw - border), static_cast<int>(h - ch - border), true);

    // Ranks 11 to 13. The panel starts at 31% and is 38% wide, leaving 31% on the right too;
    // vertically 21% remains above and below.
    if (rank >= 11) {
        // Court cards: a framed panel with the letter and the suit.
        float fx = w * 0.31f, fy = h * 0.21f, fw = w * 0.38f, fh = h * 0.58f;
        Paint panel = vertical(rgb(252, 240, 200), rgb(238, 214, 150), fx, fy, fw, fh);
        shapeWithBorder(c, "roundrect", fx, fy, fw, fh, w * 0.05f, &panel, std::max(1.0f, w / 70), ink);
        TextStyle ls;
        ls.size = h * 0.26f;
        ls.bold = true;
        ls.colour = ink;
        fonts.draw(c, rankText(rank), ls, w / 2, fy + fh * 0.36f);
        float s = fw * 0.5f;
        c.fill(shapeByName(suit, w / 2 - s / 2, fy + fh * 0.62f, s, s, 0), solid(ink), 0, 0, w, h);
    } else {
        // Ranks 1 to 10 show a single suit sign in the middle, larger for the ace, and not one
        // sign per point.
        float s = w * (rank == 1 ? 0.56f : 0.44f);
        c.fill(shapeByName(suit, w / 2 - s / 2, h / 2 - s / 2, s, s, 0), solid(ink), 0, 0, w, h);
    }
    return true;
}

// Builds the back from the outside in: white card, coloured field, lattice, medal, star. The
// shades of the field, medal and star all derive from base, so one "color" recolours them
// together.
bool drawCardBack(Canvas& c, const Json& item, std::string& error)
{
    Colour base = rgb(30, 78, 160);
    if (!colourOf(item, "color", base, error)) {
        return false;
    }
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    float border = std::max(1.0f, w / 50);
    Paint white = solid(rgb(250, 250, 250));
    shapeWithBorder(c, "roundrect", 0, 0, w, h, w * 0.08f, &white, border, rgb(120, 120, 128));
    float m = w * 0.08f;
    Inside inner = roundRectShape(m, m, w - 2 * m, h - 2 * m, w * 0.05f);
    c.fill(inner, vertical(shade(base, 0.12f), shade(base, -0.15f), m, m, w - 2 * m, h - 2 * m), 0, 0, w, h);
    // A diagonal lattice over the inner field.
    float step = std::max(6.0f, w / 9);
    float line = std::max(1.0f, w / 60);
    c.fill(
        [inner, step, line](float x, float y) {
            float a = std::fmod(x + y, step);
            float b = std::fmod(x - y + 100 * step, step);
            return inner(x, y) && (a < line || b < line);
        },
        solid(Colour{1, 1, 1, 0.35f}), 0, 0, w, h);
    float d = w * 0.42f;
    Paint medal = solid(shade(base, 0.55f));
    shapeWithBorder(
        c, "circle", w / 2 - d / 2, h / 2 - d / 2, d, d, 0, &medal, std::max(1.0f, w / 60), rgb(255, 255, 255));
    float s = d * 0.62f;
    c.fill(starShape(w / 2 - s / 2, h / 2 - s / 2 - s * 0.04f, s, s), solid(shade(base, -0.1f)), 0, 0, w, h);
    return true;
}

// Nothing read here can be rejected, since "big" falls back to false, so the result is true in
// every case and no error text is needed.
bool drawJoker(Canvas& c, Fonts& fonts, const Json& item)
{
    bool big = flag(item, "big", false);
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    Colour ink = big ? rgb(206, 18, 28) : rgb(24, 24, 28);
    float border = std::max(1.0f, w / 50);
    Paint face = vertical(rgb(255, 255, 255), rgb(244, 244, 238), 0, 0, w, h);
    shapeWithBorder(c, "roundrect", 0, 0, w, h, w * 0.08f, &face, border, rgb(120, 120, 128));
    TextStyle ls;
    ls.size = h * 0.1f;
    ls.bold = true;
    ls.colour = ink;
    const char* letters[] = {"J", "O", "K", "E", "R"};
    for (int i = 0; i < 5; ++i) {
        // The five letters run down the left side, with centres from 10% to 10 + 4 * 10.5 = 52% of
        // the height.
        fonts.draw(c, letters[i], ls, w * 0.14f, h * (0.1f + 0.105f * i));
    }
    float s = w * 0.58f;
    Paint star = big ? vertical(rgb(255, 196, 40), rgb(214, 30, 30), 0, h / 2 - s / 2, w, s)
                     : vertical(rgb(140, 140, 150), rgb(30, 30, 36), 0, h / 2 - s / 2, w, s);
    c.fill(starShape(w * 0.56f - s / 2, h * 0.56f - s / 2, s, s), star, 0, 0, w, h);
    TextStyle ts;
    ts.size = h * 0.13f;
    ts.bold = true;
    ts.colour = ink;
    fonts.draw(c, big ? "大王" : "小王", ts, w * 0.56f, h * 0.86f);
    return true;
}

bool drawChip(Canvas& c, Fonts& fonts, const Json& item, std::string& error)
{
    Colour base = rgb(200, 40, 40);
    if (!colourOf(item, "color", base, error)) {
        return false;
    }
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    // The chip is a circle as wide as the shorter side, centred. On a 200 x 100 canvas d is 100
    // and the circle's box starts at (50, 0).
    float d = std::min(w, h);
    float x = (w - d) / 2, y = (h - d) / 2;
    float cx = w / 2, cy = h / 2, r = d / 2;
    Paint body = solid(base);
    shapeWithBorder(c, "circle", x, y, d, d, 0, &body, std::max(1.0f, d / 40), shade(base, -0.45f));
    // Six white inserts around the rim.
    c.fill(
        [cx, cy, r](float px, float py) {
            float dx = px - cx, dy = py - cy;
            float dist = std::sqrt(dx * dx + dy * dy);
            // Only the band between 72% and 93% of the radius is painted. The inner disc drawn
            // later reaches 66%, so a ring of the base colour stays visible between the two.
            if (dist < r * 0.72f || dist > r * 0.93f) {
                return false;
            }
            // atan2 gives -pi..pi. Adding pi makes the angle non-negative, so fmod cuts the circle
            // into equal sectors of 60 degrees, and the first 0.3 radians of each, about 17
            // degrees, are white.
            float a = std::atan2(dy, dx) + 3.14159265f;
            float seg = std::fmod(a, 3.14159265f / 3);
            return seg < 0.3f;
        },
        solid(rgb(255, 255, 255)), x, y, d, d);
    float id = d * 0.66f;
    Paint inner = vertical(shade(base, 0.25f), shade(base, -0.1f), cx - id / 2, cy - id / 2, id, id);
    shapeWithBorder(
        c, "circle", cx - id / 2, cy - id / 2, id, id, 0, &inner, std::max(1.0f, d / 50), rgb(255, 255, 255));
    TextStyle ts;
    ts.size = d * 0.3f;
    ts.bold = true;
    ts.colour = rgb(255, 255, 255);
    ts.outline = std::max(1, static_cast<int>(d / 40));
    ts.outlineColour = shade(base, -0.6f);
    // The value has to fit 90% of the inner disc's width: with d = 100 the disc is 66 wide and the
    // text may take 59.4.
    fittedText(c, fonts, str(item, "value"), ts, cx, cy, id * 0.9f);
    return true;
}

bool drawButton(Canvas& c, Fonts& fonts, const Json& item, std::string& error)
{
    Colour base = rgb(224, 150, 30);
    Colour textColour = rgb(255, 255, 255);
    if (!colourOf(item, "color", base, error) || !colourOf(item, "textColor", textColour, error)) {
        return false;
    }
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    // One radius serves the body and the highlight, so both follow a "radius" given in the item.
    float radius = num(item, "radius", h * 0.3f);
    Paint body = vertical(shade(base, 0.3f), shade(base, -0.2f), 0, 0, w, h);
    shapeWithBorder(c, "roundrect", 0, 0, w, h, radius, &body, std::max(1.5f, h / 24), shade(base, -0.5f));
    // A soft highlight on the upper half.
    float m = std::max(2.0f, h / 12);
    // The highlight is inset by m and its radius reduced by the same amount, so its corners run
    // parallel to the body's. For a height of 48, m is 4 and the default radius of 14.4 becomes
    // 10.4.
    c.fill(roundRectShape(m, m, w - 2 * m, h * 0.45f, std::max(0.0f, radius - m)), solid(Colour{1, 1, 1, 0.18f}), 0, 0,
        w, h);
    TextStyle ts;
    ts.size = num(item, "fontSize", h * 0.46f);
    ts.bold = true;
    ts.colour = textColour;
    ts.outline = std::max(1, static_cast<int>(h / 30));
    ts.outlineColour = shade(base, -0.65f);
    // Here "label" is read as plain text or a whole number. The object form known to the other
    // kinds is not used, because renderItem skips label() for buttons.
    fittedText(c, fonts, str(item, "label"), ts, w / 2, h / 2, w * 0.86f);
    return true;
}

bool drawPanel(Canvas& c, const Json& item, std::string& error)
{
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    Paint fill = solid(rgb(20, 30, 50, 220));
    if (!paintOf(item, "fill", fill, 0, 0, w, h, error)) {
        return false;
    }
    // Unlike a layer, a panel has a border without asking for one. "border": {"width": 0} removes
    // it, because shapeWithBorder draws none at zero.
    float bw = 2;
    Colour bc = rgb(214, 176, 90);
    if (const Json* b = member(item, "border")) {
        bw = num(*b, "width", bw);
        if (!colourOf(*b, "color", bc, error)) {
            return false;
        }
    }
    shapeWithBorder(
        c, str(item, "shape", "roundrect"), 0, 0, w, h, num(item, "radius", std::min(w, h) * 0.06f), &fill, bw, bc);
    return true;
}

bool drawBackground(Canvas& c, const Json& item, std::string& error)
{
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    // The default gradient stays when "fill" is missing; a colour or gradient in the item replaces
    // it.
    Paint fill = vertical(rgb(20, 90, 50), rgb(8, 50, 26), 0, 0, w, h);
    if (!paintOf(item, "fill", fill, 0, 0, w, h, error)) {
        return false;
    }
    c.fill(rectShape(0, 0, w, h), fill, 0, 0, w, h);
    return true;
}

bool drawImageShape(Canvas& c, const Json& item, std::string& error)
{
    // With neither key the canvas stays as it was created, so a picture can consist of its layers
    // alone.
    if (!member(item, "fill") && !member(item, "border")) {
        return true;
    }
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    std::string shape = str(item, "shape", "rect");
    if (!shapeByName(shape, 0, 0, w, h, 0)) {
        error = "unknown shape \"" + shape + "\"";
        return false;
    }
    Paint fill;
    bool hasFill = member(item, "fill") != nullptr;
    if (!paintOf(item, "fill", fill, 0, 0, w, h, error)) {
        return false;
    }
    float bw = 0;
    Colour bc = rgb(0, 0, 0);
    if (const Json* b = member(item, "border")) {
        bw = num(*b, "width", 1);
        if (!colourOf(*b, "color", bc, error)) {
            return false;
        }
    }
    shapeWithBorder(
        c, shape, 0, 0, w, h, num(item, "radius", std::min(w, h) * 0.15f), hasFill ? &fill : nullptr, bw, bc);
    return true;
}

} // namespace

// out is written only after the whole value has been checked, so a rejected colour leaves the
// caller's default in place.
bool parseColour(const Json& v, Colour& out)
{
    if (v.IsString()) {
        std::string s = v.GetString();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') {
            return false;
        }
        // strtol would skip blanks, accept a sign and stop quietly at a wrong character, so each
        // digit is checked first.
        for (size_t i = 1; i < s.size(); ++i) {
            if (!std::isxdigit(static_cast<unsigned char>(s[i]))) {
                return false;
            }
        }
        // Reads two hex digits at the given position: "#ff8000" has its pairs at 1, 3 and 5 and
        // gives 255, 128, 0. Position 7 exists only in the nine-character form.
        auto byte = [&s](size_t at) { return static_cast<int>(std::strtol(s.substr(at, 2).c_str(), nullptr, 16)); };
        out = rgb(byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 255);
        return true;
    }
    if (v.IsArray() && (v.Size() == 3 || v.Size() == 4)) {
        // Alpha is preset to 255, so an array of three numbers is opaque.
        int c[4] = {0, 0, 0, 255};
        for (unsigned i = 0; i < v.Size(); ++i) {
            if (!v[i].IsInt() || v[i].GetInt() < 0 || v[i].GetInt() > 255) {
                return false;
            }
            c[i] = v[i].GetInt();
        }
        out = rgb(c[0], c[1], c[2], c[3]);
        return true;
    }
    return false;
}

// On true the caller owns the canvas in out and must delete it. On false out is null and there is
// nothing to free.
bool renderItem(const Json& item, Fonts& fonts, SvgFiles& svgs, Canvas*& out, std::string& error)
{
    out = nullptr;
    const Json* size = member(item, "size");
    // The order matters: the type and length are tested before the elements are touched. The limit
    // also bounds memory, since 4096 x 4096 pixels of four floats already take 256 MiB.
    if (!size || !size->IsArray() || size->Size() != 2 || !(*size)[0].IsInt() || !(*size)[1].IsInt()
        || (*size)[0].GetInt() < 1 || (*size)[1].GetInt() < 1 || (*size)[0].GetInt() > 4096
        || (*size)[1].GetInt() > 4096) {
        error = "\"size\" needs [width, height] in whole pixels, 1 to 4096";
        return false;
    }
    auto canvas = std::make_unique<Canvas>((*size)[0].GetInt(), (*size)[1].GetInt());
    Canvas& c = *canvas;
    float h = static_cast<float>(c.height());
    std::string kind = str(item, "kind", "image");
    bool ok = true;
    if (kind == "image") {
        // The item itself may be one shape over the whole picture.
        ok = drawImageShape(c, item, error);
    } else if (kind == "card") {
        ok = drawCard(c, fonts, item, error);
    } else if (kind == "cardBack") {
        ok = drawCardBack(c, item, error);
    } else if (kind == "joker") {
        ok = drawJoker(c, fonts, item);
    } else if (kind == "chip") {
        ok = drawChip(c, fonts, item, error);
    } else if (kind == "button") {
        ok = drawButton(c, fonts, item, error);
    } else if (kind == "panel") {
        ok = drawPanel(c, item, error);
    } else if (kind == "background") {
        ok = drawBackground(c, item, error);
    } else {
        error = "unknown kind \"" + kind + "\"";
        return false;
    }
    // Layers are skipped after a failed kind, so the first error message is the one that reaches
    // the caller.
    if (!ok || !layers(c, fonts, svgs, item, error)) {
        return false;
    }
    // The blur comes after the layers and before the caption, so the caption stays sharp. The text
    // of a button or chip is already part of the picture at this point.
    if (const Json* b = member(item, "blur")) {
        if (!b->IsArray() || b->Size() != 2 || !(*b)[0].IsInt() || !(*b)[1].IsInt() || (*b)[0].GetInt() < 0
            || (*b)[1].GetInt() < 0 || (*b)[0].GetInt() > 256 || (*b)[1].GetInt() > 256) {
            error = "\"blur\" needs [x, y] in whole pixels, 0 to 256";
            return false;
        }
        c.blur((*b)[0].GetInt(), (*b)[1].GetInt());
    }
    // Buttons and chips draw their own text; for the rest "label" is a centred caption.
    if (kind != "button" && kind != "chip"
        && !label(c, fonts, item, std::min(h * 0.4f, 48.0f), Colour{1, 1, 1, 1}, 1, error)) {
        return false;
    }
    // release hands the canvas over; until here each early return frees it through the unique_ptr.
    out = canvas.release();
    return true;
}

} // namespace artgen
