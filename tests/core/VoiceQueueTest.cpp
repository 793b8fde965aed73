// Received voice clips on disk: a clip that starts playing keeps its file until the player is
// done with it, and a table built or left takes the file of a transfer still being assembled.

#include "core/DataManager.h"
#include "core/RoomRecords.h"
#include "core/VoicePieces.h"
#include "support/HostileServer.h"
#include "table/VoiceChat.h"

#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::string writableFile(const std::string& name)
{
    std::string folder = engine::FileUtils::getInstance()->getWritablePath();
    if (!folder.empty() && folder.back() != '/') {
        folder += '/';
    }
    return folder + name;
}

} // namespace

TEST(VoiceQueueTest, AClipThatStartsPlayingKeepsItsFileUntilALaterTick)
{
    const std::string clip = writableFile("soundchatfile1_1_0.mp3");
    std::ofstream(clip) << "voice";
    DataManager* store = DataManager::getInstance();
    store->queueVoiceRecord(1, clip);
    int spoke = 0;
    table::VoicePlayer player({[] { return false; }, [&](std::uint16_t) { ++spoke; }});

    player.tick();
    ASSERT_EQ(spoke, 1);
    EXPECT_TRUE(store->m_vecRecordList.empty());
    EXPECT_TRUE(std::filesystem::exists(clip)) << "deleted the moment it started playing";
    for (int tick = 2; tick < table::VoicePlayer::kWindow; ++tick) {
        player.tick();
        EXPECT_TRUE(std::filesystem::exists(clip)) << "tick " << tick;
    }
    player.tick();
    EXPECT_FALSE(std::filesystem::exists(clip)) << "a played clip stays on disk";
}

TEST(VoiceQueueTest, ATableBuiltOrLeftDeletesTheFileOfATransferUnderWay)
{
    const std::vector<std::uint8_t> first = testsupport::HostileServer::voicePiece(77, ROOM_SOUND_PART_FIRST, 10240);
    VoicePieces::storePiece("VoiceQueueTest", 2, first.data(), static_cast<int>(first.size()));
    DataManager* store = DataManager::getInstance();
    ASSERT_FALSE(store->m_strRecvVoiceFile[2].empty());
    const std::string pending = writableFile(store->m_strRecvVoiceFile[2]);
    engine::FileUtils::getInstance()->waitForWrites();
    ASSERT_TRUE(std::filesystem::exists(pending));

    store->clearVoiceRecords();
    engine::FileUtils::getInstance()->waitForWrites();
    EXPECT_FALSE(std::filesystem::exists(pending)) << "the unfinished transfer's file outlived its table";
    EXPECT_TRUE(store->m_strRecvVoiceFile[2].empty());
    // The next transfer of the chair starts from nothing: its first middle piece has no file.
    const std::vector<std::uint8_t> middle = testsupport::HostileServer::voicePiece(77, ROOM_SOUND_PART_MIDDLE, 10);
    VoicePieces::storePiece("VoiceQueueTest", 2, middle.data(), static_cast<int>(middle.size()));
    EXPECT_TRUE(store->m_strRecvVoiceFile[2].empty());
}
