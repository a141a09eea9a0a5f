// The layout loader. The format is described in engine/cocostudio/README.md;
// the tables below are the list of node types and keys it accepts.
#include "cocostudio/ActionTimeline/CSLoader.h"

#include <rapidjson/error/en.h>

#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string_view>
#include <unordered_map>

#include "2d/Layer.h"
#include "2d/Node.h"
#include "2d/ProgressTimer.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrameCache.h"
#include "base/Log.h"
#include "cocostudio/ActionTimeline/ActionTimeline.h"
#include "cocostudio/LayoutNodeInfo.h"
#include "cocostudio/LayoutReader.h"
#include "platform/FileUtils.h"

namespace cocos2d {

namespace layoutreader {

// Builds "file: path: message", leaving the path out when it is empty. The line goes to the
// caller's list when there is one, and to the log unless this is a check run, so checkLayout
// reports without logging.
void Context::problem(const std::string& path, const std::string& message)
{
    std::string line = file;
    if (!path.empty()) {
        line += ": " + path;
    }
    line += ": " + message;
    if (problems) {
        problems->push_back(line);
    }
    if (!checking) {
        log("CSLoader: %s", line.c_str());
    }
}

// Looks for the image only in a check run; a normal load returns true at once and leaves a missing
// image to the call that loads it. On false the problem is already reported, so callers need not
// add a message.
bool Context::useImage(const ImageRef& image, const std::string& path, const char* key)
{
    if (!checking) {
        return true;
    }
    if (image.name.empty()) {
        problem(path, std::string("\"") + key + "\" names no image");
        return false;
    }
    if (image.frame) {
        // The sheets a layout lists must be in the cache by now, which is why loadSheets runs
        // before any node or track is read.
        if (!SpriteFrameCache::getInstance()->findSpriteFrame(image.name)) {
            problem(path, std::string("\"") + key + "\": frame \"" + image.name + "\" is in no sheet");
            return false;
        }
    } else if (!FileUtils::getInstance()->isFileExist(image.name)) {
        problem(path, std::string("\"") + key + "\": image file \"" + image.name + "\" not found");
        return false;
    }
    return true;
}

// Tags are keyed by the address of the JSON object, so object must belong to the same parsed
// document that actionTags came from. An object without an entry gives 0.
int Context::actionTagOf(const Json* object) const
{
    if (!actionTags) {
        return 0;
    }
    auto it = actionTags->find(object);
    return it == actionTags->end() ? 0 : it->second;
}

bool readNumber(const Json& v, float& out)
{
    if (!v.IsNumber()) {
        return false;
    }
    out = static_cast<float>(v.GetDouble());
    return true;
}

// RapidJSON counts a number as int only when it is written without a fraction and fits the type,
// so 1.0 and 3000000000 are both refused.
bool readInt(const Json& v, int& out)
{
    if (!v.IsInt()) {
        return false;
    }
    out = v.GetInt();
    return true;
}

bool readBool(const Json& v, bool& out)
{
    if (!v.IsBool()) {
        return false;
    }
    out = v.GetBool();
    return true;
}

bool readString(const Json& v, std::string& out)
{
    if (!v.IsString()) {
        return false;
    }
    // Copies by length, so a text with an embedded zero character is not cut short.
    out.assign(v.GetString(), v.GetStringLength());
    return true;
}

bool readVec2(const Json& v, Vec2& out)
{
    // The array and size tests come first because RapidJSON asserts on Size() or an index used on
    // another kind of value.
    if (!v.IsArray() || v.Size() != 2 || !v[0].IsNumber() || !v[1].IsNumber()) {
        return false;
    }
    out = Vec2(static_cast<float>(v[0].GetDouble()), static_cast<float>(v[1].GetDouble()));
    return true;
}

bool readSize(const Json& v, Size& out)
{
    Vec2 p;
    // Widths and heights may be zero but not negative.
    if (!readVec2(v, p) || p.x < 0 || p.y < 0) {
        return false;
    }
    out = Size(p.x, p.y);
    return true;
}

namespace {

int hexDigit(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// The range is tested before the cast, which would otherwise wrap 256 to 0.
bool readChannel(const Json& v, GLubyte& out)
{
    if (!v.IsInt() || v.GetInt() < 0 || v.GetInt() > 255) {
        return false;
    }
    out = static_cast<GLubyte>(v.GetInt());
    return true;
}

} // namespace

// Takes "#rrggbb" or three whole numbers from 0 to 255. "#ff8000" gives 15 * 16 + 15 = 255, 8 * 16
// + 0 = 128 and 0. Short forms and an alpha part are refused by the length test.
bool readColor(const Json& v, Color3B& out)
{
    if (v.IsString()) {
        const char* s = v.GetString();
        if (v.GetStringLength() != 7 || s[0] != '#') {
            return false;
        }
        int d[6];
        for (int i = 0; i < 6; ++i) {
            if ((d[i] = hexDigit(s[i + 1])) < 0) {
                return false;
            }
        }
        out = Color3B(static_cast<GLubyte>(d[0] * 16 + d[1]), static_cast<GLubyte>(d[2] * 16 + d[3]),
            static_cast<GLubyte>(d[4] * 16 + d[5]));
        return true;
    }
    if (v.IsArray() && v.Size() == 3) {
        // Read into a local first, so an array with one bad channel leaves out as it was.
        Color3B c;
        if (readChannel(v[0], c.r) && readChannel(v[1], c.g) && readChannel(v[2], c.b)) {
            out = c;
            return true;
        }
    }
    return false;
}

// A plain string means a file; an object must hold exactly one member, "file" or "frame", with a
// non-empty text. A second member makes the whole value bad, even if the first is right.
bool readImage(const Json& v, ImageRef& out)
{
    if (v.IsString()) {
        out.name.assign(v.GetString(), v.GetStringLength());
        out.frame = false;
        return !out.name.empty();
    }
    if (v.IsObject() && v.MemberCount() == 1) {
        const auto& m = *v.MemberBegin();
        std::string kind(m.name.GetString(), m.name.GetStringLength());
        if ((kind == "file" || kind == "frame") && m.value.IsString() && m.value.GetStringLength() > 0) {
            out.name.assign(m.value.GetString(), m.value.GetStringLength());
            out.frame = kind == "frame";
            return true;
        }
    }
    return false;
}

// The kind test is needed because RapidJSON asserts when FindMember is used on something that is
// not an object. The pointer leads into the document and is valid only while that lives.
const Json* member(const Json& object, const char* key)
{
    if (!object.IsObject()) {
        return nullptr;
    }
    auto it = object.FindMember(key);
    return it == object.MemberEnd() ? nullptr : &it->value;
}

// The result and present answer different questions. False means a malformed value; a missing key
// gives true with present false, and so does an image that useImage refused. Callers should look
// at present before using out.
bool imageMember(
    Context& ctx, const Json& object, const char* key, const std::string& path, ImageRef& out, bool& present)
{
    present = false;
    const Json* v = member(object, key);
    if (!v) {
        return true;
    }
    if (!readImage(*v, out)) {
        ctx.problem(path,
            std::string("bad value for \"") + key + "\" (expected \"file.png\", {\"file\": ...} or {\"frame\": ...})");
        return false;
    }
    present = ctx.useImage(out, path, key);
    return true;
}

} // namespace layoutreader

using namespace layoutreader;

namespace {

// --- makers of the plain node types ---

Node* makeNode(Context&, const Json&, const std::string&) { return Node::create(); }

Node* makeLayer(Context&, const Json&, const std::string&) { return Layer::create(); }

Node* makeLayerColor(Context&, const Json&, const std::string&)
{
    // Opaque white until the layout says otherwise, as every other node.
    return LayerColor::create(Color4B(255, 255, 255, 255));
}

Sprite* spriteOf(Context& ctx, const Json& object, const std::string& path, const char* key)
{
    ImageRef image;
    bool present = false;
    // The result can be ignored, since a bad value is already reported and leaves present false,
    // which yields an empty sprite.
    imageMember(ctx, object, key, path, image, present);
    if (!present) {
        return Sprite::create();
    }
    return image.frame ? Sprite::createWithSpriteFrameName(image.name) : Sprite::create(image.name);
}

Node* makeSprite(Context& ctx, const Json& object, const std::string& path)
{
    return spriteOf(ctx, object, path, "image");
}

// The timer draws through a sprite, so its "image" key is read here and not by the key table.
Node* makeProgressTimer(Context& ctx, const Json& object, const std::string& path)
{
    return ProgressTimer::create(spriteOf(ctx, object, path, "image"));
}

// Ties each type name to its bit, which key masks are tested against, and its maker. findType
// hands out pointers into this list, so it must not change once built.
const std::vector<NodeType>& plainTypes()
{
    static const std::vector<NodeType> types = {
        {"Node", T_NODE, makeNode},
        {"Sprite", T_SPRITE, makeSprite},
        {"Layer", T_LAYER, makeLayer},
        {"LayerColor", T_LAYER_COLOR, makeLayerColor},
        {"ProgressTimer", T_PROGRESS_TIMER, makeProgressTimer},
    };
    return types;
}

// --- keys every node has ---

bool applyTag(Context&, Node* node, const Json& v, const std::string&)
{
    int tag;
    // As in the other apply functions, false makes Builder::build report a bad value and go on;
    // the node keeps the setting it had.
    if (!readInt(v, tag)) {
        return false;
    }
    node->setTag(tag);
    return true;
}

bool applySize(Context&, Node* node, const Json& v, const std::string&)
{
    Size s;
    if (!readSize(v, s)) {
        return false;
    }
    node->setContentSize(s);
    return true;
}

bool applyAnchor(Context&, Node* node, const Json& v, const std::string&)
{
    Vec2 p;
    if (!readVec2(v, p)) {
        return false;
    }
    node->setAnchorPoint(p);
    return true;
}

bool applyPosition(Context&, Node* node, const Json& v, const std::string&)
{
    Vec2 p;
    if (!readVec2(v, p)) {
        return false;
    }
    node->setPosition(p);
    return true;
}

bool applyScale(Context&, Node* node, const Json& v, const std::string&)
{
    float s;
    Vec2 xy;
    // One number scales both axes, a pair scales them apart: 2 means 2 by 2, [2, 0.5] means twice
    // as wide and half as high.
    if (readNumber(v, s)) {
        node->setScale(s);
        return true;
    }
    if (readVec2(v, xy)) {
        node->setScale(xy.x, xy.y);
        return true;
    }
    return false;
}

bool applyRotation(Context&, Node* node, const Json& v, const std::string&)
{
    float r;
    if (!readNumber(v, r)) {
        return false;
    }
    node->setRotation(r);
    return true;
}

bool applyZOrder(Context&, Node* node, const Json& v, const std::string&)
{
    int z;
    if (!readInt(v, z)) {
        return false;
    }
    node->setLocalZOrder(z);
    return true;
}

bool applyVisible(Context&, Node* node, const Json& v, const std::string&)
{
    bool b;
    if (!readBool(v, b)) {
        return false;
    }
    node->setVisible(b);
    return true;
}

bool applyOpacity(Context&, Node* node, const Json& v, const std::string&)
{
    GLubyte o;
    // Whole numbers from 0 to 255 only, so 127.5 is refused here although an opacity key in a
    // timeline may hold it.
    if (!readChannel(v, o)) {
        return false;
    }
    node->setOpacity(o);
    return true;
}

bool applyColor(Context&, Node* node, const Json& v, const std::string&)
{
    Color3B c;
    if (!readColor(v, c)) {
        return false;
    }
    node->setColor(c);
    return true;
}

bool applyCascadeOpacity(Context&, Node* node, const Json& v, const std::string&)
{
    // Builder::build turns both cascades on before the keys are applied, so in practice this key
    // serves to turn one off.
    bool b;
    if (!readBool(v, b)) {
        return false;
    }
    node->setCascadeOpacityEnabled(b);
    return true;
}

bool applyCascadeColor(Context&, Node* node, const Json& v, const std::string&)
{
    bool b;
    if (!readBool(v, b)) {
        return false;
    }
    node->setCascadeColorEnabled(b);
    return true;
}

// --- sprites ---

bool applySpriteFlipX(Context&, Node* node, const Json& v, const std::string&)
{
    bool b;
    auto* s = dynamic_cast<Sprite*>(node);
    // The key table already limits this to sprites; the cast is tested as well, so a wrong mask
    // gives a reported problem and not a null access.
    if (!s || !readBool(v, b)) {
        return false;
    }
    s->setFlippedX(b);
    return true;
}

bool applySpriteFlipY(Context&, Node* node, const Json& v, const std::string&)
{
    bool b;
    auto* s = dynamic_cast<Sprite*>(node);
    if (!s || !readBool(v, b)) {
        return false;
    }
    s->setFlippedY(b);
    return true;
}

// --- progress timers ---

bool applyProgressType(Context&, Node* node, const Json& v, const std::string&)
{
    std::string s;
    auto* p = dynamic_cast<ProgressTimer*>(node);
    // Only the two exact names pass, so the choice below can treat anything but "radial" as "bar".
    if (!p || !readString(v, s) || (s != "radial" && s != "bar")) {
        return false;
    }
    p->setType(s == "radial" ? ProgressTimer::Type::RADIAL : ProgressTimer::Type::BAR);
    return true;
}

bool applyPercentage(Context&, Node* node, const Json& v, const std::string&)
{
    float f;
    auto* p = dynamic_cast<ProgressTimer*>(node);
    // Both ends are allowed: 0 and 100 pass, 100.5 is refused.
    if (!p || !readNumber(v, f) || f < 0 || f > 100) {
        return false;
    }
    p->setPercentage(f);
    return true;
}

bool applyMidpoint(Context&, Node* node, const Json& v, const std::string&)
{
    Vec2 m;
    auto* p = dynamic_cast<ProgressTimer*>(node);
    if (!p || !readVec2(v, m)) {
        return false;
    }
    p->setMidpoint(m);
    return true;
}

bool applyBarChangeRate(Context&, Node* node, const Json& v, const std::string&)
{
    Vec2 m;
    auto* p = dynamic_cast<ProgressTimer*>(node);
    if (!p || !readVec2(v, m)) {
        return false;
    }
    p->setBarChangeRate(m);
    return true;
}

bool applyReverse(Context&, Node* node, const Json& v, const std::string&)
{
    bool b;
    auto* p = dynamic_cast<ProgressTimer*>(node);
    if (!p || !readBool(v, b)) {
        return false;
    }
    p->setReverseDirection(b);
    return true;
}

// Types that size themselves from their image (widgets have a "size" of their own).
constexpr uint32_t kSelfSized = T_SPRITE | T_PROGRESS_TIMER;

// A key applies to the types whose bit is in its mask. A null function marks a key that is read
// elsewhere; it still needs its row, or build would report it as unknown. Within a phase, keys are
// applied in the order of the rows, so for a progress timer the type is set before the percentage.
const std::vector<KeyDef>& plainKeys()
{
    static const std::vector<KeyDef> keys = {
        // read while making the node
        {"type", T_ALL, CONTENT, nullptr},
        {"name", T_ALL, CONTENT, nullptr},
        {"actionTag", T_ALL, CONTENT, nullptr},
        {"children", T_ALL, CONTENT, nullptr},
        {"image", T_SPRITE | T_PROGRESS_TIMER, CONTENT, nullptr},
        {"tag", T_ALL, CONTENT, applyTag},
        {"progressType", T_PROGRESS_TIMER, CONTENT, applyProgressType},
        {"midpoint", T_PROGRESS_TIMER, CONTENT, applyMidpoint},
        {"barChangeRate", T_PROGRESS_TIMER, CONTENT, applyBarChangeRate},
        {"reverse", T_PROGRESS_TIMER, CONTENT, applyReverse},
        {"percentage", T_PROGRESS_TIMER, CONTENT, applyPercentage},
        {"flipX", T_SPRITE, CONTENT, applySpriteFlipX},
        {"flipY", T_SPRITE, CONTENT, applySpriteFlipY},
        {"size", T_ALL & ~kSelfSized & ~T_WIDGETS, GEOMETRY, applySize},
        {"anchor", T_ALL, GEOMETRY, applyAnchor},
        {"position", T_ALL, GEOMETRY, applyPosition},
        {"scale", T_ALL, GEOMETRY, applyScale},
        {"rotation", T_ALL, GEOMETRY, applyRotation},
        {"zOrder", T_ALL, GEOMETRY, applyZOrder},
        {"cascadeOpacity", T_ALL, LOOK, applyCascadeOpacity},
        {"cascadeColor", T_ALL, LOOK, applyCascadeColor},
        {"color", T_ALL, LOOK, applyColor},
        {"opacity", T_ALL, LOOK, applyOpacity},
        {"visible", T_ALL, LOOK, applyVisible},
    };
    return keys;
}

// Names must match exactly, and the plain types are searched before the widgets. The pointer leads
// into the table itself; null means no such type.
const NodeType* findType(const std::string& name)
{
    for (const auto& t : plainTypes()) {
        if (name == t.name) {
            return &t;
        }
    }
    for (const auto& t : widgetTypes()) {
        if (name == t.name) {
            return &t;
        }
    }
    return nullptr;
}

// Every key in application order.
const std::vector<const KeyDef*>& allKeys()
{
    static const std::vector<const KeyDef*> keys = [] {
        std::vector<const KeyDef*> all;
        for (const auto& k : plainKeys()) {
            all.push_back(&k);
        }
        for (const auto& k : widgetKeys()) {
            all.push_back(&k);
        }
        // The stable sort keeps table order within a phase, with plain keys ahead of widget keys,
        // so moving a row can change the order in which settings take effect.
        std::stable_sort(all.begin(), all.end(), [](const KeyDef* a, const KeyDef* b) { return a->phase < b->phase; });
        return all;
    }();
    return keys;
}

// Where each key name stands in allKeys(): a name may serve several types.
// Looked up once per member of a node object, so that building a node costs
// one pass over its members instead of a member search per known key.
const std::map<std::string, std::vector<size_t>, std::less<>>& keyPositions()
{
    // std::less<> lets build look a key up by string_view without making a std::string for each
    // member.
    static const std::map<std::string, std::vector<size_t>, std::less<>> positions = [] {
        std::map<std::string, std::vector<size_t>, std::less<>> byName;
        const auto& keys = allKeys();
        for (size_t i = 0; i < keys.size(); ++i) {
            byName[keys[i]->key].push_back(i);
        }
        return byName;
    }();
    return positions;
}

// --- the document ---

struct NodeEntry {
    // Points into ParsedLayout::doc and also serves as the key into actionTags.
    const Json* object;
    std::string name;
    // Names from the root's children down, joined by "/"; "" for the root.
    std::string path;
};

// Gives "" for a missing name, a name that is not text, or a value that is not an object, so the
// caller need not test first.
std::string nameOf(const Json& object)
{
    const Json* n = object.IsObject() ? member(object, "name") : nullptr;
    return n && n->IsString() ? std::string(n->GetString(), n->GetStringLength()) : std::string();
}

// A readable place for messages: the names from the root down.
std::string displayPath(const std::string& parentPath, const Json& object, size_t index, bool isRoot)
{
    // An unnamed node shows its place in the list, counted from 0: the third child of "Main"
    // without a name becomes "Main/#2".
    std::string name = nameOf(object);
    if (name.empty()) {
        name = isRoot ? std::string("(root)") : "#" + std::to_string(index);
    }
    return isRoot ? name : parentPath + "/" + name;
}

// Real layouts nest a dozen levels; a hostile file nested thousands deep would
// otherwise exhaust the stack while loading and again in every visit of the tree.
static const int kMaxNesting = 64;

// A layout file read once: the parsed document, its nodes in file order, the
// action tags given out, and what reading it found wrong (replayed on every
// load, so each load reports as the first did).
struct ParsedLayout {
    // Owns the memory that root, the entries and the tag map point into, so a ParsedLayout has to
    // stay whole for as long as anyone uses those pointers.
    rapidjson::Document doc;
    // Null when there is no usable layout.
    const Json* root = nullptr;
    std::vector<NodeEntry> entries;
    std::unordered_map<const Json*, int> actionTags;
    // (place, message) as given to Context::problem.
    std::vector<std::pair<std::string, std::string>> problems;
};

// Fills a ParsedLayout once. Messages are stored in it instead of being sent to a Context, because
// the result may be shared by later loads that report to a different place.
class LayoutParser {
public:
    explicit LayoutParser(ParsedLayout& out) : _out(out) {}

