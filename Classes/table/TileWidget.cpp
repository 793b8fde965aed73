/*
 * Builds a mahjong tile from a body and a face, draws it, and turns touches into raising, dragging
 * and discarding. creatSparrow() comes first, since addFace() and the hit test need the body. A
 * tile laid flat hands its children to TileParts, which caches a description of their look and
 * paints them from drawWithTransform(). For a touchable tile, the began, moved and ended handlers
 * share the home point, the moved flag and the tap count, where 1 means raised and 2 means
 * discard.
 */
#include "table/TileWidget.h"

#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace table {

engine::Rect tileFaceCell(std::uint8_t tile, const engine::Size& sheet)
{
    const float w = sheet.width / 9;
    const float h = sheet.height / 4;
    // Tile 37 is 2 * 16 + 5, so it lands in column 4, row 2; on a 90 by 80 sheet the cell starts
    // at (40, 40). The clamps keep odd values on the sheet: tile 16 would give column -1 and takes
    // 0.
    const int column = std::clamp(tile % 16 - 1, 0, 8);
    const int row = std::clamp(tile / 16, 0, 3);
    return {static_cast<float>(column) * w, static_cast<float>(row) * h, w, h};
}

TileParts::~TileParts()
{
    for (engine::Node* part : m_parts) {
        part->release();
    }
}

void TileParts::take(engine::Node* owner)
{
    // Children are kept sorted by z-order, which is the order they are drawn in.
    const std::vector<engine::Node*> children = owner->getChildren();
    // The loop runs over a copy, because taking a child out changes the owner's own list.
    for (engine::Node* child : children) {
        take(owner, child);
    }
}

void TileParts::take(engine::Node* owner, engine::Node* child)
{
    if (child == nullptr || child->getParent() != owner) {
        return;
    }
    // Retain has to precede the removal, which drops the parent's hold and could otherwise destroy
    // the node. The destructor gives this reference back.
    child->retain();
    owner->removeChild(child, false);
    m_parts.push_back(child);
}

engine::Node* TileParts::byTag(int tag) const
{
    for (engine::Node* part : m_parts) {
        if (part->getTag() == tag) {
            return part;
        }
    }
    return nullptr;
}

void TileParts::describe() const
{
    const bool changed =
        std::any_of(m_parts.begin(), m_parts.end(), [](const engine::Node* part) { return part->hasChanges(); });
    if (m_described && !changed) {
        return;
    }
    m_described = true;
    m_looks.clear();
    m_bounds = engine::Rect::ZERO;
    bool first = true;
    for (engine::Node* part : m_parts) {
        part->clearChanges();
        if (!part->isVisible()) {
            continue;
        }
        // Only a plain picture of a file is fully told by its file, piece, place and colour.
        const auto* sprite = dynamic_cast<const engine::Sprite*>(part);
        const engine::SpriteFrame* frame = sprite != nullptr ? sprite->getSpriteFrame() : nullptr;
        // A subclass of Sprite passes the cast but may draw more than the key records, hence the
        // exact typeid test. One unsuitable visible part empties the key, and draw() then paints
        // the parts one by one.
        if (sprite == nullptr || typeid(*sprite) != typeid(engine::Sprite) || frame == nullptr ||
            frame->getImage() != nullptr || !part->getChildren().empty()) {
            m_looks.clear();
            return;
        }
        const engine::AffineTransform t = part->getNodeToParentTransform();
        const engine::Rect& r = frame->getRect();
        const engine::Size& size = part->getContentSize();
        const engine::Color3B colour = part->getDisplayedColor();
        // The transform is relative to the tile, so the key does not depend on where the tile lies
        // and equal tiles can share a picture. With floats throughout, the raw bytes hold no
        // padding that could differ between them.
        const float numbers[] = {t.a, t.b, t.c, t.d, t.tx, t.ty, r.origin.x, r.origin.y, r.size.width, r.size.height,
                                 size.width, size.height, static_cast<float>(frame->isRotated()),
                                 static_cast<float>(part->getOpacity()), static_cast<float>(colour.r),
                                 static_cast<float>(colour.g), static_cast<float>(colour.b),
                                 static_cast<float>(sprite->isFlippedX()), static_cast<float>(sprite->isFlippedY())};
        m_looks += frame->getTextureFile();
        m_looks.push_back('\0');
        m_looks.append(reinterpret_cast<const char*>(numbers), sizeof numbers);
        const engine::Rect box = part->getBoundingBox();
        // The first box replaces the zero rectangle, since a union with it could stretch the
        // bounds to the origin.
        m_bounds = first ? box : m_bounds.unionWithRect(box);
        first = false;
    }
}

void TileParts::draw(engine::Canvas& canvas, const engine::AffineTransform& world, float opacity) const
{
    describe();
    // A tile fading in or out blends each part with the table, which one picture cannot repeat.
    if (m_looks.empty() || opacity < 1.0f) {
        drawEach(canvas, world, opacity);
        return;
    }
    // The callback borrows world by reference, so it is valid only while this call runs.
    canvas.drawComposed(m_looks, m_bounds, world,
                        [this, &world, opacity](engine::Canvas& target) { drawEach(target, world, opacity); });
}

