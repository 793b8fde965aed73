#pragma once
// The native side of voice messages: recording and encoding run in the application's Java part
// (the recorder class and its MP3 encoder); this controller starts and stops them, receives the
// finished file's path, plays received voice files as engine sound effects and reports the end
// of playback. Main thread only: the exported callbacks of the Java part hand their work to the
// main thread before it reaches this class.

#include "engine/base/Ref.h"

#include <cstdint>
#include <string>

class SoundRecordController {
public:
    static constexpr const char* kRecorderClass = "com/tobrenk/SoundRecord/SoundRecorder";
    static constexpr const char* kPlayFinishNotification = "RECORD_PLAY_FINISH";

    // Called on the waiting target with the encoded file's path.
    using RecordCallback = void (engine::Ref::*)(const std::string& path);

    static SoundRecordController* getInstance();

    // Java "startRecord"; returns 1.
    int startRecord();
    // Stores (and retains) the target that will receive the encoded file, releasing any earlier
    // one, and calls Java "endRecord".
    void endRecord(engine::Ref* target, RecordCallback method);
    template <typename T>
    void endRecord(T* target, void (T::*method)(const std::string&))
    {
        endRecord(static_cast<engine::Ref*>(target), static_cast<RecordCallback>(method));
    }

    // The encoder's report (from the exported callback): hands the path to the waiting target,
    // once, and releases it.
    void encodeEndAndroid(const std::string& path);
    void encodeCallback(const std::string& path);

    void playRecord(const std::string& path);
    void stopPlay();
    // The Java player's report: clears playing and posts "RECORD_PLAY_FINISH".
    void playRecordFinish();
    void reset();

    bool isPlaying() const { return m_isPlaying; }
    unsigned getEffectId() const { return m_effectId; }
    engine::Ref* getWaitingTarget() const { return m_target; }

private:
    SoundRecordController();
    void callRecorder(bool present, const char* method);

    RecordCallback m_method = nullptr;
    engine::Ref* m_target = nullptr; // retained while it waits
    bool m_isPlaying = false;
    std::uint32_t m_effectId = 0;

    // Which recorder methods the Java side offered when the controller was made.
    bool m_hasStartRecord = false;
    bool m_hasEndRecord = false;
    bool m_hasPlay = false;
    bool m_hasStopPlay = false;
};
