/*
 * Drives scroll views and list views with simulated touches, wheel notches and frames, and checks
 * where the inner container ends up, which events are sent and how list items are laid out. The
 * container's position is relative to the view: x runs from 0 at the left down to view width minus
 * container width, and y from view height minus container height at the top up to 0 at the bottom.
 * Most expected numbers follow from these two ranges. Scrolls that take time need frames run
 * before the result is read, while jumps take effect at once.
 */
#include "WidgetFixture.h"

USING_NS_CC;
using namespace cocos2d::ui;
using widgettest::Events;

namespace {

class WidgetScrollTest : public widgettest::WidgetTest {
protected:
    // A 300 x 100 view at (100, 100) over a wider (or taller) container.
    ScrollView* addScrollView(ScrollView::Direction direction, const Size& inner)
    {
        auto* view = ScrollView::create();
        view->setDirection(direction);
        view->setContentSize(Size(300, 100));
        view->setPosition(Vec2(100, 100));
        // Comes after the view's own size, because a container is never kept smaller than its
        // view.
        view->setInnerContainerSize(inner);
        // The scene keeps the view alive; the returned pointer is valid as long as the view stays
        // in it.
        scene->addChild(view);
        return view;
    }
};

// Follows one view through a drag, a timed scroll, an instant scroll and a jump, each starting
// where the last one left the container.
TEST_F(WidgetScrollTest, WideContainerDragsAndScrollsBackToTheLeft)
{
    ScrollView* view = addScrollView(ScrollView::Direction::HORIZONTAL, Size(900, 100));
    // Without inertia the container stays exactly where the finger leaves it, so the distance can
    // be compared directly.
    view->setInertiaScrollEnabled(false);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, 0.0f);
    qeltest::drag(Vec2(350, 150), Vec2(200, 160));
    // The finger goes from 350 to 200, and the container follows it one to one.
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, -150.0f);
    // Horizontal only: the vertical part of the drag is ignored.
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, 0.0f);
    // The percentage is taken of the distance that can be scrolled, not of the container's width:
    // 150 / (900 - 300) is 25 percent.
    EXPECT_NEAR(view->getScrolledPercentHorizontal(), 25.0f, 0.01f);

    view->scrollToLeft(0.3f, true);
    // A few frames are less than the 0.3 seconds asked for, so the container should be caught on
    // its way.
    qeltest::runFrames(5);
    float midway = view->getInnerContainerPosition().x;
    EXPECT_GT(midway, -150.0f);
    EXPECT_LT(midway, 0.0f);
    // A further 0.3 seconds on top of the five frames takes the scroll past its end.
    qeltest::runSeconds(0.3f);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, 0.0f);
    EXPECT_FALSE(view->isAutoScrolling());

    view->scrollToRight(0.0f, false);
    // The right end is 300 - 900. With no duration the container is there without a frame being
    // run.
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, -600.0f);
    view->jumpToPercentHorizontal(50);
    // Half of the 600 points that can be scrolled.
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, -300.0f);
}

TEST_F(WidgetScrollTest, DragStopsAtTheEdgesWithoutBounce)
{
    ScrollView* view = addScrollView(ScrollView::Direction::HORIZONTAL, Size(900, 100));
    view->setInertiaScrollEnabled(false);
    // The container already stands at its left end, so a pull of 200 to the right must not move
    // it.
    qeltest::drag(Vec2(150, 150), Vec2(350, 150));
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, 0.0f);
    // The view spans x 100 to 400, so one drag inside it covers 280 at most. Three would add up to
    // 840, more than the 600 available, so the last one runs into the right end.
    qeltest::drag(Vec2(390, 150), Vec2(110, 150));
    qeltest::drag(Vec2(390, 150), Vec2(110, 150));
    qeltest::drag(Vec2(390, 150), Vec2(110, 150));
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, -600.0f);
}

