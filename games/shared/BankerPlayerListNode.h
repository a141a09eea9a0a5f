#pragma once
// The player-list popup of the banker betting tables: one row per player of
// the room, "id  text" (two blanks), in a list view "ListView_playerlist"
// whose row template is the "Text_playerinfo" inside it. Each game gives
// its own layout file.
#include <string>
#include <vector>

#include "ui/CocosGUI.h"
#include "widgets/PopupPanel.h"

class BankerPlayerListNode : public PopupPanel {
public:
    // Rows drawn at most; a longer list is cut there (logged).
    static constexpr size_t kMaxRows = 200;
    // Bytes of one row's text, its end included.
    static constexpr size_t kRowBytes = 512;

    static BankerPlayerListNode* create(const std::string& layoutFile);

    // Rebuilds the list from the two parallel lists (a missing text reads "").
    void setPlayerList(std::vector<std::string> ids, std::vector<std::string> texts);

    cocos2d::ui::ListView* getList() const { return _playerList; }
    cocos2d::ui::Text* getRowTemplate() const { return _rowTemplate; }

protected:
    BankerPlayerListNode();
    ~BankerPlayerListNode() override;

    using cocos2d::Node::init;
    bool init(const std::string& layoutFile);

    cocos2d::ui::ListView* _playerList;
    cocos2d::ui::Text* _rowTemplate;
};
