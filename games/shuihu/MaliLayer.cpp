/*
 * Plays bonus rounds in a loop of request, chase and decision. requestStep asks for a round, and
 * once its data is stored runChase starts the inner reels and moves the light over the ring by
 * timer ticks. afterChase then either schedules the next request or ends the bonus. position and
 * _stepCount carry over between rounds, so each chase starts where the last one stopped.
 */
#include "games/shuihu/MaliLayer.h"

#include <cstdio>
#include <cstdlib>

#include "cocostudio/CocoStudio.h"
#include "cocostudio/LayoutLookup.h"
#include "common/AudioManager.h"
#include "common/FieldText.h"
#include "games/shuihu/RollNode.h"
#include "games/shuihu/SHuGameDelegate.h"
#include "games/shuihu/ShuihuSceneLink.h"

using namespace cocos2d;

// Gives one delay per step from 8 steps up: 33 steps make 4 + 25 + 4 entries. Fewer than 8 still
// give eight entries, so the light would then overrun.
std::vector<int> maliChaseDelays(int steps)
{
    std::vector<int> list = {50, 35, 20, 15};
    for (int i = 0; i < steps - 8; ++i) {
        list.push_back(2);
    }
    for (int d : {15, 20, 35, 50}) {
        list.push_back(d);
    }
    return list;
}