// Inertia is left on here, unlike in the tests that need exact drag distances.
TEST_F(WidgetScrollTest, BounceSpringsBackAndInertiaCarriesOn)
{
    ScrollView* view = addScrollView(ScrollView::Direction::HORIZONTAL, Size(900, 100));
    view->setBounceEnabled(true);
    qeltest::drag(Vec2(150, 150), Vec2(350, 150));
    // With bounce the container may be pulled past its end, so x becomes positive until it springs
    // back.
    EXPECT_GT(view->getInnerContainerPosition().x, 0.0f);
    qeltest::runSeconds(0.5f);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, 0.0f);

    // A quick flick keeps moving after the release.
    view->setBounceEnabled(false);
    qeltest::touchDown(Vec2(350, 150));
    // One frame after every move spreads the gesture over time, which gives the view a speed to
    // carry on with. The four steps of 20 end at 270, where the finger is lifted.
    for (int i = 1; i <= 4; ++i) {
        qeltest::touchMove(Vec2(350.0f - 20.0f * i, 150));
        qeltest::runFrames(1);
    }
    qeltest::touchUp(Vec2(270, 150));
    // Read before another frame runs, so it holds the distance of the drag alone, 350 - 270,
    // without any of the glide.
    float atRelease = view->getInnerContainerPosition().x;
    EXPECT_FLOAT_EQ(atRelease, -80.0f);
    qeltest::runSeconds(1.0f);
    // The exact length of the glide is left open: at least 20 points further, but not past the
    // right end.
    EXPECT_LT(view->getInnerContainerPosition().x, atRelease - 20.0f);
    EXPECT_GE(view->getInnerContainerPosition().x, -600.0f);
}

// A scroll view passes its child methods on to the inner container, so callers can treat the view
// itself as the parent.
TEST_F(WidgetScrollTest, ChildrenLiveInTheInnerContainer)
{
    ScrollView* view = addScrollView(ScrollView::Direction::VERTICAL, Size(300, 400));
    auto* text = Text::create("row", "", 12);
    text->setName("Text_row");
    view->addChild(text, 0, 5);
    // The real parent is the container, so the child's position is in container coordinates and
    // moves with the scrolling.
    EXPECT_EQ(text->getParent(), view->getInnerContainer());
    EXPECT_EQ(view->getChildrenCount(), 1);
    EXPECT_EQ(view->getChildren().at(0), text);
    EXPECT_EQ(view->getChildByName("Text_row"), text);
    EXPECT_EQ(view->getChildByTag(5), text);
    EXPECT_EQ(view->getChildByName<Text*>("Text_row"), text);
    view->removeAllChildren();
    EXPECT_EQ(view->getChildrenCount(), 0);
    // The children are gone but the container is still there, ready for new ones.
    EXPECT_EQ(view->getInnerContainer()->getChildrenCount(), 0);
}

TEST_F(WidgetScrollTest, ContainerStartsAtTheTopAndKeepsItsTopWhenResized)
{
    ScrollView* view = addScrollView(ScrollView::Direction::VERTICAL, Size(300, 400));
    // Top edges together: 100 - 400.
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, -300.0f);
    // Vertical percentages count from the top: 0 at y -300 and 100 at y 0.
    EXPECT_FLOAT_EQ(view->getScrolledPercentVertical(), 0.0f);
    view->setInnerContainerSize(Size(300, 600));
    // 100 - 600. The container grows downwards, so what was visible at the top stays in place.
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, -500.0f);
    // Smaller than the view: as big as the view.
    view->setInnerContainerSize(Size(10, 10));
    // Width and height are both raised to the view's, so a container of the same size has nowhere
    // to scroll and sits at 0.
    EXPECT_TRUE(view->getInnerContainerSize().equals(Size(300, 100)));
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, 0.0f);
    view->setInnerContainerSize(Size(300, 400));
    view->jumpToBottom();
    // For a 400 tall container y 0 lines up the bottom edges.
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(view->getScrolledPercentVertical(), 100.0f);
    view->jumpToTop();
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, -300.0f);
}

// A touch on a child first belongs to that child; once it turns into a scroll, the view takes it
// over and the child is told that it was cancelled.
TEST_F(WidgetScrollTest, DragStartingOnAButtonScrollsAndCancelsIt)
{
    ScrollView* view = addScrollView(ScrollView::Direction::HORIZONTAL, Size(900, 100));
    view->setInertiaScrollEnabled(false);
    Events events;
    // Container point (200, 50) is world (300, 150).
    addButton(view, Vec2(200, 50), events);
    qeltest::click(Vec2(300, 150));
    // The inner parentheses are needed: without them the preprocessor would split the braced list
    // at its commas into several macro arguments.
    EXPECT_EQ(events, (Events{"began", "ended", "click"}));
    // The recorder appends, so the click has to be cleared away before the drag is judged.
    events.clear();
    qeltest::drag(Vec2(300, 150), Vec2(200, 150));
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, -100.0f);
    ASSERT_FALSE(events.empty());
    // How many moves the button sees before the view takes over is not fixed here, so the first
    // and last events are checked and not the whole list.
    EXPECT_EQ(events.front(), "began");
    EXPECT_EQ(events.back(), "canceled");
}

