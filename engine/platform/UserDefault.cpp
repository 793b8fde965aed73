/*
 * Keeps settings as a map of strings and stores them as a line-based text file. Typed setters turn
 * values into text and meet in setText, which rewrites the whole file through the write queue on
 * each change; typed getters parse the text again and fall back to the caller's default. serialize
 * and parse define the file format and must change together, and they are static because
 * SecureStore uses them for its plaintext as well. One mutex guards the single instance, another
 * the map.
 */
#include "engine/platform/UserDefault.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <charconv>
#include <climits>
#include <cstdint>
#include <string_view>

namespace engine {
namespace {

// parse compares the whole first line with this, so changing it makes existing files count as
// corrupt.
constexpr const char* kHeader = "appshell-settings 1";
constexpr const char* kLogTag = "UserDefault";
// A backslash followed by 'e' is never produced by escaping, so no entry line can look like this.
constexpr std::string_view kTrailer = "\\end ";

std::mutex g_instanceMutex;
UserDefault* g_instance = nullptr;

// Escapes the backslash, the space, control bytes and 0x7F, which leaves the raw space and line
// break free as separators. "a b" becomes "a\x20b". Bytes from 0x80 up, such as those of UTF-8
// letters, pass unchanged; the unsigned cast keeps them from comparing as negative.
void appendEscaped(std::string& out, const std::string& text)
{
    static const char* const kHex = "0123456789ABCDEF";
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\\') {
            out += "\\\\";
        } else if (c <= 0x20 || c == 0x7F) {
            out += "\\x";
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0xF]);
        } else {
            out.push_back(ch);
        }
    }
}

// Accepts only the upper-case digits that appendEscaped writes; -1 marks anything else.
int hexValue(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Reverses appendEscaped and refuses what it could not have written. On false, out holds the part
// decoded so far.
bool unescape(std::string_view text, std::string& out)
{
    out.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\\') {
            const auto u = static_cast<unsigned char>(c);
            if (u <= 0x20 || u == 0x7F) {
                return false; // a raw space or control byte was never written by us
            }
            out.push_back(c);
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '\\') {
            out.push_back('\\');
            i += 1;
            continue;
        }
        // Needs two digits after the 'x'. "\x20" gives (2 << 4) | 0 = 32, a space; i moves by 3
        // here and by 1 in the loop, four characters in all.
        if (i + 3 < text.size() && text[i + 1] == 'x') {
            const int hi = hexValue(text[i + 2]);
            const int lo = hexValue(text[i + 3]);
            if (hi < 0 || lo < 0) {
                return false;
            }
            out.push_back(static_cast<char>((hi << 4) | lo));
            i += 3;
            continue;
        }
        return false;
    }
    return true;
}

template <typename T>
bool parseNumber(const std::string& text, T& out)
{
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (first != last && *first == '+') {
        ++first; // from_chars refuses a leading plus; a hand-edited file may have one
    }
    // The whole text must be a number: "12px" stops at 'p' and is refused, as are empty text and a
    // value out of range for T. from_chars ignores the locale, so the decimal sign is a point
    // everywhere.
    const auto [ptr, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && ptr == last && first != last;
}

template <typename T>
std::string formatNumber(T value)
{
    char buffer[64];
    // to_chars without a precision writes the shortest text that reads back as the same value, so
    // 0.1f gives "0.1".
    const auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, ptr) : std::string("0");
}

void logError(const std::string& text)
{
    engine::log::write(engine::log::Priority::Error, kLogTag, "[Error]UserDefault " + text);
}

} // namespace

UserDefault* UserDefault::getInstance()
{
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    if (g_instance == nullptr) {
        g_instance = new UserDefault;
    }
    return g_instance;
}

void UserDefault::destroyInstance()
{
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    // What was set before is on the disk when the store is opened again.
    FileUtils::getInstance()->waitForWrites();
    delete g_instance;
    g_instance = nullptr;
}

UserDefault::UserDefault()
    : m_path(FileUtils::getInstance()->getWritablePath() + kFileName)
{
    load();
}

void UserDefault::load()
{
    // Temporary files of interrupted writes are cleared before the real file is read.
    FileUtils::removeLeftoverTempFiles(m_path);
    FileUtils* files = FileUtils::getInstance();
    if (!files->isFileExist(m_path)) {
        return;
    }
    const std::string text = files->getStringFromFile(m_path);
    if (parse(text, m_values)) {
        return;
    }
    m_values.clear();
    // The damaged file gets another name so that the next change does not write over it.
    const std::string aside = m_path + ".corrupt";
    if (files->renameFile(m_path, aside)) {
        logError("settings file is corrupt; moved to " + aside + ", starting empty");
    } else {
        logError("settings file is corrupt and could not be moved aside; starting empty");
    }
}

