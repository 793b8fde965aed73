// Property lists: the tree reader and the flat-dictionary reader on arbitrary text. A parsed
// dictionary written back reads again as the same dictionary, and a written file reads back.

#include "support/FuzzSupport.h"

#include "engine/platform/Plist.h"

#include <string>

using fuzzsupport::require;

namespace {

// Touches every scalar conversion of the tree (the sprite sheets read numbers this way).
void walk(const engine::PlistValue& value, int depth)
{
    require(depth <= 64, "nesting is bounded");
    (void)value.asString();
    (void)value.asDouble();
    (void)value.asInt();
    (void)value.asBool();
    for (const engine::PlistValue& item : value.items()) {
        walk(item, depth + 1);
    }
    for (const auto& entry : value.entries()) {
        walk(entry.second, depth + 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::PlistValue root;
    std::string error;
    if (engine::parsePlist(text, root, error)) {
        walk(root, 0);
    }
    engine::plist::Dictionary dictionary;
    if (engine::plist::parseDictionary(text, dictionary)) {
        const std::string written = engine::plist::serializeDictionary(dictionary);
        engine::plist::Dictionary again;
        require(engine::plist::parseDictionary(written, again), "a written dictionary parses");
        require(again == dictionary, "a written dictionary reads back the same");
    } else {
        require(dictionary.empty(), "a refused dictionary leaves nothing behind");
    }
    return 0;
}