    void parse(const std::string& text)
    {
        rapidjson::Document& doc = _out.doc;
        // Comments are accepted in layout files. The iterative flag makes RapidJSON parse without
        // recursion, so deeply nested input does not use up the call stack.
        doc.Parse<rapidjson::kParseCommentsFlag | rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
        if (doc.HasParseError()) {
            char buf[160];
            std::snprintf(buf, sizeof(buf), "not a JSON layout (%s at byte %zu)",
                rapidjson::GetParseError_En(doc.GetParseError()), doc.GetErrorOffset());
            problem("", buf);
            return;
        }
        if (!doc.IsObject()) {
            problem("", "not a JSON layout (the top level is not an object)");
            return;
        }
        for (auto it = doc.MemberBegin(); it != doc.MemberEnd(); ++it) {
            std::string key(it->name.GetString(), it->name.GetStringLength());
            if (key != "root" && key != "sheets" && key != "timeline") {
                // An unknown key is reported but does not stop the load.
                problem("", "unknown top-level key \"" + key + "\"");
            }
        }
        const Json* root = member(doc, "root");
        if (!root || !root->IsObject()) {
            problem("", "no \"root\" node object");
            return;
        }
        // Set only after the checks have passed, since a null root is how Document::load knows
        // there is nothing to build; indexNodes reads it.
        _out.root = root;
        indexNodes();
    }

private:
    void problem(const std::string& path, const std::string& message) { _out.problems.emplace_back(path, message); }

