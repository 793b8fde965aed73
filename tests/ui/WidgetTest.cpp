// Widget behaviour that screens rely on, driven through the real touch dispatch.
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include "support/FrameDriver.h"
#include "support/TouchDriver.h"
#include "support/UiHelpers.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;
using namespace engine::ui;
using testsupport::dragFromTo;
using testsupport::tapAt;
using testsupport::tapWidget;
using testsupport::worldPoint;

namespace {

// Puts a new scene on the director and runs one frame before each test. Widgets take touches only
// once they are added to that scene, so each test that taps adds its own first.
class WidgetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_scene = Scene::create();
        Director::getInstance()->runWithScene(m_scene);
        testsupport::runFrames(1);
    }

    // A button of a known size (no image files needed) at a position of the scene.
    static Button* button(float x, float y, std::vector<TouchEventType>* events = nullptr, int* clicks = nullptr)
    {
        // The three names differ so that a test can tell from getShownFile which state the button
        // is in, though none of the images exists.
        Button* b = Button::create("missing/normal.png", "missing/pressed.png", "missing/disabled.png");
        // The position is the button's centre, so a button at (200, 200) covers x from 150 to 250
        // and y from 175 to 225. The touch points in the tests are chosen by that.
        b->setContentSize(Size(100, 50));
        b->setPosition(Vec2(x, y));
        // The listeners keep the raw pointers, so the vector and the counter must live for as long
        // as the button can be touched.
        if (events != nullptr) {
            b->addTouchEventListener([events](Ref*, TouchEventType t) { events->push_back(t); });
        }
        if (clicks != nullptr) {
            b->addClickEventListener([clicks](Ref*) { ++*clicks; });
        }
        return b;
    }

    Scene* m_scene = nullptr;
};

using E = TouchEventType;

} // namespace

