package com.tobrenk.SoundRecord;

import com.dolmeq.audiorecorder.SimpleLame;
import org.appshell.cpp.StubRecorder;

/**
 * Stand-in of the voice recorder: recording ends with the encoder reporting the finished file
 * (the answer "encodedPath") from its own thread, as the real encoder does.
 */
public final class SoundRecorder {
    private SoundRecorder() {}

    public static native void playFinish();

    public static void startRecord() {
        StubRecorder.record("SoundRecorder.startRecord()");
    }

    public static void endRecord() {
        StubRecorder.record("SoundRecorder.endRecord()");
        final String path = StubRecorder.answer("encodedPath", null);
        if (path != null) {
            StubRecorder.onOtherThread(() -> SimpleLame.encodeEnd(path));
        }
    }

    public static void play(String path) {
        StubRecorder.record("SoundRecorder.play(" + StubRecorder.quote(path) + ")");
    }

    public static void stopPlay() {
        StubRecorder.record("SoundRecorder.stopPlay()");
    }

    public static void firePlayFinish(boolean otherThread) {
        if (otherThread) {
            StubRecorder.onOtherThread(SoundRecorder::playFinish);
        } else {
            playFinish();
        }
    }
}
