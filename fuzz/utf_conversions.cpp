// UTF-8 and UTF-16 conversions on arbitrary bytes: both directions never fail and always give
// well-formed text, well-formed text survives a round trip, and the record-field conversions
// stay inside their fields (the fields are heap blocks of exactly their size, so a step past the
// end is a finding) and always leave a zero unit.

#include "support/FuzzSupport.h"

#include "core/Util.h"

#include "engine/base/Utf8.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

using fuzzsupport::require;

namespace {

std::u16string unitsOf(std::string_view bytes)
{
    std::u16string units(bytes.size() / 2, u'\0');
    std::memcpy(units.data(), bytes.data(), units.size() * 2);
    return units;
}

void checkUtf8(std::string_view text)
{
    const std::u16string units = engine::utf8::toUtf16(text);
    const std::string back = engine::utf8::fromUtf16(units);
    require(engine::utf8::isValid(back), "UTF-16 to UTF-8 gives well-formed text");
    if (engine::utf8::isValid(text)) {
        require(back == text, "well-formed UTF-8 survives a round trip");
    }
    require(Util::utf16ToUtf8(Util::utf8ToUtf16(text)) == back, "the utilities agree with the engine");
    // Stepping never stalls and never leaves the text.
    const std::string owned(text);
    // Cutting to a width keeps whole characters: well-formed text stays well-formed.
    std::string cut;
    const std::string shown = getStrWithWidthLimit(owned, 60.0f, "Arial", 20.0f, cut);
    require(!engine::utf8::isValid(owned) || engine::utf8::isValid(shown), "a cut text keeps whole characters");
    int position = 0;
    while (position < static_cast<int>(owned.size())) {
        const int step = advancePosUTF8(owned, position, 1);
        require(step >= 1 && position + step <= static_cast<int>(owned.size()), "stepping moves inside the text");
        position += step;
    }
}

void checkUtf16(std::string_view bytes)
{
    const std::u16string units = unitsOf(bytes);
    const std::string text = engine::utf8::fromUtf16(units);
    require(engine::utf8::isValid(text), "UTF-16 of any units gives well-formed UTF-8");
    require(engine::utf8::fromUtf16(engine::utf8::toUtf16(text)) == text, "converted text survives a round trip");
}

void checkFields(fuzzsupport::Bytes& in)
{
    const std::size_t fieldUnits = 1 + in.byte() % 64;
    const std::string text(in.piece());
    auto field = std::make_unique<std::uint16_t[]>(fieldUnits);
    std::memset(field.get(), 0, fieldUnits * 2);
    Util::createTCHARWithString(text, field.get(), fieldUnits);
    require(field[fieldUnits - 1] == 0, "a field always ends with a zero unit");
    const std::string read = Util::getStringWithTChar(field.get(), fieldUnits);
    require(engine::utf8::isValid(read), "a field reads back as well-formed text");

    // A received field need not end with a zero unit.
    const std::string_view raw = in.take(fieldUnits * 2);
    auto received = std::make_unique<unsigned char[]>(raw.size() + 1);
    std::memcpy(received.get(), raw.data(), raw.size());
    const std::string got = Util::getStringWithTChar(received.get(), raw.size() / 2);
    require(engine::utf8::isValid(got), "a received field reads as well-formed text");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::Bytes in(data, size);
    switch (in.byte() % 3) {
    case 0:
        checkUtf8(in.rest());
        break;
    case 1:
        checkUtf16(in.rest());
        break;
    default:
        checkFields(in);
        break;
    }
    return 0;
}
