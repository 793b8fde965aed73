package com.tobrenk.SoundRecord;

/** A recorder that offers only its callback. */
public final class SoundRecorder {
    private SoundRecorder() {}

    public static native void playFinish();
}