    // Works in two passes over the same list: the first accepts tags written in the file, the
    // second gives a fresh one to each node still without. A node whose tag was bad or already
    // taken gets a fresh tag too, because it was not entered in the first pass.
    void indexNodes()
    {
        // Explicit tags first, so the ones given out stay clear of them.
        std::vector<std::pair<const Json*, std::string>> order;
        collect(*_out.root, "", true, order);
        std::set<int> used;
        for (const auto& o : order) {
            const Json* t = member(*o.first, "actionTag");
            int tag;
            if (!t) {
                continue;
            }
            if (!readInt(*t, tag) || tag < 0) {
                problem(o.second, "bad value for \"actionTag\" (expected a whole number from 0)");
                continue;
            }
            // The first node in file order keeps a tag written twice.
            if (!used.insert(tag).second) {
                problem(o.second, "action tag " + std::to_string(tag) + " is used twice");
                continue;
            }
            _out.actionTags[o.first] = tag;
        }
        // The set is sorted, so rbegin is the highest tag in use. With 3 and 7 taken, the others
        // get 8, 9 and so on; with none taken, counting starts at 1.
        int next = used.empty() ? 1 : *used.rbegin() + 1;
        for (const auto& o : order) {
            if (!_out.actionTags.count(o.first)) {
                _out.actionTags[o.first] = next++;
            }
        }
    }

