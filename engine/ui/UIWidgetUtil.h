#pragma once
// Shared by the widgets' sources; not part of the public interface.
#include <string>

#include "math/Geometry.h"
#include "ui/UIWidget.h"

namespace cocos2d {

class Sprite;

namespace ui {
namespace detail {

// Shows the named image on the sprite: a file for LOCAL, a sprite frame for
// PLIST. A name found only the other way is used that way (logged once per
// name); a name found neither way shows the placeholder (logged once by the
// sprite or the texture cache). The sprite keeps anchor (0.5, 0.5).
void loadSpriteImage(Sprite* sprite, const std::string& name, Widget::TextureResType texType, const char* who);

// Scales a picture of natural size `natural` to fill `target` (1 when a side is 0).
void stretchTo(Node* picture, const Size& natural, const Size& target);

// Shows its children only inside a rectangle of its own space (the filled
// part of a bar). With a null renderer it walks like any node.
class ClipBox : public Node {
public:
    static ClipBox* create();
    void setClipRect(const Rect& rect) { _clipRect = rect; }
    const Rect& getClipRect() const { return _clipRect; }
    void visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) override;

private:
    Rect _clipRect;
};

// UTF-8 helpers: characters in a text, and the byte length of its first n characters.
int utf8Length(const std::string& text);
size_t utf8PrefixBytes(const std::string& text, int characters);
// Byte length of the last character (0 for an empty text).
size_t utf8LastCharBytes(const std::string& text);

} // namespace detail
} // namespace ui
} // namespace cocos2d
