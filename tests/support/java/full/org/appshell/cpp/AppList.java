package org.appshell.cpp;

/** Stand-in of the installed-app list. */
public final class AppList {
    private AppList() {}

    public static String read() {
        StubRecorder.record("AppList.read()");
        return StubRecorder.answer("read", "[{\"package\":\"com.example.game\"}]");
    }

    public static boolean openApp(String launch) {
        StubRecorder.record("AppList.openApp(" + StubRecorder.quote(launch) + ")");
        return StubRecorder.boolAnswer("openApp", true);
    }
}
