#pragma once
// Scrolling containers. A ScrollView holds its children in an inner container that is moved to
// scroll and may be larger than the view; the view clips to its own rectangle. A ListView lays
// its items out one after another with a margin; a PageView shows one full-size page at a time
// and turns pages with a swipe.
//
// Touches on children are shown to the container (see Widget::interceptTouchEvent): once a drag
// has gone further than a few points the container scrolls and the child's touch ends as
// cancelled, so a drag over a list item never clicks it.

#include "engine/ui/Layout.h"

#include <sys/types.h>

#include <vector>

namespace engine::ui {

class ScrollView : public Layout {
public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };
    enum class EventType { SCROLL_TO_TOP, SCROLL_TO_BOTTOM, SCROLL_TO_LEFT, SCROLL_TO_RIGHT, SCROLLING };
    using ccScrollViewCallback = std::function<void(Ref* sender, EventType type)>;

    // Points a touch must travel before the container takes it over from a child.
    static constexpr float kDragThreshold = 10;

    ENGINE_UI_CREATE_FUNC(ScrollView)
    bool init() override;

    void setDirection(Direction d) { m_direction = d; }
    Direction getDirection() const { return m_direction; }
    Layout* getInnerContainer() const { return m_inner; }
    // Never smaller than the view.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    void setInnerContainerPosition(const Vec2& position);
    const Vec2& getInnerContainerPosition() const;
    void setBounceEnabled(bool enabled) { m_bounce = enabled; }
    bool isBounceEnabled() const { return m_bounce; }
    void setInertiaScrollEnabled(bool enabled) { m_inertia = enabled; }
    void setScrollBarEnabled(bool enabled) { m_scrollBar = enabled; }
    void addEventListener(ccScrollViewCallback callback) { m_scrollCallback = std::move(callback); }

    // Scrolling by code ends at once; the time is accepted for callers that pass one.
    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    void jumpToPercentVertical(float percent);
    void jumpToPercentHorizontal(float percent);
    void scrollToTop(float time = 0, bool attenuated = true);
    void scrollToBottom(float time = 0, bool attenuated = true);
    void scrollToPercentVertical(float percent, float time = 0, bool attenuated = true);
    void scrollToPercentHorizontal(float percent, float time = 0, bool attenuated = true);
    // Moves the content by delta, kept inside the scrollable range.
    void scrollBy(const Vec2& delta);

    // Children go into the inner container.
    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    // The inner container's children, as callers of a scroll view mean them.
    const std::vector<Node*>& getChildren() const;
    size_t getChildrenCount() const;
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;

    void setContentSize(const Size& size) override;
    bool clipsChildren() const override { return isClippingEnabled(); }

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;

    // True from the moment a drag passed the threshold until the touch ends.
    bool isDragging() const { return m_dragging; }

    std::string getDescription() const override { return "ScrollView"; }

protected:
    ScrollView() = default;
    Widget* createCloneInstance() const override { return ScrollView::create(); }
    void copySpecialProperties(const Widget* model) override;
    void copyClonedWidgetChildren(const Widget* model) override;

    // The drag logic, shared by the view's own touches and its children's.
    virtual void handlePressLogic(Touch* touch);
    virtual void handleMoveLogic(Touch* touch);
    virtual void handleReleaseLogic(Touch* touch);

    void clampInner();
    void report(EventType type);

    Layout* m_inner = nullptr;   // the real child
    Direction m_direction = Direction::VERTICAL;
    bool m_bounce = false;
    bool m_inertia = true;
    bool m_scrollBar = true;
    bool m_dragging = false;
    Vec2 m_pressPoint;
    Vec2 m_lastPoint;
    ccScrollViewCallback m_scrollCallback;
};

class ListView : public ScrollView {
public:
    enum class Gravity { LEFT, RIGHT, CENTER_HORIZONTAL, TOP, BOTTOM, CENTER_VERTICAL };
    enum class EventType { ON_SELECTED_ITEM_START, ON_SELECTED_ITEM_END };
    using ccListViewCallback = std::function<void(Ref* sender, EventType type)>;

