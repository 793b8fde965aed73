/*
 * Checks the MD5 code at two levels: the helper that turns a string into an uppercase hex digest,
 * and the CMd5 object that yields 16 raw bytes. Published vectors fix the values, and a piecewise
 * run then compares Init, Update, Update, Final with a one-shot MakeMD5 of the same bytes.
 */
#include "core/CMd5.h"
#include "core/Util.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Md5, RfcTestSuiteInUpperCase)
{
    struct Case {
        const char* text;
        const char* digest;
    };
    const Case cases[] = {
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"a", "0CC175B9C0F1B6A831C399E269772661"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
        {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "D174AB98D277D9F5A5611C2C9F419D9F"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57EDF4A22BE3C955AC49DA2E2107B67A"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Util::strToMd5Str(c.text), c.digest) << '"' << c.text << '"';
    }
}

TEST(Md5, DigestCoversEveryByteIncludingZerosAndUtf8)
{
    // The explicit length 3 keeps the zero byte in the string; built from the bare literal it
    // would end there and equal "a".
    EXPECT_NE(Util::strToMd5Str(std::string("a\0b", 3)), Util::strToMd5Str("a"));
    // Known digest of the UTF-8 bytes of "中文".
    EXPECT_EQ(Util::strToMd5Str("中文"), "A7BAC2239FCDCB3A067903D8077C4A07");
}

TEST(Md5, FeedingInPiecesGivesTheOneShotDigest)
{
    // Lengths around the 56- and 64-byte padding boundaries, split at every point, catch
    // buffer-offset and carry faults that whole-message vectors miss.
    std::string message;
    for (int i = 0; i < 200; ++i) {
        // Since 7 is odd, the 200 values stay distinct after wrapping to a byte, so a byte taken
        // from a wrong offset shows up.
        message.push_back(static_cast<char>(i * 7 + 3));
    }
    // Padding adds at least 9 bytes: 55 + 9 = 64 fills one block and 56 spills into a second, as
    // 119 and 120 do one block later.
    for (size_t length : {55u, 56u, 57u, 63u, 64u, 65u, 119u, 120u, 128u, 200u}) {
        CMd5 whole;
        const std::string expected(reinterpret_cast<const char*>(whole.MakeMD5(message.data(), length)), 16);
        // Cuts at 0 and at the full length make one of the two updates empty.
        for (size_t cut = 0; cut <= length; ++cut) {
            CMd5 parts;
            parts.Init();
            parts.Update(message.data(), cut);
            parts.Update(message.data() + cut, length - cut);
            parts.Final();
            ASSERT_EQ(std::string(reinterpret_cast<const char*>(parts.digest()), 16), expected)
                << "length " << length << " cut " << cut;
        }
    }
}

} // namespace
