/*
 * Finds or makes, for a turned textured quad, an axis-aligned texture with the turn already in its
 * pixels, and says where to copy it. find reduces the four corners to a Key: the texel rectangle,
 * the drawn lengths in whole pixels, a quantised angle and a mirror flag. A hit moves to the front
 * of _recent; a miss has make sample the picture pixel by pixel, after which trim drops the oldest
 * copies over budget. _copies, _recent and _bytes describe the same set, so they must change
 * together, as they do in drop and clear.
 */
#include "renderer/TurnedCopies.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/Log.h"

namespace cocos2d {

namespace {

constexpr double kTwoPi = 6.283185307179586;
// Where the exact angle may put a corner, in pixels, before more steps are taken.
constexpr double kCornerError = 0.5;

bool near(float a, float b, float tolerance) { return std::fabs(a - b) <= tolerance; }

} // namespace

// Every field takes part, because keys that compare equal share one texture. A field added to Key
// but not here would let one quad draw another's copy.
bool TurnedCopies::Key::operator==(const Key& o) const
{
    return serial == o.serial && sx == o.sx && sy == o.sy && sw == o.sw && sh == o.sh && lengthX == o.lengthX
        && lengthY == o.lengthY && step == o.step && steps == o.steps && mirrored == o.mirrored;
}

// Xor then multiply for each field in turn, so the same numbers in another order give another
// hash. It must use nothing that operator== ignores, or equal keys could land in different
// buckets.
size_t TurnedCopies::KeyHash::operator()(const Key& k) const
{
    uint64_t h = k.serial * 1099511628211ull;
    for (int v : {k.sx, k.sy, k.sw, k.sh, k.lengthX, k.lengthY, k.step, k.steps, k.mirrored ? 1 : 0}) {
        h = (h ^ static_cast<uint32_t>(v)) * 1099511628211ull;
    }
    return static_cast<size_t>(h);
}

TurnedCopies::TurnedCopies(size_t budgetBytes) : _budget(budgetBytes) {}

TurnedCopies::~TurnedCopies() { clear(); }

// A half diagonal of 10 wants 62.8 steps, raised to 63 and then to 64, so a corner is at most 10 *
// pi / 64 = 0.49 pixels off. From a half diagonal of about 20.4 the cap of 128 decides.
int TurnedCopies::stepsFor(float halfDiagonal)
{
    // Half a step of angle moves a corner by halfDiagonal * pi / steps.
    const double wanted = kTwoPi * std::max(0.0f, halfDiagonal) / (2.0 * kCornerError);
    // The cap is applied while the value is still a double, since converting one too large for int
    // is undefined.
    int steps = static_cast<int>(std::ceil(std::min(wanted, static_cast<double>(kMaxSteps))));
    // Whole quarter turns stay exact.
    steps = (steps + 3) / 4 * 4;
    return std::max(16, std::min(kMaxSteps, steps));
}

SDL_Texture* TurnedCopies::find(
    SDL_Renderer* renderer, const Picture& picture, const SDL_Vertex corners[4], SDL_Rect* dst)
{
    if (_budget == 0 || !renderer || !picture.rgba || picture.width <= 0 || picture.height <= 0) {
        return nullptr;
    }
    // Corners 0 and 3 are opposite, as are 1 and 2. The diagonals of a parallelogram share their
    // midpoint, so the two pairs must have equal sums.
    const SDL_FPoint& p0 = corners[0].position;
    const SDL_FPoint& p1 = corners[1].position;
    const SDL_FPoint& p2 = corners[2].position;
    const SDL_FPoint& p3 = corners[3].position;
    // NaN and infinity must stop here, because the lround calls further down have no defined
    // result for them.
    for (int i = 0; i < 4; ++i) {
        if (!std::isfinite(corners[i].position.x) || !std::isfinite(corners[i].position.y)) {
            return nullptr;
        }
    }
    // A parallelogram on the target...
    if (!near(p0.x + p3.x, p1.x + p2.x, 0.05f) || !near(p0.y + p3.y, p1.y + p2.y, 0.05f)) {
        return nullptr;
    }
    // ...showing an upright rectangle of whole texels, straight or a quarter turned in its sheet.
    const float w = static_cast<float>(picture.width);
    const float h = static_cast<float>(picture.height);
    float tx[4], ty[4];
    for (int i = 0; i < 4; ++i) {
        tx[i] = corners[i].tex_coord.x * w;
        ty[i] = corners[i].tex_coord.y * h;
    }
    if (!near(tx[0] + tx[3], tx[1] + tx[2], 0.02f) || !near(ty[0] + ty[3], ty[1] + ty[2], 0.02f)) {
        return nullptr;
    }
    const float ax = tx[1] - tx[0], ay = ty[1] - ty[0];
    const float bx = tx[2] - tx[0], by = ty[2] - ty[0];
    SDL_FPoint colX, colY; // target pixels per texel along the picture's x and y
    const SDL_FPoint edgeA{p1.x - p0.x, p1.y - p0.y};
    const SDL_FPoint edgeB{p2.x - p0.x, p2.y - p0.y};
    // The first case has edge 0-1 running along the picture's x, the second along its y. The
    // half-texel minimum keeps the divisions away from zero.
    if (near(ay, 0.0f, 0.01f) && near(bx, 0.0f, 0.01f) && std::fabs(ax) >= 0.5f && std::fabs(by) >= 0.5f) {
        // The divisor keeps its sign: a texture laid on backwards has a negative ax, which turns
        // colX round and so carries the flip into the angle and the mirror flag.
        colX = SDL_FPoint{edgeA.x / ax, edgeA.y / ax};
        colY = SDL_FPoint{edgeB.x / by, edgeB.y / by};
    } else if (near(ax, 0.0f, 0.01f) && near(by, 0.0f, 0.01f) && std::fabs(ay) >= 0.5f && std::fabs(bx) >= 0.5f) {
        colX = SDL_FPoint{edgeB.x / bx, edgeB.y / bx};
        colY = SDL_FPoint{edgeA.x / ay, edgeA.y / ay};
    } else {
        return nullptr;
    }
    const float minTx = std::min({tx[0], tx[1], tx[2], tx[3]});
    const float maxTx = std::max({tx[0], tx[1], tx[2], tx[3]});
    const float minTy = std::min({ty[0], ty[1], ty[2], ty[3]});
    const float maxTy = std::max({ty[0], ty[1], ty[2], ty[3]});
    Key key;
    key.serial = picture.serial;
    key.sx = static_cast<int>(std::lround(minTx));
    key.sy = static_cast<int>(std::lround(minTy));
    key.sw = static_cast<int>(std::lround(maxTx)) - key.sx;
    key.sh = static_cast<int>(std::lround(maxTy)) - key.sy;
    // Edges may miss a whole texel only by rounding noise: 31.995 counts as 32, while 31.5 is
    // refused. The range checks also keep the rectangle inside the picture, which make relies on
    // when it reads texels.
    if (!near(minTx, static_cast<float>(key.sx), 0.01f) || !near(minTy, static_cast<float>(key.sy), 0.01f)
        || !near(maxTx, static_cast<float>(key.sx + key.sw), 0.01f)
        || !near(maxTy, static_cast<float>(key.sy + key.sh), 0.01f) || key.sx < 0 || key.sy < 0 || key.sw <= 0
        || key.sh <= 0 || key.sx + key.sw > picture.width || key.sy + key.sh > picture.height) {
        return nullptr;
    }
    const float lenX = std::hypot(colX.x, colX.y);
    const float lenY = std::hypot(colY.x, colY.y);
    if (!(lenX > 0.0f) || !(lenY > 0.0f)) {
        return nullptr;
    }
    // Upright, mirrored or not: SDL copies it straight already.
    if (std::fabs(colX.y) <= 1e-4f * lenX && std::fabs(colY.x) <= 1e-4f * lenY) {
        return nullptr;
    }
    // Skewed: no turned copy matches it.
    if (std::fabs(colX.x * colY.x + colX.y * colY.y) > 0.002f * lenX * lenY) {
        return nullptr;
    }
    // The sign of the cross product tells whether x to y turns the same way as in the picture;
    // negative means exactly one axis is flipped.
    key.mirrored = colX.x * colY.y - colX.y * colY.x < 0.0f;
    // Pixels per texel times texels gives the drawn length: 1.5 * 40 = 60. Rounding lets slightly
    // different sizes share a copy, as 63.8 and 64.2 both become 64.
    key.lengthX = static_cast<int>(std::lround(lenX * static_cast<float>(key.sw)));
    key.lengthY = static_cast<int>(std::lround(lenY * static_cast<float>(key.sh)));
    if (key.lengthX <= 0 || key.lengthY <= 0 || key.lengthX > 16384 || key.lengthY > 16384) {
        return nullptr;
    }
    key.steps = stepsFor(0.5f * std::hypot(static_cast<float>(key.lengthX), static_cast<float>(key.lengthY)));
    // With 64 steps, a turn of -90 degrees is -0.25, which gives step -16 and, after the wrap
    // below, 48. The remainder of a negative number stays negative, so % alone is not enough.
    const double turn = std::atan2(static_cast<double>(colX.y), static_cast<double>(colX.x)) / kTwoPi;
    key.step = static_cast<int>(std::lround(turn * key.steps)) % key.steps;
    if (key.step < 0) {
        key.step += key.steps;
    }

    // The copy's size: the turned rectangle's bounds.
    const double angle = kTwoPi * key.step / key.steps;
    const double c = std::cos(angle), s = std::sin(angle);
    const double spanX = std::fabs(key.lengthX * c) + std::fabs(key.lengthY * s);
    const double spanY = std::fabs(key.lengthX * s) + std::fabs(key.lengthY * c);
    // The small subtraction absorbs rounding in sin and cos. A 100 by 40 picture at a quarter turn
    // may span a hair over 40, and would otherwise get a 41st column.
    const int copyW = std::max(1, static_cast<int>(std::ceil(spanX - 1e-3)));
    const int copyH = std::max(1, static_cast<int>(std::ceil(spanY - 1e-3)));
    if (static_cast<long long>(copyW) * copyH > kMaxCopyPixels) {
        return nullptr;
    }
    const size_t bytes = static_cast<size_t>(copyW) * static_cast<size_t>(copyH) * 4;
    if (bytes > _budget) {
        return nullptr;
    }

    // Centred where the quad's centre is, on whole pixels.
    const double centreX = 0.5 * (static_cast<double>(p0.x) + p3.x);
    const double centreY = 0.5 * (static_cast<double>(p0.y) + p3.y);
    *dst = SDL_Rect{static_cast<int>(std::lround(centreX - copyW / 2.0)),
        static_cast<int>(std::lround(centreY - copyH / 2.0)), copyW, copyH};

    auto found = _copies.find(key);
    if (found != _copies.end()) {
        // splice moves the list node without invalidating the iterator stored in the copy.
        _recent.splice(_recent.begin(), _recent, found->second.recent);
        return found->second.texture;
    }
    SDL_Texture* texture = make(renderer, picture, key, copyW, copyH);
    if (!texture) {
        return nullptr;
    }
    ++_made;
    // The key goes into the list first, because the new copy stores the iterator to that node.
    _recent.push_front(key);
    _copies.emplace(key, Copy{texture, copyW, copyH, bytes, _recent.begin()});
    _bytes += bytes;
    trim();
    return texture;
}

SDL_Texture* TurnedCopies::make(
    SDL_Renderer* renderer, const Picture& picture, const Key& key, int width, int height) const
{
    SDL_Texture* texture
        = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, width, height);
    void* pixels = nullptr;
    int pitch = 0;
    if (!texture || SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) {
        log("Renderer: cannot make a turned %dx%d copy: %s", width, height, SDL_GetError());
        if (texture) {
            SDL_DestroyTexture(texture);
        }
        return nullptr;
    }
    // Each pixel centre of the copy, taken back into the picture: along the
    // turned x and y axes from the rectangle's centre, then to texels.
    const double angle = kTwoPi * key.step / key.steps;
    const double c = std::cos(angle), s = std::sin(angle);
    const double xAxisX = c, xAxisY = s;
    // The y axis is the x axis turned a quarter, and reversed for a mirrored picture.
    const double yAxisX = key.mirrored ? s : -s;
    const double yAxisY = key.mirrored ? -c : c;
    const double perX = static_cast<double>(key.sw) / key.lengthX;
    const double perY = static_cast<double>(key.sh) / key.lengthY;
    const size_t srcPitch = static_cast<size_t>(picture.width) * 4;
    for (int j = 0; j < height; ++j) {
        unsigned char* row = static_cast<unsigned char*>(pixels) + static_cast<size_t>(j) * static_cast<size_t>(pitch);
        // Offsets run between pixel centres about the middle: a width of 4 gives -1.5, -0.5, 0.5
        // and 1.5.
        const double qy = j + 0.5 - height / 2.0;
        const double qx0 = 0.5 - width / 2.0;
        // Texel coordinates at the row's first pixel and their step along it.
        double u = ((qx0 * xAxisX + qy * xAxisY) + key.lengthX / 2.0) * perX;
        double v = ((qx0 * yAxisX + qy * yAxisY) + key.lengthY / 2.0) * perY;
        const double du = xAxisX * perX;
        const double dv = yAxisX * perY;
        for (int i = 0; i < width; ++i, u += du, v += dv) {
            // The test comes before the conversion to int, which would pull -0.3 up to texel 0 and
            // smear the edge.
            if (u >= 0.0 && v >= 0.0 && u < key.sw && v < key.sh) {
                const size_t at = static_cast<size_t>(key.sy + static_cast<int>(v)) * srcPitch
                    + static_cast<size_t>(key.sx + static_cast<int>(u)) * 4;
                std::memcpy(row + static_cast<size_t>(i) * 4, picture.rgba + at, 4);
            } else {
                // Locked streaming memory has no promised content, so the corners outside the
                // picture must be written as transparent too.
                std::memset(row + static_cast<size_t>(i) * 4, 0, 4);
            }
        }
    }
    SDL_UnlockTexture(texture);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    return texture;
}

// The map entry goes last, since it holds the texture, the byte count and the list iterator used
// before it.
void TurnedCopies::drop(std::unordered_map<Key, Copy, KeyHash>::iterator it)
{
    SDL_DestroyTexture(it->second.texture);
    _bytes -= it->second.bytes;
    _recent.erase(it->second.recent);
    _copies.erase(it);
}

void TurnedCopies::trim()
{
    // The copy just made is the most recent, and fits the budget by itself.
    while (_bytes > _budget && !_recent.empty()) {
        // The key is still in the list while find runs, and each drop removes one node, so the
        // loop ends.
        drop(_copies.find(_recent.back()));
    }
}

void TurnedCopies::clear()
{
    for (auto& kv : _copies) {
        SDL_DestroyTexture(kv.second.texture);
    }
    _copies.clear();
    _recent.clear();
    // _made stays as it is: it counts work done, not copies held.
    _bytes = 0;
}

void TurnedCopies::setBudget(size_t budgetBytes)
{
    _budget = budgetBytes;
    trim();
}

} // namespace cocos2d
