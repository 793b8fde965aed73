// PNG and JPEG decoding of arbitrary bytes, as face pictures and files arrive: a decoded picture
// has exactly its pixels, a sprite made from memory agrees with the decoder, and a picture that
// decodes can be drawn.

#include "support/FuzzSupport.h"

#include "engine/platform/Image.h"
#include "engine/platform/Renderer.h"
#include "engine/scene/Sprite.h"

using fuzzsupport::require;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::initProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    engine::Image image;
    if (image.initWithData(data, size)) {
        require(image.width() > 0 && image.height() > 0, "a decoded picture has a size");
        require(image.rgba().size() ==
                    static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.height()) * 4,
                "a decoded picture has exactly its pixels");
    } else {
        require(image.width() == 0 && image.height() == 0 && image.rgba().empty(), "a refusal keeps nothing");
    }
    engine::Sprite* sprite = engine::Sprite::createWithImageData(data, size);
    require(sprite == nullptr || image.width() > 0, "a face the sprite takes is a picture the decoder takes");
    if (sprite != nullptr) {
        sprite->retain();
        engine::RenderOptions options;
        options.pixelWidth = 64;
        options.pixelHeight = 40;
        sprite->setPosition(engine::Vec2(640, 400));
        const engine::Image drawn = engine::renderNodeTree(sprite, options);
        require(drawn.width() == options.pixelWidth, "a decoded picture draws");
        sprite->release();
    }
    return 0;
}
