/*
 * Tests the settings store through its typed setters and getters, its text format and the file
 * behind it. Stored values are checked in two ways: onDisk() parses the file directly, while
 * restart() drops the singleton so that the next getInstance() has to load the file. A store
 * pointer must therefore be fetched again after restart(). The commit hook is shared too, so the
 * test that sets it drains the writer before clearing it. Damaged input is tried both as strings
 * given to parse() and as a real file.
 */
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

namespace {

namespace fs = std::filesystem;
using engine::FileUtils;
using engine::UserDefault;

std::string storePath()
{
    return FileUtils::getInstance()->getWritablePath() + UserDefault::kFileName;
}

// What a fresh process would find in the file.
std::map<std::string, std::string> onDisk()
{
    std::map<std::string, std::string> values;
    // There is no wait for the writer here: FileUtils answers reads with content that is still
    // queued, so a set shows up at once.
    EXPECT_TRUE(UserDefault::parse(FileUtils::getInstance()->getStringFromFile(storePath()), values));
    return values;
}

// Pointers taken from getInstance() earlier must not be used after this call.
void restart()
{
    UserDefault::destroyInstance();
}

TEST(UserDefault, MissingKeysGiveTheCallersDefaults)
{
    UserDefault* store = UserDefault::getInstance();
    EXPECT_EQ(store->getIntegerForKey("GAME_KIND_ID", 200), 200);
    EXPECT_EQ(store->getIntegerForKey("GAME_KIND_ID"), 0);
    EXPECT_TRUE(store->getBoolForKey("sound_bg_onoff", true));
    EXPECT_FALSE(store->getBoolForKey("sound_bg_onoff"));
    EXPECT_FLOAT_EQ(store->getFloatForKey("sound_value", 0.5f), 0.5f);
    EXPECT_DOUBLE_EQ(store->getDoubleForKey("t", 2.25), 2.25);
    EXPECT_EQ(store->getStringForKey("AccessToken", "none"), "none");
    EXPECT_FALSE(store->isKeyExist("GAME_KIND_ID"));
    // Holds only if no settings file exists when the test starts.
    EXPECT_FALSE(FileUtils::getInstance()->isFileExist(storePath())) << "reading writes nothing";
}

TEST(UserDefault, TypedValuesSurviveARestart)
{
    UserDefault* store = UserDefault::getInstance();
    store->setIntegerForKey("GAME_ENTER_TYPE", -7);
    store->setIntegerForKey("big", 2147483647);
    store->setBoolForKey("sound_mute", true);
    store->setBoolForKey("chat_onoff", false);
    store->setFloatForKey("sound_value", 0.1f);
    store->setDoubleForKey("effect_value", 1.0 / 3.0);
    store->setStringForKey("nick", "玩家 one");

    restart();
    store = UserDefault::getInstance();
    // The defaults passed here and for the two bools differ from the stored values, so a lost key
    // cannot pass unnoticed.
    EXPECT_EQ(store->getIntegerForKey("GAME_ENTER_TYPE", 99), -7);
    EXPECT_EQ(store->getIntegerForKey("big"), 2147483647);
    EXPECT_TRUE(store->getBoolForKey("sound_mute", false));
    EXPECT_FALSE(store->getBoolForKey("chat_onoff", true));
    // Compared with EXPECT_EQ and not EXPECT_FLOAT_EQ: the stored text must carry enough digits,
    // up to 9 for a float and 17 for a double, to give back the same value.
    EXPECT_EQ(store->getFloatForKey("sound_value"), 0.1f) << "floats round-trip exactly";
    EXPECT_EQ(store->getDoubleForKey("effect_value"), 1.0 / 3.0);
    EXPECT_EQ(store->getStringForKey("nick"), "玩家 one");
}

TEST(UserDefault, ATextThatIsNotOfTheAskedTypeGivesTheDefault)
{
    UserDefault* store = UserDefault::getInstance();
    store->setStringForKey("word", "abc");
    store->setStringForKey("number", "12abc");
    store->setStringForKey("huge", "99999999999");
    store->setIntegerForKey("one", 1);
    EXPECT_EQ(store->getIntegerForKey("word", 5), 5);
    // The whole text has to be a number: "12abc" gives the default 5, not the leading 12.
    EXPECT_EQ(store->getIntegerForKey("number", 5), 5);
    EXPECT_EQ(store->getIntegerForKey("huge", 5), 5) << "out of int range";
    EXPECT_TRUE(store->getBoolForKey("word", true));
    EXPECT_TRUE(store->getBoolForKey("one", false)) << "an int 1 reads as true";
    EXPECT_DOUBLE_EQ(store->getDoubleForKey("word", 1.5), 1.5);
    // Values are kept as text, so an integer can be read back as the string "1".
    EXPECT_EQ(store->getStringForKey("one"), "1");
}

TEST(UserDefault, EverySetAndDeleteIsOnDiskAtOnce)
{
    UserDefault* store = UserDefault::getInstance();
    store->setIntegerForKey("GAME_IS_PLAYING", 1);
    // Compares the whole map, so an extra key in the file would fail as well.
    EXPECT_EQ(onDisk(), (std::map<std::string, std::string>{{"GAME_IS_PLAYING", "1"}}));
    store->setStringForKey("GAME_SERVER_ID", "12");
    EXPECT_EQ(onDisk().at("GAME_SERVER_ID"), "12");

    store->deleteValueForKey("GAME_IS_PLAYING");
    EXPECT_FALSE(store->isKeyExist("GAME_IS_PLAYING"));
    EXPECT_EQ(store->getIntegerForKey("GAME_IS_PLAYING", 3), 3);
    EXPECT_EQ(onDisk().count("GAME_IS_PLAYING"), 0u);
    // Deleting a key that was never set must leave the other entries alone, as the reads after
    // restart() confirm.
    store->deleteValueForKey("never-there");

    restart();
    EXPECT_FALSE(UserDefault::getInstance()->isKeyExist("GAME_IS_PLAYING"));
    EXPECT_EQ(UserDefault::getInstance()->getStringForKey("GAME_SERVER_ID"), "12");
}

TEST(UserDefault, AnyBytesInKeysAndValuesRoundTrip)
{
    // Covers NUL, space, line breaks and the backslash, which the line-based format has to escape.
    std::string allBytes;
    for (int b = 0; b < 256; ++b) {
        allBytes.push_back(static_cast<char>(b));
    }
    // The last entry gives explicit lengths because a plain literal would end at its first NUL:
    // "nul\0inside" is 3 + 1 + 6 = 10 bytes, not 3.
    const std::map<std::string, std::string> values = {
        {"all", allBytes},
        {"key with spaces\nand a line break", "value\nwith\r\nlines"},
        {"中文键", "中文值 \\ backslash \\x41 not an escape"},
        {"", "empty key"},
        {"emptyValue", ""},
        {"end", "3"},          // words of the file's own framing are ordinary keys
        {"\\end", "0"},
        {"appshell-settings", "1"},
        {std::string("nul\0inside", 10), std::string("\0\0", 2)},
    };
    UserDefault* store = UserDefault::getInstance();
    for (const auto& [key, value] : values) {
        store->setStringForKey(key, value);
    }
    restart();
    store = UserDefault::getInstance();
    for (const auto& [key, value] : values) {
        // The default "missing" tells an absent key from one stored with an empty value.
        EXPECT_EQ(store->getStringForKey(key, "missing"), value) << key;
    }
    EXPECT_EQ(onDisk(), values);
}

TEST(UserDefault, ACutFileIsNeverTakenForAValidOne)
{
    const std::string text = UserDefault::serialize({{"a", "1"}, {"b", "two words"}, {"c", "中"}});
    std::map<std::string, std::string> values;
    ASSERT_TRUE(UserDefault::parse(text, values));
    // Tries every proper prefix, from the empty text to the one short by a single byte.
    for (size_t n = 0; n < text.size(); ++n) {
        EXPECT_FALSE(UserDefault::parse(text.substr(0, n), values)) << "cut at " << n;
        // The map was filled by the successful parse above, so this also shows that a failed parse
        // leaves no entries behind, neither old nor partly read ones.
        EXPECT_TRUE(values.empty());
    }
    // A valid text has a header with version 1, one "key value" line per entry, and a closing \end
    // line with the number of entries. Each sample breaks one of these rules, the first by its
    // version.
    const char* const damaged[] = {
        "appshell-settings 2\n\\end 0\n",
        "appshell-settings 1\na 1\n\\end 2\n",        // count does not match
        "appshell-settings 1\na 1\na 2\n\\end 2\n",   // key twice
        "appshell-settings 1\nnospace\n\\end 1\n",
        "appshell-settings 1\na 1 2\n\\end 1\n",      // a raw space inside a value
        "appshell-settings 1\na \\q\n\\end 1\n",      // unknown escape
        "appshell-settings 1\na \\x4\n\\end 1\n",     // short hex escape
        "appshell-settings 1\na \\x4g\n\\end 1\n",
        "appshell-settings 1\n\\end 0\nextra\n",
        "appshell-settings 1\n\\end x\n",
    };
    for (const char* text2 : damaged) {
        EXPECT_FALSE(UserDefault::parse(text2, values)) << text2;
    }
}

TEST(UserDefault, ACorruptFileIsMovedAsideAndTheStoreStartsEmpty)
{
    // The header and the first entry are well formed and only the last line is cut. Even so,
    // nothing is salvaged: the checks below expect no GAME_KIND_ID.
    const std::string garbage = "appshell-settings 1\nGAME_KIND_ID 200\nsound_va";
    // Must come before getInstance(), since the store reads its file when it is created.
    ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile(garbage, storePath()));

