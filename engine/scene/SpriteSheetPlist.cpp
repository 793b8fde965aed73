#include "engine/scene/SpriteSheetPlist.h"

#include "engine/base/Utf8.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

constexpr int kMaxDepth = 32;

class XmlReader {
public:
    XmlReader(std::string_view text, std::string& error) : m_text(text), m_error(error) {}

    bool document(PlistValue& out)
    {
        skipMisc();
        std::string name;
        bool selfClosing = false;
        if (!openTag(name, selfClosing) || name != "plist") {
            return fail("no <plist> element");
        }
        if (selfClosing) {
            return fail("empty <plist>");
        }
        skipMisc();
        if (!value(out, 0)) {
            return false;
        }
        skipMisc();
        return closeTag("plist");
    }

    bool fail(const std::string& why)
    {
        if (m_error.empty()) {
            m_error = why + " at offset " + std::to_string(m_pos);
        }
        return false;
    }

private:
    bool atEnd() const { return m_pos >= m_text.size(); }
    bool startsWith(std::string_view s) const { return m_text.substr(m_pos, s.size()) == s; }

    void skipSpace()
    {
        while (!atEnd() && (m_text[m_pos] == ' ' || m_text[m_pos] == '\n' || m_text[m_pos] == '\r' || m_text[m_pos] == '\t')) {
            ++m_pos;
        }
    }

    // Whitespace, comments, the XML declaration and the document type.
    void skipMisc()
    {
        for (;;) {
            skipSpace();
            if (startsWith("<?")) {
                skipPast("?>");
            } else if (startsWith("<!--")) {
                skipPast("-->");
            } else if (startsWith("<!")) {
                skipPast(">");
            } else {
                return;
            }
        }
    }

    void skipPast(std::string_view end)
    {
        const size_t at = m_text.find(end, m_pos);
        m_pos = at == std::string_view::npos ? m_text.size() : at + end.size();
    }

    bool openTag(std::string& name, bool& selfClosing)
    {
        if (atEnd() || m_text[m_pos] != '<' || startsWith("</")) {
            return false;
        }
        ++m_pos;
        const size_t start = m_pos;
        while (!atEnd() && m_text[m_pos] != '>' && m_text[m_pos] != '/' && m_text[m_pos] != ' ' && m_text[m_pos] != '\t'
               && m_text[m_pos] != '\n' && m_text[m_pos] != '\r') {
            ++m_pos;
        }
        name.assign(m_text.substr(start, m_pos - start));
        // Attributes (version="1.0") carry nothing we need.
        while (!atEnd() && m_text[m_pos] != '>') {
            ++m_pos;
        }
        if (atEnd()) {
            return false;
        }
        selfClosing = m_pos > start && m_text[m_pos - 1] == '/';
        ++m_pos;
        return !name.empty();
    }

    bool closeTag(std::string_view name)
    {
        skipMisc();
        const std::string expected = "</" + std::string(name);
        if (!startsWith(expected)) {
            return fail("expected </" + std::string(name) + ">");
        }
        m_pos += expected.size();
        skipSpace();
        if (atEnd() || m_text[m_pos] != '>') {
            return fail("unterminated closing tag");
        }
        ++m_pos;
        return true;
    }

    bool text(std::string& out)
    {
        out.clear();
        while (!atEnd() && m_text[m_pos] != '<') {
            const char c = m_text[m_pos];
            if (c != '&') {
                out.push_back(c);
                ++m_pos;
                continue;
            }
            const size_t semi = m_text.find(';', m_pos);
            if (semi == std::string_view::npos || semi - m_pos > 10) {
                return fail("bad character reference");
            }
            const std::string_view ref = m_text.substr(m_pos + 1, semi - m_pos - 1);
            m_pos = semi + 1;
            if (ref == "amp") {
                out.push_back('&');
            } else if (ref == "lt") {
                out.push_back('<');
            } else if (ref == "gt") {
                out.push_back('>');
            } else if (ref == "quot") {
                out.push_back('"');
            } else if (ref == "apos") {
                out.push_back('\'');
            } else if (ref.size() > 1 && ref[0] == '#') {
                const bool hex = ref[1] == 'x' || ref[1] == 'X';
                const std::string digits(ref.substr(hex ? 2 : 1));
                char* end = nullptr;
                const unsigned long cp = std::strtoul(digits.c_str(), &end, hex ? 16 : 10);
                if (digits.empty() || end == nullptr || *end != '\0' || cp == 0 || cp > 0x10FFFF) {
                    return fail("bad character reference");
                }
                utf8::append(out, static_cast<char32_t>(cp));
            } else {
                return fail("unknown entity");
            }
        }
        return !atEnd() || fail("unterminated text");
    }

    bool scalar(const std::string& tag, bool selfClosing, PlistValue::Type type, PlistValue& out)
    {
        std::string s;
        if (!selfClosing) {
            if (!text(s) || !closeTag(tag)) {
                return false;
            }
        }
        out = PlistValue::makeString(std::move(s), type);
        return true;
    }

