#include "demo/JavaStandIn.h"

#include "engine/base/Utf8.h"
#include "engine/platform/JniHelper.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace demo {

namespace {

// Every JNI function this stand-in does not answer lands here, whatever its arguments.
[[noreturn]] void unsupportedCall()
{
    // Aborting means no caller carries on with an invented result.
    std::fputs("JavaStandIn: the client called a JNI function the desktop's Java stand-in does not answer\n", stderr);
    std::abort();
}

template <typename Table>
void fillWithUnsupported(Table& table)
{
    // The table is treated as a row of pointer-sized slots, each set to the trap. This overwrites
    // the reserved slots too, so it has to run before the real answers are assigned.
    void (*trap)() = unsupportedCall;
    auto* slots = reinterpret_cast<unsigned char*>(&table);
    for (std::size_t at = 0; at + sizeof trap <= sizeof table; at += sizeof trap) {
        std::memcpy(slots + at, &trap, sizeof trap);
    }
}

// ---- the VM ----

jint JNICALL answerGetEnv(JavaVM* vm, void** penv, jint)
{
    *penv = JavaStandIn::of(vm)->env();
    // The requested version is ignored and any thread counts as attached.
    return JNI_OK;
}

// Threads share the one environment, so attaching creates nothing and detaching has nothing to
// undo.
jint JNICALL answerAttachCurrentThread(JavaVM* vm, void** penv, void*)
{
    *penv = JavaStandIn::of(vm)->env();
    return JNI_OK;
}

jint JNICALL answerDetachCurrentThread(JavaVM*)
{
    return JNI_OK;
}

// ---- the environment ----

jclass JNICALL answerFindClass(JNIEnv* env, const char* name)
{
    // Classes live as long as the stand-in; a local reference to one is its address.
    return reinterpret_cast<jclass>(const_cast<JavaStandIn::Class*>(JavaStandIn::of(env)->findClass(name)));
}

jmethodID JNICALL answerGetStaticMethodID(JNIEnv* env, jclass cls, const char* name, const char* signature)
{
    // The id is the Method's address, which call() casts back; an undefined method gives null with
    // no exception pending.
    return reinterpret_cast<jmethodID>(
        JavaStandIn::of(env)->findMethod(reinterpret_cast<const JavaStandIn::Class*>(cls), name, signature));
}

jboolean JNICALL answerExceptionCheck(JNIEnv*)
{
    // Failed lookups are reported by null alone, so there is no exception to find or clear.
    return JNI_FALSE;
}

void JNICALL answerExceptionClear(JNIEnv*) {}

void JNICALL answerDeleteLocalRef(JNIEnv* env, jobject object)
{
    // Class references may be passed here as well; their addresses are not in the string map, so
    // erasing them does nothing.
    JavaStandIn::of(env)->deleteString(object);
}

jstring JNICALL answerNewString(JNIEnv* env, const jchar* units, jsize length)
{
    // The length counts UTF-16 units and the input needs no terminator. The text passes through
    // UTF-8 because newString takes that form.
    std::u16string text(units, units + length);
    return JavaStandIn::of(env)->newString(engine::utf8::fromUtf16(text));
}

jsize JNICALL answerGetStringLength(JNIEnv* env, jstring text)
{
    const std::u16string* units = JavaStandIn::of(env)->units(text);
    return units != nullptr ? static_cast<jsize>(units->size()) : 0;
}

const jchar* JNICALL answerGetStringChars(JNIEnv* env, jstring text, jboolean* isCopy)
{
    // The caller gets the stored string's own buffer, valid until the string is deleted, which is
    // why releasing it does nothing.
    if (isCopy != nullptr) {
        *isCopy = JNI_FALSE;
    }
    const std::u16string* units = JavaStandIn::of(env)->units(text);
    return units != nullptr ? reinterpret_cast<const jchar*>(units->c_str()) : nullptr;
}

void JNICALL answerReleaseStringChars(JNIEnv*, jstring, const jchar*) {}

jvalue call(JNIEnv* env, jmethodID id, const jvalue* args)
{
    auto* method = reinterpret_cast<JavaStandIn::Method*>(id);
    // The id must come from a successful lookup, as it is dereferenced here. A method defined
    // without a body gives an empty jvalue, since calling an empty std::function would throw.
    return method->body ? method->body(*JavaStandIn::of(env), args) : jvalue{};
}

// These forms take their arguments as a jvalue array, which goes to the body untouched. The
// variadic and va_list forms stay on the trap.
void JNICALL answerCallStaticVoidMethodA(JNIEnv* env, jclass, jmethodID id, const jvalue* args)
{
    call(env, id, args);
}

jint JNICALL answerCallStaticIntMethodA(JNIEnv* env, jclass, jmethodID id, const jvalue* args)
{
    // Reads the union member for the return type, so the body must have set that same one.
    return call(env, id, args).i;
}

jboolean JNICALL answerCallStaticBooleanMethodA(JNIEnv* env, jclass, jmethodID id, const jvalue* args)
{
    return call(env, id, args).z;
}

jobject JNICALL answerCallStaticObjectMethodA(JNIEnv* env, jclass, jmethodID id, const jvalue* args)
{
    return call(env, id, args).l;
}

} // namespace

