/*
 * Plays out a spin on the reels: rolling cells, then the win display, then rest, the next
 * automatic spin or the bonus game. When startSpin runs, the result is already in the delegate's
 * records; the reels reveal it, and onSlotStop decides from the win how to go on. The display
 * steps are chained as delayed actions on this layer, so stopAllActions cancels whatever was still
 * to come, and a next step must be scheduled after a reset, not before it. The state field names
 * the running phase and gates the stop event and automatic play.
 */
#include "games/shuihu/ShuihuLayer.h"

#include <cstdio>
#include <cstdlib>

#include "cocostudio/CocoStudio.h"
#include "cocostudio/LayoutLookup.h"
#include "common/AudioManager.h"
#include "common/PlatformInfo.h"
#include "common/SceneRoute.h"
#include "common/Utils.h"
#include "games/shuihu/RollNode.h"
#include "games/shuihu/SHuGameDelegate.h"
#include "games/shuihu/ShuihuImages.h"
#include "games/shuihu/ShuihuSceneLink.h"
#include "games/shuihu/UIShuihuNode.h"
#include "widgets/UIMainMenu.h"
#include "widgets/UINotice.h"
#include "widgets/UIWaiting.h"

using namespace cocos2d;

namespace {

// Frame names for the two side figures: the waiting and the waving flag play on the right one, the
// drum on the left one.
const char* const kFlagWait = "Shuihu/Animation/FlagWait/Flag_Wait_%02d.png";
const char* const kFlagWind = "Shuihu/Animation/FlagWind/Flag_Wind_%02d.png";
const char* const kDrum = "Shuihu/Animation/Drum/Drum_%02d.png";

// Replaces whatever the sprite was playing, so that two loops do not change its picture at once. A
// missing sprite is skipped; a missing animation leaves the sprite still.
void runLoop(Sprite* sprite, const char* format, int frames, float cycle)
{
    if (!sprite) {
        return;
    }
    sprite->stopAllActions();
    if (Animation* animation = createAnimation(format, 1, frames, true, cycle, 1)) {
        sprite->runAction(RepeatForever::create(Animate::create(animation)));
    }
}

} // namespace

