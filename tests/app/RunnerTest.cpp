// The desktop runner, started as a user would start it.
#include "../update/ZipBuilder.h"

#include "support/HttpsServer.h"
#include "support/LoginServerStandIn.h"

#include "core/Common.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <vector>

#ifndef APPSHELL_HOST_BINARY
// Runs the host program as a child process and judges it by its exit code, its printed text and
// the files it leaves behind. runHost starts it through a shell and collects the output, and
// screenshotsIn picks the saved paths out of that text. The Runner fixture skips a test when no
// binary path was built in. Servers, certificates and folders that a run needs are set up in the
// test process before the child starts, and results are read after it has ended.
#define APPSHELL_HOST_BINARY ""
#endif

namespace {

// An exit code of -1 means that the program could not be started or did not end by a normal exit.
struct HostRun {
    int exitCode = -1;
    std::string output;
};

// Runs the runner with a hard bound on its life, so a hang fails the test instead of blocking it.
HostRun runHost(const std::string& arguments)
{
    // The shell splits the arguments at spaces, so paths passed in must not contain any. Error
    // output is merged into the same pipe, which lets tests search usage and failure messages in
    // one string.
    const std::string command = std::string("timeout 120 ") + APPSHELL_HOST_BINARY + " " + arguments + " 2>&1";
    HostRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return run;
    char buffer[4096];
    size_t n = 0;
    // Reads to the end of the output before closing, so the child cannot stall on a full pipe.
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        run.output.append(buffer, n);
    const int status = pclose(pipe);
    // Only a normal exit carries a code to extract; a death by signal keeps -1.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Takes the text after each marker up to the next space or line end, in printed order. A line
// "appshell-host: screenshot /w/shots/a.png" yields "/w/shots/a.png". A path that ends the output
// without either delimiter is taken whole, since substr stops at the end of the string.
std::vector<std::string> screenshotsIn(const std::string& output)
{
    std::vector<std::string> paths;
    const std::string marker = "appshell-host: screenshot ";
    size_t at = 0;
    while ((at = output.find(marker, at)) != std::string::npos) {
        // Stepping past the marker is also what makes the loop move on to the next match.
        at += marker.size();
        const size_t end = output.find_first_of(" \n", at);
        paths.push_back(output.substr(at, end - at));
    }
    return paths;
}

class Runner : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (std::string(APPSHELL_HOST_BINARY).empty())
            GTEST_SKIP() << "the runner's path was not given to this build";
    }
};

TEST_F(Runner, WritesReadableScreenshotsWhereItSays)
{
    const std::string writable = engine::FileUtils::getInstance()->getWritablePath() + "host/";
    const std::string shots = writable + "shots";
    const char* resources = std::getenv("APPSHELL_RESOURCE_PATH");
    ASSERT_NE(resources, nullptr);
    // The frame count is meant to end the run, with the 60 seconds as an outer limit. At 1/60 s a
    // frame, 24 frames last 0.4 s, so the shots at 0.05 and 0.2 both fall inside.
    const HostRun run = runHost(std::string("--resources ") + resources + " --writable " + writable +
                            " --frame 640x400 --frames 24 --seconds 60 --screenshot 0.05,0.2 --screenshot-dir " + shots);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("screenshots go to " + shots + "/"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("24 frames"), std::string::npos) << run.output;

    const std::vector<std::string> paths = screenshotsIn(run.output);
    ASSERT_EQ(paths.size(), 2u) << run.output;
    for (const std::string& path : paths) {
        // rfind from position 0 matches only at the start, so this asks whether the path begins
        // with the chosen folder.
        EXPECT_EQ(path.rfind(shots + "/", 0), 0u) << path;
        engine::Image image;
        // Decoding the file shows that it is a complete image, and its size must equal the frame
        // asked for.
        ASSERT_TRUE(image.initWithFile(path)) << path;
        EXPECT_EQ(image.width(), 640);
        EXPECT_EQ(image.height(), 400);
    }
}

