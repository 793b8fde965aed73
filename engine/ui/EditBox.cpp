/*
 * Keeps the typed text as UTF-8 in m_text and routes the input calls through one flag, m_editing.
 * A released touch or the first insertText begins editing, and sendReturn or closeKeyboard ends
 * it; the delegate hears of a begin or an end only when the flag really flips. The length limit
 * and the password mask count characters, not bytes. setText stores its argument as given, since
 * the limit, the upper-casing and the change report belong to insertText.
 */
#include "engine/ui/EditBox.h"

#include "engine/scene/Label.h"

namespace engine::ui {

namespace {

// decodeUtf8 moves i past the character it reads, so each turn of the loop counts one: "aé" is
// three bytes and gives 2.
size_t characterCount(const std::string& s)
{
    size_t count = 0;
    for (size_t i = 0; i < s.size();) {
        decodeUtf8(s, i);
        ++count;
    }
    return count;
}

} // namespace

EditBox* EditBox::create(const Size& size, const std::string& background, TextureResType type)
{
    auto* e = new EditBox();
    if (!e->init()) {
        e->release();
        return nullptr;
    }
    e->autorelease();
    e->m_background = ImageSource{background, type};
    e->setContentSize(size);
    return e;
}

bool EditBox::init()
{
    if (!Widget::init()) {
        return false;
    }
    setTouchEnabled(true);
    return true;
}

void EditBox::setText(const std::string& text)
{
    markChanged();
    m_text = text;
}

void EditBox::releaseUpEvent()
{
    // Holds a reference across both calls, so that openKeyboard still has an object to work on if
    // the base handling drops the last other one.
    RefPtr<EditBox> keep(this);
    Widget::releaseUpEvent();
    openKeyboard();
}

void EditBox::openKeyboard()
{
    markChanged();
    if (m_editing) {
        return;
    }
    // Set before the delegate is told, so that an openKeyboard call from inside the callback stops
    // at the check above.
    m_editing = true;
    if (m_delegate != nullptr) {
        m_delegate->editBoxEditingDidBegin(this);
    }
}

void EditBox::insertText(const std::string& text)
{
    markChanged();
    if (!m_editing) {
        openKeyboard();
    }
    std::string added;
    // Counted after the keyboard is opened, because the delegate may call setText when told of it.
    // With "abc", a limit of 5 and "defg" typed, the count goes 3, 4, 5 and the loop stops at f,
    // leaving "abcde".
    size_t count = characterCount(m_text);
    for (size_t i = 0; i < text.size();) {
        const size_t start = i;
        const unsigned cp = decodeUtf8(text, i);
        if (cp == '\n' || cp == '\r') {
            continue;   // a single-line entry
        }
        if (m_maxLength > 0 && count >= static_cast<size_t>(m_maxLength)) {
            break;
        }
        std::string ch = text.substr(start, i - start);
        if (m_inputFlag == InputFlag::INITIAL_CAPS_ALL_CHARACTERS && cp >= 'a' && cp <= 'z') {
            // A code point from a to z is a single byte in UTF-8, so changing ch[0] changes the
            // whole character.
            ch[0] = static_cast<char>(ch[0] - 'a' + 'A');
        }
        added += ch;
        ++count;
    }
    if (added.empty()) {
        return;
    }
    m_text += added;
    if (m_delegate != nullptr) {
        m_delegate->editBoxTextChanged(this, m_text);
    }
}

void EditBox::deleteBackward()
{
    markChanged();
    if (m_text.empty()) {
        return;
    }
    // Steps back over continuation bytes (10xxxxxx) to the start of the last character. "aé" is 61
    // C3 A9: cut goes from 2 to 1, and erasing from there leaves "a".
    size_t cut = m_text.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(m_text[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    m_text.erase(cut);
    if (m_delegate != nullptr) {
        m_delegate->editBoxTextChanged(this, m_text);
    }
}

void EditBox::sendReturn()
{
    // The delegate may let go of the box in editBoxReturn, and closeKeyboard still needs its
    // members.
    RefPtr<EditBox> keep(this);
    if (m_delegate != nullptr) {
        m_delegate->editBoxReturn(this);
    }
    closeKeyboard();
}

void EditBox::closeKeyboard()
{
    markChanged();
    if (!m_editing) {
        return;
    }
    m_editing = false;
    if (m_delegate != nullptr) {
        m_delegate->editBoxEditingDidEnd(this);
    }
}

std::string EditBox::getDisplayedText() const
{
    if (m_text.empty()) {
        return m_placeholder;
    }
    if (m_inputFlag == InputFlag::PASSWORD) {
        return std::string(characterCount(m_text), '*');
    }
    return m_text;
}

void EditBox::drawInto(Canvas& canvas) const
{
    const Rect box(Vec2::ZERO, getContentSize());
    m_background.drawNineSlice(canvas, Rect::ZERO, box, getDisplayedColor());
    const std::string shown = getDisplayedText();
    if (shown.empty()) {
        return;
    }
    TextStyle style;
    const bool placeholder = m_text.empty();
    style.fontName = placeholder ? m_placeholderFontName : m_fontName;
    style.fontSize = placeholder ? m_placeholderFontSize : m_fontSize;
    style.color = Color4B(placeholder ? m_placeholderColor : m_fontColor, 255);
    style.hAlign = TextHAlign::Left;
    style.vAlign = TextVAlign::Center;
    // 8 units of margin on each side: a box 100 wide gives text from 8 to 92. The clamp keeps the
    // width from going negative in a box narrower than 16.
    canvas.drawText(shown, style, Rect(8, 0, std::max(0.f, box.size.width - 16), box.size.height));
}

// m_editing is left out, so a clone starts with its keyboard closed; the delegate pointer is
// shared with the model, not owned.
void EditBox::copySpecialProperties(const Widget* model)
{
    if (const auto* e = dynamic_cast<const EditBox*>(model)) {
        m_background = e->m_background;
        m_text = e->m_text;
        m_placeholder = e->m_placeholder;
        m_fontName = e->m_fontName;
        m_fontSize = e->m_fontSize;
        m_fontColor = e->m_fontColor;
        m_placeholderFontName = e->m_placeholderFontName;
        m_placeholderFontSize = e->m_placeholderFontSize;
        m_placeholderColor = e->m_placeholderColor;
        m_maxLength = e->m_maxLength;
        m_inputMode = e->m_inputMode;
        m_inputFlag = e->m_inputFlag;
        m_returnType = e->m_returnType;
        m_delegate = e->m_delegate;
    }
}

} // namespace engine::ui
