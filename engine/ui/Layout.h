/*
 * Keeps the background and clipping state of a container as plain values. The setters that alter
 * it call markChanged, while drawInto, drawsOwnContent and clipsChildren only read it. A new
 * Layout has no background and does not clip.
 */
#pragma once
// A container widget: a size, an optional background (none, or a solid colour with its own
// opacity, or an image), optional clipping of its children, and touch handling like any widget.

#include "engine/ui/Widget.h"

namespace engine::ui {

class Layout : public Widget, public ClippingNode {
public:
    enum class BackGroundColorType { NONE, SOLID, GRADIENT };

    ENGINE_UI_CREATE_FUNC(Layout)
    bool init() override;

    void setBackGroundColorType(BackGroundColorType type) { m_bgType = type; markChanged(); }
    BackGroundColorType getBackGroundColorType() const { return m_bgType; }
    void setBackGroundColor(const Color3B& color) { m_bgColor = color; markChanged(); }
    const Color3B& getBackGroundColor() const { return m_bgColor; }
    void setBackGroundColorOpacity(uint8_t opacity) { m_bgOpacity = opacity; markChanged(); }
    uint8_t getBackGroundColorOpacity() const { return m_bgOpacity; }
    void setBackGroundImage(const std::string& file, TextureResType type = TextureResType::LOCAL);
    const std::string& getBackGroundImageFile() const { return m_bgImage; }
    // Clearing the name is enough, since drawInto and drawsOwnContent both test it for emptiness;
    // the stored type is left and has no effect without a name.
    void removeBackGroundImage() { m_bgImage.clear(); markChanged(); }

    void setClippingEnabled(bool enabled) { m_clipping = enabled; markChanged(); }
    bool isClippingEnabled() const { return m_clipping; }
    bool clipsChildren() const override { return m_clipping; }

    void drawInto(Canvas& canvas) const override;
    // Repeats the two conditions under which drawInto paints something. A new kind of background
    // has to be added in both places, or a Layout that paints would report that it has nothing of
    // its own to draw.
    bool drawsOwnContent() const override { return m_bgType != BackGroundColorType::NONE || !m_bgImage.empty(); }
    std::string getDescription() const override { return "Layout"; }

protected:
    Layout() = default;
    Widget* createCloneInstance() const override { return Layout::create(); }
    void copySpecialProperties(const Widget* model) override;

private:
    BackGroundColorType m_bgType = BackGroundColorType::NONE;
    Color3B m_bgColor = Color3B::BLACK;
    uint8_t m_bgOpacity = 255;
    std::string m_bgImage;
    TextureResType m_bgImageType = TextureResType::LOCAL;
    bool m_clipping = false;
};

} // namespace engine::ui
