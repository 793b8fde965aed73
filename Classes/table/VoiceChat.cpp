#include "table/VoiceChat.h"

#include "core/DataManager.h"
#include "core/SendMsg.h"
#include "core/ZTLog.h"

#include "engine/platform/Audio.h"
#include "engine/platform/FileUtils.h"

#include <cstdio>
#include <vector>

namespace table {

namespace {
const char* const kTag = "Record:";
}

bool sendRecording(const std::string& path, std::uint32_t userId)
{
    ZTInfo(kTag, "文件:%s", path.c_str());
    std::vector<std::uint8_t> buffer(kVoicePiece + 1, 0);
    ZTInfo(kTag, "cbbuf size=%d", static_cast<int>(buffer.size()));
    std::FILE* file = std::fopen(path.c_str(), "rb");
    ZTInfo(kTag, "open file=%s", path.c_str());
    if (file == nullptr) {
        return false;
    }
    std::size_t got = std::fread(buffer.data(), 1, kVoicePiece, file);
    ZTInfo(kTag, "录音文件大小%d", static_cast<int>(got));
    if (got == 0) {
        std::fclose(file);
        return false;
    }
    if (got < kVoicePiece) {
        SendMsg::sendGameChatOfSound(SendMsg::kGameSlot, userId, buffer.data(), static_cast<int>(got), 3);
    } else {
        SendMsg::sendGameChatOfSound(SendMsg::kGameSlot, userId, buffer.data(), static_cast<int>(got), 0);
        for (;;) {
            got = std::fread(buffer.data(), 1, kVoicePiece, file);
            if (got < kVoicePiece) {
                SendMsg::sendGameChatOfSound(SendMsg::kGameSlot, userId, buffer.data(), static_cast<int>(got), 2);
                break;
            }
            SendMsg::sendGameChatOfSound(SendMsg::kGameSlot, userId, buffer.data(), static_cast<int>(got), 1);
        }
    }
    std::fclose(file);
    return true;
}

void VoicePlayer::tick()
{
    if (m_nWindow > 1) {
        --m_nWindow;
    }
    if ((m_hooks.recording && m_hooks.recording()) || m_nWindow > 1) {
        return;
    }
    ZTInfo(kTag, "%s", "Check is have next record");
    if (!m_lastPath.empty()) {
        DataManager::removeVoiceFile(m_lastPath);
        m_lastPath.clear();
    }
    DataManager* store = DataManager::getInstance();
    if (store->m_vecRecordList.empty()) {
        ZTInfo(kTag, "%s", "Record list is empty");
        return;
    }
    const RecordInfo next = store->m_vecRecordList.front();
    ZTInfo(kTag, "Play next record:%s", next.strPath.c_str());
    if (engine::FileUtils::getInstance()->isFileExist(next.strPath)) {
        if (m_hooks.pauseSounds) {
            m_hooks.pauseSounds();
        }
        if (m_hooks.play) {
            m_hooks.play(next.strPath);
        } else {
            engine::AudioEngine::getInstance()->playEffect(next.strPath, false, 1.0f, 0.0f, 1.0f);
        }
        if (m_hooks.showSpeaking) {
            m_hooks.showSpeaking(next.wChairID);
        }
        m_nWindow = kWindow;
        m_lastPath = next.strPath;
    } else {
        ZTInfo(kTag, "Play record %s is not exist!", next.strPath.c_str());
    }
    store->eraseFrontRecord();
}

} // namespace table
