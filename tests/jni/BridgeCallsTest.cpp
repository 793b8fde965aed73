// Calls into the Java part, through a real JVM: every bridge reaches its stand-in with its exact
// signature and arguments, and every default holds when the method, the class or the whole VM
// is missing.

#include "JvmHarness.h"

#include "core/CWebView.h"
#include "core/SoundRecordController.h"
#include "core/Util.h"
#include "core/WeChatLogin.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <functional>

using namespace jnitest;

namespace {

struct BridgeCall {
    const char* name;
    std::function<void()> call;
    const char* expectedJavaCall;
    bool logsArguments;
};

// The same list serves two purposes: with the full Java set each call must arrive, and with
// missing parts each must pass quietly. A bridge added here is covered by both.
std::vector<BridgeCall> voidBridges()
{
    return {
        {"vibrate", [] { Util::vibrate(); }, "ZTUtil.vibrate()", false},
        {"keepScreenOn(true)", [] { Util::keepScreenOn(true); }, "ZTUtil.keepScreenOn(true)", true},
        {"keepScreenOn(false)", [] { Util::keepScreenOn(false); }, "ZTUtil.keepScreenOn(false)", true},
        {"upgrade", [] { Util::upgrade("/data/pkg/update.apk"); }, "ZTUtil.updateVersion(\"/data/pkg/update.apk\")",
         true},
        {"openApp", [] { Util::openApp("com.example.game|room=7"); }, "AppList.openApp(\"com.example.game|room=7\")",
         true},
        {"iPay", [] { Util::iPay("order-1", "sig=2"); }, "AppActivity.ipay(\"order-1\", \"sig=2\")", true},
        {"weixinShare", [] { Util::weixinShare("来打牌 😀"); }, "AppActivity.weixinShare(\"来打牌 😀\")", true},
        {"weChatInvite", [] { Util::weChatInvite("房间 123456", "三缺一", "https://x.example/r/123456"); },
         "AppActivity.weChatInvite(\"https://x.example/r/123456\", \"房间 123456\", \"三缺一\")", true},
        {"weChatResultShare", [] { Util::weChatResultShare("a", "", "c"); },
         "AppActivity.wechatResultShare(\"a\", \"\", \"c\")", true},
        {"authStart", [] { WeChatLogin::getInstance()->authStart(); }, "AppActivity.weixinLogin()", false},
    };
}

} // namespace

class FullJavaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp keeps the test body from running, so no test calls into a VM
        // that did not start.
        ASSERT_NE(startJvm(JavaSet::Full), nullptr);
        // Taking the calls also empties the record, so each test begins without those of the start
        // or of an earlier test.
        takeCalls();
    }
};

TEST_F(FullJavaTest, EveryVoidBridgeReachesItsMethodWithItsArguments)
{
    for (const BridgeCall& bridge : voidBridges()) {
        // A new capture for each bridge, so that a line logged for one cannot satisfy the check
        // for the next.
        testsupport::LogCapture logs;
        bridge.call();
        EXPECT_EQ(takeCalls(), std::vector<std::string>{bridge.expectedJavaCall}) << bridge.name;
        EXPECT_EQ(logs.contains("初始化参数"), bridge.logsArguments) << bridge.name;
    }
}

TEST_F(FullJavaTest, ValueBridgesReturnWhatJavaAnswers)
{
    testsupport::LogCapture logs;
    // Answers are given as text, also for methods that return numbers or booleans.
    setAnswer("getSignal", "3");
    setAnswer("getBattery", "57");
    EXPECT_EQ(Util::getSignal(), 3);
    EXPECT_EQ(Util::getBattery(), 57);
    EXPECT_TRUE(logs.contains("getSignal, signal=3"));
    EXPECT_TRUE(logs.contains("getBattery, battery=57"));
    EXPECT_EQ(Util::getPhoneNumber(), "13800138000");
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"ZTUtil.getSignal()", "ZTUtil.getBattery()",
                                                     "ZTUtil.getPhoneNumber()"}));

    setAnswer("isInstall", "false");
    EXPECT_FALSE(WeChatLogin::getInstance()->isInstalled());
    setAnswer("isInstall", "true");
    // checkCanAuth asks the same Java method as isInstalled, which is why isInstall appears twice
    // in the calls below.
    EXPECT_TRUE(WeChatLogin::getInstance()->checkCanAuth());
    setAnswer("getAppID", "wx0123");
    setAnswer("getAppSecret", "s3cr3t");
    EXPECT_EQ(WeChatLogin::getInstance()->getAppID(), "wx0123");
    EXPECT_EQ(WeChatLogin::getInstance()->getAppSecret(), "s3cr3t");
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"AppActivity.isInstall()", "AppActivity.isInstall()",
                                                     "AppActivity.getAppID()", "AppActivity.getAppSecret()"}));
}

