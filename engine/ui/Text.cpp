/*
 * Wraps a Label in a widget, with variants for system fonts, character maps and bitmap fonts. The
 * shared base holds the label as a child and, after a change of text or font, either takes over
 * the label's size or keeps its own and centres the label in it. The system font variant changes
 * its label in place, while the other two replace the label, so m_label must not be kept across
 * those calls. Each init supplies a label at once, because the setters use m_label without a null
 * check.
 */
#include "engine/ui/Text.h"

namespace engine::ui {

bool TextBase::initWithLabel(Label* label)
{
    if (!Widget::init()) {
        return false;
    }
    // Set before adaptSize below, so that the widget starts out at the label's size.
    m_ignoreSize = true;
    m_label = label;
    m_label->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    addChild(m_label, -1);
    // The text is the widget's look: its colour and opacity are the widget's.
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    adaptSize();
    return true;
}

void TextBase::setString(const std::string& text)
{
    m_label->setString(text);
    adaptSize();
}

// Counts code points, not bytes: a two-byte "é" followed by "!" gives 2. decodeUtf8 moves i
// forward, which is why the loop has no step of its own.
size_t TextBase::getStringLength() const
{
    const std::string& s = m_label->getString();
    size_t count = 0;
    for (size_t i = 0; i < s.size();) {
        decodeUtf8(s, i);
        ++count;
    }
    return count;
}

void TextBase::ignoreContentAdaptWithSize(bool ignore)
{
    Widget::ignoreContentAdaptWithSize(ignore);
    adaptSize();
}

void TextBase::adaptSize()
{
    if (m_ignoreSize) {
        // Calls Widget's version directly, as the override would position the label a second time.
        Widget::setContentSize(m_label->getContentSize());
    }
    // The label sits centred in the widget.
    const Size& s = getContentSize();
    const Size& l = m_label->getContentSize();
    // A widget of 200 by 50 with a label of 120 by 20 puts it at (40, 15). A larger label gets a
    // negative offset and sticks out equally on both sides.
    m_label->setPosition(Vec2((s.width - l.width) / 2, (s.height - l.height) / 2));
}

void TextBase::setContentSize(const Size& size)
{
    Widget::setContentSize(size);
    // The size may be set while Widget::init runs, before there is a label.
    if (m_label != nullptr) {
        const Size& l = m_label->getContentSize();
        m_label->setPosition(Vec2((size.width - l.width) / 2, (size.height - l.height) / 2));
    }
}

Text* Text::create(const std::string& text, const std::string& fontName, float fontSize)
{
    Text* t = create();
    t->setFontName(fontName);
    t->setFontSize(fontSize);
    t->setString(text);
    return t;
}

bool Text::init()
{
    return initWithLabel(Label::createWithSystemFont("", "Arial", 20));
}

void Text::setFontSize(float size)
{
    m_label->setSystemFontSize(size);
    adaptSize();
}

void Text::setFontName(const std::string& name)
{
    m_label->setSystemFontName(name);
    adaptSize();
}

void Text::setTextAreaSize(const Size& size)
{
    m_label->setDimensions(size.width, size.height);
    if (size.width > 0 || size.height > 0) {
        // One positive side is enough to fix the widget's size to the text area; later text is
        // then centred in it instead of resizing the widget.
        m_ignoreSize = false;
        Widget::setContentSize(m_label->getContentSize());
    }
    adaptSize();
}

void Text::setTextHorizontalAlignment(TextHAlign align)
{
    m_label->setHorizontalAlignment(align);
}

void Text::setTextVerticalAlignment(TextVAlign align)
{
    m_label->setVerticalAlignment(align);
}

void Text::copySpecialProperties(const Widget* model)
{
    const auto* t = dynamic_cast<const Text*>(model);
    if (t == nullptr) {
        return;
    }
    // Sets the label directly and adapts once at the end, where the widget's own setters would
    // adapt after each step.
    m_label->setSystemFontName(t->getFontName());
    m_label->setSystemFontSize(t->getFontSize());
    m_label->setDimensions(t->getTextAreaSize().width, t->getTextAreaSize().height);
    m_label->setAlignment(t->getTextHorizontalAlignment(), t->getTextVerticalAlignment());
    m_label->setTextColor(t->getTextColor());
    m_label->setString(t->getString());
    adaptSize();
}

TextAtlas* TextAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                             const std::string& startCharMap)
{
    TextAtlas* t = create();
    t->setProperty(text, charMapFile, itemWidth, itemHeight, startCharMap);
    return t;
}

bool TextAtlas::init()
{
    // An empty label stands in until setProperty replaces it.
    return initWithLabel(Label::createWithCharMap("", 0, 0, '0'));
}

void TextAtlas::setProperty(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                            const std::string& startCharMap)
{
    markChanged();
    m_charMap = charMapFile;
    m_itemWidth = itemWidth;
    m_itemHeight = itemHeight;
    m_startChar = startCharMap.empty() ? "0" : startCharMap;
    removeChild(m_label, true);
    // Only the first byte of the start string counts. The cast keeps bytes above 127 from turning
    // negative where char is signed.
    m_label = Label::createWithCharMap(charMapFile, itemWidth, itemHeight, static_cast<unsigned char>(m_startChar[0]));
    m_label->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    addChild(m_label, -1);
    // Comes last, since the new label starts without text; it also sizes and centres it.
    setString(text);
}

void TextAtlas::copySpecialProperties(const Widget* model)
{
    if (const auto* t = dynamic_cast<const TextAtlas*>(model)) {
        setProperty(t->getString(), t->m_charMap, t->m_itemWidth, t->m_itemHeight, t->m_startChar);
    }
}

TextBMFont* TextBMFont::create(const std::string& text, const std::string& fntFile)
{
    TextBMFont* t = create();
    t->setFntFile(fntFile);
    t->setString(text);
    return t;
}

bool TextBMFont::init()
{
    return initWithLabel(Label::create());
}

void TextBMFont::setFntFile(const std::string& fntFile)
{
    markChanged();
    m_fnt = fntFile;
    // A copy, because removing the label may destroy it together with its string. Carrying the
    // text over lets the font change at any time without losing it.
    const std::string text = m_label->getString();
    removeChild(m_label, true);
    m_label = Label::createWithBMFont(fntFile, text);
    // The anchor belongs to the label, so each replacement needs it again; adaptSize computes
    // positions for the bottom left corner.
    m_label->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    addChild(m_label, -1);
    adaptSize();
}

void TextBMFont::copySpecialProperties(const Widget* model)
{
    if (const auto* t = dynamic_cast<const TextBMFont*>(model)) {
        setFntFile(t->m_fnt);
        setString(t->getString());
    }
}

} // namespace engine::ui
