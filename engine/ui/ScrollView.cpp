/*
 * Scrolls content by moving one inner Layout that holds the real children, and builds a list and a
 * page view on top of that. Touches on the view and touches passed in by children run through the
 * same press, move and release handlers, and a drag ends in scrollBy, which moves, clamps and
 * reports. The list and the page view also keep an ordered vector of plain pointers beside the
 * container's children; the two must change together, followed by a layout pass. Coordinates run
 * upwards, so the container's position is normally zero or negative, and y = 0 shows the bottom of
 * the content.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

// ---- ScrollView

bool ScrollView::init()
{
    if (!Layout::init()) {
        return false;
    }
    setTouchEnabled(true);
    setClippingEnabled(true);
    m_inner = Layout::create();
    m_inner->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    // The three-argument form: the shorter ones forward to the overridden (redirecting) forms.
    Node::addChild(m_inner, 1, m_inner->getTag());
    return true;
}

void ScrollView::addChild(Node* child)
{
    m_inner->addChild(child);
}

void ScrollView::addChild(Node* child, int localZOrder)
{
    m_inner->addChild(child, localZOrder);
}

void ScrollView::addChild(Node* child, int localZOrder, int tag)
{
    m_inner->addChild(child, localZOrder, tag);
}

void ScrollView::addChild(Node* child, int localZOrder, const std::string& name)
{
    m_inner->addChild(child, localZOrder, name);
}

void ScrollView::removeChild(Node* child, bool cleanup)
{
    if (child == m_inner) {
        return;   // the container is part of the view
    }
    if (child != nullptr && child->getParent() == m_inner) {
        m_inner->removeChild(child, cleanup);
    } else {
        Layout::removeChild(child, cleanup);
    }
}

void ScrollView::removeAllChildrenWithCleanup(bool cleanup)
{
    m_inner->removeAllChildrenWithCleanup(cleanup);
}

const std::vector<Node*>& ScrollView::getChildren() const
{
    return m_inner->getChildren();
}

size_t ScrollView::getChildrenCount() const
{
    return m_inner->getChildrenCount();
}

Node* ScrollView::getChildByTag(int tag) const
{
    return m_inner->getChildByTag(tag);
}

Node* ScrollView::getChildByName(const std::string& name) const
{
    return m_inner->getChildByName(name);
}

void ScrollView::setContentSize(const Size& size)
{
    Layout::setContentSize(size);
    // m_inner is null until init has created it, so a size set earlier reaches only the view.
    // Later, asking again for the size the container already has raises it where the view outgrew
    // it and clamps its position: growing a view from 100 to 200 takes a container of 150 to 200.
    if (m_inner != nullptr) {
        setInnerContainerSize(m_inner->getContentSize());
    }
}

void ScrollView::setInnerContainerSize(const Size& size)
{
    const Size& view = getContentSize();
    // A copy, because the container's size is overwritten below while the old height is still
    // needed.
    const Size old = m_inner->getContentSize();
    const Size s(std::max(size.width, view.width), std::max(size.height, view.height));
    // Keep what is shown at the top edge where it was.
    const float topOffset = m_inner->getPositionY() + old.height - view.height;
    m_inner->setContentSize(s);
    // view.height cancels out, so the container's top edge (y plus height) stays put. In a view
    // 100 high, a container of 300 at y -150 has its top at 150 and topOffset is 50; growing to
    // 400 gives 100 - 400 + 50 = -250, with the top still at 150. A container that had no size yet
    // starts with its top at the view's top.
    m_inner->setPosition(Vec2(m_inner->getPositionX(), view.height - s.height + (old == Size::ZERO ? 0 : topOffset)));
    // Shrinking can push the position out of range: a container at y 0 going from 300 to 150 lands
    // at 150 and is brought back to 0.
    clampInner();
}

const Size& ScrollView::getInnerContainerSize() const
{
    return m_inner->getContentSize();
}

void ScrollView::setInnerContainerPosition(const Vec2& position)
{
    m_inner->setPosition(position);
    clampInner();
}

const Vec2& ScrollView::getInnerContainerPosition() const
{
    return m_inner->getPosition();
}

// Limits each coordinate to the span from view size minus container size up to 0, so a view 100
// high over a container of 300 allows y from -200 to 0. The min with 0 keeps the lower bound from
// passing the upper one, which std::clamp requires, and pins a container smaller than the view at
// 0.
void ScrollView::clampInner()
{
    const Size& view = getContentSize();
    const Size& inner = m_inner->getContentSize();
    const float minX = std::min(0.f, view.width - inner.width);
    const float minY = std::min(0.f, view.height - inner.height);
    const Vec2& p = m_inner->getPosition();
    m_inner->setPosition(Vec2(std::clamp(p.x, minX, 0.f), std::clamp(p.y, minY, 0.f)));
}

void ScrollView::report(EventType type)
{
    if (m_scrollCallback) {
        // Calls a copy, so a handler that replaces m_scrollCallback does not destroy the function
        // it is running in.
        auto callback = m_scrollCallback;
        callback(this, type);
    }
}

// Drops the part of delta along an axis the direction does not allow; if nothing is left, it
// neither moves nor reports. Otherwise SCROLLING is reported even when the clamp undid the whole
// move, followed by an event for an edge that was pushed towards and reached.
void ScrollView::scrollBy(const Vec2& delta)
{
    Vec2 d = delta;
    if (m_direction == Direction::VERTICAL || m_direction == Direction::NONE) {
        d.x = 0;
    }
    if (m_direction == Direction::HORIZONTAL || m_direction == Direction::NONE) {
        d.y = 0;
    }
    if (d == Vec2::ZERO) {
        return;
    }
    m_inner->setPosition(m_inner->getPosition() + d);
    clampInner();
    // A handler may drop the last outside reference to the view, and members are still read after
    // each report.
    RefPtr<ScrollView> keep(this);
    report(EventType::SCROLLING);
    // Read only after the SCROLLING handler has run, since it may have moved or resized the
    // content.
    const Size& view = getContentSize();
    const Size& inner = m_inner->getContentSize();
    const Vec2& p = m_inner->getPosition();
    // A negative d.y moves the content down and brings its top into view. With a view of 100 and a
    // container of 300 the top is reached at y = -200, as -200 + 300 = 100. Pushing on against the
    // edge reports it again.
    if (d.y < 0 && p.y + inner.height <= view.height) {
        report(EventType::SCROLL_TO_TOP);
    }
    if (d.y > 0 && p.y >= 0) {
        report(EventType::SCROLL_TO_BOTTOM);
    }
    if (d.x > 0 && p.x >= 0) {
        report(EventType::SCROLL_TO_LEFT);
    }
    if (d.x < 0 && p.x + inner.width <= view.width) {
        report(EventType::SCROLL_TO_RIGHT);
    }
}

// The jumps set the position directly: they do not look at the direction setting and report no
// event. For a view of 100 and a container of 300, the top is at y = -200.
void ScrollView::jumpToTop()
{
    m_inner->setPositionY(getContentSize().height - m_inner->getContentSize().height);
}

void ScrollView::jumpToBottom()
{
    m_inner->setPositionY(0);
}

void ScrollView::jumpToLeft()
{
    m_inner->setPositionX(0);
}

void ScrollView::jumpToRight()
{
    m_inner->setPositionX(getContentSize().width - m_inner->getContentSize().width);
}

// 0 is the top and 100 the bottom. With a range of 300 - 100 = 200, 25 percent gives -200 + 0.25 *
// 200 = -150.
void ScrollView::jumpToPercentVertical(float percent)
{
    const float range = m_inner->getContentSize().height - getContentSize().height;
    // NaN would pass through std::clamp unchanged and end up in the position, so it becomes 0
    // first; infinities become 0 too.
    const float f = std::clamp(std::isfinite(percent) ? percent : 0.f, 0.f, 100.f) / 100.f;
    m_inner->setPositionY(-range + f * range);
}

// 0 is the left edge and 100 the right, so x falls as the percentage grows: 25 percent of a range
// of 200 gives -50.
void ScrollView::jumpToPercentHorizontal(float percent)
{
    const float range = m_inner->getContentSize().width - getContentSize().width;
    const float f = std::clamp(std::isfinite(percent) ? percent : 0.f, 0.f, 100.f) / 100.f;
    m_inner->setPositionX(-f * range);
}

void ScrollView::scrollToTop(float, bool)
{
    jumpToTop();
}

void ScrollView::scrollToBottom(float, bool)
{
    jumpToBottom();
}

void ScrollView::scrollToPercentVertical(float percent, float, bool)
{
    jumpToPercentVertical(percent);
}

void ScrollView::scrollToPercentHorizontal(float percent, float, bool)
{
    jumpToPercentHorizontal(percent);
}

void ScrollView::handlePressLogic(Touch* touch)
{
    // m_pressPoint stays where the touch began, to measure the total travel; m_lastPoint follows
    // the finger from move to move.
    m_pressPoint = m_lastPoint = touch->getLocation();
    m_dragging = false;
}

// Nothing scrolls until the travel since the press exceeds kDragThreshold; from then on, each move
// scrolls by the distance since the last one. Only travel along the scrolling axis counts, so a
// purely sideways drag never starts a vertical view moving; with BOTH, the straight-line distance
// counts.
void ScrollView::handleMoveLogic(Touch* touch)
{
    const Vec2 p = touch->getLocation();
    if (!m_dragging) {
        Vec2 travel = p - m_pressPoint;
        if (m_direction == Direction::VERTICAL) {
            travel.x = 0;
        } else if (m_direction == Direction::HORIZONTAL) {
            travel.y = 0;
        }
        if (m_direction == Direction::NONE || travel.length() <= kDragThreshold) {
            return;
        }
        m_dragging = true;
        // The first scroll covers the whole travel, so the content catches up with the finger:
        // after a press at y 100, a move to 106 does nothing and one to 112 scrolls by 12, not 6.
        m_lastPoint = m_pressPoint;
    }
    // Both points go through the view's own transform, so the delta is in the units the container
    // is positioned in, even when the view is scaled.
    const Vec2 delta = convertToNodeSpace(p) - convertToNodeSpace(m_lastPoint);
    m_lastPoint = p;
    scrollBy(delta);
}

void ScrollView::handleReleaseLogic(Touch* touch)
{
    m_lastPoint = touch->getLocation();
    m_dragging = false;
}

bool ScrollView::onTouchBegan(Touch* touch, Event* event)
{
    if (!Layout::onTouchBegan(touch, event)) {
        return false;
    }
    handlePressLogic(touch);
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event)
{
    // The scroll handler can release the view in the middle of this call.
    RefPtr<ScrollView> keep(this);
    Layout::onTouchMoved(touch, event);
    handleMoveLogic(touch);
}

void ScrollView::onTouchEnded(Touch* touch, Event* event)
{
    RefPtr<ScrollView> keep(this);
    // The drag ends before Layout handles the touch, so isDragging() is already false there, and a
    // PageView has already settled on its page.
    handleReleaseLogic(touch);
    Layout::onTouchEnded(touch, event);
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event)
{
    RefPtr<ScrollView> keep(this);
    handleReleaseLogic(touch);
    Layout::onTouchCancelled(touch, event);
}

// Runs a child's touch through the same handlers as the view's own. They are virtual, so a
// PageView also turns pages for touches that begin on its children.
void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch)
{
    RefPtr<ScrollView> keep(this);
    switch (type) {
    case TouchEventType::BEGAN:
        handlePressLogic(touch);
        break;
    case TouchEventType::MOVED:
        handleMoveLogic(touch);
        if (m_dragging && sender != this) {
            // The drag is ours now: the child's touch will end as cancelled.
            sender->setHighlighted(false);
        }
        break;
    case TouchEventType::ENDED:
    case TouchEventType::CANCELED:
        handleReleaseLogic(touch);
        break;
    }
    Layout::interceptTouchEvent(type, sender, touch);
}

void ScrollView::copySpecialProperties(const Widget* model)
{
    Layout::copySpecialProperties(model);
    if (const auto* s = dynamic_cast<const ScrollView*>(model)) {
        m_direction = s->m_direction;
        m_bounce = s->m_bounce;
        m_inertia = s->m_inertia;
        m_scrollBar = s->m_scrollBar;
        m_scrollCallback = s->m_scrollCallback;
        // Naming Layout's version bypasses the overrides, which would resize the container and, in
        // a list or page view, lay it out again. The container's size and position are then copied
        // exactly as the model has them.
        Layout::setContentSize(s->getContentSize());
        m_inner->setContentSize(s->m_inner->getContentSize());
        m_inner->setPosition(s->m_inner->getPosition());
    }
}

// Only children that are widgets are cloned; other nodes are passed over. addChild puts the clones
// into this view's own container with the same order and tag.
void ScrollView::copyClonedWidgetChildren(const Widget* model)
{
    const auto* s = dynamic_cast<const ScrollView*>(model);
    if (s == nullptr) {
        return;
    }
    for (Node* child : s->m_inner->getChildren()) {
        if (const auto* w = dynamic_cast<const Widget*>(child)) {
            addChild(w->clone(), w->getLocalZOrder(), w->getTag());
        }
    }
}

// ---- ListView

bool ListView::init()
{
    if (!ScrollView::init()) {
        return false;
    }
    return true;
}

// Gives back only the model's reference; the items belong to the inner container as its children.
ListView::~ListView()
{
    if (m_model != nullptr) {
        m_model->release();
    }
}

void ListView::setItemModel(Widget* model)
{
    if (model == m_model) {
        return;
    }
    if (model != nullptr) {
        // Retained before the old model is released, because the new one might be kept alive only
        // by the old one, for instance as its child.
        model->retain();
    }
    if (m_model != nullptr) {
        m_model->release();
    }
    m_model = model;
}

void ListView::pushBackDefaultItem()
{
    if (m_model != nullptr) {
        pushBackCustomItem(m_model->clone());
    }
}

void ListView::insertDefaultItem(ssize_t index)
{
    if (m_model != nullptr) {
        insertCustomItem(m_model->clone(), index);
    }
}

void ListView::pushBackCustomItem(Widget* item)
{
    insertCustomItem(item, static_cast<ssize_t>(m_items.size()));
}

// Ignores null and any item that already has a parent. The index is clamped: with 3 items, -1
// inserts at the front and 10 appends.
void ListView::insertCustomItem(Widget* item, ssize_t index)
{
    if (item == nullptr || item->getParent() != nullptr) {
        return;
    }
    index = std::clamp<ssize_t>(index, 0, static_cast<ssize_t>(m_items.size()));
    // The container owns the item, while m_items holds a plain pointer and alone decides the
    // item's place, since addChild knows nothing of the index.
    m_inner->addChild(item);
    m_items.insert(m_items.begin() + index, item);
    refreshView();
}

void ListView::removeItem(ssize_t index)
{
    Widget* item = getItem(index);
    if (item == nullptr) {
        return;
    }
    // Taken out of m_items first, because removeChild may destroy the item and refreshView reads
    // whatever m_items still holds.
    m_items.erase(m_items.begin() + index);
    if (m_selectedIndex == index) {
        m_selectedIndex = -1;
    }
    m_inner->removeChild(item, true);
    refreshView();
}

void ListView::removeLastItem()
{
    removeItem(static_cast<ssize_t>(m_items.size()) - 1);
}

void ListView::removeAllItems()
{
    // Emptied before the children go, so it never points to destroyed items. Children of the
    // container that are not items are removed as well.
    m_items.clear();
    m_selectedIndex = -1;
    m_inner->removeAllChildrenWithCleanup(true);
    refreshView();
}

void ListView::removeAllChildrenWithCleanup(bool cleanup)
{
    m_items.clear();
    m_selectedIndex = -1;
    ScrollView::removeAllChildrenWithCleanup(cleanup);
    refreshView();
}

// Accepts children that are not items too. For an item, the entry in m_items goes before the child
// itself, and the selection is cleared whichever item it was.
void ListView::removeChild(Node* child, bool cleanup)
{
    const auto it = std::find(m_items.begin(), m_items.end(), child);
    if (it != m_items.end()) {
        m_items.erase(it);
        m_selectedIndex = -1;
    }
    ScrollView::removeChild(child, cleanup);
    refreshView();
}

Widget* ListView::getItem(ssize_t index) const
{
    if (index < 0 || index >= static_cast<ssize_t>(m_items.size())) {
        return nullptr;
    }
    return m_items[static_cast<size_t>(index)];
}

ssize_t ListView::getIndex(Widget* item) const
{
    const auto it = std::find(m_items.begin(), m_items.end(), item);
    return it == m_items.end() ? -1 : static_cast<ssize_t>(it - m_items.begin());
}

void ListView::setGravity(Gravity gravity)
{
    m_gravity = gravity;
    refreshView();
}

void ListView::setItemsMargin(float margin)
{
    m_margin = margin;
    refreshView();
}

void ListView::setDirection(Direction d)
{
    ScrollView::setDirection(d);
    refreshView();
}

void ListView::setContentSize(const Size& size)
{
    ScrollView::setContentSize(size);
    // The base call keeps the container at least as large as it was; laying out again sizes it
    // from the items, which lets it shrink.
    refreshView();
}

// Sums the scaled item sizes, sizes the container from that, then places the items from the top
// down or from left to right. Three items 40 high with a margin of 10 need 140; with centred
// anchors they land at y 120, 70 and 20. The margin lies only between items.
void ListView::refreshView()
{
    if (m_inner == nullptr) {
        return;
    }
    const Size& view = getContentSize();
    const bool horizontal = getDirection() == Direction::HORIZONTAL;
    float total = 0;
    for (size_t i = 0; i < m_items.size(); ++i) {
        const Size& s = m_items[i]->getContentSize();
        total += (horizontal ? s.width * m_items[i]->getScaleX() : s.height * m_items[i]->getScaleY())
            + (i > 0 ? m_margin : 0);
    }
    setInnerContainerSize(horizontal ? Size(total, view.height) : Size(view.width, total));
    // Read back rather than taken from total, because the container may have been raised to the
    // view's size; a short vertical list then still starts at the top.
    const Size& inner = getInnerContainerSize();
    float cursor = horizontal ? 0 : inner.height;
    for (Widget* item : m_items) {
        const Vec2& a = item->getAnchorPoint();
        const float w = item->getContentSize().width * item->getScaleX();
        const float h = item->getContentSize().height * item->getScaleY();
        Vec2 p;
        if (horizontal) {
            p.x = cursor + a.x * w;
            cursor += w + m_margin;
            switch (m_gravity) {
            case Gravity::TOP:
                p.y = inner.height - (1 - a.y) * h;
                break;
            case Gravity::BOTTOM:
                p.y = a.y * h;
                break;
            default:
                p.y = (inner.height - h) / 2 + a.y * h;
                break;
            }
        } else {
            // cursor is the item's top edge. Adding the anchor's share of the height turns its
            // bottom edge into the position setPosition expects.
            p.y = cursor - h + a.y * h;
            cursor -= h + m_margin;
            switch (m_gravity) {
            case Gravity::LEFT:
                p.x = a.x * w;
                break;
            case Gravity::RIGHT:
                p.x = inner.width - (1 - a.x) * w;
                break;
            // Gravities for the other direction land here too, so TOP centres the items of a
            // vertical list. An item 60 wide with a centred anchor in a width of 200 gets x = 70 +
            // 30 = 100.
            default:
                p.x = (inner.width - w) / 2 + a.x * w;
                break;
            }
        }
        item->setPosition(p);
    }
}

void ListView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch)
{
    RefPtr<ListView> keep(this);
    ScrollView::interceptTouchEvent(type, sender, touch);
    // MOVED and CANCELED leave the selection as it is and report nothing to the list callback.
    if (type != TouchEventType::BEGAN && type != TouchEventType::ENDED) {
        return;
    }
    // The item is the child of the inner container that holds the sender.
    Node* n = sender;
    // The sender may lie deep inside an item, so this climbs to the container's direct child. If
    // the sender is not inside the container, such as the list itself, n ends as null and getIndex
    // gives -1.
    while (n != nullptr && n->getParent() != m_inner) {
        n = n->getParent();
    }
    const ssize_t index = getIndex(dynamic_cast<Widget*>(n));
    if (index < 0) {
        return;
    }
    m_selectedIndex = index;
    if (m_listCallback) {
        auto callback = m_listCallback;
        callback(this, type == TouchEventType::BEGAN ? EventType::ON_SELECTED_ITEM_START : EventType::ON_SELECTED_ITEM_END);
    }
}

void ListView::copySpecialProperties(const Widget* model)
{
    ScrollView::copySpecialProperties(model);
    if (const auto* l = dynamic_cast<const ListView*>(model)) {
        // The clone shares the model object and takes its own reference to it.
        setItemModel(l->m_model);
        m_gravity = l->m_gravity;
        m_margin = l->m_margin;
        m_listCallback = l->m_listCallback;
    }
}

// Replaces the base version instead of calling it: the clones must enter m_items, in list order,
// which a plain addChild would not do.
void ListView::copyClonedWidgetChildren(const Widget* model)
{
    if (const auto* l = dynamic_cast<const ListView*>(model)) {
        for (Widget* item : l->m_items) {
            pushBackCustomItem(item->clone());
        }
    }
}

// ---- PageView

bool PageView::init()
{
    if (!ScrollView::init()) {
        return false;
    }
    ScrollView::setDirection(Direction::HORIZONTAL);
    return true;
}

void PageView::addPage(Layout* page)
{
    insertPage(page, static_cast<int>(m_pages.size()));
}

// Ignores null and pages that already have a parent; an index outside the range is clamped to the
// nearest end.
void PageView::insertPage(Layout* page, int index)
{
    if (page == nullptr || page->getParent() != nullptr) {
        return;
    }
    const auto at = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(m_pages.size())));
    m_inner->addChild(page);
    m_pages.insert(m_pages.begin() + static_cast<std::ptrdiff_t>(at), page);
    layoutPages();
}

void PageView::removePage(Layout* page)
{
    const auto it = std::find(m_pages.begin(), m_pages.end(), page);
    if (it == m_pages.end()) {
        return;
    }
    // The entry goes first, since removeChild may destroy the page and layoutPages would still use
    // the pointer.
    m_pages.erase(it);
    m_inner->removeChild(page, true);
    layoutPages();
}

void PageView::removePageAtIndex(ssize_t index)
{
    if (Layout* page = getPage(index)) {
        removePage(page);
    }
}

void PageView::removeAllPages()
{
    m_pages.clear();
    m_inner->removeAllChildrenWithCleanup(true);
    layoutPages();
}

void PageView::removeAllChildrenWithCleanup(bool cleanup)
{
    m_pages.clear();
    ScrollView::removeAllChildrenWithCleanup(cleanup);
    layoutPages();
}

Layout* PageView::getPage(ssize_t index) const
{
    if (index < 0 || index >= static_cast<ssize_t>(m_pages.size())) {
        return nullptr;
    }
    return m_pages[static_cast<size_t>(index)];
}

void PageView::setContentSize(const Size& size)
{
    ScrollView::setContentSize(size);
    layoutPages();
}

// Gives the pages the view's size and sets them side by side: with a width of 400, page 2 sits at
// x = 800. Anchor and size set on a page by its owner are overwritten here.
void PageView::layoutPages()
{
    if (m_inner == nullptr) {
        return;
    }
    const Size& view = getContentSize();
    for (size_t i = 0; i < m_pages.size(); ++i) {
        m_pages[i]->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        m_pages[i]->setContentSize(view);
        m_pages[i]->setPosition(Vec2(static_cast<float>(i) * view.width, 0));
    }
    setInnerContainerSize(Size(view.width * static_cast<float>(m_pages.size()), view.height));
    // Fits the current index to the pages that are left and realigns the container after a change
    // of width. With three pages and the last one shown, removing one moves the index from 2 to 1.
    scrollToPage(m_curPage);
}

void PageView::scrollToPage(ssize_t index)
{
    // With no pages this is 0 rather than -1, which keeps the clamp's bounds in order and
    // m_curPage at 0.
    const ssize_t last = std::max<ssize_t>(0, static_cast<ssize_t>(m_pages.size()) - 1);
    m_curPage = std::clamp<ssize_t>(index, 0, last);
    m_inner->setPosition(Vec2(-static_cast<float>(m_curPage) * getContentSize().width, 0));
}

void PageView::handleMoveLogic(Touch* touch)
{
    ScrollView::handleMoveLogic(touch);
}

// Settles on a page whenever a touch ends, is cancelled or was only a tap, then calls the callback
// even if the page stayed the same. A swipe turns at most one page, however long it is.
void PageView::handleReleaseLogic(Touch* touch)
{
    RefPtr<PageView> keep(this);
    // Read before the base version clears the flag.
    const bool dragged = isDragging();
    const float travel = convertToNodeSpace(m_pressPoint).x - convertToNodeSpace(touch->getLocation()).x;
    ScrollView::handleReleaseLogic(touch);
    const float threshold = m_threshold > 0 ? m_threshold : getContentSize().width / 4;
    ssize_t page = m_curPage;
    // Travel is press minus release, so a leftward swipe is positive and goes forward. In a view
    // 400 wide the default threshold is 100: from x 300 to 150 travels 150 and turns the page,
    // from 300 to 220 travels 80 and springs back.
    if (dragged && std::fabs(travel) > threshold) {
        page += travel > 0 ? 1 : -1;
    }
    scrollToPage(page);
    if (m_pageCallback) {
        auto callback = m_pageCallback;
        callback(this, EventType::TURNING);
    }
}

void PageView::copySpecialProperties(const Widget* model)
{
    ScrollView::copySpecialProperties(model);
    if (const auto* p = dynamic_cast<const PageView*>(model)) {
        m_threshold = p->m_threshold;
        m_pageCallback = p->m_pageCallback;
        m_curPage = p->m_curPage;
    }
}

void PageView::copyClonedWidgetChildren(const Widget* model)
{
    if (const auto* p = dynamic_cast<const PageView*>(model)) {
        for (Layout* page : p->m_pages) {
            if (auto* copy = dynamic_cast<Layout*>(page->clone())) {
                addPage(copy);
            }
        }
        // Needed because each addPage clamps the index to the pages added so far: an index of 2
        // drops to 0 with the first page and would stay there.
        scrollToPage(p->m_curPage);
    }
}

} // namespace engine::ui
