package com.dolmeq.audiorecorder;

/** Stand-in of the MP3 encoder wrapper: only its end-of-encoding callback into the library. */
public final class SimpleLame {
    private SimpleLame() {}

    public static native void encodeEnd(String path);

    public static void fireEncodeEnd(String path) {
        encodeEnd(path);
    }
}
