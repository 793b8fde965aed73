#pragma once
// The application's Java part on a desktop, without a JVM: a Java VM and environment whose
// function tables answer the static methods the client calls through the engine's JNI helper,
// with C++ functions defined here. A class or method that is not defined is missing, so the
// client takes its own default, as on a phone whose Java part lacks it.
//
// The demo uses it to play the phone's WeChat app: the client's "weixinLogin" is answered with
// an authorisation code through the same exported native callback the phone's Java part calls.
//
// Only what the JNI helper uses is answered (class and static-method lookup, static calls, Java
// strings, local references, exceptions); any other JNI function stops the process with a
// message naming this stand-in, never silently.

#include <jni.h>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace demo {

class JavaStandIn {
public:
    // A static method's body: its arguments as the caller passed them, its result (unused for
    // void methods; jboolean in `z`, jint in `i`, a jstring made with newString in `l`).
    using Body = std::function<jvalue(JavaStandIn& java, const jvalue* args)>;

    JavaStandIn();
    // Forgets itself as the engine's VM when it was installed.
    ~JavaStandIn();
    JavaStandIn(const JavaStandIn&) = delete;
    JavaStandIn& operator=(const JavaStandIn&) = delete;

    void define(const std::string& className, const std::string& method, const std::string& signature, Body body);
    // Becomes the VM the engine's JNI helper calls into.
    void install();

    JNIEnv* env() { return &m_env; }
    JavaVM* vm() { return &m_vm; }
    // A Java string owned by this stand-in until a DeleteLocalRef or the stand-in's end.
    jstring newString(const std::string& utf8);
    void deleteString(jobject object);

    // The stand-in behind an environment or VM of its own making.
    static JavaStandIn* of(JNIEnv* env);
    static JavaStandIn* of(JavaVM* vm);

    struct Method {
        std::string className;
        std::string name;
        std::string signature;
        Body body;
    };
    struct Class {
        std::string name;
    };
    const Class* findClass(const char* name) const;
    Method* findMethod(const Class* cls, const char* name, const char* signature);
    const std::u16string* units(jstring text) const;

private:
    JNINativeInterface_ m_functions{};
    JNIInvokeInterface_ m_invoke{};
    JNIEnv m_env{};
    JavaVM m_vm{};
    std::vector<std::unique_ptr<Class>> m_classes;
    std::vector<std::unique_ptr<Method>> m_methods;
    mutable std::mutex m_mutex;
    std::map<jobject, std::unique_ptr<std::u16string>> m_strings;
    bool m_installed = false;
};

} // namespace demo
