#include "engine/platform/JsonGuard.h"

namespace engine::json {

bool hasOversizedExponent(std::string_view text)
{
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i; // the escaped character cannot end the string
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
            continue;
        }
        if ((c == 'e' || c == 'E') && i > 0 && ((text[i - 1] >= '0' && text[i - 1] <= '9') || text[i - 1] == '.')) {
            size_t j = i + 1;
            if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
                ++j;
            }
            size_t digits = 0;
            while (j < text.size() && text[j] >= '0' && text[j] <= '9') {
                ++digits;
                ++j;
            }
            if (digits > 3) {
                return true;
            }
            i = j - 1;
        }
    }
    return false;
}

Refusal parseUntrusted(std::string_view text, std::size_t maxBytes, rapidjson::Document& doc, bool validateEncoding)
{
    if (text.size() > maxBytes) {
        return Refusal::TooLarge;
    }
    if (hasOversizedExponent(text)) {
        return Refusal::OversizedExponent;
    }
    const char* data = text.data() != nullptr ? text.data() : ""; // an empty body may have no storage
    if (validateEncoding) {
        doc.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag>(data, text.size());
    } else {
        doc.Parse<rapidjson::kParseIterativeFlag>(data, text.size());
    }
    return doc.HasParseError() ? Refusal::Syntax : Refusal::None;
}

} // namespace engine::json
