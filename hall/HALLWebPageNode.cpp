/*
 * Builds a navigator from a layout file and opens its pages in the browser. The calls have an
 * order: setupLayout loads the layout and keeps its example buttons, the add calls clone them, and
 * openFirstPage places the clones and opens the first address. After that each touch arrives in
 * onTouched, which tells the buttons apart by tag: kCloseTag closes, a tag below kPageTagBase is
 * an index into _groupEntries, one from there on an index into _pageEntries. With the one-page
 * layout, _groupEntries holds the pages themselves and _pageEntries stays unused.
 */
#include "hall/HALLWebPageNode.h"

#include <memory>

#include "2d/Layer.h"
#include "base/Director.h"
#include "base/Log.h"
#include "cocostudio/CocoStudio.h"
#include "common/HostConfig.h"
#include "common/PlatformInfo.h"
#include "common/TextTable.h"
#include "event/EventDispatcher.h"
#include "event/EventListenerTouch.h"
#include "hall/HALLWebPageSets.h"
#include "platform/Application.h"
#include "ui/CocosGUI.h"

USING_NS_CC;

namespace {

const char kPageSelected[] = "GameHall/dating_btn_xuanzekuang_01.png";
const char kPageNormal[] = "GameHall/dating_btn_xuanzekuang_02.png";

// ansiToUtf8 hands over an array made with new[], so the holder is the array form of unique_ptr;
// the button copies the text before it is freed.
void setTitle(ui::Button* button, const char* title)
{
    std::unique_ptr<char[]> utf8(ansiToUtf8(title));
    button->setTitleText(utf8.get());
}

} // namespace

HALLWebPageNode::HALLWebPageNode()
    : _pcHost(HostConfig::getInstance()->getCurrentPcHost())
    , _root(nullptr)
    , _pageList(nullptr)
    , _pageTemplate(nullptr)
    , _groupTemplate(nullptr)
    , _pagePanel(nullptr)
    , _closeButton(nullptr)
    , _navigatorMode(WEBPAGE_ONE_PAGE)
    , _currentGroup(-1)
    , _touchListener(nullptr)
{
}

// Gives back the references taken by addGroupPage and setupLayout. Group buttons are not released
// here because no reference of their own was taken; their parent holds them.
HALLWebPageNode::~HALLWebPageNode()
{
    for (WebPageEntry& e : _pageEntries) {
        if (e.button) {
            e.button->release();
        }
    }
    if (_pageTemplate) {
        _pageTemplate->release();
    }
    if (_groupTemplate) {
        _groupTemplate->release();
    }
}

