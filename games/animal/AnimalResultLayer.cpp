/*
 * Fills the result panel from a drawn type and an amount, and plays its opening and closing
 * timelines. The layout is looked up once at creation; showResult() then picks the pictures,
 * sound, trophy and text for the round, and hideResult() plays the closing range. The _showing
 * flag links the two with the exit button: a press counts only while it is set, and the press
 * hands control to the callback given at creation.
 */
#include "games/animal/AnimalResultLayer.h"

#include <cstdio>

#include "cocostudio/CocoStudio.h"
#include "cocostudio/LayoutLookup.h"
#include "common/AudioManager.h"
#include "common/Money.h"
#include "games/animal/AnimalTypes.h"

USING_NS_CC;

namespace Animal {

namespace {

const char* const kResultLayout = "AnimalResultLayer.csb";
const char* const kClickSound = "Animal/animal_btn_click.mp3";
const char* const kWinSound = "Animal/animal_Win.mp3";
const char* const kLoseSound = "Animal/animal_Lose.mp3";

// Shows the sprite frame on the sprite, or hides the sprite for an empty name.
void showFrame(Sprite* sprite, const char* frame)
{
    if (!sprite) {
        return;
    }
    if (!frame || !*frame) {
        sprite->setVisible(false);
        return;
    }
    sprite->setSpriteFrame(frame);
    sprite->setVisible(true);
}

} // namespace

AnimalResultLayer::AnimalResultLayer()
    : _root(nullptr)
    , _panel(nullptr)
    , _pictures(nullptr)
    , _money(nullptr)
    , _resultSprite(nullptr)
    , _multiplierSprite(nullptr)
    , _groupSprite(nullptr)
    , _trophy(nullptr)
    , _trophyInner(nullptr)
    , _exitButton(nullptr)
    , _shade(nullptr)
    , _showing(false)
{
}

AnimalResultLayer* AnimalResultLayer::create(const std::function<void()>& onExit)
{
    auto* layer = new AnimalResultLayer();
    if (layer->initWithExit(onExit)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool AnimalResultLayer::initWithExit(const std::function<void()>& onExit)
{
    if (!Layer::init()) {
        return false;
    }
    _onExit = onExit;
    loadLayout();
    return true;
}

void AnimalResultLayer::loadLayout()
{
    _shade = LayerColor::create(Color4B(30, 30, 30, 160));
    _shade->setVisible(false);
    // Added before the layout, so the dimming is drawn beneath the panel.
    addChild(_shade);

    _root = CSLoader::createNode(kResultLayout);
    addChild(_root);
    _panel = LayoutLookup::child<ui::Layout>(_root, "Panel_layout");
    _pictures = LayoutLookup::child(_panel, "Node_tubiao");
    _money = LayoutLookup::child<ui::TextBMFont>(_panel, "BitmapFontLabel_money");
    _resultSprite = LayoutLookup::child<Sprite>(_pictures, "Sprite_tubiao");
    _multiplierSprite = LayoutLookup::child<Sprite>(_pictures, "Sprite_beishu");
    _groupSprite = LayoutLookup::child<Sprite>(_pictures, "Sprite_type");
    _trophy = LayoutLookup::child<Sprite>(LayoutLookup::child(_panel, "Node_win"), "Sprite_jiangbei");
    _trophyInner = LayoutLookup::child<Sprite>(_trophy, "benchi_xs_yinglebei1_1");
    _exitButton = LayoutLookup::child<ui::Button>(_root, "Button_exit");
    if (_exitButton) {
        _exitButton->addTouchEventListener(CC_CALLBACK_2(AnimalResultLayer::onExitTouched, this));
    }
    if (_pictures) {
        _pictures->setVisible(false);
    }
}

void AnimalResultLayer::setGroupPicture(int type)
{
    if (isAnimalBird(type)) {
        showFrame(_groupSprite, ANIMAL_BIRDS_PICTURE);
    } else if (isAnimalBeast(type)) {
        showFrame(_groupSprite, ANIMAL_BEASTS_PICTURE);
    } else if (_groupSprite) {
        // A type that is neither bird nor beast hides the sprite, so the group of an earlier round
        // does not stay up.
        _groupSprite->setVisible(false);
    }
}

void AnimalResultLayer::showResult(int type, float win)
{
    if (type < 0 || type >= ANIMAL_TYPE_TABLE_SIZE) {
        // An unknown type is not refused: animalTableEntry() returns an empty name for it and
        // showFrame() then hides the sprite.
        log("animal: result type %d has no pictures; the panel shows the amount only", type);
    }
    _showing = true;
    if (_pictures) {
        _pictures->setVisible(true);
    }
    _shade->setVisible(true);
    setGroupPicture(type);
    showFrame(_resultSprite, animalTableEntry(AnimalResultPictures, type));
    showFrame(_multiplierSprite, animalTableEntry(AnimalMultiplierPictures, type));

    // Zero counts as a win, so a round that neither gains nor loses gets the win sound and trophy;
    // -0.5 gets the losing ones.
    const bool won = win >= 0.0f;
    AudioManager::getInstance()->playEffect(won ? kWinSound : kLoseSound);
    if (_trophy) {
        _trophy->setSpriteFrame(won ? "Animal/benchi_xs_yinglebei.png" : "Animal/benchi_xs_shulebei.png");
    }
    if (_trophyInner) {
        _trophyInner->setSpriteFrame(won ? "Animal/benchi_xs_yinglebei1.png" : "Animal/benchi_xs_shulebei1.png");
    }
    if (_money) {
        _money->setString(formatMoney(win));
    }
    playTimeline("tanchu", 0, 80);
}

void AnimalResultLayer::hideResult()
{
    _showing = false;
    if (_root) {
        // Ends an opening timeline still running, which would otherwise go on driving the panel
        // together with the closing one.
        _root->stopAllActions();
    }
    _shade->setVisible(false);
    playTimeline("jieshu", 101, 110);
}

void AnimalResultLayer::playTimeline(const char* name, int start, int end)
{
    if (!_root) {
        return;
    }
    // Each call runs a new timeline on the root. The frame range has to be registered under its
    // name before play() can find it, and false makes it run once.
    auto* timeline = CSLoader::createTimeline(kResultLayout);
    if (!timeline) {
        return;
    }
    _root->runAction(timeline);
    timeline->addAnimationInfo(cocostudio::timeline::AnimationInfo(name, start, end));
    timeline->play(name, false);
}

void AnimalResultLayer::onExitTouched(Ref* /*sender*/, ui::Widget::TouchEventType type)
{
    if (type != ui::Widget::TouchEventType::ENDED) {
        return;
    }
    // Between rounds the panel is closed: the button must not end a round
    // that is not showing (or end one twice).
    if (!_showing) {
        return;
    }
    // Cleared before the callback, so a second press, or one made from inside the callback, does
    // nothing. The panel is not closed here: that takes a call of hideResult().
    _showing = false;
    AudioManager::getInstance()->playEffect(kClickSound);
    if (_onExit) {
        _onExit();
    }
}

} // namespace Animal
