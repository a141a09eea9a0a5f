// The widget types of the layout format (cocos2d::ui) and their keys.
#include "cocostudio/LayoutReader.h"
#include "ui/CocosGUI.h"

namespace cocos2d {
namespace layoutreader {

namespace {

using ui::Widget;
using ResType = ui::Widget::TextureResType;

// PLIST makes a widget look the name up among the cached sprite frames, while LOCAL makes it open
// a file, so the flag read with the name has to travel with it to the loader call.
ResType resTypeOf(const ImageRef& image) { return image.frame ? ResType::PLIST : ResType::LOCAL; }

// Reads an image value; empty name when the checker left a missing one out.
bool imageValue(Context& ctx, const Json& v, const std::string& path, const char* key, ImageRef& out, bool& use)
{
    // False means a malformed value, and use then keeps what the caller put there. An image that
    // is well formed but left out gives true with use false, so callers must test use and not the
    // name.
    if (!readImage(v, out)) {
        return false;
    }
    use = ctx.useImage(out, path, key);
    return true;
}

// Shared body of the image keys. T is the widget class the key belongs to and load is the call
// that puts the texture on it; key is the layout's name for the value and goes to useImage for its
// report.
template <typename T, typename F>
bool withImage(Context& ctx, Node* node, const Json& v, const std::string& path, const char* key, F load)
{
    auto* w = dynamic_cast<T*>(node);
    ImageRef image;
    bool use = false;
    // The cast is tested first, so a node of another class fails before useImage can report
    // anything about the picture.
    if (!w || !imageValue(ctx, v, path, key, image, use)) {
        return false;
    }
    // A skipped image still ends in true: the value was of the right kind, and false would make
    // the caller report it as a wrong one.
    if (use) {
        load(w, image.name, resTypeOf(image));
    }
    return true;
}

// Shared body of the on/off keys: set runs once, after both the cast to T and the read have
// succeeded, so a bad value leaves the widget as it was. The number, string, colour and size
// versions below follow the same pattern.
template <typename T, typename F>
bool withBool(Node* node, const Json& v, F set)
{
    auto* w = dynamic_cast<T*>(node);
    bool b;
    // b has no value until readBool returns true, which is why the early return must stay ahead of
    // the call to set.
    if (!w || !readBool(v, b)) {
        return false;
    }
    set(w, b);
    return true;
}

// Puts no range on the number. A key with limits, such as percent or fontSize, has its own applier
// that checks them before it touches the widget.
template <typename T, typename F>
bool withNumber(Node* node, const Json& v, F set)
{
    auto* w = dynamic_cast<T*>(node);
    float f;
    if (!w || !readNumber(v, f)) {
        return false;
    }
    set(w, f);
    return true;
}

// An empty string is passed on to the setter, which suits titles and placeholders; keys that need
// some text test for it themselves, as applyFont does.
template <typename T, typename F>
bool withString(Node* node, const Json& v, F set)
{
    auto* w = dynamic_cast<T*>(node);
    std::string s;
    if (!w || !readString(v, s)) {
        return false;
    }
    set(w, s);
    return true;
}

template <typename T, typename F>
bool withColor(Node* node, const Json& v, F set)
{
    auto* w = dynamic_cast<T*>(node);
    Color3B c;
    if (!w || !readColor(v, c)) {
        return false;
    }
    set(w, c);
    return true;
}

// readSize refuses negative sides, so the setters get zero or more in both directions.
template <typename T, typename F>
bool withSize(Node* node, const Json& v, F set)
{
    auto* w = dynamic_cast<T*>(node);
    Size s;
    if (!w || !readSize(v, s)) {
        return false;
    }
    set(w, s);
    return true;
}

// Takes [x, y, w, h] with exactly four numbers. [10, 10, 20, 20] is a 20 by 20 rectangle whose
// origin is (10, 10); a list of three or five numbers is refused.
bool readRect(const Json& v, Rect& out)
{
    if (!v.IsArray() || v.Size() != 4) {
        return false;
    }
    float f[4];
    // The loop variable has rapidjson's own index type, because a plain int index can be ambiguous
    // with the overload of operator[] that takes a member name.
    for (rapidjson::SizeType i = 0; i < 4; ++i) {
        if (!readNumber(v[i], f[i])) {
            return false;
        }
    }
    // A negative x or y is let through and a negative width or height is not. out is written after
    // this test, so it is unchanged on failure.
    if (f[2] < 0 || f[3] < 0) {
        return false;
    }
    out = Rect(f[0], f[1], f[2], f[3]);
    return true;
}

// The words must match exactly, case included: "Left" is refused. out stays unset on false, so a
// caller may read it after true and not otherwise.
bool readHAlign(const Json& v, TextHAlignment& out)
{
    std::string s;
    if (!readString(v, s)) {
        return false;
    }
    if (s == "left") {
        out = TextHAlignment::LEFT;
    } else if (s == "center") {
        out = TextHAlignment::CENTER;
    } else if (s == "right") {
        out = TextHAlignment::RIGHT;
    } else {
        return false;
    }
    return true;
}

// Same contract as readHAlign. "center" is a word of both axes, and which enum it becomes depends
// on the reader called.
bool readVAlign(const Json& v, TextVAlignment& out)
{
    std::string s;
    if (!readString(v, s)) {
        return false;
    }
    if (s == "top") {
        out = TextVAlignment::TOP;
    } else if (s == "center") {
        out = TextVAlignment::CENTER;
    } else if (s == "bottom") {
        out = TextVAlignment::BOTTOM;
    } else {
        return false;
    }
    return true;
}

// --- makers ---

template <typename T>
Node* make(Context&, const Json&, const std::string&)
{
    // The unused parameters give this the Factory signature, so that make<ui::Button> and its like
    // can stand in the type table. create() hands back an autoreleased node, or null if its init
    // fails.
    return T::create();
}

// The char map, cell size and first character belong together.
Node* makeTextAtlas(Context& ctx, const Json& object, const std::string& path)
{
    // This node is returned on every path below, so a TextAtlas with bad keys still takes its
    // place in the tree, just without glyphs.
    auto* atlas = ui::TextAtlas::create();
    const Json* map = member(object, "charMap");
    const Json* cell = member(object, "itemSize");
    const Json* first = member(object, "startChar");
    const Json* text = member(object, "text");
    // With none of the three keys the atlas is simply empty, which is no error. A text with no
    // glyphs to draw it is one: {"text": "42"} alone is reported.
    if (!map && !cell && !first) {
        if (text) {
            ctx.problem(path, "a TextAtlas needs \"charMap\", \"itemSize\" and \"startChar\"");
        }
        return atlas;
    }
    ImageRef image;
    Vec2 size;
    std::string start;
    std::string value;
    // The null tests come first because the reads after them dereference the pointers. A sprite
    // frame is refused, since the name goes to setProperty as a file. Cell sides must be at least
    // 1, so that they don't become 0 when cut to int. start.size() counts bytes, so a character
    // that takes several bytes in UTF-8 is refused too. The text may be absent, and value then
    // stays empty.
    if (!map || !cell || !first || !readImage(*map, image) || image.frame || !readVec2(*cell, size) || size.x < 1
        || size.y < 1 || !readString(*first, start) || start.size() != 1 || (text && !readString(*text, value))) {
        ctx.problem(path,
            "a TextAtlas needs \"charMap\" (a file), \"itemSize\" [w, h], \"startChar\" (one "
            "character) and a \"text\"; left empty");
        return atlas;
    }
    // When checking, a missing file has been dealt with by useImage, and the atlas stays empty.
    if (ctx.useImage(image, path, "charMap")) {
        // The one call takes text, map, cell and first character together, which is why the text
        // is read here and not by applyText. Fractions of the cell are cut off: [16.8, 24] gives
        // cells of 16 by 24.
        atlas->setProperty(value, image.name, static_cast<int>(size.x), static_cast<int>(size.y), start);
    }
    return atlas;
}

// --- every widget ---

bool applyWidgetSize(Context&, Node* node, const Json& v, const std::string&)
{
    // The order matters: while a widget adapts to its content, setContentSize takes the size of
    // its picture or text instead of the one given. Switching that off first lets the layout's
    // size hold.
    return withSize<Widget>(node, v, [](Widget* w, const Size& s) {
        w->ignoreContentAdaptWithSize(false);
        w->setContentSize(s);
    });
}

bool applyTouchEnabled(Context&, Node* node, const Json& v, const std::string&)
{
    return withBool<Widget>(node, v, [](Widget* w, bool b) { w->setTouchEnabled(b); });
}

bool applyEnabled(Context&, Node* node, const Json& v, const std::string&)
{
    return withBool<Widget>(node, v, [](Widget* w, bool b) { w->setEnabled(b); });
}

// Switches the look between the normal and the disabled state; whether the widget reacts to
// touches is the matter of the enabled and touchEnabled keys.
bool applyBright(Context&, Node* node, const Json& v, const std::string&)
{
    return withBool<Widget>(node, v, [](Widget* w, bool b) { w->setBright(b); });
}

// When on, a touch the widget takes does not go on to the listeners below it.
bool applySwallowTouches(Context&, Node* node, const Json& v, const std::string&)
{
    return withBool<Widget>(node, v, [](Widget* w, bool b) { w->setSwallowTouches(b); });
}

bool applyWidgetFlipX(Context&, Node* node, const Json& v, const std::string&)
{
    return withBool<Widget>(node, v, [](Widget* w, bool b) { w->setFlippedX(b); });
}

bool applyWidgetFlipY(Context&, Node* node, const Json& v, const std::string&)
{
    return withBool<Widget>(node, v, [](Widget* w, bool b) { w->setFlippedY(b); });
}

// --- Button ---

bool applyNormal(Context& ctx, Node* node, const Json& v, const std::string& path)
{
    // The lambda has no captures: name and resource type come in as arguments from withImage, so
    // the image keys differ just in widget class, key and loader.
    return withImage<ui::Button>(ctx, node, v, path, "normal",
        [](ui::Button* b, const std::string& n, ResType t) { b->loadTextureNormal(n, t); });
}

bool applyPressed(Context& ctx, Node* node, const Json& v, const std::string& path)
{
    return withImage<ui::Button>(ctx, node, v, path, "pressed",
        [](ui::Button* b, const std::string& n, ResType t) { b->loadTexturePressed(n, t); });
}

bool applyDisabled(Context& ctx, Node* node, const Json& v, const std::string& path)
{
    return withImage<ui::Button>(ctx, node, v, path, "disabled",
        [](ui::Button* b, const std::string& n, ResType t) { b->loadTextureDisabled(n, t); });
}

bool applyTitle(Context&, Node* node, const Json& v, const std::string&)
{
    return withString<ui::Button>(node, v, [](ui::Button* b, const std::string& s) { b->setTitleText(s); });
}

bool applyTitleColor(Context&, Node* node, const Json& v, const std::string&)
{
    return withColor<ui::Button>(node, v, [](ui::Button* b, const Color3B& c) { b->setTitleColor(c); });
}

bool applyTitleFontSize(Context&, Node* node, const Json& v, const std::string&)
{
    return withNumber<ui::Button>(node, v, [](ui::Button* b, float f) { b->setTitleFontSize(f); });
}

bool applyTitleFont(Context&, Node* node, const Json& v, const std::string&)
{
    return withString<ui::Button>(node, v, [](ui::Button* b, const std::string& s) { b->setTitleFontName(s); });
}

// Turns on the button's own press effect, a change of scale while it is held; it works with or
// without a pressed picture.
bool applyZoomOnPress(Context&, Node* node, const Json& v, const std::string&)
{
    return withBool<ui::Button>(node, v, [](ui::Button* b, bool on) { b->setPressedActionEnabled(on); });
}

bool applyScale9(Context&, Node* node, const Json& v, const std::string&)
{
    // Button, ImageView and LoadingBar each declare this setter themselves and Widget has none,
    // hence the chain of casts. The value is read first, so a wrong kind fails before the node's
    // class is looked at.
    bool b;
    if (!readBool(v, b)) {
        return false;
    }
    if (auto* button = dynamic_cast<ui::Button*>(node)) {
        button->setScale9Enabled(b);
    } else if (auto* image = dynamic_cast<ui::ImageView*>(node)) {
        image->setScale9Enabled(b);
    } else if (auto* bar = dynamic_cast<ui::LoadingBar*>(node)) {
        bar->setScale9Enabled(b);
    } else {
        return false;
    }
    return true;
}

// The rectangle is the part of the picture that stretches. With [10, 10, 20, 20] on a 40 by 40
// picture, a border of 10 stays unscaled on all four sides, since 10 + 20 + 10 = 40.
bool applyCapInsets(Context&, Node* node, const Json& v, const std::string&)
{
    Rect r;
    if (!readRect(v, r)) {
        return false;
    }
    if (auto* button = dynamic_cast<ui::Button*>(node)) {
        // One rectangle serves the normal, pressed and disabled pictures of the button, so they
        // should share the same border.
        button->setCapInsets(r);
    } else if (auto* image = dynamic_cast<ui::ImageView*>(node)) {
        image->setCapInsets(r);
    } else if (auto* bar = dynamic_cast<ui::LoadingBar*>(node)) {
        bar->setCapInsets(r);
    } else {
        return false;
    }
    return true;
}

// --- CheckBox ---

bool applyBackground(Context& ctx, Node* node, const Json& v, const std::string& path)
{
    return withImage<ui::CheckBox>(ctx, node, v, path, "background",
        [](ui::CheckBox* c, const std::string& n, ResType t) { c->loadTextureBackGround(n, t); });
}

bool applyBackgroundSelected(Context& ctx, Node* node, const Json& v, const std::string& path)
{
    return withImage<ui::CheckBox>(ctx, node, v, path, "backgroundSelected",
        [](ui::CheckBox* c, const std::string& n, ResType t) { c->loadTextureBackGroundSelected(n, t); });
}

bool applyCross(Context& ctx, Node* node, const Json& v, const std::string& path)
{
    return withImage<ui::CheckBox>(ctx, node, v, path, "cross",
        [](ui::CheckBox* c, const std::string& n, ResType t) { c->loadTextureFrontCross(n, t); });
}

bool applyBackgroundDisabled(Context& ctx, Node* node, const Json& v, const std::string& path)
{
    return withImage<ui::CheckBox>(ctx, node, v, path, "backgroundDisabled",
        [](ui::CheckBox* c, const std::string& n, ResType t) { c->loadTextureBackGroundDisabled(n, t); });
}

bool applyCrossDisabled(Context& ctx, Node* node, const Json& v, const std::string& path)
{
    return withImage<ui::CheckBox>(ctx, node, v, path, "crossDisabled",
        [](ui::CheckBox* c, const std::string& n, ResType t) { c->loadTextureFrontCrossDisabled(n, t); });
}

bool applySelected(Context&, Node* node, const Json& v, const std::string&)
{
    return withBool<ui::CheckBox>(node, v, [](ui::CheckBox* c, bool b) { c->setSelected(b); });
}

// --- ImageView and LoadingBar ---

bool applyWidgetImage(Context& ctx, Node* node, const Json& v, const std::string& path)
{
    // The image key belongs to two classes. The loading bar is picked out here; for the rest, the
    // cast inside withImage accepts an ImageView and gives false for other nodes.
    if (dynamic_cast<ui::LoadingBar*>(node)) {
        return withImage<ui::LoadingBar>(ctx, node, v, path, "image",
            [](ui::LoadingBar* b, const std::string& n, ResType t) { b->loadTexture(n, t); });
    }
    return withImage<ui::ImageView>(
        ctx, node, v, path, "image", [](ui::ImageView* i, const std::string& n, ResType t) { i->loadTexture(n, t); });
}

bool applyPercent(Context&, Node* node, const Json& v, const std::string&)
{
    float f;
    // Both ends count as valid, so 0 and 100 pass, and a value outside is refused instead of being
    // clamped.
    if (!readNumber(v, f) || f < 0 || f > 100) {
        return false;
    }
    if (auto* bar = dynamic_cast<ui::LoadingBar*>(node)) {
        bar->setPercent(f);
    } else if (auto* slider = dynamic_cast<ui::Slider*>(node)) {
        // A slider holds whole percents while a loading bar keeps the fraction. Adding a half
        // before the cut rounds to the nearest, as f is not negative: 49.4 gives 49 and 49.5 gives
        // 50.
        slider->setPercent(static_cast<int>(f + 0.5f));
    } else {
        return false;
    }
    return true;
}

// Handles direction for a loading bar; scroll views and lists use the same key with other words,
// through applyScrollDirection.
bool applyBarDirection(Context&, Node* node, const Json& v, const std::string&)
{
    auto* bar = dynamic_cast<ui::LoadingBar*>(node);
    std::string d;
    if (!bar || !readString(v, d) || (d != "left" && d != "right")) {
        return false;
    }
    // The test above left just two possible words, so whatever is not "left" is "right".
    bar->setDirection(d == "left" ? ui::LoadingBar::Direction::LEFT : ui::LoadingBar::Direction::RIGHT);
    return true;
}

// --- Slider ---

bool applySliderBar(Context& ctx, Node* node, const Json& v, const std::string& path)
{
    return withImage<ui::Slider>(
        ctx, node, v, path, "bar", [](ui::Slider* s, const std::string& n, ResType t) { s->loadBarTexture(n, t); });
}

bool applySliderProgress(Context& ctx, Node* node, const Json& v, const std::string& path)
{
    return withImage<ui::Slider>(ctx, node, v, path, "progressBar",
        [](ui::Slider* s, const std::string& n, ResType t) { s->loadProgressBarTexture(n, t); });
}

bool applySliderBall(Context& ctx, Node* node, const Json& v, const std::string& path)
{
    // The plain ball is the slider's normal state; the two appliers that follow fill its pressed
    // and disabled states through separate loaders.
    return withImage<ui::Slider>(ctx, node, v, path, "ball",
        [](ui::Slider* s, const std::string& n, ResType t) { s->loadSlidBallTextureNormal(n, t); });
}

bool applySliderBallPressed(Context& ctx, Node* node, const Json& v, const std::string& path)
{
    return withImage<ui::Slider>(ctx, node, v, path, "ballPressed",
        [](ui::Slider* s, const std::string& n, ResType t) { s->loadSlidBallTexturePressed(n, t); });
}

bool applySliderBallDisabled(Context& ctx, Node* node, const Json& v, const std::string& path)
{
    return withImage<ui::Slider>(ctx, node, v, path, "ballDisabled",
        [](ui::Slider* s, const std::string& n, ResType t) { s->loadSlidBallTextureDisabled(n, t); });
}

// --- panels ---

bool applyBackgroundColor(Context&, Node* node, const Json& v, const std::string&)
{
    // ListView and ScrollView derive from Layout, so this cast and those of the other background
    // keys cover all the panel types.
    return withColor<ui::Layout>(node, v, [](ui::Layout* l, const Color3B& c) {
        // A Layout starts with the colour type NONE, which draws no background. Without this line
        // the colour would be stored and not shown.
        l->setBackGroundColorType(ui::Layout::BackGroundColorType::SOLID);
        l->setBackGroundColor(c);
    });
}

bool applyBackgroundOpacity(Context&, Node* node, const Json& v, const std::string&)
{
    auto* l = dynamic_cast<ui::Layout*>(node);
    int o;
    // The range is tested while o is still an int; after the cast to a byte, 256 would have
    // wrapped to 0 and passed for transparent.
    if (!l || !readInt(v, o) || o < 0 || o > 255) {
        return false;
    }
    // Opacity alone shows nothing, because it does not select a colour type; backgroundColor does
    // that, and its row comes earlier in the table.
    l->setBackGroundColorOpacity(static_cast<GLubyte>(o));
    return true;
}

bool applyBackgroundImage(Context& ctx, Node* node, const Json& v, const std::string& path)
{
    return withImage<ui::Layout>(ctx, node, v, path, "backgroundImage",
        [](ui::Layout* l, const std::string& n, ResType t) { l->setBackGroundImage(n, t); });
}

bool applyClipping(Context&, Node* node, const Json& v, const std::string&)
{
    return withBool<ui::Layout>(node, v, [](ui::Layout* l, bool b) { l->setClippingEnabled(b); });
}

bool applyScrollDirection(Context&, Node* node, const Json& v, const std::string&)
{
    // A ListView is a ScrollView too, so the cast lets both in and the list has to be told apart
    // further down.
    auto* s = dynamic_cast<ui::ScrollView*>(node);
    std::string d;
    if (!s || !readString(v, d)) {
        return false;
    }
    using Dir = ui::ScrollView::Direction;
    if (d == "vertical") {
        // setDirection is virtual, and on a list it also turns the axis along which the items are
        // laid out.
        s->setDirection(Dir::VERTICAL);
    } else if (d == "horizontal") {
        s->setDirection(Dir::HORIZONTAL);
    } else if (d == "both" && !dynamic_cast<ui::ListView*>(node)) {
        s->setDirection(Dir::BOTH);
    } else if (d == "none" && !dynamic_cast<ui::ListView*>(node)) {
        s->setDirection(Dir::NONE);
    } else {
        return false;
    }
    return true;
}

// The inner container is raised to the view's size on each side where it would be smaller:
// innerSize [200, 800] in a view of 300 by 200 becomes 300 by 800. The view must therefore have
// its final size by now.
bool applyInnerSize(Context&, Node* node, const Json& v, const std::string&)
{
    return withSize<ui::ScrollView>(
        node, v, [](ui::ScrollView* s, const Size& size) { s->setInnerContainerSize(size); });
}

bool applyBounce(Context&, Node* node, const Json& v, const std::string&)
{
    return withBool<ui::ScrollView>(node, v, [](ui::ScrollView* s, bool b) { s->setBounceEnabled(b); });
}

bool applyPaging(Context&, Node* node, const Json& v, const std::string&)
{
    return withBool<ui::ScrollView>(node, v, [](ui::ScrollView* s, bool b) { s->setPagingEnabled(b); });
}

bool applyScrollBar(Context&, Node* node, const Json& v, const std::string&)
{
    return withBool<ui::ScrollView>(node, v, [](ui::ScrollView* s, bool b) { s->setScrollBarEnabled(b); });
}

// Sets the gap between neighbouring items of the list.
bool applyItemsMargin(Context&, Node* node, const Json& v, const std::string&)
{
    return withNumber<ui::ListView>(node, v, [](ui::ListView* l, float f) { l->setItemsMargin(f); });
}

bool applyGravity(Context&, Node* node, const Json& v, const std::string&)
{
    auto* l = dynamic_cast<ui::ListView*>(node);
    std::string g;
    if (!l || !readString(v, g)) {
        return false;
    }
    using G = ui::ListView::Gravity;
    // The first three names place items across a vertical list and the last three across a
    // horizontal one. The pair is not checked against the list's direction here, so a name for the
    // other axis is accepted as well.
    const std::pair<const char*, G> names[] = {
        {"left", G::LEFT},
        {"right", G::RIGHT},
        {"centerHorizontal", G::CENTER_HORIZONTAL},
        {"top", G::TOP},
        {"bottom", G::BOTTOM},
        {"centerVertical", G::CENTER_VERTICAL},
    };
    for (const auto& n : names) {
        // g is a std::string, so this compares the characters and not the pointers. An unknown
        // word runs through the loop and leaves the list unchanged.
        if (g == n.first) {
            l->setGravity(n.second);
            return true;
        }
    }
    return false;
}

// --- texts ---

bool applyText(Context&, Node* node, const Json& v, const std::string&)
{
    std::string s;
    if (!readString(v, s)) {
        return false;
    }
    // The text classes share no base with a setString, so they are tried in turn. For a TextAtlas
    // the key counts as applied though nothing is set, which keeps the caller from reporting it as
    // a bad value.
    if (auto* t = dynamic_cast<ui::Text*>(node)) {
        t->setString(s);
    } else if (auto* f = dynamic_cast<ui::TextField*>(node)) {
        f->setString(s);
    } else if (auto* b = dynamic_cast<ui::TextBMFont*>(node)) {
        b->setString(s);
    } else if (!dynamic_cast<ui::TextAtlas*>(node)) {
        // A TextAtlas reads its text while it is made.
        return false;
    }
    return true;
}

bool applyFont(Context&, Node* node, const Json& v, const std::string&)
{
    std::string s;
    // An empty font name is treated as a wrong value, so the widget keeps the font it has.
    if (!readString(v, s) || s.empty()) {
        return false;
    }
    if (auto* t = dynamic_cast<ui::Text*>(node)) {
        t->setFontName(s);
    } else if (auto* f = dynamic_cast<ui::TextField*>(node)) {
        f->setFontName(s);
    } else {
        return false;
    }
    return true;
}

bool applyFontSize(Context&, Node* node, const Json& v, const std::string&)
{
    float size;
    // Zero and negative sizes are refused before a class is looked at.
    if (!readNumber(v, size) || size <= 0) {
        return false;
    }
    if (auto* t = dynamic_cast<ui::Text*>(node)) {
        t->setFontSize(size);
    } else if (auto* f = dynamic_cast<ui::TextField*>(node)) {
        // TextField takes a whole size, so it is rounded to the nearest: 23.6 becomes 24 here,
        // while Text and TextBMFont keep 23.6.
        f->setFontSize(static_cast<int>(size + 0.5f));
    } else if (auto* b = dynamic_cast<ui::TextBMFont*>(node)) {
        b->setFontSize(size);
    } else {
        return false;
    }
    return true;
}

bool applyTextColor(Context&, Node* node, const Json& v, const std::string&)
{
    Color3B c;
    if (!readColor(v, c)) {
        return false;
    }
    if (auto* t = dynamic_cast<ui::Text*>(node)) {
        // A layout colour has three channels and setTextColor wants four, so alpha is filled in as
        // fully opaque.
        t->setTextColor(Color4B(c, 255));
    } else if (auto* f = dynamic_cast<ui::TextField*>(node)) {
        f->setTextColor(Color4B(c, 255));
    } else {
        return false;
    }
    return true;
}

bool applyAreaSize(Context&, Node* node, const Json& v, const std::string&)
{
    Size s;
    if (!readSize(v, s)) {
        return false;
    }
    if (auto* t = dynamic_cast<ui::Text*>(node)) {
        // A side of 0 is allowed and leaves that direction open: with [200, 0] the text wraps at a
        // width of 200 and its height follows from the lines.
        t->setTextAreaSize(s);
    } else if (auto* f = dynamic_cast<ui::TextField*>(node)) {
        f->setTextAreaSize(s);
    } else {
        return false;
    }
    return true;
}

bool applyHAlign(Context&, Node* node, const Json& v, const std::string&)
{
    TextHAlignment a;
    if (!readHAlign(v, a)) {
        return false;
    }
    if (auto* t = dynamic_cast<ui::Text*>(node)) {
        // The alignment works inside the text area, so it shows on lines narrower than that area.
        t->setTextHorizontalAlignment(a);
    } else if (auto* f = dynamic_cast<ui::TextField*>(node)) {
        f->setTextHorizontalAlignment(a);
    } else {
        return false;
    }
    return true;
}

bool applyVAlign(Context&, Node* node, const Json& v, const std::string&)
{
    TextVAlignment a;
    if (!readVAlign(v, a)) {
        return false;
    }
    if (auto* t = dynamic_cast<ui::Text*>(node)) {
        t->setTextVerticalAlignment(a);
    } else if (auto* f = dynamic_cast<ui::TextField*>(node)) {
        f->setTextVerticalAlignment(a);
    } else {
        return false;
    }
    return true;
}

// The fnt row stands before fontSize and text in the table, so both are applied to a label that
// already has its glyphs.
bool applyFnt(Context&, Node* node, const Json& v, const std::string&)
{
    return withString<ui::TextBMFont>(node, v, [](ui::TextBMFont* b, const std::string& s) { b->setFntFile(s); });
}

// The placeholder is what the field shows while it has no text.
bool applyPlaceholder(Context&, Node* node, const Json& v, const std::string&)
{
    return withString<ui::TextField>(node, v, [](ui::TextField* f, const std::string& s) { f->setPlaceHolder(s); });
}

bool applyPlaceholderColor(Context&, Node* node, const Json& v, const std::string&)
{
    return withColor<ui::TextField>(node, v, [](ui::TextField* f, const Color3B& c) { f->setPlaceHolderColor(c); });
}

bool applyMaxLength(Context&, Node* node, const Json& v, const std::string&)
{
    auto* f = dynamic_cast<ui::TextField*>(node);
    int n;
    // The smallest limit is 1; a layout that wants no limit leaves the key out.
    if (!f || !readInt(v, n) || n < 1) {
        return false;
    }
    // The number takes effect just while the limit is enabled, so both calls are needed.
    f->setMaxLengthEnabled(true);
    f->setMaxLength(n);
    return true;
}

bool applyPassword(Context&, Node* node, const Json& v, const std::string&)
{
    return withBool<ui::TextField>(node, v, [](ui::TextField* f, bool b) { f->setPasswordEnabled(b); });
}

bool applyPasswordChar(Context&, Node* node, const Json& v, const std::string&)
{
    auto* f = dynamic_cast<ui::TextField*>(node);
    std::string s;
    // Needs at least one character but does not insist on exactly one; the string goes on whole.
    if (!f || !readString(v, s) || s.empty()) {
        return false;
    }
    // Sets what the mask looks like and does not turn it on: without "password": true the text
    // stays readable.
    f->setPasswordStyleText(s.c_str());
    return true;
}

// For the rows whose appliers handle Text and TextField and return false for the rest. A type
// added here needs a branch in those appliers as well.
constexpr uint32_t kTextWidgets = T_TEXT | T_TEXTFIELD;

} // namespace

const std::vector<NodeType>& widgetTypes()
{
    // Built at the first call and kept until the program ends, so the reference stays valid and no
    // other file's static setup can find it unbuilt. "Layout" and "Panel" are two names for one
    // type: same bit, same maker.
    static const std::vector<NodeType> types = {
        {"Button", T_BUTTON, make<ui::Button>},
        {"CheckBox", T_CHECKBOX, make<ui::CheckBox>},
        {"ImageView", T_IMAGEVIEW, make<ui::ImageView>},
        {"Layout", T_LAYOUT, make<ui::Layout>},
        {"Panel", T_LAYOUT, make<ui::Layout>},
        {"ListView", T_LISTVIEW, make<ui::ListView>},
        {"ScrollView", T_SCROLLVIEW, make<ui::ScrollView>},
        {"Text", T_TEXT, make<ui::Text>},
        {"TextAtlas", T_TEXTATLAS, makeTextAtlas},
        {"TextBMFont", T_TEXTBMFONT, make<ui::TextBMFont>},
        {"TextField", T_TEXTFIELD, make<ui::TextField>},
        {"LoadingBar", T_LOADINGBAR, make<ui::LoadingBar>},
        {"Slider", T_SLIDER, make<ui::Slider>},
    };
    return types;
}

// A row's types mask must agree with the casts in its applier: a type named here but not handled
// there makes a good value look like one of the wrong kind.
const std::vector<KeyDef>& widgetKeys()
{
    // Row order is part of the behaviour, as it decides the order within a phase. A button whose
    // object lists size before normal still loads the picture first, CONTENT being 0 and GEOMETRY
    // 1. A key alone does not identify a row: direction stands here twice with masks that don't
    // overlap, 1024 + 512 for the scroll views and 32768 for the loading bar. The size row clears
    // the TextAtlas bit, so that type takes no size from the layout.
    static const std::vector<KeyDef> keys = {
        // read while making the node
        {"charMap", T_TEXTATLAS, CONTENT, nullptr},
        {"itemSize", T_TEXTATLAS, CONTENT, nullptr},
        {"startChar", T_TEXTATLAS, CONTENT, nullptr},
        // pictures and texts first: they give a widget its own size
        {"normal", T_BUTTON, CONTENT, applyNormal},
        {"pressed", T_BUTTON, CONTENT, applyPressed},
        {"disabled", T_BUTTON, CONTENT, applyDisabled},
        {"background", T_CHECKBOX, CONTENT, applyBackground},
        {"backgroundSelected", T_CHECKBOX, CONTENT, applyBackgroundSelected},
        {"cross", T_CHECKBOX, CONTENT, applyCross},
        {"backgroundDisabled", T_CHECKBOX, CONTENT, applyBackgroundDisabled},
        {"crossDisabled", T_CHECKBOX, CONTENT, applyCrossDisabled},
        {"image", T_IMAGEVIEW | T_LOADINGBAR, CONTENT, applyWidgetImage},
        {"bar", T_SLIDER, CONTENT, applySliderBar},
        {"progressBar", T_SLIDER, CONTENT, applySliderProgress},
        {"ball", T_SLIDER, CONTENT, applySliderBall},
        {"ballPressed", T_SLIDER, CONTENT, applySliderBallPressed},
        {"ballDisabled", T_SLIDER, CONTENT, applySliderBallDisabled},
        {"backgroundImage", T_PANELS, CONTENT, applyBackgroundImage},
        {"scale9", T_BUTTON | T_IMAGEVIEW | T_LOADINGBAR, CONTENT, applyScale9},
        {"capInsets", T_BUTTON | T_IMAGEVIEW | T_LOADINGBAR, CONTENT, applyCapInsets},
        {"fnt", T_TEXTBMFONT, CONTENT, applyFnt},
        {"font", kTextWidgets, CONTENT, applyFont},
        {"fontSize", kTextWidgets | T_TEXTBMFONT, CONTENT, applyFontSize},
        {"text", kTextWidgets | T_TEXTBMFONT | T_TEXTATLAS, CONTENT, applyText},
        {"placeholder", T_TEXTFIELD, CONTENT, applyPlaceholder},
        {"placeholderColor", T_TEXTFIELD, CONTENT, applyPlaceholderColor},
        {"maxLength", T_TEXTFIELD, CONTENT, applyMaxLength},
        {"password", T_TEXTFIELD, CONTENT, applyPassword},
        {"passwordChar", T_TEXTFIELD, CONTENT, applyPasswordChar},
        {"textColor", kTextWidgets, CONTENT, applyTextColor},
        {"hAlign", kTextWidgets, CONTENT, applyHAlign},
        {"vAlign", kTextWidgets, CONTENT, applyVAlign},
        {"areaSize", kTextWidgets, CONTENT, applyAreaSize},
        {"title", T_BUTTON, CONTENT, applyTitle},
        {"titleFont", T_BUTTON, CONTENT, applyTitleFont},
        {"titleFontSize", T_BUTTON, CONTENT, applyTitleFontSize},
        {"titleColor", T_BUTTON, CONTENT, applyTitleColor},
        {"zoomOnPress", T_BUTTON, CONTENT, applyZoomOnPress},
        {"backgroundColor", T_PANELS, CONTENT, applyBackgroundColor},
        {"backgroundOpacity", T_PANELS, CONTENT, applyBackgroundOpacity},
        {"clipping", T_PANELS, CONTENT, applyClipping},
        {"direction", T_SCROLLVIEW | T_LISTVIEW, CONTENT, applyScrollDirection},
        {"direction", T_LOADINGBAR, CONTENT, applyBarDirection},
        {"bounce", T_SCROLLVIEW | T_LISTVIEW, CONTENT, applyBounce},
        {"scrollBar", T_SCROLLVIEW | T_LISTVIEW, CONTENT, applyScrollBar},
        {"paging", T_SCROLLVIEW, CONTENT, applyPaging},
        {"itemsMargin", T_LISTVIEW, CONTENT, applyItemsMargin},
        {"gravity", T_LISTVIEW, CONTENT, applyGravity},
        {"flipX", T_BUTTON | T_IMAGEVIEW, CONTENT, applyWidgetFlipX},
        {"flipY", T_BUTTON | T_IMAGEVIEW, CONTENT, applyWidgetFlipY},
        // then the size the layout gives
        {"size", T_WIDGETS & ~T_TEXTATLAS, GEOMETRY, applyWidgetSize},
        // after the size: an inner container is at least as big as its view
        {"innerSize", T_SCROLLVIEW, LATE, applyInnerSize},
        {"percent", T_LOADINGBAR | T_SLIDER, LATE, applyPercent},
        {"selected", T_CHECKBOX, LATE, applySelected},
        {"touchEnabled", T_WIDGETS, LATE, applyTouchEnabled},
        {"swallowTouches", T_WIDGETS, LATE, applySwallowTouches},
        {"bright", T_WIDGETS, LATE, applyBright},
        {"enabled", T_WIDGETS, LATE, applyEnabled},
    };
    return keys;
}

} // namespace layoutreader
} // namespace cocos2d
