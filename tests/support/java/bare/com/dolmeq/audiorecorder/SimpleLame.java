package com.dolmeq.audiorecorder;

/** The encoder wrapper's callback. */
public final class SimpleLame {
    private SimpleLame() {}

    public static native void encodeEnd(String path);
}
