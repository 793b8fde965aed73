#include "table/VoiceChat.h"

#include "core/DataManager.h"
#include "core/PromptLayer.h"
#include "core/SoundRecordController.h"
#include "core/SendMsg.h"
#include "core/ZTLog.h"

#include "engine/base/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"

#include <cstdio>
#include <vector>

namespace table {

namespace {
const char* const kTag = "Record:";
const char* const kCountdownKey = "voice_record_countdown";
const char* const kFinishKey = "voice_record_finish";

void call(const std::function<void()>& hook)
{
    if (hook) {
        hook();
    }
}
} // namespace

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

// ---- the record button ----

VoiceRecorder::VoiceRecorder(engine::Node* owner, std::string logTag, Hooks hooks)
    : m_owner(owner), m_tag(std::move(logTag)), m_hooks(std::move(hooks))
{
}

void VoiceRecorder::onTouch(engine::ui::TouchEventType type)
{
    const char* tag = m_tag.c_str();
    if (type == engine::ui::TouchEventType::BEGAN) {
        ZTInfo(tag, "record sound button begin 开始录音, type=%d", static_cast<int>(type));
        call(m_hooks.pauseSounds);
        if (m_recording) {
            return;
        }
        const long long now = static_cast<long long>(engine::clock::now());
        if (now - m_lastSent <= 4) {
            PromptLayer::createObject("发言间隔时间必须大于5秒");
            return;
        }
        if (m_hooks.lookingOn && m_hooks.lookingOn()) {
            PromptLayer::createObject("您现在处于旁观状态，不能发言");
            return;
        }
        m_seconds = kSeconds;
        if (m_hooks.showCountdown) {
            m_hooks.showCountdown(m_seconds);
        }
        m_recording = true;
        ZTInfo(tag, "%s", "开始录音");
        m_started = SoundRecordController::getInstance()->startRecord() != 0;
        if (m_started) {
            m_owner->schedule([this](float) { tick(); }, 1.0f, kCountdownKey);
        } else {
            ZTInfo(tag, "%s", "录音失败");
        }
        return;
    }
    if (type == engine::ui::TouchEventType::ENDED || type == engine::ui::TouchEventType::CANCELED) {
        release();
    }
}

void VoiceRecorder::release()
{
    call(m_hooks.resumeSounds);
    ZTInfo(m_tag.c_str(), "%s", "录音停止_Record stop");
    if (!m_recording) {
        return;
    }
    call(m_hooks.hideCountdown);
    m_owner->unschedule(kCountdownKey);
    if (!m_started || (m_hooks.lookingOn && m_hooks.lookingOn())) {
        // Nothing can come of a recording that never started, or of a spectator's.
        m_recording = false;
        return;
    }
    ZTInfo(m_tag.c_str(), "%s", "发送数据_Send MP3");
    m_owner->scheduleOnce([this](float) { finish(); }, 0.5f, kFinishKey);
}

void VoiceRecorder::tick()
{
    ZTInfo(kTag, "%s", "倒计时录音停止_Schedule_Record stop");
    if (!m_recording) {
        return;
    }
    --m_seconds;
    if (m_hooks.countDown) {
        m_hooks.countDown(m_seconds);
    }
    ZTInfo(m_tag.c_str(), "倒计时录音,soundTime=%d", m_seconds);
    if (m_seconds <= 0) {
        m_owner->unschedule(kCountdownKey);
        call(m_hooks.hideCountdown);
        m_owner->scheduleOnce([this](float) { finish(); }, 0.5f, kFinishKey);
    }
}

void VoiceRecorder::finish()
{
    ZTInfo(kTag, "%s", "获取录音文件_Get_record_file");
    if (m_recording) {
        call(m_hooks.askForFile);
    }
}

void VoiceRecorder::onFile(const std::string& path, std::uint32_t userId)
{
    m_path = path;
    if (sendRecording(path, userId)) {
        m_lastSent = static_cast<long long>(engine::clock::now());
        ZTInfo(m_tag.c_str(), "SparrowScene::recordCallback--m_lastRecordTime=%d", static_cast<int>(m_lastSent));
    }
    m_recording = false;
}

void VoiceRecorder::stop()
{
    m_owner->unschedule(kCountdownKey);
    m_owner->unschedule(kFinishKey);
}

} // namespace table
