// Sprite-sheet property lists: the value reader and the frame geometry of each sheet format.
#include "engine/scene/SpriteSheetPlist.h"
#include "engine/scene/SpriteSheet.h"

#include <gtest/gtest.h>

using engine::PlistValue;

TEST(PlistValue, ReadsNestedValuesEntitiesAndComments)
{
    const char* xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
  <!-- a comment -->
  <dict>
    <key>name</key><string>a &amp; b &lt;c&gt; &#x4E2D;&#25991;</string>
    <key>count</key><integer>42</integer>
    <key>ratio</key><real>0.5</real>
    <key>on</key><true/>
    <key>off</key><false/>
    <key>empty</key><string/>
    <key>list</key><array><integer>1</integer><dict><key>k</key><string>v</string></dict></array>
  </dict>
</plist>)";
    PlistValue v;
    std::string error;
    ASSERT_TRUE(engine::parsePlist(xml, v, error)) << error;
    // Covers the named entities and both numeric forms: hexadecimal 4E2D gives the first Chinese
    // character and decimal 25991 the second.
    EXPECT_EQ(v["name"].asString(), "a & b <c> 中文");
    EXPECT_EQ(v["count"].asInt(), 42);
    EXPECT_DOUBLE_EQ(v["ratio"].asDouble(), 0.5);
    EXPECT_TRUE(v["on"].asBool());
    EXPECT_FALSE(v["off"].asBool());
    EXPECT_EQ(v["empty"].asString(), "");
    ASSERT_EQ(v["list"].items().size(), 2u);
    EXPECT_EQ(v["list"].items()[1]["k"].asString(), "v");
    // A missing key yields a value of type None instead of failing, and that value can be indexed
    // again. Chained lookups therefore need no check at each level and end in defaults such as 0.
    EXPECT_EQ(v["missing"].type(), PlistValue::Type::None);
    EXPECT_EQ(v["missing"]["deeper"].asInt(), 0);
}

TEST(PlistValue, RefusesMalformedDocuments)
{
    // In order: empty input, no plist element, a key without a value, a value without a key, a
    // wrong closing tag, input that ends too early, an unknown entity, character number 0, an
    // unknown element, and text that is never closed.
    const char* cases[] = {
        "",
        "<dict></dict>",
        "<plist><dict><key>a</key></dict></plist>",
        "<plist><dict><string>a</string></dict></plist>",
        "<plist><dict><key>a</key><string>b</dict></plist>",
        "<plist><dict><key>a</key><string>b</string>",
        "<plist><dict><key>a</key><string>&bogus;</string></dict></plist>",
        "<plist><dict><key>a</key><string>&#0;</string></dict></plist>",
        "<plist><dict><key>a</key><blob>1</blob></dict></plist>",
        "<plist><dict><key>a</key><string>unterminated",
    };
    for (const char* xml : cases) {
        // A fresh value and error for each case keep one failure from colouring the next.
        PlistValue v;
        std::string error;
        EXPECT_FALSE(engine::parsePlist(xml, v, error)) << xml;
    }
    // Forty nested arrays, all properly closed, so the depth alone is the reason to refuse them.
    // The parser's nesting limit has to stay below this.
    std::string deep = "<plist>";
    for (int i = 0; i < 40; ++i) {
        deep += "<array>";
    }
    for (int i = 0; i < 40; ++i) {
        deep += "</array>";
    }
    deep += "</plist>";
    PlistValue v;
    std::string error;
    EXPECT_FALSE(engine::parsePlist(deep, v, error));
}

TEST(PlistValue, GeometryStrings)
{
    float x = 0, y = 0, w = 0, h = 0;
    ASSERT_TRUE(engine::parsePlistRect("{{2,4},{30,40}}", x, y, w, h));
    EXPECT_EQ(x, 2);
    EXPECT_EQ(h, 40);
    // Blanks inside the braces and a minus sign are accepted. The value -1.5 is exact in a float,
    // which is why plain equality works in the next check.
    ASSERT_TRUE(engine::parsePlistPoint("{ -1.5, 3 }", x, y));
    EXPECT_EQ(x, -1.5f);
    // The number of values must match exactly: one or three don't make a point, and a rectangle
    // whose size has one number is refused as well.
    EXPECT_FALSE(engine::parsePlistPoint("{1}", x, y));
    EXPECT_FALSE(engine::parsePlistPoint("{1,2,3}", x, y));
    EXPECT_FALSE(engine::parsePlistRect("{{1,2},{3}}", x, y, w, h));
    // A word that some number readers accept as a float is refused, so no NaN gets into the
    // geometry.
    EXPECT_FALSE(engine::parsePlistPoint("{nan,1}", x, y));
}

namespace {

// The frames text goes in unescaped, so it has to be a run of key and value pairs, or empty for a
// sheet with no frames. The texture name is fixed, and the tests rely on it.
std::string sheet(int format, const std::string& frames)
{
    return "<plist><dict><key>frames</key><dict>" + frames
        + "</dict><key>metadata</key><dict><key>format</key><integer>" + std::to_string(format)
        + "</integer><key>textureFileName</key><string>sheet.png</string></dict></dict></plist>";
}

} // namespace

