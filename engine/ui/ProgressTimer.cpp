/*
 * Draws partly revealed and nine-slice images, and runs a touch-driven menu of image items. A
 * progress timer turns its percentage into matching source and target rectangles, while the
 * nine-slice sprite and the menu items leave the drawing to ImageSource. The menu's touch
 * callbacks share m_selected: began sets it, moved updates it, and ended or cancelled clears it.
 * Only ended activates an item, and references are held while the item's callback runs, because
 * that callback may drop the item or the menu.
 */
#include "engine/ui/ProgressTimer.h"

#include "engine/scene/Director.h"
#include "engine/scene/SpriteFrameCache.h"

#include <algorithm>
#include <cmath>

namespace engine {

// ---- ProgressTimer

ProgressTimer* ProgressTimer::create(Sprite* sprite)
{
    auto* p = new ProgressTimer();
    // A failed init is undone with release because the object has not been handed to the
    // autorelease pool yet.
    if (!p->init()) {
        p->release();
        return nullptr;
    }
    // A null sprite is accepted and the timer then draws nothing. Otherwise the timer keeps its
    // own reference, given back in the destructor, and takes its size from the sprite once, here.
    p->m_sprite = sprite;
    if (sprite != nullptr) {
        sprite->retain();
        p->setContentSize(sprite->getContentSize());
    }
    p->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    p->autorelease();
    return p;
}

ProgressTimer::~ProgressTimer()
{
    if (m_sprite != nullptr) {
        m_sprite->release();
    }
}

void ProgressTimer::setPercentage(float percentage)
{
    markChanged();
    // std::clamp would let NaN through, so non-finite values are tested first. They all become 0,
    // even positive infinity.
    m_percentage = std::isfinite(percentage) ? std::clamp(percentage, 0.f, 100.f) : 0.f;
}

void ProgressTimer::drawInto(Canvas& canvas) const
{
    if (m_sprite == nullptr || m_sprite->getSpriteFrame() == nullptr || m_percentage <= 0) {
        return;
    }
    const Size& s = getContentSize();
    const Color3B tint = getDisplayedColor();
    SpriteFrame* frame = m_sprite->getSpriteFrame();
    if (m_type == Type::RADIAL) {
        Sprite::drawFrame(canvas, frame, Rect(Vec2::ZERO, s), tint);
        return;
    }
    // Bar: the revealed rectangle grows from the midpoint along the axes with a rate.
    const float f = m_percentage / 100.f;
    // The rate acts as a switch per axis: anything above zero follows the percentage, and zero or
    // less shows the full extent. At 25 percent with rate (1, 0), a 200 by 40 timer reveals 50 by
    // 40.
    const float fx = m_rate.x > 0 ? f : 1.f;
    const float fy = m_rate.y > 0 ? f : 1.f;
    const float w = s.width * fx;
    const float h = s.height * fy;
    // The midpoint shares out the hidden remainder. With 150 of 200 hidden, 0 puts the bar at x =
    // 0, 0.5 at 75 and 1 at 150.
    const float x = (s.width - w) * m_midpoint.x;
    const float y = (s.height - h) * m_midpoint.y;
    const Rect& src = frame->getRect();
    // Scales from node units to source pixels; the lower bound of 1 keeps an empty node from
    // dividing by zero. The vertical offset is flipped: for a height of 40 with y = 0 and h = 10,
    // the source part starts 30 units down from the top.
    const float sx = src.size.width / std::max(1.f, s.width);
    const float sy = src.size.height / std::max(1.f, s.height);
    // Source rows run top-down.
    const Rect part(src.origin.x + x * sx, src.origin.y + (s.height - y - h) * sy, w * sx, h * sy);
    if (frame->getImage()) {
        canvas.drawImage(*frame->getImage(), part, Rect(x, y, w, h), tint);
        return;
    }
    ui::ImageSource img{frame->getTextureFile(), ui::TextureResType::LOCAL};
    img.drawPart(canvas, Rect(part.origin.x - src.origin.x, part.origin.y - src.origin.y, part.size.width, part.size.height),
                 Rect(x, y, w, h), tint);
}

// ---- Scale9Sprite

namespace ui {

Scale9Sprite* Scale9Sprite::create()
{
    auto* s = new Scale9Sprite();
    s->init();
    s->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    s->autorelease();
    return s;
}

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& capInsets)
{
    Scale9Sprite* s = create();
    s->m_image = ImageSource{file, TextureResType::LOCAL};
    s->m_insets = capInsets;
    // The size starts as the image's own; setPreferredSize replaces it later and so causes the
    // stretching.
    s->setContentSize(s->m_image.size());
    return s;
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& frameName, const Rect& capInsets)
{
    Scale9Sprite* s = create();
    s->m_image = ImageSource{frameName, TextureResType::PLIST};
    s->m_insets = capInsets;
    s->setContentSize(s->m_image.size());
    return s;
}

void Scale9Sprite::drawInto(Canvas& canvas) const
{
    m_image.drawNineSlice(canvas, m_insets, Rect(Vec2::ZERO, getContentSize()), getDisplayedColor());
}

} // namespace ui

