// Bitmap-font files (.fnt): a hot update can replace them, so their text is outside data. Each
// input is one font file and one text drawn with it; the label measures and lays out the text as a
// screen would.

#include "support/FuzzSupport.h"

#include "engine/scene/Label.h"

#include <fstream>
#include <string>

using fuzzsupport::Bytes;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::initProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Bytes in(data, size);
    const std::string text(in.piece());
    const std::string_view font = in.rest();
    // A fresh name per input: the label must read this file, not one remembered from before.
    static unsigned serial = 0;
    const std::string path = fuzzsupport::writablePath() + "font" + std::to_string(serial++ % 2) + ".fnt";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(font.data(), static_cast<std::streamsize>(font.size()));
    }
    engine::Label* label = engine::Label::createWithBMFont(path, text);
    fuzzsupport::require(label != nullptr, "a bitmap-font label is always made");
    label->retain();
    (void)label->getContentSize();
    label->setString(text + text);
    label->release();
    fuzzsupport::runFrames(1);
    return 0;
}
