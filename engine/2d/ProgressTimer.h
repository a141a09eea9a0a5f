#pragma once
// Shows part of a sprite: a pie that sweeps clockwise from twelve o'clock
// round the midpoint (RADIAL), or a bar that grows from the midpoint along
// the axes the bar change rate selects (BAR). Percentage 0 shows nothing,
// 100 the whole sprite. Reverse direction sweeps counter-clockwise, or grows
// the bar from the opposite side.
//
// The picture moves in steps of at least a window pixel: a ring whose edge
// has moved less than a pixel at its rim since the last frame draws the same
// picture, and the frame is skipped (renderer/FrameFingerprint.h), where a
// countdown set every frame would otherwise redraw its whole rectangle 60
// times a second. Only the picture is stepped: the percentage read back,
// and the time a caller derives it from, stay exact.
#include "2d/Node.h"

namespace cocos2d {

class Sprite;

class ProgressTimer : public Node {
public:
    enum class Type { RADIAL, BAR };

    static ProgressTimer* create(Sprite* sp);
    bool initWithSprite(Sprite* sp);

    Type getType() const { return _type; }
    void setType(Type type) { _type = type; }
    float getPercentage() const { return _percentage; }
    // Clamped to 0..100.
    void setPercentage(float percentage);
    // The percentage as the window shows it: the exact one moved to the
    // nearest step of the sweep. Whatever else the owner draws from the
    // percentage (the colour of a countdown) follows this one, so that it
    // changes on the frames the edge moves and no others.
    float getShownPercentage() const;
    Sprite* getSprite() const { return _sprite; }
    void setSprite(Sprite* sprite);

    bool isReverseDirection() const { return _reverseDirection; }
    void setReverseDirection(bool value) { _reverseDirection = value; }
    void setReverseProgress(bool reverse) { _reverseDirection = reverse; }

    // In the sprite's unit square (0..1 on each axis).
    void setMidpoint(const Vec2& point);
    const Vec2& getMidpoint() const { return _midpoint; }
    // 1 on an axis lets the bar grow along it; 0 keeps it full on that axis.
    void setBarChangeRate(const Vec2& barChangeRate);
    const Vec2& getBarChangeRate() const { return _barChangeRate; }

    void setColor(const Color3B& color) override;
    const Color3B& getColor() const override;
    void setOpacity(GLubyte opacity) override;
    GLubyte getOpacity() const override;

    // The visible region as triangles in the sprite's unit square (three
    // points each); tests and hit checks read it.
    std::vector<Vec2> getVisibleTriangles() const;

    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

    // Steps of the whole sweep so that each step moves the drawn edge at
    // least one pixel of the target nodeToTarget maps onto (its rim for a
    // radial timer: the picture's half size round the midpoint; its length
    // for a bar); a whole number of steps in each quarter, so that the
    // quarters fall where they did. 0 when nothing is drawn.
    int getSweepSteps(const AffineTransform& nodeToTarget) const;
    // percentage moved to the nearest of steps steps (unchanged for none).
    static float stepPercentage(float percentage, int steps);

protected:
    ProgressTimer();
    ~ProgressTimer() override;

    std::vector<Vec2> visibleTriangles(float percentage) const;

    Type _type;
    float _percentage;
    Sprite* _sprite;
    bool _reverseDirection;
    Vec2 _midpoint;
    Vec2 _barChangeRate;
};

} // namespace cocos2d
