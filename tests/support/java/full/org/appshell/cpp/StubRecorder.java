package org.appshell.cpp;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

/**
 * What the stand-ins of the application's Java part were asked, and what they answer. Tests read
 * the calls and set the answers through JNI; every stand-in method records one line
 * "Class.method(arg, arg, ...)" before it answers.
 */
public final class StubRecorder {
    private static final List<String> calls = new ArrayList<>();
    private static final Map<String, String> answers = new HashMap<>();

    private StubRecorder() {}

    public static synchronized void record(String call) {
        calls.add(call);
    }

    /** Every call so far, one per line, oldest first; the list is emptied. */
    public static synchronized String takeCalls() {
        String joined = String.join("\n", calls);
        calls.clear();
        return joined;
    }

    public static synchronized void setAnswer(String key, String value) {
        answers.put(key, value);
    }

    public static synchronized String answer(String key, String fallback) {
        String value = answers.get(key);
        return value != null ? value : fallback;
    }

    public static int intAnswer(String key, int fallback) {
        return Integer.parseInt(answer(key, Integer.toString(fallback)));
    }

    public static boolean boolAnswer(String key, boolean fallback) {
        return Boolean.parseBoolean(answer(key, Boolean.toString(fallback)));
    }

    /** Runs the callback on a new Java thread and waits for it, as the device's SDKs call back. */
    public static void onOtherThread(Runnable callback) {
        Thread thread = new Thread(callback, "stub-callback");
        thread.setDaemon(true);
        thread.start();
        try {
            thread.join(5000);
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }

    /** A text argument as the call lines show it. */
    public static String quote(String text) {
        return text == null ? "null" : "\"" + text + "\"";
    }
}