    // Walks a node before its children and carries two paths. The display path, for messages,
    // starts with the root's name; the name path, which tracks use, leaves the root out. For a
    // button "Ok" in "Panel" under "Main" they are "Main/Panel/Ok" and "Panel/Ok".
    void collect(const Json& object, const std::string& parentPath, bool isRoot,
        std::vector<std::pair<const Json*, std::string>>& order, size_t index = 0, const std::string& namePath = "",
        int depth = 0)
    {
        // The same limit and counting from 0 as in Builder::build, so nodes that get built have an
        // entry and a tag.
        if (depth >= kMaxNesting) {
            return; // the builder reports the cut
        }
        std::string display = displayPath(parentPath, object, index, isRoot);
        order.emplace_back(&object, display);
        std::string name = nameOf(object);
        std::string path = isRoot ? std::string() : (namePath.empty() ? name : namePath + "/" + name);
        _out.entries.push_back(NodeEntry{&object, name, path});
        const Json* children = member(object, "children");
        if (!children || !children->IsArray()) {
            return;
        }
        size_t i = 0;
        for (const auto& c : children->GetArray()) {
            if (c.IsObject()) {
                collect(c, display, false, order, i, path, depth + 1);
            }
            // Counts entries that are not objects as well, so "#index" means the same place here
            // as in buildChildren.
            ++i;
        }
    }

    ParsedLayout& _out;
};

// Parsed layouts by full path. A scene builds its layouts again each time it
// is made (a table, its seats, its dialogs), and parsing is most of the cost
// of a load; the files do not change while the game runs. An entry is still
// checked against the file's size and modification time, so a layout written
// anew (tools, tests) is read anew, and a file changed moments ago is not
// kept at all. Bounded by count and by bytes of text;
// the least recently used goes first.
class LayoutCache {
public:
    static LayoutCache& instance()
    {
        static LayoutCache cache;
        return cache;
    }

