#pragma once
// A one-line text entry. On a phone a touch opens the system keyboard; on the host the keyboard is
// this class's input calls (insertText, deleteBackward, sendReturn), which the runner and the
// tests drive. Typed text is cut to the maximum length in characters; the all-caps flag upper-
// cases typed letters; the password flag shows dots.

#include "engine/ui/ImageSource.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class EditBox;

class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(EditBox* /*editBox*/) {}
    virtual void editBoxEditingDidEnd(EditBox* /*editBox*/) {}
    virtual void editBoxTextChanged(EditBox* /*editBox*/, const std::string& /*text*/) {}
    virtual void editBoxReturn(EditBox* editBox) = 0;
};

class EditBox : public Widget {
public:
    enum class InputMode { ANY, EMAIL_ADDRESS, NUMERIC, PHONE_NUMBER, URL, DECIMAL, SINGLE_LINE };
    enum class InputFlag { PASSWORD, SENSITIVE, INITIAL_CAPS_WORD, INITIAL_CAPS_SENTENCE, INITIAL_CAPS_ALL_CHARACTERS };
    enum class KeyboardReturnType { DEFAULT, DONE, SEND, SEARCH, GO };

    // background: a nine-slice image file ("" for none).
    static EditBox* create(const Size& size, const std::string& background,
                           TextureResType type = TextureResType::LOCAL);
    bool init() override;

    void setText(const std::string& text);
    const std::string& getText() const { return m_text; }
    void setPlaceHolder(const std::string& text) { m_placeholder = text; markChanged(); }
    const std::string& getPlaceHolder() const { return m_placeholder; }
    void setFontName(const std::string& name) { m_fontName = name; markChanged(); }
    void setFontSize(float size) { m_fontSize = size; markChanged(); }
    void setFontColor(const Color3B& color) { m_fontColor = color; markChanged(); }
    void setPlaceholderFont(const std::string& name, float size) { m_placeholderFontName = name; m_placeholderFontSize = size; markChanged(); }
    void setPlaceholderFontName(const std::string& name) { m_placeholderFontName = name; markChanged(); }
    void setPlaceholderFontSize(float size) { m_placeholderFontSize = size; markChanged(); }
    void setPlaceholderFontColor(const Color3B& color) { m_placeholderColor = color; markChanged(); }
    float getFontSize() const { return m_fontSize; }
    const Color3B& getFontColor() const { return m_fontColor; }
    // In characters; 0 or less: no limit.
    void setMaxLength(int maxLength) { m_maxLength = maxLength; }
    int getMaxLength() const { return m_maxLength; }
    void setInputMode(InputMode mode) { m_inputMode = mode; }
    InputMode getInputMode() const { return m_inputMode; }
    void setInputFlag(InputFlag flag) { m_inputFlag = flag; }
    InputFlag getInputFlag() const { return m_inputFlag; }
    void setReturnType(KeyboardReturnType type) { m_returnType = type; }
    KeyboardReturnType getReturnType() const { return m_returnType; }
    void setDelegate(EditBoxDelegate* delegate) { m_delegate = delegate; }
    EditBoxDelegate* getDelegate() const { return m_delegate; }

    // The host keyboard.
    void openKeyboard();
    bool isEditing() const { return m_editing; }
    // Appends at the end, within the maximum length; reports a change when something was added.
    void insertText(const std::string& text);
    void deleteBackward();
    // The return key: reports return, then the end of editing.
    void sendReturn();
    void closeKeyboard();

    // What is drawn: the text (dots for a password), or the placeholder when empty.
    std::string getDisplayedText() const;

    void drawInto(Canvas& canvas) const override;
    std::string getDescription() const override { return "EditBox"; }

protected:
    EditBox() = default;
    Widget* createCloneInstance() const override { return EditBox::create(getContentSize(), ""); }
    void copySpecialProperties(const Widget* model) override;
    void releaseUpEvent() override;

private:
    ImageSource m_background;
    std::string m_text;
    std::string m_placeholder;
    std::string m_fontName = "Arial";
    float m_fontSize = 20;
    Color3B m_fontColor = Color3B::WHITE;
    std::string m_placeholderFontName = "Arial";
    float m_placeholderFontSize = 20;
    Color3B m_placeholderColor = Color3B::GRAY;
    int m_maxLength = 0;
    InputMode m_inputMode = InputMode::SINGLE_LINE;
    InputFlag m_inputFlag = InputFlag::INITIAL_CAPS_SENTENCE;
    KeyboardReturnType m_returnType = KeyboardReturnType::DEFAULT;
    EditBoxDelegate* m_delegate = nullptr;
    bool m_editing = false;
};

} // namespace engine::ui
