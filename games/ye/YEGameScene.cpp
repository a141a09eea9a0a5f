/*
 * Fits the shared banker-grab table to san gong. It passes the base a table of layouts, pictures
 * and sounds, and its factory methods supply the game's own delegate, seats, hands, deal and
 * result box. The base works with these through its own types, while the header's getters cast
 * them back, so each factory must go on making the class its getter expects.
 */
#include "games/ye/YEGameScene.h"

#include <memory>
#include <new>

#include "protocol/GameList.h"

#include "base/RandomHelper.h"
#include "common/AudioManager.h"

namespace {

// Indexed by hand type, so the order must follow YECardType: entry 11 is the san gong voice, entry
// 12 the bomb. Entry 0 is null because no hand has no voice.
const char* const kCardTypeSounds[YE_CARD_TYPE_COUNT] = {
    nullptr,
    "Sound/yeyeye/ye_1dian.mp3",
    "Sound/yeyeye/ye_2dian.mp3",
    "Sound/yeyeye/ye_3dian.mp3",
    "Sound/yeyeye/ye_4dian.mp3",
    "Sound/yeyeye/ye_5dian.mp3",
    "Sound/yeyeye/ye_6dian.mp3",
    "Sound/yeyeye/ye_7dian.mp3",
    "Sound/yeyeye/ye_8dian.mp3",
    "Sound/yeyeye/ye_9dian.mp3",
    "Sound/yeyeye/ye_10dian.mp3",
    "Sound/yeyeye/ye_sangong.mp3",
    "Sound/yeyeye/ye_zhadan.mp3",
};

// The entries are matched to the fields of GrabTableLook by position alone. Most are plain
// strings, so two swapped entries would still compile and show up only as a wrong picture or
// sound.
const GrabTableLook kLook = {
    "YEGameScene",
    YE_HAND_CARDS,
    gameHeartbeatPeriod(GAME_YE),
    "YEGameScene.csb",
    "YEMainOperatorNode.csb",
    "YEMainOperatorNode2.csb",
    "Yeyeye/sangong_zhuang.png",
    "Yeyeye/sangong_tsqiangzhuang.png",
    "Yeyeye/sangong_tsbuqiang.png",
    "Yeyeye/sangong_xiazhu.png",
    "Yeyeye/sangong_ts_kaipai.png",
    YEGameScene::kMusic,
    "Sound/yeyeye/ye_btn_click.mp3",
    "Sound/yeyeye/ye_game_start.mp3",
    "Sound/yeyeye/ye_qiangzhuang_femal.mp3",
    "Sound/yeyeye/ye_buqiang_femal.mp3",
    "Sound/yeyeye/ye_chip.mp3",
    "Sound/yeyeye/ye_win.mp3",
    "Sound/yeyeye/ye_lose.mp3",
};

} // namespace

YEGameScene::YEGameScene() : GrabTableScene(kLook) {}

YEGameScene* YEGameScene::create()
{
    auto* layer = new (std::nothrow) YEGameScene();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool YEGameScene::init() { return TableFrame::init(); }

// The scene passes itself as the callback, so the delegate's calls arrive back here.
std::unique_ptr<GrabTableDelegate> YEGameScene::createDelegate() { return std::make_unique<YEGameDelegate>(this); }

GrabTablePlayerNode* YEGameScene::createPlayerNode() { return YEUIPlayerNode::create(); }

GrabTableHandNode* YEGameScene::createHandNode() { return YEHandCardNode::create(); }

GrabTableDealLayer* YEGameScene::createDealLayer() { return YEUIOutCardLayer::create(); }

GrabTableResultLayer* YEGameScene::createResultLayer() { return YEUIResultLayer::create(); }

// The range check comes before the lookup, because a type the game does not know would otherwise
// read outside the table.
const char* YEGameScene::cardTypeSound(int type) const { return isYECardType(type) ? kCardTypeSounds[type] : nullptr; }

// Shows the type, hands over the cards, turns them face up and plays the voice. A seat without a
// hand node skips the display steps, but its cards are still taken and its voice still requested.
void YEGameScene::showHandType(int v, const GrabTablePlayerInfo& p)
{
    if (_hands[v]) {
        getHandNode(v)->setCardType(p.getCardType());
    }
    takeCards(v, p);
    if (_hands[v]) {
        _hands[v]->setCardsVisible(true);
    }
    playCardTypeSound(p.getCardType());
}

void YEGameScene::showOpenedType(int v, const GrabTablePlayerInfo& p)
{
    if (_hands[v]) {
        getHandNode(v)->setCardType(p.getCardType());
    }
}

void YEGameScene::startMusic()
{
    // Both bounds of random_int are included, so 0 and 1 are the two possible draws. The choice is
    // kept for getMusic, which returns null until the first draw.
    _music = cocos2d::RandomHelper::random_int(0, 1) == 1 ? kMusic : kMusic2;
    AudioManager::getInstance()->playMusic(_music, true);
}