TEST_F(WidgetTest, ButtonReportsBeganAndEndedAndClicksOnRelease)
{
    std::vector<E> events;
    int clicks = 0;
    Button* b = button(200, 200, &events, &clicks);
    m_scene->addChild(b);

    // The result says that a widget took the touch.
    EXPECT_TRUE(tapWidget(b));
    EXPECT_EQ(events, (std::vector<E>{E::BEGAN, E::ENDED}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTest, ButtonReleasedOutsideIsCancelledAndDoesNotClick)
{
    std::vector<E> events;
    int clicks = 0;
    Button* b = button(200, 200, &events, &clicks);
    m_scene->addChild(b);

    std::string shownWhilePressed;
    // The shown file is sampled inside the callback because the pressed look is gone again by the
    // time the drag returns.
    b->addTouchEventListener([&](Ref*, TouchEventType t) {
        events.push_back(t);
        if (t == E::BEGAN) {
            shownWhilePressed = b->getShownFile();
        }
    });
    // (600, 600) is well outside the button, yet the drag still counts as taken, since that is
    // decided where the touch begins.
    EXPECT_TRUE(dragFromTo(Vec2(200, 200), Vec2(600, 600)));
    EXPECT_EQ(shownWhilePressed, "missing/pressed.png");
    ASSERT_FALSE(events.empty());
    // Only the first and last events are checked, because the drag may report moves between them.
    EXPECT_EQ(events.front(), E::BEGAN);
    EXPECT_EQ(events.back(), E::CANCELED);
    EXPECT_EQ(clicks, 0);
    // A cancelled touch must also undo the highlight, or the button would stay drawn as pressed.
    EXPECT_FALSE(b->isHighlighted());
    EXPECT_EQ(b->getShownFile(), "missing/normal.png");
}

TEST_F(WidgetTest, ButtonLiftedOutsideWithoutAMoveDoesNotClick)
{
    std::vector<E> events;
    int clicks = 0;
    Button* b = button(200, 200, &events, &clicks);
    m_scene->addChild(b);

    // The finger is driven by hand so that it lifts far away with no move in between. The button
    // therefore has to test the point of release itself and can't rely on what the last move told
    // it.
    testsupport::TouchDriver finger;
    ASSERT_TRUE(finger.began(Vec2(200, 200)));
    finger.ended(Vec2(600, 600));
    EXPECT_EQ(events, (std::vector<E>{E::BEGAN, E::CANCELED}));
    EXPECT_EQ(clicks, 0);
}

TEST_F(WidgetTest, DisabledOrHiddenButtonTakesNoTouchAndLetsItThrough)
{
    std::vector<E> backEvents;
    Button* back = button(200, 200, &backEvents);
    m_scene->addChild(back, 0);
    std::vector<E> frontEvents;
    Button* front = button(200, 200, &frontEvents);
    // Both buttons cover the same area. The higher order puts this one in front, so it is offered
    // the touch first.
    m_scene->addChild(front, 1);

    // The front one swallows.
    tapAt(Vec2(200, 200));
    // Two events make one complete tap, BEGAN and ENDED.
    EXPECT_EQ(frontEvents.size(), 2u);
    EXPECT_TRUE(backEvents.empty());

    front->setEnabled(false);
    EXPECT_EQ(front->getShownFile(), "missing/disabled.png");
    frontEvents.clear();
    tapAt(Vec2(200, 200));
    EXPECT_TRUE(frontEvents.empty());
    EXPECT_EQ(backEvents.size(), 2u);

    // Enabled again before it is hidden, so that being invisible is the single reason the touch
    // passes through. The next step restores visibility for the same purpose.
    front->setEnabled(true);
    front->setVisible(false);
    backEvents.clear();
    tapAt(Vec2(200, 200));
    EXPECT_TRUE(frontEvents.empty());
    EXPECT_EQ(backEvents.size(), 2u);

    // Touch disabled: the same.
    front->setVisible(true);
    front->setTouchEnabled(false);
    backEvents.clear();
    tapAt(Vec2(200, 200));
    EXPECT_TRUE(frontEvents.empty());
    EXPECT_EQ(backEvents.size(), 2u);
}

TEST_F(WidgetTest, CallbackMayRemoveItsOwnButton)
{
    Button* b = button(200, 200);
    m_scene->addChild(b);
    int clicks = 0;
    // The button leaves the scene in the middle of its own touch dispatch. The dispatch must keep
    // it alive until the callback returns, or whatever still runs afterwards would use a destroyed
    // widget.
    b->addClickEventListener([&](Ref* sender) {
        ++clicks;
        static_cast<Node*>(sender)->removeFromParent();
    });
    tapWidget(b);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(m_scene->getChildrenCount(), 0u);
    // A second tap at the same spot shows that the removed button no longer receives touches.
    tapAt(Vec2(200, 200));
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTest, CheckBoxTogglesOnTouchAndReportsTheNewState)
{
    CheckBox* c = CheckBox::create("bg.png", "bg_sel.png", "cross.png", "bg_dis.png", "cross_dis.png");
    c->setContentSize(Size(40, 40));
    c->setPosition(Vec2(100, 100));
    m_scene->addChild(c);
    std::vector<CheckBox::EventType> events;
    c->addEventListener([&](Ref*, CheckBox::EventType t) { events.push_back(t); });

    c->setSelected(true);   // by code: nothing reported
    EXPECT_TRUE(events.empty());
    // The box was selected by code, so the first tap clears it and the second sets it again. That
    // is why UNSELECTED comes first in the expected list.
    tapWidget(c);
    EXPECT_FALSE(c->isSelected());
    tapWidget(c);
    EXPECT_TRUE(c->isSelected());
    EXPECT_EQ(events, (std::vector<CheckBox::EventType>{CheckBox::EventType::UNSELECTED, CheckBox::EventType::SELECTED}));

    // Released outside: no toggle.
    dragFromTo(Vec2(100, 100), Vec2(400, 400));
    EXPECT_TRUE(c->isSelected());
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(WidgetTest, SliderFollowsTheTouchAndReportsEachChange)
{
    Slider* s = Slider::create();
    s->loadBarTexture("bar.png");
    s->setContentSize(Size(200, 20));
    // Anchored at its corner, the bar covers x from 100 to 300 and y from 100 to 120, which makes
    // the percentages easy to work out.
    s->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    s->setPosition(Vec2(100, 100));
    m_scene->addChild(s);
    std::vector<int> reported;
    s->addEventListener([&](Ref*, Slider::EventType t) {
        if (t == Slider::EventType::ON_PERCENTAGE_CHANGED) {
            // The percentage is read back inside the callback, so the slider must store the new
            // value before it reports.
            reported.push_back(s->getPercent());
        }
    });

    // A change by code is not reported, so a listener may set the slider without calling itself.
    s->setPercent(10);
    EXPECT_TRUE(reported.empty());
    tapAt(Vec2(150, 110));   // a quarter along
    // (150 - 100) / 200 is a quarter, hence 25.
    EXPECT_EQ(s->getPercent(), 25);
    // A drag past the end stops at 100, even off the bar.
    dragFromTo(Vec2(150, 110), Vec2(500, 300), 4);
    EXPECT_EQ(s->getPercent(), 100);
    // The first report is the tap's 25. How many reports the drag adds is left open, as long as
    // the last one is 100.
    EXPECT_EQ(reported.front(), 25);
    EXPECT_EQ(reported.back(), 100);
    // Clamping by code.
    s->setPercent(150);
    EXPECT_EQ(s->getPercent(), 100);
    s->setPercent(-3);
    EXPECT_EQ(s->getPercent(), 0);
}

TEST_F(WidgetTest, ScrollViewKeepsChildrenInItsInnerContainerAndClampsScrolling)
{
    ScrollView* v = ScrollView::create();
    v->setContentSize(Size(200, 100));
    v->setPosition(Vec2(100, 100));
    m_scene->addChild(v);
    Button* b = button(100, 350);
    // The child is added to the view itself, with order 0 and tag 5. The view passes it on to the
    // inner container, yet lookups and counts on the view still find it.
    v->addChild(b, 0, 5);

    EXPECT_EQ(b->getParent(), v->getInnerContainer());
    EXPECT_EQ(v->getChildByTag(5), b);
    EXPECT_EQ(v->getChildrenCount(), 1u);

    // Never smaller than the view.
    v->setInnerContainerSize(Size(50, 50));
    // Each side is raised to the view's own: 50 becomes 200 in width and 100 in height.
    EXPECT_EQ(v->getInnerContainerSize(), Size(200, 100));
    v->setInnerContainerSize(Size(200, 400));
    v->jumpToTop();
    // With the top edges aligned, the container starts at 100 - 400 = -300. Its y therefore ranges
    // from -300 at the top to 0 at the bottom.
    EXPECT_FLOAT_EQ(v->getInnerContainerPosition().y, -300.f);

    // Dragging up moves the content up, never past the bottom.
    dragFromTo(Vec2(150, 120), Vec2(150, 170));
    // The finger rose by 50, and the content follows one to one: -300 + 50 = -250.
    EXPECT_FLOAT_EQ(v->getInnerContainerPosition().y, -250.f);
    // Each of these four drags moves the content by 80: -250, -170, -90, -10, and then 70, which
    // is held at 0.
    dragFromTo(Vec2(150, 110), Vec2(150, 190));
    dragFromTo(Vec2(150, 110), Vec2(150, 190));
    dragFromTo(Vec2(150, 110), Vec2(150, 190));
    dragFromTo(Vec2(150, 110), Vec2(150, 190));
    EXPECT_FLOAT_EQ(v->getInnerContainerPosition().y, 0.f);
    // Horizontal moves are ignored by a vertical view.
    EXPECT_FLOAT_EQ(v->getInnerContainerPosition().x, 0.f);

    v->removeAllChildren();
    EXPECT_EQ(v->getChildrenCount(), 0u);
    // Removing all children empties the inner container but leaves it attached, so the view can be
    // filled again.
    EXPECT_NE(v->getInnerContainer()->getParent(), nullptr);
}

TEST_F(WidgetTest, ChildOfScrollViewClicksOnTapButNotOnDragOrWhenClippedAway)
{
    ScrollView* v = ScrollView::create();
    v->setContentSize(Size(200, 100));
    v->setPosition(Vec2(100, 100));
    v->setInnerContainerSize(Size(200, 400));
    m_scene->addChild(v);
    std::vector<E> events;
    int clicks = 0;
    // In the inner container at its top: visible once jumped to the top.
    Button* b = button(100, 350, &events, &clicks);
    v->addChild(b);
    v->jumpToTop();
    const Vec2 onButton = testsupport::worldCentre(b);
    // The view starts at y 100, the container is at -300 and the button at 350 inside it: 100 -
    // 300 + 350 = 150. The taps below hit the button only if this holds.
    ASSERT_FLOAT_EQ(onButton.y, 150.f);

    tapAt(onButton);
    EXPECT_EQ(clicks, 1);

    // A drag that starts on the button scrolls the list and cancels the button's touch.
    events.clear();
    // The content is already at its top, so this downward drag can't move it: -340 is held at
    // -300. The button's touch is cancelled all the same, so cancelling does not depend on the
    // content having moved.
    dragFromTo(onButton, onButton + Vec2(0, -40));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(events.back(), E::CANCELED);
    EXPECT_TRUE(v->getInnerContainerPosition().y == -300.f);   // clamped at the top already

    // Scrolled so that the button lies above the view: a tap where it is drawn hits nothing.
    v->jumpToBottom();
    const Vec2 hidden = testsupport::worldCentre(b);
    // The view ends at y 200. With the container at 0 the button's centre is at 100 + 350 = 450,
    // inside the button's own bounds but outside the area the view shows, so the view's clipping
    // has to apply to touches as well.
    ASSERT_GT(hidden.y, 200.f);
    tapAt(hidden);
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTest, ListViewStacksItemsWithMarginsFromTheTop)
{
    ListView* list = ListView::create();
    list->setContentSize(Size(300, 200));
    list->setItemsMargin(10);
    m_scene->addChild(list);

    Layout* model = Layout::create();
    model->setContentSize(Size(100, 60));
    Text* label = Text::create("row", "Arial", 20);
    label->setTag(7);
    model->addChild(label);
    // The model is a template. It does not become a child of the list, which the check on its
    // parent below confirms.
    list->setItemModel(model);

    for (int i = 0; i < 4; ++i) {
        // Appends a clone of the model, so the model must be set before this call.
        list->pushBackDefaultItem();
    }
    ASSERT_EQ(list->getItems().size(), 4u);
    // 4 * 60 + 3 * 10
    EXPECT_EQ(list->getInnerContainerSize(), Size(300, 270));
    // Top to bottom; bottom-left anchored items, centred horizontally.
    EXPECT_EQ(list->getItem(0)->getPosition(), Vec2(100, 210));
    // Items are 60 high with 10 between them, so each sits 70 below the one before: 210, 140, 70
    // and 0. The x is (300 - 100) / 2 = 100.
    EXPECT_EQ(list->getItem(1)->getPosition(), Vec2(100, 140));
    EXPECT_EQ(list->getItem(3)->getPosition(), Vec2(100, 0));
    // Each item is its own deep copy of the model.
    ASSERT_NE(list->getItem(2)->getChildByTag(7), nullptr);
    // The labels of two items share tag 7 but must be different objects, so setting the text of
    // one row leaves the others alone.
    EXPECT_NE(list->getItem(2)->getChildByTag(7), list->getItem(1)->getChildByTag(7));
    EXPECT_EQ(model->getParent(), nullptr);
    // An index past either end gives null, so callers can probe without checking the count first.
    EXPECT_EQ(list->getItem(4), nullptr);
    EXPECT_EQ(list->getItem(-1), nullptr);

    list->removeItem(0);
    EXPECT_EQ(list->getItems().size(), 3u);
    // Removal lays the list out again: 3 * 60 + 2 * 10 = 200, which is just the view's height.
    // What was the second item is now the first, at 200 - 60 = 140.
    EXPECT_EQ(list->getInnerContainerSize(), Size(300, 200));
    EXPECT_EQ(list->getItem(0)->getPosition(), Vec2(100, 140));

    Widget* custom = Layout::create();
    custom->setContentSize(Size(50, 20));
    list->insertCustomItem(custom, 0);
    // The index is looked up by pointer, and inserting at 0 pushes the clones back by one.
    EXPECT_EQ(list->getIndex(custom), 0);
    list->removeAllItems();
    EXPECT_TRUE(list->getItems().empty());
}

TEST_F(WidgetTest, ListViewReportsTheTouchedItem)
{
    ListView* list = ListView::create();
    list->setContentSize(Size(300, 200));
    m_scene->addChild(list);
    for (int i = 0; i < 3; ++i) {
        Button* row = Button::create();
        row->setContentSize(Size(300, 50));
        // The rows are Buttons and take the touch themselves. The list must still learn of it from
        // its child to report which item was touched.
        list->pushBackCustomItem(row);
    }
    std::vector<ListView::EventType> events;
    list->addEventListener([&](Ref*, ListView::EventType t) { events.push_back(t); });
    tapWidget(list->getItem(1));
    EXPECT_EQ(list->getCurSelectedIndex(), 1);
    // One tap gives two events, a start when the finger goes down and an end when it lifts. The
    // selected index stays set afterwards.
    EXPECT_EQ(events, (std::vector<ListView::EventType>{ListView::EventType::ON_SELECTED_ITEM_START,
                                                        ListView::EventType::ON_SELECTED_ITEM_END}));
}

TEST_F(WidgetTest, PageViewTurnsOnALongSwipeOnly)
{
    PageView* pages = PageView::create();
    pages->setContentSize(Size(400, 300));
    m_scene->addChild(pages);
    for (int i = 0; i < 3; ++i) {
        Layout* page = Layout::create();
        page->setTag(100 + i);
        pages->addPage(page);
    }
    int turning = 0;
    // Counts events of any type, one for each swipe that settles.
    pages->addEventListener([&](Ref*, PageView::EventType) { ++turning; });
    // Pages lie side by side at multiples of the view's width. They were created without a size,
    // and the view stretches each to its own.
    EXPECT_EQ(pages->getPage(1)->getPosition(), Vec2(400, 0));
    EXPECT_EQ(pages->getPage(1)->getContentSize(), Size(400, 300));

    // A short swipe springs back.
    dragFromTo(Vec2(300, 150), Vec2(260, 150));
    EXPECT_EQ(pages->getCurrentPageIndex(), 0);
    // Swiping left shows the next page.
    dragFromTo(Vec2(300, 150), Vec2(100, 150));
    EXPECT_EQ(pages->getCurrentPageIndex(), 1);
    // Page 1 is in view when the container has moved left by one page width.
    EXPECT_FLOAT_EQ(pages->getInnerContainerPosition().x, -400.f);
    dragFromTo(Vec2(300, 150), Vec2(100, 150));
    dragFromTo(Vec2(300, 150), Vec2(100, 150));
    EXPECT_EQ(pages->getCurrentPageIndex(), 2);   // stops at the last page
    dragFromTo(Vec2(100, 150), Vec2(300, 150));
    EXPECT_EQ(pages->getCurrentPageIndex(), 1);
    // Five swipes were made but just three of them changed the page. The short one and the one
    // past the last page are reported too, so a listener should read the index and not assume that
    // it changed.
    EXPECT_EQ(turning, 5);

    // An index beyond the end is brought back to the last page, here 2.
    pages->scrollToPage(7);
    EXPECT_EQ(pages->getCurrentPageIndex(), 2);
    pages->removePageAtIndex(2);
    // Removing the page being shown, which is also the last, moves the current index back to one
    // that still exists.
    EXPECT_EQ(pages->getCurrentPageIndex(), 1);
    EXPECT_EQ(pages->getPages().size(), 2u);
}

namespace {

// Writes every callback into one list, with the text for changes, so a test can check the order
// across the different kinds of call.
struct RecordingDelegate : EditBoxDelegate {
    std::vector<std::string> calls;
    void editBoxEditingDidBegin(EditBox*) override { calls.push_back("began"); }
    void editBoxEditingDidEnd(EditBox*) override { calls.push_back("ended"); }
    void editBoxTextChanged(EditBox*, const std::string& text) override { calls.push_back("changed:" + text); }
    void editBoxReturn(EditBox*) override { calls.push_back("return"); }
};

} // namespace

TEST_F(WidgetTest, EditBoxReportsToItsDelegateAndHonoursTheMaximumLength)
{
    EditBox* e = EditBox::create(Size(300, 60), "missing/box.png");
    e->setPosition(Vec2(300, 300));
    e->setMaxLength(6);
    e->setPlaceHolder("输入房间号");
    m_scene->addChild(e);
    RecordingDelegate d;
    // The edit box is handed a plain pointer to a local object, so the delegate must stay alive
    // for as long as the box can report to it.
    e->setDelegate(&d);

    // An empty box displays its placeholder, while getText holds just what was typed.
    EXPECT_EQ(e->getDisplayedText(), "输入房间号");
    tapWidget(e);
    EXPECT_TRUE(e->isEditing());
    e->insertText("1234");
    // Text that is too long is cut to what fits and not refused as a whole: "56" is kept and "78"
    // dropped.
    e->insertText("5678");   // only two more fit
    EXPECT_EQ(e->getText(), "123456");
    e->insertText("9");      // nothing fits: no change reported
    // Removes the 6 and so makes room for exactly one more character.
    e->deleteBackward();
    e->insertText("中文");   // characters, not bytes
    // The first Chinese character fits as the sixth, although it takes three bytes in UTF-8, and
    // the second is dropped.
    EXPECT_EQ(e->getText(), "12345中");
    e->sendReturn();
    EXPECT_FALSE(e->isEditing());
    // Return comes before ended, so a delegate that acts on return does so before it is told that
    // editing is over. The rejected "9" has left no entry.
    EXPECT_EQ(d.calls, (std::vector<std::string>{"began", "changed:1234", "changed:123456", "changed:12345",
                                                 "changed:12345中", "return", "ended"}));

    e->setInputFlag(EditBox::InputFlag::PASSWORD);
    // One star stands for each character and not for each byte: the six characters of the text
    // take eight bytes.
    EXPECT_EQ(e->getDisplayedText(), "******");
}

TEST_F(WidgetTest, EditBoxAllCapsUpperCasesTypedLetters)
{
    EditBox* e = EditBox::create(Size(300, 60), "");
    e->setInputFlag(EditBox::InputFlag::INITIAL_CAPS_ALL_CHARACTERS);
    // Text can be inserted without a tap and outside a scene. Letters are raised as they are
    // typed, and the digit passes through unchanged.
    e->insertText("ab1c");
    EXPECT_EQ(e->getText(), "AB1C");
}

TEST_F(WidgetTest, CloneIsDeepAndKeepsPropertiesAndCallbacks)
{
    int clicks = 0;
    Layout* row = Layout::create();
    row->setContentSize(Size(300, 80));
    row->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
    row->setBackGroundColorOpacity(150);
    Button* b = button(50, 40, nullptr, &clicks);
    b->setTag(3);
    b->setTitleText("加入");
    // Disabled before cloning, so that the flag has to be carried over: a new button would be
    // enabled.
    b->setEnabled(false);
    row->addChild(b);
    Text* t = Text::create("名字", "微软雅黑", 24);
    t->setTag(4);
    t->setColor(Color3B(1, 2, 3));
    row->addChild(t);

    auto* copy = dynamic_cast<Layout*>(row->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getContentSize(), Size(300, 80));
    EXPECT_EQ(copy->getBackGroundColorOpacity(), 150);
    auto* b2 = dynamic_cast<Button*>(copy->getChildByTag(3));
    auto* t2 = dynamic_cast<Text*>(copy->getChildByTag(4));
    ASSERT_NE(b2, nullptr);
    ASSERT_NE(t2, nullptr);
    // A different pointer shows that the child was copied too and is not shared between the two
    // rows.
    EXPECT_NE(b2, b);
    EXPECT_EQ(b2->getTitleText(), "加入");
    EXPECT_FALSE(b2->isEnabled());
    EXPECT_EQ(b2->getContentSize(), Size(100, 50));
    EXPECT_EQ(t2->getString(), "名字");
    EXPECT_EQ(t2->getFontSize(), 24);
    EXPECT_EQ(t2->getColor(), Color3B(1, 2, 3));
    // The size of a text follows its string and font, so equal sizes show that both arrived in the
    // copy.
    EXPECT_EQ(t2->getContentSize(), t->getContentSize());
    // Changing the copy leaves the model alone.
    t2->setString("另一个");
    EXPECT_EQ(t->getString(), "名字");

    // The copied callback works from the copy's own touch listener.
    b2->setEnabled(true);
    m_scene->addChild(copy);
    tapWidget(b2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTest, TextSizeFollowsTheMeasuredText)
{
    // The deterministic measure: ASCII half the size, other characters the full size.
    Text* t = Text::create("ab", "Arial", 20);
    // Two ASCII letters at half of 20 each make 20.
    EXPECT_FLOAT_EQ(t->getContentSize().width, 20.f);
    t->setString("ab中");
    // The Chinese character adds a full 20, and doubling the font size below doubles the whole, 40
    // to 80.
    EXPECT_FLOAT_EQ(t->getContentSize().width, 40.f);
    t->setFontSize(40);
    EXPECT_FLOAT_EQ(t->getContentSize().width, 80.f);
    // A fixed area wraps the text and keeps its width.
    t->setTextAreaSize(Size(90, 0));
    t->setString("中文中文中文");
    // The font size is still 40, so two characters take 80 and a third would not fit into 90. Six
    // characters make three lines, and the width reported is the area's 90 and not the 80 that the
    // lines use.
    EXPECT_FLOAT_EQ(t->getContentSize().width, 90.f);
    EXPECT_EQ(t->getVirtualRenderer()->getLines().size(), 3u);
    // The length counts characters, 6, where the UTF-8 string holds 18 bytes.
    EXPECT_EQ(t->getStringLength(), 6u);
}
