#include "games/fish/FISHRules.h"

#include <cmath>
#include <cstdio>

#include "games/fish/FISHKindTable.h"

const std::string FISHBulletImages[4] = {"bullet-1.png", "bullet-2.png", "bullet-3.png", "bullet-4.png"};

int fishNextLevel(int level, int maxLevel, bool up)
{
    if (maxLevel < 1) {
        maxLevel = 1;
    }
    if (up) {
        return level < maxLevel ? level + 1 : 1;
    }
    return level < 2 ? maxLevel : level - 1;
}

FISHCoinSplit fishCoinSplit(int count)
{
    if (count < 0) {
        return {0, 0};
    }
    return {count % 10, count / 10};
}

int fishCatchCoinCount(float total, float unitPrice)
{
    if (!(unitPrice > 0.0f) || std::isnan(total)) {
        return 0;
    }
    // The quotient is taken in single precision, as the amounts travel: 0.35
    // at 0.1 is 3.5 here and shows 4 coins, where a double quotient (3.4999...)
    // would show 3.
    const float quotient = total / unitPrice;
    const float n = std::roundf(quotient);
    if (n > 1e6f) {
        return 1000000; // the flight is a show; more coins than this would only stall the frame
    }
    return n > 0.0f ? static_cast<int>(n) : 0;
}

int fishRobotCoinCount(int kind, int level)
{
    // A room may allow levels high enough to overflow the product.
    const long long n = static_cast<long long>(fishKindInfo(kind).multiplier) * level;
    return n > 1000000 ? 1000000 : (n > 0 ? static_cast<int>(n) : 0);
}

FISHBulletLeg fishBulletLeg(float x, float y, float vx, float vy, float w, float h)
{
    float tx = vx > 0.0f ? (w - x) / vx : (vx < 0.0f ? -x / vx : 10000.0f);
    if (tx <= 0.0f) {
        tx = 10000.0f;
    }
    float ty = vy > 0.0f ? (h - y) / vy : (vy < 0.0f ? -y / vy : 10000.0f);
    if (ty <= 0.0f) {
        ty = 10000.0f;
    }
    FISHBulletLeg leg;
    if (tx > ty) {
        leg.wall = 0;
        leg.time = ty;
    } else {
        leg.wall = 1; // a corner counts as a side wall
        leg.time = tx;
    }
    leg.endX = x + vx * leg.time;
    leg.endY = y + vy * leg.time;
    return leg;
}

float fishBounceRotation(float rotation, int wall)
{
    float h = rotation + 450.0f;
    while (h > 360.0f) {
        h -= 360.0f;
    }
    while (h <= 0.0f) {
        h += 360.0f;
    }
    if (wall == 1) {
        return (h == 180.0f ? 180.0f : 360.0f) - h + 270.0f;
    }
    float b = (h == 90.0f || h == 270.0f) ? 360.0f : (h >= 0.0f && h <= 180.0f ? 180.0f : 540.0f);
    return b - h + 270.0f;
}

FISHBulletBounce fishBulletBounce(
    float x, float y, float vx, float vy, float rotation, int wall, float w, float h, float tolerance)
{
    FISHBulletBounce out{vx, vy, fishBounceRotation(rotation, wall), false};
    if (wall == 1) {
        out.vx = -vx;
        // A corner counts as a side wall; left at that, a bullet in a
        // corner would keep climbing out through the top (or bottom) wall.
        const bool outTop = vy > 0.0f && y >= h - tolerance;
        const bool outBottom = vy < 0.0f && y <= tolerance;
        if (outTop || outBottom) {
            out.vy = -vy;
            out.rotation = fishBounceRotation(out.rotation, 0);
            out.corner = true;
        }
    } else {
        out.vy = -vy;
        const bool outRight = vx > 0.0f && x >= w - tolerance;
        const bool outLeft = vx < 0.0f && x <= tolerance;
        if (outRight || outLeft) {
            out.vx = -vx;
            out.rotation = fishBounceRotation(out.rotation, 1);
            out.corner = true;
        }
    }
    return out;
}

std::vector<std::string> fishDeathSounds(int kind)
{
    char name[64];
    std::vector<std::string> out;
    if (kind >= 1 && kind <= 13) {
        snprintf(name, sizeof(name), "FishDying%02d.mp3", kind);
        out.push_back(name);
    }
    if ((kind >= 7 && kind <= 13) || kind == 16 || kind == 17) {
        snprintf(name, sizeof(name), "FISHHitFish%02d.mp3", kind);
        out.push_back(name);
    }
    return out;
}

FISHDesignSize fishDesignSize(float frameWidth, float frameHeight, bool entering)
{
    FISHDesignSize d = entering ? FISHDesignSize{800.0f, 450.0f} : FISHDesignSize{1136.0f, 640.0f};
    if (!(frameWidth > 0.0f) || !(frameHeight > 0.0f)) {
        return d;
    }
    float rw = frameWidth / d.width;
    float rh = frameHeight / d.height;
    if (rw > rh) {
        d.height = d.height * rh / rw;
    } else if (rh > rw) {
        d.width = d.width * rw / rh;
    }
    return d;
}
