#include "engine/platform/Plist.h"

#include "engine/base/Utf8.h"
#include "engine/platform/FileUtils.h"

#include <cstdint>

namespace engine::plist {
namespace {

struct Tag {
    std::string name;
    bool closing = false;
    bool selfClosing = false;
};

// A forward-only reader over the document; every step checks the remaining length.
class Parser {
public:
    explicit Parser(std::string_view doc) : m_doc(doc) {}

    bool atEnd() const { return m_pos >= m_doc.size(); }
    bool startsWith(std::string_view s) const { return m_doc.substr(m_pos, s.size()) == s; }

    void skipSpace()
    {
        while (!atEnd() && isSpace(m_doc[m_pos])) {
            ++m_pos;
        }
    }

    // Skips white space, comments, processing instructions and declarations.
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

    bool readTag(Tag& tag)
    {
        if (atEnd() || m_doc[m_pos] != '<') {
            return false;
        }
        ++m_pos;
        tag = Tag{};
        if (!atEnd() && m_doc[m_pos] == '/') {
            tag.closing = true;
            ++m_pos;
        }
        while (!atEnd() && isNameChar(m_doc[m_pos])) {
            tag.name.push_back(m_doc[m_pos++]);
        }
        if (tag.name.empty()) {
            return false;
        }
        // Attributes are skipped, with quoted values taken as a whole.
        while (!atEnd()) {
            const char c = m_doc[m_pos];
            if (c == '>') {
                ++m_pos;
                return true;
            }
            if (c == '/' && m_pos + 1 < m_doc.size() && m_doc[m_pos + 1] == '>' && !tag.closing) {
                tag.selfClosing = true;
                m_pos += 2;
                return true;
            }
            if (c == '"' || c == '\'') {
                const size_t end = m_doc.find(c, m_pos + 1);
                if (end == std::string_view::npos) {
                    return false;
                }
                m_pos = end + 1;
                continue;
            }
            if (c == '<') {
                return false;
            }
            ++m_pos;
        }
        return false;
    }

    // Character data up to the next tag, with entities decoded and CDATA sections taken raw.
    bool readText(std::string& out)
    {
        out.clear();
        while (!atEnd()) {
            const char c = m_doc[m_pos];
            if (c == '<') {
                if (startsWith("<![CDATA[")) {
                    const size_t end = m_doc.find("]]>", m_pos + 9);
                    if (end == std::string_view::npos) {
                        return false;
                    }
                    out.append(m_doc.substr(m_pos + 9, end - (m_pos + 9)));
                    m_pos = end + 3;
                    continue;
                }
                if (startsWith("<!--")) {
                    if (!skipPast("-->")) {
                        return false;
                    }
                    continue;
                }
                return true;
            }
            if (c == '&') {
                if (!readEntity(out)) {
                    return false;
                }
                continue;
            }
            out.push_back(c);
            ++m_pos;
        }
        return false; // text must be closed by a tag
    }

    // <name>text</name>, the opening tag already read.
    bool readElementText(const std::string& name, std::string& out)
    {
        if (!readText(out)) {
            return false;
        }
        Tag close;
        return readTag(close) && close.closing && close.name == name;
    }

    // Skips the content of an element whose opening tag was read, through its closing tag.
    bool skipElement(const std::string& name)
    {
        int depth = 1;
        std::string ignored;
        while (depth > 0) {
            if (!readText(ignored)) {
                return false;
            }
            Tag tag;
            if (!readTag(tag)) {
                return false;
            }
            if (tag.closing) {
                --depth;
                if (depth == 0 && tag.name != name) {
                    return false;
                }
            } else if (!tag.selfClosing) {
                ++depth;
            }
            if (depth > 256) {
                return false;
            }
        }
        return true;
    }

private:
    static bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
    static bool isNameChar(char c)
    {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == ':'
            || c == '-' || c == '.';
    }

    bool skipPast(std::string_view marker)
    {
        const size_t end = m_doc.find(marker, m_pos);
        if (end == std::string_view::npos) {
            return false;
        }
        m_pos = end + marker.size();
        return true;
    }