TEST(SpriteSheet, ReadsEveryFormat)
{
    struct Case {
        int format;
        std::string frame;
        bool rotated;
    };
    // The four cases describe one and the same frame in the keys of each format, so a single set
    // of checks serves them all. Only formats 2 and 3 carry a rotation flag here, and the others
    // must read as not rotated. Format 0 gives its original height as -42, which has to come out
    // as 42.
    const Case cases[] = {
        {0, "<key>x</key><integer>2</integer><key>y</key><integer>4</integer><key>width</key><integer>30</integer>"
            "<key>height</key><integer>40</integer><key>offsetX</key><real>1</real><key>offsetY</key><real>-1</real>"
            "<key>originalWidth</key><integer>32</integer><key>originalHeight</key><integer>-42</integer>",
         false},
        {1, "<key>frame</key><string>{{2,4},{30,40}}</string><key>offset</key><string>{1,-1}</string>"
            "<key>sourceSize</key><string>{32,42}</string>",
         false},
        {2, "<key>frame</key><string>{{2,4},{30,40}}</string><key>offset</key><string>{1,-1}</string>"
            "<key>rotated</key><true/><key>sourceSize</key><string>{32,42}</string>",
         true},
        {3, "<key>textureRect</key><string>{{2,4},{30,40}}</string><key>spriteOffset</key><string>{1,-1}</string>"
            "<key>textureRotated</key><true/><key>spriteSourceSize</key><string>{32,42}</string>"
            "<key>aliases</key><array><string>other.png</string></array>",
         true},
    };
    for (const Case& c : cases) {
        engine::SpriteSheet s;
        std::string error;
        ASSERT_TRUE(engine::parseSpriteSheet(sheet(c.format, "<key>card.png</key><dict>" + c.frame + "</dict>"), s, error))
            << c.format << " " << error;
        ASSERT_EQ(s.frames.size(), 1u) << c.format;
        const auto& f = s.frames[0];
        EXPECT_EQ(s.textureFileName, "sheet.png");
        EXPECT_EQ(f.name, "card.png");
        EXPECT_EQ(f.x, 2);
        EXPECT_EQ(f.y, 4);
        // Width and height are expected as written, 30 by 40, for the rotated cases too: the
        // reader does not swap them.
        EXPECT_EQ(f.width, 30);
        EXPECT_EQ(f.height, 40);
        EXPECT_EQ(f.offsetX, 1);
        EXPECT_EQ(f.offsetY, -1);
        EXPECT_EQ(f.originalWidth, 32) << c.format;
        EXPECT_EQ(f.originalHeight, 42) << c.format;
        EXPECT_EQ(f.rotated, c.rotated) << c.format;
    }
}

TEST(SpriteSheet, SkipsUnreadableFramesAndRefusesNonSheets)
{
    engine::SpriteSheet s;
    std::string error;
    std::vector<std::string> warnings;
    // One bad frame does not fail the sheet. "bad.png" has a rectangle without a size, "neg.png"
    // starts at a negative x, and "odd.png" is a string where a dictionary belongs. Each is left
    // out and adds one warning, which makes the three counted below.
    ASSERT_TRUE(engine::parseSpriteSheet(
        sheet(2, "<key>good.png</key><dict><key>frame</key><string>{{0,0},{8,8}}</string></dict>"
                 "<key>bad.png</key><dict><key>frame</key><string>{{0,0}}</string></dict>"
                 "<key>neg.png</key><dict><key>frame</key><string>{{-1,0},{8,8}}</string></dict>"
                 "<key>odd.png</key><string>not a frame</string>"),
        s, error, &warnings));
    ASSERT_EQ(s.frames.size(), 1u);
    EXPECT_EQ(s.frames[0].name, "good.png");
    // Without a source size the frame is its own original size.
    EXPECT_EQ(s.frames[0].originalWidth, 8);
    EXPECT_EQ(warnings.size(), 3u);

    // Format 0 gives its numbers one by one: one that no float holds makes the frame unreadable.
    warnings.clear();
    // 1e300 is a valid double but far above the largest float, about 3.4e38, so the range must be
    // checked before narrowing. "fine.png" has neither x nor y and is still read.
    ASSERT_TRUE(engine::parseSpriteSheet(
        sheet(0, "<key>wide.png</key><dict><key>width</key><real>1e300</real><key>height</key><real>8</real></dict>"
                 "<key>fine.png</key><dict><key>width</key><real>8</real><key>height</key><real>8</real></dict>"),
        s, error, &warnings));
    // The same sheet object is used again. A count of one shows that the parse replaced the
    // earlier frames and did not add to them.
    ASSERT_EQ(s.frames.size(), 1u);
    EXPECT_EQ(s.frames[0].name, "fine.png");
    ASSERT_EQ(warnings.size(), 1u);
    // The warning names both the frame and the key, so that a bad entry can be found in a large
    // sheet.
    EXPECT_NE(warnings[0].find("\"wide.png\" has an unreadable \"width\""), std::string::npos) << warnings[0];

    // These fail as a whole, unlike a bad frame: a dictionary with no sheet data, text that isn't
    // a property list, and a well-formed sheet of format 7, outside the 0 to 3 read above.
    EXPECT_FALSE(engine::parseSpriteSheet("<plist><dict/></plist>", s, error));
    EXPECT_FALSE(engine::parseSpriteSheet("not xml", s, error));
    EXPECT_FALSE(engine::parseSpriteSheet(sheet(7, ""), s, error));
}
