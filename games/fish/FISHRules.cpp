/*
 * Works out levels, money, bullet flight, sounds and window size from the arguments alone, keeping
 * no state between calls. The price functions first ask fishUnitCents: a result above 0 lets them
 * reckon in whole cents, and 0 sends them to a path in doubles for prices such as 0.005. For a
 * bullet, fishBulletLeg finds the next wall and the time to it, and fishBulletBounce takes that
 * wall and gives the new velocity and rotation.
 */
#include "games/fish/FISHRules.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "common/FieldText.h"
#include "common/Money.h"
#include "rules/FISHKindTable.h"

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

namespace {

// Coins past anything the back end books, in cents.
constexpr int64_t kCentsLimit = static_cast<int64_t>(kMoneyExactLimit) * 100;
// More coins than this in one flight would only stall the frame: it is a show.
constexpr int kMaxFlightCoins = 1000000;

} // namespace

bool fishMoveCents(int64_t* amount, int64_t delta)
{
    const auto inside = [](int64_t cents) { return cents > -kCentsLimit && cents < kCentsLimit; };
    if (!inside(*amount) || !inside(delta)) {
        return false;
    }
    const int64_t moved = *amount + delta; // both far inside int64_t
    if (!inside(moved)) {
        return false;
    }
    *amount = moved;
    return true;
}

int64_t fishUnitCents(double unitPrice)
{
    int64_t cents = 0;
    if (!(unitPrice > 0.0) || !coinsToCents(unitPrice, &cents) || cents < 1) {
        return 0;
    }
    // The price read from "0.1" is 0.1000000000000000055...: whole within
    // what a double holds of it.
    const double exact = unitPrice * 100.0;
    const double whole = static_cast<double>(cents);
    // The margin grows with the price. For 0.125 the exact value is 12.5, half a cent from a whole
    // number, so the result is 0.
    return std::fabs(exact - whole) <= 1e-6 * std::max(1.0, whole) ? cents : 0;
}

int64_t fishShotCents(int level, double unitPrice)
{
    const int64_t times = level > 1 ? level : 1;
    const int64_t unit = fishUnitCents(unitPrice);
    if (unit > 0) {
        return unit <= kCentsLimit / times ? unit * times : kCentsLimit;
    }
    int64_t cents = 0;
    // The level is multiplied in before rounding, so fractions of a cent add up: 0.005 at level 4
    // is 2 cents. A failed conversion costs the limit rather than nothing.
    if (!coinsToCents(static_cast<double>(times) * unitPrice, &cents)) {
        return kCentsLimit;
    }
    return std::max<int64_t>(cents, 1);
}

int fishShotCount(int64_t coinCents, double unitPrice)
{
    if (!(unitPrice > 0.0)) {
        return 0;
    }
    const int64_t unit = fishUnitCents(unitPrice);
    if (unit > 0) {
        // Dividing 0.7 by 0.1 as doubles gives a little under 7, and truncating that would lose a
        // shot; 70 / 10 in cents is exactly 7.
        return truncateToInt(static_cast<double>(coinCents / unit));
    }
    return truncateToInt(std::trunc(static_cast<double>(coinCents) / (unitPrice * 100.0)));
}

int fishCatchCoinCount(int64_t totalCents, double unitPrice)
{
    if (totalCents <= 0 || !(unitPrice > 0.0)) {
        return 0;
    }
    const int64_t unit = fishUnitCents(unitPrice);
    double n = 0.0;
    if (unit > 0 && totalCents < kCentsLimit) {
        // Adds half a unit before dividing, all doubled to stay in integers: 35 cents at 10 is 80
        // / 20 = 4, and 34 is 78 / 20 = 3.
        n = static_cast<double>((2 * totalCents + unit) / (2 * unit));
    } else {
        n = std::floor(static_cast<double>(totalCents) / (unitPrice * 100.0) + 0.5);
    }
    return n < kMaxFlightCoins ? truncateToInt(n) : kMaxFlightCoins;
}

std::string fishUnitPriceText(double unitPrice)
{
    const int64_t unit = fishUnitCents(unitPrice);
    if (unit > 0) {
        return formatCents(unit);
    }
    if (!(unitPrice > 0.0) || !(unitPrice < kMoneyExactLimit)) {
        return formatMoneyFixed(unitPrice);
    }
    // The shortest plain decimal that reads back as the price; the
    // smallest double takes 324 places.
    char text[400];
    const std::to_chars_result r = std::to_chars(text, text + sizeof(text), unitPrice, std::chars_format::fixed);
    return r.ec == std::errc() ? std::string(text, r.ptr) : formatMoneyFixed(unitPrice);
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
    // A bullet on or past the wall it heads for would get an empty or negative leg; the large time
    // leaves the choice to the other axis.
    if (tx <= 0.0f) {
        tx = 10000.0f;
    }
    float ty = vy > 0.0f ? (h - y) / vy : (vy < 0.0f ? -y / vy : 10000.0f);
    if (ty <= 0.0f) {
        ty = 10000.0f;
    }
    FISHBulletLeg leg;
    // From (100, 100) at (200, 200) in an 800 x 450 window, tx is 3.5 and ty 1.75, so the leg ends
    // at (450, 450) on the top wall.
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
    // Rotation is heading + 270, so adding 450 gives the heading plus two full turns, which the
    // loops bring into (0, 360].
    float h = rotation + 450.0f;
    while (h > 360.0f) {
        h -= 360.0f;
    }
    while (h <= 0.0f) {
        h += 360.0f;
    }
    if (wall == 1) {
        // Left and right are mirrored: heading 30 (rotation 300) becomes 330, returned as 600 and
        // not brought back under 360.
        return (h == 180.0f ? 180.0f : 360.0f) - h + 270.0f;
    }
    // Here up and down are mirrored: heading 30 becomes 150, and 200 becomes 340.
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
            // Works on the rotation already turned once: heading 30 goes to 330 off the side wall
            // and then to 210, straight back.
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
    // The two conditions overlap: kind 8 gives both sounds, kind 3 the first alone, 16 the second
    // alone and 14 none.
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
    // The axis with the larger scale is cut: on entering, a 1600 x 1200 frame has scales 2 and
    // 2.67, so the width drops from 800 to 600 and the size is 600 x 450.
    if (rw > rh) {
        d.height = d.height * rh / rw;
    } else if (rh > rw) {
        d.width = d.width * rw / rh;
    }
    return d;
}
