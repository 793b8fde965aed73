/*
 * Sets up, paints and copies a container's background. The colour goes down first and the image,
 * stretched over the same box, on top of it; a clone gets both along with the clipping flag.
 */
#include "engine/ui/Layout.h"

#include "engine/ui/ImageSource.h"

namespace engine::ui {

bool Layout::init()
{
    if (!Widget::init()) {
        return false;
    }
    setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    return true;
}

void Layout::setBackGroundImage(const std::string& file, TextureResType type)
{
    markChanged();
    m_bgImage = file;
    m_bgImageType = type;
}

void Layout::drawInto(Canvas& canvas) const
{
    const Rect box(Vec2::ZERO, getContentSize());
    if (m_bgType != BackGroundColorType::NONE) {
        canvas.fillRect(box, Color4B(m_bgColor, m_bgOpacity));
    }
    if (!m_bgImage.empty()) {
        // The image source is built for each draw from the stored name and type, so no loaded
        // image is held here.
        ImageSource{m_bgImage, m_bgImageType}.draw(canvas, box, getDisplayedColor());
    }
}

void Layout::copySpecialProperties(const Widget* model)
{
    if (const auto* l = dynamic_cast<const Layout*>(model)) {
        m_bgType = l->m_bgType;
        m_bgColor = l->m_bgColor;
        m_bgOpacity = l->m_bgOpacity;
        m_bgImage = l->m_bgImage;
        m_bgImageType = l->m_bgImageType;
        m_clipping = l->m_clipping;
    }
}

} // namespace engine::ui
