// The exported callbacks, called by the Java stand-ins through the VM: each reaches the client
// on the main thread, in a later frame, never on the Java caller's thread and never before the
// call into the library has returned.

#include "JvmHarness.h"

#include "core/CWebView.h"
#include "core/SoundRecordController.h"

#include "engine/platform/Audio.h"

#include <optional>

using namespace jnitest;

// The test body runs on the thread that also drives the frames, so work posted to the main thread
// runs only when a test asks for frames. That makes the checks made right after fire() free of
// races, even when the Java side calls from a thread of its own.
class CallbacksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps googletest from running the test body, so no test goes on
        // without a VM.
        ASSERT_NE(startJvm(JavaSet::Full), nullptr);
        // Throws away what was recorded so far, so that a later takeCalls() compares against the
        // calls of this test alone.
        takeCalls();
    }

    // The signature must describe args in order, as JNI looks the method up by it. The trailing Z
    // in the callers' signatures is the flag that picks the calling thread. The ASSERT returns
    // from this helper only; the test itself carries on after a failed call.
    template <typename... Args>
    void fire(const char* cls, const char* method, const char* signature, const Args&... args)
    {
        ASSERT_TRUE(engine::JniHelper::callStaticVoidMethod(cls, method, signature, args...)) << method;
    }

    // Taken while the fixture is constructed, which googletest does on the thread that then runs
    // the test body.
    const std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(CallbacksTest, NotificationCallbacksPostOnTheMainThreadInTheNextFrame)
{
    // One callback: the Java method that fires it, the notification it must lead to, and a piece
    // of the line it logs.
    struct Case {
        const char* method;
        const char* notification;
        const char* logLine;
    };
    const Case cases[] = {
        {"fireWeixinShareSuccess", "WECHAT_INVITE_SUCCESS", "on WeChat Invite Success"},
        {"fireWeChatResultShare", "WECHAT_RESULT_SHARE_SUCCESS", "result share notify"},
    };
    // The two rounds catch different mistakes. With false the Java call runs on the test's own
    // thread, so a callback that posted directly would still show the right thread, and only the
    // empty checks after fire() expose it. With true a missing thread hop shows in the recorded
    // thread.
    for (const bool otherThread : {false, true}) {
        for (const Case& c : cases) {
            // Log and probe are made anew in each round, so their counts start from zero and their
            // destructors unregister them before the next round.
            ThreadLog log;
            NotificationProbe probe({c.notification});
            fire(kActivity, c.method, "(Z)V", otherThread);
            EXPECT_TRUE(probe.seen.empty()) << c.method << ": nothing runs inside the Java call";
            EXPECT_TRUE(log.writersOf(c.logLine).empty()) << c.method;
            // Fatal, because the lines below index seen[0].
            ASSERT_TRUE(testsupport::runFramesUntil([&] { return !probe.seen.empty(); })) << c.method;
            ASSERT_EQ(probe.seen.size(), 1u);
            EXPECT_EQ(probe.seen[0].second, mainThread) << c.method;
            // Comparing the whole list checks the count along with the thread: one matching line,
            // written by the main thread.
            EXPECT_EQ(log.writersOf(c.logLine), std::vector<std::thread::id>{mainThread}) << c.method;
        }
    }
}

// Two log lines mark the two steps: onNotifyReconnectServer for the callback and getUserInfo for
// the request it leads to. Neither may come from the Java thread.
TEST_F(CallbacksTest, ReconnectAsksForTheUserDataOnTheMainThread)
{
    ThreadLog log;
    fire(kActivity, "fireReconnectServer", "(Z)V", true);
    EXPECT_TRUE(log.writersOf("onNotifyReconnectServer").empty());
    // Waits for the request's line; the callback's own line must be there by then too.
    ASSERT_TRUE(testsupport::runFramesUntil([&] { return !log.writersOf("getUserInfo").empty(); }));
    EXPECT_EQ(log.writersOf("onNotifyReconnectServer"), std::vector<std::thread::id>{mainThread});
    EXPECT_EQ(log.writersOf("getUserInfo"), std::vector<std::thread::id>{mainThread});
}

TEST_F(CallbacksTest, RefreshScoreDoesNothing)
{
    testsupport::LogCapture logs;
    fire(kActivity, "fireRefreshScore", "(Z)V", true);
    // Absence proves something only after posted work has had its chance to run, hence the frames
    // before the lines are read.
    testsupport::runFrames(3);
    // Looks for the activity's tag alone, so lines logged by other parts do not fail the test.
    for (const std::string& line : logs.lines()) {
        EXPECT_EQ(line.find("AppActivity"), std::string::npos) << line;
    }
}

