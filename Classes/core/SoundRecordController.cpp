/*
 * Bridges voice recording between the game and static Java methods, and keeps at most one target
 * waiting for an encoded file. endRecord stores the target and then tells Java to stop; the
 * encoder's report later comes in through encodeEndAndroid and is handed on by encodeCallback.
 * Playback is separate: a flag and an effect id, with the end announced by notification.
 */
#include "core/SoundRecordController.h"

#include "core/ZTLog.h"

#include "engine/platform/Audio.h"
#include "engine/platform/JniHelper.h"
#include "engine/scene/NotificationCenter.h"

namespace {

constexpr const char* kTag = "SoundRecoredContoller";

// A successful lookup hands over a local reference to the class. It is deleted here because only
// the method's existence matters.
bool lookUp(const char* method, const char* signature)
{
    engine::JniMethodInfo info;
    if (!engine::JniHelper::getStaticMethodInfo(info, SoundRecordController::kRecorderClass, method, signature)) {
        return false;
    }
    info.env->DeleteLocalRef(info.classID);
    return true;
}

} // namespace

SoundRecordController* SoundRecordController::getInstance()
{
    static auto* controller = new SoundRecordController(); // lives as long as the process
    return controller;
}

SoundRecordController::SoundRecordController()
{
    m_hasStartRecord = lookUp("startRecord", "()V");
    m_hasEndRecord = lookUp("endRecord", "()V");
    m_hasPlay = lookUp("play", "(Ljava/lang/String;)V");
    m_hasStopPlay = lookUp("stopPlay", "()V");
}

// Skips a method that the constructor did not find, so a missing recorder method turns the call
// into a no-op. Fits only methods without arguments or result.
void SoundRecordController::callRecorder(bool present, const char* method)
{
    if (present) {
        engine::JniHelper::callStaticVoidMethod(kRecorderClass, method, "()V");
    }
}

int SoundRecordController::startRecord()
{
    callRecorder(m_hasStartRecord, "startRecord");
    return 1;
}

void SoundRecordController::endRecord(engine::Ref* target, RecordCallback method)
{
    // The new target is retained before the old one is released; if both are the same object, it
    // cannot die in between.
    if (target != nullptr) {
        target->retain();
    }
    if (m_target != nullptr) {
        m_target->release();
    }
    m_target = target;
    m_method = method;
    callRecorder(m_hasEndRecord, "endRecord");
}

void SoundRecordController::encodeEndAndroid(const std::string& path)
{
    encodeCallback(path);
}

void SoundRecordController::encodeCallback(const std::string& path)
{
    ZTInfo(kTag, "encode success");
    if (m_target == nullptr || m_method == nullptr) {
        return;
    }
    // Forgotten before the call, so that a handler that records again starts a fresh wait.
    engine::Ref* target = m_target;
    const RecordCallback method = m_method;
    m_target = nullptr;
    m_method = nullptr;
    (target->*method)(path);
    // Gives back the reference taken in endRecord. Holding it until now keeps the target alive
    // even if its handler drops every other reference.
    target->release();
}

void SoundRecordController::playRecord(const std::string& path)
{
    if (m_isPlaying) {
        ZTInfo(kTag, "Isplaying waiting");
    }
    m_isPlaying = true;
    m_effectId = engine::AudioEngine::getInstance()->playEffect(path, false, 1.0f, 0.0f, 1.0f);
}

void SoundRecordController::stopPlay()
{
    m_isPlaying = false;
    callRecorder(m_hasStopPlay, "stopPlay");
}

void SoundRecordController::playRecordFinish()
{
    ZTInfo(kTag, "Play Record Finish");
    // Cleared before posting, so an observer that asks isPlaying already gets false.
    m_isPlaying = false;
    engine::NotificationCenter::getInstance()->postNotification(kPlayFinishNotification, nullptr);
}

void SoundRecordController::reset()
{
    // A null target releases the one still waiting; an encoder report that arrives afterwards
    // finds nobody and is dropped.
    endRecord(nullptr, nullptr);
    stopPlay();
    m_isPlaying = false;
    m_effectId = 0;
}