    testsupport::LogCapture log;
    UserDefault* store = UserDefault::getInstance();
    EXPECT_FALSE(store->isKeyExist("GAME_KIND_ID"));
    EXPECT_EQ(store->getIntegerForKey("GAME_KIND_ID", -1), -1);
    EXPECT_TRUE(log.contains("[Error]UserDefault")) << "the loss is reported";
    EXPECT_EQ(FileUtils::getInstance()->getStringFromFile(storePath() + ".corrupt"), garbage)
        << "the damaged file is kept for inspection";
    // The damaged file is moved, not copied, so no settings file exists until the next set writes
    // one.
    EXPECT_FALSE(FileUtils::getInstance()->isFileExist(storePath()));

    store->setIntegerForKey("GAME_KIND_ID", 628);
    restart();
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("GAME_KIND_ID"), 628);
}

TEST(UserDefault, AnInterruptedWriteKeepsTheOldFile)
{
    UserDefault* store = UserDefault::getInstance();
    store->setIntegerForKey("GAME_KIND_ID", 200);
    store->setStringForKey("AccessToken", "old");
    // Both values must be committed before the failing hook is set, or there would be no old file
    // to keep.
    FileUtils::getInstance()->waitForWrites();

    // The process "dies" after the new file is written but before it replaces the old one.
    FileUtils::getInstance()->setCommitHook([](const std::string&, const std::string&) { return false; });
    testsupport::LogCapture log;
    store->setIntegerForKey("GAME_KIND_ID", 628);
    store->setStringForKey("AccessToken", "new");
    // Drains the queue while the hook still fails; a write left waiting could otherwise succeed
    // once the hook is cleared.
    FileUtils::getInstance()->waitForWrites();
    EXPECT_TRUE(log.contains("[Error]UserDefault"));
    FileUtils::getInstance()->setCommitHook(nullptr);

    bool leftover = false;
    // The search has to come before restart(), because the next load sweeps these files away.
    const std::string dir = FileUtils::getInstance()->getWritablePath();
    for (const auto& entry : fs::directory_iterator(dir)) {
        leftover = leftover || entry.path().filename().string().find(FileUtils::kTempMarker) != std::string::npos;
    }
    EXPECT_TRUE(leftover) << "the interrupted writes left their temporary files";

    restart();
    // This call loads the file again and, with it, removes the temporary files looked for below.
    store = UserDefault::getInstance();
    EXPECT_EQ(store->getIntegerForKey("GAME_KIND_ID"), 200);
    EXPECT_EQ(store->getStringForKey("AccessToken"), "old");
    for (const auto& entry : fs::directory_iterator(dir)) {
        EXPECT_EQ(entry.path().filename().string().find(FileUtils::kTempMarker), std::string::npos)
            << "left-over temporary files are swept on load: " << entry.path();
    }
}

} // namespace
