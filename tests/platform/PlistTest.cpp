/*
 * Checks a property list reader and writer that treat a dictionary as a flat map from key to text.
 * Scalars arrive as strings whatever their element, and nested containers are left out. The tests
 * go from a full sample document, through resource files and a write and read back, to damaged
 * input. A refused document must leave the caller's map empty, so old entries are never mistaken
 * for a result.
 */
#include "engine/platform/FileUtils.h"
#include "engine/platform/Plist.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::FileUtils;
namespace plist = engine::plist;

// The key "list" occurs inside the nested dictionary and again beside it, so a reader that loses
// its place while skipping a container would let one of them through. The text starts right after
// the opening parenthesis, as an XML declaration must be the very first thing in a document.
const char* const kConfigure = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<!-- deployment settings -->
<dict>
    <key>title</key>
    <string>棋牌 &amp; 麻将</string>
    <key>client_version</key>
    <integer>42</integer>
    <key>ratio</key>
    <real>1.5</real>
    <key>debug</key>
    <true/>
    <key>nested</key>
    <dict><key>inner</key><string>skipped</string><key>list</key><array><string>a</string></array></dict>
    <key>list</key>
    <array><integer>1</integer><dict/></array>
    <key>empty</key>
    <string/>
    <key>release</key>
    <false/>
    <key>refs</key>
    <string>&lt;a&gt; &quot;q&quot; &apos;s&apos; &#20013;&#x6587; <![CDATA[<raw & kept>]]></string>
</dict>
</plist>
)";

TEST(Plist, ReadsTheValueKindsOfADictionaryFile)
{
    plist::Dictionary d;
    ASSERT_TRUE(plist::parseDictionary(kConfigure, d));
    EXPECT_EQ(d.at("title"), "棋牌 & 麻将");
    EXPECT_EQ(d.at("client_version"), "42");
    EXPECT_EQ(d.at("ratio"), "1.5");
    EXPECT_EQ(d.at("debug"), "true");
    EXPECT_EQ(d.at("release"), "false");
    EXPECT_EQ(d.at("empty"), "");
    // Named, decimal and hexadecimal references are all decoded, with 20013 and 0x6587 giving the
    // two Chinese characters. The CDATA part is taken literally, so its ampersand needs no escape.
    EXPECT_EQ(d.at("refs"), "<a> \"q\" 's' 中文 <raw & kept>");
    EXPECT_EQ(d.count("nested"), 0u) << "containers are skipped, with everything inside them";
    EXPECT_EQ(d.count("inner"), 0u);
    EXPECT_EQ(d.count("list"), 0u);
    // The document has nine top-level keys, and leaving out the two containers gives seven.
    EXPECT_EQ(d.size(), 7u);
}

TEST(Plist, ReadsAKeyFromAResourceFile)
{
    FileUtils* files = FileUtils::getInstance();
    // The bare file name used below is looked up through this root, while the file itself is
    // written by its full path.
    files->setResourceRoot(files->getWritablePath() + "res");
    files->createDirectory(files->getWritablePath() + "res");
    ASSERT_TRUE(files->writeStringToFile(kConfigure, files->getWritablePath() + "res/configure.xml"));

    EXPECT_EQ(plist::getStringForKey("configure.xml", "title"), "棋牌 & 麻将");
    // A missing key and a missing file both give an empty string, the same as a key whose value is
    // empty, so a caller cannot tell these cases apart.
    EXPECT_EQ(plist::getStringForKey("configure.xml", "SpreaderAccount"), "");
    EXPECT_EQ(plist::getStringForKey("missing.xml", "title"), "");
    EXPECT_TRUE(plist::getValueMapFromFile("missing.xml").empty());
}

TEST(Plist, WrittenDictionariesReadBackExactly)
{
    // These entries are hard to carry through XML: markup in a key as well as in a value, control
    // characters, an empty key and outer spaces. A carriage return is at risk too, since XML
    // readers turn a plain CR LF into a single LF.
    const plist::Dictionary written = {
        {"account", "密码值"},
        {"with <markup> & ampersands", "a&b<c>d"},
        {"lines", "first\nsecond\r\nthird\ttab"},
        {"control", std::string("\x01\x02\x1F end", 6)},
        {"", "empty key"},
        {"spaces", "  padded  "},
    };
    const std::string path = FileUtils::getInstance()->getWritablePath() + "loginLog.xml";
    ASSERT_TRUE(plist::writeDictionary(written, path));

    plist::Dictionary read;
    ASSERT_TRUE(plist::readDictionary(path, read));
    EXPECT_EQ(read, written);

    ASSERT_TRUE(plist::writeDictionary({}, path));
    // The map still holds the six entries read before, so this also shows that reading replaces
    // the content and does not add to it.
    ASSERT_TRUE(plist::readDictionary(path, read));
    EXPECT_TRUE(read.empty());
}