JavaStandIn::JavaStandIn()
{
    // Trap first, then the answers over it; reserved0 must be this object before of() can work.
    fillWithUnsupported(m_functions);
    m_functions.reserved0 = this;
    m_functions.reserved1 = nullptr;
    m_functions.reserved2 = nullptr;
    m_functions.reserved3 = nullptr;
    m_functions.FindClass = answerFindClass;
    m_functions.GetStaticMethodID = answerGetStaticMethodID;
    m_functions.ExceptionCheck = answerExceptionCheck;
    m_functions.ExceptionClear = answerExceptionClear;
    m_functions.DeleteLocalRef = answerDeleteLocalRef;
    m_functions.NewString = answerNewString;
    m_functions.GetStringLength = answerGetStringLength;
    m_functions.GetStringChars = answerGetStringChars;
    m_functions.ReleaseStringChars = answerReleaseStringChars;
    m_functions.CallStaticVoidMethodA = answerCallStaticVoidMethodA;
    m_functions.CallStaticIntMethodA = answerCallStaticIntMethodA;
    m_functions.CallStaticBooleanMethodA = answerCallStaticBooleanMethodA;
    m_functions.CallStaticObjectMethodA = answerCallStaticObjectMethodA;
    m_env.functions = &m_functions;

    fillWithUnsupported(m_invoke);
    m_invoke.reserved0 = this;
    m_invoke.reserved1 = nullptr;
    m_invoke.reserved2 = nullptr;
    m_invoke.GetEnv = answerGetEnv;
    m_invoke.AttachCurrentThread = answerAttachCurrentThread;
    m_invoke.DetachCurrentThread = answerDetachCurrentThread;
    m_vm.functions = &m_invoke;
}

JavaStandIn::~JavaStandIn()
{
    // The VM is cleared only if it is still this one, so a VM set later by someone else stays in
    // place.
    if (m_installed && engine::JniHelper::getJavaVM() == &m_vm) {
        engine::JniHelper::setJavaVM(nullptr);
    }
}

JavaStandIn* JavaStandIn::of(JNIEnv* env)
{
    return static_cast<JavaStandIn*>(env->functions->reserved0);
}

JavaStandIn* JavaStandIn::of(JavaVM* vm)
{
    return static_cast<JavaStandIn*>(vm->functions->reserved0);
}

void JavaStandIn::install()
{
    // The engine keeps a pointer into this object, so it must outlive the calls made through it.
    engine::JniHelper::setJavaVM(&m_vm);
    m_installed = true;
}

void JavaStandIn::define(const std::string& className, const std::string& method, const std::string& signature,
                         Body body)
{
    // A class is added once, with its first method. Classes and methods sit behind unique_ptr so
    // that handles already given out stay valid when the vectors grow. If the same method is
    // defined twice, the first definition keeps answering.
    if (findClass(className.c_str()) == nullptr) {
        m_classes.push_back(std::make_unique<Class>(Class{className}));
    }
    m_methods.push_back(std::make_unique<Method>(Method{className, method, signature, std::move(body)}));
}

const JavaStandIn::Class* JavaStandIn::findClass(const char* name) const
{
    for (const std::unique_ptr<Class>& cls : m_classes) {
        // Comparing a std::string with a null pointer is undefined, hence the check.
        if (name != nullptr && cls->name == name) {
            return cls.get();
        }
    }
    return nullptr;
}

JavaStandIn::Method* JavaStandIn::findMethod(const Class* cls, const char* name, const char* signature)
{
    if (cls == nullptr || name == nullptr || signature == nullptr) {
        return nullptr;
    }
    for (const std::unique_ptr<Method>& method : m_methods) {
        // The signature must match exactly, which keeps overloads of one name apart.
        if (method->className == cls->name && method->name == name && method->signature == signature) {
            return method.get();
        }
    }
    return nullptr;
}

jstring JavaStandIn::newString(const std::string& utf8Text)
{
    auto units = std::make_unique<std::u16string>(engine::utf8::toUtf16(utf8Text));
    // The handle is taken before the move; moving the unique_ptr leaves the string at the same
    // address.
    auto* handle = reinterpret_cast<jstring>(units.get());
    std::lock_guard<std::mutex> lock(m_mutex);
    m_strings.emplace(handle, std::move(units));
    return handle;
}

void JavaStandIn::deleteString(jobject object)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_strings.erase(object);
}

const std::u16string* JavaStandIn::units(jstring text) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The returned pointer outlives the lock and stays good until this string is deleted, whatever
    // else is added to the map.
    const auto it = m_strings.find(text);
    return it != m_strings.end() ? it->second.get() : nullptr;
}

} // namespace demo