// A map with "a" set to "1" gives the header line, "a 1" and "\end 1". The map's order makes equal
// maps give equal text.
std::string UserDefault::serialize(const std::map<std::string, std::string>& values)
{
    std::string text = kHeader;
    text.push_back('\n');
    for (const auto& [key, value] : values) {
        appendEscaped(text, key);
        text.push_back(' ');
        appendEscaped(text, value);
        text.push_back('\n');
    }
    // The count lets parse notice a file that was cut short or lost lines.
    text += std::string(kTrailer) + std::to_string(values.size()) + "\n";
    return text;
}

// Collects into a local map and hands it over only when the trailer checks out, so out is empty
// after a failure, not half filled.
bool UserDefault::parse(const std::string& text, std::map<std::string, std::string>& out)
{
    out.clear();
    std::map<std::string, std::string> parsed;
    std::string_view rest(text);

    auto nextLine = [&rest](std::string_view& line) {
        const size_t nl = rest.find('\n');
        if (nl == std::string_view::npos) {
            return false; // every line, the last one too, ends with a line break
        }
        line = rest.substr(0, nl);
        rest.remove_prefix(nl + 1);
        return true;
    };

    std::string_view line;
    if (!nextLine(line) || line != kHeader) {
        return false;
    }
    for (;;) {
        if (!nextLine(line)) {
            return false;
        }
        // Tested before the line is taken as an entry, since the trailer contains a space too. The
        // count must match the entries read, and nothing may follow the trailer.
        if (line.substr(0, kTrailer.size()) == kTrailer) {
            size_t count = 0;
            const std::string_view digits = line.substr(kTrailer.size());
            const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
            if (ec != std::errc() || ptr != digits.data() + digits.size() || count != parsed.size() || !rest.empty()) {
                return false;
            }
            out = std::move(parsed);
            return true;
        }
        // Escaped keys contain no space, so the first one ends the key. An empty value leaves a
        // line ending in that space; a second raw space makes unescape fail.
        const size_t space = line.find(' ');
        if (space == std::string_view::npos) {
            return false;
        }
        std::string key;
        std::string value;
        // A key that appears twice makes emplace report false, and the file is refused.
        if (!unescape(line.substr(0, space), key) || !unescape(line.substr(space + 1), value)
            || !parsed.emplace(std::move(key), std::move(value)).second) {
            return false;
        }
    }
}

// Copies the text out under the lock, so the getters parse it without holding the mutex. A miss
// leaves out as it was.
bool UserDefault::lookup(const std::string& key, std::string& out) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_values.find(key);
    if (it == m_values.end()) {
        return false;
    }
    out = it->second;
    return true;
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) const
{
    std::string text;
    if (!lookup(key, text)) {
        return defaultValue;
    }
    if (text == "true" || text == "1") {
        return true;
    }
    if (text == "false" || text == "0") {
        return false;
    }
    // Text that is neither form of true or false, such as "yes", counts as not set.
    return defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) const
{
    std::string text;
    int value = 0;
    // A stored "1.5" gives the default rather than 1, because parsing stops at the point; so does
    // a number too large for int.
    return lookup(key, text) && parseNumber(text, value) ? value : defaultValue;
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) const
{
    std::string text;
    float value = 0;
    return lookup(key, text) && parseNumber(text, value) ? value : defaultValue;
}

double UserDefault::getDoubleForKey(const std::string& key, double defaultValue) const
{
    std::string text;
    double value = 0;
    return lookup(key, text) && parseNumber(text, value) ? value : defaultValue;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) const
{
    std::string text;
    return lookup(key, text) ? text : defaultValue;
}

bool UserDefault::isKeyExist(const std::string& key) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_values.count(key) != 0;
}

// Takes the mutex itself, so it must not be called with the lock held. Changing the map and
// queueing the file under one lock keeps the writes in the order of the changes.
void UserDefault::setText(const std::string& key, std::string value)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_values[key] = std::move(value);
    flushLocked();
}

void UserDefault::setBoolForKey(const std::string& key, bool value)
{
    setText(key, value ? "true" : "false");
}

void UserDefault::setIntegerForKey(const std::string& key, int value)
{
    setText(key, std::to_string(value));
}

void UserDefault::setFloatForKey(const std::string& key, float value)
{
    // Formatted as a float, not widened to double first, which would store the extra digits of the
    // conversion.
    setText(key, formatNumber(value));
}

void UserDefault::setDoubleForKey(const std::string& key, double value)
{
    setText(key, formatNumber(value));
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value)
{
    setText(key, value);
}

void UserDefault::deleteValueForKey(const std::string& key)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Deleting an absent key changes nothing, so no write is queued.
    if (m_values.erase(key) != 0) {
        flushLocked();
    }
}

bool UserDefault::flush()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return flushLocked();
}

// The caller holds m_mutex. True means that the write was queued, not that the file is on the
// disk; destroyInstance is what waits for that.
bool UserDefault::flushLocked()
{
    // The fsyncs of a write can take seconds on a busy disk: the writer thread waits for them, the
    // frame loop never does. The file text is made here, so it is the state of this moment.
    const std::string text = serialize(m_values);
    FileUtils::getInstance()->writeDataToFileLater(std::vector<unsigned char>(text.begin(), text.end()), m_path, false,
                                                   kLogTag);
    return true;
}

} // namespace engine
