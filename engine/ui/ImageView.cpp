/*
 * Shows an ImageSource and, unless told otherwise, takes its size from it. Loading an image or
 * changing the ignore flag runs adaptSize, which acts only while m_ignoreSize is set and
 * nine-slicing is off. Drawing then fills the content size, whole or in nine slices.
 */
#include "engine/ui/ImageView.h"

#include <typeinfo>

namespace engine::ui {

ImageView* ImageView::create(const std::string& file, TextureResType type)
{
    ImageView* v = create();
    v->loadTexture(file, type);
    return v;
}

bool ImageView::init()
{
    if (!Widget::init()) {
        return false;
    }
    m_ignoreSize = true;
    return true;
}

void ImageView::loadTexture(const std::string& file, TextureResType type)
{
    markChanged();
    m_image = ImageSource{file, type};
    // Must follow the assignment to m_image, whose size it reads.
    adaptSize();
}

void ImageView::setScale9Enabled(bool enabled)
{
    markChanged();
    m_scale9 = enabled;
    if (enabled) {
        // Switching nine-slicing off again does not set this back, so the size stays until
        // ignoreContentAdaptWithSize(true).
        m_ignoreSize = false;
    }
}

void ImageView::ignoreContentAdaptWithSize(bool ignore)
{
    Widget::ignoreContentAdaptWithSize(ignore);
    adaptSize();
}

void ImageView::adaptSize()
{
    if (m_ignoreSize && !m_scale9) {
        const Size s = m_image.size();
        // A missing image reports zero; the widget then keeps the size it had.
        if (s != Size::ZERO) {
            setContentSize(s);
        }
    }
}

void ImageView::drawInto(Canvas& canvas) const
{
    const Rect box(Vec2::ZERO, getContentSize());
    if (m_scale9) {
        m_image.drawNineSlice(canvas, m_capInsets, box, getDisplayedColor());
    } else {
        m_image.draw(canvas, box, getDisplayedColor());
    }
}

bool ImageView::paintsOpaquely() const
{
    // Nine slices of an opaque picture cover the box too, but are drawn in pieces whose seams
    // are not worth the proof.
    return typeid(*this) == typeid(ImageView) && !m_scale9 && m_image.opaque();
}

void ImageView::copySpecialProperties(const Widget* model)
{
    if (const auto* v = dynamic_cast<const ImageView*>(model)) {
        m_image = v->m_image;
        m_scale9 = v->m_scale9;
        m_capInsets = v->m_capInsets;
    }
}

} // namespace engine::ui
