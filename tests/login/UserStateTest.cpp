// The signed-in user's record and the data store: initial state from the settings store, what
// they persist, and the catalogue, notice, lottery and voice-queue rules.

#include "core/DataManager.h"
#include "core/UserInfo.h"
#include "core/Util.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

// Exercises the UserInfo and DataManager singletons against the settings store and files on disk.
// Settings that feed their initial state are written before a test first asks for the instance,
// and saved values are checked by destroying the settings instance and reading them again.
// UserInfo also derives its play type from DataManager's current kind, so the order in which the
// two are set up matters. The remaining tests cover DataManager's lists of servers, notices,
// lottery records and voice files, which differ in how they treat duplicates and removal.
engine::UserDefault* settings()
{
    return engine::UserDefault::getInstance();
}

// Builds a catalogue record with just the fields the tests compare. The id is what insertServer
// matches on, so two records with the same id stand for one server.
tagGameServer server(std::uint16_t id, std::uint16_t kind, const std::string& name, std::uint16_t port = 9000)
{
    tagGameServer record;
    // Zeroing first gives the fields not set below, such as the address and online count, a known
    // value.
    std::memset(&record, 0, sizeof(record));
    record.wServerID = id;
    record.wKindID = kind;
    record.wServerPort = port;
    Util::createTCHARWithString(name, record.szServerName, kNameUnits);
    return record;
}

// Reads the fixed-size name field back as a string, bounded by kNameUnits. The record must not be
// null.
std::string nameOf(const tagGameServer* record)
{
    return Util::getStringWithTChar(record->szServerName, kNameUnits);
}

// Joins by plain concatenation, so it relies on the writable path ending in a separator.
std::string writableFile(const std::string& name)
{
    return engine::FileUtils::getInstance()->getWritablePath() + name;
}

// Test names cannot contain a minus sign, so -3 is spelled "stored_minus_3".
std::string storedName(int value)
{
    return value < 0 ? "stored_minus_" + std::to_string(-value) : "stored_" + std::to_string(value);
}

// The temporary stream closes at the end of the statement, so the file is complete on disk before
// the caller goes on.
void touch(const std::string& path)
{
    std::ofstream(path) << "voice";
}

} // namespace

// ---- UserInfo ----

TEST(UserInfoTest, FreshRecordHasNoSeatAndTheTableStartingScore)
{
    UserInfo* me = UserInfo::instance();
    // 0xFFFF marks "no table" and, on the next line, "no chair"; 0 is not used for this.
    EXPECT_EQ(me->m_wTableID, 0xFFFF);
    EXPECT_EQ(me->m_wChairID, 0xFFFF);
    EXPECT_EQ(me->getFriendScore(), 1000);
    EXPECT_EQ(me->m_nCurrentServerID, 0);
    EXPECT_EQ(me->getEnterGameType(), ENTER_GAME_TABLE_LIST);
    // The data store's current kind is still 0 when the record is built.
    EXPECT_EQ(me->getGamePlayType(), 1u);
}

struct StoredEnterType {
    int stored;
    enterGameType expected;
};

// Must share a namespace with StoredEnterType for GoogleTest to find it. The cast prints the mode
// as a number.
void PrintTo(const StoredEnterType& c, std::ostream* out)
{
    *out << "stored " << c.stored << " reads as entry mode " << static_cast<int>(c.expected);
}

class UserInfoEnterTypeTest : public ::testing::TestWithParam<StoredEnterType> {};

TEST_P(UserInfoEnterTypeTest, EntryModeComesFromTheStoreOnlyWhenPositive)
{
    // Stored before instance() is called, because the entry mode is part of the record's initial
    // state.
    settings()->setIntegerForKey("GAME_ENTER_TYPE", GetParam().stored);
    EXPECT_EQ(UserInfo::instance()->getEnterGameType(), GetParam().expected);
}

// Both 0 and -3 fall back to the table list, which is also the mode with no key stored.
INSTANTIATE_TEST_SUITE_P(StoredValues, UserInfoEnterTypeTest,
                         ::testing::Values(StoredEnterType{2, ENTER_GAME_JOIN_TABLE},
                                           StoredEnterType{1, ENTER_GAME_CREATE_TABLE},
                                           StoredEnterType{0, ENTER_GAME_TABLE_LIST},
                                           StoredEnterType{-3, ENTER_GAME_TABLE_LIST}),
                         [](const auto& info) { return storedName(info.param.stored); });