TEST_F(WidgetScrollTest, ClippedChildrenTakeNoClicks)
{
    ScrollView* view = addScrollView(ScrollView::Direction::HORIZONTAL, Size(900, 100));
    Events events;
    // Container x 700 is world x 800: outside the 300-wide view.
    addButton(view, Vec2(700, 50), events);
    // The view ends at world x 400, so this point is where the button would be if nothing were
    // clipped.
    qeltest::click(Vec2(800, 150));
    EXPECT_TRUE(events.empty());
    view->jumpToRight();
    // Now at world x 700 - 600 + 100.
    qeltest::click(Vec2(200, 150));
    // The same button answers once it has been scrolled into sight, so the silence before came
    // from the clipping.
    EXPECT_EQ(events, (Events{"began", "ended", "click"}));
}

TEST_F(WidgetScrollTest, WheelScrollsTheViewUnderTheCursor)
{
    ScrollView* view = addScrollView(ScrollView::Direction::VERTICAL, Size(300, 400));
    // Outside the view, which covers x 100 to 400 and y 100 to 200, so the notch must leave the
    // container at its starting y.
    qeltest::mouseMove(Vec2(600, 500));
    qeltest::scroll(0, -1);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, -300.0f);
    qeltest::mouseMove(Vec2(200, 150));
    // A turn towards the user shows what is further down.
    qeltest::scroll(0, -1);
    EXPECT_GT(view->getInnerContainerPosition().y, -300.0f);
    // More notches than needed: the bottom stops the container at 0. How far one notch goes is
    // left open.
    for (int i = 0; i < 20; ++i) {
        qeltest::scroll(0, -1);
    }
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, 0.0f);
}

