#include "core/Util.h"

#include "engine/base/Utf8.h"
#include "engine/platform/JsonGuard.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

TEST(Utf16, RoundTripsIncludingSurrogatePairs)
{
    struct Case {
        const char* utf8;
        std::u16string utf16;
    };
    const Case cases[] = {
        {"", u""},
        {"player01", u"player01"},
        {"中文昵称", u"中文昵称"},
        {"é¢", u"\u00E9\u00A2"},
        {"😀", u"\xD83D\xDE00"},
        {"a😀b𠀀c", u"a\xD83D\xDE00" u"b\xD840\xDC00" u"c"},
        {"\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"}, // U+10FFFF, the last code point
        {"\xEF\xBF\xBD", u"\xFFFD"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Util::utf8ToUtf16(c.utf8), c.utf16) << c.utf8;
        EXPECT_EQ(Util::utf16ToUtf8(c.utf16), c.utf8) << c.utf8;

        uint16_t field[16] = {};
        EXPECT_EQ(Util::createTCHARWithString(c.utf8, field), 1);
        EXPECT_EQ(Util::getStringWithTChar(field), c.utf8);
        EXPECT_EQ(Util::TCHARToChar(field), c.utf8);
        EXPECT_EQ(Util::getStringWithTCharShort(c.utf16), c.utf8);
    }
}

TEST(Utf16, TextIsCutToLeaveOneZeroUnitAndNeverSplitsAPair)
{
    struct Case {
        const char* text;
        size_t units;      // field width
        const char* kept;  // what reads back
    };
    const Case cases[] = {
        {"abcd", 5, "abcd"},    // fits with its zero unit
        {"abcde", 5, "abcd"},   // exactly the field: the last unit stays zero
        {"abcdefgh", 5, "abcd"},
        {"中文昵称测试", 4, "中文昵"},
        {"ab😀", 4, "ab"},       // the pair would need units 2 and 3; unit 3 must stay zero
        {"a😀", 4, "a😀"},
        {"x", 1, ""},           // a one-unit field holds only the terminator
    };
    for (const Case& c : cases) {
        // Sentinel units around the field show that nothing outside it is written.
        std::vector<char16_t> buffer(c.units + 2, u'#');
        std::fill(buffer.begin() + 1, buffer.end() - 1, u'\0');
        Util::createTCHARWithString(c.text, buffer.data() + 1, c.units);
        EXPECT_EQ(buffer.front(), u'#') << c.text;
        EXPECT_EQ(buffer.back(), u'#') << c.text;
        EXPECT_EQ(buffer[c.units], u'\0') << c.text << ": the last unit of the field stays zero";
        EXPECT_EQ(Util::getStringWithTChar(buffer.data() + 1, c.units), c.kept) << c.text;
    }
    Util::createTCHARWithString("ignored", nullptr, 8);
    char16_t none[1] = {u'#'};
    Util::createTCHARWithString("ignored", none, 0);
    EXPECT_EQ(none[0], u'#') << "a zero-width field is left alone";
}

TEST(Utf16, AReusedFieldIsTerminatedAfterTheNewText)
{
    char16_t field[8] = {};
    Util::createTCHARWithString("longname", field);
    Util::createTCHARWithString("ab", field);
    EXPECT_EQ(Util::getStringWithTChar(field), "ab");
}

TEST(Utf16, AFullFieldWithoutZeroUnitIsReadOnlyToItsWidth)
{
    // A received record's field may use every unit; the text ends with the field, not with
    // whatever follows it in the record.
    struct Record {
        char16_t name[4];
        char16_t next[4];
    } record{{u'a', u'b', u'c', u'd'}, {u'X', u'Y', u'Z', 0}};
    EXPECT_EQ(Util::getStringWithTChar(record.name), "abcd");
    EXPECT_EQ(Util::getStringWithTChar(record.name, 2), "ab");
    EXPECT_EQ(Util::getStringWithTChar(record.name, 0), "");
    EXPECT_EQ(Util::getStringWithTChar(nullptr, 4), "");

    // A pair whose low half lies beyond the field is not completed from outside it.
    const char16_t cut[3] = {u'a', 0xD83D, 0xDE00};
    EXPECT_EQ(Util::getStringWithTChar(cut, 2), "a\xEF\xBF\xBD");
    const char16_t empty[4] = {};
    EXPECT_EQ(Util::getStringWithTChar(empty), "");
}

TEST(Utf16, UnalignedFieldsOfPackedRecordsWork)
{
    // Wire records are packed; a UTF-16 field may start at an odd offset.
    unsigned char record[1 + 2 * 6] = {};
    Util::createTCHARWithString("中a😀", record + 1, 6);
    char16_t expected[4] = {u'中', u'a', 0xD83D, 0xDE00};
    EXPECT_EQ(std::memcmp(record + 1, expected, sizeof expected), 0);
    EXPECT_EQ(Util::getStringWithTChar(record + 1, 6), "中a😀");
}

