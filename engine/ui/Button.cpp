/*
 * Keeps a button's three images and its title label, and picks what to draw from the enabled,
 * bright and highlighted state at drawing time. The normal image alone drives the automatic size,
 * through adaptSize, and every size change made here ends in placeTitle so that the title stays
 * centred. The title is a child node created in init, and the title setters and getters use it
 * without a null check, so init must have succeeded first.
 */
#include "engine/ui/Button.h"

namespace engine::ui {

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                       TextureResType type)
{
    Button* b = create();
    b->loadTextures(normal, pressed, disabled, type);
    return b;
}

bool Button::init()
{
    if (!Widget::init()) {
        return false;
    }
    m_ignoreSize = true;
    setTouchEnabled(true);
    m_title = Label::createWithSystemFont("", "Arial", 20, Size::ZERO, TextHAlign::Center, TextVAlign::Center);
    m_title->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    addChild(m_title, 1);
    // Lets the button's opacity carry over to the title.
    setCascadeOpacityEnabled(true);
    return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          TextureResType type)
{
    markChanged();
    m_pressed = ImageSource{pressed, type};
    m_disabled = ImageSource{disabled, type};
    // The normal image goes last, through its own loader, because that one also adapts the size.
    loadTextureNormal(normal, type);
}

void Button::loadTextureNormal(const std::string& file, TextureResType type)
{
    markChanged();
    m_normal = ImageSource{file, type};
    adaptSize();
}

void Button::loadTexturePressed(const std::string& file, TextureResType type)
{
    markChanged();
    m_pressed = ImageSource{file, type};
}

void Button::loadTextureDisabled(const std::string& file, TextureResType type)
{
    markChanged();
    m_disabled = ImageSource{file, type};
}

// Disabled or not bright takes precedence over highlighted, and each missing image falls back to
// the normal one. The reference points into a member, so loading another image changes what it
// refers to.
const std::string& Button::getShownFile() const
{
    if (!isEnabled() || !isBright()) {
        return m_disabled.empty() ? m_normal.name : m_disabled.name;
    }
    if (isHighlighted() && !m_pressed.empty()) {
        return m_pressed.name;
    }
    return m_normal.name;
}

void Button::setScale9Enabled(bool enabled)
{
    markChanged();
    m_scale9 = enabled;
    // A nine-sliced button is stretched to a chosen size, so image loads must stop resetting it.
    // Switching nine-slicing off does not turn m_ignoreSize back on.
    if (enabled) {
        m_ignoreSize = false;
    }
}

void Button::adaptSize()
{
    if (m_ignoreSize && !m_scale9) {
        const Size s = m_normal.size();
        // An image that reports no size leaves the current content size in place.
        if (s != Size::ZERO) {
            // Calls the base version directly, since the override would place the title a second
            // time.
            Widget::setContentSize(s);
        }
    }
    placeTitle();
}

void Button::ignoreContentAdaptWithSize(bool ignore)
{
    Widget::ignoreContentAdaptWithSize(ignore);
    adaptSize();
}

void Button::setContentSize(const Size& size)
{
    Widget::setContentSize(size);
    placeTitle();
}

void Button::placeTitle()
{
    // The title is null until init creates it; a size set before then just skips this step.
    if (m_title != nullptr) {
        const Size& s = getContentSize();
        // With its anchor in the middle, the title is centred by this point: (50, 20) for a 100 x
        // 40 button.
        m_title->setPosition(Vec2(s.width / 2, s.height / 2));
    }
}

void Button::setTitleText(const std::string& text)
{
    markChanged();
    m_title->setString(text);
}

const std::string& Button::getTitleText() const
{
    return m_title->getString();
}

void Button::setTitleFontSize(float size)
{
    markChanged();
    m_title->setSystemFontSize(size);
}

float Button::getTitleFontSize() const
{
    return m_title->getSystemFontSize();
}

void Button::setTitleFontName(const std::string& name)
{
    markChanged();
    m_title->setSystemFontName(name);
}

const std::string& Button::getTitleFontName() const
{
    return m_title->getSystemFontName();
}

void Button::setTitleColor(const Color3B& color)
{
    markChanged();
    // Title colours set here are fully opaque; getTitleColor drops the alpha.
    m_title->setTextColor(Color4B(color, 255));
}

Color3B Button::getTitleColor() const
{
    const Color4B& c = m_title->getTextColor();
    return Color3B(c.r, c.g, c.b);
}

void Button::drawInto(Canvas& canvas) const
{
    // getShownFile yields only a name, so the name is matched back to its source to get the
    // resource type too. The empty checks keep a blank image from being chosen.
    const std::string& shown = getShownFile();
    const ImageSource* src = &m_normal;
    if (shown == m_pressed.name && !m_pressed.empty()) {
        src = &m_pressed;
    } else if (shown == m_disabled.name && !m_disabled.empty()) {
        src = &m_disabled;
    }
    const Rect box(Vec2::ZERO, getContentSize());
    // Without a disabled image, a disabled button is greyed.
    Color3B tint = getDisplayedColor();
    if ((!isEnabled() || !isBright()) && m_disabled.empty()) {
        // Halving rounds down: 255 becomes 127.
        tint = Color3B(static_cast<uint8_t>(tint.r / 2), static_cast<uint8_t>(tint.g / 2), static_cast<uint8_t>(tint.b / 2));
    }
    if (m_scale9) {
        src->drawNineSlice(canvas, m_capInsets, box, tint);
    } else {
        src->draw(canvas, box, tint);
    }
}

void Button::copySpecialProperties(const Widget* model)
{
    // A model of another widget type is ignored.
    const auto* b = dynamic_cast<const Button*>(model);
    if (b == nullptr) {
        return;
    }
    m_scale9 = b->m_scale9;
    m_capInsets = b->m_capInsets;
    m_pressedAction = b->m_pressedAction;
    // The images are assigned directly, not through the loaders, so no size is adapted here.
    m_pressed = b->m_pressed;
    m_disabled = b->m_disabled;
    m_normal = b->m_normal;
    setTitleText(b->getTitleText());
    setTitleFontName(b->getTitleFontName());
    setTitleFontSize(b->getTitleFontSize());
    // Copies the four-component colour, because going through setTitleColor would lose the alpha.
    m_title->setTextColor(b->m_title->getTextColor());
}

} // namespace engine::ui
