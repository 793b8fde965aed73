/*
 * Turns the runner's argument list into an Options value in one pass from left to right. Number
 * texts go through parseNumber, which takes the whole text or nothing, and the callers add their
 * own ranges on top. The first bad argument stops the parse with a message in error, and by then
 * options may hold the values of earlier arguments. Checks that need the whole command line, and
 * the sorting of screenshot times, come after the loop.
 */
#include "HostOptions.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace host {

namespace {

// Accepts text only when strtod consumes it to the last character, and writes out only on success.
// "12" gives 12, while "12ab" fails because the end pointer stops at the 'a'.
bool parseNumber(const std::string& text, double& out)
{
    // strtod on an empty text stops at its start, which is also its end, so the end check below
    // would let it through as 0.
    if (text.empty())
        return false;
    // strtod leaves errno alone on success, so a value left from an earlier call would make a good
    // number fail.
    errno = 0;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // "1e999" is caught by errno, while "inf" and "nan" parse without an error and are caught by
    // isfinite. Callers can therefore compare and cast without meeting a NaN.
    if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(value))
        return false;
    out = value;
    return true;
}

// Splits at the first x of either case: "1280x800" gives 1280 and 800. The width and height are
// written only once both halves pass, so a bad text leaves the previous size in place.
bool parseFrameSize(const std::string& text, int& width, int& height)
{
    const size_t x = text.find_first_of("xX");
    if (x == std::string::npos)
        return false;
    double w = 0;
    double h = 0;
    if (!parseNumber(text.substr(0, x), w) || !parseNumber(text.substr(x + 1), h))
        return false;
    // The range check comes before the casts to int, and the floor comparison turns away fractions
    // such as 800.5.
    if (w < 16 || h < 16 || w > 8192 || h > 8192 || w != std::floor(w) || h != std::floor(h))
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

} // namespace

bool parseHostPort(const std::string& text, std::string& host, int& port)
{
    // The last colon is taken as the separator. For "a:80:90" the name becomes "a:80", which the
    // check for a colon in the name then rejects, as it does an IPv6 address.
    const size_t colon = text.rfind(':');
    std::string name = colon == std::string::npos ? text : text.substr(0, colon);
    // Without a colon port keeps the caller's value, which is how the default of 8300 survives a
    // bare host name.
    if (colon != std::string::npos) {
        double p = 0;
        if (!parseNumber(text.substr(colon + 1), p) || p < 1 || p > 65535 || p != std::floor(p))
            return false;
        port = static_cast<int>(p);
    }
    if (name.empty() || name.find_first_of(" \t/:") != std::string::npos)
        return false;
    host = name;
    return true;
}

std::string usage()
{
    return "usage: appshell-host [options]\n"
           "  --resources DIR       resources folder (default: $APPSHELL_RESOURCE_PATH or ./resources)\n"
           "  --writable DIR        writable folder (default: $APPSHELL_WRITABLE_PATH or ~/.local/share/appshell)\n"
           "  --frame WxH           frame size in pixels (default 1280x800)\n"
           "  --frames N            stop after N frames\n"
           "  --seconds S           stop after S seconds\n"
           "  --screenshot T[,T..]  write a screenshot T seconds after the start (repeatable)\n"
           "  --screenshot-dir DIR  where screenshots go (default: <writable>/screenshots)\n"
           "  --window              show the client in a desktop window (mouse = touch, Escape = back)\n"
           "  --demo                start a local demo world (login, WeChat, game servers with bots) and use it\n"
           "  --login-server HOST[:PORT]  the login server to use (default: the deployment's host, port 8300)\n"
           "  --update-from URL     start the hot-update downloader on this package (version.txt beside it)\n"
           "  --help                this text\n"
           "Without --frames or --seconds the runner goes on until it is interrupted.\n";
}

bool parseOptions(const std::vector<std::string>& args, Options& options, std::string& error)
{
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Fetches the argument after the current one and moves i onto it, so the loop doesn't read
        // it again as an option. Whatever follows is taken, even a text that starts with dashes.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string text;
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--resources") {
            if (!value(options.resources))
                return false;
        } else if (arg == "--writable") {
            if (!value(options.writable))
                return false;
        } else if (arg == "--update-from") {
            if (!value(options.updateFrom))
                return false;
        } else if (arg == "--screenshot-dir") {
            if (!value(options.screenshotDir))
                return false;
        } else if (arg == "--window") {
            options.window = true;
        } else if (arg == "--demo") {
            options.demo = true;
        } else if (arg == "--login-server") {
            if (!value(text))
                return false;
            if (!parseHostPort(text, options.loginHost, options.loginPort)) {
                error = "bad login server '" + text + "' (expected HOST or HOST:PORT)";
                return false;
            }
        } else if (arg == "--frame") {
            if (!value(text))
                return false;
            if (!parseFrameSize(text, options.frameWidth, options.frameHeight)) {
                error = "bad frame size '" + text + "' (expected WxH, 16..8192)";
                return false;
            }
        } else if (arg == "--frames") {
            double n = 0;
            if (!value(text))
                return false;
            // The upper bound keeps the count well inside the range where a double holds whole
            // numbers exactly, so the cast below loses nothing.
            if (!parseNumber(text, n) || n < 1 || n != std::floor(n) || n > 1e12) {
                error = "bad frame count '" + text + "'";
                return false;
            }
            options.frames = static_cast<long long>(n);
        } else if (arg == "--seconds") {
            double s = 0;
            if (!value(text))
                return false;
            if (!parseNumber(text, s) || s <= 0 || s > 1e7) {
                error = "bad run length '" + text + "'";
                return false;
            }
            options.seconds = s;
        } else if (arg == "--screenshot") {
            if (!value(text))
                return false;
            size_t start = 0;
            // The bound includes text.size() so that an empty last item is still seen: "1,2," ends
            // with an empty item, which parseNumber refuses, instead of passing silently.
            while (start <= text.size()) {
                const size_t comma = text.find(',', start);
                const std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
                double t = 0;
                if (!parseNumber(item, t) || t < 0 || t > 1e7) {
                    error = "bad screenshot time '" + item + "'";
                    return false;
                }
                options.screenshotTimes.push_back(t);
                if (comma == std::string::npos)
                    break;
                start = comma + 1;
            }
        } else {
            error = "unknown option '" + arg + "'";
            return false;
        }
    }
    // Tested after the loop so that the two options clash in either order.
    if (options.demo && !options.loginHost.empty()) {
        error = "--demo brings its own login server; --login-server goes without it";
        return false;
    }
    // The frame loop walks the times with a single index, so they must ascend, however the options
    // were ordered or repeated.
    std::sort(options.screenshotTimes.begin(), options.screenshotTimes.end());
    return true;
}

} // namespace host