TEST(UserInfoTest, CurrentServerIsReadFromTheStoreAndWrittenThroughAtOnce)
{
    settings()->setIntegerForKey("GAME_SERVER_ID", 42);
    UserInfo* me = UserInfo::instance();
    EXPECT_EQ(me->m_nCurrentServerID, 42);

    // Zero is a useful value to write: it must be saved as a real entry, not treated as "nothing
    // to store". The key check and the -1 fallback below tell the two apart.
    me->setCurrentServerID(0);
    EXPECT_EQ(me->m_nCurrentServerID, 0);
    // A restart of the store reads the file: the value must have been flushed.
    engine::UserDefault::destroyInstance();
    EXPECT_TRUE(settings()->isKeyExist("GAME_SERVER_ID"));
    EXPECT_EQ(settings()->getIntegerForKey("GAME_SERVER_ID", -1), 0);
}

TEST(UserInfoTest, PlayTypeFollowsTheCurrentKindWhenTheStoreExistsFirst)
{
    // The kind has to be set before UserInfo is first requested. Kind 200 gives play type 0, while
    // the untouched kind 0 gives 1 in the fresh-record test.
    DataManager::getInstance()->m_nCurrentKindID = 200;
    EXPECT_EQ(UserInfo::instance()->getGamePlayType(), 0u);
}

TEST(UserInfoTest, AccessorsWorkThroughTheVirtualTable)
{
    UserInfo* me = UserInfo::instance();
    me->setGameCount(16);
    me->setNewTableId(123456);
    me->setZhuangXian(3);
    me->setFangKaBoss(true);
    // A negative score must survive the round trip, so the score has to stay signed.
    me->setFriendScore(-250);
    me->setEnterGameType(ENTER_GAME_CREATE_TABLE);
    me->setSeatId(2);
    EXPECT_EQ(me->getGameCount(), 16u);
    EXPECT_EQ(me->getNewTableId(), 123456u);
    EXPECT_EQ(me->getZhuangXian(), 3);
    EXPECT_TRUE(me->getFangKaBoss());
    EXPECT_EQ(me->getFriendScore(), -250);
    EXPECT_EQ(me->getEnterGameType(), ENTER_GAME_CREATE_TABLE);
    // The seat setter has no getter of its own here; its effect shows in the public chair field.
    EXPECT_EQ(me->m_wChairID, 2);
    // Setting the seat touches nothing else.
    EXPECT_EQ(me->m_wTableID, 0xFFFF);
    // Unlike setCurrentServerID, the entry mode setter changes the record without writing its key.
    EXPECT_FALSE(settings()->isKeyExist("GAME_ENTER_TYPE"));
}

// ---- DataManager: kinds and switches ----

struct StoredKind {
    // Value placed under "GAME_KIND_ID" before the data store is built; the field below is the
    // preferred kind that should result.
    int stored;
    int expected;
};

void PrintTo(const StoredKind& c, std::ostream* out)
{
    *out << "stored kind " << c.stored << " reads as " << c.expected;
}

class PreferredKindTest : public ::testing::TestWithParam<StoredKind> {};

TEST_P(PreferredKindTest, OnlyTheFiveGameKindsAreTakenFromTheStore)
{
    settings()->setIntegerForKey("GAME_KIND_ID", GetParam().stored);
    EXPECT_EQ(DataManager::getInstance()->m_nPreferredKindID, GetParam().expected);
    // The stored kind feeds the preferred kind alone; the current kind still starts at 0.
    EXPECT_EQ(DataManager::getInstance()->m_nCurrentKindID, 0);
}

// Five kinds are accepted as stored. Anything else tried here becomes 151, including -200, whose
// sign must not be dropped to make it match 200.
INSTANTIATE_TEST_SUITE_P(StoredValues, PreferredKindTest,
                         ::testing::Values(StoredKind{5, 5}, StoredKind{151, 151}, StoredKind{200, 200},
                                           StoredKind{628, 628}, StoredKind{801, 801}, StoredKind{7, 151},
                                           StoredKind{0, 151}, StoredKind{-200, 151}),
                         [](const auto& info) { return storedName(info.param.stored); });