TEST_F(Runner, RefusesBadOptionsWithUsage)
{
    // Each entry is refused for its own reason, among them a missing height, a zero size, a
    // negative count, an empty list item, an option without its value, port 0 and trailing text
    // after a port.
    const char* cases[] = {"--frame 640", "--frame 0x0", "--frames -3", "--seconds abc", "--screenshot 1,,2",
                           "--bogus", "--resources", "--login-server host:0", "--login-server :8300",
                           "--login-server host:80x", "--demo --login-server 127.0.0.1"};
    for (const char* arguments : cases) {
        const HostRun run = runHost(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments << "\n" << run.output;
        EXPECT_NE(run.output.find("usage: appshell-host"), std::string::npos) << arguments;
    }
    const HostRun help = runHost("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("--screenshot"), std::string::npos);
}

TEST_F(Runner, ReachesTheLoginServerGivenOnTheCommandLine)
{
    // A login server on a port of its own choosing, not the deployment's.
    testsupport::LoginServerStandIn login;
    const std::string writable = engine::FileUtils::getInstance()->getWritablePath() + "host-login/";
    const std::string address = testsupport::Peer::address() + ":" + std::to_string(login.port());
    const HostRun run = runHost("--writable " + writable + " --frame 320x200 --seconds 1.5 --login-server " + address);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("login server " + address), std::string::npos) << run.output;
    // At least one connection, not exactly one, so a client that connects again does not fail the
    // test.
    ASSERT_GE(login.peer().connectionCount(), 1) << run.output;
    const auto verify = login.requests(HallCommand{MDM_KN_COMMAND, KERNEL_VERIFY_CLIENT});
    EXPECT_FALSE(verify.empty()) << "the client verified itself on the connection";
}

} // namespace

// --update-from starts the downloader by hand: the package beside its version file is fetched
// over HTTPS (the test CA given through the environment) and unpacked into the writable folder.
TEST_F(Runner, UpdateFromFetchesAndUnpacksAPackage)
{
    testsupport::TestCa ca;
    testsupport::HttpsServer https(ca);
    ASSERT_TRUE(https.isRunning());
    const std::string writable = engine::FileUtils::getInstance()->getWritablePath() + "host/";
    // The child has not run yet, so its folder has to be made here before the certificate can go
    // into it.
    ASSERT_TRUE(engine::FileUtils::getInstance()->createDirectory(writable));
    ASSERT_TRUE(ca.writeCertificate(writable + "ca.pem"));
    // The version file must sit in the same folder as the package, because only the package's
    // address is given to the runner.
    https.on("/pkg/version.txt", testsupport::HttpsResponse{200, "3", "text/plain"});
    https.on("/pkg/game.zip", testsupport::HttpsResponse{200,
                                                         updatetest::zipBytes({{"hello.txt", "from the update"}},
                                                                              writable + "scratch.zip"),
                                                         "application/zip"});
    // The child inherits the environment, so this has to be set before it starts.
    setenv("APPSHELL_CA_BUNDLE", (writable + "ca.pem").c_str(), 1);
    const char* resources = std::getenv("APPSHELL_RESOURCE_PATH");
    ASSERT_NE(resources, nullptr);
    const HostRun run = runHost(std::string("--resources ") + resources + " --writable " + writable +
                                " --frame 640x400 --seconds 3 --update-from " + https.baseUrl() + "/pkg/game.zip");
    // Cleared before the first check on the run, because a failing ASSERT returns at once and
    // would leave the variable set for later tests.
    unsetenv("APPSHELL_CA_BUNDLE");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("appshell-host: update installed in " + writable + "update/"), std::string::npos)
        << run.output;
    // The message alone could be printed without a usable result; the unpacked content proves the
    // whole path from download to file.
    EXPECT_EQ(engine::FileUtils::getInstance()->getStringFromFile(writable + "update/hello.txt"), "from the update");
}
