#pragma once
// Property-list dictionary files: an XML <plist> whose top element is one <dict> of
// <key>/<value> pairs ("configure.xml", "loginLog.xml").
//
// Values are kept as text: <string> and <integer>/<real> give their content, <true/> and
// <false/> give "true" and "false". Nested <dict> and <array> values are skipped. Keys and values
// are UTF-8; the usual XML entities and numeric character references are decoded. A map is
// written back as <string> values, atomically.

#include <map>
#include <string>
#include <string_view>

namespace engine::plist {

using Dictionary = std::map<std::string, std::string>;

// Parses a document. On malformed input returns false and leaves `out` empty.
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

} // namespace engine::plist