TEST_F(CallbacksTest, WebViewNotificationsReachTheirViewOnlyWhileItLives)
{
    engine::RefPtr<CWebView> view(CWebView::create());
    engine::RefPtr<CWebView> other(CWebView::create());
    // One list for the three callbacks keeps their relative order as well as their threads.
    std::vector<std::pair<std::string, std::thread::id>> seen;
    view->setStartCallback([&](const std::string& url) { seen.emplace_back("start " + url, std::this_thread::get_id()); });
    view->setCompleteCallback([&] { seen.emplace_back("complete", std::this_thread::get_id()); });
    view->setErrorCallback([&](const std::string& text) { seen.emplace_back("error " + text, std::this_thread::get_id()); });
    int otherCalls = 0;
    other->setStartCallback([&](const std::string&) { ++otherCalls; });

    // Kept as a plain number, because it is used again below after the view has been dropped.
    const int id = view->getViewId();
    // The calls alternate between the other Java thread and this one, and the views must still
    // hear of them in call order: start, complete, error. The non-ASCII text also checks the
    // string conversion on the way through Java and back.
    fire(kActivity, "fireOpenUrlStart", "(ILjava/lang/String;Z)V", id, std::string("https://pay.example/页"), true);
    fire(kActivity, "fireOpenUrlComplete", "(IZ)V", id, false);
    fire(kActivity, "fireOpenUrlError", "(ILjava/lang/String;Z)V", id, std::string("网络错误"), true);
    EXPECT_TRUE(seen.empty());
    ASSERT_TRUE(testsupport::runFramesUntil([&] { return seen.size() == 3; }));
    EXPECT_EQ(seen[0].first, "start https://pay.example/页");
    EXPECT_EQ(seen[1].first, "complete");
    EXPECT_EQ(seen[2].first, "error 网络错误");
    for (const auto& [what, thread] : seen) {
        EXPECT_EQ(thread, mainThread) << what;
    }
    EXPECT_EQ(otherCalls, 0) << "a handle names one view only";

    // A handle that was never handed out, and one whose view has gone, are ignored.
    fire(kActivity, "fireOpenUrlStart", "(ILjava/lang/String;Z)V", 987654, std::string("x"), false);
    // Gives up the test's reference; the frames that follow let the view go before the late calls
    // use its number.
    view = engine::RefPtr<CWebView>();
    testsupport::runFrames(2);
    fire(kActivity, "fireOpenUrlStart", "(ILjava/lang/String;Z)V", id, std::string("late"), false);
    fire(kActivity, "fireOpenUrlComplete", "(IZ)V", id, false);
    testsupport::runFrames(2);
    // Still the three from before: neither the unknown number nor the two late calls added an
    // entry.
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(CWebView::findById(id), nullptr);
}

// ---- the voice recorder ----

class Listener : public engine::Ref {
public:
    // Handed to endRecord() as a member pointer. Both lists grow together, so the same index in
    // each belongs to the same delivery.
    void onEncoded(const std::string& path)
    {
        paths.push_back(path);
        threads.push_back(std::this_thread::get_id());
    }
    std::vector<std::string> paths;
    std::vector<std::thread::id> threads;
};

// The cast allows comparison with plain int literals without mixing signed and unsigned.
int referencesOf(engine::Ref* ref)
{
    return static_cast<int>(ref->getReferenceCount());
}

// Follows the reference count through one delivery: 1 after new, 2 while the target waits, 1 again
// once the path has arrived.
TEST_F(CallbacksTest, EncoderReportReachesTheWaitingTargetOnTheMainThreadOnce)
{
    // Set before endRecord(), because the Java recorder uses this path for the report it makes in
    // answer to that call.
    setAnswer("encodedPath", "/data/voice/clip-1.mp3");
    auto* listener = new Listener();
    SoundRecordController* recorder = SoundRecordController::getInstance();
    recorder->endRecord(listener, &Listener::onEncoded);
    EXPECT_EQ(referencesOf(listener), 2) << "the waiting target is retained";
    EXPECT_TRUE(listener->paths.empty()) << "the encoder's report waits for the main thread";
    ASSERT_TRUE(testsupport::runFramesUntil([&] { return !listener->paths.empty(); }));
    EXPECT_EQ(listener->paths, std::vector<std::string>{"/data/voice/clip-1.mp3"});
    EXPECT_EQ(listener->threads[0], mainThread);
    EXPECT_EQ(referencesOf(listener), 1) << "and released after its one delivery";
    EXPECT_EQ(recorder->getWaitingTarget(), nullptr);

    // A second report with nobody waiting. The listener is still alive through the test's own
    // reference, so its list can be checked for an unwanted second entry.
    fire("com/dolmeq/audiorecorder/SimpleLame", "fireEncodeEnd", "(Ljava/lang/String;)V", std::string("/x.mp3"));
    testsupport::runFrames(2);
    EXPECT_EQ(listener->paths.size(), 1u);
    // Gives back the reference from new; the listener must not be touched after this.
    listener->release();
}