    // Takes the lock for the map and list only, not while reading and parsing, so a slow file does
    // not hold up other loads. Two threads may then parse one file at the same time; the later one
    // to finish replaces the other's entry. A path that stat cannot describe is read anew each
    // time.
    std::shared_ptr<const ParsedLayout> load(const std::string& fullPath)
    {
        Stamp stamp;
        const bool stamped = stampOf(fullPath, stamp);
        if (stamped) {
            std::lock_guard<std::mutex> lock(_mutex);
            auto it = _entries.find(fullPath);
            if (it != _entries.end()) {
                if (it->second.stamp == stamp) {
                    // splice moves the list node itself, so the iterator stored in place stays
                    // valid.
                    _order.splice(_order.begin(), _order, it->second.place);
                    return it->second.parsed;
                }
                // The file has changed since it was parsed; holders of the old layout keep it
                // through their shared_ptr.
                dropLocked(it);
            }
        }
        std::string text = FileUtils::getInstance()->getStringFromFile(fullPath);
        auto parsed = std::make_shared<ParsedLayout>();
        LayoutParser(*parsed).parse(text);
        // Stamped before the read: a file written while it was read is read
        // again next time. A file changed in the last seconds is not kept:
        // file times are coarse, and a file rewritten within one tick at the
        // same size (a tool, a test, a fuzzer writing input after input)
        // would look unchanged.
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        // With a change at second 100, the file is kept from second 102 on, and not yet at 101.
        const bool settled = stamp.seconds + kSettledSeconds <= static_cast<long long>(now.tv_sec);
        // stamped must be tested too, because a failed stat leaves seconds at 0, which looks
        // settled. The size comparison catches a file that grew or shrank between stat and read,
        // and a text above the byte limit could not stay in the cache anyway.
        if (stamped && settled && text.size() == stamp.size && text.size() <= kMaxBytes) {
            std::lock_guard<std::mutex> lock(_mutex);
            // Another thread may have stored this path while the lock was free. Dropping its entry
            // first keeps _bytes and _order from counting the file twice.
            auto old = _entries.find(fullPath);
            if (old != _entries.end()) {
                dropLocked(old);
            }
            // The path goes into the list first, since the entry stores the iterator to it.
            _order.push_front(fullPath);
            _entries[fullPath] = Entry{stamp, parsed, _order.begin()};
            _bytes += stamp.size;
            // Drops from the old end. The new entry is at the front and fits kMaxBytes by itself,
            // so the loop stops before reaching it.
            while (_entries.size() > kMaxFiles || _bytes > kMaxBytes) {
                dropLocked(_entries.find(_order.back()));
            }
        }
        return parsed;
    }

private:
    static constexpr size_t kMaxFiles = 256;
    // 8 MiB, counted as the size of the files' text and not as the memory of the parsed documents.
    static constexpr size_t kMaxBytes = 8u << 20;
    static constexpr long long kSettledSeconds = 2;

    // What must be equal for a file to count as unchanged. The inode tells apart a file that was
    // replaced by another of the same size and time.
    struct Stamp {
        size_t size = 0;
        long long seconds = 0;
        long nanoseconds = 0;
        unsigned long long inode = 0;
        bool operator==(const Stamp& o) const
        {
            return size == o.size && seconds == o.seconds && nanoseconds == o.nanoseconds && inode == o.inode;
        }
    };
    struct Entry {
        Stamp stamp;
        // Shared and const: several loads may read one layout at a time, and dropping the entry
        // does not free it under them.
        std::shared_ptr<const ParsedLayout> parsed;
        // This entry's position in _order, which lets a hit or a drop work without searching the
        // list.
        std::list<std::string>::iterator place;
    };

    static bool stampOf(const std::string& path, Stamp& out)
    {
        struct stat st;
        // Anything but a regular file, such as a directory or a pipe, counts as having no stamp
        // and is not cached.
        if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
            return false;
        }
        out.size = static_cast<size_t>(st.st_size);
        out.seconds = static_cast<long long>(st.st_mtim.tv_sec);
        out.nanoseconds = st.st_mtim.tv_nsec;
        out.inode = static_cast<unsigned long long>(st.st_ino);
        return true;
    }

    // The caller must hold _mutex and pass a valid iterator. The map entry is erased last, because
    // the size and list position are read from it.
    void dropLocked(std::unordered_map<std::string, Entry>::iterator it)
    {
        _bytes -= it->second.stamp.size;
        _order.erase(it->second.place);
        _entries.erase(it);
    }

    std::mutex _mutex;
    std::unordered_map<std::string, Entry> _entries;
    // Most recently used first.
    std::list<std::string> _order;
    size_t _bytes = 0;
};

// One load's access to a parsed layout, which it may share with others. load() must have returned
// true before the other methods are used, since they read _parsed and its root.
class Document {
public:
    explicit Document(Context& ctx) : _ctx(ctx) {}

    // Reads and parses the file (once: see LayoutCache); false (reported)
    // when there is no usable layout.
    bool load()
    {
        std::string full = FileUtils::getInstance()->fullPathForFilename(_ctx.file);
        if (full.empty()) {
            _ctx.problem("", "layout file not found");
            return false;
        }
        _parsed = LayoutCache::instance().load(full);
        // Stored problems go to this load's context, so a cached layout reports to the log or the
        // caller's list just as a newly parsed one does.
        for (const auto& p : _parsed->problems) {
            _ctx.problem(p.first, p.second);
        }
        if (!_parsed->root) {
            return false;
        }
        // Points into _parsed, so the context may look up action tags only while this Document is
        // alive.
        _ctx.actionTags = &_parsed->actionTags;
        return true;
    }

    const Json* root() const { return _parsed->root; }
    const Json& top() const { return _parsed->doc; }
    const std::vector<NodeEntry>& entries() const { return _parsed->entries; }

    // Loads the sheets the layout lists into the sprite-frame cache.
    void loadSheets()
    {
        const Json* sheets = member(top(), "sheets");
        if (!sheets) {
            return;
        }
        if (!sheets->IsArray()) {
            _ctx.problem("", "\"sheets\" is not a list of frame-list names");
            return;
        }
        for (const auto& s : sheets->GetArray()) {
            std::string name;
            if (!readString(s, name) || name.empty()) {
                _ctx.problem("", "\"sheets\" holds something that is not a frame-list name");
                // A bad or missing sheet is skipped with a message and the rest of the list is
                // still loaded.
                continue;
            }
            if (!FileUtils::getInstance()->isFileExist(name)) {
                _ctx.problem("", "sheet \"" + name + "\" not found");
                continue;
            }
            SpriteFrameCache::getInstance()->addSpriteFramesWithFile(name);
        }
    }

private:
    Context& _ctx;
    // Held while the nodes are built: the cache may let it go meanwhile.
    std::shared_ptr<const ParsedLayout> _parsed;
};

// --- building the nodes ---

class Builder {
public:
    explicit Builder(Context& ctx) : _ctx(ctx) {}

