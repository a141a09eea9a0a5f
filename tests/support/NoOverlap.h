#pragma once
// Picture checks on node boxes in window space: two pieces a player must read
// side by side do not cover each other, and a piece stands inside the box it
// is drawn on (a label cut at its panel's edge, a card off the window).
// The failure message names both nodes and prints both boxes, so a failing
// layout can be fixed without rerunning under a debugger.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "cocos2d.h"

namespace qeltest {

// The node's drawn box in the window (its content box through every parent's
// position, scale and anchor). An invisible node, or one under an invisible
// parent, still has a box: callers decide whether hidden pieces count.
inline cocos2d::Rect worldBox(cocos2d::Node* node)
{
    const cocos2d::Size& s = node->getContentSize();
    const cocos2d::Vec2 a = node->convertToWorldSpace(cocos2d::Vec2::ZERO);
    const cocos2d::Vec2 b = node->convertToWorldSpace(cocos2d::Vec2(s.width, s.height));
    return cocos2d::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

// The whole design window.
inline cocos2d::Rect windowBox() { return cocos2d::Rect(0, 0, 1136, 640); }

inline std::string describeBox(const cocos2d::Rect& r)
{
    std::ostringstream out;
    out << "[" << r.getMinX() << "," << r.getMinY() << " .. " << r.getMaxX() << "," << r.getMaxY() << "]";
    return out.str();
}

// True when the open boxes share area; boxes that only touch at an edge do
// not overlap (a row of cards laid edge to edge is fine).
inline bool boxesOverlap(const cocos2d::Rect& a, const cocos2d::Rect& b)
{
    return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY()
        && b.getMinY() < a.getMaxY();
}

// With a margin, the boxes must also keep that many points apart: pieces
// that merely touch read as one.
inline ::testing::AssertionResult noOverlap(const cocos2d::Rect& a, const std::string& nameA, const cocos2d::Rect& b,
    const std::string& nameB, float margin = 0.0f)
{
    const cocos2d::Rect grown(
        a.getMinX() - margin, a.getMinY() - margin, a.size.width + 2 * margin, a.size.height + 2 * margin);
    if (!boxesOverlap(grown, b)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << nameA << " " << describeBox(a)
                                         << (margin > 0.0f ? " comes nearer than " + std::to_string(margin) + " to "
                                                           : std::string(" overlaps "))
                                         << nameB << " " << describeBox(b);
}

// EXPECT_TRUE(qeltest::noOverlap(a, "result box", b, "continue button"));
inline ::testing::AssertionResult noOverlap(
    cocos2d::Node* a, const std::string& nameA, cocos2d::Node* b, const std::string& nameB)
{
    if (!a || !b) {
        return ::testing::AssertionFailure() << "missing node: " << (a ? nameB : nameA);
    }
    return noOverlap(worldBox(a), nameA, worldBox(b), nameB);
}

// Whether `inner` stands wholly inside `outer`, with `slack` points allowed on
// each side for anti-aliased edges.
inline ::testing::AssertionResult insideBox(const cocos2d::Rect& inner, const std::string& nameInner,
    const cocos2d::Rect& outer, const std::string& nameOuter, float slack = 0.5f)
{
    if (inner.getMinX() >= outer.getMinX() - slack && inner.getMinY() >= outer.getMinY() - slack
        && inner.getMaxX() <= outer.getMaxX() + slack && inner.getMaxY() <= outer.getMaxY() + slack) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << nameInner << " " << describeBox(inner) << " is not inside " << nameOuter
                                         << " " << describeBox(outer);
}

inline ::testing::AssertionResult insideBox(cocos2d::Node* inner, const std::string& nameInner, cocos2d::Node* outer,
    const std::string& nameOuter, float slack = 0.5f)
{
    if (!inner || !outer) {
        return ::testing::AssertionFailure() << "missing node: " << (inner ? nameOuter : nameInner);
    }
    return insideBox(worldBox(inner), nameInner, worldBox(outer), nameOuter, slack);
}

} // namespace qeltest
