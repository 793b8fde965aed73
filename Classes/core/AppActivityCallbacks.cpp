// The native functions the application's Java part calls. Their names follow JNI's rule (class
// path with underscores), so the VM also finds them without registration.

#include "core/CWebView.h"
#include "core/JniBridge.h"
#include "core/SendMsg.h"
#include "core/SoundRecordController.h"
#include "core/WeChatLogin.h"
#include "core/ZTLog.h"

#include "engine/platform/JniHelper.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Scheduler.h"

#include <functional>
#include <string>

namespace {

constexpr const char* kTag = "AppActivity";

// Hands work over to the main thread, where the nodes and the table of live web views are used.
// The work may run after the native call has returned, so it must own all it captures: no JNIEnv
// and no jstring may go into it.
void onMainThread(std::function<void()> work)
{
    engine::Director::getInstance()->getScheduler()->performFunctionInMainThread(std::move(work));
}

// Makes a C++ copy of a Java string. Call it on the thread that env belongs to, before the native
// function returns.
std::string text(JNIEnv* env, jstring value)
{
    return engine::JniHelper::toUtf8(env, value);
}

} // namespace

extern "C" {

// The capture initialiser runs text() here, on the calling thread, while env and the local
// reference url are still valid; only the finished std::string travels to the main thread.
JNIEXPORT void JNICALL Java_org_appshell_cpp_AppActivity_onNotifyOpenUrlStart(JNIEnv* env, jobject, jint view,
                                                                              jstring url)
{
    onMainThread([view, url = text(env, url)] { CWebView::notifyStart(view, url); });
}

// The handle is looked up when the queued work runs, not now, so a layer destroyed in between is
// simply not found.
JNIEXPORT void JNICALL Java_org_appshell_cpp_AppActivity_onNotifyOpenUrlComplete(JNIEnv*, jobject, jint view)
{
    onMainThread([view] { CWebView::notifyComplete(view); });
}

JNIEXPORT void JNICALL Java_org_appshell_cpp_AppActivity_onNotifyOpenUrlError(JNIEnv* env, jobject, jint view,
                                                                              jstring message)
{
    onMainThread([view, message = text(env, message)] { CWebView::notifyError(view, message); });
}

JNIEXPORT void JNICALL Java_org_appshell_cpp_AppActivity_onNotifyRefreshScore(JNIEnv*, jobject, jint, jint) {}

// Both integers are ignored; a reconnect only makes the client ask for the user's data again.
JNIEXPORT void JNICALL Java_org_appshell_cpp_AppActivity_onNotifyReconnectServer(JNIEnv*, jobject, jint, jint)
{
    onMainThread([] {
        ZTInfo(kTag, "onNotifyReconnectServer");
        SendMsg::getUserInfo();
    });
}

// Observers get the notification name and a null object; the two integers from Java go no further.
JNIEXPORT void JNICALL Java_org_appshell_cpp_AppActivity_onNotifyWeixinShareSuccess(JNIEnv*, jobject, jint, jint)
{
    onMainThread([] {
        ZTInfo(kTag, "on WeChat Invite Success");
        engine::NotificationCenter::getInstance()->postNotification("WECHAT_INVITE_SUCCESS", nullptr);
    });
}

// All three strings are copied before the work is queued. The log line is fixed text and holds
// none of them.
JNIEXPORT void JNICALL Java_org_appshell_cpp_AppActivity_onWeChatLoginCode(JNIEnv* env, jobject, jstring code,
                                                                           jstring appID, jstring appSecret)
{
    onMainThread([code = text(env, code), appID = text(env, appID), appSecret = text(env, appSecret)] {
        ZTInfo(kTag, "获取code值");
        WeChatLogin::getInstance()->codeResponseAndroid(code, appID, appSecret);
    });
}

// Posts a different name from the invite notification above, so observers can tell a shared result
// from a shared invitation.
JNIEXPORT void JNICALL Java_org_appshell_cpp_AppActivity_onWeChatResultShare(JNIEnv*, jobject, jint, jint)
{
    onMainThread([] {
        ZTInfo(kTag, "result share notify");
        engine::NotificationCenter::getInstance()->postNotification("WECHAT_RESULT_SHARE_SUCCESS", nullptr);
    });
}

JNIEXPORT void JNICALL Java_com_tobrenk_SoundRecord_SoundRecorder_playFinish(JNIEnv*, jobject)
{
    onMainThread([] { SoundRecordController::getInstance()->playRecordFinish(); });
}

JNIEXPORT void JNICALL Java_com_dolmeq_audiorecorder_SimpleLame_encodeEnd(JNIEnv* env, jobject, jstring path)
{
    onMainThread([path = text(env, path)] { SoundRecordController::getInstance()->encodeEndAndroid(path); });
}

// The VM calls this once, on the thread that loads the library. The steps depend on each other:
// the VM is stored first, then this thread's env is fetched, and the class loader is cached before
// registerNatives starts looking up classes.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*)
{
    engine::JniHelper::setJavaVM(vm);
    JNIEnv* env = nullptr;
    // GetEnv fails when the thread is not attached or the version is not supported. Returning
    // JNI_ERR makes the VM refuse the library, so the steps below never run with a null env.
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) {
        return JNI_ERR;
    }
    // This thread knows the application's classes; threads attached later may not.
    engine::JniHelper::cacheClassLoaderFrom(env, "org/appshell/cpp/AppActivity");
    // The count is not checked: a native left unregistered here can still be found by its exported
    // name, so it is no reason to fail the load.
    JniBridge::registerNatives(env);
    return JNI_VERSION_1_6;
}

} // extern "C"

