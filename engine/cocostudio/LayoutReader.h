#pragma once
// Inside the layout loader: what the node builders share. Not for game code.
#include <rapidjson/document.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/Types.h"
#include "math/Vec2.h"

namespace cocos2d {

class Node;

namespace layoutreader {

using Json = rapidjson::Value;

// An image of the layout: a file found through the search paths, or a frame
// of the sprite-frame cache.
struct ImageRef {
    std::string name;
    bool frame = false;
};

class Context {
public:
    // The file name as the code gave it.
    std::string file;
    std::shared_ptr<const std::string> layoutFile;
    unsigned int serial = 0;
    // Checking: problems are collected (not logged) and images are checked
    // by the loader (a missing one is reported and left out of the node).
    bool checking = false;
    std::vector<std::string>* problems = nullptr;
    // The action tag of every node object of the document (owned by the parsed layout).
    const std::unordered_map<const Json*, int>* actionTags = nullptr;
    int actionTagOf(const Json* object) const;

    void problem(const std::string& path, const std::string& message);
    // Whether the node should be given this image. When loading, always
    // (the node shows a placeholder for a missing one and says so); when
    // checking, only when it exists.
    bool useImage(const ImageRef& image, const std::string& path, const char* key);
};

// Node types: one bit each, so a key can name the types it belongs to.
enum TypeBit : uint32_t {
    T_NODE = 1u << 0,
    T_SPRITE = 1u << 1,
    T_LAYER = 1u << 2,
    T_LAYER_COLOR = 1u << 3,
    T_PROGRESS_TIMER = 1u << 4,
    T_BUTTON = 1u << 5,
    T_CHECKBOX = 1u << 6,
    T_IMAGEVIEW = 1u << 7,
    T_LAYOUT = 1u << 8,
    T_LISTVIEW = 1u << 9,
    T_SCROLLVIEW = 1u << 10,
    T_TEXT = 1u << 11,
    T_TEXTATLAS = 1u << 12,
    T_TEXTBMFONT = 1u << 13,
    T_TEXTFIELD = 1u << 14,
    T_LOADINGBAR = 1u << 15,
    T_SLIDER = 1u << 16,
};
constexpr uint32_t T_ALL = 0xffffffffu;
constexpr uint32_t T_WIDGETS = T_BUTTON | T_CHECKBOX | T_IMAGEVIEW | T_LAYOUT | T_LISTVIEW | T_SCROLLVIEW | T_TEXT
    | T_TEXTATLAS | T_TEXTBMFONT | T_TEXTFIELD | T_LOADINGBAR | T_SLIDER;
// Panels: a Layout and the views built on it.
constexpr uint32_t T_PANELS = T_LAYOUT | T_LISTVIEW | T_SCROLLVIEW;

// Makes the node of one object; the keys the maker reads itself are listed
// with a null applier. Null when the object cannot make a node (the maker
// has said why).
using Factory = Node* (*)(Context& ctx, const Json& object, const std::string& path);
// Applies one key's value; false for a value of the wrong kind (reported by the caller).
using Applier = bool (*)(Context& ctx, Node* node, const Json& value, const std::string& path);

struct NodeType {
    const char* name;
    uint32_t bit;
    Factory create;
};

// Keys are applied in phase order, then in table order.
enum Phase { CONTENT = 0, GEOMETRY = 1, LOOK = 2, LATE = 3 };

struct KeyDef {
    const char* key;
    uint32_t types;
    int phase;
    Applier apply;
};

// The widget types and keys (LayoutReaderWidgets.cpp).
const std::vector<NodeType>& widgetTypes();
const std::vector<KeyDef>& widgetKeys();

// --- values ---
bool readNumber(const Json& v, float& out);
bool readInt(const Json& v, int& out);
bool readBool(const Json& v, bool& out);
bool readString(const Json& v, std::string& out);
// [x, y]
bool readVec2(const Json& v, Vec2& out);
// [w, h], neither negative
bool readSize(const Json& v, Size& out);
// "#rrggbb" or [r, g, b], each 0..255
bool readColor(const Json& v, Color3B& out);
// "file.png", {"file": "file.png"} or {"frame": "name.png"}
bool readImage(const Json& v, ImageRef& out);
// An object's member, or null.
const Json* member(const Json& object, const char* key);
// The image under key (null key: absent, which is fine); false after reporting a bad value.
bool imageMember(
    Context& ctx, const Json& object, const char* key, const std::string& path, ImageRef& out, bool& present);

} // namespace layoutreader
} // namespace cocos2d
