// The stores hand their files to the writer thread: a slow disk never holds up the frame loop,
// and a kill at any moment leaves a whole file.
#include "engine/platform/FileUtils.h"
#include "engine/platform/SecureStore.h"
#include "engine/platform/UserDefault.h"
#include "support/FrameDriver.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <map>
#include <string>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using engine::FileUtils;
using engine::UserDefault;
using Clock = std::chrono::steady_clock;

// Longer than the 1.5 s limit the first test sets for its whole loop, so a single wait for a
// commit on the frame thread would break that limit.
constexpr auto kSlowDisk = std::chrono::seconds(2);

std::string storePath()
{
    return FileUtils::getInstance()->getWritablePath() + UserDefault::kFileName;
}

// Waits for the writer first, so the map shows the settled file. A file that does not parse fails
// the calling test.
std::map<std::string, std::string> onDisk()
{
    std::map<std::string, std::string> values;
    FileUtils::getInstance()->waitForWrites();
    EXPECT_TRUE(UserDefault::parse(FileUtils::getInstance()->getStringFromFile(storePath()), values));
    return values;
}

// The writer's file sink takes `delay` for every file it replaces, and counts them.
class SlowDisk {
public:
    // The hook captures this, so the object must outlive every commit that can still call it.
    // Returning true lets the replacement go ahead.
    explicit SlowDisk(std::chrono::milliseconds delay)
    {
        FileUtils::getInstance()->setCommitHook([this, delay](const std::string&, const std::string&) {
            ++m_commits;
            std::this_thread::sleep_for(delay);
            return true;
        });
    }
    ~SlowDisk()
    {
        // The wait must precede clearing the hook: commits still queued run through it and touch
        // m_commits, which dies with this object.
        FileUtils::getInstance()->waitForWrites();
        FileUtils::getInstance()->setCommitHook(nullptr);
    }
    int commits() const { return m_commits.load(); }

private:
    // Atomic because the hook raises it on the writer thread while the test reads it on its own.
    std::atomic<int> m_commits{0};
};

TEST(StoreWriter, ASlowDiskLeavesTheFrameLoopTickingAtFullRate)
{
    testsupport::openView();
    UserDefault* settings = UserDefault::getInstance();
    // Its key is made once per installation, before the store is first used.
    engine::SecureStore::getInstance();
    SlowDisk disk(kSlowDisk);

    // A second of frames at 60 Hz, each changing settings as a table does at the start of a hand.
    const Clock::time_point start = Clock::now();
    Clock::duration longest{};
    int frames = 0;
    for (; frames < 60; ++frames) {
        const Clock::time_point before = Clock::now();
        settings->setIntegerForKey("GAME_IS_PLAYING", frames % 2);
        settings->setIntegerForKey("hand", frames);
        engine::SecureStore::getInstance()->setString("AccessToken", "token-" + std::to_string(frames));
        engine::Director::getInstance()->mainLoop(1.0f / 60);
        // Taken before the sleep, so longest covers only a frame's work: three sets and one main
        // loop step.
        longest = std::max(longest, Clock::now() - before);
        // Deadlines count from start, not from the previous frame, so one late frame does not
        // shift the rest. The last is 60 x 16667 us, about 1.0 s, which leaves some 500 ms of
        // slack under the limit below.
        std::this_thread::sleep_until(start + std::chrono::microseconds(16667) * (frames + 1));
        EXPECT_EQ(settings->getIntegerForKey("hand", -1), frames) << "a read sees the latest value at once";
    }
    EXPECT_LT(longest, std::chrono::milliseconds(50)) << "no frame waited for the disk";
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(1500));

    // onDisk() drains the queue, so the commit count checked next is final.
    EXPECT_EQ(onDisk().at("hand"), "59") << "the last state lands";
    EXPECT_LE(disk.commits(), 6) << "a later write supersedes the waiting one: a burst costs a few writes, not 120";
    EXPECT_EQ(engine::SecureStore::getInstance()->getString("AccessToken"), "token-59");
    // Dropping the instance makes the next read load the file instead of answering from memory.
    engine::SecureStore::destroyInstance();
    EXPECT_EQ(engine::SecureStore::getInstance()->getString("AccessToken"), "token-59") << "the sealed file holds it";
}

// Runs `child` in a forked process that reports on the pipe once its slow write is under way.
pid_t forkWriter(int reportFd, const std::string& value, std::chrono::milliseconds delay)
{
    const pid_t pid = ::fork();
    // The parent returns here. The child, which gets 0, goes on below and ends in std::exit, so it
    // never returns into the test body.
    if (pid != 0) {
        return pid;
    }
    // Committed before the slow hook is set, so a whole "old" file exists for the kill case to
    // find.
    UserDefault::getInstance()->setStringForKey("state", "old");
    FileUtils::getInstance()->waitForWrites();
    // The byte is sent from inside the commit: when the parent reads it, the new file has not yet
    // replaced the old one.
    FileUtils::getInstance()->setCommitHook([reportFd, delay](const std::string&, const std::string&) {
        const char ready = 'w';
        (void)!::write(reportFd, &ready, 1);
        std::this_thread::sleep_for(delay);
        return true;
    });
    UserDefault::getInstance()->setStringForKey("state", value);
    std::exit(0); // a clean exit: the writer finishes what it was handed
}

