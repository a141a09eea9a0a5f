/*
 * Builds the banker panel from the shared one with this game's layout, phase pictures and queue
 * row format, and adds the amount still open to bets.
 */
#include "games/nn2/NN2BankInfoNode.h"

#include <cstdio>

#include "common/Money.h"
#include "games/nn2/NN2GameScene.h"

USING_NS_CC;

NN2BankInfoNode* NN2BankInfoNode::create()
{
    auto* node = new (std::nothrow) NN2BankInfoNode();
    if (node && node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool NN2BankInfoNode::init()
{
    static const char* const kStateFrames[3] = {NN2StateImageFree, NN2StateImageBetting, NN2StateImageResult};
    return initPanel(kLayoutFile, kStateFrames, kGoldRowFormat);
}

void NN2BankInfoNode::setCanBet(double amount)
{
    // If the panel has no such text, nothing is written.
    if (ui::Text* text = panelText("Text_kexiafen")) {
        text->setString(formatMoneyFixed(amount));
    }
}
