/*
 * Shows a progress screen while the target's sheets load, then replaces itself with the target's
 * scene. createScene settles the target, empties the caches, builds the labels and starts one
 * asynchronous load per sheet; each completion registers the sheet's frames and raises
 * _sheetsLoaded. update() moves the shown figure towards that count every frame and calls
 * switchScene once both are complete. Scenes are made by a factory set for the type or, without
 * one, by the game registry.
 */
#include "hall/LoadingScene.h"

#include <cstdio>
#include <map>

#include "2d/Label.h"
#include "2d/Layer.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrameCache.h"
#include "base/Director.h"
#include "base/Log.h"
#include "common/PlatformInfo.h"
#include "common/SceneRoute.h"
#include "common/TextTable.h"
#include "hall/GameRegistry.h"
#include "platform/FileUtils.h"
#include "renderer/TextureCache.h"

USING_NS_CC;

namespace {

const char kFont[] = "Fnt/MicrosoftYaHeiGB.ttf";
const char kBackground[] = "BackGround/dating_bg.png";
// The hall's text colours: the pale blue of its labels, the gold of its figures.
const Color4B kHintColor(0xc8, 0xd4, 0xee, 255);
const Color4B kFigureColor(0xff, 0xd8, 0x77, 255);
const Color4B kTrackColor(0x14, 0x21, 0x3d, 220);
const Color4B kBandColor(0, 0, 0, 120);
const float kBandHeight = 180.0f;
const float kBarWidth = 420.0f;
const float kBarHeight = 10.0f;

// The map is created at the first call, so a factory can be set at any time, even while other
// static objects are still being set up.
std::map<int, std::function<Scene*()>>& targetFactories()
{
    static std::map<int, std::function<Scene*()>> factories;
    return factories;
}

} // namespace

LoadingScene::LoadingScene()
    : _loadingLabel(nullptr)
    , _percentLabel(nullptr)
    , _progressBar(nullptr)
    , _sheetCount(0)
    , _sheetsLoaded(0)
    , _shownPercent(0)
    , _targetType(GAME_HALL)
    , _sheetList(nullptr)
    , _switched(false)
    , _alive(std::make_shared<bool>(true))
{
}

// The load callbacks hold only a weak pointer to this flag. After this line they find it false or
// expired and do not touch the dead layer.
LoadingScene::~LoadingScene() { *_alive = false; }

Scene* LoadingScene::createScene(int type)
{
    Scene* scene = Scene::create();
    auto* layer = new LoadingScene();
    if (!layer->Layer::init()) {
        delete layer;
        return scene;
    }
    layer->autorelease();
    // The type must be settled before _targetType is stored, because startPreload and switchScene
    // both work from that member.
    if (!findLoadingResList(type)) {
        log("LoadingScene: unknown target %d; going to the hall", type);
        type = GAME_HALL;
    }
    layer->_targetType = type;

    // The outgoing scene still runs until the replacement, and what it shows
    // keeps its own frames and textures alive.
    SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
    // Done after the frames, because a cached frame retains its texture and would keep it in
    // memory even after the texture cache had let it go.
    Director::getInstance()->getTextureCache()->removeAllTextures();

    // The labels have to exist before the first update(), which writes to _percentLabel without a
    // check.
    layer->addLabels();
    layer->startPreload();
    layer->schedule(CC_SCHEDULE_SELECTOR(LoadingScene::update));
    scene->addChild(layer);
    return scene;
}

void LoadingScene::addLabels()
{
    Size win = Director::getInstance()->getWinSize();
    // The hall's background and colours, so that a table is entered and
    // left through a screen of the same house.
    if (Sprite* bg = Sprite::create(kBackground)) {
        bg->setPosition(win.width / 2, win.height / 2);
        addChild(bg, -2);
    } else {
        log("LoadingScene: background %s is missing; plain screen", kBackground);
    }
    auto* band = LayerColor::create(kBandColor, win.width, kBandHeight);
    band->setPosition(0, win.height / 2 - kBandHeight / 2);
    addChild(band, -1);

    _loadingLabel = Label::createWithTTF(TextTable::getInstance()->getString("loading_text"), kFont, 30);
    _loadingLabel->setTextColor(kHintColor);
    _loadingLabel->setPosition(win.width / 2, win.height / 2 - 20);
    addChild(_loadingLabel);
    _percentLabel = Label::createWithTTF("0%", kFont, 30);
    _percentLabel->setTextColor(kFigureColor);
    _percentLabel->setPosition(win.width / 2, win.height / 2 + 20);
    addChild(_percentLabel);

    const float left = win.width / 2 - kBarWidth / 2;
    const float y = win.height / 2 - 60;
    auto* track = LayerColor::create(kTrackColor, kBarWidth, kBarHeight);
    track->setPosition(left, y);
    addChild(track);
    // A LayerColor is placed by its lower left corner, so the bar starts at the track's left edge
    // with no width and grows to the right as update() widens it. In a window 1280 wide that edge
    // is at 640 - 210 = 430.
    _progressBar = LayerColor::create(kFigureColor, 0.0f, kBarHeight);
    _progressBar->setPosition(left, y);
    addChild(_progressBar);
}