TEST(DataManagerTest, PreferredKindIsPersistedAtOnce)
{
    DataManager::getInstance()->setGameKindID(628);
    EXPECT_EQ(DataManager::getInstance()->m_nPreferredKindID, 628);
    engine::UserDefault::destroyInstance();
    // The fallback of 0 differs from 628, so the check fails if the value was not flushed.
    EXPECT_EQ(settings()->getIntegerForKey("GAME_KIND_ID", 0), 628);
}

TEST(DataManagerTest, ShakeSwitchDefaultsOnAndIsPersisted)
{
    DataManager* store = DataManager::getInstance();
    EXPECT_TRUE(store->getShakeEnable());
    store->setShakeEnable(false);
    engine::UserDefault::destroyInstance();
    // Just the settings instance was destroyed; the store pointer still refers to the same
    // DataManager.
    EXPECT_FALSE(store->getShakeEnable());
}

TEST(DataManagerTest, ShareSwitchStartsAtMinusOneAndTheVoiceNamesCoverFiveChairs)
{
    DataManager* store = DataManager::getInstance();
    EXPECT_EQ(store->m_nInviteShareSwitch, -1);
    // Chairs index this array, so valid chairs run from 0 to 4. An empty name means no file is
    // pending for that chair.
    ASSERT_EQ(std::size(store->m_strRecvVoiceFile), 5u);
    for (const std::string& name : store->m_strRecvVoiceFile) {
        EXPECT_TRUE(name.empty());
    }
}

// ---- DataManager: catalogue ----

TEST(DataManagerTest, KnownServerIsReplacedInPlace)
{
    DataManager* store = DataManager::getInstance();
    store->insertServer(server(1, 200, "one"));
    store->insertServer(server(2, 628, "two"));
    store->insertServer(server(3, 5, "three"));
    // Kept to compare addresses later: callers may hold such a pointer across an update of the
    // same server.
    tagGameServer* before = store->getGameServer(2);

    // Same id 2 as an existing entry, with kind, name and port all changed, so the insert must
    // overwrite the whole record and not just some fields.
    tagGameServer changed = server(2, 801, "deux", 9100);
    changed.dwOnLineCount = 77;
    Util::createTCHARWithString("10.0.0.2", changed.szServerAddr, kNameUnits);
    store->insertServer(changed);

    const std::vector<tagGameServer*> list = store->getServerList();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(nameOf(list[0]), "one");
    EXPECT_EQ(nameOf(list[1]), "deux");
    EXPECT_EQ(nameOf(list[2]), "three");
    EXPECT_EQ(list[1], before) << "the record is overwritten, not replaced by a new one";
    // The unary plus makes a promoted copy. The macro then binds to a temporary instead of the
    // member, which a packed record would not allow, and byte-sized fields print as numbers.
    EXPECT_EQ(+list[1]->wKindID, 801);
    EXPECT_EQ(+list[1]->wServerPort, 9100);
    EXPECT_EQ(+list[1]->dwOnLineCount, 77u);
    EXPECT_EQ(Util::getStringWithTChar(list[1]->szServerAddr, kNameUnits), "10.0.0.2");
    EXPECT_EQ(store->getGameServer(4), nullptr);

    // Clearing must empty both the list and the lookup by id. The pointers taken above are not
    // used after this.
    store->clearServerList();
    EXPECT_TRUE(store->getServerList().empty());
    EXPECT_EQ(store->getGameServer(1), nullptr);
}

TEST(DataManagerTest, AntiCheatEntryKeepsItsPlaceAndTakesTheNewFlag)
{
    DataManager* store = DataManager::getInstance();
    store->insertServerChat({10, 0});
    store->insertServerChat({11, 1});
    // Id 10 comes again with a new flag: the list stays at two entries, and the flag at index 0
    // turns from 0 to 1.
    store->insertServerChat({10, 1});
    const std::vector<tagServerChat*> list = store->getServerChatList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(+list[0]->wServerID, 10);
    EXPECT_EQ(+list[0]->cbFlag, 1);
    EXPECT_EQ(+store->getServerChat(11)->cbFlag, 1);
    EXPECT_EQ(store->getServerChat(12), nullptr);
    store->clearServerChatList();
    EXPECT_TRUE(store->getServerChatList().empty());
}