HALLWebPageNode* HALLWebPageNode::create()
{
    auto* node = new HALLWebPageNode();
    if (node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool HALLWebPageNode::init() { return Node::init(); }

void HALLWebPageNode::setupLayout(int mode)
{
    // A second layout would overwrite the template pointers and lose the references held through
    // them.
    if (_root) {
        log("HALLWebPageNode: the layout is already set up");
        return;
    }
    // A mode other than WEBPAGE_MULTI_PAGE falls back to the one-page layout.
    _navigatorMode = mode == WEBPAGE_MULTI_PAGE ? WEBPAGE_MULTI_PAGE : WEBPAGE_ONE_PAGE;

    // Modal: nothing below an open navigator takes a touch.
    _touchListener = EventListenerTouchOneByOne::create();
    _touchListener->setSwallowTouches(true);
    // Returning true claims the touch, and only a claimed touch is swallowed. The navigator's own
    // buttons are drawn in front of this node, so they are offered the touch first.
    _touchListener->onTouchBegan = [](Touch*, Event*) { return true; };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(_touchListener, this);

    Size win = Director::getInstance()->getWinSize();
    auto* shade = LayerColor::create(Color4B(30, 30, 30, 150), win.width, win.height);
    // This node's origin sits at the window's centre, so the shade starts half a window to the
    // left and below: for a width of 1280 it spans x from -640 to 640.
    shade->setPosition(-win.width / 2, -win.height / 2);
    addChild(shade);

    if (_navigatorMode == WEBPAGE_ONE_PAGE) {
        _root = CSLoader::createNode("HALLOneWebPageNode.csb");
        addChild(_root);
    } else {
        _root = CSLoader::createNode("HALLMultiWebPageNode.csb");
        addChild(_root);
        _pageList = LayoutLookup::child<ui::ListView>(_root, "ListView_buttons");
        if (_pageList) {
            _pageTemplate = LayoutLookup::child<ui::Button>(_pageList, "Button_example");
            if (_pageTemplate) {
                // The example stays an item of the list until showGroup empties it; this reference
                // keeps the pointer valid from then until the destructor.
                _pageTemplate->retain();
            }
        }
    }
    _pagePanel = LayoutLookup::child<ui::Layout>(_root, "Panel_page");
    _closeButton = LayoutLookup::child<ui::Button>(_root, "Button_close");
    if (_closeButton) {
        _closeButton->addTouchEventListener(CC_CALLBACK_2(HALLWebPageNode::onTouched, this));
        _closeButton->setScale(1.5f);
    }
    _groupTemplate = LayoutLookup::child<ui::Button>(_root, "Button_firstlevel_example");
    if (_groupTemplate) {
        // Retained before it is removed: the parent's reference may be the last one, and removal
        // would then destroy the template.
        _groupTemplate->retain();
        _groupTemplate->removeFromParent();
    }
}

void HALLWebPageNode::addPage(const std::string& pageName, const char* title)
{
    if (!_groupTemplate) {
        return;
    }
    WebPageEntry entry;
    // The clone is autoreleased and not retained, so openFirstPage has to hand it to _root before
    // the autorelease pool is next drained.
    entry.button = static_cast<ui::Button*>(_groupTemplate->clone());
    setTitle(entry.button, title);
    entry.url = _pcHost + pageName;
    // The size before the push is the new entry's index: 0 for the first page, 1 for the second.
    // layoutGroups gives the button the same number as its tag.
    entry.key = static_cast<int>(_groupEntries.size());
    _groupEntries.push_back(entry);
}

void HALLWebPageNode::addGroup(int key, const char* title)
{
    if (!_groupTemplate) {
        return;
    }
    WebPageEntry entry;
    entry.button = static_cast<ui::Button*>(_groupTemplate->clone());
    setTitle(entry.button, title);
    entry.key = key;
    _groupEntries.push_back(entry);
}

void HALLWebPageNode::addGroupPage(int groupKey, const char* title, const std::string& pageName)
{
    if (!_pageTemplate) {
        return;
    }
    WebPageEntry entry;
    entry.button = static_cast<ui::Button*>(_pageTemplate->clone());
    // showGroup takes page buttons out of the list and puts them back later; without this
    // reference they would be destroyed in between.
    entry.button->retain();
    setTitle(entry.button, title);
    entry.url = _pcHost + pageName;
    entry.key = groupKey;
    _pageEntries.push_back(entry);
}

void HALLWebPageNode::layoutGroups()
{
    const int n = static_cast<int>(_groupEntries.size());
    for (int i = 0; i < n; ++i) {
        ui::Button* button = _groupEntries[static_cast<size_t>(i)].button;
        // A button that already has a parent was placed by an earlier call; adding it again would
        // break cocos2d's rule of one parent.
        if (button->getParent()) {
            continue;
        }
        _root->addChild(button, 0, i);
        button->addTouchEventListener(CC_CALLBACK_2(HALLWebPageNode::onTouched, this));
        float width = button->getContentSize().width;
        // Centres the row on x = 0 with a gap of 100 between buttons of equal width. Three buttons
        // 200 wide give 150 * -2, 150 * 0 and 150 * 2, so their centres lie at -300, 0 and 300.
        button->setPosition((width + 100.0f) * 0.5f * static_cast<float>(2 * i + 1 - n), kGroupRowY);
    }
}

void HALLWebPageNode::openFirstPage()
{
    if (!_root) {
        return;
    }
    layoutGroups();
    if (_navigatorMode == WEBPAGE_ONE_PAGE) {
        // With no entry the address is empty, and openPage ignores it.
        openPage(entryUrl(_groupEntries, 0));
        return;
    }
    if (!_groupEntries.empty()) {
        showGroup(_groupEntries[0].key);
    }
    // Takes index 0 of all pages, whatever its group. Pages of the first group therefore have to
    // be added first for the opened page to be in the list shown.
    openPage(entryUrl(_pageEntries, 0));
    highlight(kPageTagBase);
}

void HALLWebPageNode::showGroup(int key)
{
    if (!_pageList) {
        return;
    }
    _pageList->removeAllItems();
    _currentGroup = key;
    for (size_t i = 0; i < _pageEntries.size(); ++i) {
        WebPageEntry& entry = _pageEntries[i];
        if (entry.key != key) {
            continue;
        }
        // The tag comes from the index among all pages, not from the position in the list: the
        // page at index 3 gets 1003 even when it is the first of its group.
        entry.button->setTag(kPageTagBase + static_cast<int>(i));
        _pageList->pushBackCustomItem(entry.button);
        entry.button->addTouchEventListener(CC_CALLBACK_2(HALLWebPageNode::onTouched, this));
    }
}

void HALLWebPageNode::highlight(int tag)
{
    const int index = tag - kPageTagBase;
    // Covers the pages of hidden groups too, so no old mark reappears when their group is shown.
    // The frame names are looked up among the loaded sprite frames.
    for (size_t i = 0; i < _pageEntries.size(); ++i) {
        const char* frame = static_cast<int>(i) == index ? kPageSelected : kPageNormal;
        _pageEntries[i].button->loadTextureNormal(frame, ui::Widget::TextureResType::PLIST);
    }
}

std::string HALLWebPageNode::entryUrl(const std::vector<WebPageEntry>& entries, int index)
{
    // A touch can bring in a tag that matches no entry; the empty result makes openPage do
    // nothing.
    if (index < 0 || index >= static_cast<int>(entries.size())) {
        return "";
    }
    return entries[static_cast<size_t>(index)].url;
}

void HALLWebPageNode::openPage(const std::string& url)
{
    if (url.empty()) {
        return;
    }
    PlatformInfo* session = PlatformInfo::getInstance();
    // Account and key are read at each opening, so a page gets the values PlatformInfo holds at
    // that moment.
    std::string address = buildWebPageURL(url, session->getAccount(), session->getKey());
    Application* app = Application::getInstance();
    if (!app) {
        log("HALLWebPageNode: no application to open %s with", address.c_str());
        return;
    }
    showOpenResult(app->openURL(address));
}

void HALLWebPageNode::showOpenResult(bool opened)
{
    // The layout's hint says the page is open; when the browser did not
    // start that would be false, so the hint says what happened instead.
    if (auto* hint = LayoutLookup::find<ui::Text>(_root, "Text_hint")) {
        // The layout's own text is saved before the first overwrite, so a later success can put it
        // back after a failure.
        if (_openedHint.empty()) {
            _openedHint = hint->getString();
        }
        hint->setString(opened ? _openedHint : TextTable::getInstance()->getString("webpage_open_error"));
    }
    _pageOpened = opened;
}

void HALLWebPageNode::onTouched(Ref* sender, ui::Widget::TouchEventType type)
{
    if (type != ui::Widget::TouchEventType::ENDED) {
        return;
    }
    auto* widget = dynamic_cast<ui::Widget*>(sender);
    if (!widget) {
        return;
    }
    const int tag = widget->getTag();
    // Tested before the ranges below: 10000 is also above kPageTagBase and would pass for the page
    // at index 9000.
    if (tag == kCloseTag) {
        // This node may be gone once it has left its parent: nothing of it
        // is touched after this but the copied callback.
        std::function<void()> closed = onClosed;
        removeFromParent();
        if (closed) {
            closed();
        }
        return;
    }
    if (_navigatorMode == WEBPAGE_ONE_PAGE) {
        openPage(entryUrl(_groupEntries, tag));
        return;
    }
    if (tag < kPageTagBase) {
        if (tag < 0 || tag >= static_cast<int>(_groupEntries.size())) {
            return;
        }
        int key = _groupEntries[static_cast<size_t>(tag)].key;
        // The group already shown is left alone, which spares rebuilding its list. Switching
        // groups opens no page.
        if (key != _currentGroup) {
            showGroup(key);
        }
        return;
    }
    openPage(entryUrl(_pageEntries, tag - kPageTagBase));
    highlight(tag);
}
