#include "demo/DemoWeChatApp.h"

#include "core/Util.h"
#include "core/ZTLog.h"

// Declared here so that it can be called like a plain function; the name and parameters must match
// the exported definition for the program to link.
extern "C" JNIEXPORT void JNICALL Java_org_appshell_cpp_AppActivity_onWeChatLoginCode(JNIEnv* env, jobject,
                                                                                      jstring code, jstring appID,
                                                                                      jstring appSecret);

namespace demo {

namespace {

// Wraps a new Java string as the object member of a jvalue, the form in which handlers return
// results.
jvalue text(JavaStandIn& java, const std::string& value)
{
    jvalue out{};
    out.l = java.newString(value);
    return out;
}

} // namespace

void playWeChatApp(JavaStandIn& java, const DemoWorld::WeChatApp& app)
{
    const std::string activity = Util::kActivityClass;
    // The handlers capture app by value, so they stay usable after the caller's object is gone.
    java.define(activity, "getAppID", "()Ljava/lang/String;",
                [app](JavaStandIn& j, const jvalue*) { return text(j, app.appID); });
    java.define(activity, "getAppSecret", "()Ljava/lang/String;",
                [app](JavaStandIn& j, const jvalue*) { return text(j, app.appSecret); });
    java.define(activity, "isInstall", "()Z", [](JavaStandIn&, const jvalue*) {
        jvalue out{};
        out.z = JNI_TRUE;
        return out;
    });
    java.define(activity, "weixinLogin", "()V", [app](JavaStandIn& j, const jvalue*) {
        ZTInfo("DemoWeChatApp", "%s", "the player agrees in the desktop's WeChat app");
        jstring code = j.newString(app.code);
        jstring appID = j.newString(app.appID);
        jstring secret = j.newString(app.appSecret);
        // The callback copies the texts before it returns; the client goes on in its next frame.
        Java_org_appshell_cpp_AppActivity_onWeChatLoginCode(j.env(), nullptr, code, appID, secret);
        j.deleteString(code);
        j.deleteString(appID);
        j.deleteString(secret);
        return jvalue{};
    });
}

} // namespace demo
