/*
 * Fits the shared grab-table scene to niuniu by giving it a table of files and sounds, factories
 * for the game's own nodes, and overrides that manage two hand nodes per seat. A hand without niu
 * stays on the plain node in _hands, and other types switch to the node in _hands2. takeCards
 * writes the cards to both, so either can be shown.
 */
#include "games/nn/NNGameScene.h"

#include <memory>
#include <new>

#include "protocol/GameList.h"

namespace {

// Indexed by hand type, so the order must follow NNCardType from 0 to 11.
const char* const kCardTypeSounds[NN_CARD_TYPE_COUNT] = {
    "Sound/niuniu/nn_wuniu_femal.mp3",
    "Sound/niuniu/nn_niu1_femal.mp3",
    "Sound/niuniu/nn_niu2_femal.mp3",
    "Sound/niuniu/nn_niu3_femal.mp3",
    "Sound/niuniu/nn_niu4_femal.mp3",
    "Sound/niuniu/nn_niu5_femal.mp3",
    "Sound/niuniu/nn_niu6_femal.mp3",
    "Sound/niuniu/nn_niu7_femal.mp3",
    "Sound/niuniu/nn_niu8_femal.mp3",
    "Sound/niuniu/nn_niu9_femal.mp3",
    "Sound/niuniu/nn_niuniu_femal.mp3",
    "Sound/niuniu/nn_jinniu_femal.mp3",
};

// Values are matched by position: two paths swapped here still compile and play or show the wrong
// file.
const GrabTableLook kLook = {
    "NNGameScene",
    NN_HAND_CARDS,
    gameHeartbeatPeriod(GAME_NN),
    "NNGameScene.csb",
    "NNMainOperatorNode.csb",
    "NNMainOperatorNode2.csb",
    "Niuniu/niuniu_zhuang.png",
    "Niuniu/niuniu_tsqiangzhuang.png",
    "Niuniu/niuniu_tsbuqiang.png",
    "Niuniu/niuniu_xiazhu.png",
    "Niuniu/niuniu_kaishipinniu.png",
    "Sound/niuniu/nn_bg.mp3",
    "Sound/niuniu/nn_btn_click.mp3",
    "Sound/niuniu/nn_game_start.mp3",
    "Sound/niuniu/nn_qiangzhuang_femal.mp3",
    "Sound/niuniu/nn_buqiang_femal.mp3",
    "Sound/niuniu/nn_chip.mp3",
    "Sound/niuniu/nn_win.mp3",
    "Sound/niuniu/nn_lose.mp3",
};

} // namespace

// The second hands start null, and the methods below test for that before using them.
NNGameScene::NNGameScene() : GrabTableScene(kLook), _hands2{} {}

NNGameScene* NNGameScene::create()
{
    auto* layer = new (std::nothrow) NNGameScene();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool NNGameScene::init() { return TableFrame::init(); }

// The header's typed getters cast statically, so this factory and the four below must go on
// returning niuniu's own classes.
std::unique_ptr<GrabTableDelegate> NNGameScene::createDelegate() { return std::make_unique<NNGameDelegate>(this); }

GrabTablePlayerNode* NNGameScene::createPlayerNode() { return NNUIPlayerNode::create(); }

GrabTableHandNode* NNGameScene::createHandNode() { return NNHandCardNode::create(); }

GrabTableDealLayer* NNGameScene::createDealLayer() { return NNUIOutCardLayer::create(); }

GrabTableResultLayer* NNGameScene::createResultLayer() { return NNUIResultLayer::create(); }

const char* NNGameScene::cardTypeSound(int type) const { return isNNCardType(type) ? kCardTypeSounds[type] : nullptr; }

// v indexes _hands2 unchecked here, so it must be 0 to NN_SEAT_COUNT - 1.
void NNGameScene::addSeatNodes(int v)
{
    _hands2[v] = NNHandCardNode2::create();
    placeOnChip(_hands2[v], TAG_HAND2 + v);
    placeHandType(_hands2[v], v);
}

void NNGameScene::resetHands(int v)
{
    if (_hands[v]) {
        _hands[v]->setVisible(true);
        _hands[v]->hideCards();
    }
    if (_hands2[v]) {
        _hands2[v]->setVisible(false);
    }
}

void NNGameScene::takeCards(int v, const GrabTablePlayerInfo& p)
{
    GrabTableScene::takeCards(v, p);
    if (_hands2[v]) {
        for (int k = 0; k < NN_HAND_CARDS; ++k) {
            _hands2[v]->setCard(k, p.card(k));
        }
    }
}

// Type 7 hides the plain node and shows the second with "Niuniu/niuniu_niu_07.png" and the
// matching voice. A type outside 0 to 11 also goes to the second node, where setCardType hides the
// picture, and cardTypeSound gives null for it.
void NNGameScene::showHandType(int v, const GrabTablePlayerInfo& p)
{
    const int type = p.getCardType();
    if (type == NN_CARD_TYPE_WUNIU) {
        if (_hands[v]) {
            _hands[v]->setVisible(true);
            _hands[v]->setResultVisible(true);
        }
        showNode(_hands2[v], false);
    } else {
        showNode(_hands[v], false);
        if (_hands2[v]) {
            _hands2[v]->setVisible(true);
            _hands2[v]->setCardType(type);
        }
    }
    takeCards(v, p);
    if (_hands[v]) {
        _hands[v]->setCardsVisible(true);
    }
    playCardTypeSound(type);
}

void NNGameScene::showOpenedType(int v, const GrabTablePlayerInfo& p) { showHandType(v, p); }

void NNGameScene::showClosedHand(int v)
{
    GrabTableScene::showClosedHand(v);
    // Otherwise an opened hand and its type picture would stay over the closed one.
    showNode(_hands2[v], false);
}