    ENGINE_UI_CREATE_FUNC(ListView)
    bool init() override;

    // The template of pushBackDefaultItem (cloned each time); retained.
    void setItemModel(Widget* model);
    Widget* getItemModel() const { return m_model; }
    void pushBackDefaultItem();
    void insertDefaultItem(ssize_t index);
    void pushBackCustomItem(Widget* item);
    void insertCustomItem(Widget* item, ssize_t index);
    void removeLastItem();
    void removeItem(ssize_t index);
    void removeAllItems();
    // Null outside 0..count-1.
    Widget* getItem(ssize_t index) const;
    const std::vector<Widget*>& getItems() const { return m_items; }
    ssize_t getIndex(Widget* item) const;

    void setGravity(Gravity gravity);
    Gravity getGravity() const { return m_gravity; }
    void setItemsMargin(float margin);
    float getItemsMargin() const { return m_margin; }
    void setDirection(Direction d);
    // Lays the items out again (done after every change; callers may call it too).
    void refreshView();
    void doLayout() { refreshView(); }
    void requestDoLayout() { refreshView(); }

    ssize_t getCurSelectedIndex() const { return m_selectedIndex; }
    void addEventListener(ccListViewCallback callback) { m_listCallback = std::move(callback); }
    using ScrollView::addEventListener;

    void removeAllChildrenWithCleanup(bool cleanup) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;
    void setContentSize(const Size& size) override;

    std::string getDescription() const override { return "ListView"; }

protected:
    ListView() = default;
    ~ListView() override;
    Widget* createCloneInstance() const override { return ListView::create(); }
    void copySpecialProperties(const Widget* model) override;
    void copyClonedWidgetChildren(const Widget* model) override;

private:
    Widget* m_model = nullptr;   // retained
    std::vector<Widget*> m_items;   // children of the inner container, in order
    Gravity m_gravity = Gravity::CENTER_HORIZONTAL;
    float m_margin = 0;
    ssize_t m_selectedIndex = -1;
    ccListViewCallback m_listCallback;
};

class PageView : public ScrollView {
public:
    enum class EventType { TURNING };
    using ccPageViewCallback = std::function<void(Ref* sender, EventType type)>;

    ENGINE_UI_CREATE_FUNC(PageView)
    bool init() override;

    void addPage(Layout* page);
    void insertPage(Layout* page, int index);
    void removePage(Layout* page);
    void removePageAtIndex(ssize_t index);
    void removeAllPages();
    const std::vector<Layout*>& getPages() const { return m_pages; }
    Layout* getPage(ssize_t index) const;

    // Shows the page at once (an index outside the pages is clamped).
    void scrollToPage(ssize_t index);
    void setCurrentPageIndex(ssize_t index) { scrollToPage(index); }
    ssize_t getCurrentPageIndex() const { return m_curPage; }
    ssize_t getCurPageIndex() const { return m_curPage; }
    // A release after dragging further than this turns the page (default: a quarter page).
    void setCustomScrollThreshold(float threshold) { m_threshold = threshold; }
    float getCustomScrollThreshold() const { return m_threshold; }

    // Reported when a touch on the view ends, after the page has settled.
    void addEventListener(ccPageViewCallback callback) { m_pageCallback = std::move(callback); }
    using ScrollView::addEventListener;

    void setContentSize(const Size& size) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    std::string getDescription() const override { return "PageView"; }

protected:
    PageView() = default;
    Widget* createCloneInstance() const override { return PageView::create(); }
    void copySpecialProperties(const Widget* model) override;
    void copyClonedWidgetChildren(const Widget* model) override;

    void handleMoveLogic(Touch* touch) override;
    void handleReleaseLogic(Touch* touch) override;

private:
    void layoutPages();

    std::vector<Layout*> m_pages;   // children of the inner container, in order
    ssize_t m_curPage = 0;
    float m_threshold = 0;
    ccPageViewCallback m_pageCallback;
};

} // namespace engine::ui
