/*
 * Runs the application on the desktop, from the command line to the exit code. runHost parses the
 * options, has Session set up folders, view, optional demo servers and the application, and then
 * drives the director frame by frame. Session works on its own copy of the options, so the login
 * address that startDemo fills in reaches start but not runHost's copy. The order in start
 * matters: paths come before anything that reads or writes files, and the login endpoint is set
 * before the application launches.
 */
#include "Runner.h"

#include "HostOptions.h"
#include "OpenScreen.h"
#include "UpdateFrom.h"
#include "Window.h"

#include "demo/DemoWeChatApp.h"
#include "demo/DemoWorld.h"
#include "demo/JavaStandIn.h"

#include "core/AppDelegate.h"
#include "core/MainController.h"
#include "core/WeChatLogin.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/PangoTextMeasure.h"
#include "engine/platform/Plist.h"
#include "engine/platform/Renderer.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/FrameProbe.h"
#include "engine/scene/GLView.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <thread>
#include <utility>

namespace host {

namespace {

// The one thing the signal handler touches. The frame loop reads it between frames, so an
// interrupt lets the current frame finish and the normal shutdown follow.
std::atomic<bool> g_stop{false};

extern "C" void onStopSignal(int)
{
    g_stop.store(true);
}

// Builds a name from the position in the sorted list and the requested time in milliseconds: index
// 0 at 2.5 s gives "shot-01-002500ms.png". The position keeps two shots with the same time from
// sharing a file.
std::string screenshotName(size_t index, double seconds)
{
    char name[64];
    std::snprintf(name, sizeof name, "shot-%02zu-%06.0fms.png", index + 1, seconds * 1000.0);
    return name;
}

// Loopback: the demo's servers listen there.
constexpr const char* kDemoHost = "127.0.0.1";

} // namespace

Session::Session(Options options) : m_options(std::move(options)) {}

// The application goes first, then the phone's stand-in, then the servers it talked to.
Session::~Session() = default;

bool Session::start(std::string& error)
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!m_options.resources.empty())
        files->setResourceRoot(m_options.resources);
    // An explicit folder is used as given, even with --demo; the "demo/" subfolder is added only
    // to the default one.
    if (!m_options.writable.empty())
        files->setWritablePath(m_options.writable);
    else if (m_options.demo)
        // The demo's sign-in, settings and tokens stay apart from those of real servers.
        files->setWritablePath(files->getWritablePath() + "demo/");
    files->createDirectory(files->getWritablePath());
    // A missing resources folder is only reported, and the start goes on.
    if (!files->isDirectoryExist(files->getResourceRoot()))
        std::fprintf(stderr, "appshell-host: resources folder %s does not exist\n", files->getResourceRoot().c_str());
    m_screenshotDir = m_options.screenshotDir.empty() ? files->getWritablePath() + "screenshots" : m_options.screenshotDir;
    // Trailing slashes are dropped because a "/" is added when file names are joined on. The size
    // check keeps the root folder "/" from becoming empty.
    while (m_screenshotDir.size() > 1 && m_screenshotDir.back() == '/')
        m_screenshotDir.pop_back();
    if (!m_options.screenshotTimes.empty())
        files->createDirectory(m_screenshotDir);
    std::printf("appshell-host: screenshots go to %s/ (take them with --screenshot SECONDS)\n", m_screenshotDir.c_str());
    std::printf("appshell-host: resources %s, writable %s, frame %dx%d\n", files->getResourceRoot().c_str(),
                files->getWritablePath().c_str(), m_options.frameWidth, m_options.frameHeight);

    engine::installPangoTextMeasure();

    // The device creates the screen before the application is told that launching finished.
    engine::Director* director = engine::Director::getInstance();
    engine::GLView* view = engine::GLView::create(engine::plist::getStringForKey("configure.xml", "title"));
    view->setFrameSize(static_cast<float>(m_options.frameWidth), static_cast<float>(m_options.frameHeight));
    director->setOpenGLView(view);

    // Must run before the login block below, which picks up the host and port that startDemo
    // stores in m_options.
    if (m_options.demo && !startDemo(error))
        return false;
    if (!m_options.loginHost.empty()) {
        MainController::getInstance()->setLoginEndpoint(m_options.loginHost, m_options.loginPort);
        std::printf("appshell-host: login server %s:%d\n", m_options.loginHost.c_str(), m_options.loginPort);
    }
    std::fflush(stdout);

    // The session owns the application from here on, so it is also destroyed when the launch below
    // fails.
    m_app.reset(appshellNativeInit());
    if (!m_app->applicationDidFinishLaunching()) {
        error = "the application did not start";
        return false;
    }
    return true;
}

// Brings up the local servers and points this process at them. It reads the game list through the
// resource root and puts the CA file in the writable folder, so start must have set both paths
// first. On failure it returns before the HTTP client or the sign-in host is changed.
bool Session::startDemo(std::string& error)
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string list = files->getStringFromFile(files->fullPathForFilename("game_list.json"));
    const std::vector<demo::GameEntry> games = demo::gamesOfList(list);
    m_demo = std::make_unique<demo::DemoWorld>(games, files->getWritablePath() + "demo-ca.pem");
    if (!m_demo->ok()) {
        error = m_demo->error();
        return false;
    }
    // This run trusts the demo's CA and signs in at its WeChat stand-in, and the phone's WeChat
    // app is played here.
    engine::HttpClient::getInstance()->setCaBundlePath(m_demo->caPath());
    WeChatLogin::getInstance()->setOAuthHost(m_demo->oauthHost());
    m_java = std::make_unique<demo::JavaStandIn>();
    demo::playWeChatApp(*m_java, m_demo->weChatApp());
    m_java->install();
    // No user's choice is overwritten here, as parseOptions refuses --demo together with
    // --login-server.
    m_options.loginHost = kDemoHost;
    m_options.loginPort = m_demo->loginPort();
    std::printf("appshell-host: demo world on %s: login server port %d, %zu game servers, WeChat sign-in at %s\n",
                kDemoHost, m_options.loginPort, m_demo->gameServers().size(), m_demo->oauthHost().c_str());
    return true;
}