// No encodedPath answer is set here; the report is fired by hand once both targets have
// registered.
TEST_F(CallbacksTest, OnlyTheLastOfTwoWaitingTargetsReceivesThePath)
{
    auto* first = new Listener();
    auto* second = new Listener();
    SoundRecordController* recorder = SoundRecordController::getInstance();
    recorder->endRecord(first, &Listener::onEncoded);
    recorder->endRecord(second, &Listener::onEncoded);
    // The second endRecord() replaced the first target and dropped its reference, taking the count
    // from 2 back to 1.
    EXPECT_EQ(referencesOf(first), 1) << "the first target is let go";
    fire("com/dolmeq/audiorecorder/SimpleLame", "fireEncodeEnd", "(Ljava/lang/String;)V", std::string("/v/2.mp3"));
    ASSERT_TRUE(testsupport::runFramesUntil([&] { return !second->paths.empty(); }));
    EXPECT_TRUE(first->paths.empty());
    EXPECT_EQ(second->paths, std::vector<std::string>{"/v/2.mp3"});
    EXPECT_EQ(referencesOf(second), 1);
    first->release();
    second->release();
}

TEST_F(CallbacksTest, EncoderReportAfterResetOnlyLogs)
{
    auto* listener = new Listener();
    SoundRecordController* recorder = SoundRecordController::getInstance();
    recorder->endRecord(listener, &Listener::onEncoded);
    recorder->reset();
    EXPECT_EQ(referencesOf(listener), 1);
    // The first endRecord is the test's own call; reset() adds the other endRecord and the
    // stopPlay, so it ends both recording and playback on the Java side.
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"SoundRecorder.endRecord()", "SoundRecorder.endRecord()",
                                                     "SoundRecorder.stopPlay()"}));
    testsupport::LogCapture logs;
    fire("com/dolmeq/audiorecorder/SimpleLame", "fireEncodeEnd", "(Ljava/lang/String;)V", std::string("/v/3.mp3"));
    // Waiting for the log line proves that the report was handled, so the empty list below does
    // not merely mean that it was read too early.
    ASSERT_TRUE(testsupport::runFramesUntil([&] { return logs.contains("encode success"); }));
    EXPECT_TRUE(listener->paths.empty());
    listener->release();
}

TEST_F(CallbacksTest, PlaybackStartsEffectsAndTheJavaPlayersEndIsPosted)
{
    SoundRecordController* recorder = SoundRecordController::getInstance();
    testsupport::LogCapture logs;
    recorder->playRecord("/v/a.mp3");
    EXPECT_TRUE(recorder->isPlaying());
    // The waiting line appears only when a clip is started while another is marked as playing, so
    // the first call must not log it and the second must. The second clip is started all the same.
    EXPECT_FALSE(logs.contains("Isplaying waiting"));
    recorder->playRecord("/v/b.mp3");
    EXPECT_TRUE(logs.contains("Isplaying waiting"));
    const auto started = engine::AudioEngine::getInstance()->effectsStarted();
    ASSERT_GE(started.size(), 2u);
    // Refers into the local copy of the list, so it stays valid whatever the engine starts later.
    const auto& last = started.back();
    EXPECT_EQ(last.path, "/v/b.mp3");
    // The recorder keeps the ID of the latest effect, not that of the first clip.
    EXPECT_EQ(last.id, recorder->getEffectId());
    EXPECT_FALSE(last.loop);
    EXPECT_FLOAT_EQ(last.pitch, 1.0f);
    EXPECT_FLOAT_EQ(last.pan, 0.0f);
    EXPECT_FLOAT_EQ(last.gain, 1.0f);

    ThreadLog log;
    NotificationProbe probe({SoundRecordController::kPlayFinishNotification});
    fire(SoundRecordController::kRecorderClass, "firePlayFinish", "(Z)V", true);
    // The flag changes in the posted step, not inside the Java call, so it still holds until a
    // frame has run.
    EXPECT_TRUE(recorder->isPlaying());
    ASSERT_TRUE(testsupport::runFramesUntil([&] { return !probe.seen.empty(); }));
    EXPECT_FALSE(recorder->isPlaying());
    EXPECT_EQ(probe.seen[0].second, mainThread);
    EXPECT_EQ(log.writersOf("Play Record Finish"), std::vector<std::thread::id>{mainThread});
    // The spelling has to match the logged text exactly; one such line is expected for the whole
    // finish.
    EXPECT_EQ(log.writersOf("SoundRecoredContoller").size(), 1u);
}
