#pragma once
// A real JVM in the test process, started through the invocation API with the Java stand-ins on
// its class path and the library's natives bound to them. One VM per process (each test case is
// its own process), kept until the process ends.
//
// Class sets: Full answers every call the library makes and records it; Bare has the classes
// with their native callbacks but none of the methods the library calls; None has no
// application classes at all.

#include "core/JniBridge.h"
#include "support/FrameDriver.h"
#include "support/LogCapture.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/JniHelper.h"
#include "engine/scene/NotificationCenter.h"

#include <gtest/gtest.h>
#include <jni.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace jnitest {

enum class JavaSet { Full, Bare, None };

inline constexpr const char* kRecorder = "org/appshell/cpp/StubRecorder";
inline constexpr const char* kActivity = "org/appshell/cpp/AppActivity";

inline JNIEnv* startJvm(JavaSet set)
{
    static JavaVM* vm = nullptr;
    static JNIEnv* env = nullptr;
    if (vm != nullptr) {
        return env;
    }
    std::string classPath;
    switch (set) {
    case JavaSet::Full:
        classPath = std::string(APPSHELL_JAVA_CLASSES) + "/full";
        break;
    case JavaSet::Bare:
        classPath = std::string(APPSHELL_JAVA_CLASSES) + "/bare";
        break;
    case JavaSet::None:
        classPath = engine::FileUtils::getInstance()->getWritablePath() + "no-classes";
        engine::FileUtils::getInstance()->createDirectory(classPath);
        break;
    }
    std::string classPathOption = "-Djava.class.path=" + classPath;
    std::string options[] = {classPathOption, "-Xrs", "-Xcheck:jni", "-Xmx64m", "-XX:+UseSerialGC",
                             "-XX:TieredStopAtLevel=1"};
    JavaVMOption vmOptions[std::size(options)];
    for (size_t i = 0; i < std::size(options); ++i) {
        vmOptions[i].optionString = options[i].data();
        vmOptions[i].extraInfo = nullptr;
    }
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(std::size(vmOptions));
    args.options = vmOptions;
    args.ignoreUnrecognized = JNI_FALSE;
    if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
        vm = nullptr;
        env = nullptr;
        return nullptr;
    }
    engine::JniHelper::setJavaVM(vm);
    JniBridge::registerNatives(env);
    return env;
}

// ---- the stand-ins' records and answers ----

inline std::vector<std::string> takeCalls()
{
    const std::string joined =
        engine::JniHelper::callStaticStringMethod(kRecorder, "takeCalls", "()Ljava/lang/String;").value_or("<none>");
    std::vector<std::string> calls;
    size_t start = 0;
    while (!joined.empty() && start <= joined.size()) {
        const size_t end = std::min(joined.find('\n', start), joined.size());
        calls.push_back(joined.substr(start, end - start));
        start = end + 1;
    }
    return calls;
}

inline void setAnswer(const std::string& key, const std::string& value)
{
    ASSERT_TRUE(engine::JniHelper::callStaticVoidMethod(kRecorder, "setAnswer",
                                                        "(Ljava/lang/String;Ljava/lang/String;)V", key, value));
}

// Every log line with the thread that wrote it.
class ThreadLog {
public:
    ThreadLog()
    {
        m_handle = engine::log::addObserver([this](engine::log::Priority, std::string_view line) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_lines.emplace_back(std::this_thread::get_id(), std::string(line));
        });
    }
    ~ThreadLog() { engine::log::removeObserver(m_handle); }
    ThreadLog(const ThreadLog&) = delete;
    ThreadLog& operator=(const ThreadLog&) = delete;

    // The threads that wrote lines containing the text.
    std::vector<std::thread::id> writersOf(const std::string& text) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<std::thread::id> out;
        for (const auto& [thread, line] : m_lines) {
            if (line.find(text) != std::string::npos) {
                out.push_back(thread);
            }
        }
        return out;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::pair<std::thread::id, std::string>> m_lines;
    int m_handle = 0;
};

// Records on which thread each notification arrived.
class NotificationProbe {
public:
    explicit NotificationProbe(std::vector<std::string> names)
    {
        for (const std::string& name : names) {
            engine::NotificationCenter::getInstance()->addObserver(
                this, [this, name](void*) { seen.emplace_back(name, std::this_thread::get_id()); }, name);
        }
    }
    ~NotificationProbe() { engine::NotificationCenter::getInstance()->removeAllObservers(this); }
    NotificationProbe(const NotificationProbe&) = delete;
    NotificationProbe& operator=(const NotificationProbe&) = delete;

    std::vector<std::pair<std::string, std::thread::id>> seen;
};

} // namespace jnitest
