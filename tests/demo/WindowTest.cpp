// The runner's window as a person uses it: under a virtual X server, a real click on the sign-in
// button signs in through the demo, and the screen then shows the lobby the renderer draws.
// Runs when Xvfb, xdotool and ImageMagick's import are there; says so and skips when not.
#include "Window.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "support/FrameDriver.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#ifndef APPSHELL_HOST_BINARY
// Two tests run the runner as a separate program and judge it by its exit code, its log and, in
// the first, pictures of the X screen; the third drives a host::Window inside the test process
// through SDL's queue. Child owns each started process, spawn starts it and startXvfb supplies the
// display the others need. Because locals are destroyed in reverse order, the X server is declared
// first and outlives the runner or window using it. A missing tool or server skips a test, whereas
// a failure after that point fails it.
#define APPSHELL_HOST_BINARY ""
#endif

namespace {

bool haveTool(const std::string& name)
{
    return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

// A child process, killed when it is still running at the end of the test.
struct Child {
    // Above zero only while there is a process still to be reaped; stop and wait both set it back
    // to -1 after reaping, so a number the system may have given to another process is never
    // signalled.
    pid_t pid = -1;
    ~Child() { stop(); }
    void stop()
    {
        if (pid > 0) {
            kill(pid, SIGTERM);
            // Blocks until the process has really gone, so no zombie is left and whatever is
            // destroyed next can rely on its absence.
            waitpid(pid, nullptr, 0);
            pid = -1;
        }
    }
    // Bounded wait for the exit; the exit code, or -1.
    int wait(double seconds)
    {
        // Polls with WNOHANG every 50 ms, since waitpid has no time limit of its own. A child
        // ended by a signal also gives -1. On a timeout pid is kept, so the destructor still stops
        // the process.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (pid > 0 && std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                pid = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return -1;
    }
};

// Starts the program with its output in `logPath` (when given) and DISPLAY set (when given).
pid_t spawn(const std::vector<std::string>& argv, const std::string& display, const std::string& logPath,
            int keepFd = -1)
{
    const pid_t pid = fork();
    // The parent leaves here with the child's id, or with -1 when fork failed, which Child takes
    // as nothing to stop. Everything below runs in the child.
    if (pid != 0) {
        return pid;
    }
    if (!display.empty()) {
        setenv("DISPLAY", display.c_str(), 1);
    }
    const int out = open(logPath.empty() ? "/dev/null" : logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(out, 1);
    dup2(out, 2);
    // Descriptors inherited from the test, up to 255, are closed so the program does not hold them
    // open. keepFd is the exception, for a pipe end the program is to write to.
    for (int fd = 3; fd < 256; ++fd) {
        if (fd != keepFd) {
            close(fd);
        }
    }
    std::vector<char*> args;
    for (const std::string& a : argv) {
        args.push_back(const_cast<char*>(a.c_str()));
    }
    // execvp finds the end of the arguments by this null pointer. The other pointers lead into
    // argv's strings, which stay alive until the program is replaced.
    args.push_back(nullptr);
    execvp(args[0], args.data());
    // Reached only when execvp failed. _exit skips the exit handlers and stream buffers copied
    // from the test process, which exit would run and flush a second time; 127 is the shell's code
    // for a command not found.
    _exit(127);
}

// A virtual X server on a free display; the display name, or "" when none started.
std::string startXvfb(Child& server)
{
    int fds[2];
    if (pipe(fds) != 0) {
        return "";
    }
    // With -displayfd the server picks a free display itself and writes its number and a newline
    // to that descriptor once it is ready. The write end must therefore survive spawn's closing
    // loop.
    server.pid = spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x800x24", "-nolisten", "tcp"},
                       "", "", fds[1]);
    // The parent's copy has to go, or a server that dies early would leave the pipe open and the
    // read below would see no end of file, only the timeout.
    close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c = 0;
    // Stops at the newline, at end of file or when ten seconds pass without a byte. The digits 9
    // and 9 followed by a newline become ":99".
    while (poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') {
        number.push_back(c);
    }
    close(fds[0]);
    return number.empty() ? "" : ":" + number;
}

std::string slurp(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The whole X screen as an image.
bool grabScreen(const std::string& display, const std::string& path, engine::Image& image)
{
    const std::string command = "DISPLAY=" + display + " import -window root " + path + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0 && image.initWithFile(path);
}

// Mean absolute difference of the colour channels, 0..255; 255 when the sizes differ.
double difference(const engine::Image& a, const engine::Image& b)
{
    // Equal sizes also keep the loop's index valid in both pixel arrays, and a positive width
    // keeps the final division away from zero.
    if (a.width() != b.width() || a.height() != b.height() || a.width() <= 0) {
        return 255;
    }
    double sum = 0;
    const std::vector<unsigned char>& pa = a.rgba();
    const std::vector<unsigned char>& pb = b.rgba();
    // Steps over whole RGBA pixels and leaves alpha out. One pixel of 100,50,50 against 40,50,50
    // sums to 60 and, over three channels, gives 20.
    for (std::size_t i = 0; i < pa.size(); i += 4) {
        for (int ch = 0; ch < 3; ++ch) {
            sum += std::abs(static_cast<int>(pa[i + ch]) - static_cast<int>(pb[i + ch]));
        }
    }
    return sum / (static_cast<double>(pa.size()) / 4 * 3);
}

TEST(Window, AClickOnTheSignInButtonSignsInAndTheWindowShowsTheLobby)
{
    if (std::string(APPSHELL_HOST_BINARY).empty()) {
        GTEST_SKIP() << "the runner's path was not given to this build";
    }
    for (const char* tool : {"Xvfb", "xdotool", "import"}) {
        if (!haveTool(tool)) {
            GTEST_SKIP() << "no X server can be started here (" << tool << " is missing): the window test did not run";
        }
    }
    Child xserver;
    const std::string display = startXvfb(xserver);
    if (display.empty()) {
        GTEST_SKIP() << "Xvfb did not start: the window test did not run";
    }

    const std::string dir = engine::FileUtils::getInstance()->getWritablePath() + "window/";
    engine::FileUtils::getInstance()->createDirectory(dir);
    const std::string log = dir + "runner.log";
    Child runner;
    runner.pid = spawn({APPSHELL_HOST_BINARY, "--window", "--demo", "--writable", dir + "app/", "--seconds", "9",
                        "--screenshot", "8.9", "--screenshot-dir", dir + "shots"},
                       display, log);
    // The --sync search waits for a visible window with any name, and timeout turns a wait of more
    // than 20 seconds into a non-zero status.
    ASSERT_EQ(std::system(("DISPLAY=" + display + " timeout 20 xdotool search --sync --onlyvisible --name . >/dev/null").c_str()), 0)
        << "no window appeared\n" << slurp(log);

    // The sign-in popup, once it is painted.
    engine::Image before;
    // Tests the condition before the clock, so it is tried at least once even if a slow screen
    // grab uses up the time.
    const auto waitFor = [](double seconds, const auto& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() >= deadline) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
        }
        return true;
    };
    ASSERT_TRUE(waitFor(10, [&] {
        // The index picks the green byte of the pixel at 640,400, four bytes to a pixel and 1280
        // pixels to a row. The width is checked first because the row length is built into that
        // sum.
        return grabScreen(display, dir + "before.png", before) && before.width() == 1280 &&
               before.rgba()[(400 * 1280 + 640) * 4 + 1] > 40;
    })) << slurp(log);

    // The button sits in the middle of the popup, a little below the centre: a real click there.
    ASSERT_EQ(std::system(("DISPLAY=" + display + " xdotool mousemove 640 532 click 1").c_str()), 0);
    engine::Image after;
    // The mean runs over the whole screen, so a small change cannot pass: 5% of the pixels
    // changing by the full 255 gives only 12.75.
    ASSERT_TRUE(waitFor(10, [&] { return grabScreen(display, dir + "after.png", after) && difference(before, after) > 20; }))
        << "the screen did not change after the click\n" << slurp(log);
    // The first grab past the threshold may show a screen still changing, so a second one replaces
    // it after a pause.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_TRUE(grabScreen(display, dir + "after.png", after));

    // The log is read only after the exit, when the runner can add nothing more to it.
    ASSERT_EQ(runner.wait(30), 0) << slurp(log);
    const std::string output = slurp(log);
    EXPECT_NE(output.find("signed in"), std::string::npos) << output;
    // What the window shows is the lobby the renderer drew at the end of the run.
    const std::string marker = "appshell-host: screenshot ";
    const std::size_t at = output.find(marker);
    ASSERT_NE(at, std::string::npos) << output;
    // The path runs from the marker's end to the next space or newline, so it must contain no
    // space itself. With the marker at 10 and its length 26, the path starts at 36; a newline at
    // 50 makes it 14 characters long.
    const std::string shotPath = output.substr(at + marker.size(), output.find_first_of(" \n", at + marker.size()) - at - marker.size());
    engine::Image lobby;
    ASSERT_TRUE(lobby.initWithFile(shotPath)) << shotPath;
    EXPECT_LT(difference(after, lobby), 3.0) << "the window shows the rendered lobby";
    EXPECT_GT(difference(before, lobby), 20.0) << "and not the sign-in popup any more";
    if (const char* shots = std::getenv("APPSHELL_SCREENSHOT_DIR")) {
        std::system(("cp " + dir + "before.png " + shots + "/window-sign-in.png; cp " + dir + "after.png " + shots +
                     "/window-lobby.png").c_str());
    }
}

TEST(Window, WithoutADisplayTheRunnerSaysSoAndRunsHeadless)
{
    if (std::string(APPSHELL_HOST_BINARY).empty()) {
        GTEST_SKIP() << "the runner's path was not given to this build";
    }
    const std::string dir = engine::FileUtils::getInstance()->getWritablePath() + "headless/";
    const std::string log = dir + "runner.log";
    engine::FileUtils::getInstance()->createDirectory(dir);
    // Both variables are removed, since either could lead to a desktop. If the runner hangs,
    // timeout ends it with a non-zero status and the assertion below fails.
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY timeout 60 " + std::string(APPSHELL_HOST_BINARY) +
                                " --window --writable " + dir + " --frame 320x200 --seconds 0.5 >" + log + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << slurp(log);
    const std::string output = slurp(log);
    EXPECT_NE(output.find("no display"), std::string::npos) << output;
    EXPECT_NE(output.find("running without a window"), std::string::npos) << output;
    EXPECT_EQ(output.find("painted in the window"), std::string::npos) << output;
}

// The window's own translation of the desktop's input, with events put on SDL's queue as the
// desktop would: press, drag and release are one touch in design coordinates, a release outside
// the frame cancels it, Escape and the mouse's back button are the Back key, quitting ends the
// director; and a frame is painted again only when the scene draws something else.
TEST(Window, DesktopInputBecomesTheDevicesTouchesAndBackKey)
{
    for (const char* tool : {"Xvfb"}) {
        if (!haveTool(tool)) {
            GTEST_SKIP() << "no X server can be started here (" << tool << " is missing): the window test did not run";
        }
    }
    Child xserver;
    const std::string display = startXvfb(xserver);
    if (display.empty()) {
        GTEST_SKIP() << "Xvfb did not start: the window test did not run";
    }
    // Set in the test's own process, because the window is opened here and not in a child; it has
    // to come before window.open.
    setenv("DISPLAY", display.c_str(), 1);
    engine::Director* director = engine::Director::getInstance();
    engine::GLView* view = engine::GLView::create("test");
    view->setFrameSize(1280, 800);
    director->setOpenGLView(view);
    engine::Scene* scene = engine::Scene::create();
    director->runWithScene(scene);
    engine::Label* label = engine::Label::createWithSystemFont("桌", "", 30);
    label->setPosition(640, 400);
    scene->addChild(label);
    std::vector<std::string> seen;
    auto* touches = engine::EventListenerTouchOneByOne::create();
    const auto note = [&](const char* phase, engine::Touch* t) {
        seen.push_back(std::string(phase) + " " + std::to_string(static_cast<int>(t->getLocation().x)) + "," +
                       std::to_string(static_cast<int>(t->getLocation().y)));
    };
    touches->onTouchBegan = [&](engine::Touch* t, engine::Event*) { note("began", t); return true; };
    touches->onTouchMoved = [&](engine::Touch* t, engine::Event*) { note("moved", t); };
    touches->onTouchEnded = [&](engine::Touch* t, engine::Event*) { note("ended", t); };
    touches->onTouchCancelled = [&](engine::Touch* t, engine::Event*) { note("cancelled", t); };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, scene);
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [&](engine::KeyCode key, engine::Event*) { seen.push_back("key " + std::to_string(static_cast<int>(key))); };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, scene);
    testsupport::runFrames(1);

    host::Window window;
    std::string error;
    ASSERT_TRUE(window.open("test", 1280, 800, error)) << error;
    EXPECT_TRUE(window.present()) << "the first frame is painted";
    EXPECT_FALSE(window.present()) << "an unchanged frame is not";
    label->setString("桌子");
    EXPECT_TRUE(window.present()) << "a changed one is";

    // SDL_Event is a union, so coordinates must go into the member that matches the type. SDL
    // copies the pushed event, which lets the local one end with the call.
    const auto mouse = [](Uint32 type, Uint8 button, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = button;
            e.button.x = x;
            e.button.y = y;
        }
        SDL_PushEvent(&e);
    };
    mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 50);
    mouse(SDL_MOUSEMOTION, 0, 200, 60);
    mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 200, 60);
    mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 300, 400);
    mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, -20, 400);
    mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 10, 10);
    // Only the press is queued, for Escape as for the X1 button before it, yet the listener for
    // released keys is expected to hear KEY_BACK from each.
    SDL_Event escape{};
    escape.type = SDL_KEYDOWN;
    escape.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&escape);
    window.pumpEvents();
    const std::string back = "key " + std::to_string(static_cast<int>(engine::KeyCode::KEY_BACK));
    // Desktop y counts down from the top and design y up from the bottom: 50 becomes 800 - 50 =
    // 750, 60 becomes 740 and 400 stays 400. The release at x = -20 lies left of the frame, so
    // that touch ends as cancelled.
    EXPECT_EQ(seen, (std::vector<std::string>{"began 100,750", "moved 200,740", "ended 200,740", "began 300,400",
                                              "cancelled -20,400", back, back}));

    // Checked before the quit event is queued, so the change seen afterwards can be put down to
    // that event.
    EXPECT_FALSE(director->isEnded());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    window.pumpEvents();
    EXPECT_TRUE(director->isEnded()) << "closing the window ends the run";
}

} // namespace
