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
    std::string updateFrom;        // package address to start the hot-update downloader on; "" = none
    bool help = false;
};

// Parses argv[1..]. On a bad argument returns false and sets `error`.
bool parseOptions(const std::vector<std::string>& args, Options& options, std::string& error);

std::string usage();

} // namespace host