// With paging on, whatever the gesture, the container comes to rest on a
// whole page: the nearest one after a slow drag, the next one in the drag's
// direction after a flick, one page a wheel notch.
TEST_F(WidgetScrollTest, PagingRestsOnWholePages)
{
    // One gesture and the page it must end on. A wheel value other than 0 selects the wheel and
    // leaves drag and flick unused.
    struct Case {
        const char* what;
        ScrollView::Direction direction;
        int startPage;
        Vec2 drag;  // the finger's way; (0, 0) for a wheel notch
        bool flick; // released while moving, else held still first
        float wheel;
        int endPage;
    };
    // A page is 300 wide, so half of one is 150: -140 falls back, -160 turns, and -500 is 1.67
    // pages and rounds to 2. The horizontal flicks of 60 are well short of half a page, so it is
    // their speed that turns the page.
    const Case cases[] = {
        {"a slow drag short of half a page goes back", ScrollView::Direction::HORIZONTAL, 0, Vec2(-140, 0), false, 0,
            0},
        {"a slow drag past half a page turns it", ScrollView::Direction::HORIZONTAL, 0, Vec2(-160, 0), false, 0, 1},
        {"a slow drag over most of two pages", ScrollView::Direction::HORIZONTAL, 0, Vec2(-500, 0), false, 0, 2},
        {"a short flick turns one page", ScrollView::Direction::HORIZONTAL, 0, Vec2(-60, 0), true, 0, 1},
        {"a flick back", ScrollView::Direction::HORIZONTAL, 1, Vec2(60, 0), true, 0, 0},
        {"a flick past the last page stays", ScrollView::Direction::HORIZONTAL, 2, Vec2(-60, 0), true, 0, 2},
        {"a wheel notch towards the user turns to the next page", ScrollView::Direction::HORIZONTAL, 1, Vec2::ZERO,
            false, -1, 2},
        {"a wheel notch away goes back a page", ScrollView::Direction::HORIZONTAL, 1, Vec2::ZERO, false, 1, 0},
        {"a vertical flick shows the page below", ScrollView::Direction::VERTICAL, 0, Vec2(0, 60), true, 0, 1},
        {"a vertical wheel notch back up", ScrollView::Direction::VERTICAL, 2, Vec2::ZERO, false, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case's view stands in the same place and would compete for the touches.
        scene->removeAllChildren();
        const bool across = c.direction == ScrollView::Direction::HORIZONTAL;
        // Three pages of the 300 x 100 view.
        ScrollView* view = addScrollView(c.direction, across ? Size(900, 100) : Size(300, 300));
        view->setPagingEnabled(true);
        // Where the container stands on page k.
        auto pageAt = [across](int k) { return across ? Vec2(-300.0f * k, 0) : Vec2(0, -200.0f + 100.0f * k); };
        // Sets the start page without a gesture. Pages count from the left or from the top, so
        // vertically page 0 is y -200, page 1 is -100 and page 2, the last, is 0.
        view->setInnerContainerPosition(pageAt(c.startPage));
        if (c.wheel != 0.0f) {
            // The wheel acts on the view under the cursor, so the cursor has to be moved there
            // first.
            qeltest::mouseMove(Vec2(250, 150));
            qeltest::scroll(0, c.wheel);
        } else {
            const Vec2 start(250, 150);
            qeltest::touchDown(start);
            for (int i = 1; i <= 4; ++i) {
                // Four equal steps, a frame apart; -60 moves 15 points at a time. The divisor must
                // be a float, as whole-number division would give 0 for the first three steps.
                qeltest::touchMove(start + c.drag * (i / 4.0f));
                qeltest::runFrames(1);
            }
            if (!c.flick) {
                // Holding still before the release lets the speed of the drag die away, so the
                // distance alone decides the page.
                qeltest::runSeconds(0.3f);
            }
            qeltest::touchUp(start + c.drag);
        }
        // Time for the container to settle on its page after the release or the notch.
        qeltest::runSeconds(0.4f);
        EXPECT_FALSE(view->isAutoScrolling());
        EXPECT_EQ(view->getInnerContainerPosition(), pageAt(c.endPage));
    }
}

TEST_F(WidgetScrollTest, EventsReportEdgesAndScrolling)
{
    ScrollView* view = addScrollView(ScrollView::Direction::HORIZONTAL, Size(900, 100));
    std::vector<ScrollView::EventType> seen;
    // The listener writes into the local vector, which must therefore exist for as long as the
    // view sends events in this test.
    view->addEventListener([&seen](Ref*, ScrollView::EventType type) { seen.push_back(type); });
    view->jumpToRight();
    // Looks for a type anywhere in the list, as the number and order of the events are not part of
    // the check.
    auto has = [&seen](ScrollView::EventType type) { return std::find(seen.begin(), seen.end(), type) != seen.end(); };
    EXPECT_TRUE(has(ScrollView::EventType::SCROLLING));
    EXPECT_TRUE(has(ScrollView::EventType::SCROLL_TO_RIGHT));
    EXPECT_FALSE(has(ScrollView::EventType::SCROLL_TO_LEFT));
    // Starts afresh, so the events found below come from the timed scroll.
    seen.clear();
    view->scrollToLeft(0.1f, false);
    // Twice the duration of the scroll, so that its end is certain to be reached and reported.
    qeltest::runSeconds(0.2f);
    EXPECT_TRUE(has(ScrollView::EventType::SCROLL_TO_LEFT));
    EXPECT_TRUE(has(ScrollView::EventType::AUTOSCROLL_ENDED));
}

// The container belongs to the view itself, so a clone must end up with one container of its own
// and copies of the children inside it.
TEST_F(WidgetScrollTest, CloneCopiesContainerAndChildren)
{
    ScrollView* view = addScrollView(ScrollView::Direction::HORIZONTAL, Size(900, 100));
    auto* text = Text::create("row", "", 12);
    text->setName("Text_row");
    view->addChild(text);
    view->setScrollBarOpacity(0);
    auto* copy = dynamic_cast<ScrollView*>(view->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->getInnerContainerSize().equals(Size(900, 100)));
    EXPECT_EQ(copy->getDirection(), ScrollView::Direction::HORIZONTAL);
    EXPECT_EQ(copy->getScrollBarOpacity(), 0);
    ASSERT_NE(copy->getChildByName("Text_row"), nullptr);
    // The copied child must sit in the copy's container and not in the original's.
    EXPECT_EQ(copy->getChildByName("Text_row")->getParent(), copy->getInnerContainer());
}

// --- list views ---

class WidgetListTest : public widgettest::WidgetTest {
protected:
    // Makes an empty layout of a fixed size, so item positions can be worked out by hand. It has
    // no parent yet and has to be given to a list before the current frame's objects are released.
    Layout* item(float w, float h, const std::string& name)
    {
        auto* layout = Layout::create();
        layout->setContentSize(Size(w, h));
        layout->setName(name);
        return layout;
    }
};

TEST_F(WidgetListTest, ItemsStackFromTheTopWithTheMargin)
{
    auto* list = ListView::create();
    list->setContentSize(Size(200, 300));
    list->setItemsMargin(10);
    scene->addChild(list);
    list->pushBackCustomItem(item(100, 30, "a"));
    list->pushBackCustomItem(item(100, 40, "b"));
    list->pushBackCustomItem(item(100, 20, "c"));
    // Lays the items out right away, so no frame is needed before reading positions.
    list->refreshView();
    // Layouts are anchored at their bottom left.
    EXPECT_FLOAT_EQ(list->getItem(0)->getPositionY(), 270.0f);
    // The first item takes 30 from the 300 tall list. The next starts 10 lower and is 40 tall: 270
    // - 10 - 40. The third follows as 220 - 10 - 20.
    EXPECT_FLOAT_EQ(list->getItem(1)->getPositionY(), 220.0f);
    EXPECT_FLOAT_EQ(list->getItem(2)->getPositionY(), 190.0f);
    EXPECT_FLOAT_EQ(list->getItem(2)->getPositionX(), 0.0f);

    list->setGravity(ListView::Gravity::CENTER_HORIZONTAL);
    list->insertCustomItem(item(100, 50, "first"), 0);
    // After the insertion the order is first, a, b, c, so index 2 is b.
    list->removeItem(2);
    qeltest::runFrames(1);
    ASSERT_EQ(list->getItems().size(), 3);
    EXPECT_EQ(list->getItem(0)->getName(), "first");
    EXPECT_EQ(list->getItem(1)->getName(), "a");
    EXPECT_EQ(list->getItem(2)->getName(), "c");
    EXPECT_FLOAT_EQ(list->getItem(0)->getPositionY(), 250.0f);
    // 250 - 10 - 30; the gap left by b is closed, and c follows at 210 - 10 - 20.
    EXPECT_FLOAT_EQ(list->getItem(1)->getPositionY(), 210.0f);
    EXPECT_FLOAT_EQ(list->getItem(2)->getPositionY(), 180.0f);
    // Centred across the list: (200 - 100) / 2.
    EXPECT_FLOAT_EQ(list->getItem(0)->getPositionX(), 50.0f);
}

TEST_F(WidgetListTest, LongListGrowsItsContainerAndStartsAtTheTop)
{
    auto* list = ListView::create();
    list->setContentSize(Size(200, 100));
    list->setItemsMargin(5);
    scene->addChild(list);
    for (int i = 0; i < 10; ++i) {
        auto* row = Text::create("row " + std::to_string(i), "", 12);
        row->setTag(6001 + i);
        list->pushBackCustomItem(row);
    }
    qeltest::runFrames(1);
    // Depends on the font, so it is measured and not written as a number.
    const float rowHeight = list->getItem(0)->getContentSize().height;
    // Ten rows have nine gaps of 5 between them, with none above the first or below the last.
    EXPECT_FLOAT_EQ(list->getInnerContainerSize().height, 10 * rowHeight + 9 * 5);
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, 100 - list->getInnerContainerSize().height);
    // Texts are anchored at their centre; the first row's top is the container's top.
    EXPECT_FLOAT_EQ(list->getItem(0)->getPositionY() + rowHeight / 2, list->getInnerContainerSize().height);
    // The fifth row, found through the list although it lives in the inner container.
    EXPECT_NE(list->getChildByTag(6005), nullptr);
    list->jumpToBottom();
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, 0.0f);
}