TEST(Plist, EveryCutOfAValidFileIsRefused)
{
    // A file cut short anywhere (a crash, a partial copy) must not pass for a smaller valid one.
    const std::string doc = plist::serializeDictionary({{"a", "1"}, {"title", "中文标题"}, {"z", "x&y"}});
    plist::Dictionary d;
    ASSERT_TRUE(plist::parseDictionary(doc, d));
    // A cut that removes only closing newlines leaves a complete document, so the loop ends with
    // the cut that drops the last significant character.
    const size_t significant = doc.find_last_not_of('\n') + 1;
    for (size_t n = 0; n < significant; ++n) {
        // Cuts fall on bytes, so some of them split a Chinese character. At n = 0 the map still
        // holds the three entries of the good parse, so the first refusal must clear it.
        EXPECT_FALSE(plist::parseDictionary(std::string_view(doc).substr(0, n), d)) << "cut at " << n;
        EXPECT_TRUE(d.empty());
    }
}

TEST(Plist, MalformedDocumentsAreRefusedAndLeaveTheMapEmpty)
{
    // Among the numeric references, 0xD800 is a surrogate and 0x110000 lies one past the last
    // Unicode code point, so neither names a character.
    const char* const cases[] = {
        "",
        "not xml at all",
        "<plist><array></array></plist>",
        "<plist><dict><key>k</key></dict></plist>",                   // key without value
        "<plist><dict><string>v</string></dict></plist>",             // value without key
        "<plist><dict><key>k</key><blob>v</blob></dict></plist>",     // unknown element
        "<plist><dict><key>k</key><string>v</integer></dict></plist>",
        "<plist><dict><key>k</key><string>&bogus;</string></dict></plist>",
        "<plist><dict><key>k</key><string>&#xD800;</string></dict></plist>",
        "<plist><dict><key>k</key><string>&#x110000;</string></dict></plist>",
        "<plist><dict><key>k</key><string>&#;</string></dict></plist>",
        "<plist><dict><key>k</key><string>&amp</string></dict></plist>",
        "<plist><dict><key>k</key><string><![CDATA[open</string></dict></plist>",
        "<plist><dict><key>k</key><string>v</string></dict>",         // no closing plist
        "<plist><dict></dict></plist><dict></dict>",                  // trailing element
        "<plist><dict><key>k</key><dict><key>x</key></array></dict></plist>",
        "<plist><dict><!-- open comment</dict></plist>",
        "<plist><dict><key attr=\"open>k</key></dict></plist>",
    };
    for (const char* doc : cases) {
        // The map starts with an entry so that a refusal which merely adds nothing would still
        // fail the emptiness check.
        plist::Dictionary d{{"stale", "entry"}};
        EXPECT_FALSE(plist::parseDictionary(doc, d)) << doc;
        EXPECT_TRUE(d.empty()) << doc;
    }
}

TEST(Plist, BareDictionaryAndEmptyFormsAreAccepted)
{
    plist::Dictionary d;
    ASSERT_TRUE(plist::parseDictionary("<dict><key>a</key><string>b</string></dict>", d));
    EXPECT_EQ(d, (plist::Dictionary{{"a", "b"}}));
    // The same map is used again, so the entry from the bare dictionary has to disappear when an
    // empty one is accepted.
    ASSERT_TRUE(plist::parseDictionary("<plist version=\"1.0\"><dict/></plist>", d));
    EXPECT_TRUE(d.empty());
    ASSERT_TRUE(plist::parseDictionary("<plist><dict><key>a</key><string>1</string><key>a</key><string>2</string></dict></plist>", d));
    EXPECT_EQ(d.at("a"), "2") << "a repeated key keeps the later value";
}

} // namespace
