#include "games/fish/FISHBackGround.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <vector>

#include "2d/PixelHitTest.h"
#include "2d/Sprite.h"
#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "base/Director.h"
#include "base/Log.h"
#include "base/RandomHelper.h"
#include "cocostudio/CocoStudio.h"
#include "common/AudioManager.h"
#include "renderer/Renderer.h"

USING_NS_CC;

namespace {

Node* loadBackground(int index)
{
    char name[64];
    std::snprintf(name, sizeof(name), "FISHBackGround%dNode.csb", index);
    return CSLoader::createNode(name);
}

// A texel of the front at least this opaque is foam; the open water ahead of
// the foam fades in from nothing and stays below it.
constexpr GLubyte kFoamAlpha = 128;

// A sea picture drawn only where a wave front's foam has begun: in each row
// of the front, from the foam's first texel to the right. Ahead of the foam
// the outgoing sea shows; drawn whole, this picture ended on the front's
// straight left edge and ran ahead of the foam as a band of another sea.
class SeaBehindFoam : public Sprite {
public:
    static SeaBehindFoam* create(Texture2D* texture, const Rect& rect)
    {
        auto* sprite = new (std::nothrow) SeaBehindFoam();
        if (sprite && sprite->initWithTexture(texture, rect)) {
            sprite->autorelease();
            return sprite;
        }
        delete sprite;
        return nullptr;
    }

    // One row of the front in this sprite's node space: from y0 to y1 the
    // sea starts at x. Rows follow each other upwards. Without rows the
    // whole picture is drawn.
    struct Row {
        float y0, y1, x;
    };
    void setRows(std::vector<Row> rows)
    {
        _rows = std::move(rows);
        _outline.clear();
        if (_rows.empty()) {
            return;
        }
        // The staircase up the foam's edge, then back down the right side.
        const float right = _contentSize.width;
        for (const Row& r : _rows) {
            _outline.emplace_back(r.x, r.y0);
            _outline.emplace_back(r.x, r.y1);
        }
        _outline.emplace_back(right, _rows.back().y1);
        _outline.emplace_back(right, _rows.front().y0);
    }

    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override
    {
        if (_rows.empty() || !renderer || isPlaceholder() || !_texture) {
            Sprite::draw(renderer, transform, flags);
            return;
        }
        if (_displayedOpacity == 0 && !renderer->isCollectingStencil()) {
            return;
        }
        RenderQuad quad = _quad;
        const Color4B c(_displayedColor, _displayedOpacity);
        quad.bl.color = quad.br.color = quad.tl.color = quad.tr.color = c;
        if (renderer->canDrawQuadInside()
            && renderer->drawQuadInside(
                _texture, _blendFunc, transform, quad, _outline.data(), static_cast<int>(_outline.size()))) {
            return;
        }
        // The picture lies straight on the quad: a texel coordinate follows
        // its point's x and y alone.
        const float spanX = quad.br.x - quad.bl.x;
        const float spanY = quad.tl.y - quad.bl.y;
        if (spanX == 0.0f || spanY == 0.0f) {
            return;
        }
        auto vertex = [&](float x, float y) {
            const float fx = (x - quad.bl.x) / spanX;
            const float fy = (y - quad.bl.y) / spanY;
            return RenderVertex{
                x, y, c, quad.bl.u + fx * (quad.br.u - quad.bl.u), quad.bl.v + fy * (quad.tl.v - quad.bl.v)};
        };
        const float right = quad.br.x;
        std::vector<RenderVertex> vertices;
        std::vector<unsigned short> indices;
        vertices.reserve(_rows.size() * 4);
        indices.reserve(_rows.size() * 6);
        for (const Row& r : _rows) {
            if (r.x >= right || vertices.size() + 4 > 65535) {
                continue;
            }
            const auto first = static_cast<unsigned short>(vertices.size());
            vertices.push_back(vertex(r.x, r.y0));
            vertices.push_back(vertex(right, r.y0));
            vertices.push_back(vertex(r.x, r.y1));
            vertices.push_back(vertex(right, r.y1));
            for (int k : {0, 1, 2, 2, 1, 3}) {
                indices.push_back(static_cast<unsigned short>(first + k));
            }
        }
        if (!indices.empty()) {
            renderer->drawTriangles(_texture, _blendFunc, transform, vertices.data(), static_cast<int>(vertices.size()),
                indices.data(), static_cast<int>(indices.size()));
        }
    }

private:
    std::vector<Row> _rows;
    std::vector<Vec2> _outline;
};

// The rows of the front's foam in the space of a sibling node: each texel
// row from the first texel that is foam on. A row without foam starts past
// the front's right edge; consecutive rows starting at one column are one.
std::vector<SeaBehindFoam::Row> foamRows(Sprite* front, Node* sibling)
{
    std::vector<SeaBehindFoam::Row> rows;
    const int width = static_cast<int>(front->getContentSize().width);
    const int height = static_cast<int>(front->getContentSize().height);
    const AffineTransform toSibling
        = AffineTransformConcat(front->getNodeToParentAffineTransform(), sibling->getParentToNodeAffineTransform());
    for (int y = 0; y < height; ++y) {
        int x = 0;
        while (x < width && spriteAlphaAt(front, Vec2(x + 0.5f, y + 0.5f)) < kFoamAlpha) {
            ++x;
        }
        const Vec2 bottom = PointApplyAffineTransform(Vec2(static_cast<float>(x), static_cast<float>(y)), toSibling);
        const Vec2 top = PointApplyAffineTransform(Vec2(static_cast<float>(x), static_cast<float>(y + 1)), toSibling);
        if (!rows.empty() && rows.back().x == bottom.x && rows.back().y1 == bottom.y) {
            rows.back().y1 = top.y;
        } else {
            rows.push_back(SeaBehindFoam::Row{bottom.y, top.y, bottom.x});
        }
    }
    return rows;
}

// The sea under a wave front: the one it brings behind its foam, and, ahead
// of the foam, the one it leaves, so that the outgoing sea runs up to the
// foam's wavy edge. Each is its own picture's edge, mirrored so that it runs
// on without a seam. Without the incoming sea the front had nothing behind
// it, and a dark stripe crossed the screen.
//
// The seas are whole pictures; a frame turned in a sheet would need its edge
// cut the other way.
Sprite* seaOf(Node* background)
{
    auto* sea = dynamic_cast<Sprite*>(LayoutLookup::find(background, "Sprite_bg"));
    if (!sea || !sea->getTexture() || sea->isTextureRectRotated() || !sea->getParent()) {
        return nullptr;
    }
    return sea;
}

// The width of the front in the sea's texels, at most the sea's width.
float frontWidthIn(Sprite* sea, Node* front)
{
    return std::min(
        front->getContentSize().width * front->getScaleX() / sea->getScaleX(), sea->getTextureRect().size.width);
}

// Past the outgoing sea's right edge, as wide as the front, under it.
void laySeaBeyond(Node* background, Node* front)
{
    Sprite* sea = seaOf(background);
    if (!sea || !front || LayoutLookup::find(background, "Sprite_beyond")) {
        return;
    }
    const Rect edge = sea->getTextureRect();
    const float width = frontWidthIn(sea, front);
    Sprite* beyond = Sprite::createWithTexture(
        sea->getTexture(), Rect(edge.getMaxX() - width, edge.origin.y, width, edge.size.height));
    if (!beyond) {
        return;
    }
    beyond->setFlippedX(true);
    beyond->setScale(sea->getScaleX(), sea->getScaleY());
    beyond->setAnchorPoint(Vec2(0.0f, 0.0f));
    const Size seaSize(sea->getContentSize().width * sea->getScaleX(), sea->getContentSize().height * sea->getScaleY());
    const Vec2 anchor = sea->getAnchorPoint();
    beyond->setPosition(sea->getPosition() + Vec2((1.0f - anchor.x) * seaSize.width, -anchor.y * seaSize.height));
    beyond->setName("Sprite_beyond");
    sea->getParent()->addChild(beyond, sea->getLocalZOrder());
}

// Before the incoming sea's left edge, under its front, behind the foam.
void laySeaUnderFront(Node* background, Node* front)
{
    Sprite* sea = seaOf(background);
    if (!sea || !front) {
        return;
    }
    const Rect edge = sea->getTextureRect();
    const float width = frontWidthIn(sea, front);
    SeaBehindFoam* under
        = SeaBehindFoam::create(sea->getTexture(), Rect(edge.origin.x, edge.origin.y, width, edge.size.height));
    if (!under) {
        return;
    }
    under->setFlippedX(true);
    under->setScale(sea->getScaleX(), sea->getScaleY());
    under->setAnchorPoint(Vec2(1.0f, 0.0f));
    const Size seaSize(sea->getContentSize().width * sea->getScaleX(), sea->getContentSize().height * sea->getScaleY());
    const Vec2 anchor = sea->getAnchorPoint();
    under->setPosition(sea->getPosition() - Vec2(anchor.x * seaSize.width, anchor.y * seaSize.height));
    under->setName("Sprite_under");
    sea->getParent()->addChild(under, front->getLocalZOrder() - 1);
    if (auto* foam = dynamic_cast<Sprite*>(front); foam && foam->getParent() == under->getParent()) {
        under->setRows(foamRows(foam, under));
    } else {
        log("FISHBackGround: the wave front is no picture beside the sea; the sea fills it");
    }
}

} // namespace

