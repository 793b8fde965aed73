#pragma once
// Calls from native code into the application's Java part: static methods found by class path
// ("org/example/Name"), method name and JNI signature, with std::string, int and bool arguments
// and void, int, boolean or String results.
//
// Every call looks the method up first. When there is no Java VM (the plain host runner), when
// the class or the method is missing, or when the Java side throws, nothing further happens and
// the call reports failure, so that each caller can take its own default. Pending Java exceptions
// are always cleared before returning: a native caller never leaves one behind.
//
// The calling thread is attached to the VM when it is not yet (and detached again when it ends).
// Texts cross as real UTF-16 Java strings made from UTF-8, not through JNI's "modified UTF-8",
// so characters outside the Basic Multilingual Plane and zero bytes survive both ways.

#include <jni.h>

#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct JniMethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;   // a local reference; the caller deletes it
    jmethodID methodID = nullptr;
};

class JniHelper {
public:
    // The VM this library runs in (JNI_OnLoad on the device, the test harness on the host).
    // Passing null forgets it.
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();

    // Threads that did not start in Java resolve application classes through the boot class
    // loader on the device, which does not know them. Remembering the loader of one application
    // class (on a thread that has it, such as JNI_OnLoad) lets every later lookup use it.
    static bool cacheClassLoaderFrom(JNIEnv* env, const char* className);

    // The calling thread's environment, attaching the thread when needed; null without a VM.
    static JNIEnv* getEnv();

    // Finds a class by slash-separated path; a new local reference or null (nothing pending).
    static jclass findClass(JNIEnv* env, const char* className);

    // Looks a static method up. False (nothing pending, nothing to delete) when anything is
    // missing; logs which class, method and signature were not found.
    static bool getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                    const char* signature);

    // Java string from UTF-8 (a new local reference; null only when the VM is out of memory).
    static jstring newJavaString(JNIEnv* env, std::string_view utf8);
    // UTF-8 from a Java string; empty for null.
    static std::string toUtf8(JNIEnv* env, jstring text);

    // Clears a pending exception, logging that it happened in the named method. True when one
    // was pending.
    static bool clearException(JNIEnv* env, const char* methodName);

    // ---- calls ----
    // Arguments are std::string (or literal) texts, ints and bools, passed in order. Each call
    // returns false (or nullopt) when the method could not be called or threw.

    template <typename... Args>
    static bool callStaticVoidMethod(const char* className, const char* methodName, const char* signature,
                                     const Args&... args)
    {
        return invoke(className, methodName, signature, [&](JNIEnv* env, jclass cls, jmethodID id) {
            Arguments values(env);
            (values.add(args), ...);
            if (!values.ok()) {
                return false;
            }
            env->CallStaticVoidMethodA(cls, id, values.data());
            return !clearException(env, methodName);
        });
    }

    template <typename... Args>
    static std::optional<int> callStaticIntMethod(const char* className, const char* methodName,
                                                  const char* signature, const Args&... args)
    {
        jint result = 0;
        const bool ok = invoke(className, methodName, signature, [&](JNIEnv* env, jclass cls, jmethodID id) {
            Arguments values(env);
            (values.add(args), ...);
            if (!values.ok()) {
                return false;
            }
            result = env->CallStaticIntMethodA(cls, id, values.data());
            return !clearException(env, methodName);
        });
        return ok ? std::optional<int>(static_cast<int>(result)) : std::nullopt;
    }

    template <typename... Args>
    static std::optional<bool> callStaticBooleanMethod(const char* className, const char* methodName,
                                                       const char* signature, const Args&... args)
    {
        jboolean result = JNI_FALSE;
        const bool ok = invoke(className, methodName, signature, [&](JNIEnv* env, jclass cls, jmethodID id) {
            Arguments values(env);
            (values.add(args), ...);
            if (!values.ok()) {
                return false;
            }
            result = env->CallStaticBooleanMethodA(cls, id, values.data());
            return !clearException(env, methodName);
        });
        return ok ? std::optional<bool>(result == JNI_TRUE) : std::nullopt;
    }

    // A Java null result gives an empty text (the method was there and answered).
    template <typename... Args>
    static std::optional<std::string> callStaticStringMethod(const char* className, const char* methodName,
                                                             const char* signature, const Args&... args)
    {
        std::string result;
        const bool ok = invoke(className, methodName, signature, [&](JNIEnv* env, jclass cls, jmethodID id) {
            Arguments values(env);
            (values.add(args), ...);
            if (!values.ok()) {
                return false;
            }
            jobject value = env->CallStaticObjectMethodA(cls, id, values.data());
            if (clearException(env, methodName)) {
                return false;
            }
            result = toUtf8(env, static_cast<jstring>(value));
            if (value != nullptr) {
                env->DeleteLocalRef(value);
            }
            return true;
        });
        return ok ? std::optional<std::string>(std::move(result)) : std::nullopt;
    }

private:
    template <typename F>
    static bool invoke(const char* className, const char* methodName, const char* signature, F&& body)
    {
        JniMethodInfo info;
        if (!getStaticMethodInfo(info, className, methodName, signature)) {
            return false;
        }
        const bool ok = body(info.env, info.classID, info.methodID);
        info.env->DeleteLocalRef(info.classID);
        return ok;
    }

    // The argument array of one call; the Java strings made for it are deleted with it.
    class Arguments {
    public:
        explicit Arguments(JNIEnv* env) : m_env(env) {}
        ~Arguments();
        Arguments(const Arguments&) = delete;
        Arguments& operator=(const Arguments&) = delete;

        void add(const std::string& text) { addText(text); }
        void add(const char* text) { addText(text != nullptr ? std::string_view(text) : std::string_view()); }
        void add(int value);
        void add(bool value);
        template <typename T>
        void add(const T&) = delete;

        bool ok() const { return m_ok; }
        const jvalue* data() const { return m_count > 0 ? m_values : nullptr; }

    private:
        void addText(std::string_view text);
        static constexpr int kMaxArguments = 8;
        JNIEnv* m_env;
        jvalue m_values[kMaxArguments] = {};
        jobject m_locals[kMaxArguments] = {};
        int m_count = 0;
        bool m_ok = true;
    };
};

} // namespace engine
