/*
 * Carries voice messages both ways. On the sending side a button touch starts the recorder,
 * release or the countdown schedules the finishing step, and the file that comes back to fileReady
 * is cut into pieces and sent; m_recording spans that whole path and keeps a second recording from
 * overlapping it. On the receiving side a once-a-second tick takes queued clips from the data
 * store and plays them one at a time, standing back while its recording hook says the player is
 * speaking.
 */
#include "table/VoiceChat.h"

#include "core/DataManager.h"
#include "core/PromptLayer.h"
#include "core/SendMsg.h"
#include "core/SoundRecordController.h"
#include "core/UserInfo.h"
#include "core/ZTLog.h"

#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureData.h"
#include "engine/base/Clock.h"
#include "engine/platform/Audio.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Text.h"

#include "engine/platform/FileUtils.h"

#include <cstdio>
#include <vector>

namespace table {

namespace {
const char* const kTag = "Record:";
const char* const kCountdownKey = "voice_record_countdown";
const char* const kFinishKey = "voice_record_finish";

void pauseSounds()
{
    engine::AudioEngine::getInstance()->pauseAllEffects();
    engine::AudioEngine::getInstance()->pauseBackgroundMusic();
}

} // namespace

bool sendRecording(const std::string& path, std::uint32_t userId)
{
    ZTInfo(kTag, "文件:%s", path.c_str());
    // Reads fill at most kVoicePiece bytes, so the extra last byte stays 0.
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
    // A short read marks the end of the file. 25,000 bytes go out as 10,240 (part 0), 10,240 (part
    // 1) and 4,520 (part 2); exactly 10,240 bytes go out as part 0 followed by an empty part 2,
    // because only the next read shows that nothing is left.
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

void VoiceRecorder::onTouch(engine::ui::TouchEventType type)
{
    const char* log = m_hooks.logTag.c_str();
    if (m_hooks.logsEveryTouch) {
        ZTInfo(log, "record sound button 开始录音, type=%d", static_cast<int>(type));
    }
    if (type == engine::ui::TouchEventType::BEGAN) {
        if (m_hooks.pausesSounds) {
            pauseSounds();
        }
        if (m_hooks.logsPress) {
            ZTInfo(log, "record sound button begin 开始录音, type=%d", static_cast<int>(type));
        }
        if (m_recording) {
            return;
        }
        // After a send at second 100, a press at 104 is refused and one at 105 goes on. Only a
        // recording that was really sent moves m_lastSent.
        if (static_cast<long long>(engine::clock::now()) - m_lastSent <= 4) {
            PromptLayer::createObject("发言间隔时间必须大于5秒");
            return;
        }
        if (m_hooks.watching && m_hooks.watching()) {
            PromptLayer::createObject("您现在处于旁观状态，不能发言");
            return;
        }
        m_countdown = kSeconds;
        if (m_hooks.showCountdown) {
            m_hooks.showCountdown(m_countdown);
        }
        // Set before the device is asked and kept even if it fails to start: the release then gets
        // past its own m_recording check, hides the countdown and clears the flag.
        m_recording = true;
        ZTInfo(log, "%s", "开始录音");
        m_started = SoundRecordController::getInstance()->startRecord() != 0;
        if (m_started) {
            m_hooks.owner->schedule([this](float) { tick(); }, 1.0f, kCountdownKey);
        } else {
            ZTInfo(log, "%s", "录音失败");
        }
        return;
    }
    if (type != engine::ui::TouchEventType::ENDED && type != engine::ui::TouchEventType::CANCELED) {
        return;
    }
    // Resuming comes before the m_recording check because a press pauses the sounds before it can
    // be refused; returning first would leave the table silent after a refused press.
    if (m_hooks.pausesSounds) {
        engine::AudioEngine::getInstance()->resumeAllEffects();
        engine::AudioEngine::getInstance()->resumeBackgroundMusic();
    }
    ZTInfo(log, "%s", "录音停止_Record stop");
    if (!m_recording) {
        return;
    }
    if (m_countdown <= 0) {
        // The countdown already asked for the file; the device may still be encoding it, and a
        // second ask would send the same recording again.
        return;
    }
    if (m_hooks.hideCountdown) {
        m_hooks.hideCountdown();
    }
    m_hooks.owner->unschedule(kCountdownKey);
    if (!m_started || (m_hooks.watching && m_hooks.watching())) {
        // A recording that never started, or a watcher's, ends here: nothing is sent.
        m_recording = false;
        return;
    }
    ZTInfo(log, "%s", "发送数据_Send MP3");
    // m_recording stays true until fileReady has handled the file, so a press during the wait
    // cannot start another recording.
    finishSoon();
}

void VoiceRecorder::tick()
{
    ZTInfo(kTag, "%s", "倒计时录音停止_Schedule_Record stop");
    if (!m_recording) {
        return;
    }
    // From 10 the first tick shows 9 and the tenth reaches 0. That 0 also tells a later release
    // that the finishing step is already on its way.
    --m_countdown;
    if (m_hooks.showCountdown) {
        m_hooks.showCountdown(m_countdown);
    }
    ZTInfo(m_hooks.logTag.c_str(), "倒计时录音,soundTime=%d", m_countdown);
    if (m_countdown <= 0) {
        m_hooks.owner->unschedule(kCountdownKey);
        if (m_hooks.hideCountdown) {
            m_hooks.hideCountdown();
        }
        finishSoon();
    }
}

void VoiceRecorder::finishSoon()
{
    m_hooks.owner->scheduleOnce([this](float) { finish(); }, 0.5f, kFinishKey);
}

void VoiceRecorder::finish()
{
    ZTInfo(kTag, "%s", "获取录音文件_Get_record_file");
    if (m_recording && m_hooks.endRecord) {
        m_hooks.endRecord();
    }
}

void VoiceRecorder::fileReady(const std::string& path)
{
    m_path = path;
    if (sendRecording(path, UserInfo::instance()->m_dwUserID)) {
        // A file that could not be sent leaves the old time, so the player may try again without
        // the wait.
        m_lastSent = static_cast<long long>(engine::clock::now());
        ZTInfo(m_hooks.logTag.c_str(), "SparrowScene::recordCallback--m_lastRecordTime=%d", static_cast<int>(m_lastSent));
    }
    m_recording = false;
}

// Both scheduled steps capture this recorder, so they must be cancelled before it goes away while
// its owner lives on. m_recording is left as it is.
void VoiceRecorder::stop()
{
    if (m_hooks.owner != nullptr) {
        m_hooks.owner->unschedule(kCountdownKey);
        m_hooks.owner->unschedule(kFinishKey);
    }
}

void showRecordCountdown(engine::Node* parent, const CountdownLook& look, int seconds)
{
    // The panel is recognised by its tag alone, so look.tag must not be used by another child of
    // this parent.
    if (engine::Node* panel = parent->getChildByTag(look.tag)) {
        if (auto* label = panel->getChildByTag<engine::ui::Text*>(1)) {
            label->setString(std::to_string(seconds));
        }
        return;
    }
    engine::Sprite* panel = engine::Sprite::create(look.image);
    panel->setPosition(look.at);
    parent->addChild(panel, look.z, look.tag);
    const engine::Size size = panel->getContentSize();
    engine::ui::Text* label = engine::ui::Text::create(std::to_string(seconds), "微软雅黑", 24);
    label->setPosition(size.width / 2, size.height / 2);
    panel->addChild(label, 1, 1);
    if (!look.animated) {
        return;
    }
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(look.armatureFile);
    // The armature is looked up by name, which is why its file is registered first. If it can't be
    // created, the number stays visible in its place.
    if (engine::Armature* armature = engine::Armature::create("yuyinanniu")) {
        armature->setAnchorPoint({0, 0});
        armature->setPosition(-100, -100);
        armature->getAnimation()->play("Animation1", -1, 1);
        panel->addChild(armature, 2);
        label->setVisible(false);
    }
}

void VoicePlayer::tick()
{
    // The window runs down even while the player records. With the default 6, the four ticks after
    // a clip starts are turned away at 5, 4, 3 and 2, and the fifth, at 1, may play the next clip.
    // It rests at 1 from then on, which lets every later tick look at the queue.
    if (m_nWindow > 1) {
        --m_nWindow;
    }
    if ((m_hooks.recording && m_hooks.recording()) || m_nWindow > 1) {
        return;
    }
    ZTInfo(kTag, "%s", "Check is have next record");
    // By now the previous clip's window has passed, so its file can go, even when no further clip
    // is waiting.
    if (!m_lastPath.empty()) {
        DataManager::removeVoiceFile(m_lastPath);
        m_lastPath.clear();
    }
    DataManager* store = DataManager::getInstance();
    RecordInfo next;
    if (!store->takeFrontRecord(next)) {
        ZTInfo(kTag, "%s", "Record list is empty");
        return;
    }
    ZTInfo(kTag, "Play next record:%s", next.strPath.c_str());
    if (engine::FileUtils::getInstance()->isFileExist(next.strPath)) {
        pauseSounds();
        engine::AudioEngine::getInstance()->playEffect(next.strPath, false, 1.0f, 0.0f, 1.0f);
        if (m_hooks.showSpeaking) {
            m_hooks.showSpeaking(next.wChairID);
        }
        m_nWindow = m_window;
        // The audio engine may read the file while it plays: it is deleted on a later tick.
        m_lastPath = next.strPath;
    } else {
        // The window is not restarted for a missing file, so the next tick can try the next record
        // at once.
        ZTInfo(kTag, "Play record %s is not exist!", next.strPath.c_str());
    }
}

} // namespace table