FISHBackGround* FISHBackGround::create()
{
    FISHBackGround* layer = new (std::nothrow) FISHBackGround();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool FISHBackGround::init()
{
    if (!Layer::init()) {
        return false;
    }
    _index = RandomHelper::random_int(1, 6);
    _current = loadBackground(_index);
    _current->setPosition(0, 0);
    addChild(_current);
    return true;
}

void FISHBackGround::change()
{
    if (_next) {
        log("FISHBackGround: a change is already sliding in");
        return;
    }
    _index = _index % 6 + 1;
    _next = loadBackground(_index);

    float frontWidth = 0.0f;
    if (Node* front = LayoutLookup::find(_next, "Sprite_connect")) {
        frontWidth = front->getContentSize().width;
        laySeaUnderFront(_next, front);
        laySeaBeyond(_current, front);
    }
    const float w = Director::getInstance()->getWinSize().width;
    const Vec2 slide(-(w + frontWidth), 0.0f);
    _next->setPosition(w + frontWidth, 0.0f);
    addChild(_next);

    _current->runAction(MoveBy::create(kSlideSeconds, slide));
    _next->runAction(
        Sequence::create(MoveBy::create(kSlideSeconds, slide), CallFunc::create([this] { onSlideEnd(); })));
    AudioManager::getInstance()->playEffect("Sound/fishing/FISHWaveEnter.mp3");
}

void FISHBackGround::onSlideEnd()
{
    _current->removeFromParentAndCleanup(true);
    _current = _next;
    _next = nullptr;
    if (_onChanged) {
        _onChanged();
    } else {
        log("FISHBackGround: a change ended with nobody to tell");
    }
}
