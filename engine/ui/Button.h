#pragma once
// A button: normal, pressed and disabled images, optionally nine-sliced, with a title text.
// It acts on touch end like every widget; a disabled button takes no touches and shows its
// disabled image (the normal one when it has none).

#include "engine/scene/Label.h"
#include "engine/ui/ImageSource.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class Button : public Widget {
public:
    ENGINE_UI_CREATE_FUNC(Button)
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "", TextureResType type = TextureResType::LOCAL);
    bool init() override;

    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled = "",
                      TextureResType type = TextureResType::LOCAL);
    void loadTextureNormal(const std::string& file, TextureResType type = TextureResType::LOCAL);
    void loadTexturePressed(const std::string& file, TextureResType type = TextureResType::LOCAL);
    void loadTextureDisabled(const std::string& file, TextureResType type = TextureResType::LOCAL);
    const std::string& getNormalFile() const { return m_normal.name; }
    const std::string& getPressedFile() const { return m_pressed.name; }
    const std::string& getDisabledFile() const { return m_disabled.name; }
    // The image the button shows in its current state.
    const std::string& getShownFile() const;

    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return m_scale9; }
    void setCapInsets(const Rect& insets) { m_capInsets = insets; markChanged(); }
    const Rect& getCapInsets() const { return m_capInsets; }

    // Scales the button up a little while pressed (remembered; the host draws it unscaled).
    void setPressedActionEnabled(bool enabled) { m_pressedAction = enabled; }
    bool isPressedActionEnabled() const { return m_pressedAction; }

    void setTitleText(const std::string& text);
    const std::string& getTitleText() const;
    void setTitleFontSize(float size);
    float getTitleFontSize() const;
    void setTitleFontName(const std::string& name);
    const std::string& getTitleFontName() const;
    void setTitleColor(const Color3B& color);
    Color3B getTitleColor() const;
    Label* getTitleRenderer() const { return m_title; }

    void setContentSize(const Size& size) override;
    void ignoreContentAdaptWithSize(bool ignore) override;
    Size getVirtualRendererSize() const { return m_normal.size(); }

    void drawInto(Canvas& canvas) const override;
    std::string getDescription() const override { return "Button"; }

protected:
    Button() = default;
    Widget* createCloneInstance() const override { return Button::create(); }
    void copySpecialProperties(const Widget* model) override;

private:
    void adaptSize();
    void placeTitle();

    ImageSource m_normal;
    ImageSource m_pressed;
    ImageSource m_disabled;
    bool m_scale9 = false;
    Rect m_capInsets;
    bool m_pressedAction = false;
    Label* m_title = nullptr;   // a child
};

} // namespace engine::ui
