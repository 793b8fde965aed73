package org.appshell.cpp;

/** A device class without the methods the library calls (one has the wrong return type). */
public final class ZTUtil {
    private ZTUtil() {}

    public static long getSignal() {
        return 7;
    }
}