TEST_F(WidgetListTest, JumpRightAfterAddingSeesTheNewItems)
{
    auto* list = ListView::create();
    list->setContentSize(Size(200, 100));
    scene->addChild(list);
    for (int i = 0; i < 4; ++i) {
        list->pushBackCustomItem(item(100, 40, "row"));
    }
    // No frame in between: the list is already laid out.
    EXPECT_FLOAT_EQ(list->getInnerContainerSize().height, 160.0f);
    list->jumpToBottom();
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, 0.0f);
    // A row that grows after it was added counts before the next scroll.
    list->getItem(3)->setContentSize(Size(100, 100));
    list->jumpToBottom();
    // Three rows of 40 and one of 100. The jump has to lay the list out again before it scrolls,
    // or it would use the old height of 160.
    EXPECT_FLOAT_EQ(list->getInnerContainerSize().height, 220.0f);
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(list->getItem(3)->getPositionY(), 0.0f);
}

TEST_F(WidgetListTest, ItemsAreFoundAndRemovedThroughTheList)
{
    auto* list = ListView::create();
    list->setContentSize(Size(200, 300));
    scene->addChild(list);
    auto* templateRow = Text::create("template", "", 12);
    templateRow->setName("Text_nickname");
    // As a layout file adds its prepared rows.
    list->addChild(templateRow);
    // A plain addChild must also register the row as an item, not just as a child.
    EXPECT_EQ(list->getItems().size(), 1);
    EXPECT_EQ(list->getChildByName("Text_nickname"), templateRow);
    EXPECT_EQ(list->getIndex(templateRow), 0);

    // Emptying the list drops its hold on the row, which is still needed as the source of the
    // clones. The release after the loop is the counterpart.
    templateRow->retain();
    list->removeAllChildren();
    EXPECT_TRUE(list->getItems().empty());
    EXPECT_EQ(list->getChildByName("Text_nickname"), nullptr);
    for (int i = 0; i < 3; ++i) {
        auto* row = dynamic_cast<Text*>(templateRow->clone());
        row->setString(std::to_string(i));
        list->pushBackCustomItem(row);
    }
    templateRow->release();
    EXPECT_EQ(list->getItems().size(), 3);
    // Items keep the order in which they were pushed.
    EXPECT_EQ(dynamic_cast<Text*>(list->getItem(2))->getString(), "2");
    list->removeLastItem();
    EXPECT_EQ(list->getItems().size(), 2);
    list->removeAllItems();
    EXPECT_EQ(list->getChildrenCount(), 0);

    qeltest::LogCapture logs;
    // The list is empty by now, so both indexes are invalid. Neither call may crash: the getter
    // gives null and the log tells of the bad index.
    list->removeItem(4);
    EXPECT_EQ(list->getItem(-1), nullptr);
    EXPECT_TRUE(logs.contains("out of range"));
}

