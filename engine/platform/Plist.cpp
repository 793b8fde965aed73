/*
 * Turns XML property lists into a value tree and flat string maps into XML and back. Both parse
 * entry points run one recursive-descent reader through parseWith and differ only in the Rules
 * they hand it. The reader keeps a single position that moves forward through the text; each
 * parsing step returns false on failure, and the first failure fixes the error message.
 * parseDictionary flattens the top level of the tree into a sorted map, and serializeDictionary
 * writes such a map in a form that parseDictionary reads back. The file functions go through
 * FileUtils and add no state of their own.
 */
#include "engine/platform/Plist.h"

#include "engine/base/Utf8.h"
#include "engine/platform/FileUtils.h"

#include <cstdint>
#include <cstdlib>

namespace engine {

namespace {

// What sets the two kinds of document apart. Sprite sheets are always wrapped in <plist> and
// stay shallow; settings files may be a bare <dict>, may carry any control character (the writer
// escapes them all, U+0000 included) and may hold deeper containers, which are skipped.
struct Rules {
    bool bareDictionary = false;
    bool nulReference = false;
    // The top value has depth 0 and each container adds one, so with 32 a value at depth 32 is
    // read and one at depth 33 is refused. The limit bounds the recursion between value() and
    // element(), and with it the stack a document can use.
    int maxDepth = 32;
};

// A forward-only reader over the document; every step checks the remaining length.
class Reader {
public:
    // The text is only viewed and the error string only referenced, so both must outlive the
    // reader; the rules are copied.
    Reader(std::string_view text, const Rules& rules, std::string& error)
        : m_text(text), m_rules(rules), m_error(error)
    {
    }

    bool document(PlistValue& out)
    {
        // Steps over the XML declaration, DOCTYPE and comments that may stand before the root.
        if (!skipMisc()) {
            return false;
        }
        std::string name;
        bool selfClosing = false;
        if (!openTag(name, selfClosing)) {
            return fail("no <plist> element");
        }
        if (name == "plist") {
            if (selfClosing) {
                return fail("empty <plist>");
            }
            if (!value(out, 0) || !closeTag("plist")) {
                return false;
            }
        } else if (m_rules.bareDictionary && name == "dict") {
            // The <dict> tag has already been consumed here, so element() is called directly;
            // value() would look for another opening tag.
            if (!element(name, selfClosing, out, 0)) {
                return false;
            }
        } else {
            return fail("no <plist> element");
        }
        if (!skipMisc()) {
            return false;
        }
        // By now `out` may already hold the tree, so a caller that gets false must not rely on
        // `out` being untouched.
        return atEnd() || fail("content after the document");
    }

    // Returns false so that callers can write "return fail(...)". Only the first message is kept:
    // the innermost step knows the cause best, and outer steps that fail in turn cannot overwrite
    // it. The offset is the byte position the reader had reached.
    bool fail(const std::string& why)
    {
        if (m_error.empty()) {
            m_error = why + " at offset " + std::to_string(m_pos);
        }
        return false;
    }

private:
    static bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
    static bool isNameChar(char c)
    {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == ':'
            || c == '-' || c == '.';
    }

    bool atEnd() const { return m_pos >= m_text.size(); }
    // The position never passes the end of the text, so substr cannot throw; at the very end it
    // gives an empty view, which matches no marker.
    bool startsWith(std::string_view s) const { return m_text.substr(m_pos, s.size()) == s; }

    void skipSpace()
    {
        while (!atEnd() && isSpace(m_text[m_pos])) {
            ++m_pos;
        }
    }

    bool skipPast(std::string_view marker)
    {
        const size_t end = m_text.find(marker, m_pos);
        if (end == std::string_view::npos) {
            return fail("unterminated markup");
        }
        m_pos = end + marker.size();
        return true;
    }

    // A declaration such as <!DOCTYPE ...>, whose internal subset may hold '>' inside brackets.
    bool skipDeclaration()
    {
        int brackets = 0;
        // Starts after the "<!". In <!DOCTYPE plist [<!ENTITY a "b">]> the first '>' is met with
        // one bracket open and is passed over; the last one ends the declaration. Entities
        // declared inside are not remembered, so using one later is an unknown entity.
        for (m_pos += 2; !atEnd(); ++m_pos) {
            const char c = m_text[m_pos];
            if (c == '[') {
                ++brackets;
            } else if (c == ']') {
                --brackets;
            } else if (c == '>' && brackets <= 0) {
                ++m_pos;
                return true;
            }
        }
        return fail("unterminated declaration");
    }