    // Makes one node and, through buildChildren, what lies below it. The maker runs first, then
    // the name and layout info are set, then the known keys are applied in table order, and the
    // children come last. Null means that the node was left out together with its whole subtree;
    // the caller goes on without it.
    Node* build(const Json& object, const std::string& path, bool isRoot)
    {
        if (_depth >= kMaxNesting) {
            _ctx.problem(path, "nodes nested too deep; skipped");
            return nullptr;
        }
        // Lowers the depth on each way out, the early returns included, so a skipped node does not
        // use up levels for its siblings.
        struct DepthGuard {
            int& d;
            explicit DepthGuard(int& v) : d(v) { ++d; }
            ~DepthGuard() { --d; }
        } guard(_depth);
        const Json* typeValue = member(object, "type");
        // A node without "type" is a plain Node; a "type" that is not text is an error and does
        // not fall back to it.
        std::string typeName = "Node";
        if (typeValue && !readString(*typeValue, typeName)) {
            _ctx.problem(path, "bad value for \"type\" (expected a type name)");
            return nullptr;
        }
        const NodeType* type = findType(typeName);
        if (!type) {
            _ctx.problem(path, "unknown node type \"" + typeName + "\"; node skipped");
            return nullptr;
        }
        Node* node = type->create(_ctx, object, path);
        if (!node) {
            return nullptr;
        }
        // Fades and tints of a panel reach what it holds.
        node->setCascadeOpacityEnabled(true);
        node->setCascadeColorEnabled(true);
        std::string name = nameOf(object);
        if (const Json* n = member(object, "name")) {
            if (n->IsString()) {
                node->setName(name);
            } else {
                _ctx.problem(path, "bad value for \"name\" (expected a text)");
            }
        }
        // The serial and action tag stored here are what ActionTimeline::bind looks for: the tag
        // pairs a node with its tracks, and the serial keeps nodes of other layouts placed inside
        // this one apart.
        node->setUserObject(LayoutNodeInfo::create(_ctx.layoutFile, _ctx.serial, _ctx.actionTagOf(&object), isRoot));

        // The value of each known key (the first member of that name, as a
        // member search would find), then applied in the keys' order.
        const auto& keys = allKeys();
        const auto& positions = keyPositions();
        // Indexed like allKeys(), with null where the layout does not give the key.
        std::vector<const Json*> values(keys.size(), nullptr);
        for (auto it = object.MemberBegin(); it != object.MemberEnd(); ++it) {
            std::string_view key(it->name.GetString(), it->name.GetStringLength());
            auto found = positions.find(key);
            bool applies = false;
            if (found != positions.end()) {
                for (size_t i : found->second) {
                    // A name can have several rows for different types, and one row that covers
                    // this type is enough. "flipX" on a Layer is a known name without a fitting
                    // row, so the message says that it does not apply instead of calling it
                    // unknown.
                    applies = applies || (keys[i]->types & type->bit) != 0;
                    // A member written twice keeps its first value.
                    if (!values[i]) {
                        values[i] = &it->value;
                    }
                }
            }
            if (!applies) {
                std::string name(key);
                _ctx.problem(path,
                    found != positions.end() ? "key \"" + name + "\" does not apply to a " + typeName + "; skipped"
                                             : "unknown key \"" + name + "\"; skipped");
            }
        }
        for (size_t i = 0; i < keys.size(); ++i) {
            const KeyDef* k = keys[i];
            // Skips rows read elsewhere and rows for other types; a key that does not fit was
            // already reported in the loop above.
            if (!k->apply || !(k->types & type->bit)) {
                continue;
            }
            const Json* v = values[i];
            if (v && !k->apply(_ctx, node, *v, path)) {
                _ctx.problem(path, std::string("bad value for \"") + k->key + "\"; skipped");
            }
        }
        buildChildren(node, object, path);
        return node;
    }

private:
    void buildChildren(Node* node, const Json& object, const std::string& path)
    {
        const Json* children = member(object, "children");
        if (!children) {
            return;
        }
        if (!children->IsArray()) {
            _ctx.problem(path, "\"children\" is not a list of nodes");
            return;
        }
        std::set<std::string> names;
        size_t i = 0;
        for (const auto& c : children->GetArray()) {
            // Made before the object test so that a bad entry can be named by its place too.
            std::string childPath = displayPath(path, c, i, false);
            ++i;
            if (!c.IsObject()) {
                _ctx.problem(childPath, "a child that is not a node object; skipped");
                continue;
            }
            std::string name = nameOf(c);
            // Children sharing a name are reported but both are built.
            if (!name.empty() && !names.insert(name).second) {
                _ctx.problem(path, "two children are named \"" + name + "\"");
            }
            // A child that could not be built is left out, and the ones after it are still added.
            if (Node* child = build(c, childPath, false)) {
                node->addChild(child);
            }
        }
    }

    Context& _ctx;
    // Number of build calls now running, which is the nesting level of the node being made.
    int _depth = 0;
};

// --- the timeline ---

using cocostudio::timeline::ActionTimeline;
using cocostudio::timeline::AnimationInfo;
using cocostudio::timeline::Timeline;
using cocostudio::timeline::TimelineKey;
using cocostudio::timeline::TimelineProperty;

struct PropertyName {
    const char* name;
    TimelineProperty property;
};

const PropertyName kProperties[] = {
    {"position", TimelineProperty::POSITION},
    {"scale", TimelineProperty::SCALE},
    {"rotation", TimelineProperty::ROTATION},
    {"opacity", TimelineProperty::OPACITY},
    {"visible", TimelineProperty::VISIBLE},
    {"color", TimelineProperty::COLOR},
    {"image", TimelineProperty::SPRITE_FRAME},
    {"event", TimelineProperty::EVENT},
};

// Stores the value in the fields that the timeline reads for the property, for example a colour's
// r, g and b in x, y and z. key may be partly written when this returns false, so the caller must
// throw it away then.
bool readKeyValue(TimelineProperty property, const Json& v, TimelineKey& key)
{
    Vec2 p;
    float f;
    switch (property) {
    case TimelineProperty::POSITION:
        if (!readVec2(v, p)) {
            return false;
        }
        key.x = p.x;
        key.y = p.y;
        return true;
    case TimelineProperty::SCALE:
        if (readNumber(v, f)) {
            // A single number sets both axes, as for a node's own "scale".
            key.x = key.y = f;
            return true;
        }
        if (!readVec2(v, p)) {
            return false;
        }
        key.x = p.x;
        key.y = p.y;
        return true;
    case TimelineProperty::ROTATION: return readNumber(v, key.x);
    // Kept as a float so that values between two keys stay smooth; rounding to a byte happens when
    // the frame is shown.
    case TimelineProperty::OPACITY: return readNumber(v, key.x) && key.x >= 0 && key.x <= 255;
    case TimelineProperty::VISIBLE: return readBool(v, key.flag);
    case TimelineProperty::COLOR: {
        Color3B c;
        if (!readColor(v, c)) {
            return false;
        }
        key.x = c.r;
        key.y = c.g;
        key.z = c.b;
        return true;
    }
    case TimelineProperty::SPRITE_FRAME: {
        ImageRef image;
        if (!readImage(v, image)) {
            return false;
        }
        key.text = image.name;
        key.isFrame = image.frame;
        return true;
    }
    case TimelineProperty::EVENT: return readString(v, key.text);
    }
    return false;
}

// Turns the "timeline" object into tracks, a duration, a speed and named ranges. It keeps
// references to the context and the document, which must outlive it. A faulty part is reported and
// dropped while the rest is still read.
class TimelineReader {
public:
    TimelineReader(Context& ctx, const Document& doc) : _ctx(ctx), _doc(doc) {}