// ---- MenuItemImage

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected, ccMenuCallback callback)
{
    // The empty name marks the disabled picture as not given, so a disabled item keeps showing its
    // selected or normal one.
    return create(normal, selected, "", std::move(callback));
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, ccMenuCallback callback)
{
    auto* item = new MenuItemImage();
    item->init();
    item->m_normal = ui::ImageSource{normal, ui::TextureResType::LOCAL};
    item->m_selectedImage = ui::ImageSource{selected, ui::TextureResType::LOCAL};
    item->m_disabled = ui::ImageSource{disabled, ui::TextureResType::LOCAL};
    item->m_callback = std::move(callback);
    item->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    // The normal picture fixes the size, and the other two are drawn into that same rectangle.
    item->setContentSize(item->m_normal.size());
    item->autorelease();
    return item;
}

void MenuItemImage::activate()
{
    if (m_enabled && m_callback) {
        // The callback may release this item or replace m_callback, so a reference and a copy of
        // the function keep both alive until the call returns.
        RefPtr<MenuItemImage> keep(this);
        auto callback = m_callback;
        callback(this);
    }
}

const std::string& MenuItemImage::getShownFile() const
{
    // Disabled outranks selected, and a state without a picture falls through to the next, ending
    // at the normal one.
    if (!m_enabled && !m_disabled.empty()) {
        return m_disabled.name;
    }
    if (m_selected && !m_selectedImage.empty()) {
        return m_selectedImage.name;
    }
    return m_normal.name;
}

void MenuItemImage::drawInto(Canvas& canvas) const
{
    const std::string& shown = getShownFile();
    const ui::ImageSource* src = shown == m_disabled.name && !m_disabled.empty()       ? &m_disabled
                                 : shown == m_selectedImage.name && !m_selectedImage.empty() ? &m_selectedImage
                                                                                            : &m_normal;
    src->draw(canvas, Rect(Vec2::ZERO, getContentSize()), getDisplayedColor());
}

// ---- Menu

Menu* Menu::create()
{
    auto* m = new Menu();
    if (!m->init()) {
        m->release();
        return nullptr;
    }
    m->autorelease();
    return m;
}

Menu* Menu::createWithArray(const std::vector<MenuItemImage*>& items)
{
    Menu* m = create();
    for (MenuItemImage* item : items) {
        m->addChild(item);
    }
    return m;
}

Menu::~Menu()
{
    // The listener is still null if Layer::init failed before it was created.
    if (m_listener != nullptr) {
        m_listener->release();
    }
}