    // White space, comments, processing instructions and declarations.
    bool skipMisc()
    {
        for (;;) {
            skipSpace();
            if (startsWith("<!--")) {
                if (!skipPast("-->")) {
                    return false;
                }
            } else if (startsWith("<?")) {
                if (!skipPast("?>")) {
                    return false;
                }
            } else if (startsWith("<!") && !startsWith("<![CDATA[")) {
                if (!skipDeclaration()) {
                    return false;
                }
            } else {
                return true;
            }
        }
    }

    // An opening tag; attributes are skipped, with quoted values taken as a whole.
    bool openTag(std::string& name, bool& selfClosing)
    {
        if (atEnd() || m_text[m_pos] != '<' || startsWith("</")) {
            return false;
        }
        ++m_pos;
        const size_t start = m_pos;
        while (!atEnd() && isNameChar(m_text[m_pos])) {
            ++m_pos;
        }
        name.assign(m_text.substr(start, m_pos - start));
        if (name.empty()) {
            return false;
        }
        while (!atEnd()) {
            const char c = m_text[m_pos];
            if (c == '>') {
                ++m_pos;
                selfClosing = false;
                return true;
            }
            if (c == '/' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == '>') {
                m_pos += 2;
                selfClosing = true;
                return true;
            }
            // Jumping to the matching quote keeps a '>' or "/>" inside an attribute value from
            // ending the tag early.
            if (c == '"' || c == '\'') {
                const size_t end = m_text.find(c, m_pos + 1);
                if (end == std::string_view::npos) {
                    return false;
                }
                m_pos = end + 1;
                continue;
            }
            // A '<' outside quotes means the tag was never closed; going on would take the next
            // tag for attributes.
            if (c == '<') {
                return false;
            }
            ++m_pos;
        }
        return false;
    }

    // Skips white space and comments first, so <true> </true> and indented containers close
    // normally. The name is compared as a prefix, and the '>' demanded after it rejects longer
    // names: for "dict", "</dictionary>" matches up to the 'i' and then fails.
    bool closeTag(std::string_view name)
    {
        if (!skipMisc()) {
            return false;
        }
        if (!startsWith("</") || m_text.substr(m_pos + 2, name.size()) != name) {
            return fail("expected </" + std::string(name) + ">");
        }
        m_pos += 2 + name.size();
        skipSpace();
        if (atEnd() || m_text[m_pos] != '>') {
            return fail("unterminated closing tag");
        }
        ++m_pos;
        return true;
    }

    // Character data up to the next tag, with entities decoded, comments dropped and CDATA
    // sections taken raw.
    bool text(std::string& out)
    {
        // Example: a&amp;b<![CDATA[<c>]]> gives "a&b<c>". White space is kept exactly as written.
        out.clear();
        while (!atEnd()) {
            const char c = m_text[m_pos];
            if (c == '<') {
                if (startsWith("<![CDATA[")) {
                    const size_t from = m_pos + 9;
                    const size_t end = m_text.find("]]>", from);
                    if (end == std::string_view::npos) {
                        return fail("unterminated CDATA section");
                    }
                    out.append(m_text.substr(from, end - from));
                    m_pos = end + 3;
                    continue;
                }
                if (startsWith("<!--")) {
                    if (!skipPast("-->")) {
                        return false;
                    }
                    continue;
                }
                // The '<' is left unread for closeTag(), which then rejects a child element inside
                // a scalar or key.
                return true;
            }
            if (c == '&') {
                if (!entity(out)) {
                    return false;
                }
                continue;
            }
            out.push_back(c);
            ++m_pos;
        }
        return fail("unterminated text");
    }