TEST(Utf16, MalformedUtf8BecomesReplacementWithoutReadingPastTheInput)
{
    const std::u16string R = u"\xFFFD";
    struct Case {
        std::string utf8;
        std::u16string utf16;
    };
    const Case cases[] = {
        {"\x80", R},                          // lone continuation
        {"a\xBF" "b", u"a" + R + u"b"},
        {"\xC0\x80", R + R},                  // overlong NUL
        {"\xC1\xBF", R + R},
        {"\xE0\x80\x80", R + R + R},          // overlong three-byte form
        {"\xED\xA0\x80", R + R + R},          // encoded surrogate
        {"\xF4\x90\x80\x80", R + R + R + R},  // above U+10FFFF
        {"\xF5\x80", R + R},
        {"\xFF\xFE", R + R},
        {"\xE4\xB8", R},                      // cut sequence at the end
        {"\xE4\xB8" "a", R + u"a"},           // cut sequence before ASCII
        {"\xF0\x9F\x98", R},
        {"\xE4\xB8\xAD\xE4", u"中" + R},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Util::utf8ToUtf16(c.utf8), c.utf16);
    }

    // The input ends before the sequence completes, although the completing byte follows in
    // memory: the conversion must stop at the given length.
    const char buffer[] = "\xE4\xB8\xAD";
    EXPECT_EQ(Util::utf8ToUtf16(std::string_view(buffer, 2)), R);
}

TEST(Utf16, UnpairedSurrogatesBecomeReplacement)
{
    const std::string R = "\xEF\xBF\xBD";
    struct Case {
        std::u16string utf16;
        std::string utf8;
    };
    const Case cases[] = {
        {u"\xD83D", R},
        {u"\xDE00", R},
        {u"\xDE00\xD83D", R + R},          // reversed pair
        {u"\xD83D" u"a", R + "a"},
        {u"\xD83D\xD83D\xDE00", R + "😀"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Util::utf16ToUtf8(c.utf16), c.utf8);
    }
    EXPECT_EQ(Util::getStringWithTCharShort(std::u16string(u"ab\0cd", 5)), "ab");
}

TEST(Utf8, WellFormedTextIsToldFromEveryMalformedKind)
{
    struct Case {
        const char* name;
        std::string text;
        bool valid;
    };
    const Case cases[] = {
        {"empty", "", true},
        {"ascii and CJK", "ab \xE4\xB8\xAD", true},
        {"four-byte character", "\xF0\x9F\x83\x8F", true},
        {"a genuine U+FFFD", "\xEF\xBF\xBD", true},
        {"encoded lone surrogate (from \\uDF6A)", "\xED\xBD\xAA", false},
        {"overlong slash", "\xC0\xAF", false},
        {"above U+10FFFF", "\xF4\x90\x80\x80", false},
        {"cut at the end", "ab\xE4\xB8", false},
        {"stray continuation byte", "\x80", false},
        {"cut four-byte sequence of three bytes", "\xF0\x9F\x83", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::utf8::isValid(c.text), c.valid) << c.name;
        // What the renderer hands pango: well-formed text as it is, the rest with U+FFFD.
        const std::string repaired = engine::utf8::wellFormed(c.text);
        EXPECT_TRUE(engine::utf8::isValid(repaired)) << c.name;
        EXPECT_EQ(repaired == c.text, c.valid) << c.name;
    }
    EXPECT_EQ(engine::utf8::wellFormed("a\x80" "b"), "a\xEF\xBF\xBD" "b");
}

TEST(Utf8, CheckedJsonRefusesStringsThatDecodeToMalformedText)
{
    struct Case {
        const char* text;
        engine::json::Refusal checked;
    };
    const Case cases[] = {
        {"{\"openid\":\"\\uDF6A\"}", engine::json::Refusal::MalformedString},
        {"{\"a\":[1,{\"b\":\"\\uDE00\"}]}", engine::json::Refusal::MalformedString},
        {"{\"\\uDC00\":1}", engine::json::Refusal::MalformedString},
        {"{\"pair\":\"\\uD83C\\uDCCF\",\"cjk\":\"\\u724c\"}", engine::json::Refusal::None},
    };
    for (const Case& c : cases) {
        rapidjson::Document checked;
        EXPECT_EQ(engine::json::parseUntrusted(c.text, 1024, checked, true), c.checked) << c.text;
        // Unchecked parsing (layout files) keeps what the parser made of the escapes.
        rapidjson::Document unchecked;
        EXPECT_EQ(engine::json::parseUntrusted(c.text, 1024, unchecked), engine::json::Refusal::None) << c.text;
    }
}

} // namespace