bool Menu::init()
{
    if (!Layer::init()) {
        return false;
    }
    m_listener = EventListenerTouchOneByOne::create();
    // The menu holds its own reference, so the listener exists before onEnter registers it and can
    // be registered again later.
    m_listener->retain();
    m_listener->setSwallowTouches(true);
    // Returning false leaves the touch to other listeners; returning true claims it for this menu
    // until it ends or is cancelled.
    m_listener->onTouchBegan = [this](Touch* t, Event*) {
        if (!m_enabled || !isVisibleInTree()) {
            return false;
        }
        m_selected = itemAt(t->getLocation());
        if (m_selected == nullptr) {
            return false;
        }
        m_selected->selected();
        return true;
    };
    m_listener->onTouchMoved = [this](Touch* t, Event*) {
        // Selection follows the finger. Sliding off an item deselects it, and sliding from one
        // item onto another makes the second the one that is activated on release.
        MenuItemImage* now = itemAt(t->getLocation());
        if (now != m_selected) {
            if (m_selected != nullptr) {
                m_selected->unselected();
            }
            m_selected = now;
            if (m_selected != nullptr) {
                m_selected->selected();
            }
        }
    };
    m_listener->onTouchEnded = [this](Touch*, Event*) {
        // The callback may remove the menu, so it is kept alive until this handler finishes.
        // m_selected is cleared before activation, so code run by the callback finds no selection
        // left over.
        RefPtr<Menu> keep(this);
        if (MenuItemImage* item = m_selected) {
            m_selected = nullptr;
            item->unselected();
            item->activate();
        }
    };
    m_listener->onTouchCancelled = [this](Touch*, Event*) {
        // Cancelling restores the item's look without running its callback.
        if (m_selected != nullptr) {
            m_selected->unselected();
            m_selected = nullptr;
        }
    };
    return true;
}

void Menu::onEnter()
{
    Layer::onEnter();
    // A menu can enter the scene more than once, and the check prevents registering the same
    // listener twice.
    if (!m_listener->isRegistered()) {
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_listener, this);
    }
}

// Children of other types may be added to the layer; they are skipped here, and so by hit testing
// and alignment.
std::vector<MenuItemImage*> Menu::items() const
{
    std::vector<MenuItemImage*> out;
    for (Node* child : getChildren()) {
        if (auto* item = dynamic_cast<MenuItemImage*>(child)) {
            out.push_back(item);
        }
    }
    return out;
}

MenuItemImage* Menu::itemAt(const Vec2& world) const
{
    const auto all = items();
    // Front-most first: the last drawn.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        MenuItemImage* item = *it;
        // A hidden or disabled item does not block the touch, so an item behind it can still be
        // hit.
        if (!item->isVisible() || !item->isEnabled()) {
            continue;
        }
        // Testing in the item's own space accounts for its position, scale and rotation.
        const Vec2 p = item->convertToNodeSpace(world);
        const Size& s = item->getContentSize();
        if (Rect(0, 0, s.width, s.height).containsPoint(p)) {
            return item;
        }
    }
    return nullptr;
}

void Menu::alignItemsVerticallyWithPadding(float padding)
{
    const auto all = items();
    // Starting at minus one padding cancels the extra one the loop adds, leaving gaps only between
    // items. Three items 40 high with padding 5 total 130, so y starts at 65 and the centres land
    // at 45, 0 and -45.
    float height = -padding;
    for (MenuItemImage* item : all) {
        height += item->getContentSize().height * item->getScaleY() + padding;
    }
    float y = height / 2;
    for (MenuItemImage* item : all) {
        const float h = item->getContentSize().height * item->getScaleY();
        // The position is the item's centre, which relies on the middle anchor set in create.
        item->setPosition(Vec2(0, y - h / 2));
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontallyWithPadding(float padding)
{
    const auto all = items();
    // Same scheme from left to right: widths 60 and 100 with padding 10 total 170, so x starts at
    // -85 and the centres land at -55 and 35.
    float width = -padding;
    for (MenuItemImage* item : all) {
        width += item->getContentSize().width * item->getScaleX() + padding;
    }
    float x = -width / 2;
    for (MenuItemImage* item : all) {
        const float w = item->getContentSize().width * item->getScaleX();
        item->setPosition(Vec2(x + w / 2, 0));
        x += w + padding;
    }
}

} // namespace engine