    // Decodes the reference at the current '&', appends the result as UTF-8 and moves past the
    // ';'.
    bool entity(std::string& out)
    {
        const size_t semi = m_text.find(';', m_pos);
        // The bound stops a stray '&' from pairing with a ';' far away. The longest plain
        // reference, "&#x10FFFF;", has its ';' 9 bytes after the '&'.
        if (semi == std::string_view::npos || semi - m_pos > 12) {
            return fail("bad character reference");
        }
        const std::string_view name = m_text.substr(m_pos + 1, semi - m_pos - 1);
        m_pos = semi + 1;
        if (name == "amp") {
            out.push_back('&');
        } else if (name == "lt") {
            out.push_back('<');
        } else if (name == "gt") {
            out.push_back('>');
        } else if (name == "quot") {
            out.push_back('"');
        } else if (name == "apos") {
            out.push_back('\'');
        } else if (name.size() >= 2 && name[0] == '#') {
            const bool hex = name[1] == 'x' || name[1] == 'X';
            const std::string_view digits = name.substr(hex ? 2 : 1);
            if (digits.empty()) {
                return fail("bad character reference");
            }
            uint32_t cp = 0;
            for (const char d : digits) {
                uint32_t v = 0;
                if (d >= '0' && d <= '9') {
                    v = static_cast<uint32_t>(d - '0');
                } else if (hex && d >= 'a' && d <= 'f') {
                    v = static_cast<uint32_t>(d - 'a' + 10);
                } else if (hex && d >= 'A' && d <= 'F') {
                    v = static_cast<uint32_t>(d - 'A' + 10);
                } else {
                    return fail("bad character reference");
                }
                // For "&#x41;" the digits give 4, then 4 * 16 + 1 = 65, the letter A. Checking the
                // range after each digit keeps the product far below the 32-bit limit, however
                // many leading zeros or digits follow.
                cp = cp * (hex ? 16u : 10u) + v;
                if (cp > 0x10FFFF) {
                    return fail("bad character reference");
                }
            }
            // Surrogates are no characters of their own and have no valid UTF-8 form. Zero passes
            // only under the settings rules, whose writer emits it as "&#x00;".
            if (utf8::isSurrogate(cp) || (cp == 0 && !m_rules.nulReference)) {
                return fail("bad character reference");
            }
            utf8::append(out, cp);
        } else {
            return fail("unknown entity");
        }
        return true;
    }

    // A self-closing tag gives an empty string of the given type. Number text is stored unchecked
    // and is converted only when asDouble() or asInt() is called.
    bool scalar(const std::string& tag, bool selfClosing, PlistValue::Type type, PlistValue& out)
    {
        std::string s;
        if (!selfClosing && (!text(s) || !closeTag(tag))) {
            return false;
        }
        out = PlistValue::makeString(std::move(s), type);
        return true;
    }

    bool value(PlistValue& out, int depth)
    {
        if (!skipMisc()) {
            return false;
        }
        std::string tag;
        bool selfClosing = false;
        if (!openTag(tag, selfClosing)) {
            return fail("expected a value element");
        }
        return element(tag, selfClosing, out, depth);
    }

    // The value whose opening tag was just read.
    bool element(const std::string& tag, bool selfClosing, PlistValue& out, int depth)
    {
        if (depth > m_rules.maxDepth) {
            return fail("nested too deeply");
        }
        if (tag == "true" || tag == "false") {
            if (!selfClosing && !closeTag(tag)) {
                return false;
            }
            out = PlistValue::makeBool(tag == "true");
            return true;
        }
        // Dates and data stay as their source text; base64 is not decoded, and the tree no longer
        // tells them from strings.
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
                    if (!skipMisc()) {
                        return false;
                    }
                    // Any closing tag ends the loop; closeTag() below then checks that it is the
                    // right one.
                    if (startsWith("</")) {
                        break;
                    }
                    if (atEnd()) {
                        return fail("unterminated <array>");
                    }
                    items.emplace_back();
                    // The reference into `items` stays valid because nested containers fill
                    // vectors of their own.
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
                    if (!skipMisc()) {
                        return false;
                    }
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
                    // A key with no value ends up here at "</dict>", where value() fails for want
                    // of an opening tag.
                    if (!value(v, depth + 1)) {
                        return false;
                    }
                    // Repeated keys are all stored, in document order; which one counts is decided
                    // by whoever looks them up.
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
    const Rules m_rules;
    size_t m_pos = 0;
    std::string& m_error;
};

// The error must be cleared first: fail() keeps a message that is already there, so a stale one
// would hide the new cause.
bool parseWith(std::string_view xml, const Rules& rules, PlistValue& out, std::string& error)
{
    error.clear();
    Reader reader(xml, rules, error);
    return reader.document(out);
}

void appendEscaped(std::string& out, const std::string& text)
{
    static const char* const kHex = "0123456789ABCDEF";
    for (const char ch : text) {
        // Unsigned, so that UTF-8 bytes from 0x80 up do not compare as below 0x20 and are copied
        // unchanged.
        const auto c = static_cast<unsigned char>(ch);
        if (c == '&') {
            out += "&amp;";
        } else if (c == '<') {
            out += "&lt;";
        } else if (c == '>') {
            out += "&gt;";
        } else if (c < 0x20 && c != '\t' && c != '\n') {
            out += "&#x";
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0xF]);
            out.push_back(';');
        } else {
            out.push_back(ch);
        }
    }
}

} // namespace

