/*
 * Finds the panel's widgets in a loaded layout and writes formatted values into them. initPanel
 * has to run first: it stores the widgets, the phase pictures and the row format that the setters
 * use. Both queue setters follow one path: clear the list, cap the row count, format each line
 * into a fixed buffer and append a clone of the template row.
 */
#include "games/shared/BankerBankInfoNode.h"

#include <cstdio>

#include "cocostudio/CocoStudio.h"
#include "common/Money.h"
#include "common/Utils.h"
#include "protocol/BankerProtocol.h"

USING_NS_CC;

BankerBankInfoNode::BankerBankInfoNode()
    : _root(nullptr)
    , _bankerQueueList(nullptr)
    , _textPanel(nullptr)
    , _queueRowTemplate(nullptr)
    , _stateSprite(nullptr)
    , _stateFrames{nullptr, nullptr, nullptr}
    , _goldRowFormat("%s %.02f")
{
}

BankerBankInfoNode::~BankerBankInfoNode() { CC_SAFE_RELEASE(_queueRowTemplate); }

bool BankerBankInfoNode::initPanel(
    const std::string& layoutFile, const char* const stateFrames[3], const char* goldRowFormat)
{
    if (!Layer::init()) {
        return false;
    }
    // Only the pointers are copied, here and for goldRowFormat, so the strings must outlive the
    // panel; string literals do.
    for (int i = 0; i < 3; ++i) {
        _stateFrames[i] = stateFrames[i];
    }
    if (goldRowFormat) {
        _goldRowFormat = goldRowFormat;
    }
    _root = CSLoader::createNode(layoutFile);
    addChild(_root);
    _textPanel = LayoutLookup::child<ui::Layout>(_root, "layout_textlabel");
    _bankerQueueList = LayoutLookup::child<ui::ListView>(_root, "ListView_bankerlist");
    if (_bankerQueueList) {
        _queueRowTemplate = LayoutLookup::child<ui::Text>(_bankerQueueList, "Text_banker");
        // removeAllItems drops the list's reference to the template; this extra one keeps it alive
        // for cloning until the destructor releases it.
        CC_SAFE_RETAIN(_queueRowTemplate);
        _bankerQueueList->removeAllItems();
    }
    _stateSprite = LayoutLookup::child<Sprite>(_root, "Sprite_timebg");
    return true;
}

ui::Text* BankerBankInfoNode::panelText(const std::string& name) const
{
    return LayoutLookup::child<ui::Text>(_textPanel, name);
}

void BankerBankInfoNode::setBankerInfo(int rounds, std::string banker, double bankerGold, float bankerScore)
{
    if (ui::Text* text = panelText("Text_zhuangjia")) {
        text->setString(banker);
    }
    if (ui::Text* text = panelText("Text_zongfen")) {
        char buffer[64];
        snprintf(buffer, sizeof(buffer), "%.02lf", bankerGold);
        text->setString(buffer);
    }
    if (ui::Text* text = panelText("Text_jushu")) {
        text->setString(toString(rounds));
    }
    if (ui::Text* text = panelText("Text_chengji")) {
        text->setString(formatMoney(bankerScore));
    }
}

void BankerBankInfoNode::setBetTime(float seconds)
{
    if (auto* atlas = LayoutLookup::child<ui::TextAtlas>(_textPanel, "Text_xiazhushijian")) {
        char buffer[32];
        // %g drops trailing zeros: 15.0 shows as 15 and 2.5 as 2.5.
        snprintf(buffer, sizeof(buffer), "%g", seconds);
        atlas->setString(buffer);
    }
}

void BankerBankInfoNode::setStateImage(int gameState)
{
    const char* frame = nullptr;
    switch (gameState) {
    case BJL_STATE_FREE: frame = _stateFrames[0]; break;
    case BJL_STATE_BETTING:
    case BJL_STATE_BETTING_2: frame = _stateFrames[1]; break;
    case BJL_STATE_RESULT: frame = _stateFrames[2]; break;
    default: break;
    }
    // An unknown state leaves frame null, so the previous picture stays.
    if (frame && _stateSprite) {
        _stateSprite->setSpriteFrame(frame);
    }
}

size_t BankerBankInfoNode::queueRows(size_t n)
{
    // With 130 applicants this logs and returns 100; 100 or fewer pass unchanged.
    if (n > kMaxQueueRows) {
        log("banker queue: %zu applicants, the first %zu shown", n, kMaxQueueRows);
        return kMaxQueueRows;
    }
    return n;
}

void BankerBankInfoNode::clearQueue()
{
    if (_bankerQueueList) {
        _bankerQueueList->removeAllItems();
    }
}

void BankerBankInfoNode::addQueueRow(const char* text)
{
    if (!_bankerQueueList || !_queueRowTemplate) {
        return;
    }
    // Each row needs a widget of its own; clone() returns a base Widget pointer, hence the cast.
    if (auto* row = dynamic_cast<ui::Text*>(_queueRowTemplate->clone())) {
        row->setString(text);
        _bankerQueueList->pushBackCustomItem(row);
    }
}

void BankerBankInfoNode::setBankerListGold(std::vector<std::string> ids, std::vector<double> golds)
{
    clearQueue();
    const size_t rows = queueRows(ids.size());
    char line[kRowBytes];
    for (size_t i = 0; i < rows; ++i) {
        // ids sets the number of rows; gold missing from a shorter golds counts as 0. With the
        // default format, ids A and B with golds {5} give "A 5.00" and "B 0.00".
        const double gold = i < golds.size() ? golds[i] : 0.0;
        // The format must take a string, then a double, in that order; a line beyond 511 bytes is
        // cut.
        snprintf(line, sizeof(line), _goldRowFormat, ids[i].c_str(), gold);
        addQueueRow(line);
    }
}

void BankerBankInfoNode::setBankerListText(std::vector<std::string> ids, std::vector<std::string> texts)
{
    clearQueue();
    const size_t rows = queueRows(ids.size());
    char line[kRowBytes];
    for (size_t i = 0; i < rows; ++i) {
        // A missing text leaves the id followed by the blanks alone.
        const char* text = i < texts.size() ? texts[i].c_str() : "";
        snprintf(line, sizeof(line), "%s             %s", ids[i].c_str(), text);
        addQueueRow(line);
    }
}
