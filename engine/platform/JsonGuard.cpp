/*
 * Decides whether a JSON text from outside may be used, and words the reason when it may not.
 * parseUntrusted checks the size, then the exponents, then parses, then looks at the decoded
 * strings if asked to, and stops at the first refusal. describeRefusal needs the same document,
 * still holding its parse error, and the same size cap.
 */
#include "engine/platform/JsonGuard.h"

#include "engine/base/Utf8.h"

#include <rapidjson/error/en.h>

#include <vector>

namespace engine::json {

bool hasOversizedExponent(std::string_view text)
{
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Quoted text is skipped, so a string value such as "1e9999" is not taken for a number.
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
        // An exponent letter counts only straight after a digit or a point, which leaves the
        // letters of true and false alone.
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
            // Digits are counted, not valued: 1e308 and 1e-400 pass with three, while 1e0001 is
            // refused with four although it equals 10.
            if (digits > 3) {
                return true;
            }
            // The loop's own step then lands on the first character after the exponent.
            i = j - 1;
        }
    }
    return false;
}

namespace {

bool isWellFormed(const rapidjson::Value& v)
{
    return engine::utf8::isValid(std::string_view(v.GetString(), v.GetStringLength()));
}

// Every string and member name of the document; iterative, as the parse was, so that deep
// nesting stays off the call stack.
bool allStringsWellFormed(const rapidjson::Value& root)
{
    std::vector<const rapidjson::Value*> pending{&root};
    while (!pending.empty()) {
        const rapidjson::Value* v = pending.back();
        pending.pop_back();
        if (v->IsString()) {
            if (!isWellFormed(*v)) {
                return false;
            }
        } else if (v->IsArray()) {
            for (const rapidjson::Value& item : v->GetArray()) {
                pending.push_back(&item);
            }
        } else if (v->IsObject()) {
            for (const auto& member : v->GetObject()) {
                if (!isWellFormed(member.name)) {
                    return false;
                }
                pending.push_back(&member.value);
            }
        }
    }
    return true;
}

} // namespace

Refusal parseUntrusted(std::string_view text, std::size_t maxBytes, rapidjson::Document& doc, bool validateEncoding)
{
    if (text.size() > maxBytes) {
        return Refusal::TooLarge;
    }
    // Has to stay ahead of both parses below. A text refused here or for its size leaves doc
    // untouched.
    if (hasOversizedExponent(text)) {
        return Refusal::OversizedExponent;
    }
    const char* data = text.data() != nullptr ? text.data() : ""; // an empty body may have no storage
    if (!validateEncoding) {
        doc.Parse<rapidjson::kParseIterativeFlag>(data, text.size());
        return doc.HasParseError() ? Refusal::Syntax : Refusal::None;
    }
    doc.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag>(data, text.size());
    if (doc.HasParseError()) {
        return Refusal::Syntax;
    }
    return allStringsWellFormed(doc) ? Refusal::None : Refusal::MalformedString;
}

std::string describeRefusal(Refusal refusal, const rapidjson::Document& doc, std::size_t maxBytes)
{
    constexpr std::size_t kMiB = 1024 * 1024;
    switch (refusal) {
    case Refusal::TooLarge:
        // A cap of whole MiB is printed as such: 4194304 gives "4 MiB", while 1500 gives "1500
        // bytes".
        return "file larger than " +
               (maxBytes % kMiB == 0 ? std::to_string(maxBytes / kMiB) + " MiB" : std::to_string(maxBytes) + " bytes");
    case Refusal::OversizedExponent:
        return "a number has an exponent of more than three digits";
    case Refusal::MalformedString:
        return "a string is not UTF-8 once its escapes are decoded";
    case Refusal::Syntax:
        return std::string("not JSON: ") + rapidjson::GetParseError_En(doc.GetParseError()) + " at offset " +
               std::to_string(doc.GetErrorOffset());
    case Refusal::None:
        break;
    }
    return std::string();
}

} // namespace engine::json
