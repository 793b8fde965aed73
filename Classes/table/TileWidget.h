#pragma once
// One mahjong tile on the table: a body picture in the shape of its seat's view with the tile's
// face cut from a face sheet, and, in the own hand, the touch rules both mahjong games share: a
// tap raises the tile, a second tap or a drag away discards it, a drag released on its home place
// only goes home, a touch elsewhere lowers a raised tile. A tile the game never discards (its
// wild tile) goes home instead and is lowered again.

#include "engine/ui/Layout.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Canvas;
class Sprite;
class Touch;
class Event;
} // namespace engine

namespace table {

// Where a tile's face sits on its body, and how it is drawn.
struct TileFace {
    std::string sheet;          // "" for a tile shown face down
    engine::Vec2 at{0, 0};
    float scale = 1;
    float rotation = 0;         // degrees, clockwise
    int zOrder = 1;
    int tag = -1;
};

// The pictures of a tile lying on the table (body, face, marks) kept out of the node tree and
// drawn by the tile itself: a round lays dozens of discards and melds, and every child node would
// be walked, checked for change and drawn apart each frame. Only tiles nobody touches lie flat,
// since a touch finds the body through the tree.
class TileParts {
public:
    TileParts() = default;
    TileParts(const TileParts&) = delete;
    TileParts& operator=(const TileParts&) = delete;
    ~TileParts();

    // Takes the owner's children out of the tree, keeping them in drawing order.
    void take(engine::Node* owner);
    // Takes one child out of the owner's tree (one the game still finds among the children stays).
    void take(engine::Node* owner, engine::Node* child);
    bool empty() const { return m_parts.empty(); }
    std::size_t size() const { return m_parts.size(); }
    engine::Node* at(std::size_t i) const { return m_parts[i]; }
    // The one kept with `tag`, or null.
    engine::Node* byTag(int tag) const;
    // Draws the shown parts as children of a node at `world` with opacity `opacity` would be.
    // Parts that are all pictures of files are drawn as one picture of them (Canvas::drawComposed),
    // which tiles of the same kind share.
    void draw(engine::Canvas& canvas, const engine::AffineTransform& world, float opacity) const;

private:
    void drawEach(engine::Canvas& canvas, const engine::AffineTransform& world, float opacity) const;
    // Names what the parts show and finds their bounds, again once any of them has changed;
    // the name is empty when they cannot be drawn as one picture.
    void describe() const;

    std::vector<engine::Node*> m_parts; // retained
    mutable std::string m_looks;
    mutable engine::Rect m_bounds;
    mutable bool m_described = false;
};

// Face sheets hold 9 columns by 4 rows: column (tile mod 16) - 1, row tile div 16.
engine::Rect tileFaceCell(std::uint8_t tile, const engine::Size& sheet);

class TileWidget : public engine::ui::Layout {
public:
    static constexpr float kRaise = 30;      // points a tapped tile rises
    static constexpr float kRaiseTime = 0.1f;
    static constexpr float kDragSlop = 10;   // a touch dragged further counts as moved
    static constexpr int kDragZ = 1000;

    void setValue(int value) { m_value = value; }
    int getValue() const { return m_value; }
    void setIndex(int index) { m_index = index; }
    int getIndex() const { return m_index; }
    void setCountMax(int count) { m_countMax = count; }
    int getCountMax() const { return m_countMax; }
    void setViewSeat(int view) { m_viewSeat = view; }
    int getViewSeat() const { return m_viewSeat; }
    void setIsTouchEnabled(bool on) { m_isTouchEnabled = on; }
    bool getIsTouchEnabled() const { return m_isTouchEnabled; }
    void setOldPoint(const engine::Vec2& home) { m_oldPoint = home; }
    const engine::Vec2& getOldPoint() const { return m_oldPoint; }
    int getTapCount() const { return m_tapCount; }

    // The body picture, anchored in its middle; with touch enabled on the own seat (view
    // `touchView`) the tile listens to touches, swallowing those it claims.
    void creatSparrow(const std::string& path, int touchView = 1);
    // The face on the body; nothing for an empty sheet.
    engine::Sprite* addFace(std::uint8_t tile, const TileFace& face);
    engine::Sprite* getBody() const { return m_sprite; }
    const engine::Size& getBodySize() const { return m_size; }

    static float calcDistance(const engine::Vec2& a, const engine::Vec2& b);

    // Lays the tile flat: its body and face become parts it draws itself (see TileParts).
    void layFlat() { m_parts.take(this); }
    const TileParts& flatParts() const { return m_parts; }
    void drawWithTransform(engine::Canvas& canvas, const engine::AffineTransform& world, float opacity) const override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);

protected:
    TileWidget() = default;

    // Whether the player may touch the hand now (his turn, not in trustee or listen mode).
    virtual bool mayTouch() const { return true; }
    // A tile the game never discards by touch.
    virtual bool keepsTile() const { return false; }
    // Discards this tile.
    virtual void sendOutCard() {}

private:
    engine::Vec2 inParent(const engine::Vec2& world) const;
    bool bodyContains(const engine::Vec2& world) const;

    engine::Sprite* m_sprite = nullptr;
    engine::Size m_size;
    int m_value = 0;
    int m_index = 0;
    int m_countMax = 0;
    int m_viewSeat = -1;
    bool m_isTouchEnabled = false;
    engine::Vec2 m_oldPoint;
    engine::Vec2 m_touchBegan;
    engine::Vec2 m_touchMoved;
    engine::Vec2 m_touchEnded;
    int m_tapCount = 0;
    bool m_moved = false;
    int m_savedZ = 0;
    TileParts m_parts;
};

} // namespace table