TEST(DataManagerTest, ServerIndexKeepsOnePairAndLooksUpOnlyListedServers)
{
    DataManager* store = DataManager::getInstance();
    store->insertServerIndex({20, 1});
    // Duplicates are judged on server and type together. Repeating {20, 1} adds nothing, whereas
    // {20, 2} and {21, 1} below each count as new, giving three entries.
    store->insertServerIndex({20, 1});
    EXPECT_EQ(store->getServerIndexList().size(), 1u);
    store->insertServerIndex({20, 2});
    store->insertServerIndex({21, 1});
    EXPECT_EQ(store->getServerIndexList().size(), 3u);

    // Neither server is in the catalogue yet.
    EXPECT_EQ(store->getServerIndexByTypeID(1), nullptr);
    // Listing server 21 is what makes the next lookup succeed. Type 1 matches {20, 1} first, but
    // server 20 has no catalogue record, so the search goes on to {21, 1}.
    store->insertServer(server(21, 200, "listed"));
    tagServerIndex* found = store->getServerIndexByTypeID(1);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(+found->wServerID, 21) << "the entry of unlisted server 20 is skipped";
    // Lookup by server id does not need the catalogue: unlisted server 20 is found, and of its two
    // entries the first inserted, type 1, is returned.
    EXPECT_EQ(+store->getServerIndexByServerID(20)->cbType, 1);
    EXPECT_EQ(store->getServerIndexByServerID(22), nullptr);
}

// ---- DataManager: notices, parameters and lottery ----

TEST(DataManagerTest, NoticesComeBackOldestFirstThenEmpty)
{
    DataManager* store = DataManager::getInstance();
    // An empty string is the answer for an empty queue, so callers can read until they get one.
    EXPECT_EQ(store->getMessage(), "");
    for (const char* text : {"第一条", "second", "第三条"}) {
        MSG_GP_SendMessage message;
        std::memset(&message, 0, sizeof(message));
        Util::createTCHARWithString(text, message.szContent, kResultTextUnits);
        store->insertMessage(message);
    }
    // Reading a notice also removes it, which is why the same call gives a different text each
    // time.
    EXPECT_EQ(store->getMessage(), "第一条");
    EXPECT_EQ(store->getMessage(), "second");
    EXPECT_EQ(store->getMessage(), "第三条");
    EXPECT_EQ(store->getMessage(), "");
}

TEST(DataManagerTest, NoticeFilledToTheLastUnitIsReadWithinItsField)
{
    MSG_GP_SendMessage message;
    // Fills every unit and leaves no terminator, so the reader has to stop at kResultTextUnits by
    // itself instead of running on into the following memory.
    for (char16_t& unit : message.szContent) {
        unit = u'a';
    }
    // Set by hand because this record is not zeroed first.
    message.wUnread = 0;
    DataManager::getInstance()->insertMessage(message);
    EXPECT_EQ(DataManager::getInstance()->getMessage(), std::string(kResultTextUnits, 'a'));
}

TEST(DataManagerTest, GameListParametersAreEmptyUntilSetAndSetOnlyOnce)
{
    DataManager* store = DataManager::getInstance();
    // Looking up an unknown id is not a pure read: it creates the entry, so a lookup placed before
    // initConfigGameList fixes that id's parameters as empty.
    EXPECT_EQ(store->getParamsFromGameList(3), "");
    // The lookup left an empty entry, which a later init does not overwrite.
    store->initConfigGameList(3, "late");
    EXPECT_EQ(store->getParamsFromGameList(3), "");
    store->initConfigGameList(4, "first");
    // The first value wins; a second init for the same id is ignored.
    store->initConfigGameList(4, "second");
    EXPECT_EQ(store->getParamsFromGameList(4), "first");
}

TEST(DataManagerTest, LotteryRecordsAreCopiedAndCleared)
{
    DataManager* store = DataManager::getInstance();
    CMD_GP_DailyLotteryRecordResult record;
    std::memset(&record, 0, sizeof(record));
    record.stTime.wYear = 2017;
    store->insertDailyLotteryRecord(record);
    // The same local record is changed and inserted again. If the store kept a pointer to it, both
    // entries would read 2018.
    record.stTime.wYear = 2018;
    store->insertDailyLotteryRecord(record);
    const auto list = store->getDailyLotteryRecords();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(+list[0]->stTime.wYear, 2017);
    EXPECT_EQ(+list[1]->stTime.wYear, 2018);
    store->clearDailyLotteryRecord();
    EXPECT_TRUE(store->getDailyLotteryRecords().empty());
}

