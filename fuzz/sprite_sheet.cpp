// Sprite sheets: a sheet file read through the frame cache, and a few of its frames drawn from a
// bundled picture, so that every geometry a sheet can state reaches the renderer.

#include "support/FuzzSupport.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/SpriteSheet.h"

#include <cmath>
#include <string>

using fuzzsupport::require;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::initProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::SpriteSheet sheet;
    std::string error;
    std::vector<std::string> warnings;
    // A refused text ends the input here, before the file is written or the shared cache is
    // touched.
    if (!engine::parseSpriteSheet(text, sheet, error, &warnings)) {
        return 0;
    }
    for (const engine::SheetFrame& f : sheet.frames) {
        // NaN fails these comparisons but positive infinity passes them, so the finiteness loop
        // below is still needed. Offsets may be negative, so they are checked only there.
        require(f.width >= 0 && f.height >= 0 && f.x >= 0 && f.y >= 0, "frames have no negative rectangle");
        for (float value : {f.x, f.y, f.width, f.height, f.offsetX, f.offsetY, f.originalWidth, f.originalHeight}) {
            require(std::isfinite(value), "a frame's geometry is finite");
        }
    }

    // The cache loads by path, so the parsed bytes go to disk first, under one name that each
    // accepted input reuses.
    const std::string path = fuzzsupport::writablePath() + "sheet.plist";
    engine::FileUtils::getInstance()->writeStringToFile(std::string(text), path);
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithFile(path, "hall/small_btn.png");
    engine::Node* root = engine::Node::create();
    root->retain();
    std::size_t drawn = 0;
    for (const engine::SheetFrame& f : sheet.frames) {
        // The count rises before the body runs: eight frames go through with drawn at 1 to 8,
        // giving x from 40 to 320, and the ninth stops the loop. A name that yields no sprite
        // still uses up its place.
        if (drawn++ == 8) {
            break;
        }
        if (engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(f.name)) {
            sprite->setPosition(engine::Vec2(40.0f * static_cast<float>(drawn), 40.0f));
            root->addChild(sprite);
        }
    }
    engine::RenderOptions options;
    options.pixelWidth = 128;
    options.pixelHeight = 80;
    const engine::Image picture = engine::renderNodeTree(root, options);
    require(picture.width() == options.pixelWidth, "no frame puts the canvas out of order");
    root->release();
    // The cache outlives this call, so the sheet's frames are taken out lest they linger into the
    // next input.
    cache->removeSpriteFramesFromFile(path);
    return 0;
}
