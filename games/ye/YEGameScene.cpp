#include "games/ye/YEGameScene.h"

#include <new>

#include "base/RandomHelper.h"

namespace {

const char* const kCardTypeSounds[YE_CARD_TYPE_COUNT] = {
    nullptr,
    "Sound/yeyeye/ye_1dian.mp3", "Sound/yeyeye/ye_2dian.mp3", "Sound/yeyeye/ye_3dian.mp3",
    "Sound/yeyeye/ye_4dian.mp3", "Sound/yeyeye/ye_5dian.mp3", "Sound/yeyeye/ye_6dian.mp3",
    "Sound/yeyeye/ye_7dian.mp3", "Sound/yeyeye/ye_8dian.mp3", "Sound/yeyeye/ye_9dian.mp3",
    "Sound/yeyeye/ye_10dian.mp3",
    "Sound/yeyeye/ye_sangong.mp3",
    "Sound/yeyeye/ye_zhadan.mp3",
};

} // namespace

const char* YEGame::cardTypeSound(int type)
{
    return isYECardType(type) ? kCardTypeSounds[type] : nullptr;
}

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

bool YEGameScene::init()
{
    return TableFrame::init();
}

void YEGameScene::showHandType(int v, const YEPlayerInfo& p)
{
    if (_hands[v]) {
        _hands[v]->setCardType(p.getCardType());
    }
    takeCards(v, p);
    if (_hands[v]) {
        _hands[v]->setCardsVisible(true);
    }
    playCardTypeSound(p.getCardType());
}

void YEGameScene::showOpenedType(int v, const YEPlayerInfo& p)
{
    if (_hands[v]) {
        _hands[v]->setCardType(p.getCardType());
    }
}

void YEGameScene::startMusic()
{
    _music = cocos2d::RandomHelper::random_int(0, 1) == 1 ? YEGame::kMusic : YEGame::kMusic2;
    AudioManager::getInstance()->playMusic(_music, true);
}
