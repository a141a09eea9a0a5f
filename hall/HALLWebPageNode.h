#pragma once
// The navigator of one set of member pages: a shaded box over the screen
// with a row of group buttons, a list of page buttons (multi-page sets) and a
// close button. Each page opens in the system browser with the player's
// account and session key in the query. Its content is laid out around its
// origin, which goes to the window's centre; touches do not reach what lies
// below it.
#include <functional>
#include <string>
#include <vector>

#include "2d/Node.h"
#include "ui/UIWidget.h"

namespace cocos2d {
class EventListenerTouchOneByOne;
namespace ui {
class Button;
class Layout;
class ListView;
} // namespace ui
} // namespace cocos2d

struct WebPageEntry {
    cocos2d::ui::Button* button = nullptr;
    std::string url; // pcHost + page name; empty for a group of the multi-page layout
    int key = 0;     // one page: its index; a group: its key; a page: its group's key
};

class HALLWebPageNode : public cocos2d::Node {
public:
    // The close button's tag in the layouts.
    static constexpr int kCloseTag = 10000;
    // Page buttons are tagged from here by their index.
    static constexpr int kPageTagBase = 1000;
    // The row of group buttons.
    static constexpr float kGroupRowY = 280.0f;

    static HALLWebPageNode* create();
    bool init() override;

    // mode: HALLWebPageMode.
    void setupLayout(int mode);
    void addPage(const std::string& pageName, const char* title);
    void addGroup(int key, const char* title);
    void addGroupPage(int groupKey, const char* title, const std::string& pageName);
    void openFirstPage();
    void onTouched(cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type);
    void openPage(const std::string& url);
    void showGroup(int key);
    void highlight(int tag);

    // Called after the close button removed this node.
    std::function<void()> onClosed;

    // False after the last page failed to open in the browser.
    bool isPageOpened() const { return _pageOpened; }
    const std::string& getPcHost() const { return _pcHost; }
    int getMode() const { return _navigatorMode; }
    int getCurrentGroup() const { return _currentGroup; }
    const std::vector<WebPageEntry>& getGroupEntries() const { return _groupEntries; }
    const std::vector<WebPageEntry>& getPageEntries() const { return _pageEntries; }
    cocos2d::ui::ListView* getPageList() const { return _pageList; }
    cocos2d::ui::Button* getCloseButton() const { return _closeButton; }
    cocos2d::ui::Layout* getPagePanel() const { return _pagePanel; }

protected:
    HALLWebPageNode();
    ~HALLWebPageNode() override;

private:
    void layoutGroups();
    void showOpenResult(bool opened);
    static std::string entryUrl(const std::vector<WebPageEntry>& entries, int index);

    std::string _pcHost;
    cocos2d::Node* _root;
    cocos2d::ui::ListView* _pageList;
    cocos2d::ui::Button* _pageTemplate;
    cocos2d::ui::Button* _groupTemplate;
    cocos2d::ui::Layout* _pagePanel;
    cocos2d::ui::Button* _closeButton;
    int _navigatorMode;
    std::vector<WebPageEntry> _groupEntries;
    std::vector<WebPageEntry> _pageEntries;
    int _currentGroup;
    std::string _openedHint;
    bool _pageOpened = false;
    cocos2d::EventListenerTouchOneByOne* _touchListener;
};