// Returns 2 for a bad command line, 1 when the start or a screenshot failed, and 0 otherwise,
// --help included.
int runHost(int argc, char** argv)
{
    Options options;
    std::string error;
    // With argc at 0 there is no program name to skip, and the range is empty instead of running
    // backwards.
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    if (!parseOptions(args, options, error)) {
        std::fprintf(stderr, "appshell-host: %s\n%s", error.c_str(), usage().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(usage().c_str(), stdout);
        return 0;
    }

    // Installed before the session starts, so an interrupt during a long start is remembered and
    // the loop below ends before its first frame.
    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);
    Session session(options);
    if (!session.start(error)) {
        std::fprintf(stderr, "appshell-host: %s\n", error.c_str());
        return 1;
    }
    const std::string& shotDir = session.screenshotDir();
    engine::Director* director = engine::Director::getInstance();

    Window window;
    if (options.window) {
        std::string why;
        // A window that can't be opened doesn't end the run; the frames go on without one.
        if (window.open(director->getOpenGLView()->getTitle(), options.frameWidth, options.frameHeight, why))
            std::printf("appshell-host: window open (mouse = touch, Escape = back, close the window to quit)\n");
        else
            std::printf("appshell-host: %s; running without a window\n", why.c_str());
        std::fflush(stdout);
    }
    if (!options.updateFrom.empty())
        startUpdateFrom(options.updateFrom);

    // A frame over this holds up the loop visibly (three frames at 60 Hz): it is named in the log.
    engine::frameprobe::watchSlowFrames(kSlowFrameMilliseconds, [](const engine::frameprobe::SlowFrame& frame) {
        engine::log::write(engine::log::Priority::Error, "appshell-host", "slow " + frame.describe());
    });
    using Clock = std::chrono::steady_clock;
    // A director without a positive interval would leave the loop unpaced, so 60 frames per second
    // stands in.
    const auto interval = std::chrono::duration<double>(director->getAnimationInterval() > 0 ? director->getAnimationInterval() : 1.0 / 60);
    const Clock::time_point start = Clock::now();
    Clock::time_point last = start;
    long long frame = 0;
    size_t nextShot = 0;
    int failedShots = 0;
    while (!g_stop.load() && !director->isEnded()) {
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        // Checked before the frame is drawn: with --frames 3 the loop runs for frame 0, 1 and 2
        // and stops when the count reaches 3.
        if (options.frames >= 0 && frame >= options.frames)
            break;
        if (options.seconds >= 0 && elapsed >= options.seconds)
            break;
        // Screenshots due by now show the frame drawn last.
        while (nextShot < options.screenshotTimes.size() && elapsed >= options.screenshotTimes[nextShot]) {
            const std::string path = engine::captureScreenNow(shotDir + "/" + screenshotName(nextShot, options.screenshotTimes[nextShot]));
            if (path.empty()) {
                ++failedShots;
                std::printf("appshell-host: screenshot at %.3f s failed\n", options.screenshotTimes[nextShot]);
            } else {
                std::printf("appshell-host: screenshot %s\n", path.c_str());
            }
            std::fflush(stdout);
            ++nextShot;
        }
        // Input is collected before the director runs, so it can take effect in the frame about to
        // be presented.
        window.pumpEvents();
        const Clock::time_point now = Clock::now();
        // Gets the real time since the previous frame began, not the nominal interval, so game
        // time follows the clock when a frame runs late.
        director->mainLoop(static_cast<float>(std::chrono::duration<double>(now - last).count()));
        last = now;
        window.present();
        if (!options.open.empty())
            openOverLobby(options.open);
        ++frame;
        // The deadline is counted from the start of the run, so small oversleeps don't add up: at
        // 60 Hz, frame 120 is due 2 s after the start. After a slow frame the deadline has passed,
        // the sleep returns at once and the loop catches up.
        std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(interval * static_cast<double>(frame)));
    }
    // Shots asked for after the end of the run are taken of the last frame.
    for (; nextShot < options.screenshotTimes.size(); ++nextShot) {
        const std::string path = engine::captureScreenNow(shotDir + "/" + screenshotName(nextShot, options.screenshotTimes[nextShot]));
        if (path.empty())
            ++failedShots;
        else
            std::printf("appshell-host: screenshot %s (after the run ended)\n", path.c_str());
    }
    engine::frameprobe::watchSlowFrames(kSlowFrameMilliseconds, nullptr);
    const double ran = std::chrono::duration<double>(Clock::now() - start).count();
    if (window.isOpen())
        std::printf("appshell-host: %lld frames in %.2f s, %lld painted in the window\n", frame, ran, window.paintedFrames());
    else
        std::printf("appshell-host: %lld frames in %.2f s\n", frame, ran);
    // A script can tell from the exit code that a requested screenshot is missing, even though the
    // run itself went through.
    return failedShots == 0 ? 0 : 1;
}

} // namespace host
