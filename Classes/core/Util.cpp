#include "core/Util.h"

#include "core/CMd5.h"
#include "core/ZTLog.h"
#include "engine/base/Utf8.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/TextMeasure.h"

#include <cstdio>
#include <cstring>

#include <arpa/inet.h>
#include <locale.h>
#include <netdb.h>
#include <regex.h>
#include <sys/socket.h>

namespace {

// The units of a field up to (not including) its first zero unit, read byte-wise so the field
// need not be aligned.
std::u16string readField(const void* field, size_t fieldUnits)
{
    std::u16string units;
    if (field == nullptr) {
        return units;
    }
    const auto* bytes = static_cast<const unsigned char*>(field);
    for (size_t i = 0; i < fieldUnits; ++i) {
        char16_t u = 0;
        std::memcpy(&u, bytes + 2 * i, sizeof u);
        if (u == 0) {
            break;
        }
        units.push_back(u);
    }
    return units;
}

// Shared by both amount functions.
std::string shortAmount(long long amount)
{
    if (amount < 0) {
        return "0000";
    }
    const std::string t = std::to_string(amount);
    const size_t length = t.size();
    if (length < 5) {
        return t;
    }
    const char* unit = length <= 8 ? "万" : length <= 12 ? "亿" : "万亿";
    // Up to 12 digits the integer part is the first (L mod 4, or 4) of the four kept digits.
    // From 13 digits on it is everything above 10^12, so that 17 digits and more still read
    // as the right amount of 万亿; a fraction remains only while that part is under 4 digits.
    size_t integerDigits = 0;
    if (length <= 12) {
        integerDigits = length % 4 == 0 ? 4 : length % 4;
    } else {
        integerDigits = length - 12;
    }
    std::string text = t.substr(0, integerDigits);
    std::string fraction = integerDigits < 4 ? t.substr(integerDigits, 4 - integerDigits) : std::string();
    while (!fraction.empty() && fraction.back() == '0') {
        fraction.pop_back();
    }
    if (!fraction.empty()) {
        text += "." + fraction;
    }
    return text + unit;
}

// The checks match bytes in the "C" locale whatever the process locale is. The expressions in use
// put Chinese characters in ranges such as [一-鿿], which glibc refuses to compile in a UTF-8
// locale (REG_ECOLLATE); byte-wise, such a range covers the UTF-8 bytes of those characters.
locale_t byteLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

} // namespace

int getUTF8CharLength(unsigned char byte)
{
    if (byte < 0xC0) {
        return 1; // ASCII or a continuation byte
    }
    if (byte < 0xE0) {
        return 2;
    }
    if (byte < 0xF0) {
        return 3;
    }
    if (byte < 0xF8) {
        return 4;
    }
    return 1;
}

int advancePosUTF8(const std::string& text, int position, int count)
{
    if (position < 0 || count <= 0 || static_cast<size_t>(position) >= text.size()) {
        return 0;
    }
    size_t at = static_cast<size_t>(position);
    for (int k = 0; k < count && at < text.size(); ++k) {
        at += static_cast<size_t>(getUTF8CharLength(static_cast<unsigned char>(text[at])));
    }
    if (at > text.size()) {
        at = text.size();
    }
    return static_cast<int>(at - static_cast<size_t>(position));
}

float getUTF8StringWidth(const std::string& text, const std::string& font, float size)
{
    return engine::measureTextWidth(text, font, size);
}

std::string getStrWithWidthLimit(const std::string& text, float maxWidth, const std::string& font, float size,
                                 std::string& out)
{
    if (getUTF8StringWidth(text, font, size) <= maxWidth) {
        return text;
    }
    std::string best;
    size_t prefixBytes = static_cast<size_t>(advancePosUTF8(text, 0, 3));
    while (prefixBytes < text.size()) {
        std::string candidate = text.substr(0, prefixBytes) + "...";
        if (best.empty() || getUTF8StringWidth(candidate, font, size) <= maxWidth) {
            // The first (3-character) candidate is the answer even when it is too wide.
            best = std::move(candidate);
        }
        prefixBytes += static_cast<size_t>(advancePosUTF8(text, static_cast<int>(prefixBytes), 1));
    }
    if (!best.empty()) {
        out = best;
    }
    ZTInfo("Util", "getStrWithWidthLimit, str=%s, ret=%s", text.c_str(), out.c_str());
    return out;
}

std::string numToShortStringWithUnit(long long amount)
{
    return shortAmount(amount);
}

int Util::createTCHARWithString(const std::string& text, void* field, size_t fieldUnits)
{
    if (field == nullptr || fieldUnits == 0) {
        return 1;
    }
    const std::u16string units = utf8ToUtf16(text);
    size_t copy = units.size() < fieldUnits - 1 ? units.size() : fieldUnits - 1;
    if (copy > 0 && engine::utf8::isHighSurrogate(units[copy - 1])) {
        --copy; // half a pair would decode as U+FFFD
    }
    auto* bytes = static_cast<unsigned char*>(field);
    std::memcpy(bytes, units.data(), copy * sizeof(char16_t));
    // The caller's zero fill already ends the text; writing the zero unit as well keeps a
    // reused, non-zeroed field from running on into old units.
    const char16_t zero = 0;
    std::memcpy(bytes + copy * sizeof(char16_t), &zero, sizeof zero);
    return 1;
}

