/*
 * Shows one round's result as a picture with two optional pair markers. init loads the layout and
 * looks up the three sprites; setOutcome and setPairs then store their values and update the
 * sprites that were found. The stored values are kept even when a sprite is missing, so the
 * getters don't depend on the layout.
 */
#include "games/bjl/BJLPointNode.h"

#include "cocostudio/CocoStudio.h"
#include "games/bjl/BJLProtocol.h"

USING_NS_CC;

BJLPointNode::BJLPointNode()
    : _root(nullptr)
    , _mainSprite(nullptr)
    , _playerPairMarker(nullptr)
    , _bankerPairMarker(nullptr)
    , _outcome(BJL_WINNER_PLAYER)
    , _bankerPair(false)
    , _playerPair(false)
{
}

BJLPointNode* BJLPointNode::create()
{
    auto* node = new (std::nothrow) BJLPointNode();
    if (node && node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool BJLPointNode::init()
{
    if (!Node::init()) {
        return false;
    }
    _root = CSLoader::createNode(kLayoutFile);
    addChild(_root);
    _mainSprite = LayoutLookup::child<Sprite>(_root, "Sprite_main");
    _playerPairMarker = LayoutLookup::child<Sprite>(_root, "Sprite_xiandui");
    _bankerPairMarker = LayoutLookup::child<Sprite>(_root, "Sprite_zhuangdui");
    // Hides both markers, whatever visibility the layout gave them.
    setPairs(false, false);
    _outcome = BJL_WINNER_PLAYER;
    return true;
}

void BJLPointNode::setOutcome(int outcome)
{
    _outcome = outcome;
    // The outcome is stored even when out of range; this check only keeps it from indexing past
    // the three pictures.
    if (outcome < BJL_WINNER_BANKER || outcome > BJL_WINNER_TIE) {
        return;
    }
    if (_mainSprite) {
        _mainSprite->setSpriteFrame(BJLBeadImages[outcome]);
    }
}

void BJLPointNode::setPairs(bool playerPair, bool bankerPair)
{
    _playerPair = playerPair;
    _bankerPair = bankerPair;
    if (_playerPairMarker) {
        _playerPairMarker->setVisible(playerPair);
    }
    if (_bankerPairMarker) {
        _bankerPairMarker->setVisible(bankerPair);
    }
}