ShuihuLayer* ShuihuLayer::create(ShuihuSceneLink* scene, SHuGameDelegate* delegate)
{
    auto* layer = new ShuihuLayer();
    if (layer->init(scene, delegate)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool ShuihuLayer::init(ShuihuSceneLink* scene, SHuGameDelegate* delegate)
{
    // A missing delegate fails the creation, because the rest of the layer reads its records
    // without a check. A missing scene is accepted and tested where it is used.
    if (!Layer::init() || !delegate) {
        return false;
    }
    _delegate = delegate;
    _scene = scene;
    // Comes first: it finds the soldier sprites and creates the panel that the next two calls use.
    build();
    runLoop(_soldierRight, kFlagWait, 11, 1.5f);
    resetState();
    return true;
}

void ShuihuLayer::build()
{
    _root = CSLoader::createNode(kLayoutFile);
    // Each part of the layout is optional. Without it the cells are attached to the layer itself,
    // and the lookups of lines and frames give null.
    if (_root) {
        addChild(_root);
        _rollPos = LayoutLookup::child<Node>(_root, "Node_rollpos");
        _lines = LayoutLookup::child<Node>(_root, "Node_lines");
        _frames = LayoutLookup::child<Node>(_root, "Node_frames");
        _soldierLeft = LayoutLookup::child<Sprite>(_root, "Sprite_soldierl");
        _soldierRight = LayoutLookup::child<Sprite>(_root, "Sprite_soldierr");
    }
    const ShuihuLineLogic* logic = _delegate->getLineLogic();
    for (int row = 0; row < SHUIHU_ROWS; ++row) {
        for (int column = 0; column < SHUIHU_COLUMNS; ++column) {
            // Cells are numbered row by row: row 1, column 2 is SHUIHU_COLUMNS + 2. The same
            // number picks the icon, the layout node and the slot in _cells.
            const int cell = row * SHUIHU_COLUMNS + column;
            RollNode* node = RollNode::create();
            if (!node) {
                continue;
            }
            node->row = row;
            node->column = column;
            node->setStrip(2 * column);
            node->icon = shuihuIconIndex(logic->icons[cell]);
            // The stop times form a diagonal wave: the first cell gets 1.5 and each step right or
            // down adds 0.15, so row 1, column 2 gets 1.95.
            node->stopTime = 1.5f + 0.15f * static_cast<float>(row + column);
            node->showBright();
            char name[32];
            snprintf(name, sizeof(name), "Node_%02d", cell);
            Node* pos = _rollPos ? LayoutLookup::child<Node>(_rollPos, name) : nullptr;
            (pos ? pos : this)->addChild(node);
            _cells[cell] = node;
        }
    }
    hideFrames();
    hideLines();

    _panel = UIShuihuNode::create(this, _delegate);
    if (_panel) {
        addChild(_panel, Z_PANEL);
    }
    _notice = UINotice::create();
    if (_notice) {
        _notice->setPosition(Vec2(280.0f, 610.0f));
        addChild(_notice, Z_NOTICE);
    }
    _menu = UIMainMenu::create();
    if (_menu) {
        _menu->setReturnAction([this] {
            if (_scene) {
                _scene->askToLeave();
            }
        });
        addChild(_menu, Z_MENU);
        _menu->applyShuihuSkin();
        _menu->placeSoundButtons();
    }
}

// Line sprites are numbered from 1 without padding, while frame sprites use the two-digit cell
// number from 0: Sprite_line3, but Sprite_frame03. Callers of either lookup must expect null.
Node* ShuihuLayer::getLineSprite(int line) const
{
    char name[24];
    snprintf(name, sizeof(name), "Sprite_line%d", line);
    return _lines ? LayoutLookup::child<Node>(_lines, name) : nullptr;
}

Node* ShuihuLayer::getFrameSprite(int cell) const
{
    char name[24];
    snprintf(name, sizeof(name), "Sprite_frame%02d", cell);
    return _frames ? LayoutLookup::child<Node>(_frames, name) : nullptr;
}

// Dividing the win by the credit ratio turns it into credits: a win of 10 at a ratio of 0.5 shows
// 20. A ratio that is not above 0 gives 0, which avoids a division by zero.
float ShuihuLayer::winCredits() const
{
    const float ratio = _delegate->getRoomInfo()->getCreditRatio();
    const float win = _delegate->getPlayerInfo()->getWin();
    return ratio > 0 ? win / ratio : 0.0f;
}

// Also runs for a layer built after the dice or bonus game. The win in the player record outlives
// the old layer, so a win above 0.01 credits opens the panel in its win state. Automatic play
// starts switched off each time.
void ShuihuLayer::resetState()
{
    lineIndex = 0;
    state = STATE_IDLE;
    autoPlay = false;
    if (!_panel) {
        return;
    }
    ShuihuPlayerInfo* player = _delegate->getPlayerInfo();
    _panel->showRoom(_delegate->getRoomInfo()->getRoomName());
    _panel->showBalance();
    _panel->showCredit();
    _panel->showSessionGain(player->getBalance() - player->getEntryBalance());
    if (winCredits() > 0.01f) {
        _panel->setPanelState(UIShuihuNode::PANEL_WIN);
        _panel->showWin(winCredits());
        _panel->showSessionGain(player->getSessionGain());
    }
}

// The stop listener lives from enter to exit, so the event reaches the layer only while it is on
// stage.
void ShuihuLayer::onEnter()
{
    Layer::onEnter();
    EventDispatcher* dispatcher = getEventDispatcher();
    _stopListener = EventListenerCustom::create(SHUIHU_EVENT_SLOT_STOP, [this](EventCustom*) { onSlotStop(); });
    dispatcher->addEventListenerWithSceneGraphPriority(_stopListener, this);
}

void ShuihuLayer::onExit()
{
    EventDispatcher* dispatcher = getEventDispatcher();
    if (_stopListener) {
        dispatcher->removeEventListener(_stopListener);
        _stopListener = nullptr;
    }
    Layer::onExit();
}

void ShuihuLayer::playEffect(const std::string& path) { AudioManager::getInstance()->playEffect(path, false); }

// The delay runs on this layer, so stopAllActions or removal with cleanup cancels it, and the
// callback does not outlive the layer it captured.
void ShuihuLayer::runAfter(float seconds, const std::function<void()>& fn)
{
    runAction(Sequence::create(DelayTime::create(seconds), CallFunc::create(fn), nullptr));
}

void ShuihuLayer::showEnterTexts()
{
    if (_panel) {
        _panel->showRoom(_delegate->getRoomInfo()->getRoomName());
        _panel->showBalance();
    }
}

void ShuihuLayer::showRoomTexts()
{
    if (_panel) {
        _panel->showRoom(_delegate->getRoomInfo()->getRoomName());
        _panel->showBalance();
        _panel->showCredit();
    }
}

// --- Spin -----------------------------------------------------------------------------

void ShuihuLayer::startSpin()
{
    startReels();
    runLoop(_soldierLeft, kDrum, 14, 1.0f);
    runLoop(_soldierRight, kFlagWind, 11, 0.5f);
    if (_panel) {
        _panel->setPanelState(UIShuihuNode::PANEL_SPINNING);
    }
    // The answer has arrived, so the waiting overlay need not cover the reels any longer.
    removeChildByTag(UIWaiting::kTag, true);
}

void ShuihuLayer::startReels()
{
    // Ends a win display still running from the last spin, whose remaining steps would otherwise
    // mark lines on rolling reels.
    stopAllActions();
    resetDisplay();
    state = STATE_SPINNING;
    playEffect("Shuihu/FirstPart/Start.mp3");
    const ShuihuLineLogic* logic = _delegate->getLineLogic();
    for (int cell = 0; cell < SHUIHU_CELLS; ++cell) {
        if (_cells[cell]) {
            // Each cell is told its final icon at the start, as the outcome is already known.
            _cells[cell]->start(logic->icons[cell]);
        }
    }
}

void ShuihuLayer::stopReelsNow()
{
    // Comes before the effect, which it would silence otherwise. The state stays STATE_SPINNING:
    // the spin ends when the stop event reaches onSlotStop.
    AudioManager::getInstance()->stopAll();
    playEffect("Shuihu/FirstPart/OtherWave1.mp3");
    for (RollNode* cell : _cells) {
        if (cell && cell->isRolling()) {
            cell->stop();
        }
    }
}

void ShuihuLayer::onSlotStop()
{
    // Only the first stop event of a spin counts: both paths below move the state on, so a repeat
    // is ignored.
    if (state != STATE_SPINNING) {
        return;
    }
    runLoop(_soldierRight, kFlagWait, 11, 1.5f);
    if (_soldierLeft) {
        _soldierLeft->stopAllActions();
    }
    if (_delegate->getPlayerInfo()->getWin() > 0) {
        if (_panel) {
            _panel->setPanelState(UIShuihuNode::PANEL_WIN);
        }
        showWin();
        return;
    }
    if (_panel) {
        _panel->setPanelState(UIShuihuNode::PANEL_IDLE);
    }
    state = STATE_IDLE;
    if (autoPlay) {
        // collectScore stops this layer's actions, so the next spin has to be scheduled after it.
        collectScore();
        runAfter(0.5f, [this] { autoSpin(); });
    }
}

// --- Win display -------------------------------------------------------------------------

void ShuihuLayer::showWin()
{
    state = STATE_SHOWING;
    if (_panel) {
        _panel->showWin(winCredits());
    }
    const ShuihuLineLogic* logic = _delegate->getLineLogic();
    // A full screen flashes, walks through its lines and then celebrates. A screen of all men or
    // all arms flashes and goes straight to the celebration. Other wins show line by line.
    switch (logic->resultKind) {
    case SHUIHU_RESULT_FULL_SCREEN: showFullScreen(); break;
    case SHUIHU_RESULT_ALL_MEN:
    case SHUIHU_RESULT_ALL_ARMS: showGroupWin(); break;
    default:
        lineIndex = 0;
        showNextLine();
        break;
    }
}

// Each round shows one line for 0.4 s, clears it and calls this again. showLine advances
// lineIndex, so the chain ends after the last line; three lines take about 1.2 s. An empty list
// goes straight to finishLines.
void ShuihuLayer::showNextLine()
{
    const ShuihuLineLogic* logic = _delegate->getLineLogic();
    if (lineIndex < static_cast<int>(logic->winLines.size())) {
        runAction(Sequence::create(CallFunc::create([this] { showLine(); }), DelayTime::create(0.4f),
            CallFunc::create([this] { clearLine(); }), CallFunc::create([this] { showNextLine(); }), nullptr));
    } else {
        finishLines();
    }
}

void ShuihuLayer::showLine()
{
    const ShuihuLineLogic* logic = _delegate->getLineLogic();
    if (lineIndex < 0 || lineIndex >= static_cast<int>(logic->winLines.size())) {
        return;
    }
    // The whole screen goes gray before markLine brightens the winning cells; the other way round
    // the line would be lost.
    setAllGray();
    const ShuihuWinLine line = logic->winLines[static_cast<size_t>(lineIndex)];
    markLine(line, false);
    showLineSprite(line.line);
    ++lineIndex;
}

void ShuihuLayer::markLine(const ShuihuWinLine& line, bool animate)
{
    // The level is the number of cells to mark, held to the five columns. Direction 0 counts from
    // the left; any other counts from the right, so level 3 marks columns 4, 3 and 2.
    const int level = line.level < 0 ? 0 : (line.level > 5 ? 5 : line.level);
    for (int k = 0; k < level; ++k) {
        const int column = line.direction == 0 ? k : 4 - k;
        const int cell = line.cells[column];
        if (cell < 0 || cell >= SHUIHU_CELLS || !_cells[cell]) {
            continue;
        }
        showFrame(cell, line.level);
        if (animate) {
            _cells[cell]->playTypeThenAct();
        } else {
            _cells[cell]->showBright();
        }
    }
}

void ShuihuLayer::showFrame(int cell, int level)
{
    auto* frame = dynamic_cast<Sprite*>(getFrameSprite(cell));
    if (!frame) {
        return;
    }
    // The frame pictures begin at level 2: level 2 takes kuang_01 and level 5 takes kuang_04. A
    // level below 2 or above 6 keeps the sprite's present picture.
    const int index = level - 2;
    if (index >= 0 && index < 5) {
        frame->setSpriteFrame(ShuihuFrameImages[index]);
    }
    frame->setVisible(true);
}

void ShuihuLayer::showLineSprite(int line)
{
    hideLines();
    char sound[64];
    // The remainder plus 1 runs from 1 to 4, which picks one of the four Light sounds.
    snprintf(sound, sizeof(sound), "Shuihu/FirstPart/Light%d.mp3", rand() % 4 + 1);
    playEffect(sound);
    if (Node* sprite = getLineSprite(line)) {
        sprite->setVisible(true);
    }
}

void ShuihuLayer::clearLine()
{
    setAllBright();
    hideLines();
    hideFrames();
}

// For a full screen the single lines lead up to the celebration; an ordinary win closes with all
// its lines shown together.
void ShuihuLayer::finishLines()
{
    if (_delegate->getLineLogic()->resultKind == SHUIHU_RESULT_FULL_SCREEN) {
        celebrate();
    } else {
        showAllLines();
    }
}

void ShuihuLayer::showAllLines()
{
    const ShuihuLineLogic* logic = _delegate->getLineLogic();
    for (const ShuihuWinLine& line : logic->winLines) {
        markLine(line, true);
        if (Node* sprite = getLineSprite(line.line)) {
            sprite->setVisible(true);
        }
    }
    if (!logic->winLines.empty()) {
        // One sound stands for the whole win, chosen by the last line's icon and level: icon 5 at
        // level 4 plays LinChong4.mp3.
        const ShuihuWinLine& last = logic->winLines.back();
        char sound[64];
        snprintf(sound, sizeof(sound), ShuihuLineSounds[shuihuIconIndex(last.icon)], last.level);
        playEffect(sound);
    }
    runAction(Sequence::create(DelayTime::create(2.3f), CallFunc::create([this] {
        // resetDisplay stops this layer's actions, so it must run before afterLines schedules the
        // bonus or the next spin.
        resetDisplay();
        afterLines();
    }),
        nullptr));
}

void ShuihuLayer::showFullScreen()
{
    hideFrames();
    for (int cell = 0; cell < SHUIHU_CELLS; ++cell) {
        flashFrame(cell, 1);
        if (_cells[cell]) {
            _cells[cell]->playType();
        }
    }
    // Stops only the layer's own actions; the flashes run on the frame sprites and go on.
    stopAllActions();
    lineIndex = 0;
    runAfter(0.5f, [this] { showNextLine(); });
}

void ShuihuLayer::showGroupWin()
{
    for (int cell = 0; cell < SHUIHU_CELLS; ++cell) {
        flashFrame(cell, 1);
        if (_cells[cell]) {
            _cells[cell]->playType();
        }
    }
    runAfter(0.5f, [this] { celebrate(); });
}

// A negative count loops until hideFrames stops it, a positive one hides the frame after that many
// rounds, and 0 only shows it. If the animation is missing, the frame stays visible without
// moving.
void ShuihuLayer::flashFrame(int cell, int loops)
{
    auto* frame = dynamic_cast<Sprite*>(getFrameSprite(cell));
    if (!frame) {
        return;
    }
    frame->stopAllActions();
    frame->setVisible(true);
    Animation* animation = createAnimation("Shuihu/Public/Box/kuang_%02d.png", 1, 4, false, 0.4f, 1);
    if (!animation) {
        return;
    }
    if (loops < 0) {
        frame->runAction(RepeatForever::create(Animate::create(animation)));
    } else if (loops > 0) {
        frame->runAction(Sequence::create(
            Repeat::create(Animate::create(animation), static_cast<unsigned>(loops)), Hide::create(), nullptr));
    }
}

void ShuihuLayer::celebrate()
{
    const ShuihuLineLogic* logic = _delegate->getLineLogic();
    // The defaults serve a screen of all arms: 10 s. All men take 11 s, a full screen 13 s, or 17
    // s when it triggers the bonus. Nothing waits for the music to end, so a new piece needs its
    // own time here.
    const char* music = "Shuihu/FirstPart/SameArms.mp3";
    float duration = 10.0f;
    if (logic->resultKind == SHUIHU_RESULT_FULL_SCREEN) {
        music = logic->bonusTriggered ? "Shuihu/FirstPart/SameIcon.mp3" : "Shuihu/FirstPart/Win2.mp3";
        duration = logic->bonusTriggered ? 17.0f : 13.0f;
    } else if (logic->resultKind == SHUIHU_RESULT_ALL_MEN) {
        music = "Shuihu/FirstPart/SameMen.mp3";
        duration = 11.0f;
    }
    AudioManager::getInstance()->playMusic(music, false);
    for (int cell = 0; cell < SHUIHU_CELLS; ++cell) {
        if (_cells[cell]) {
            _cells[cell]->playAct();
        }
        flashFrame(cell, -1);
    }
    runAfter(duration, [this] {
        resetDisplay();
        afterBigWin();
    });
}

void ShuihuLayer::afterLines()
{
    // Both must hold: the evaluator found the bonus and the server's message gave rounds. The win
    // is not collected then but stays in the player record, where the bonus steps add to it. The
    // pending state keeps setAuto from starting a spin during the last half second.
    if (_delegate->getLineLogic()->bonusTriggered && _delegate->getPlayerInfo()->getBonusRounds() > 0) {
        state = STATE_BONUS_PENDING;
        runAfter(0.5f, [this] { enterBonus(); });
        return;
    }
    state = STATE_IDLE;
    if (autoPlay) {
        collectScore();
        runAfter(0.5f, [this] { autoSpin(); });
    }
}

void ShuihuLayer::afterBigWin()
{
    playEffect("Shuihu/FirstPart/Win1.mp3");
    afterLines();
}

void ShuihuLayer::enterBonus()
{
    if (_scene) {
        // Destroys this layer: nothing may follow.
        _scene->setMode(SHUIHU_MODE_MALI);
    }
}

void ShuihuLayer::resetDisplay()
{
    stopAllActions();
    for (RollNode* cell : _cells) {
        // Cells still rolling are left out, so a reset does not disturb a running reel.
        if (cell && !cell->isRolling()) {
            cell->resetIcon();
        }
    }
    hideFrames();
    hideLines();
}

// Ends the win display at whatever step it has reached, since resetDisplay cancels the pending
// ones. The balance needs no change here: it came with the spin message.
void ShuihuLayer::collectScore()
{
    state = STATE_IDLE;
    AudioManager::getInstance()->stopAll();
    resetDisplay();
    if (_panel) {
        _panel->setPanelState(UIShuihuNode::PANEL_IDLE);
        _panel->showCollected();
    }
}

// Switching on while idle spins at once. In another state the flag is only stored, and onSlotStop
// or afterLines reads it when that phase ends.
void ShuihuLayer::setAuto(bool on)
{
    autoPlay = on;
    if (_panel) {
        _panel->setAutoFlag(on);
    }
    if (on && state == STATE_IDLE) {
        autoSpin();
    }
}

// The spin is requested through the panel; without a panel automatic play does nothing.
void ShuihuLayer::autoSpin()
{
    if (_panel) {
        _panel->requestSpin();
    }
}

void ShuihuLayer::setAllGray()
{
    for (RollNode* cell : _cells) {
        if (cell) {
            cell->showGray();
        }
    }
}

void ShuihuLayer::setAllBright()
{
    for (RollNode* cell : _cells) {
        if (cell) {
            cell->showBright();
        }
    }
}

// Counts from 1 to SHUIHU_LINES inclusive, matching the sprite names; a sprite the layout lacks is
// skipped.
void ShuihuLayer::hideLines()
{
    for (int line = 1; line <= SHUIHU_LINES; ++line) {
        char name[24];
        snprintf(name, sizeof(name), "Sprite_line%d", line);
        if (Node* sprite = _lines ? _lines->getChildByName(name) : nullptr) {
            sprite->setVisible(false);
        }
    }
}

void ShuihuLayer::hideFrames()
{
    for (int cell = 0; cell < SHUIHU_CELLS; ++cell) {
        char name[24];
        snprintf(name, sizeof(name), "Sprite_frame%02d", cell);
        if (Node* frame = _frames ? _frames->getChildByName(name) : nullptr) {
            // A flash still running would go on changing the picture, and its closing Hide could
            // later blank a frame that was shown again for a line.
            frame->stopAllActions();
            frame->setVisible(false);
        }
    }
}