std::string Util::getStringWithTChar(const void* field, size_t fieldUnits)
{
    return utf16ToUtf8(readField(field, fieldUnits));
}

std::string Util::TCHARToChar(const void* field, size_t fieldUnits)
{
    return getStringWithTChar(field, fieldUnits);
}

std::string Util::getStringWithTCharShort(const std::u16string& text)
{
    const size_t zero = text.find(u'\0');
    return utf16ToUtf8(std::u16string_view(text).substr(0, zero));
}

std::u16string Util::utf8ToUtf16(std::string_view text)
{
    return engine::utf8::toUtf16(text);
}

std::string Util::utf16ToUtf8(std::u16string_view units)
{
    return engine::utf8::fromUtf16(units);
}

std::string Util::UnicodeToUTF8(const std::string& text)
{
    return text;
}

std::string Util::UTF8ToUnicode(const std::string& text)
{
    return text;
}

std::string Util::strToMd5Str(const std::string& text)
{
    static const char* const kHex = "0123456789ABCDEF";
    CMd5 md5;
    const unsigned char* digest = md5.MakeMD5(text.data(), text.size());
    std::string hex;
    hex.reserve(32);
    for (int i = 0; i < 16; ++i) {
        hex.push_back(kHex[digest[i] >> 4]);
        hex.push_back(kHex[digest[i] & 0x0F]);
    }
    return hex;
}

bool Util::checkRegex(const std::string& text, const std::string& pattern)
{
    // The checks were written for a 100-byte buffer; a longer text is refused rather than
    // silently cut, so a check can never pass on a prefix of what the user typed.
    if (text.size() >= kRegexTextLimit || text.find('\0') != std::string::npos
        || pattern.find('\0') != std::string::npos) {
        return false;
    }
    const locale_t bytes = byteLocale();
    const locale_t previous = bytes != static_cast<locale_t>(nullptr) ? uselocale(bytes) : static_cast<locale_t>(nullptr);

    bool matched = false;
    regex_t re;
    if (regcomp(&re, pattern.c_str(), REG_EXTENDED | REG_NOSUB) == 0) {
        matched = regexec(&re, text.c_str(), 0, nullptr, 0) == 0;
        regfree(&re);
    }

    if (previous != static_cast<locale_t>(nullptr)) {
        uselocale(previous);
    }
    return matched;
}

std::string& Util::trim(std::string& text)
{
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        text.clear();
        return text;
    }
    const size_t last = text.find_last_not_of(' ');
    text.erase(last + 1);
    text.erase(0, first);
    return text;
}

void Util::split(const std::string& text, const std::string& delimiter, std::vector<std::string>& out)
{
    if (delimiter.empty()) {
        out.push_back(text); // an empty delimiter "occurs" everywhere; searching would not end
        return;
    }
    size_t last = 0;
    size_t index = text.find(delimiter, last);
    while (index != std::string::npos) {
        out.push_back(text.substr(last, index - last));
        last = index + 1;
        index = text.find(delimiter, last);
    }
    out.push_back(text.substr(last));
}

std::string Util::getIpByHostName(const std::string& name)
{
    if (name.empty()) {
        return name;
    }
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* result = nullptr;
    if (getaddrinfo(name.c_str(), nullptr, &hints, &result) != 0 || result == nullptr) {
        return name;
    }
    std::string ip = name;
    for (const addrinfo* at = result; at != nullptr; at = at->ai_next) {
        if (at->ai_family == AF_INET && at->ai_addr != nullptr && at->ai_addrlen >= sizeof(sockaddr_in)) {
            sockaddr_in addr{};
            std::memcpy(&addr, at->ai_addr, sizeof addr);
            unsigned char b[4];
            std::memcpy(b, &addr.sin_addr.s_addr, 4);
            char text[16];
            std::snprintf(text, sizeof text, "%u.%u.%u.%u", b[0], b[1], b[2], b[3]);
            ip = text;
            break;
        }
    }
    freeaddrinfo(result);
    return ip;
}

std::string Util::numToShortString(long long amount)
{
    const std::string text = shortAmount(amount);
    ZTInfo("Util", "numToShortString, %lld, %s", amount, text.c_str());
    return text;
}

std::string Util::customFaceImagePath(unsigned int faceKey)
{
    std::string path = engine::FileUtils::getInstance()->getWritablePath();
    if (path.empty() || path.back() != '/') {
        path.push_back('/');
    }
    return path + std::to_string(faceKey) + ".png";
}

void Util::saveCustomFaceImage(const void* bytes, size_t count, unsigned int faceKey)
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->addSearchPath(files->getWritablePath());
    if (bytes == nullptr && count > 0) {
        return;
    }
    // The name comes from a number only, so received data can never steer the path; the write
    // replaces any older picture atomically.
    files->writeDataToFile(bytes, count, customFaceImagePath(faceKey));
}

int Util::getDeviceMD5(void* /*field*/)
{
    return 1;
}

int Util::gameRoomType(unsigned int flags)
{
    if ((flags & (1u << 24)) != 0) {
        return 1;
    }
    if ((flags & (1u << 25)) != 0) {
        return 2;
    }
    return 0;
}
