#pragma once
// The banker panel of the banker betting tables: who banks, with how much
// gold, for how many rounds and with what score; the betting countdown and
// the picture of the round's phase; and the banker queue, one cloned row
// per applicant. Each game's panel derives from it with its own layout,
// phase pictures and row format, and adds what is its own.
//
// The layout: "layout_textlabel" holds the texts "Text_zhuangjia",
// "Text_zongfen", "Text_jushu", "Text_chengji" and the TextAtlas
// "Text_xiazhushijian"; "ListView_bankerlist" holds the row template
// "Text_banker"; "Sprite_timebg" is the phase picture. The texts are looked
// up each time they are written.
#include <string>
#include <vector>

#include "cocos2d.h"
#include "ui/CocosGUI.h"

class BankerBankInfoNode : public cocos2d::Layer {
public:
    // Rows of the banker queue drawn at most (logged when more).
    static constexpr size_t kMaxQueueRows = 100;
    static constexpr size_t kRowBytes = 512;

    // "Text_zhuangjia" = banker as given, "Text_zongfen" = gold "%.02lf",
    // "Text_jushu" = toString(rounds), "Text_chengji" = toString(score).
    void setBankerInfo(int rounds, std::string banker, double bankerGold, float bankerScore);
    // "Text_xiazhushijian" = seconds with "%g".
    void setBetTime(float seconds);
    // The phase picture of a BJLGameState; any other value changes nothing.
    void setStateImage(int gameState);
    // The queue with each applicant's gold (the game's gold row format).
    void setBankerListGold(std::vector<std::string> ids, std::vector<double> golds);
    // The queue with each applicant's text: "%s             %s" (13 blanks).
    void setBankerListText(std::vector<std::string> ids, std::vector<std::string> texts);

    cocos2d::Node* getRoot() const { return _root; }
    cocos2d::ui::ListView* getBankerQueueList() const { return _bankerQueueList; }
    cocos2d::ui::Layout* getTextPanel() const { return _textPanel; }
    cocos2d::Sprite* getStateSprite() const { return _stateSprite; }
    // A text of "layout_textlabel" by name (null, logged once, when missing).
    cocos2d::ui::Text* panelText(const std::string& name) const;

protected:
    BankerBankInfoNode();
    ~BankerBankInfoNode() override;

    // Layer init; the layout; its lookups; the template taken out of the
    // list. stateFrames: the pictures of the free, betting and result phases.
    bool initPanel(const std::string& layoutFile, const char* const stateFrames[3], const char* goldRowFormat);

    void clearQueue();
    void addQueueRow(const char* text);
    // The rows to draw of a queue of n entries.
    static size_t queueRows(size_t n);

    cocos2d::Node* _root;
    cocos2d::ui::ListView* _bankerQueueList;
    cocos2d::ui::Layout* _textPanel;
    cocos2d::ui::Text* _queueRowTemplate;
    cocos2d::Sprite* _stateSprite;
    const char* _stateFrames[3];
    const char* _goldRowFormat;
};
