// The secure store: sealed at rest under a key in an owner-only file, surviving a restart, and
// starting empty (never crashing, never half-reading) when its file is damaged.

#include "support/LogCapture.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/SecureStore.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// What the disk holds once the writes handed to the writer thread have landed.
std::string fileText(const std::string& path)
{
    // Writes happen on another thread, so reading without this wait could return the previous
    // contents. A file that cannot be opened reads as an empty string, which is why callers check
    // for emptiness before searching the text.
    engine::FileUtils::getInstance()->waitForWrites();
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeText(const std::string& path, const std::string& text)
{
    // Truncation matters when the new text is shorter than the old, as no old tail may remain. The
    // stream closes on return, so the bytes are written out before a store reopens the file.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

unsigned modeOf(const std::string& path)
{
    // Zero-initialised so that a failed stat reports mode 0 instead of garbage. The mask below
    // drops the file type bits: 0100600 becomes 0600.
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 0777;
}

const std::string kToken = "tok-3e1f0a9b8c7d";

} // namespace

TEST(SecureStoreTest, ValuesAreSealedAtRestAndSurviveARestart)
{
    engine::SecureStore* store = engine::SecureStore::getInstance();
    ASSERT_TRUE(store->setString("AccessToken", kToken));
    // Spaces, a newline and a backslash would upset a naive line-based format, so this pair checks
    // that keys and values come back byte for byte.
    ASSERT_TRUE(store->setString("with space\nand line", "v\\al ue"));
    const std::string sealed = fileText(store->getFilePath());
    ASSERT_FALSE(sealed.empty());
    EXPECT_EQ(sealed.find(kToken), std::string::npos);
    EXPECT_EQ(sealed.find("AccessToken"), std::string::npos) << "keys are sealed too";
    EXPECT_NE(store->getKeyPath(), store->getFilePath());
    EXPECT_EQ(modeOf(store->getKeyPath()), 0600u);
    EXPECT_EQ(modeOf(store->getFilePath()), 0600u);

    // Destroying the singleton stands in for a restart: the next getInstance has to load from
    // disk. The old pointer dangles from here on, so it is fetched again.
    engine::SecureStore::destroyInstance();
    store = engine::SecureStore::getInstance();
    EXPECT_EQ(store->getString("AccessToken"), kToken);
    EXPECT_EQ(store->getString("with space\nand line"), "v\\al ue");
    ASSERT_TRUE(store->remove("AccessToken"));
    // Another restart, this time to show that the removal reached the file and not just the copy
    // in memory.
    engine::SecureStore::destroyInstance();
    EXPECT_FALSE(engine::SecureStore::getInstance()->hasKey("AccessToken"));
    EXPECT_EQ(engine::SecureStore::getInstance()->getString("AccessToken", "none"), "none");
}

TEST(SecureStoreTest, EveryWriteUsesAFreshNonce)
{
    engine::SecureStore* store = engine::SecureStore::getInstance();
    ASSERT_TRUE(store->setString("k", "same"));
    const std::string first = fileText(store->getFilePath());
    // Key and value are unchanged, so a difference between the two files must come from the
    // sealing itself. It also shows that storing an equal value still rewrites the file.
    ASSERT_TRUE(store->setString("k", "same"));
    EXPECT_NE(fileText(store->getFilePath()), first);
}

TEST(SecureStoreTest, DamagedSealsAreMovedAsideAndTheStoreStartsEmpty)
{
    // A label for failure messages plus a function that turns good file contents into damaged
    // ones. The lambdas capture nothing, so they convert to plain function pointers.
    struct Damage {
        const char* name;
        std::string (*apply)(std::string);
    };
    // The cases flip the lowest bit of the middle byte, drop the last 5 bytes, keep just the first
    // 4, leave a zero-length file, or substitute readable settings text.
    const Damage damages[] = {
        {"one flipped byte", [](std::string s) { s[s.size() / 2] = static_cast<char>(s[s.size() / 2] ^ 1); return s; }},
        {"cut short", [](std::string s) { return s.substr(0, s.size() - 5); }},
        {"only the header", [](std::string s) { return s.substr(0, 4); }},
        {"empty", [](std::string) { return std::string(); }},
        {"plain text", [](std::string) { return std::string("appshell-settings 1\nAccessToken x\n\\end 1\n"); }},
    };
    for (const Damage& damage : damages) {
        // Created anew for each case, so a message logged for an earlier kind of damage cannot
        // satisfy the checks for this one.
        testsupport::LogCapture logs;
        engine::SecureStore* store = engine::SecureStore::getInstance();
        ASSERT_TRUE(store->setString("AccessToken", kToken));
        const std::string path = store->getFilePath();
        // The store is closed before its file is altered, so the next instance has to read the
        // damaged bytes. The argument is evaluated before writeText opens the file, so the good
        // contents are read before being truncated.
        engine::SecureStore::destroyInstance();
        writeText(path, damage.apply(fileText(path)));

        store = engine::SecureStore::getInstance();
        EXPECT_FALSE(store->hasKey("AccessToken")) << damage.name;
        EXPECT_TRUE(logs.contains("sealed file does not open")) << damage.name;
        EXPECT_TRUE(engine::FileUtils::getInstance()->isFileExist(path + ".corrupt")) << damage.name;
        for (const std::string& line : logs.lines()) {
            EXPECT_EQ(line.find(kToken), std::string::npos);
        }
        // Usable again at once.
        ASSERT_TRUE(store->setString("AccessToken", "again"));
        // Reopening proves that the value written after the damage was sealed properly and can be
        // read back, not just held in memory.
        engine::SecureStore::destroyInstance();
        EXPECT_EQ(engine::SecureStore::getInstance()->getString("AccessToken"), "again");
        engine::SecureStore::destroyInstance();
    }
}

TEST(SecureStoreTest, ALostKeyLosesTheValuesButNotTheStore)
{
    engine::SecureStore* store = engine::SecureStore::getInstance();
    ASSERT_TRUE(store->setString("AccessToken", kToken));
    const std::string keyPath = store->getKeyPath();
    engine::SecureStore::destroyInstance();
    // Deleted while no instance exists, so the next store starts without the key its file was
    // sealed under.
    ASSERT_EQ(::unlink(keyPath.c_str()), 0);

    store = engine::SecureStore::getInstance();
    EXPECT_FALSE(store->hasKey("AccessToken"));
    // A new key file has appeared at the same path, again readable and writable by its owner
    // alone.
    EXPECT_EQ(modeOf(store->getKeyPath()), 0600u);
    ASSERT_TRUE(store->setString("AccessToken", "new"));
    engine::SecureStore::destroyInstance();
    EXPECT_EQ(engine::SecureStore::getInstance()->getString("AccessToken"), "new");
}

TEST(SecureStoreTest, AKeyFileOpenToOthersIsRestrictedToItsOwner)
{
    engine::SecureStore* store = engine::SecureStore::getInstance();
    ASSERT_TRUE(store->setString("AccessToken", kToken));
    const std::string keyPath = store->getKeyPath();
    engine::SecureStore::destroyInstance();
    // 0644 lets group and others read the key. The store is expected to tighten the mode and go on
    // using the same key, so the token must still open.
    ASSERT_EQ(::chmod(keyPath.c_str(), 0644), 0);

    testsupport::LogCapture logs;
    EXPECT_EQ(engine::SecureStore::getInstance()->getString("AccessToken"), kToken);
    EXPECT_EQ(modeOf(keyPath), 0600u);
    EXPECT_TRUE(logs.contains("restricting it to its owner"));
}

TEST(SecureStoreTest, SealOpensOnlyUnderItsOwnKey)
{
    const std::vector<unsigned char> key(32, 0x11);
    const std::vector<unsigned char> otherKey(32, 0x22);
    // The explicit length of 3 is needed because the value starts with a NUL byte; without it the
    // string would be empty. The bytes are 0x00, 'x' and 0xff.
    const std::map<std::string, std::string> values{{"a", "1"}, {"b", std::string("\0x\xff", 3)}};
    const std::vector<unsigned char> sealed = engine::SecureStore::seal(values, key);
    ASSERT_FALSE(sealed.empty());
    std::map<std::string, std::string> out;
    ASSERT_TRUE(engine::SecureStore::open(sealed, key, out));
    EXPECT_EQ(out, values);
    std::map<std::string, std::string> untouched{{"keep", "me"}};
    EXPECT_FALSE(engine::SecureStore::open(sealed, otherKey, untouched));
    EXPECT_EQ(untouched.size(), 1u) << "a failed open leaves the output alone";
    // A 16-byte key, unlike the 32-byte ones above, is refused, and seal reports that by returning
    // no bytes.
    EXPECT_TRUE(engine::SecureStore::seal(values, std::vector<unsigned char>(16, 1)).empty());
}

TEST(SecureStoreTest, AnInterruptedWriteKeepsTheOldValuesAndItsTemporaryFileIsSwept)
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    engine::SecureStore* store = engine::SecureStore::getInstance();
    ASSERT_TRUE(store->setString("AccessToken", "old"));
    // "old" has to be committed before the hook is installed, otherwise the hook would hold it
    // back too.
    files->waitForWrites();

    // The process "dies" after each sealed file is written but before it replaces the old one.
    files->setCommitHook([](const std::string&, const std::string&) { return false; });
    store->setString("AccessToken", "new");
    files->waitForWrites(); // else the second write would supersede the first before it starts
    store->setString("RefreshToken", "new");
    files->waitForWrites();
    // Commits work normally again from here, so the reopened store is not affected by the
    // simulated crash.
    files->setCommitHook(nullptr);
    const std::string dir = files->getWritablePath();
    // Counts the directory entries whose names contain the temporary marker; each comparison adds
    // 0 or 1. Subdirectories are not searched.
    const auto leftovers = [&dir] {
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            count += entry.path().filename().string().find(engine::FileUtils::kTempMarker) != std::string::npos;
        }
        return count;
    };
    ASSERT_EQ(leftovers(), 2) << "each interrupted write left its sealed temporary file";

    // Neither interrupted write replaced the real file, so the new instance must see "old" and no
    // RefreshToken, although both new values had been sealed into temporary files.
    engine::SecureStore::destroyInstance();
    store = engine::SecureStore::getInstance();
    EXPECT_EQ(store->getString("AccessToken"), "old");
    EXPECT_FALSE(store->hasKey("RefreshToken"));
    EXPECT_EQ(leftovers(), 0) << "left-over temporary files are swept when the store opens";
}
