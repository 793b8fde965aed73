#pragma once
// Text and number utilities shared by every screen and controller: UTF-8 stepping and widths,
// conversions between program text (UTF-8) and the UTF-16 fields of wire records, MD5 text,
// regular-expression checks, trimming and splitting, host-name resolution, short amount texts
// and the face-image file.
//
// UTF-16 fields are handled through their bytes (memcpy per unit, host byte order), so a field
// of a packed record may be passed even when it is not 2-byte aligned. Every conversion is
// bounded by the field's unit count: a field need not end with a zero unit. Malformed UTF-8 and
// unpaired surrogates become U+FFFD; nothing is read past the input.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// Length of the UTF-8 sequence that starts with this byte: 1 below 0x80, 2 for 0xC0-0xDF, 3 for
// 0xE0-0xEF, 4 for 0xF0-0xF7; a continuation byte (0x80-0xBF) and a byte that can never start a
// sequence (0xF8-0xFF) count 1, so stepping always moves forward one character per byte at worst.
int getUTF8CharLength(unsigned char byte);

// From byte `position`, steps over `count` characters, stopping at the end of the text, and
// returns the number of bytes stepped over (0 for a position at or past the end).
int advancePosUTF8(const std::string& text, int position, int count);

// Width in points of the text in one line with that font and size (engine::measureTextWidth).
float getUTF8StringWidth(const std::string& text, const std::string& font, float size);

// The text when it fits in maxWidth (out untouched); otherwise the longest "first k characters
// + ..." (k >= 3, prefix shorter than the text) that fits, or the 3-character one when none
// does, stored in out and returned. A too-wide text of three characters or fewer leaves out
// unchanged and returns it.
std::string getStrWithWidthLimit(const std::string& text, float maxWidth, const std::string& font, float size,
                                 std::string& out);

// Short amount text with the units 万, 亿 and 万亿 (see Util::numToShortString); does not log.
std::string numToShortStringWithUnit(long long amount);

template <typename Unit>
inline constexpr bool kIsUtf16Unit = std::is_integral_v<Unit> && sizeof(Unit) == 2;

class Util {
public:
    // ---- UTF-8 <-> UTF-16 ----

    // Converts UTF-8 to UTF-16 into a field of `fieldUnits` units that the caller has
    // zero-filled. At most fieldUnits - 1 units are copied so a zero unit always ends the text;
    // a longer text is cut, never inside a surrogate pair. Returns 1.
    static int createTCHARWithString(const std::string& text, void* field, size_t fieldUnits);
    template <typename Unit, size_t N>
        requires kIsUtf16Unit<Unit>
    static int createTCHARWithString(const std::string& text, Unit (&field)[N])
    {
        return createTCHARWithString(text, static_cast<void*>(field), N);
    }

    // A UTF-16 field converted to UTF-8, up to its first zero unit or its last unit.
    static std::string getStringWithTChar(const void* field, size_t fieldUnits);
    template <typename Unit, size_t N>
        requires kIsUtf16Unit<Unit>
    static std::string getStringWithTChar(const Unit (&field)[N])
    {
        return getStringWithTChar(static_cast<const void*>(field), N);
    }
    static std::string TCHARToChar(const void* field, size_t fieldUnits);
    template <typename Unit, size_t N>
        requires kIsUtf16Unit<Unit>
    static std::string TCHARToChar(const Unit (&field)[N])
    {
        return getStringWithTChar(static_cast<const void*>(field), N);
    }
    // The same for a UTF-16 string object (up to its first zero unit).
    static std::string getStringWithTCharShort(const std::u16string& text);

    // Whole-text conversions behind the field functions.
    static std::u16string utf8ToUtf16(std::string_view text);
    static std::string utf16ToUtf8(std::u16string_view units);

    // Program texts are UTF-8 already: both return an unchanged copy.
    static std::string UnicodeToUTF8(const std::string& text);
    static std::string UTF8ToUnicode(const std::string& text);

    // ---- digests, checks, text pieces ----

    // MD5 of the text's bytes as 32 upper-case hexadecimal digits.
    static std::string strToMd5Str(const std::string& text);

    // True when the POSIX extended expression matches somewhere in the text, compared byte by
    // byte (the "C" locale, on every thread). A text of 100 bytes or more, or one holding a zero
    // byte, is refused (false), as is a pattern that does not compile.
    static bool checkRegex(const std::string& text, const std::string& pattern);
    static constexpr size_t kRegexTextLimit = 100;

    // Removes leading and trailing U+0020 spaces in place.
    static std::string& trim(std::string& text);

    // Appends the pieces between occurrences of the delimiter, and always the piece after the
    // last one; after an occurrence the search resumes one byte after its start. An empty
    // delimiter gives the whole text as one piece.
    static void split(const std::string& text, const std::string& delimiter, std::vector<std::string>& out);

    // First IPv4 address of the name as "a.b.c.d"; the name itself when it does not resolve. A
    // dotted address comes back unchanged. It blocks: the connection workers call it, never the
    // main thread.
    static std::string getIpByHostName(const std::string& name);

    // Short amount text: below 5 digits the number itself; else four kept digits with 万 (5-8
    // digits), 亿 (9-12) or 万亿 (13 and more, whose integer part is the first L-12 digits);
    // truncated, trailing fraction zeros dropped; negative amounts give "0000". Logs the result.
    static std::string numToShortString(long long amount);

    // ---- files ----

    // Writes the image bytes as "<faceKey>.png" in the writable folder (replacing any older
    // one), after making sure the writable folder is a search path. Failures are silent.
    static void saveCustomFaceImage(const void* bytes, size_t count, unsigned int faceKey);
    static std::string customFaceImagePath(unsigned int faceKey);

    // ---- small device answers ----

    static int getDeviceType() { return 16; }
    static int getDeviceMD5(void* field);
    static int gameRoomType(unsigned int flags);

    // ---- calls into the application's Java part ----
    // Declared and defined with the Java bridge.
    // Each looks its static method up first; when it is missing (or there is no Java VM) the
    // listed default applies and nothing is called. Defined in UtilJava.cpp.
    static constexpr const char* kActivityClass = "org/appshell/cpp/AppActivity";
    static constexpr const char* kDeviceClass = "org/appshell/cpp/ZTUtil";
    static constexpr const char* kAppListClass = "org/appshell/cpp/AppList";

    static void vibrate();
    // 100 when the Java side cannot be asked.
    static int getSignal();
    static int getBattery();
    // Empty when the Java side cannot be asked. The device ID is logged masked.
    static std::string getUniqueCode();
    static std::string getPhoneNumber();
    static void keepScreenOn(bool on);
    static void upgrade(const std::string& packagePath);
    // JSON text of the installed apps; empty when missing. Logged by its size only.
    static std::string getAppList();
    static void openApp(const std::string& launchText);
    static void iPay(const std::string& first, const std::string& second);
    static void weixinShare(const std::string& text);
    // The games' invitation: title, description, then the link the invitation opens.
    static void weChatInvite(const std::string& title, const std::string& description, const std::string& link);
    static void weChatResultShare(const std::string& first, const std::string& second, const std::string& third);

    // A text as the log may show it: the first two and last two characters of a text of eight
    // bytes or more, the rest starred, with the length.
    static std::string maskForLog(const std::string& text);
};