TEST_F(FullJavaTest, TextsSurviveBothWaysOutsideTheBasicPlane)
{
    // JNI's own "modified UTF-8" would mangle these; real UTF-16 strings do not.
    const std::string text = "🀄 麻将 𠮷 é";
    setAnswer("getIMEI", text);
    EXPECT_EQ(Util::getUniqueCode(), text);
    Util::weixinShare(text);
    // The first recorded call is getIMEI, the second the share. The text is thus checked once as a
    // result coming from Java and once as an argument going there.
    const auto calls = takeCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1], "AppActivity.weixinShare(\"" + text + "\")");
}

TEST_F(FullJavaTest, DeviceIdAndAppListAreNotLoggedInFull)
{
    testsupport::LogCapture logs;
    setAnswer("getIMEI", "861234567890123");
    setAnswer("read", "[{\"package\":\"com.secret.bank\"}]");
    EXPECT_EQ(Util::getUniqueCode(), "861234567890123");
    EXPECT_EQ(Util::getAppList(), "[{\"package\":\"com.secret.bank\"}]");
    // The first two and last two characters stay and the eleven between become stars, so the line
    // still shows the id's length of 15. The app list is replaced by its size, 31 bytes.
    EXPECT_TRUE(logs.contains("getUniqueCode, str=86***********23"));
    EXPECT_TRUE(logs.contains("applist json, str=<31 bytes>"));
    // Every captured line is searched, because a more general log line lower down could also
    // reveal the values.
    for (const std::string& line : logs.lines()) {
        EXPECT_EQ(line.find("861234567890123"), std::string::npos) << line;
        EXPECT_EQ(line.find("com.secret.bank"), std::string::npos) << line;
    }
}

TEST_F(FullJavaTest, WebViewPassesItsHandleAndTopLeftGeometryAndClosesOnCleanup)
{
    engine::Director::getInstance()->setFrameSize(1280, 800);
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    CWebView* view = CWebView::create();
    ASSERT_NE(view, nullptr);
    view->setPosition(engine::Vec2(100, 50));
    view->setContentSize(engine::Size(300, 200));
    scene->addChild(view);
    // The height is asked for and not assumed to be 800, since the scene's size need not equal the
    // frame's.
    const float height = engine::Director::getInstance()->getWinSize().height;

    EXPECT_TRUE(view->openURL("https://pay.example/q?o=1", 3));
    EXPECT_TRUE(view->isOpen());
    // Java counts y from the top and the scene from the bottom, so y = 50 becomes the height less
    // 50: 750 in a scene 800 high. The view's id comes first, so that Java can name the view.
    EXPECT_EQ(takeCalls(), std::vector<std::string>{"AppActivity.openUrl(" + std::to_string(view->getViewId()) +
                                                    ", \"https://pay.example/q?o=1\", 3, " +
                                                    std::to_string(static_cast<int>(height - 50)) + ", 300, 200)"});
    // Nobody calls closeWebView here; removing the view with cleanup has to close the Java page by
    // itself.
    view->removeFromParentAndCleanup(true);
    EXPECT_EQ(takeCalls(), std::vector<std::string>{"AppActivity.destroyWeb()"});
    EXPECT_FALSE(view->isOpen());
}

TEST_F(FullJavaTest, AWebViewThatNeverOpenedCallsNothingWhenItGoes)
{
    {
        engine::RefPtr<CWebView> view(CWebView::create());
        // Closing a view that was never opened counts as success, yet must not reach Java.
        EXPECT_TRUE(view->closeWebView());
    }
    testsupport::runFrames(2); // the autorelease pool lets go of the last reference
    EXPECT_TRUE(takeCalls().empty());
}

TEST_F(FullJavaTest, RecorderMethodsAreLookedUpAndCalled)
{
    SoundRecordController* recorder = SoundRecordController::getInstance();
    EXPECT_EQ(recorder->startRecord(), 1);
    // Ending a recording without a target or callback is allowed and still reaches Java.
    recorder->endRecord(nullptr, nullptr);
    recorder->stopPlay();
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"SoundRecorder.startRecord()", "SoundRecorder.endRecord()",
                                                     "SoundRecorder.stopPlay()"}));
}

// ---- defaults ----