// ---- DataManager: voice queue ----

TEST(DataManagerTest, EraseFrontOnAnEmptyQueueChangesNothing)
{
    DataManager* store = DataManager::getInstance();
    // A played entry is placed beforehand so that a stray move or clear would show up.
    store->m_vecPlayedList.push_back({1, "kept"});
    store->eraseFrontRecord();
    EXPECT_TRUE(store->m_vecRecordList.empty());
    ASSERT_EQ(store->m_vecPlayedList.size(), 1u);
    EXPECT_EQ(store->m_vecPlayedList[0].strPath, "kept");
}

TEST(DataManagerTest, PlayedVoiceMovesToThePlayedListAndItsFileIsDeleted)
{
    DataManager* store = DataManager::getInstance();
    const std::string first = writableFile("1001.mp3");
    const std::string second = writableFile("1002.mp3");
    touch(first);
    touch(second);
    // Two files are queued so the test can tell that one call handles the front entry and leaves
    // the next entry and its file alone.
    store->m_vecRecordList.push_back({0, first});
    store->m_vecRecordList.push_back({2, second});

    store->eraseFrontRecord();
    ASSERT_EQ(store->m_vecRecordList.size(), 1u);
    EXPECT_EQ(store->m_vecRecordList[0].wChairID, 2);
    ASSERT_EQ(store->m_vecPlayedList.size(), 1u);
    EXPECT_EQ(store->m_vecPlayedList[0].wChairID, 0);
    // The played entry keeps the path even though the file is gone, so it must not be used to open
    // the file again.
    EXPECT_EQ(store->m_vecPlayedList[0].strPath, first);
    EXPECT_FALSE(std::filesystem::exists(first));
    EXPECT_TRUE(std::filesystem::exists(second));
}

TEST(DataManagerTest, VoiceFilesOutsideTheWritableFolderAreNeverDeleted)
{
    // With a writable path such as "/a/b/", the first parent_path strips the trailing separator
    // and the second gives "/a", a folder outside it. The process id keeps parallel runs from
    // sharing a file.
    const std::filesystem::path outside =
        std::filesystem::path(engine::FileUtils::getInstance()->getWritablePath()).parent_path().parent_path() /
        ("appshell-outside-" + std::to_string(::getpid()) + ".mp3");
    touch(outside.string());
    DataManager* store = DataManager::getInstance();
    store->m_vecRecordList.push_back({0, outside.string()});
    // The same file reached through "..", and the writable folder itself.
    store->m_vecRecordList.push_back({0, writableFile("../" + outside.filename().string())});
    store->m_vecRecordList.push_back({0, engine::FileUtils::getInstance()->getWritablePath()});
    // One call for each of the three queued paths; all must leave the disk unchanged.
    store->eraseFrontRecord();
    store->eraseFrontRecord();
    store->eraseFrontRecord();
    EXPECT_TRUE(std::filesystem::exists(outside));
    EXPECT_TRUE(std::filesystem::is_directory(engine::FileUtils::getInstance()->getWritablePath()));
    // The test has to remove the file itself, since the store must refuse to.
    std::filesystem::remove(outside);
}

TEST(DataManagerTest, ClearingVoiceRecordsDeletesQueuedAndPendingFiles)
{
    DataManager* store = DataManager::getInstance();
    const std::string queued = writableFile("2001.mp3");
    const std::string pending = writableFile("2002.mp3");
    touch(queued);
    touch(pending);
    store->m_vecRecordList.push_back({1, queued});
    // This file was not created, so clearing must cope with a played entry whose file is already
    // gone.
    store->m_vecPlayedList.push_back({1, writableFile("gone.mp3")});
    // Uses the last chair's slot, so a clearing loop that stops one short would leave the name and
    // file behind.
    store->m_strRecvVoiceFile[4] = pending;

    store->clearVoiceRecords();
    EXPECT_TRUE(store->m_vecRecordList.empty());
    EXPECT_TRUE(store->m_vecPlayedList.empty());
    EXPECT_TRUE(store->m_strRecvVoiceFile[4].empty());
    EXPECT_FALSE(std::filesystem::exists(queued));
    EXPECT_FALSE(std::filesystem::exists(pending));
}
