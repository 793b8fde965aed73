#pragma once
// The desktop runner: starts the application as the device does and runs the frame loop at
// 60 Hz on the real clock until the run length is over, the director ends or the process is
// interrupted.

#include "HostOptions.h"

#include <memory>
#include <string>

class AppDelegate;

namespace demo {
class DemoWorld;
class JavaStandIn;
} // namespace demo

namespace host {

// Everything the runner does before the first frame: the folders, the demo world and the
// desktop's stand-in for the phone's WeChat app (with --demo), the login server, the view, and
// the application's launch. Tests start the application through it as the runner does.
class Session {
public:
    explicit Session(Options options);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // False, with the reason, when the application could not start.
    bool start(std::string& error);

    const Options& options() const { return m_options; }
    const std::string& screenshotDir() const { return m_screenshotDir; }
    demo::DemoWorld* demoWorld() const { return m_demo.get(); }

private:
    bool startDemo(std::string& error);

    Options m_options;
    std::string m_screenshotDir;
    std::unique_ptr<demo::DemoWorld> m_demo;
    std::unique_ptr<demo::JavaStandIn> m_java;
    std::unique_ptr<AppDelegate> m_app;
};

// Frames longer than this are logged with what ran in them; the demo's tests fail on them.
inline constexpr double kSlowFrameMilliseconds = 50;

// The runner's main: parses the command line, starts a session and runs its frames. Returns
// the process exit code.
int runHost(int argc, char** argv);

} // namespace host