    void read(ActionTimeline* timeline)
    {
        const Json* tl = member(_doc.top(), "timeline");
        if (!tl) {
            return;
        }
        if (!tl->IsObject()) {
            _ctx.problem("timeline", "not an object");
            return;
        }
        for (auto it = tl->MemberBegin(); it != tl->MemberEnd(); ++it) {
            std::string key(it->name.GetString(), it->name.GetStringLength());
            if (key != "duration" && key != "speed" && key != "animations" && key != "tracks") {
                _ctx.problem("timeline", "unknown key \"" + key + "\"");
            }
        }
        // Tracks are read first because adding them sets the duration to the last key, which
        // "duration" and the animations below are checked against.
        if (const Json* tracks = member(*tl, "tracks")) {
            if (!tracks->IsArray()) {
                _ctx.problem("timeline", "\"tracks\" is not a list");
            } else {
                size_t i = 0;
                for (const auto& t : tracks->GetArray()) {
                    readTrack(timeline, t, "timeline/tracks/" + std::to_string(i++));
                }
            }
        }
        if (const Json* d = member(*tl, "duration")) {
            int duration;
            if (!readInt(*d, duration) || duration < 0) {
                _ctx.problem("timeline", "bad value for \"duration\" (expected frames from 0)");
            } else if (duration < timeline->getDuration()) {
                _ctx.problem("timeline",
                    "\"duration\" " + std::to_string(duration) + " ends before the last key at "
                        + std::to_string(timeline->getDuration()));
            } else {
                timeline->setDuration(duration);
            }
        }
        if (const Json* s = member(*tl, "speed")) {
            float speed;
            if (!readNumber(*s, speed) || speed < 0) {
                _ctx.problem("timeline", "bad value for \"speed\"");
            } else {
                timeline->setTimeSpeed(speed);
            }
        }
        if (const Json* anims = member(*tl, "animations")) {
            readAnimations(timeline, *anims);
        }
    }

private:
    void readAnimations(ActionTimeline* timeline, const Json& anims)
    {
        if (!anims.IsArray()) {
            _ctx.problem("timeline", "\"animations\" is not a list");
            return;
        }
        size_t i = 0;
        for (const auto& a : anims.GetArray()) {
            std::string where = "timeline/animations/" + std::to_string(i++);
            std::string name;
            int start = 0, end = 0;
            const Json* n = a.IsObject() ? member(a, "name") : nullptr;
            const Json* s = a.IsObject() ? member(a, "start") : nullptr;
            const Json* e = a.IsObject() ? member(a, "end") : nullptr;
            // Each pointer is tested before it is read, so a missing member ends the test early.
            // start may equal end, which is a range of one frame.
            if (!n || !s || !e || !readString(*n, name) || name.empty() || !readInt(*s, start) || !readInt(*e, end)
                || start < 0 || end < start) {
                _ctx.problem(where, "an animation needs \"name\", \"start\" and \"end\" (0 <= start <= end)");
                continue;
            }
            for (auto it = a.MemberBegin(); it != a.MemberEnd(); ++it) {
                std::string key(it->name.GetString(), it->name.GetStringLength());
                if (key != "name" && key != "start" && key != "end") {
                    _ctx.problem(where, "unknown key \"" + key + "\"");
                }
            }
            // Reported only; addAnimationInfo below then replaces the earlier range with this one.
            if (timeline->IsAnimationInfoExists(name)) {
                _ctx.problem(where, "animation \"" + name + "\" is named twice");
            }
            // Also only reported, and the range is still added as written.
            if (end > timeline->getDuration()) {
                _ctx.problem(where, "animation \"" + name + "\" ends after the timeline's last frame");
            }
            timeline->addAnimationInfo(AnimationInfo(name, start, end));
        }
    }

    // The action tag of the node a track names.
    bool resolveTarget(const Json& track, const std::string& where, int& actionTag)
    {
        const Json* tag = member(track, "actionTag");
        const Json* node = member(track, "node");
        // True when both are given or neither is, so exactly one of the two gets past here.
        if ((tag != nullptr) == (node != nullptr)) {
            _ctx.problem(where, "a track needs either \"node\" or \"actionTag\"");
            return false;
        }
        if (tag) {
            if (!readInt(*tag, actionTag)) {
                _ctx.problem(where, "bad value for \"actionTag\"");
                return false;
            }
            // Tags that the parser gave out count as well, not just those written in the file. An
            // unknown tag drops the track here, before bind would have to look for it.
            for (const auto& e : _doc.entries()) {
                if (_ctx.actionTagOf(e.object) == actionTag) {
                    return true;
                }
            }
            _ctx.problem(where, "no node has action tag " + std::to_string(actionTag));
            return false;
        }
        std::string name;
        if (!readString(*node, name)) {
            _ctx.problem(where, "bad value for \"node\"");
            return false;
        }
        const NodeEntry* found = nullptr;
        int matches = 0;
        // A name with a "/" is compared with the path below the root, and "" stands for the root,
        // whose path is empty. Any other text is compared with the bare name, wherever the node
        // lies.
        bool isPath = name.find('/') != std::string::npos || name.empty();
        for (const auto& e : _doc.entries()) {
            if (isPath ? e.path == name : e.name == name) {
                if (!found) {
                    found = &e;
                }
                ++matches;
            }
        }
        if (!found) {
            _ctx.problem(where, "no node \"" + name + "\" in the layout");
            return false;
        }
        // An ambiguous name is reported, but the track still gets the first match in file order.
        if (matches > 1) {
            _ctx.problem(where,
                "\"" + name + "\" names " + std::to_string(matches) + " nodes; write its path from the root (\"Parent/"
                    + name + "\")");
        }
        actionTag = _ctx.actionTagOf(found->object);
        return true;
    }

