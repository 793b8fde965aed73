package org.appshell.cpp;

/** Stand-in of the device-services class. */
public final class ZTUtil {
    private ZTUtil() {}

    public static void vibrate() {
        StubRecorder.record("ZTUtil.vibrate()");
    }

    public static int getSignal() {
        StubRecorder.record("ZTUtil.getSignal()");
        return StubRecorder.intAnswer("getSignal", 3);
    }

    public static int getBattery() {
        StubRecorder.record("ZTUtil.getBattery()");
        return StubRecorder.intAnswer("getBattery", 57);
    }

    public static String getIMEI() {
        StubRecorder.record("ZTUtil.getIMEI()");
        return StubRecorder.answer("getIMEI", "861234567890123");
    }

    public static String getPhoneNumber() {
        StubRecorder.record("ZTUtil.getPhoneNumber()");
        return StubRecorder.answer("getPhoneNumber", "13800138000");
    }

    public static void keepScreenOn(boolean on) {
        StubRecorder.record("ZTUtil.keepScreenOn(" + on + ")");
    }

    public static void updateVersion(String path) {
        StubRecorder.record("ZTUtil.updateVersion(" + StubRecorder.quote(path) + ")");
    }
}
