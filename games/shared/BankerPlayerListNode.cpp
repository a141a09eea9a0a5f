/*
 * Fills a list view with one text row per player, each cloned from a single row lifted out of the
 * layout. init finds the list and takes the row before setPlayerList can draw. Either may be
 * missing from the layout without making init fail; setPlayerList then adds no rows.
 */
#include "games/shared/BankerPlayerListNode.h"

#include <cstdio>

#include "cocostudio/CocoStudio.h"

USING_NS_CC;

BankerPlayerListNode::BankerPlayerListNode() : _playerList(nullptr), _rowTemplate(nullptr) {}

BankerPlayerListNode::~BankerPlayerListNode() { CC_SAFE_RELEASE(_rowTemplate); }

BankerPlayerListNode* BankerPlayerListNode::create(const std::string& layoutFile)
{
    auto* node = new (std::nothrow) BankerPlayerListNode();
    if (node && node->init(layoutFile)) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool BankerPlayerListNode::init(const std::string& layoutFile)
{
    if (!initPanel(layoutFile, false)) {
        return false;
    }
    _playerList = LayoutLookup::child<ui::ListView>(_root, "ListView_playerlist");
    if (_playerList) {
        _rowTemplate = LayoutLookup::child<ui::Text>(_playerList, "Text_playerinfo");
        // The list owns this child, so it is retained before removeAllItems drops it; the
        // destructor releases it.
        CC_SAFE_RETAIN(_rowTemplate);
        _playerList->removeAllItems();
    }
    return true;
}

void BankerPlayerListNode::setPlayerList(std::vector<std::string> ids, std::vector<std::string> texts)
{
    if (!_playerList) {
        return;
    }
    _playerList->removeAllItems();
    if (!_rowTemplate) {
        return;
    }
    // The ids alone decide the number of rows, so surplus texts are ignored.
    size_t rows = ids.size();
    if (rows > kMaxRows) {
        log("player list: %zu players, the first %zu shown", rows, kMaxRows);
        rows = kMaxRows;
    }
    char line[kRowBytes];
    for (size_t i = 0; i < rows; ++i) {
        auto* row = dynamic_cast<ui::Text*>(_rowTemplate->clone());
        if (!row) {
            continue;
        }
        const char* text = i < texts.size() ? texts[i].c_str() : "";
        // snprintf cuts a row at 511 bytes plus the end mark, so a long text cannot overrun the
        // buffer.
        snprintf(line, sizeof(line), "%s  %s", ids[i].c_str(), text);
        row->setString(line);
        _playerList->pushBackCustomItem(row);
    }
}
