#pragma once
// Command line of the desktop runner.

#include <string>
#include <vector>

namespace host {

struct Options {
    std::string resources;         // "" = the file utilities' default
    std::string writable;          // "" = the file utilities' default
    int frameWidth = 1280;
    int frameHeight = 800;
    long long frames = -1;         // run length in frames; -1 = not set
    double seconds = -1;           // run length in seconds; -1 = not set
    std::vector<double> screenshotTimes;  // seconds after start, ascending
    std::string screenshotDir;     // "" = <writable>/screenshots
    bool window = false;           // show the frames in a desktop window and take its input
    bool demo = false;             // start the local demo world and sign in there
    std::string loginHost;         // "" = the deployment's login host
    int loginPort = 8300;
    std::string updateFrom;        // package address to start the hot-update downloader on; "" = none
    bool help = false;
};

// Parses argv[1..]. On a bad argument returns false and sets `error`.
bool parseOptions(const std::vector<std::string>& args, Options& options, std::string& error);

std::string usage();

// "HOST" or "HOST:PORT" (port 1..65535); false when it is not one.
bool parseHostPort(const std::string& text, std::string& host, int& port);

} // namespace host
