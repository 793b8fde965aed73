#pragma once
// Text on screen. Three kinds share one class, as screens use them interchangeably:
// - system-font text ("微软雅黑", "Arial", ...) of a size, with optional fixed dimensions and
//   alignment; a fixed width wraps the text, a zero height lets it grow;
// - bitmap-font text (.fnt): sized from the font's glyph metrics when the file is there;
// - char-map text (a text atlas): fixed cells cut from an image, starting at a first character.
// The content size always comes from measuring the text (engine::measureTextWidth).

#include "engine/platform/Canvas.h"
#include "engine/scene/Node.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Label : public Node, public Drawable {
public:
    enum class Kind { SystemFont, BMFont, CharMap };

    static Label* create();
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                       const Size& dimensions = Size::ZERO, TextHAlign hAlign = TextHAlign::Left,
                                       TextVAlign vAlign = TextVAlign::Top);
    // TrueType files are drawn with the system font of the same family name on the host.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size::ZERO, TextHAlign hAlign = TextHAlign::Left,
                                TextVAlign vAlign = TextVAlign::Top);
    static Label* createWithBMFont(const std::string& fntFile, const std::string& text,
                                   TextHAlign hAlign = TextHAlign::Left);
    static Label* createWithCharMap(const std::string& charMapFile, int itemWidth, int itemHeight, int startChar);

    Kind getKind() const { return m_kind; }

    virtual void setString(const std::string& text);
    const std::string& getString() const { return m_text; }

    void setSystemFontName(const std::string& fontName);
    const std::string& getSystemFontName() const { return m_fontName; }
    void setSystemFontSize(float fontSize);
    float getSystemFontSize() const { return m_fontSize; }

    // Zero width: one line per text line; zero height: as tall as the lines need.
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return m_dimensions; }
    void setWidth(float width) { setDimensions(width, m_dimensions.height); }
    void setHorizontalAlignment(TextHAlign align) { m_hAlign = align; markChanged(); }
    void setVerticalAlignment(TextVAlign align) { m_vAlign = align; markChanged(); }
    void setAlignment(TextHAlign h, TextVAlign v) { m_hAlign = h; m_vAlign = v; markChanged(); }
    TextHAlign getHorizontalAlignment() const { return m_hAlign; }
    TextVAlign getVerticalAlignment() const { return m_vAlign; }

    // The text's own colour; the node colour tints it further.
    void setTextColor(const Color4B& color) { setAndMark(m_textColor, color); }
    const Color4B& getTextColor() const { return m_textColor; }
    // Outline and shadow are remembered for tests; the host draws plain text.
    void enableOutline(const Color4B& color, int size) { m_outlineColor = color; m_outlineSize = size; }
    void enableShadow() { m_shadow = true; }
    int getOutlineSize() const { return m_outlineSize; }

    // The lines as laid out (after wrapping to the width).
    const std::vector<std::string>& getLines() const { return m_lines; }
    float getLineHeight() const;

    const std::string& getFontFile() const { return m_fontFile; }

    void drawInto(Canvas& canvas) const override;
    bool drawsOwnContent() const override { return !m_text.empty(); }

    // Splits text into lines no wider than maxWidth (0 = no limit), breaking at spaces when a line
    // has one and between characters otherwise; explicit line breaks always break.
    static std::vector<std::string> wrapText(const std::string& text, const std::string& fontName, float fontSize,
                                             float maxWidth);

protected:
    Label() = default;
    void relayout();

private:
    struct Glyph {
        float advance = 0;
    };
    void loadBMFont(const std::string& fntFile);
    float bmTextWidth(const std::string& line) const;

    Kind m_kind = Kind::SystemFont;
    std::string m_text;
    std::string m_fontName = "Arial";
    float m_fontSize = 20;
    Size m_dimensions;
    TextHAlign m_hAlign = TextHAlign::Left;
    TextVAlign m_vAlign = TextVAlign::Top;
    Color4B m_textColor = Color4B::WHITE;
    Color4B m_outlineColor;
    int m_outlineSize = 0;
    bool m_shadow = false;
    std::vector<std::string> m_lines;

    // Bitmap fonts and char maps.
    std::string m_fontFile;
    float m_bmLineHeight = 0;
    std::map<unsigned, Glyph> m_glyphs;
    int m_itemWidth = 0;
    int m_itemHeight = 0;
    int m_startChar = '0';
};

// Decodes one UTF-8 character at text[i]; advances i. Malformed bytes read as U+FFFD, one byte each.
unsigned decodeUtf8(const std::string& text, size_t& i);

} // namespace engine