TEST_F(WidgetListTest, RowFollowsGravityAndItemSizeChanges)
{
    auto* list = ListView::create();
    list->setDirection(ScrollView::Direction::HORIZONTAL);
    list->setContentSize(Size(300, 100));
    list->setItemsMargin(4);
    scene->addChild(list);
    Layout* a = item(50, 20, "a");
    Layout* b = item(60, 40, "b");
    list->pushBackCustomItem(a);
    list->pushBackCustomItem(b);
    qeltest::runFrames(1);
    // The width of a plus the margin: 50 + 4.
    EXPECT_FLOAT_EQ(b->getPositionX(), 54.0f);
    // A row centres its items vertically unless told otherwise: (100 - 20) / 2.
    EXPECT_FLOAT_EQ(a->getPositionY(), 40.0f);
    // The list is not told about the new size; it has to notice by itself within the next frame,
    // moving b to 80 + 4.
    a->setContentSize(Size(80, 20));
    qeltest::runFrames(1);
    EXPECT_FLOAT_EQ(b->getPositionX(), 84.0f);
    list->setGravity(ListView::Gravity::TOP);
    qeltest::runFrames(1);
    // The bottom edge of a 20 tall item whose top touches the top of the 100 tall list.
    EXPECT_FLOAT_EQ(a->getPositionY(), 80.0f);
}

TEST_F(WidgetListTest, DefaultItemsCloneTheModel)
{
    auto* list = ListView::create();
    list->setContentSize(Size(200, 300));
    auto* model = Button::create("w_normal.png");
    model->setTitleText("row");
    // The model serves as a pattern and is not an item itself, so the list holds three items after
    // the three calls below.
    list->setItemModel(model);
    list->pushBackDefaultItem();
    list->pushBackDefaultItem();
    list->insertDefaultItem(0);
    ASSERT_EQ(list->getItems().size(), 3);
    EXPECT_EQ(dynamic_cast<Button*>(list->getItem(1))->getTitleText(), "row");
    // Separate objects, so changing one row leaves the others alone.
    EXPECT_NE(list->getItem(0), list->getItem(1));
}

} // namespace
