// Received voice messages at the Dou Dizhu table: the pieces of each sender's chair go to that
// chair's own file, a finished file is queued for the table to play, and nothing received ever
// chooses a file name or writes past its piece.

#include "LordFixture.h"

#include "core/VoicePieces.h"

#include <filesystem>

using ddztest::kLeft;
using ddztest::kRight;
using testsupport::TableScript;

namespace {

using LordVoiceTest = ddztest::LordFixture;

std::vector<std::uint8_t> bytes(std::size_t n, std::uint8_t value)
{
    return std::vector<std::uint8_t>(n, value);
}

std::vector<std::uint8_t> fileAt(const std::string& path)
{
    return engine::FileUtils::getInstance()->getDataFromFile(path);
}

std::string writable(const std::string& name)
{
    std::string folder = engine::FileUtils::getInstance()->getWritablePath();
    if (!folder.empty() && folder.back() != '/') {
        folder += '/';
    }
    return folder + name;
}

std::vector<std::string> voiceFiles()
{
    engine::FileUtils::getInstance()->waitForWrites(); // the pieces handed to the writer have landed
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(writable(""))) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("soundchatfile", 0) == 0) {
            names.push_back(name);
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(LordVoiceTest, TwoChairsInterleavedGiveTwoFilesQueuedAsEachEnds)
{
    seatedAtTable(0);
    deliver({
        TableScript::voicePiece(kLeft, ROOM_SOUND_PART_FIRST, bytes(10240, 0xA1)),
        TableScript::voicePiece(kRight, ROOM_SOUND_PART_FIRST, bytes(10240, 0xB1)),
        TableScript::voicePiece(kLeft, ROOM_SOUND_PART_MIDDLE, bytes(10240, 0xA2)),
        TableScript::voicePiece(kRight, ROOM_SOUND_PART_LAST, bytes(7, 0xB2)),
        TableScript::voicePiece(kLeft, ROOM_SOUND_PART_LAST, bytes(300, 0xA3)),
    });
    DataManager* store = DataManager::getInstance();
    ASSERT_EQ(store->m_vecRecordList.size(), 2u);
    EXPECT_EQ(store->m_vecRecordList[0].wChairID, 2);
    EXPECT_EQ(store->m_vecRecordList[0].strPath, writable("soundchatfile2_1500000000_0.mp3"));
    EXPECT_EQ(store->m_vecRecordList[1].wChairID, 1);
    EXPECT_EQ(store->m_vecRecordList[1].strPath, writable("soundchatfile1_1500000000_0.mp3"));

    std::vector<std::uint8_t> left = bytes(10240, 0xA1);
    const auto middle = bytes(10240, 0xA2);
    const auto end = bytes(300, 0xA3);
    left.insert(left.end(), middle.begin(), middle.end());
    left.insert(left.end(), end.begin(), end.end());
    EXPECT_EQ(fileAt(store->m_vecRecordList[1].strPath), left);
    std::vector<std::uint8_t> right = bytes(10240, 0xB1);
    right.insert(right.end(), 7, 0xB2);
    EXPECT_EQ(fileAt(store->m_vecRecordList[0].strPath), right);
    for (const std::string& pending : store->m_strRecvVoiceFile) {
        EXPECT_TRUE(pending.empty());
    }
}

TEST_F(LordVoiceTest, AWholeMessageInOnePieceAndPiecesThatCannotBeUsed)
{
    seatedAtTable(0);
    DataManager* store = DataManager::getInstance();
    // Part 3 alone is a whole message; a second one in the same second gets the next name.
    deliver(TableScript::voice(kRight, bytes(99, 0x33)));
    deliver(TableScript::voice(kRight, bytes(5, 0x34)));
    ASSERT_EQ(store->m_vecRecordList.size(), 2u);
    EXPECT_EQ(store->m_vecRecordList[0].strPath, writable("soundchatfile2_1500000000_0.mp3"));
    EXPECT_EQ(store->m_vecRecordList[1].strPath, writable("soundchatfile2_1500000000_1.mp3"));
    EXPECT_EQ(fileAt(store->m_vecRecordList[0].strPath), bytes(99, 0x33));

    // A continuation with nothing begun, and a part code no recording uses: nothing written.
    logs.clear();
    deliver(TableScript::voicePiece(kLeft, ROOM_SOUND_PART_MIDDLE, bytes(10, 1)));
    deliver(TableScript::voicePiece(kLeft, ROOM_SOUND_PART_LAST, bytes(10, 1)));
    deliver(TableScript::voicePiece(kLeft, 7, bytes(10, 1)));
    EXPECT_EQ(logs.count("handleGameUserChatOfSound no file for chair=1 ERROR !!!"), 2u);
    EXPECT_TRUE(logs.contains("handleGameUserChatOfSound part=7 ERROR !!!"));
    EXPECT_EQ(store->m_vecRecordList.size(), 2u);
    EXPECT_EQ(voiceFiles().size(), 2u);

    // A length field beyond the piece is held to the piece; a stranger counts as chair 0.
    deliver(TableScript::voicePiece(424242, ROOM_SOUND_PART_ONLY, bytes(10241, 0x55), 70000));
    ASSERT_EQ(store->m_vecRecordList.size(), 3u);
    EXPECT_EQ(store->m_vecRecordList[2].wChairID, 0);
    EXPECT_EQ(fileAt(store->m_vecRecordList[2].strPath).size(), 10241u);

    // A body of the wrong size is refused before anything is read.
    const std::vector<std::uint8_t> shortBody(64, 0);
    logs.clear();
    EXPECT_EQ(controller->handleMessage(ROOM_MAIN_FRAME, ROOM_CHAT_OF_SOUND.subId, shortBody.data(), 64), 0);
    EXPECT_TRUE(logs.contains("handleGameUserChatOfSound ERROR !!!,wBufLen=64,size=10257"));
}

TEST_F(LordVoiceTest, ANewMessageAbandonsTheUnfinishedOneOfTheSameChairAndStartUpSweepsLeftovers)
{
    seatedAtTable(0);
    deliver(TableScript::voicePiece(kLeft, ROOM_SOUND_PART_FIRST, bytes(10240, 1)));
    ASSERT_EQ(voiceFiles().size(), 1u);
    engine::clock::advance(1.0);
    deliver(TableScript::voicePiece(kLeft, ROOM_SOUND_PART_FIRST, bytes(10240, 2)));
    EXPECT_EQ(voiceFiles(), std::vector<std::string>{"soundchatfile1_1500000001_0.mp3"})
        << "one pending file per chair";

    VoicePieces::sweepStale();
    EXPECT_TRUE(voiceFiles().empty());
}

TEST_F(LordVoiceTest, APieceThatCannotBeWrittenEndsItsTransferAndLeavesNoFile)
{
    seatedAtTable(0);
    deliver(TableScript::voicePiece(kLeft, ROOM_SOUND_PART_FIRST, bytes(10240, 1)));
    const std::string path = writable(DataManager::getInstance()->m_strRecvVoiceFile[1]);
    engine::FileUtils::getInstance()->waitForWrites();
    // The file turns into something no piece can be appended to.
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    deliver(TableScript::voicePiece(kLeft, ROOM_SOUND_PART_MIDDLE, bytes(10240, 2)));
    // The writer finds out; the next piece ends the transfer.
    engine::FileUtils::getInstance()->waitForWrites();
    deliver(TableScript::voicePiece(kLeft, ROOM_SOUND_PART_MIDDLE, bytes(10240, 2)));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(DataManager::getInstance()->m_strRecvVoiceFile[1].empty());
    deliver(TableScript::voicePiece(kLeft, ROOM_SOUND_PART_LAST, bytes(3, 3)));
    EXPECT_TRUE(DataManager::getInstance()->m_vecRecordList.empty());
}

} // namespace
