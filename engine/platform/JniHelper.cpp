/*
 * Looks up Java classes and static methods for native callers, and converts the texts and
 * arguments that cross between the two sides. A lookup goes through getStaticMethodInfo, which
 * takes the thread's environment from getEnv and the class from findClass; Arguments then packs
 * the values that the header's call templates hand to Java. The VM pointer is atomic, while the
 * class loader and its loadClass method are read and replaced together under one mutex. setJavaVM
 * must have run before getEnv can return an environment, and findClass uses the application's
 * loader only after cacheClassLoaderFrom has succeeded.
 */
#include "engine/platform/JniHelper.h"

#include "engine/base/Log.h"
#include "engine/base/Utf8.h"

#include <pthread.h>

#include <atomic>
#include <mutex>
#include <vector>

namespace engine {

namespace {

constexpr const char* kTag = "JniHelper";

std::atomic<JavaVM*> g_vm{nullptr};

// Guards both variables below, so that a lookup sees a loader and a method from the same update.
std::mutex g_loaderMutex;
jobject g_classLoader = nullptr;        // global reference
jmethodID g_loadClass = nullptr;

pthread_key_t g_detachKey;
pthread_once_t g_detachOnce = PTHREAD_ONCE_INIT;

// Threads this helper attached are detached when they end, so the VM does not wait for them.
void detachAtThreadExit(void* value)
{
    auto* vm = static_cast<JavaVM*>(value);
    if (vm != nullptr) {
        vm->DetachCurrentThread();
    }
}

void makeDetachKey()
{
    pthread_key_create(&g_detachKey, detachAtThreadExit);
}

void logLine(log::Priority priority, const std::string& line)
{
    log::write(priority, kTag, line);
}

} // namespace

void JniHelper::setJavaVM(JavaVM* vm)
{
    if (vm == nullptr) {
        std::lock_guard<std::mutex> lock(g_loaderMutex);
        // The loader reference belongs to the VM being forgotten; it is not ours to delete there.
        g_classLoader = nullptr;
        g_loadClass = nullptr;
    }
    g_vm.store(vm);
}

JavaVM* JniHelper::getJavaVM()
{
    return g_vm.load();
}

JNIEnv* JniHelper::getEnv()
{
    JavaVM* vm = g_vm.load();
    if (vm == nullptr) {
        return nullptr;
    }
    JNIEnv* env = nullptr;
    const jint state = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    // GetEnv only reports the thread's state and attaches nothing. A thread that is already
    // attached returns here without touching the detach key, so a thread that Java itself started
    // is never detached by this helper.
    if (state == JNI_OK) {
        return env;
    }
    if (state != JNI_EDETACHED) {
        logLine(log::Priority::Error, "the Java VM refused this thread's environment");
        return nullptr;
    }
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
        logLine(log::Priority::Error, "could not attach this thread to the Java VM");
        return nullptr;
    }
    // The key must exist before a value is stored under it, and pthread_once creates it a single
    // time however many threads arrive together.
    pthread_once(&g_detachOnce, makeDetachKey);
    pthread_setspecific(g_detachKey, vm);
    return env;
}

// JNI allows few functions while an exception is pending, so this runs straight after a call into
// Java. True tells the caller that the call's result must not be used.
bool JniHelper::clearException(JNIEnv* env, const char* methodName)
{
    if (env == nullptr || !env->ExceptionCheck()) {
        return false;
    }
    env->ExceptionClear();
    logLine(log::Priority::Error, std::string("Java exception in ") + (methodName != nullptr ? methodName : "?"));
    return true;
}

bool JniHelper::cacheClassLoaderFrom(JNIEnv* env, const char* className)
{
    if (env == nullptr || className == nullptr) {
        return false;
    }
    jclass cls = env->FindClass(className);
    if (cls == nullptr) {
        env->ExceptionClear();
        return false;
    }
    jclass classClass = env->GetObjectClass(cls);
    jmethodID getLoader = env->GetMethodID(classClass, "getClassLoader", "()Ljava/lang/ClassLoader;");
    jobject loader = getLoader != nullptr ? env->CallObjectMethod(cls, getLoader) : nullptr;
    // Clears whatever the lookup or the call raised, because FindClass below must not run with an
    // exception pending.
    env->ExceptionClear();
    jmethodID loadClass = nullptr;
    if (loader != nullptr) {
        jclass loaderClass = env->FindClass("java/lang/ClassLoader");
        if (loaderClass != nullptr) {
            loadClass = env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
            env->DeleteLocalRef(loaderClass);
        }
        env->ExceptionClear();
    }
    bool cached = false;
    if (loader != nullptr && loadClass != nullptr) {
        std::lock_guard<std::mutex> lock(g_loaderMutex);
        // A local reference is valid only in its own thread and native call, so the loader is kept
        // as a global one. The previous global reference is deleted first, or each repeated call
        // would leak one.
        if (g_classLoader != nullptr) {
            env->DeleteGlobalRef(g_classLoader);
        }
        g_classLoader = env->NewGlobalRef(loader);
        g_loadClass = loadClass;
        cached = g_classLoader != nullptr;
    }
    if (loader != nullptr) {
        env->DeleteLocalRef(loader);
    }
    env->DeleteLocalRef(classClass);
    env->DeleteLocalRef(cls);
    return cached;
}

