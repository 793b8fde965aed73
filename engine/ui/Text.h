/*
 * Wraps a scene label as a widget in three forms that share one base. The base holds the pointer
 * to the label, and its inline getters read straight from it, so a label must be in place before
 * any of them is called. The system-font widget adds no fields of its own, while the atlas and
 * bitmap-font widgets also store the settings of their image or font file. A copy is made by
 * createCloneInstance and then filled in by copySpecialProperties, both called from
 * Widget::clone().
 */
#pragma once
// Text widgets: system-font text, a text atlas (char-map digits) and bitmap-font text. Each shows
// its text through a label child; the widget's size follows the text unless an area size is set.

#include "engine/scene/Label.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class TextBase : public Widget {
public:
    virtual void setString(const std::string& text);
    const std::string& getString() const { return m_label->getString(); }
    // Characters, not bytes.
    size_t getStringLength() const;
    // Changes made through this pointer go round the widget's own setters.
    Label* getVirtualRenderer() const { return m_label; }
    Size getVirtualRendererSize() const { return m_label->getContentSize(); }
    // Widget::clone() does not come through here: copyProperties assigns m_ignoreSize directly, so
    // nothing this override does is repeated for a copy.
    void ignoreContentAdaptWithSize(bool ignore) override;
    // Widget::clone() calls this with the model's size after copySpecialProperties, so it also
    // runs on every copy.
    void setContentSize(const Size& size) override;
    // Its label draws the text.
    bool drawsOwnContent() const override { return false; }

protected:
    TextBase() = default;
    bool initWithLabel(Label* label);
    void adaptSize();
    // Starts out null and is dereferenced above without a check, so init() must have set it before
    // the widget is used.
    Label* m_label = nullptr;   // a child
};

class Text : public TextBase {
public:
    ENGINE_UI_CREATE_FUNC(Text)
    static Text* create(const std::string& text, const std::string& fontName, float fontSize);
    bool init() override;

    void setFontSize(float size);
    float getFontSize() const { return m_label->getSystemFontSize(); }
    void setFontName(const std::string& name);
    const std::string& getFontName() const { return m_label->getSystemFontName(); }
    void setTextColor(const Color4B& color) { m_label->setTextColor(color); }
    const Color4B& getTextColor() const { return m_label->getTextColor(); }
    // A fixed area wraps the text to its width; zero height grows with the text.
    void setTextAreaSize(const Size& size);
    // Read back from the label, so there is no second copy of the area size to keep in step.
    const Size& getTextAreaSize() const { return m_label->getDimensions(); }
    void setTextHorizontalAlignment(TextHAlign align);
    void setTextVerticalAlignment(TextVAlign align);
    TextHAlign getTextHorizontalAlignment() const { return m_label->getHorizontalAlignment(); }
    TextVAlign getTextVerticalAlignment() const { return m_label->getVerticalAlignment(); }
    void enableOutline(const Color4B& color, int size) { m_label->enableOutline(color, size); }
    void enableShadow() { m_label->enableShadow(); }

    std::string getDescription() const override { return "Text"; }

protected:
    Text() = default;
    // No text or font is given here, so init() has to succeed without them.
    Widget* createCloneInstance() const override { return Text::create(); }
    void copySpecialProperties(const Widget* model) override;
};

class TextAtlas : public TextBase {
public:
    ENGINE_UI_CREATE_FUNC(TextAtlas)
    static TextAtlas* create(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                             const std::string& startCharMap);
    bool init() override;

    void setProperty(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                     const std::string& startCharMap);
    const std::string& getCharMapFile() const { return m_charMap; }

    std::string getDescription() const override { return "TextAtlas"; }

protected:
    TextAtlas() = default;
    Widget* createCloneInstance() const override { return TextAtlas::create(); }
    void copySpecialProperties(const Widget* model) override;

private:
    // A fresh widget from create() has none of the model's values, so a field added here must also
    // be carried over by copySpecialProperties.
    std::string m_charMap;
    int m_itemWidth = 0;
    int m_itemHeight = 0;
    std::string m_startChar = "0";
};

class TextBMFont : public TextBase {
public:
    ENGINE_UI_CREATE_FUNC(TextBMFont)
    static TextBMFont* create(const std::string& text, const std::string& fntFile);
    bool init() override;

    void setFntFile(const std::string& fntFile);
    const std::string& getFntFile() const { return m_fnt; }

    std::string getDescription() const override { return "TextBMFont"; }

protected:
    TextBMFont() = default;
    Widget* createCloneInstance() const override { return TextBMFont::create(); }
    void copySpecialProperties(const Widget* model) override;

private:
    std::string m_fnt;
};

} // namespace engine::ui