namespace JniBridge {

namespace {

// One row of the registration table. It owns nothing; its pointers refer to string constants and
// functions that live as long as the library.
struct Native {
    const char* className;
    const char* name;
    const char* signature;
    void* function;
};

// Function pointers travel through JNI as void*; the VM casts them back to their real types.
template <typename F>
void* entry(F* function)
{
    // The template accepts functions with different parameter lists, so one table can hold them
    // all.
    return reinterpret_cast<void*>(function);
}

} // namespace

// Binds each row on its own and returns how many succeeded; a null env binds none and gives 0.
int registerNatives(JNIEnv* env)
{
    if (env == nullptr) {
        return 0;
    }
    constexpr const char* kActivity = "org/appshell/cpp/AppActivity";
    const Native natives[] = {
        {kActivity, "onNotifyOpenUrlStart", "(ILjava/lang/String;)V",
         entry(&Java_org_appshell_cpp_AppActivity_onNotifyOpenUrlStart)},
        {kActivity, "onNotifyOpenUrlComplete", "(I)V", entry(&Java_org_appshell_cpp_AppActivity_onNotifyOpenUrlComplete)},
        {kActivity, "onNotifyOpenUrlError", "(ILjava/lang/String;)V",
         entry(&Java_org_appshell_cpp_AppActivity_onNotifyOpenUrlError)},
        {kActivity, "onNotifyRefreshScore", "(II)V", entry(&Java_org_appshell_cpp_AppActivity_onNotifyRefreshScore)},
        {kActivity, "onNotifyReconnectServer", "(II)V",
         entry(&Java_org_appshell_cpp_AppActivity_onNotifyReconnectServer)},
        {kActivity, "onNotifyWeixinShareSuccess", "(II)V",
         entry(&Java_org_appshell_cpp_AppActivity_onNotifyWeixinShareSuccess)},
        {kActivity, "onWeChatLoginCode", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
         entry(&Java_org_appshell_cpp_AppActivity_onWeChatLoginCode)},
        {kActivity, "onWeChatResultShare", "(II)V", entry(&Java_org_appshell_cpp_AppActivity_onWeChatResultShare)},
        {SoundRecordController::kRecorderClass, "playFinish", "()V",
         entry(&Java_com_tobrenk_SoundRecord_SoundRecorder_playFinish)},
        {"com/dolmeq/audiorecorder/SimpleLame", "encodeEnd", "(Ljava/lang/String;)V",
         entry(&Java_com_dolmeq_audiorecorder_SimpleLame_encodeEnd)},
    };
    int bound = 0;
    for (const Native& native : natives) {
        jclass cls = engine::JniHelper::findClass(env, native.className);
        // A missing class skips only its own rows: without SimpleLame, nine of the ten natives can
        // still be bound.
        if (cls == nullptr) {
            continue;
        }
        // One at a time: a method the class does not declare must not keep the others unbound.
        JNINativeMethod method{const_cast<char*>(native.name), const_cast<char*>(native.signature), native.function};
        if (env->RegisterNatives(cls, &method, 1) == 0) {
            ++bound;
        } else {
            // A failed RegisterNatives leaves a Java exception pending, and most JNI calls are not
            // allowed until it is cleared, including the class lookup for the next row.
            env->ExceptionClear();
            ZTErr(kTag, "native %s %s not bound", native.name, native.signature);
        }
        // The binding does not need this reference, and releasing it on each pass keeps local
        // references from piling up over the loop.
        env->DeleteLocalRef(cls);
    }
    return bound;
}

} // namespace JniBridge
