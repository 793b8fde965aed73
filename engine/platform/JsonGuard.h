#pragma once
// Parsing JSON that comes from outside (network replies, layout files) with the guards the
// parser needs: a size cap, a refusal of huge exponents, and an iterative parse that keeps deep
// nesting off the call stack.

#include <rapidjson/document.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::json {

enum class Refusal {
    None,               // parsed
    TooLarge,           // over the size cap
    OversizedExponent,  // a number with more than three exponent digits
    Syntax,             // not JSON (or not UTF-8, when checked): see the document's parse error
    MalformedString,    // UTF-8 checked: a string or name is not UTF-8 once its escapes are
                        // decoded (a lone surrogate escape such as "\uDF6A")
};

// The parser we build against mishandles numbers with huge exponents (signed overflow), so such
// numbers are refused before the text reaches it. Three exponent digits cover every double.
bool hasOversizedExponent(std::string_view text);

// Parses `text` into `doc`. With validateEncoding, text that is not UTF-8 is a syntax error, and
// a document whose decoded strings are not all UTF-8 is refused as MalformedString: the parser
// checks the bytes it reads, not what its \u escapes produce.
Refusal parseUntrusted(std::string_view text, std::size_t maxBytes, rapidjson::Document& doc,
                       bool validateEncoding = false);

// Why a file was refused, for its log line: "file larger than 4 MiB", "not JSON: <parser's
// reason> at offset N", ... (empty for None). maxBytes is the cap the parse was given.
std::string describeRefusal(Refusal refusal, const rapidjson::Document& doc, std::size_t maxBytes);

} // namespace engine::json
