package org.appshell.cpp;

/** An activity that offers none of the methods the library calls: only its callbacks. */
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

    /** Same name as the library's call, other signature: a lookup by name alone would find it. */
    public static void openUrl(String url) {}
}