    bool value(PlistValue& out, int depth)
    {
        if (depth > kMaxDepth) {
            return fail("nested too deeply");
        }
        skipMisc();
        std::string tag;
        bool selfClosing = false;
        if (!openTag(tag, selfClosing)) {
            return fail("expected a value element");
        }
        if (tag == "true" || tag == "false") {
            if (!selfClosing && !closeTag(tag)) {
                return false;
            }
            out = PlistValue::makeBool(tag == "true");
            return true;
        }
        if (tag == "string" || tag == "date" || tag == "data") {
            return scalar(tag, selfClosing, PlistValue::Type::String, out);
        }
        if (tag == "integer") {
            return scalar(tag, selfClosing, PlistValue::Type::Integer, out);
        }
        if (tag == "real") {
            return scalar(tag, selfClosing, PlistValue::Type::Real, out);
        }
        if (tag == "array") {
            std::vector<PlistValue> items;
            if (!selfClosing) {
                for (;;) {
                    skipMisc();
                    if (startsWith("</")) {
                        break;
                    }
                    if (atEnd()) {
                        return fail("unterminated <array>");
                    }
                    items.emplace_back();
                    if (!value(items.back(), depth + 1)) {
                        return false;
                    }
                }
                if (!closeTag("array")) {
                    return false;
                }
            }
            out = PlistValue::makeArray(std::move(items));
            return true;
        }
        if (tag == "dict") {
            std::vector<std::pair<std::string, PlistValue>> entries;
            if (!selfClosing) {
                for (;;) {
                    skipMisc();
                    if (startsWith("</")) {
                        break;
                    }
                    std::string keyTag;
                    bool keyClosed = false;
                    if (!openTag(keyTag, keyClosed) || keyTag != "key") {
                        return fail("expected <key>");
                    }
                    std::string key;
                    if (!keyClosed && (!text(key) || !closeTag("key"))) {
                        return false;
                    }
                    PlistValue v;
                    if (!value(v, depth + 1)) {
                        return false;
                    }
                    entries.emplace_back(std::move(key), std::move(v));
                }
                if (!closeTag("dict")) {
                    return false;
                }
            }
            out = PlistValue::makeDict(std::move(entries));
            return true;
        }
        return fail("unknown element <" + tag + ">");
    }

    std::string_view m_text;
    size_t m_pos = 0;
    std::string& m_error;
};

bool parseNumbers(std::string_view text, float* out, int count)
{
    // Accepts braces, commas and spaces around exactly `count` numbers.
    std::string buf;
    for (char c : text) {
        buf.push_back((c == '{' || c == '}' || c == ',') ? ' ' : c);
    }
    const char* p = buf.c_str();
    for (int i = 0; i < count; ++i) {
        char* end = nullptr;
        const float f = std::strtof(p, &end);
        if (end == p) {
            return false;
        }
        if (!std::isfinite(f)) {
            return false;
        }
        out[i] = f;
        p = end;
    }
    while (*p == ' ') {
        ++p;
    }
    return *p == '\0';
}

} // namespace

std::string PlistValue::asString() const
{
    if (m_type == Type::Bool) {
        return m_scalar == "1" ? "true" : "false";
    }
    return m_scalar;
}

double PlistValue::asDouble() const
{
    if (m_type == Type::Bool) {
        return m_scalar == "1" ? 1.0 : 0.0;
    }
    return std::strtod(m_scalar.c_str(), nullptr);
}

int PlistValue::asInt() const
{
    const double d = asDouble();
    if (!(d > -2147483648.0 && d < 2147483648.0)) {
        return 0;
    }
    return static_cast<int>(d);
}

bool PlistValue::asBool() const
{
    if (m_type == Type::Bool) {
        return m_scalar == "1";
    }
    return m_scalar == "true" || asDouble() != 0.0;
}

const PlistValue& PlistValue::operator[](const std::string& key) const
{
    static const PlistValue none;
    for (const auto& [k, v] : m_dict) {
        if (k == key) {
            return v;
        }
    }
    return none;
}

bool PlistValue::has(const std::string& key) const
{
    for (const auto& entry : m_dict) {
        if (entry.first == key) {
            return true;
        }
    }
    return false;
}

PlistValue PlistValue::makeString(std::string s, Type t)
{
    PlistValue v;
    v.m_type = t;
    v.m_scalar = std::move(s);
    return v;
}

PlistValue PlistValue::makeBool(bool b)
{
    PlistValue v;
    v.m_type = Type::Bool;
    v.m_scalar = b ? "1" : "0";
    return v;
}

PlistValue PlistValue::makeArray(std::vector<PlistValue> items)
{
    PlistValue v;
    v.m_type = Type::Array;
    v.m_array = std::move(items);
    return v;
}

PlistValue PlistValue::makeDict(std::vector<std::pair<std::string, PlistValue>> entries)
{
    PlistValue v;
    v.m_type = Type::Dict;
    v.m_dict = std::move(entries);
    return v;
}

bool parsePlist(std::string_view xml, PlistValue& out, std::string& error)
{
    error.clear();
    XmlReader reader(xml, error);
    return reader.document(out);
}

bool parsePlistPoint(std::string_view text, float& x, float& y)
{
    float v[2];
    if (!parseNumbers(text, v, 2)) {
        return false;
    }
    x = v[0];
    y = v[1];
    return true;
}

bool parsePlistRect(std::string_view text, float& x, float& y, float& w, float& h)
{
    float v[4];
    if (!parseNumbers(text, v, 4)) {
        return false;
    }
    x = v[0];
    y = v[1];
    w = v[2];
    h = v[3];
    return true;
}

} // namespace engine