// Containers and the None value have no scalar text and give "".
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
    // Takes the leading number and ignores the rest: "12px" gives 12, and text without a number,
    // or an empty one, gives 0.
    return std::strtod(m_scalar.c_str(), nullptr);
}

int PlistValue::asInt() const
{
    const double d = asDouble();
    // Converting a double outside int's range is undefined, so such values give 0; the negated
    // form catches NaN too. "2147483648" gives 0 and "-3.7" gives -3.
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
    // Text other than "true" counts by its number: "0.5" is true although asInt() gives 0, and
    // "yes" is false.
    return m_scalar == "true" || asDouble() != 0.0;
}

// A linear search in which the first of several equal keys wins, unlike parseDictionary, which
// keeps the last. The result refers into this object, so it must not be used after the object is
// changed or destroyed.
const PlistValue& PlistValue::operator[](const std::string& key) const
{
    // One shared empty value serves every miss, so lookups can be chained through missing keys
    // without a check.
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
    // The accessors compare against exactly "1", so this spelling must stay in step with them.
    v.m_scalar.assign(1, b ? '1' : '0');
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
    return parseWith(xml, Rules{}, out, error);
}

namespace plist {

bool parseDictionary(std::string_view document, Dictionary& out)
{
    out.clear();
    Rules rules;
    rules.bareDictionary = true;
    rules.nulReference = true;
    rules.maxDepth = 256;
    // Parsing into a local tree keeps `out` empty when the document fails late, for example on
    // content after the root.
    PlistValue root;
    std::string error;
    if (!parseWith(document, rules, root, error) || !root.isDict()) {
        return false;
    }
    for (const auto& [key, value] : root.entries()) {
        if (!value.isDict() && !value.isArray()) {
            out[key] = value.asString(); // a repeated key keeps the later value
        }
    }
    return true;
}

// The map is ordered by key, so equal dictionaries give identical text. Types are not kept: a
// value read from <true/> is written as the string "true".
std::string serializeDictionary(const Dictionary& dictionary)
{
    std::string doc =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n";
    for (const auto& [key, value] : dictionary) {
        doc += "\t<key>";
        appendEscaped(doc, key);
        doc += "</key>\n\t<string>";
        appendEscaped(doc, value);
        doc += "</string>\n";
    }
    doc += "</dict>\n</plist>\n";
    return doc;
}

bool readDictionary(const std::string& filename, Dictionary& out)
{
    out.clear();
    FileUtils* files = FileUtils::getInstance();
    if (!files->isFileExist(filename)) {
        return false;
    }
    return parseDictionary(files->getStringFromFile(filename), out);
}

Dictionary getValueMapFromFile(const std::string& filename)
{
    Dictionary dictionary;
    // The result can be ignored because a failed read leaves the dictionary empty.
    readDictionary(filename, dictionary);
    return dictionary;
}

std::string getStringForKey(const std::string& filename, const std::string& key)
{
    // Reads and parses the whole file on each call; for several keys, fetch the map once instead.
    // An empty stored value looks the same as a missing key.
    const Dictionary dictionary = getValueMapFromFile(filename);
    const auto it = dictionary.find(key);
    return it == dictionary.end() ? std::string() : it->second;
}

bool writeDictionary(const Dictionary& dictionary, const std::string& path)
{
    return FileUtils::getInstance()->writeStringToFile(serializeDictionary(dictionary), path);
}

} // namespace plist
} // namespace engine
