#pragma once
// Progress timers (a sprite revealed by percent, as a bar or radially), nine-slice sprites, and
// the image menu with its items.

#include "engine/platform/Canvas.h"
#include "engine/scene/Actions.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageSource.h"

#include <functional>
#include <vector>

namespace engine {

class ProgressTimer : public Node, public Drawable, public ProgressTarget {
public:
    enum class Type { RADIAL, BAR };

    static ProgressTimer* create(Sprite* sprite);
    ~ProgressTimer() override;

    void setType(Type type) { m_type = type; markChanged(); }
    Type getType() const { return m_type; }
    // 0..100.
    void setPercentage(float percentage) override;
    float getPercentage() const override { return m_percentage; }
    // Bar: where the bar grows from (0..1 each way) and along which axes (1 = grows that way).
    void setMidpoint(const Vec2& midpoint) { m_midpoint = midpoint; markChanged(); }
    const Vec2& getMidpoint() const { return m_midpoint; }
    void setBarChangeRate(const Vec2& rate) { m_rate = rate; markChanged(); }
    const Vec2& getBarChangeRate() const { return m_rate; }
    void setReverseDirection(bool reverse) { m_reverse = reverse; markChanged(); }
    bool isReverseDirection() const { return m_reverse; }
    Sprite* getSprite() const { return m_sprite; }

    // A bar draws the revealed part; a radial timer cannot be cut on the host canvas and is drawn
    // whole while its percentage is above zero.
    void drawInto(Canvas& canvas) const override;

private:
    ProgressTimer() = default;
    Sprite* m_sprite = nullptr;   // retained, not a child
    Type m_type = Type::RADIAL;
    float m_percentage = 0;
    Vec2 m_midpoint{0.5f, 0.5f};
    Vec2 m_rate{1, 1};
    bool m_reverse = false;
};

namespace ui {

// A sprite stretched to a preferred size with its corners kept (nine-slice).
class Scale9Sprite : public Node, public Drawable {
public:
    static Scale9Sprite* create();
    // capInsets: the stretching middle in image pixels (origin top-left); empty = thirds.
    static Scale9Sprite* create(const std::string& file, const Rect& capInsets = Rect::ZERO);
    static Scale9Sprite* createWithSpriteFrameName(const std::string& frameName, const Rect& capInsets = Rect::ZERO);

    void setPreferredSize(const Size& size) { setContentSize(size); }
    const Size& getPreferredSize() const { return getContentSize(); }
    void setCapInsets(const Rect& insets) { m_insets = insets; markChanged(); }
    const Rect& getCapInsets() const { return m_insets; }
    const std::string& getFile() const { return m_image.name; }

    void drawInto(Canvas& canvas) const override;

private:
    Scale9Sprite() = default;
    ImageSource m_image;
    Rect m_insets;
};

} // namespace ui

class MenuItemImage : public Node, public Drawable {
public:
    using ccMenuCallback = std::function<void(Ref* sender)>;

    static MenuItemImage* create(const std::string& normal, const std::string& selected, ccMenuCallback callback = {});
    static MenuItemImage* create(const std::string& normal, const std::string& selected, const std::string& disabled,
                                 ccMenuCallback callback = {});

    void setCallback(ccMenuCallback callback) { m_callback = std::move(callback); }
    void setEnabled(bool enabled) { m_enabled = enabled; markChanged(); }
    bool isEnabled() const { return m_enabled; }
    bool isSelected() const { return m_selected; }
    void selected() { setAndMark(m_selected, true); }
    void unselected() { setAndMark(m_selected, false); }
    void activate();
    const std::string& getShownFile() const;

    void drawInto(Canvas& canvas) const override;

private:
    MenuItemImage() = default;
    ui::ImageSource m_normal, m_selectedImage, m_disabled;
    bool m_enabled = true;
    bool m_selected = false;
    ccMenuCallback m_callback;
};

// A layer of menu items: a touch that starts on an item selects it, and ending on the same item
// activates it (its callback runs with the item as sender).
class Menu : public Layer {
public:
    static Menu* create();
    static Menu* createWithArray(const std::vector<MenuItemImage*>& items);
    ~Menu() override;

    void addItem(MenuItemImage* item, int z = 0, int tag = INVALID_TAG) { addChild(item, z, tag); }
    void alignItemsVertically() { alignItemsVerticallyWithPadding(5); }
    void alignItemsVerticallyWithPadding(float padding);
    void alignItemsHorizontally() { alignItemsHorizontallyWithPadding(5); }
    void alignItemsHorizontallyWithPadding(float padding);
    void setEnabled(bool enabled) { m_enabled = enabled; markChanged(); }
    bool isEnabled() const { return m_enabled; }

    void onEnter() override;

private:
    Menu() = default;
    bool init() override;
    MenuItemImage* itemAt(const Vec2& world) const;
    std::vector<MenuItemImage*> items() const;

    EventListenerTouchOneByOne* m_listener = nullptr;   // retained
    MenuItemImage* m_selected = nullptr;
    bool m_enabled = true;
};

} // namespace engine