jclass JniHelper::findClass(JNIEnv* env, const char* className)
{
    if (env == nullptr || className == nullptr) {
        return nullptr;
    }
    jobject loader = nullptr;
    jmethodID loadClass = nullptr;
    {
        std::lock_guard<std::mutex> lock(g_loaderMutex);
        loader = g_classLoader;
        loadClass = g_loadClass;
    }
    // Once a loader is remembered its answer is final: a class it cannot find gives null, without
    // a second try through FindClass.
    if (loader != nullptr && loadClass != nullptr) {
        // loadClass expects dotted names, so "org/example/Name" becomes "org.example.Name", while
        // FindClass below takes the slashes as they are.
        std::string dotted(className);
        for (char& c : dotted) {
            if (c == '/') {
                c = '.';
            }
        }
        jstring name = newJavaString(env, dotted);
        jobject found = name != nullptr ? env->CallObjectMethod(loader, loadClass, name) : nullptr;
        if (name != nullptr) {
            env->DeleteLocalRef(name);
        }
        if (env->ExceptionCheck()) {
            env->ExceptionClear();
            found = nullptr;
        }
        return static_cast<jclass>(found);
    }
    jclass cls = env->FindClass(className);
    if (cls == nullptr || env->ExceptionCheck()) {
        env->ExceptionClear();
        return nullptr;
    }
    return cls;
}

bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                    const char* signature)
{
    info = JniMethodInfo{};
    if (className == nullptr || methodName == nullptr || signature == nullptr) {
        return false;
    }
    JNIEnv* env = getEnv();
    if (env == nullptr) {
        logLine(log::Priority::Debug,
                std::string("no Java VM: ") + className + "." + methodName + " " + signature + " not called");
        return false;
    }
    jclass cls = findClass(env, className);
    if (cls == nullptr) {
        logLine(log::Priority::Error, std::string("Java class not found: ") + className);
        return false;
    }
    jmethodID id = env->GetStaticMethodID(cls, methodName, signature);
    if (id == nullptr || env->ExceptionCheck()) {
        env->ExceptionClear();
        // A failed lookup hands out no reference, so the class found above is released here; on
        // success it passes to the caller through info.
        env->DeleteLocalRef(cls);
        logLine(log::Priority::Error,
                std::string("Java static method not found: ") + className + "." + methodName + " " + signature);
        return false;
    }
    info.env = env;
    info.classID = cls;
    info.methodID = id;
    return true;
}

jstring JniHelper::newJavaString(JNIEnv* env, std::string_view utf8)
{
    if (env == nullptr) {
        return nullptr;
    }
    // jchar and char16_t are distinct types of the same width: the units are copied, not aliased.
    const std::u16string utf16 = utf8::toUtf16(utf8);
    const std::vector<jchar> units(utf16.begin(), utf16.end());
    static const jchar kEmpty = 0;
    // An empty vector may have a null data pointer, so an empty text passes the address of a real
    // unit with length 0.
    jstring result = env->NewString(units.empty() ? &kEmpty : units.data(), static_cast<jsize>(units.size()));
    if (result == nullptr) {
        env->ExceptionClear();
    }
    return result;
}

std::string JniHelper::toUtf8(JNIEnv* env, jstring text)
{
    if (env == nullptr || text == nullptr) {
        return std::string();
    }
    const jsize length = env->GetStringLength(text);
    const jchar* units = env->GetStringChars(text, nullptr);
    if (units == nullptr) {
        env->ExceptionClear();
        return std::string();
    }
    // Built from pointer and length, since the units need not end in a zero and may contain one.
    // The copy is complete before the units are released.
    std::string out = utf8::fromUtf16(std::u16string(units, units + length));
    env->ReleaseStringChars(text, units);
    return out;
}

JniHelper::Arguments::~Arguments()
{
    // Integer and boolean slots leave null in m_locals, so only the strings made by addText are
    // deleted.
    for (int i = 0; i < m_count; ++i) {
        if (m_locals[i] != nullptr) {
            m_env->DeleteLocalRef(m_locals[i]);
        }
    }
}

void JniHelper::Arguments::addText(std::string_view text)
{
    // A ninth argument does not fit into kMaxArguments (8): it is dropped and m_ok turns false,
    // which makes the call templates return before they call Java.
    if (m_count >= kMaxArguments) {
        m_ok = false;
        return;
    }
    jstring value = newJavaString(m_env, text);
    if (value == nullptr) {
        m_ok = false;
    }
    m_locals[m_count] = value;
    m_values[m_count].l = value;
    ++m_count;
}

void JniHelper::Arguments::add(int value)
{
    if (m_count >= kMaxArguments) {
        m_ok = false;
        return;
    }
    m_values[m_count].i = static_cast<jint>(value);
    ++m_count;
}

void JniHelper::Arguments::add(bool value)
{
    if (m_count >= kMaxArguments) {
        m_ok = false;
        return;
    }
    m_values[m_count].z = value ? JNI_TRUE : JNI_FALSE;
    ++m_count;
}

} // namespace engine
