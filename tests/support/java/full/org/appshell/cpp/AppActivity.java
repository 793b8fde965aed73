package org.appshell.cpp;

/**
 * Stand-in of the application's activity: records the library's calls, answers as the test set
 * it, and calls the library's exported natives back, either on the calling thread or on a new
 * Java thread (as WeChat's kit and the web view do).
 */
public final class AppActivity {
    private AppActivity() {}

    public static native void onNotifyOpenUrlStart(int view, String url);
    public static native void onNotifyOpenUrlComplete(int view);
    public static native void onNotifyOpenUrlError(int view, String message);
    public static native void onNotifyRefreshScore(int a, int b);
    public static native void onNotifyReconnectServer(int a, int b);
    public static native void onNotifyWeixinShareSuccess(int a, int b);
    public static native void onWeChatLoginCode(String code, String appID, String appSecret);
    public static native void onWeChatResultShare(int a, int b);

    public static void ipay(String a, String b) {
        StubRecorder.record("AppActivity.ipay(" + StubRecorder.quote(a) + ", " + StubRecorder.quote(b) + ")");
    }

    public static void weixinShare(String text) {
        StubRecorder.record("AppActivity.weixinShare(" + StubRecorder.quote(text) + ")");
    }

    public static void weChatInvite(String address, String title, String description) {
        StubRecorder.record("AppActivity.weChatInvite(" + StubRecorder.quote(address) + ", "
                + StubRecorder.quote(title) + ", " + StubRecorder.quote(description) + ")");
    }

    public static void wechatResultShare(String a, String b, String c) {
        StubRecorder.record("AppActivity.wechatResultShare(" + StubRecorder.quote(a) + ", "
                + StubRecorder.quote(b) + ", " + StubRecorder.quote(c) + ")");
    }

    public static void openUrl(int view, String url, int type, int y, int width, int height) {
        StubRecorder.record("AppActivity.openUrl(" + view + ", " + StubRecorder.quote(url) + ", " + type + ", "
                + y + ", " + width + ", " + height + ")");
    }

    public static void destroyWeb() {
        StubRecorder.record("AppActivity.destroyWeb()");
    }

    /** With the answer "weixinLogin.code" set, WeChat's kit "answers" with that code. */
    public static void weixinLogin() {
        StubRecorder.record("AppActivity.weixinLogin()");
        final String code = StubRecorder.answer("weixinLogin.code", null);
        if (code != null) {
            final String appID = StubRecorder.answer("getAppID", "");
            final String secret = StubRecorder.answer("getAppSecret", "");
            StubRecorder.onOtherThread(() -> onWeChatLoginCode(code, appID, secret));
        }
    }

    public static boolean isInstall() {
        StubRecorder.record("AppActivity.isInstall()");
        return StubRecorder.boolAnswer("isInstall", true);
    }

    public static String getAppID() {
        StubRecorder.record("AppActivity.getAppID()");
        return StubRecorder.answer("getAppID", "");
    }

    public static String getAppSecret() {
        StubRecorder.record("AppActivity.getAppSecret()");
        return StubRecorder.answer("getAppSecret", "");
    }

    // ---- triggers: the test makes the Java side call back ----

    private static void fire(boolean otherThread, Runnable callback) {
        if (otherThread) {
            StubRecorder.onOtherThread(callback);
        } else {
            callback.run();
        }
    }

    public static void fireOpenUrlStart(int view, String url, boolean otherThread) {
        fire(otherThread, () -> onNotifyOpenUrlStart(view, url));
    }

    public static void fireOpenUrlComplete(int view, boolean otherThread) {
        fire(otherThread, () -> onNotifyOpenUrlComplete(view));
    }

    public static void fireOpenUrlError(int view, String message, boolean otherThread) {
        fire(otherThread, () -> onNotifyOpenUrlError(view, message));
    }

    public static void fireRefreshScore(boolean otherThread) {
        fire(otherThread, () -> onNotifyRefreshScore(1, 2));
    }

    public static void fireReconnectServer(boolean otherThread) {
        fire(otherThread, () -> onNotifyReconnectServer(1, 2));
    }

    public static void fireWeixinShareSuccess(boolean otherThread) {
        fire(otherThread, () -> onNotifyWeixinShareSuccess(1, 2));
    }

    public static void fireWeChatLoginCode(String code, String appID, String secret, boolean otherThread) {
        fire(otherThread, () -> onWeChatLoginCode(code, appID, secret));
    }

    public static void fireWeChatResultShare(boolean otherThread) {
        fire(otherThread, () -> onWeChatResultShare(1, 2));
    }
}
