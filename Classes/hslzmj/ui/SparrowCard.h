#pragma once
// A tile on the red-dragon-wild table: its body picture (by view and use) and, for the own hand,
// the touch target through which the player raises and discards it (see HandTileTouch).

#include "hslzmj/HandTileTouch.h"

#include "table/TileWidget.h"

#include "engine/scene/Sprite.h"
#include "engine/ui/Layout.h"

#include <cstdint>
#include <string>

namespace hslzmj {

class SparrowCard : public engine::ui::Layout {
public:
    ENGINE_UI_CREATE_FUNC(SparrowCard)

    static constexpr float kRaise = 30.0f;
    static constexpr float kMoveSeconds = 0.1f;
    static constexpr int kDragZOrder = 1000;
    // The face's tag, among the children or the flat parts.
    static constexpr int kFaceTag = 100;

    void setValue(std::uint8_t tile) { m_cbValue = tile; }
    std::uint8_t getValue() const { return m_cbValue; }
    void setIndex(int index) { m_nIndex = index; }
    void setCountMax(int count) { m_nCountMax = count; }
    void setViewSeat(int view) { m_nViewSeat = view; }
    void setIsTouchEnabled(bool enabled) { m_bTouchEnabled = enabled; }
    // The tile's laid-out place.
    void setOldPoint(const engine::Vec2& point) { m_oldPoint = point; }

    // Builds the body; a tile of the own hand (view 1, touch enabled) listens to touches.
    void creatSparrow(const std::string& imageName);
    static float calcDistance(const engine::Vec2& a, const engine::Vec2& b);
    // Lays the tile flat: its body and face become parts it draws itself (see table::TileParts).
    void layFlat() { m_parts.take(this); }
    const table::TileParts& flatParts() const { return m_parts; }
    // The face drawn on the body, a child or a flat part; null for a tile shown face down.
    engine::Node* getFace() const
    {
        engine::Node* face = getChildByTag(kFaceTag);
        return face != nullptr ? face : m_parts.byTag(kFaceTag);
    }
    void drawWithTransform(engine::Canvas& canvas, const engine::AffineTransform& world, float opacity) const override
    {
        engine::ui::Layout::drawWithTransform(canvas, world, opacity);
        m_parts.draw(canvas, world, opacity);
    }
    // Sends the tile out (nothing during a replay): no tile is touchable until the turn comes
    // back, the own operation buttons go and the tile leaves the hand.
    void sendOutCard();

    // The touch phases of the own hand tile's listener.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    int getState() const { return m_touch.state(); }
    int getIndex() const { return m_nIndex; }
    int getCountMax() const { return m_nCountMax; }
    int getViewSeat() const { return m_nViewSeat; }
    bool getIsTouchEnabled() const { return m_bTouchEnabled; }
    const engine::Size& getBodySize() const { return m_size; }

protected:
    SparrowCard() = default;

private:
    // The body's box at the tile's place, in the parent's space.
    engine::Rect placedBox(const engine::Vec2& position) const;
    engine::Vec2 toParent(const engine::Vec2& world) const;

    std::uint8_t m_cbValue = 0;
    int m_nViewSeat = -1;
    bool m_bTouchEnabled = false;
    int m_nIndex = 0;
    int m_nCountMax = 0;
    engine::Sprite* m_pImage = nullptr;
    engine::Size m_size;
    engine::Vec2 m_oldPoint;
    int m_nSavedZOrder = 0;
    HandTileTouch m_touch;
    table::TileParts m_parts;
};

} // namespace hslzmj