MaliLayer* MaliLayer::create(ShuihuSceneLink* scene, SHuGameDelegate* delegate)
{
    auto* layer = new MaliLayer();
    if (layer->init(scene, delegate)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

MaliLayer::~MaliLayer() { unscheduleAllCallbacks(); }

bool MaliLayer::init(ShuihuSceneLink* scene, SHuGameDelegate* delegate)
{
    if (!Layer::init() || !delegate) {
        return false;
    }
    _scene = scene;
    _delegate = delegate;
    build();
    // Must follow build, since the lights can be hidden only once their parent node is known.
    resetChase();
    refreshLabels();
    scheduleOnce(CC_SCHEDULE_SELECTOR(MaliLayer::requestStep), 0.5f);
    return true;
}

void MaliLayer::build()
{
    _root = CSLoader::createNode(kLayoutFile);
    if (!_root) {
        return;
    }
    addChild(_root);
    _icons = LayoutLookup::child<Node>(_root, "Node_icons");
    _iconPos = LayoutLookup::child<Node>(_root, "Node_iconpos");
    for (int i = 0; i < 4; ++i) {
        RollNode* reel = RollNode::create();
        if (!reel) {
            continue;
        }
        reel->row = i;
        // Row plus column is 5, 7, 9 and 11 for the four reels, never the 6 on which RollNode
        // sends its stop event. Stop times rise with the same sum, from 2.25 s to 3.15 s.
        reel->column = i + 5;
        reel->stopTime = 1.5f + 0.15f * static_cast<float>(2 * i + 5);
        reel->icon = RandomHelper::random_int(0, 8);
        reel->showBright();
        char name[32];
        snprintf(name, sizeof(name), "Node_icon%d", i);
        Node* pos = _iconPos ? LayoutLookup::child<Node>(_iconPos, name) : nullptr;
        (pos ? pos : _root)->addChild(reel);
        _reels[i] = reel;
    }
    static const char* const labels[4]
        = {"AtlasLabel_credit", "AtlasLabel_times", "AtlasLabel_totalwin", "AtlasLabel_totalbet"};
    for (int i = 0; i < 4; ++i) {
        _labels[i] = LayoutLookup::find<ui::TextAtlas>(_root, labels[i]);
    }
}

Node* MaliLayer::getLight(int pos) const
{
    char name[24];
    snprintf(name, sizeof(name), "IconResult_%02d", pos);
    return _icons ? _icons->getChildByName(name) : nullptr;
}

void MaliLayer::hideLights()
{
    for (int i = 0; i < 24; ++i) {
        if (Node* light = getLight(i)) {
            // A fade left from the last chase would otherwise go on changing the opacity.
            light->stopAllActions();
            light->setOpacity(0);
        }
    }
}

void MaliLayer::resetChase()
{
    hideLights();
    _ended = false;
    _continue = false;
    position = 0;
    _lit = nullptr;
    _index = 0;
    _stepCount = 0;
    _ticks = 0;
}

void MaliLayer::refreshLabels()
{
    ShuihuPlayerInfo* p = _delegate->getPlayerInfo();
    const float ratio = _delegate->getRoomInfo()->getCreditRatio();
    // The order must match the label names in build. The last label is always 0 here, and a ratio
    // of 0 or less shows a win of 0.
    const int values[4]
        = {truncateToInt(p->getCredit()), p->getBonusRounds(), ratio > 0 ? truncateToInt(p->getWin() / ratio) : 0, 0};
    for (int i = 0; i < 4; ++i) {
        if (_labels[i]) {
            _labels[i]->setString(std::to_string(values[i]));
        }
    }
}

void MaliLayer::requestStep(float /*dt*/) { SHuGameDelegate::sendMaliStep(); }

void MaliLayer::lightAt(int pos)
{
    // The light left behind fades over 0.4 s, so several can glow at once. The new one may still
    // be fading from the previous turn, hence the stop before full opacity.
    if (_lit) {
        _lit->stopAllActions();
        _lit->runAction(FadeOut::create(0.4f));
    }
    _lit = getLight(pos);
    if (_lit) {
        _lit->stopAllActions();
        _lit->setOpacity(255);
    }
}

void MaliLayer::runChase() { runChaseWith(rand() % 3); }

void MaliLayer::runChaseWith(int turns)
{
    const MaliGameInfo* info = _delegate->getMaliInfo();
    for (int i = 0; i < 4; ++i) {
        if (_reels[i]) {
            _reels[i]->start(info->icons[i]);
        }
    }
    // Taken at the start, so afterChase judges by the count that held when this chase began.
    _roundsLeft = _delegate->getPlayerInfo()->getBonusRounds();
    _target = info->getTarget();
    if (_target < 0 || _target > 23) {
        _target = 0;
    }
    // At least two turns less the present position, so never under 48 - 23 = 25 steps. From
    // position 20 to target 5 with turns 0 it is 48 + 5 - 20 = 33, and (20 + 33) % 24 = 5.
    _steps = (turns + 2) * 24 + _target - position;
    delays = maliChaseDelays(_steps);
    _index = 0;
    _ticks = 0;
    unschedule(CC_SCHEDULE_SELECTOR(MaliLayer::chaseStep));
    schedule(CC_SCHEDULE_SELECTOR(MaliLayer::chaseStep), 0.01f);
}

void MaliLayer::chaseStep(float /*dt*/)
{
    const int length = static_cast<int>(delays.size());
    if (_index < length) {
        // A delay of d lets d calls pass and moves the light on the next one.
        if (_ticks < delays[static_cast<size_t>(_index)]) {
            ++_ticks;
            return;
        }
        AudioManager* audio = AudioManager::getInstance();
        if (_index == 0) {
            audio->playEffect("Shuihu/ThirdPart/Roll_start.mp3", false);
        }
        if (_index == 4) {
            audio->playEffect("Shuihu/ThirdPart/Roll_loop.mp3", true);
        }
        // This is the last fast step before the four slowing ones, so the loop started at index 4
        // is cut here.
        if (_index == length - 5) {
            audio->stopAll();
            audio->playEffect("Shuihu/ThirdPart/Roll_end.mp3", false);
        }
        if (_index == length - 1) {
            refreshLabels();
        }
        ++_stepCount;
        position = _stepCount % 24;
        ++_index;
        lightAt(position);
        _ticks = 0;
        return;
    }
    _index = 0;
    unschedule(CC_SCHEDULE_SELECTOR(MaliLayer::chaseStep));
    afterChase();
}

void MaliLayer::afterChase()
{
    // Wilds are at positions 3, 9, 15 and 21. Stopping on one with rounds left continues after the
    // shorter wait.
    const bool onWild = MaliOuterIcons[position] == 0;
    if (onWild && _roundsLeft <= 0) {
        _ended = true;
        runAction(Sequence::create(DelayTime::create(3.0f), CallFunc::create([this] { endBonus(); }), nullptr));
    } else {
        _continue = true;
        scheduleOnce(CC_SCHEDULE_SELECTOR(MaliLayer::requestStep), onWild ? 1.0f : 3.5f);
    }
}

void MaliLayer::endBonus()
{
    _delegate->getPlayerInfo()->setBonusRounds(0);
    if (_scene) {
        _scene->setMode(SHUIHU_MODE_SLOT);
    }
}