void LoadingScene::startPreload()
{
    const LoadingResEntry* list = findLoadingResList(_targetType);
    _sheetList = list ? list->sheets : nullptr;
    _sheetCount = list ? list->count : 0;
    // Sized before any load is requested, since onTextureLoaded looks up its sheet's mark here.
    _sheetDone.assign(static_cast<size_t>(_sheetCount), false);
    TextureCache* cache = Director::getInstance()->getTextureCache();
    for (int i = 0; i < _sheetCount; ++i) {
        char file[128];
        std::snprintf(file, sizeof(file), "%s.png", _sheetList[i]);
        if (!FileUtils::getInstance()->isFileExist(file)) {
            // Art a game has not got yet: counted as arrived, so that the
            // figure still reaches 100 and the game is entered.
            log("LoadingScene: sheet %s is not among the data files; skipped", _sheetList[i]);
            _sheetDone[static_cast<size_t>(i)] = true;
            ++_sheetsLoaded;
            continue;
        }
        // The callback captures a bare this, which does not keep the layer alive. The weak pointer
        // lets it find out first whether the layer still exists.
        std::weak_ptr<bool> alive = _alive;
        cache->addImageAsync(file, [this, alive, i](Texture2D* texture) {
            auto token = alive.lock();
            if (token && *token) {
                onTextureLoaded(i, texture);
            }
        });
    }
}

// Sheets may complete in any order, so each is known by its index in the list. The mark in
// _sheetDone keeps a repeated completion from raising the count twice, which could end the preload
// before the other sheets are in.
void LoadingScene::onTextureLoaded(int sheetIndex, Texture2D* texture)
{
    if (sheetIndex < 0 || sheetIndex >= _sheetCount || _sheetDone[static_cast<size_t>(sheetIndex)]) {
        log("LoadingScene: completion of unknown sheet %d ignored", sheetIndex);
        return;
    }
    _sheetDone[static_cast<size_t>(sheetIndex)] = true;
    const char* name = _sheetList[sheetIndex];
    if (texture) {
        char plist[128];
        char png[128];
        std::snprintf(plist, sizeof(plist), "%s.plist", name);
        std::snprintf(png, sizeof(png), "%s.png", name);
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plist, png);
    }
    // The texture cache has logged a sheet that did not decode.
    ++_sheetsLoaded;
}

// An empty list counts as complete, which also avoids a division by zero. One sheet of three gives
// 33.3, cut to 33; three of three gives exactly 100, so the cut cannot keep a finished preload
// below 100.
int LoadingScene::targetPercent(int loaded, int count)
{
    if (count <= 0) {
        return 100;
    }
    return static_cast<int>(static_cast<float>(loaded) / static_cast<float>(count) * 100.0f);
}

// A step of 3 is taken only with a gap of at least 5, so the figure never overshoots its target.
// With everything loaded at once it goes from 0 to 96 in 32 frames and then by ones to 100, so the
// screen stays for at least 36 frames.
int LoadingScene::stepPercent(int shown, int target)
{
    if (shown < target) {
        shown += (target - shown < 5) ? 1 : 3;
    }
    return shown > 100 ? 100 : shown;
}

void LoadingScene::update(float delta)
{
    (void)delta;
    if (_switched) {
        return;
    }
    _shownPercent = stepPercent(_shownPercent, targetPercent(_sheetsLoaded, _sheetCount));
    char text[16];
    std::snprintf(text, sizeof(text), "%d%%", _shownPercent);
    _percentLabel->setString(text);
    if (_progressBar) {
        _progressBar->setContentSize(Size(kBarWidth * static_cast<float>(_shownPercent) / 100.0f, kBarHeight));
    }
    // Arrived sheets alone are not enough: the figure has to climb to 100 too. The update is
    // unscheduled first so that the switch is made once.
    if (_sheetsLoaded >= _sheetCount && _shownPercent >= 100) {
        unschedule(CC_SCHEDULE_SELECTOR(LoadingScene::update));
        switchScene();
    }
}

void LoadingScene::setTargetFactory(int type, std::function<Scene*()> factory)
{
    if (factory) {
        targetFactories()[type] = std::move(factory);
    } else {
        targetFactories().erase(type);
    }
}

// A factory set for the type has the last word: if it returns null, the registry is not asked. A
// registry row without makeScene also gives null.
Scene* LoadingScene::buildTargetScene(int type)
{
    auto it = targetFactories().find(type);
    if (it != targetFactories().end()) {
        return it->second();
    }
    const GameRegistryRow* row = findGameRegistryRow(type);
    return row && row->makeScene ? row->makeScene() : nullptr;
}

// The fallbacks form a chain that ends: a game that cannot be made leads to the hall, the hall to
// the login, and a failed login stays on this screen with the update already stopped.
void LoadingScene::switchScene()
{
    _switched = true;
    Scene* next = buildTargetScene(_targetType);
    if (!next) {
        // Nothing to show: fall back rather than leave the player here. The
        // hall's own fallback is the login; the login has none.
        if (_targetType == GAME_LOGIN) {
            log("LoadingScene: the login scene could not be made");
            return;
        }
        int fallback = _targetType == GAME_HALL ? GAME_LOGIN : GAME_HALL;
        log("LoadingScene: the scene of target %d could not be made; going to target %d instead", _targetType,
            fallback);
        // The fallback gets a loading scene of its own, because its sheets are not the ones
        // preloaded here.
        next = LoadingScene::createScene(fallback);
    }
    Director::getInstance()->replaceScene(next);
}