// Each default, checked the same way whether the methods, the classes or the VM are missing.
void expectEveryDefault()
{
    testsupport::LogCapture logs;
    // An unknown signal or battery counts as full, so a missing Java part never shows a weak one.
    // The default is logged just as a real answer would be.
    EXPECT_EQ(Util::getSignal(), 100);
    EXPECT_EQ(Util::getBattery(), 100);
    EXPECT_EQ(Util::getUniqueCode(), "");
    EXPECT_EQ(Util::getPhoneNumber(), "");
    EXPECT_EQ(Util::getAppList(), "");
    EXPECT_TRUE(logs.contains("getSignal, signal=100"));
    EXPECT_TRUE(logs.contains("getBattery, battery=100"));
    for (const BridgeCall& bridge : voidBridges()) {
        bridge.call(); // nothing to call, nothing to crash
    }
    EXPECT_FALSE(WeChatLogin::getInstance()->isInstalled());
    EXPECT_FALSE(WeChatLogin::getInstance()->checkCanAuth());
    EXPECT_EQ(WeChatLogin::getInstance()->getAppID(), "");
    EXPECT_EQ(WeChatLogin::getInstance()->getAppSecret(), "");

    SoundRecordController* recorder = SoundRecordController::getInstance();
    // This is the same result as with a working recorder, so the return value does not tell
    // whether a recording has begun.
    EXPECT_EQ(recorder->startRecord(), 1);
    recorder->endRecord(nullptr, nullptr);
    recorder->stopPlay();

    engine::RefPtr<CWebView> view(CWebView::create());
    // Unlike the recorder, a page that could not be opened is reported as a failure, and the view
    // must not count itself as open.
    EXPECT_FALSE(view->openURL("https://pay.example/", 1));
    EXPECT_FALSE(view->isOpen());
    EXPECT_TRUE(logs.contains("获取openUrl函数失败"));
}

TEST(BareJavaTest, MissingMethodsTakeTheirDefaultsAndLeaveNoExceptionPending)
{
    JNIEnv* env = startJvm(JavaSet::Bare);
    ASSERT_NE(env, nullptr);
    // This outer capture has to receive the lines logged inside expectEveryDefault too, although
    // that function has a capture of its own.
    testsupport::LogCapture logs;
    expectEveryDefault();
    // A failed method lookup leaves a Java exception pending, and most JNI calls are not allowed
    // until it is cleared. Each failed lookup must therefore clean up before the next bridge is
    // tried.
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_TRUE(logs.contains("Java static method not found: org/appshell/cpp/ZTUtil.getSignal ()I"))
        << "a method of the same name with another signature is not taken";
    EXPECT_TRUE(logs.contains("Java static method not found: org/appshell/cpp/AppActivity.openUrl"));
}

TEST(NoClassesTest, MissingClassesTakeTheDefaults)
{
    JNIEnv* env = startJvm(JavaSet::None);
    ASSERT_NE(env, nullptr);
    testsupport::LogCapture logs;
    expectEveryDefault();
    // A failed class lookup also raises an exception, so the same clearing is needed one step
    // earlier.
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_TRUE(logs.contains("Java class not found: org/appshell/cpp/ZTUtil"));
    // Without classes there is nothing to bind the native functions to, and the registration
    // answers 0 instead of failing hard.
    EXPECT_EQ(JniBridge::registerNatives(env), 0);
}

TEST(NoJavaVmTest, WithoutAVmEveryBridgeTakesItsDefault)
{
    // This needs a process in which no test before it has set a VM, so it cannot simply run after
    // the others.
    ASSERT_EQ(engine::JniHelper::getJavaVM(), nullptr);
    EXPECT_EQ(engine::JniHelper::getEnv(), nullptr);
    testsupport::LogCapture logs;
    expectEveryDefault();
    EXPECT_TRUE(logs.contains("no Java VM: org/appshell/cpp/ZTUtil.vibrate ()V not called"));
}

TEST_F(FullJavaTest, ThreadsThatDidNotStartInJavaAreAttachedForTheirCalls)
{
    int signal = 0;
    std::thread worker([&] {
        JNIEnv* unused = nullptr;
        // The new thread must be unknown to the VM at first; otherwise the call below would not
        // show that the bridge attaches it.
        EXPECT_EQ(engine::JniHelper::getJavaVM()->GetEnv(reinterpret_cast<void**>(&unused), JNI_VERSION_1_6),
                  JNI_EDETACHED);
        signal = Util::getSignal();
    });
    // The join comes before signal is read, because the worker writes it without a lock.
    worker.join();
    // 3 differs from both the starting 0 and the default 100, so the answer can only have come
    // from Java.
    EXPECT_EQ(signal, 3);
    EXPECT_EQ(takeCalls(), std::vector<std::string>{"ZTUtil.getSignal()"});
}
