/*
 * Lays out and draws text from a system font, a bitmap font or a grid of image cells. The
 * factories fill in the fields and call relayout, which splits the text into lines, measures them
 * and sets the node's content size; drawInto later uses those stored lines and that size without
 * measuring again. A setter that changes the text, font or dimensions must therefore end in
 * relayout. decodeUtf8 is the shared step that keeps counting, measuring, wrapping and cell
 * drawing in agreement on what one character is.
 */
#include "engine/scene/Label.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/platform/TextMeasure.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace engine {

namespace {

constexpr float kLineSpacing = 1.25f;
// Stands in when a bitmap font gave no metrics: text is measured at size 24 and a line is 24 *
// 1.25 = 30 high.
constexpr float kFallbackBMFontSize = 24;

std::string joinLines(const std::vector<std::string>& lines)
{
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            out.push_back('\n');
        }
        out += lines[i];
    }
    return out;
}

// Reads key=value pairs of one line of a text .fnt file.
std::map<std::string, std::string> fntFields(const std::string& line)
{
    std::map<std::string, std::string> fields;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ') {
            ++i;
        }
        const size_t eq = line.find('=', i);
        if (eq == std::string::npos) {
            break;
        }
        const std::string key = line.substr(i, eq - i);
        size_t end = eq + 1;
        std::string value;
        // A quoted value may contain spaces, so it runs to the closing quote, or to the end of the
        // line if there is none.
        if (end < line.size() && line[end] == '"') {
            const size_t close = line.find('"', end + 1);
            value = line.substr(end + 1, close == std::string::npos ? std::string::npos : close - end - 1);
            end = close == std::string::npos ? line.size() : close + 1;
        } else {
            const size_t space = line.find(' ', end);
            value = line.substr(end, space == std::string::npos ? std::string::npos : space - end);
            end = space == std::string::npos ? line.size() : space;
        }
        // The slice before '=' can include the line's leading word: "common lineHeight=32" yields
        // "common lineHeight", and only the part after the last space becomes the key.
        fields[key.substr(key.find_last_of(' ') == std::string::npos ? 0 : key.find_last_of(' ') + 1)] = value;
        i = end;
    }
    return fields;
}

} // namespace