    bool skipDeclaration()
    {
        int brackets = 0;
        for (m_pos += 2; !atEnd(); ++m_pos) {
            const char c = m_doc[m_pos];
            if (c == '[') {
                ++brackets;
            } else if (c == ']') {
                --brackets;
            } else if (c == '>' && brackets <= 0) {
                ++m_pos;
                return true;
            }
        }
        return false;
    }

    bool readEntity(std::string& out)
    {
        const size_t semi = m_doc.find(';', m_pos);
        if (semi == std::string_view::npos || semi - m_pos > 12) {
            return false;
        }
        const std::string_view name = m_doc.substr(m_pos + 1, semi - m_pos - 1);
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
                return false;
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
                    return false;
                }
                cp = cp * (hex ? 16u : 10u) + v;
                if (cp > 0x10FFFF) {
                    return false;
                }
            }
            if (cp >= 0xD800 && cp <= 0xDFFF) {
                return false;
            }
            utf8::append(out, cp);
        } else {
            return false;
        }
        return true;
    }

    std::string_view m_doc;
    size_t m_pos = 0;
};

bool parseEntries(Parser& p, Dictionary& out)
{
    for (;;) {
        if (!p.skipMisc()) {
            return false;
        }
        Tag tag;
        if (!p.readTag(tag)) {
            return false;
        }
        if (tag.closing) {
            return tag.name == "dict";
        }
        if (tag.name != "key") {
            return false;
        }
        std::string key;
        if (!tag.selfClosing && !p.readElementText("key", key)) {
            return false;
        }
        if (!p.skipMisc()) {
            return false;
        }
        Tag value;
        if (!p.readTag(value) || value.closing) {
            return false;
        }
        std::string text;
        if (value.name == "true" || value.name == "false") {
            if (!value.selfClosing && !p.readElementText(value.name, text)) {
                return false;
            }
            out[key] = value.name;
        } else if (value.name == "string" || value.name == "integer" || value.name == "real"
                   || value.name == "date" || value.name == "data") {
            if (!value.selfClosing && !p.readElementText(value.name, text)) {
                return false;
            }
            out[key] = text;
        } else if (value.name == "dict" || value.name == "array") {
            if (!value.selfClosing && !p.skipElement(value.name)) {
                return false;
            }
        } else {
            return false;
        }
    }
}

void appendEscaped(std::string& out, const std::string& text)
{
    static const char* const kHex = "0123456789ABCDEF";
    for (const char ch : text) {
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

bool parseDictionary(std::string_view document, Dictionary& out)
{
    out.clear();
    Parser p(document);
    Dictionary parsed;
    if (!p.skipMisc()) {
        return false;
    }
    Tag tag;
    if (!p.readTag(tag) || tag.closing) {
        return false;
    }
    const bool wrapped = tag.name == "plist";
    if (wrapped) {
        if (tag.selfClosing || !p.skipMisc() || !p.readTag(tag) || tag.closing) {
            return false;
        }
    }
    if (tag.name != "dict") {
        return false;
    }
    if (!tag.selfClosing && !parseEntries(p, parsed)) {
        return false;
    }
    if (wrapped) {
        Tag close;
        if (!p.skipMisc() || !p.readTag(close) || !close.closing || close.name != "plist") {
            return false;
        }
    }
    if (!p.skipMisc() || !p.atEnd()) {
        return false;
    }
    out = std::move(parsed);
    return true;
}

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
    readDictionary(filename, dictionary);
    return dictionary;
}

std::string getStringForKey(const std::string& filename, const std::string& key)
{
    const Dictionary dictionary = getValueMapFromFile(filename);
    const auto it = dictionary.find(key);
    return it == dictionary.end() ? std::string() : it->second;
}

bool writeDictionary(const Dictionary& dictionary, const std::string& path)
{
    return FileUtils::getInstance()->writeStringToFile(serializeDictionary(dictionary), path);
}

} // namespace engine::plist
