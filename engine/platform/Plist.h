#pragma once
// Property lists in their XML form: one reader for every plist the client loads.
//
// PlistValue is the whole tree (dictionaries, arrays, strings, numbers, booleans) as sprite sheets
// need it. The dictionary functions serve the flat settings files ("configure.xml",
// "loginLog.xml"): an XML <plist> whose top element is one <dict> of <key>/<value> pairs, kept as
// text. Keys and values are UTF-8; the usual XML entities, numeric character references and CDATA
// sections are decoded. A dictionary is written back as <string> values, atomically.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class PlistValue {
public:
    enum class Type { None, String, Integer, Real, Bool, Array, Dict };

    PlistValue() = default;

    Type type() const { return m_type; }
    bool isDict() const { return m_type == Type::Dict; }
    bool isArray() const { return m_type == Type::Array; }

    // Scalars convert leniently: a number written as a string reads as that number and the reverse.
    std::string asString() const;
    double asDouble() const;
    int asInt() const;
    bool asBool() const;

    // Dictionary access; a missing key gives a value of type None.
    const PlistValue& operator[](const std::string& key) const;
    bool has(const std::string& key) const;
    const std::vector<std::pair<std::string, PlistValue>>& entries() const { return m_dict; }

    const std::vector<PlistValue>& items() const { return m_array; }

    static PlistValue makeString(std::string s, Type t = Type::String);
    static PlistValue makeBool(bool b);
    static PlistValue makeArray(std::vector<PlistValue> items);
    static PlistValue makeDict(std::vector<std::pair<std::string, PlistValue>> entries);

private:
    Type m_type = Type::None;
    std::string m_scalar;
    std::vector<PlistValue> m_array;
    std::vector<std::pair<std::string, PlistValue>> m_dict;   // in file order
};

// Parses the XML form of a property list; returns false with a reason on malformed text. Nesting
// deeper than 32 levels is refused.
bool parsePlist(std::string_view xml, PlistValue& out, std::string& error);

namespace plist {

using Dictionary = std::map<std::string, std::string>;

// Parses a dictionary document; the <plist> wrapper may be left out. <string>, <integer>,
// <real>, <date> and <data> give their content, <true/> and <false/> give "true" and "false";
// nested <dict> and <array> values are skipped. On malformed input returns false and leaves
// `out` empty.
bool parseDictionary(std::string_view document, Dictionary& out);

// The document text for a dictionary.
std::string serializeDictionary(const Dictionary& dictionary);

// Reads a resource name or full path (resolved through FileUtils). Missing or malformed files
// give false and an empty `out`.
bool readDictionary(const std::string& filename, Dictionary& out);

// The dictionary of a file; empty when the file is missing or malformed.
Dictionary getValueMapFromFile(const std::string& filename);

// The text stored under a key of a file; "" when the file or the key is missing.
std::string getStringForKey(const std::string& filename, const std::string& key);

// Writes a dictionary to a full path (a relative path is taken inside the writable folder).
bool writeDictionary(const Dictionary& dictionary, const std::string& path);

} // namespace plist
} // namespace engine