// The caller must pass i below text.size(). The lead byte gives the number of following bytes and
// the top bits, and each following byte adds six more: E4 B8 AD goes 0x4, 0x138, 0x4E2D. Every
// path advances i by at least one, so loops over a string always end.
unsigned decodeUtf8(const std::string& text, size_t& i)
{
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = byte(i);
    int extra = 0;
    unsigned cp = 0;
    if (c < 0x80) {
        ++i;
        return c;
    } else if ((c & 0xE0) == 0xC0) {
        extra = 1;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3;
        cp = c & 0x07;
    } else {
        ++i;
        return 0xFFFD;
    }
    // The sequence needs the byte at i + extra; when the text stops short of it, only the lead
    // byte is consumed.
    if (i + static_cast<size_t>(extra) >= text.size()) {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        // Only the lead byte is skipped even if some following bytes matched, so decoding resumes
        // right behind it and a valid character there is not lost.
        if ((byte(i + static_cast<size_t>(k)) & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (byte(i + static_cast<size_t>(k)) & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

Label* Label::create()
{
    auto* l = new Label();
    l->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    // Lays out the empty text; the other factories start from this label and lay out again once
    // their own fields are set.
    l->relayout();
    l->autorelease();
    return l;
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                   const Size& dimensions, TextHAlign hAlign, TextVAlign vAlign)
{
    Label* l = create();
    l->m_text = text;
    l->m_fontName = fontName;
    l->m_fontSize = fontSize;
    l->m_dimensions = dimensions;
    l->m_hAlign = hAlign;
    l->m_vAlign = vAlign;
    l->relayout();
    return l;
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlign hAlign, TextVAlign vAlign)
{
    // The family name is the file name without folder and extension: "fonts/Foo.ttf" becomes
    // "Foo".
    std::string family = fontFile;
    const size_t slash = family.find_last_of('/');
    if (slash != std::string::npos) {
        family = family.substr(slash + 1);
    }
    const size_t dot = family.find_last_of('.');
    if (dot != std::string::npos) {
        family = family.substr(0, dot);
    }
    Label* l = createWithSystemFont(text, family, fontSize, dimensions, hAlign, vAlign);
    l->m_fontFile = fontFile;
    return l;
}

Label* Label::createWithBMFont(const std::string& fntFile, const std::string& text, TextHAlign hAlign)
{
    Label* l = create();
    l->m_kind = Kind::BMFont;
    l->m_hAlign = hAlign;
    l->m_text = text;
    // Must come before relayout, which reads the glyph advances and the line height.
    l->loadBMFont(fntFile);
    l->relayout();
    return l;
}

Label* Label::createWithCharMap(const std::string& charMapFile, int itemWidth, int itemHeight, int startChar)
{
    Label* l = create();
    l->m_kind = Kind::CharMap;
    l->m_fontFile = charMapFile;
    // Negative cell sizes become 0, which gives a zero width and keeps drawInto away from dividing
    // by the cell width.
    l->m_itemWidth = std::max(0, itemWidth);
    l->m_itemHeight = std::max(0, itemHeight);
    l->m_startChar = startChar;
    l->relayout();
    return l;
}

void Label::loadBMFont(const std::string& fntFile)
{
    markChanged();
    m_fontFile = fntFile;
    // Cleared before the file is read, so a missing file leaves no glyphs and a zero line height,
    // the state in which bmTextWidth and getLineHeight use their fallbacks.
    m_glyphs.clear();
    m_bmLineHeight = 0;
    const std::string text = FileUtils::getInstance()->getStringFromFile(fntFile);
    if (text.empty()) {
        log::write(log::Priority::Error, "Label", "[Error]Label bitmap font missing: " + fntFile);
        return;
    }
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        // The space in both prefixes matters: without it a "chars count=..." line would be taken
        // for a glyph.
        if (line.rfind("common ", 0) == 0) {
            auto f = fntFields(line);
            m_bmLineHeight = static_cast<float>(std::atof(f["lineHeight"].c_str()));
        } else if (line.rfind("char ", 0) == 0) {
            auto f = fntFields(line);
            const long id = std::atol(f["id"].c_str());
            if (id >= 0 && id <= 0x10FFFF) {
                m_glyphs[static_cast<unsigned>(id)].advance = static_cast<float>(std::atof(f["xadvance"].c_str()));
            }
        }
    }
}

float Label::bmTextWidth(const std::string& line) const
{
    if (m_glyphs.empty()) {
        return measureTextWidth(line, m_fontName, kFallbackBMFontSize);
    }
    float width = 0;
    for (size_t i = 0; i < line.size();) {
        const unsigned cp = decodeUtf8(line, i);
        const auto it = m_glyphs.find(cp);
        // A character the font lacks still takes up room, half a line height.
        width += it != m_glyphs.end() ? it->second.advance : getLineHeight() / 2;
    }
    return width;
}

float Label::getLineHeight() const
{
    switch (m_kind) {
    case Kind::BMFont:
        return m_bmLineHeight > 0 ? m_bmLineHeight : kFallbackBMFontSize * kLineSpacing;
    case Kind::CharMap:
        return static_cast<float>(m_itemHeight);
    case Kind::SystemFont:
        break;
    }
    return m_fontSize * kLineSpacing;
}

// Greedy wrapping, one character at a time. If five equal characters fit, "ab cdefg" fills up to
// "ab cd"; adding "e" is too wide, so "ab" is emitted at the remembered space and "cde" starts the
// next line, giving "ab" and "cdefg".
std::vector<std::string> Label::wrapText(const std::string& text, const std::string& fontName, float fontSize,
                                         float maxWidth)
{
    std::vector<std::string> lines;
    std::string paragraph;
    std::istringstream in(text);
    while (std::getline(in, paragraph)) {
        if (maxWidth <= 0 || measureTextWidth(paragraph, fontName, fontSize) <= maxWidth) {
            lines.push_back(paragraph);
            continue;
        }
        std::string current;
        size_t lastSpace = std::string::npos;   // in `current`
        for (size_t i = 0; i < paragraph.size();) {
            const size_t start = i;
            const unsigned cp = decodeUtf8(paragraph, i);
            const std::string ch = paragraph.substr(start, i - start);
            std::string candidate = current + ch;
            // An empty line accepts any character, so one wider than maxWidth still gets a line of
            // its own rather than producing empty lines.
            if (!current.empty() && measureTextWidth(candidate, fontName, fontSize) > maxWidth) {
                // A space that does not fit becomes the break itself and appears on neither line.
                if (cp == ' ') {
                    lines.push_back(current);
                    current.clear();
                    lastSpace = std::string::npos;
                    continue;
                }
                // A space at index 0 is no use as a break, since it would emit an empty line; the
                // text is then cut before the current character.
                if (lastSpace != std::string::npos && lastSpace > 0) {
                    lines.push_back(current.substr(0, lastSpace));
                    current = current.substr(lastSpace + 1) + ch;
                } else {
                    lines.push_back(current);
                    current = ch;
                }
                // The index belonged to the old line. The carried-over text holds no space,
                // because it began after the last one.
                lastSpace = std::string::npos;
                continue;
            }
            if (cp == ' ') {
                lastSpace = current.size();
            }
            current = std::move(candidate);
        }
        lines.push_back(current);
    }
    // getline reports no line after a final break, so it is added here: "a\n" gives "a" and an
    // empty line.
    if (!text.empty() && text.back() == '\n') {
        lines.emplace_back();
    }
    return lines;
}

// Has to run after every change that affects the size. Fixed dimensions win over measured ones,
// and empty text has no height unless one is fixed.
void Label::relayout()
{
    markChanged();
    Size size;
    // One row of equal cells, whatever the dimensions or line breaks say: "12:5" with cells 14
    // wide is 56 wide.
    if (m_kind == Kind::CharMap) {
        size_t count = 0;
        for (size_t i = 0; i < m_text.size();) {
            decodeUtf8(m_text, i);
            ++count;
        }
        m_lines = {m_text};
        size = Size(static_cast<float>(count) * static_cast<float>(m_itemWidth),
                    m_text.empty() ? 0.f : static_cast<float>(m_itemHeight));
        setContentSize(size);
        return;
    }
    if (m_kind == Kind::BMFont) {
        // A limit of 0 means bitmap text is split only at its line breaks; a fixed width changes
        // the content size but does not wrap it.
        m_lines = wrapText(m_text, m_fontName, kFallbackBMFontSize, 0);
    } else {
        m_lines = wrapText(m_text, m_fontName, m_fontSize, m_dimensions.width);
    }
    float widest = 0;
    for (const std::string& line : m_lines) {
        widest = std::max(widest, m_kind == Kind::BMFont ? bmTextWidth(line) : measureTextWidth(line, m_fontName, m_fontSize));
    }
    size.width = m_dimensions.width > 0 ? m_dimensions.width : widest;
    // Three lines at font size 20 come to 3 * 25 = 75.
    size.height = m_dimensions.height > 0 ? m_dimensions.height
                                          : (m_text.empty() ? 0.f : static_cast<float>(m_lines.size()) * getLineHeight());
    setContentSize(size);
}

void Label::setString(const std::string& text)
{
    if (text == m_text) {
        return;
    }
    m_text = text;
    relayout();
}

void Label::setSystemFontName(const std::string& fontName)
{
    m_fontName = fontName;
    relayout();
}

void Label::setSystemFontSize(float fontSize)
{
    m_fontSize = fontSize;
    relayout();
}

void Label::setDimensions(float width, float height)
{
    // Negative values become 0, which means automatic.
    m_dimensions = Size(std::max(0.f, width), std::max(0.f, height));
    relayout();
}

void Label::drawInto(Canvas& canvas) const
{
    if (m_text.empty()) {
        return;
    }
    const Color3B tint = getDisplayedColor();
    const Size& size = getContentSize();
    if (m_kind == Kind::CharMap) {
        const std::string full = FileUtils::getInstance()->fullPathForFilename(m_fontFile);
        const auto image = full.empty() ? nullptr : loadImageCached(full);
        // An image at least one cell wide guarantees one column or more, so the division and
        // remainder below never see zero.
        if (image && m_itemWidth > 0 && m_itemHeight > 0 && image->width() >= m_itemWidth) {
            const int columns = image->width() / m_itemWidth;
            float x = 0;
            for (size_t i = 0; i < m_text.size();) {
                // With '0' as first character and five columns, '7' has index 7 and is cut from
                // column 2, row 1, both counted from 0.
                const long index = static_cast<long>(decodeUtf8(m_text, i)) - m_startChar;
                if (index >= 0) {
                    const float col = static_cast<float>(index % columns);
                    const float row = static_cast<float>(index / columns);
                    const Rect source(col * static_cast<float>(m_itemWidth), row * static_cast<float>(m_itemHeight),
                                      static_cast<float>(m_itemWidth), static_cast<float>(m_itemHeight));
                    // Characters before the first one or below the image's last full row are left
                    // blank, but x still advances, so the row keeps the width relayout gave it.
                    if (source.getMaxY() <= static_cast<float>(image->height())) {
                        canvas.drawImage(*image, source,
                                         Rect(x, 0, static_cast<float>(m_itemWidth), static_cast<float>(m_itemHeight)), tint);
                    }
                }
                x += static_cast<float>(m_itemWidth);
            }
            return;
        }
        // Without a usable image the text is drawn plainly, centred over the label at 0.8 of the
        // cell height but no smaller than 8: cells 20 high give size 16.
        TextStyle style;
        style.fontName = "Arial";
        style.fontSize = std::max(8.f, static_cast<float>(m_itemHeight) * 0.8f);
        style.color = Color4B(tint, 255);
        style.hAlign = TextHAlign::Center;
        style.vAlign = TextVAlign::Center;
        canvas.drawText(m_text, style, Rect(Vec2::ZERO, size));
        return;
    }
    TextStyle style;
    style.fontName = m_fontName;
    // Reverses the spacing factor for bitmap fonts: a line height of 40 gives font size 32.
    style.fontSize = m_kind == Kind::BMFont ? getLineHeight() / kLineSpacing : m_fontSize;
    // Each channel is scaled by the tint with whole-number division, so 200 under a tint of 128
    // becomes 100; alpha comes from the text colour alone.
    style.color = Color4B(static_cast<uint8_t>(m_textColor.r * tint.r / 255), static_cast<uint8_t>(m_textColor.g * tint.g / 255),
                          static_cast<uint8_t>(m_textColor.b * tint.b / 255), m_textColor.a);
    style.hAlign = m_hAlign;
    style.vAlign = m_vAlign;
    // Passes the lines as relayout broke them, so the drawn breaks include the wrapping the
    // content size was based on.
    canvas.drawText(joinLines(m_lines), style, Rect(Vec2::ZERO, size));
}

} // namespace engine
