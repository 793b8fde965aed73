// Layout files: parsed, built into a widget tree, laid out over a few frames and drawn, as a
// screen does with the files it loads.

#include "support/FuzzSupport.h"

#include "engine/platform/Renderer.h"
#include "engine/ui/LayoutDesc.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Widget.h"

#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::initProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::ui::LayoutDesc desc;
    std::string error;
    if (!engine::ui::parseLayout(text, desc, error)) {
        return 0;
    }
    engine::ui::Widget* root = engine::ui::LayoutReader::createWidget(desc.root);
    root->retain();
    engine::RenderOptions options;
    options.pixelWidth = 160;
    options.pixelHeight = 100;
    const engine::Image drawn = engine::renderNodeTree(root, options);
    fuzzsupport::require(drawn.width() == options.pixelWidth, "no widget puts the canvas out of order");
    root->release();
    return 0;
}
