/*
 * Counts a time down on a small clock and hides it when the time runs out. start sets the time and
 * schedules tick, tick subtracts the elapsed time and rewrites the text, and stop both hides the
 * clock and ends the ticking.
 */
#include "games/ddz/DDZClockNode.h"

#include "common/FieldText.h"

#include <cstdio>

#include "cocos2d.h"
#include "cocostudio/CocoStudio.h"
#include "ui/CocosGUI.h"

USING_NS_CC;

namespace DDZ {

namespace {
const char* const kClockLayout = "DDZClockNode.csb";
}

DDZClockNode::DDZClockNode() : _root(nullptr), _timeText(nullptr), _time(0) {}

DDZClockNode::~DDZClockNode() { unschedule(CC_SCHEDULE_SELECTOR(DDZClockNode::tick)); }

DDZClockNode* DDZClockNode::create()
{
    auto* clock = new (std::nothrow) DDZClockNode();
    if (clock && clock->init()) {
        clock->autorelease();
        return clock;
    }
    delete clock;
    return nullptr;
}

bool DDZClockNode::init()
{
    // A plain node's init: the clock is a small thing placed by its centre,
    // not a full-screen layer.
    if (!Node::init()) {
        return false;
    }
    _root = CSLoader::createNode(kClockLayout);
    addChild(_root);
    _timeText = LayoutLookup::child<ui::Text>(_root, "Text_time");
    setVisible(false);
    _time = 0;
    return true;
}

void DDZClockNode::start(float seconds)
{
    setVisible(true);
    _time = seconds;
    setTimeText(truncateToInt(seconds));
    // Starting a clock that already runs replaces its time without adding a second timer, as
    // cocos2d-x keeps one per selector and target.
    schedule(CC_SCHEDULE_SELECTOR(DDZClockNode::tick), TICK_INTERVAL);
}

void DDZClockNode::stop()
{
    setVisible(false);
    unschedule(CC_SCHEDULE_SELECTOR(DDZClockNode::tick));
}

void DDZClockNode::setTimeText(int seconds)
{
    if (!_timeText) {
        return;
    }
    // The longest int, with its sign and the closing zero, takes 12 characters and fits.
    char text[16];
    std::snprintf(text, sizeof(text), "%02d", seconds);
    _timeText->setString(text);
}

bool DDZClockNode::isTicking() const { return isScheduled(CC_SCHEDULE_SELECTOR(DDZClockNode::tick)); }

void DDZClockNode::tick(float dt)
{
    // Subtracting the real frame time instead of TICK_INTERVAL keeps the clock right when frames
    // come late.
    _time -= dt;
    setTimeText(truncateToInt(_time));
    // With 0.4 s left the text already reads 00, but the clock stays visible until the time itself
    // reaches zero.
    if (_time <= 0) {
        stop();
    }
}

} // namespace DDZ
