#pragma once
// A widget showing one image (a file or a sheet frame), stretched over its size; optionally
// nine-sliced.

#include "engine/ui/ImageSource.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class ImageView : public Widget {
public:
    ENGINE_UI_CREATE_FUNC(ImageView)
    static ImageView* create(const std::string& file, TextureResType type = TextureResType::LOCAL);
    bool init() override;

    void loadTexture(const std::string& file, TextureResType type = TextureResType::LOCAL);
    const std::string& getTextureFile() const { return m_image.name; }
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return m_scale9; }
    void setCapInsets(const Rect& insets) { m_capInsets = insets; markChanged(); }
    const Rect& getCapInsets() const { return m_capInsets; }
    void ignoreContentAdaptWithSize(bool ignore) override;
    // The image's own size (zero when it is missing).
    Size getVirtualRendererSize() const { return m_image.size(); }

    void drawInto(Canvas& canvas) const override;
    bool paintsOpaquely() const override;
    std::string getDescription() const override { return "ImageView"; }

protected:
    ImageView() = default;
    Widget* createCloneInstance() const override { return ImageView::create(); }
    void copySpecialProperties(const Widget* model) override;

private:
    void adaptSize();
    ImageSource m_image;
    bool m_scale9 = false;
    Rect m_capInsets;
};

} // namespace engine::ui
