#pragma once
// A property-list value tree (XML form): dictionaries, arrays, strings, numbers and booleans, as
// sprite sheets need them. Sheets nest dictionaries (frames, metadata) and carry geometry strings
// like "{{2,4},{30,40}}", so they need more than the flat key-value reader of the settings files.

#include <map>
#include <memory>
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

// "{x,y}" -> two numbers; "{{x,y},{w,h}}" -> four. Returns false on anything else.
bool parsePlistPoint(std::string_view text, float& x, float& y);
bool parsePlistRect(std::string_view text, float& x, float& y, float& w, float& h);

} // namespace engine
