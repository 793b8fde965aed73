#include "core/VoicePieces.h"

#include "core/DataManager.h"
#include "core/RoomRecords.h"
#include "core/ZTLog.h"

#include "engine/base/Clock.h"
#include "engine/platform/FileUtils.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace VoicePieces {
namespace {

constexpr const char* kPrefix = "soundchatfile";

std::string writableFolder()
{
    std::string folder = engine::FileUtils::getInstance()->getWritablePath();
    if (!folder.empty() && folder.back() != '/') {
        folder += '/';
    }
    return folder;
}

// A new name from the chair, the time and the first free counter: nothing received goes into it.
std::string freshName(std::uint16_t chair)
{
    const std::string folder = writableFolder();
    const long long seconds = static_cast<long long>(engine::clock::nowSeconds());
    for (int counter = 0;; ++counter) {
        std::string name =
            std::string(kPrefix) + std::to_string(chair) + "_" + std::to_string(seconds) + "_" + std::to_string(counter) + ".mp3";
        // Asked of FileUtils: a piece handed to its writer counts before it is on the disk.
        if (!engine::FileUtils::getInstance()->isFileExist(folder + name)) {
            return name;
        }
    }
}

void queue(const char* tag, std::uint16_t chair, const std::string& fullPath)
{
    DataManager* data = DataManager::getInstance();
    data->queueVoiceRecord(chair, fullPath);
    int order = 0;
    for (const RecordInfo& entry : data->m_vecRecordList) {
        ZTInfo(tag, "Record List: order:%d name:%s", order++, entry.strPath.c_str());
    }
}

} // namespace

bool readSender(const char* tag, const void* body, int length, std::uint32_t& senderUserID)
{
    if (body == nullptr || length != static_cast<int>(sizeof(RoomSoundRecord))) {
        ZTErr(tag, "handleGameUserChatOfSound ERROR !!!,wBufLen=%d,size=%d", length,
              static_cast<int>(sizeof(RoomSoundRecord)));
        return false;
    }
    RoomSoundRecord record{};
    std::memcpy(&record, body, sizeof(record));
    senderUserID = record.dwSendUserID;
    return true;
}

void storePiece(const char* tag, std::uint16_t chair, const void* body, int length)
{
    if (body == nullptr || length != static_cast<int>(sizeof(RoomSoundRecord))) {
        return;
    }
    RoomSoundRecord record{};
    std::memcpy(&record, body, sizeof(record));
    const std::uint32_t bytes = std::min<std::uint32_t>(record.nFileLen, kRoomSoundDataBytes);
    ZTInfo(tag, "nFileLen =%d", static_cast<int>(record.nFileLen));
    if (chair >= DataManager::kVoiceChairs) {
        ZTErr(tag, "handleGameUserChatOfSound chair=%d ERROR !!!", static_cast<int>(chair));
        return;
    }

    DataManager* data = DataManager::getInstance();
    std::string& pending = data->m_strRecvVoiceFile[chair];
    const std::uint32_t part = record.dwPart;
    const bool starts = part == 0 || part == 3;
    if (!starts && part != 1 && part != 2) {
        ZTErr(tag, "handleGameUserChatOfSound part=%u ERROR !!!", part);
        return;
    }
    if (starts) {
        // An unfinished transfer of this chair is abandoned: one pending file per chair at most.
        DataManager::removeVoiceFile(pending.empty() ? std::string() : writableFolder() + pending);
        pending.clear();
    } else if (pending.empty()) {
        ZTErr(tag, "handleGameUserChatOfSound no file for chair=%d ERROR !!!", static_cast<int>(chair));
        return;
    }
    std::uint32_t& received = data->m_nRecvVoiceBytes[chair];
    received = starts ? bytes : received + bytes;
    if (received > DataManager::kVoiceTransferMaxBytes) {
        // A transfer that never ends would fill the disk: it is given up with its file.
        ZTErr(tag, "handleGameUserChatOfSound chair=%d over %u bytes ERROR !!!", static_cast<int>(chair),
              DataManager::kVoiceTransferMaxBytes);
        DataManager::removeVoiceFile(starts ? std::string() : writableFolder() + pending);
        pending.clear();
        received = 0;
        return;
    }
    const std::string name = starts ? freshName(chair) : pending;
    const std::string fullPath = writableFolder() + name;
    ZTInfo(tag, "filename=%s", name.c_str());
    ZTInfo(tag, "fullPath=%s", fullPath.c_str());

    // Pieces arrive in bursts during play; the writer thread takes them in order, so the frame
    // loop never waits for the disk. A failed write is logged there.
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::vector<unsigned char> piece(record.cbData, record.cbData + bytes);
    // A piece before this one that did not land makes the file useless.
    const bool written = starts || !files->takeWriteFailure(fullPath);
    if (written && starts) {
        files->writeDataToFileLater(std::move(piece), fullPath);
    } else if (written) {
        files->appendDataToFileLater(std::move(piece), fullPath);
    }
    ZTInfo(tag, "file status=%d", written ? 1 : 0);
    if (!written) {
        // A transfer that lost a piece can never complete: its file goes with it.
        DataManager::removeVoiceFile(fullPath);
        pending.clear();
        return;
    }
    switch (part) {
    case 0:
        pending = name;
        ZTInfo(tag, "Receive Record file ,has other package,file:%s", name.c_str());
        break;
    case 1:
        ZTInfo(tag, "Continue package ,file:%s", name.c_str());
        break;
    case 2:
        ZTInfo(tag, "Continue package End,file:%s", name.c_str());
        pending.clear();
        queue(tag, chair, fullPath);
        break;
    default:
        ZTInfo(tag, "Total package ,file:%s", name.c_str());
        queue(tag, chair, fullPath);
        break;
    }
}

void sweepStale()
{
    std::error_code error;
    const std::filesystem::path folder(writableFolder());
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(kPrefix, 0) == 0 && it->path().extension() == ".mp3" && it->is_regular_file(error)) {
            std::filesystem::remove(it->path(), error);
        }
    }
}

} // namespace VoicePieces