TEST(StoreWriter, AKillDuringTheSlowWriteLeavesTheOldFileWholeAndACleanExitTheNewOne)
{
    struct Case {
        const char* name;
        bool kill;
        const char* expected;
    };
    for (const Case& c : {Case{"killed mid-write", true, "old"}, Case{"clean exit", false, "new"}}) {
        SCOPED_TRACE(c.name);
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        // The child to be killed sleeps 10 s in the hook, far longer than the kill takes to
        // arrive. The other sleeps 2 s / 4 = 500 ms and exits by itself.
        const pid_t pid = forkWriter(fds[1], "new", c.kill ? std::chrono::milliseconds(10000) : kSlowDisk / 4);
        ::close(fds[1]);
        char ready = 0;
        // Blocks until the child is inside its hook. As the parent has closed its own write end, a
        // child that dies early gives 0 here instead of a hang.
        ASSERT_EQ(::read(fds[0], &ready, 1), 1) << "the child's write got under way";
        ::close(fds[0]);
        if (c.kill) {
            ::kill(pid, SIGKILL);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_EQ(c.kill, WIFSIGNALED(status));

        // Drops values held in this process, so the getInstance() below loads what the child left
        // on disk.
        UserDefault::destroyInstance();
        std::map<std::string, std::string> values;
        ASSERT_TRUE(UserDefault::parse(FileUtils::getInstance()->getStringFromFile(storePath()), values))
            << "the file is whole";
        EXPECT_EQ(values["state"], c.expected);
        EXPECT_EQ(UserDefault::getInstance()->getStringForKey("state"), c.expected);
    }
}

TEST(StoreWriter, WritesStillWaitingAreSeenByReadsAndDroppedByARemoval)
{
    FileUtils* files = FileUtils::getInstance();
    const std::string dir = files->getWritablePath();
    SlowDisk disk(std::chrono::milliseconds(300));

    files->writeDataToFileLater({'a', 'b'}, dir + "busy.bin"); // under way on the slow disk
    files->writeDataToFileLater({'o', 'l', 'd'}, dir + "piece.mp3");
    files->appendDataToFileLater({'!', '!'}, dir + "piece.mp3");
    files->writeDataToFileLater({'n', 'e', 'w'}, dir + "piece.mp3"); // supersedes both
    // An append after a full write adds to it, so the pending content is "new" plus "+", and reads
    // must give "new+".
    files->appendDataToFileLater({'+'}, dir + "piece.mp3");
    EXPECT_TRUE(files->isFileExist(dir + "piece.mp3"));
    EXPECT_EQ(files->getStringFromFile(dir + "piece.mp3"), "new+");

    files->writeDataToFileLater({'x'}, dir + "gone.mp3");
    // Succeeds even for a file that may so far exist only as a waiting write.
    EXPECT_TRUE(files->removeFile(dir + "gone.mp3"));
    EXPECT_FALSE(files->isFileExist(dir + "gone.mp3"));

    files->waitForWrites();
    EXPECT_EQ(files->pendingWrites(), 0u);
    EXPECT_EQ(files->getStringFromFile(dir + "piece.mp3"), "new+");
    EXPECT_EQ(files->getStringFromFile(dir + "busy.bin"), "ab");
    EXPECT_FALSE(files->isFileExist(dir + "gone.mp3")) << "a removed file is not brought back by its waiting write";
}

TEST(StoreWriter, AWriteThatFailsIsLoggedByItsOwnerAndKeepsThePreviousFile)
{
    UserDefault* settings = UserDefault::getInstance();
    settings->setStringForKey("state", "old");
    FileUtils::getInstance()->waitForWrites();
    testsupport::LogCapture log;
    FileUtils::getInstance()->setCommitHook([](const std::string&, const std::string&) { return false; });
    settings->setStringForKey("state", "new");
    // Waiting before the hook is cleared makes sure this write meets the failing hook, and that
    // its error is logged before the check.
    FileUtils::getInstance()->waitForWrites();
    FileUtils::getInstance()->setCommitHook(nullptr);
    EXPECT_TRUE(log.contains("[Error]UserDefault could not write"));
    EXPECT_EQ(onDisk().at("state"), "old");
    // After a failed write the two sides differ: the store keeps the new value in memory, the file
    // the old one.
    EXPECT_EQ(settings->getStringForKey("state"), "new");
}

} // namespace
