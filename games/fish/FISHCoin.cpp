/*
 * Shows a catch as a number and a row of flying coins. init() registers the armatures that play()
 * then creates by name; play() splits the count into unit and ten coins, lays them out around the
 * fish and sends them to one target point.
 */
#include "games/fish/FISHCoin.h"

#include <cstdio>
#include <new>

#include "2d/LabelAtlas.h"
#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "cocostudio/Armature.h"
#include "cocostudio/ArmatureDataManager.h"
#include "games/fish/FISHRules.h"

USING_NS_CC;

namespace {

// More coins than this in one row would only stall the frame; the label still
// shows the whole count.
constexpr int kMaxCoinsShown = 60;
constexpr float kCoinSpeed = 200.0f;

} // namespace

FISHCoin* FISHCoin::create()
{
    FISHCoin* layer = new (std::nothrow) FISHCoin();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool FISHCoin::init()
{
    if (!Layer::init()) {
        return false;
    }
    auto* armatures = cocostudio::ArmatureDataManager::getInstance();
    armatures->addArmatureFileInfo("fishing/tools/coin1/coin1.ExportJson");
    armatures->addArmatureFileInfo("fishing/tools/coin10/coin10.ExportJson");
    return true;
}

void FISHCoin::play(int count, const Vec2& from, const Vec2& to)
{
    if (count < 0) {
        return;
    }
    // One duration serves the whole row, so the coins arrive together: 500 points take 2.5 s.
    float duration = from.distance(to) / kCoinSpeed;

    // The largest int has ten digits, so 16 characters are enough.
    char text[16];
    std::snprintf(text, sizeof(text), "%d", count);
    if (LabelAtlas* label = LabelAtlas::create(text, "fishing/tools/COIN_COUNT.png", 25, 34, 45)) {
        label->setPosition(from.x - 60.0f, from.y);
        label->setTag(kLabelTag);
        addChild(label);
        label->runAction(Sequence::create(ScaleTo::create(0.7f, 1.2f), RemoveSelf::create()));
    }

    FISHCoinSplit split = fishCoinSplit(count);
    if (split.ones + split.tens > kMaxCoinsShown) {
        // Only the tens are cut, so 5 ones and 70 tens become 5 ones and 55 tens.
        split.tens = kMaxCoinsShown - split.ones;
    }
    const int row = split.ones + split.tens;
    // Centres the row on the fish: 5 coins give k from -2 to 2, while 4 give -1 to 2, one step
    // further to the left than to the right.
    int k = -((row - 1) / 2);
    for (int i = 0; i < row; ++i, ++k) {
        auto* coin = cocostudio::Armature::create(i < split.ones ? "coin1" : "coin10");
        if (!coin) {
            // The loop still advances k, so a missing coin leaves a gap and the others keep their
            // places.
            continue;
        }
        coin->getAnimation()->playWithIndex(0);
        coin->setPosition(from.x - static_cast<float>(k) * 1.15f * coin->getContentSize().width, from.y);
        coin->setTag(kCoinTag);
        addChild(coin);
        coin->runAction(Sequence::create(MoveTo::create(duration, to), RemoveSelf::create()));
    }
}
