/*
 * Covers the text helpers, from UTF-8 stepping and width-limited shortening to trimming,
 * splitting, regex checks, host lookup and two small device queries. Most tests walk a table of
 * inputs and expected results. The width tests depend on a process-wide measure function, which
 * one of them replaces and must reset before it ends.
 */
#include "core/Util.h"
#include "engine/platform/TextMeasure.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Utf8Steps, CharLengthFromTheLeadByte)
{
    struct Case {
        unsigned char byte;
        int length;
    };
    // Continuation bytes (0x80 to 0xBF) and 0xF8 upwards start no character, yet count as 1, so a
    // loop stepping by this length still moves forward on malformed text.
    const Case cases[] = {
        {0x00, 1}, {0x41, 1}, {0x7F, 1}, {0x80, 1}, {0xBF, 1}, {0xC0, 2}, {0xDF, 2},
        {0xE0, 3}, {0xEF, 3}, {0xF0, 4}, {0xF7, 4}, {0xF8, 1}, {0xFF, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(getUTF8CharLength(c.byte), c.length) << int(c.byte);
    }
}

TEST(Utf8Steps, AdvanceStopsAtTheEndOfTheText)
{
    const std::string text = "a中😀b"; // 1 + 3 + 4 + 1 bytes
    struct Case {
        int position;
        int count;
        int bytes;
    };
    // The result is a byte distance from the position, not a new position: from 4, two characters
    // are 4 + 1 = 5 bytes. Positions outside the text and negative counts give 0.
    const Case cases[] = {
        {0, 0, 0}, {0, 1, 1}, {0, 2, 4}, {0, 3, 8}, {0, 4, 9}, {0, 99, 9},
        {1, 1, 3}, {4, 2, 5}, {8, 5, 1}, {9, 1, 0}, {50, 1, 0}, {-1, 1, 0}, {0, -2, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(advancePosUTF8(text, c.position, c.count), c.bytes) << c.position << "," << c.count;
    }
    // A lead byte that promises more bytes than remain steps only to the end.
    EXPECT_EQ(advancePosUTF8(std::string("ab\xE4"), 2, 1), 1);
    // The lead byte asks for 4 bytes but 2 remain; the first step takes both and the other two
    // steps add nothing.
    EXPECT_EQ(advancePosUTF8(std::string("\xF0\x9F"), 0, 3), 2);
}

TEST(WidthLimit, CutsToTheLongestFittingPrefixWithEllipsis)
{
    // Stand-in measure at size 10: ASCII 5 points, other characters 10, "..." 15.
    struct Case {
        const char* text;
        float maxWidth;
        const char* result;
    };
    const Case cases[] = {
        {"abcdef", 30.0f, "abcdef"},         // fits exactly
        {"abcdefg", 30.0f, "abc..."},        // 15 + 15
        {"abcdefghij", 40.0f, "abcde..."},
        {"中文昵称很长", 45.0f, "中文昵..."},  // 30 + 15
        {"中文昵称很长", 10.0f, "中文昵..."},  // even 3 characters are too wide: that candidate
    };
    for (const Case& c : cases) {
        // The marker tells an output that was not written from one that was cleared.
        std::string out = "untouched";
        const std::string result = getStrWithWidthLimit(c.text, c.maxWidth, "Arial", 10.0f, out);
        EXPECT_EQ(result, c.result) << c.text << " @" << c.maxWidth;
        if (std::string(c.text) == c.result) {
            EXPECT_EQ(out, "untouched") << "a fitting text leaves out alone";
        } else {
            EXPECT_EQ(out, c.result);
        }
    }
}

TEST(WidthLimit, LongestFittingCandidateWinsAndShortTextsLeaveOutUnchanged)
{
    std::string out;
    // The whole text is 60 points wide, while four characters and the dots take 40 + 15 = 55,
    // which still fits because the limit is inclusive.
    EXPECT_EQ(getStrWithWidthLimit("中文昵称很长", 55.0f, "Arial", 10.0f, out), "中文昵称...");

    testsupport::LogCapture log;
    out = "previous";
    // At 30 points the text is too wide for 5, and its three characters leave nothing to drop, so
    // no shortened form is stored. The return value is then whatever the caller had in the output
    // string.
    EXPECT_EQ(getStrWithWidthLimit("中文字", 5.0f, "Arial", 10.0f, out), "previous");
    EXPECT_EQ(out, "previous");
    EXPECT_TRUE(log.contains("getStrWithWidthLimit, str=中文字, ret=previous"));

    // The installed renderer measure is what decides.
    engine::setTextMeasureFunction([](std::string_view text, std::string_view, float) {
        return static_cast<float>(text.size());
    });
    out.clear();
    // The measure now counts bytes: 8 exceed 7, while "abcd" plus three dots is exactly 7.
    EXPECT_EQ(getStrWithWidthLimit("abcdefgh", 7.0f, "Arial", 10.0f, out), "abcd...");
    EXPECT_FLOAT_EQ(getUTF8StringWidth("abc", "Arial", 99.0f), 3.0f);
    // The installed function outlives the test body, so it is removed for the tests that follow.
    // The checks above are EXPECT and not ASSERT, which means a failure among them still reaches
    // this line.
    engine::setTextMeasureFunction(nullptr);
}

TEST(Trim, RemovesOnlyOuterSpaces)
{
    struct Case {
        std::string text;
        std::string trimmed;
    };
    const Case cases[] = {
        {"  a b  ", "a b"},
        {"", ""},
        {"    ", ""},
        {"a", "a"},
        {" a", "a"},
        {"a ", "a"},
        {"\ta\n", "\ta\n"}, // tabs and line breaks are not spaces here
        {"　中文　", "　中文　"}, // nor is the ideographic space
    };
    for (Case c : cases) {
        std::string text = c.text;
        std::string& same = Util::trim(text);
        // Trimming works in place and hands back its own argument, so the result is valid only as
        // long as that string.
        EXPECT_EQ(&same, &text);
        EXPECT_EQ(text, c.trimmed) << '"' << c.text << '"';
    }
}

TEST(Split, PiecesBetweenDelimitersAndAlwaysTheLastOne)
{
    using Pieces = std::vector<std::string>;
    struct Case {
        std::string text;
        std::string delimiter;
        Pieces pieces;
    };
    const Case cases[] = {
        {"a||b", "|", {"a", "", "b"}},
        {"", "|", {""}},
        {"a", "|", {"a"}},
        {"a|", "|", {"a", ""}},
        {"|a", "|", {"", "a"}},
        {"|", "|", {"", ""}},
        {"1|2|3", "|", {"1", "2", "3"}},
        {"中|文", "|", {"中", "文"}},
        // After an occurrence the search resumes one byte after its start.
        {"a::b", "::", {"a", ":b"}},
        {"a::::b", "::", {"a", "", "", ":b"}},
        {"abc", "", {"abc"}},
    };
    // Tracing "a::::b" with "::": matches at 1, 2 and 3 give "a", "" and "", and the search from 4
    // finds no more, leaving ":b". Multi-byte delimiters thus leave their tail in the next piece.
    for (const Case& c : cases) {
        Pieces out;
        Util::split(c.text, c.delimiter, out);
        EXPECT_EQ(out, c.pieces) << '"' << c.text << "\" at \"" << c.delimiter << '"';
    }
    Pieces out = {"kept"};
    Util::split("x|y", "|", out);
    EXPECT_EQ(out, (Pieces{"kept", "x", "y"})) << "pieces are appended";
}

TEST(Regex, ExtendedSearchWithTheAccountRules)
{
    // Each branch is anchored at both ends, so a name is all Chinese characters or all ASCII
    // letters, digits and underscores; a mixture such as "中文abc" fits neither.
    const std::string account = "(^[一-鿿]+$)|(^[a-zA-Z0-9_]+$)";
    struct Case {
        std::string text;
        std::string pattern;
        bool matches;
    };
    // The last rows set the limits of the input: 99 bytes are searched but 100 are refused, and
    // bytes after an embedded zero still count, so "ab\0cd" does not match "^ab$".
    const Case cases[] = {
        {"player_01", account, true},
        {"中文名字", account, true},
        {"中文abc", account, false},
        {"bad name", account, false},
        {"😀😀", account, false},
        {"", account, false},
        {"abc123", "^[0-9a-z]+$", true},
        {"abc-123", "^[0-9a-z]+$", false},
        {"xx42yy", "[0-9]+", true},        // a search, not anchored
        {"anything", "(", false},           // does not compile
        {std::string(99, 'a'), "^a+$", true},
        {std::string(100, 'a'), "^a+$", false},
        {std::string("ab\0cd", 5), "^ab$", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Util::checkRegex(c.text, c.pattern), c.matches) << c.text.size() << " " << c.pattern;
    }
}

TEST(HostName, DottedAddressesPassAndFailuresReturnTheName)
{
    EXPECT_EQ(Util::getIpByHostName("192.168.1.200"), "192.168.1.200");
    EXPECT_EQ(Util::getIpByHostName("255.0.10.1"), "255.0.10.1") << "bytes are unsigned";
    EXPECT_EQ(Util::getIpByHostName("localhost"), "127.0.0.1");
    // An empty name fails to resolve, and returning the name then gives an empty string.
    EXPECT_EQ(Util::getIpByHostName(""), "");
}

TEST(DeviceAnswers, RoomTypeFromFlags)
{
    EXPECT_EQ(Util::gameRoomType(0), 0);
    EXPECT_EQ(Util::gameRoomType(1u << 24), 1);
    EXPECT_EQ(Util::gameRoomType(1u << 25), 2);
    // Bit 24 is tested ahead of bit 25, so a room with both set is type 1; other bits have no
    // influence.
    EXPECT_EQ(Util::gameRoomType((1u << 24) | (1u << 25)), 1);
    EXPECT_EQ(Util::gameRoomType(~((1u << 24) | (1u << 25))), 0);
    EXPECT_EQ(Util::getDeviceType(), 16);
}

} // namespace