    // Target and property must both be good, or the track is dropped. Bad keys are dropped one by
    // one, and the track is added as long as one key is left. Keys may stand in any order, as
    // addTimeline sorts them.
    void readTrack(ActionTimeline* timeline, const Json& track, const std::string& where)
    {
        if (!track.IsObject()) {
            _ctx.problem(where, "a track is not an object");
            return;
        }
        for (auto it = track.MemberBegin(); it != track.MemberEnd(); ++it) {
            std::string key(it->name.GetString(), it->name.GetStringLength());
            if (key != "node" && key != "actionTag" && key != "property" && key != "keys") {
                _ctx.problem(where, "unknown key \"" + key + "\"");
            }
        }
        Timeline t;
        if (!resolveTarget(track, where, t.actionTag)) {
            return;
        }
        const Json* prop = member(track, "property");
        std::string propName;
        bool known = false;
        if (prop && readString(*prop, propName)) {
            for (const auto& p : kProperties) {
                if (propName == p.name) {
                    t.property = p.property;
                    known = true;
                }
            }
        }
        if (!known) {
            _ctx.problem(where,
                "unknown \"property\" (position, scale, rotation, opacity, visible, color, image, "
                "event)");
            return;
        }
        const Json* keys = member(track, "keys");
        if (!keys || !keys->IsArray() || keys->Empty()) {
            _ctx.problem(where, "\"keys\" is not a list of keys");
            return;
        }
        std::set<int> frames;
        size_t i = 0;
        for (const auto& k : keys->GetArray()) {
            std::string at = where + "/keys/" + std::to_string(i++);
            TimelineKey key;
            if (readKey(t.property, k, at, key)) {
                // The first key at a frame wins, so neighbouring keys of a loaded track are at
                // least one frame apart.
                if (!frames.insert(key.frame).second) {
                    _ctx.problem(at, "two keys at frame " + std::to_string(key.frame));
                    continue;
                }
                t.keys.push_back(key);
            }
        }
        if (!t.keys.empty()) {
            timeline->addTimeline(t);
        }
    }

    // Frame and value are required. A bad "ease" or an unknown member is only reported, and the
    // key is still used.
    bool readKey(TimelineProperty property, const Json& k, const std::string& at, TimelineKey& key)
    {
        if (!k.IsObject()) {
            _ctx.problem(at, "a key is not an object");
            return false;
        }
        for (auto it = k.MemberBegin(); it != k.MemberEnd(); ++it) {
            std::string name(it->name.GetString(), it->name.GetStringLength());
            if (name != "frame" && name != "value" && name != "ease") {
                _ctx.problem(at, "unknown key \"" + name + "\"");
            }
        }
        const Json* f = member(k, "frame");
        const Json* v = member(k, "value");
        if (!f || !readInt(*f, key.frame) || key.frame < 0) {
            _ctx.problem(at, "a key needs a \"frame\" from 0");
            return false;
        }
        if (!v || !readKeyValue(property, *v, key)) {
            _ctx.problem(at, "bad or missing \"value\"");
            return false;
        }
        if (property == TimelineProperty::SPRITE_FRAME) {
            ImageRef image{key.text, key.isFrame};
            // Refuses the key only in a check run; in a normal load a missing image shows up when
            // the key is applied.
            if (!_ctx.useImage(image, at, "value")) {
                return false;
            }
        }
        if (const Json* e = member(k, "ease")) {
            std::string ease;
            // tweenTypeFromName leaves key.tween alone on an unknown name, so the key stays
            // linear.
            if (!readString(*e, ease) || !cocostudio::timeline::tweenTypeFromName(ease, key.tween)) {
                _ctx.problem(at, "unknown \"ease\"");
            }
        }
        return true;
    }

    Context& _ctx;
    const Document& _doc;
};

// Starts at 1 and gives each load its own number, which marks the nodes made together.
unsigned int nextLoadSerial()
{
    static unsigned int serial = 0;
    return ++serial;
}

void initContext(Context& ctx, const std::string& filename, bool checking, std::vector<std::string>* problems)
{
    ctx.file = filename;
    // One shared copy of the name for the layout info of all the nodes of this load.
    ctx.layoutFile = std::make_shared<const std::string>(filename);
    ctx.serial = nextLoadSerial();
    ctx.checking = checking;
    ctx.problems = problems;
}

// The Document lives until the tree is finished, because the builder reads its JSON and tags
// throughout. Sheets are loaded before building so that frame names can be found.
Node* createNodeWith(Context& ctx)
{
    Document doc(ctx);
    Node* root = nullptr;
    if (doc.load()) {
        doc.loadSheets();
        Builder builder(ctx);
        root = builder.build(*doc.root(), displayPath("", *doc.root(), 0, true), true);
    }
    if (!root) {
        // An empty node keeps the caller going; lookups in it name the file.
        root = Node::create();
        root->setUserObject(LayoutNodeInfo::create(ctx.layoutFile, ctx.serial, 0, true));
    }
    return root;
}

// Always returns a timeline, which has no tracks if the layout could not be loaded. Sheets are not
// loaded here: image keys just keep the frame's name, which is looked up when the key is shown.
ActionTimeline* createTimelineWith(Context& ctx)
{
    auto* timeline = ActionTimeline::create();
    Document doc(ctx);
    if (doc.load()) {
        TimelineReader(ctx, doc).read(timeline);
    }
    return timeline;
}

} // namespace

CSLoader* CSLoader::getInstance()
{
    static CSLoader instance;
    return &instance;
}

Node* CSLoader::createNode(const std::string& filename)
{
    Context ctx;
    initContext(ctx, filename, false, nullptr);
    return createNodeWith(ctx);
}

// Nodes and timeline come from separate calls with different serials, yet they fit together: tags
// are given out in file order, so the same file yields the same tags, and bind compares serials
// only among the nodes.
cocostudio::timeline::ActionTimeline* CSLoader::createTimeline(const std::string& filename)
{
    Context ctx;
    initContext(ctx, filename, false, nullptr);
    return createTimelineWith(ctx);
}

// Appends to problems and compares its length before and after, so messages already in the list do
// not make a good layout fail. Nodes and timeline are really built, which brings up the same
// complaints as a load would, plus those about missing images.
bool CSLoader::checkLayout(const std::string& filename, std::vector<std::string>& problems)
{
    size_t before = problems.size();
    Context ctx;
    initContext(ctx, filename, true, &problems);
    Document doc(ctx);
    if (doc.load()) {
        doc.loadSheets();
        // Built as the game builds it, then left to the autorelease pool.
        Builder(ctx).build(*doc.root(), displayPath("", *doc.root(), 0, true), true);
        TimelineReader(ctx, doc).read(ActionTimeline::create());
    }
    return problems.size() == before;
}

} // namespace cocos2d