void TileParts::drawEach(engine::Canvas& canvas, const engine::AffineTransform& world, float opacity) const
{
    for (const engine::Node* part : m_parts) {
        const auto* drawable = dynamic_cast<const engine::Drawable*>(part);
        if (drawable == nullptr || !part->isVisible()) {
            continue;
        }
        // Opacities multiply: a part at 128 of 255 on a tile at 0.5 is drawn at about 0.25.
        drawable->drawWithTransform(canvas, world.concat(part->getNodeToParentTransform()),
                                    opacity * static_cast<float>(part->getOpacity()) / 255.0f);
    }
}

void TileWidget::drawWithTransform(engine::Canvas& canvas, const engine::AffineTransform& world, float opacity) const
{
    engine::ui::Layout::drawWithTransform(canvas, world, opacity);
    m_parts.draw(canvas, world, opacity);
}

float TileWidget::calcDistance(const engine::Vec2& a, const engine::Vec2& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

void TileWidget::creatSparrow(const std::string& path, int touchView)
{
    m_sprite = engine::Sprite::create(path);
    m_sprite->setAnchorPoint({0.5f, 0.5f});
    m_size = m_sprite->getContentSize();
    addChild(m_sprite);
    // The seat and the touch flag are read once, here, so they must be set before this call;
    // setting them later adds no listener.
    if (m_viewSeat != touchView || !m_isTouchEnabled) {
        return;
    }
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    // A cancelled touch is settled like a release, so a dragged tile is not left hanging where the
    // finger was.
    listener->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

engine::Sprite* TileWidget::addFace(std::uint8_t tile, const TileFace& face)
{
    if (face.sheet.empty() || m_sprite == nullptr) {
        return nullptr;
    }
    // The sheet's size decides the cell; the sheet is read once and cached by the engine.
    engine::Sprite* whole = engine::Sprite::create(face.sheet);
    engine::Sprite* sprite = engine::Sprite::create(face.sheet, tileFaceCell(tile, whole->getContentSize()));
    sprite->setAnchorPoint({0.5f, 0.5f});
    sprite->setPosition(face.at);
    sprite->setScale(face.scale);
    sprite->setRotation(face.rotation);
    addChild(sprite, face.zOrder, face.tag);
    return sprite;
}

engine::Vec2 TileWidget::inParent(const engine::Vec2& world) const
{
    const engine::Node* parent = getParent();
    return parent != nullptr ? parent->convertToNodeSpace(world) : world;
}

bool TileWidget::bodyContains(const engine::Vec2& world) const
{
    if (m_sprite == nullptr) {
        return false;
    }
    // Testing in the body's own space lets the hit area follow the tile when it is raised or
    // moved.
    const engine::Vec2 local = m_sprite->convertToNodeSpace(world);
    const engine::Size& s = m_sprite->getContentSize();
    return local.x >= 0 && local.y >= 0 && local.x <= s.width && local.y <= s.height;
}

bool TileWidget::onTouchBegan(engine::Touch* touch, engine::Event*)
{
    if (!mayTouch()) {
        return false;
    }
    m_touchBegan = touch->getLocation();
    if (bodyContains(m_touchBegan)) {
        m_savedZ = getLocalZOrder();
        return true;
    }
    // A touch that misses a raised tile lowers it. Returning false leaves the touch unclaimed, so
    // the same tap can still raise another tile.
    if (m_tapCount == 1) {
        m_tapCount = 0;
        runAction(engine::MoveBy::create(kRaiseTime, {0, -kRaise}));
    }
    return false;
}

void TileWidget::onTouchMoved(engine::Touch* touch, engine::Event*)
{
    m_touchMoved = touch->getLocation();
    const engine::Vec2 at = inParent(m_touchMoved);
    setPosition(at);
    setLocalZOrder(kDragZ);
    // The distance counts from home, not from where the touch began: a finger 6 across and 9 up is
    // about 10.8 away and marks a drag. The mark stays set until release.
    if (calcDistance(at, m_oldPoint) > kDragSlop) {
        m_moved = true;
    }
}

void TileWidget::onTouchEnded(engine::Touch* touch, engine::Event*)
{
    m_touchEnded = touch->getLocation();
    const engine::Vec2 at = inParent(m_touchEnded);
    // Home is a box the size of the body around the home point: a body 60 wide accepts a release
    // up to 30 to either side.
    const bool home = std::fabs(at.x - m_oldPoint.x) <= m_size.width / 2 && std::fabs(at.y - m_oldPoint.y) <= m_size.height / 2;
    if (home) {
        // A drag back home leaves the tap count alone, so a tile that was raised before the drag
        // rises again.
        if (m_moved) {
            m_moved = false;
        } else {
            ++m_tapCount;
        }
        // A raise still running would go on shifting the tile after it is set home, so actions
        // stop first.
        stopAllActions();
        setPosition(m_oldPoint);
    } else {
        m_moved = false;
        m_tapCount = 2;
    }
    setLocalZOrder(m_savedZ);
    if (m_tapCount == 1) {
        runAction(engine::MoveBy::create(kRaiseTime, {0, kRaise}));
    } else if (m_tapCount >= 2) {
        if (keepsTile()) {
            // A tile that is never discarded by touch goes home and can be raised again.
            m_tapCount = 0;
            stopAllActions();
            setPosition(m_oldPoint);
            return;
        }
        // Keep this call last, as an override may remove the tile.
        sendOutCard();
    }
}

} // namespace table
