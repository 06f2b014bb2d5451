/*
 * Turns the command-line words into an Options, one option at a time from left to right, and stops
 * at the first word it cannot accept. The number readers accept a word only when the whole of it
 * is a number in range. Checks that involve more than one option wait until every word has been
 * read, so the order of options on the command line does not matter. FrameLimit later turns the
 * accepted frame count or seconds into a number of frames, and relies on the limits enforced
 * during parsing.
 */
#include "app/garden/Options.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace garden_app {
namespace {

// Numbers are read in the type they are used in, so a value that passes the check is the value used
// (1e-300 is a positive double but 0 as a float).
bool ParseDouble(const std::string& s, double& out) {
    // strtod leaves `end` at the first character it did not use, so "1.5s" fails because `end`
    // stops at the "s". errno is cleared first because strtod sets it on a range error but never
    // resets it. The isfinite test turns away "inf" and "nan", which strtod reads without
    // complaint.
    char* end = nullptr;
    errno = 0;
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && end && *end == '\0' && errno != ERANGE && std::isfinite(out);
}

bool ParseFloat(const std::string& s, float& out) {
    char* end = nullptr;
    errno = 0;
    out = std::strtof(s.c_str(), &end);
    return !s.empty() && end && *end == '\0' && errno != ERANGE && std::isfinite(out);
}

template <class I>
bool ParseInteger(const std::string& s, I& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

} // namespace

// The adjacent literals join into one string that lives as long as the program, so the caller
// never frees it.
const char* UsageText() {
    return "usage: garden [options]\n"
           "  --headless            run without a window (also when there is no display)\n"
           "  --fullscreen          fill the display with the window\n"
           "  --screenshot FILE     write the last frame as a PNG (with --frames or --seconds)\n"
           "  --scene NAME          start with this scene (default: the first of the scene list)\n"
           "  --frames N            run N frames, then quit\n"
           "  --seconds S           run S seconds of frames, then quit\n"
           "  --dt SECONDS          the fixed frame time of a counted or headless run (default 1/90)\n"
           "  --size WxH            the screen (the window) size in pixels (default 1280x720)\n"
           "  --data-dir DIR        where saves and preferences live\n"
           "  --content DIR         the content folder (default: the installed one, else the source tree's)\n"
           "  --seed N              seed of the random source\n"
           "  --input-script FILE   timed input actions (see README)\n"
           "  --msaa N              window anti-aliasing samples (default 4, none on a software renderer)\n"
           "  --time-scale X        when the game scene opens, set the time scale to X\n"
           "  --delete-garden-saves when the game scene opens, delete the saved gardens\n"
           "  --print-position NAME at the end of the run, print where the object NAME stands (and its health)\n"
           "  --help                this text\n";
}

// Fields are written as their options are read, so after a failure `o` may hold the options that
// came before the bad one. An option given twice keeps its last value, and --help only sets a
// flag: the words after it are still checked.
std::optional<std::string> ParseOptions(const std::vector<std::string>& args, Options& o) {
    std::string secondsText;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next word as the option's value and moves `i` past it, so the loop does not
        // read it as an option. The word is taken whatever it looks like: "--scene --headless"
        // asks for a scene called "--headless". `a` still refers to the option itself after `i`
        // moves, which keeps the error messages right.
        auto value = [&](std::string& out) -> std::optional<std::string> {
            if (i + 1 >= args.size()) return a + " needs a value";
            out = args[++i];
            return std::nullopt;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--screenshot") {
            if (auto e = value(o.screenshot)) return e;
            if (o.screenshot.empty()) return "--screenshot needs a file name";
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--scene") {
            if (auto e = value(o.scene)) return e;
        } else if (a == "--frames") {
            if (auto e = value(v)) return e;
            long long n = 0;
            if (!ParseInteger(v, n) || n < 0) return "--frames takes a whole number of frames, not '" + v + "'";
            o.frames = n;
        } else if (a == "--seconds") {
            if (auto e = value(v)) return e;
            double s = 0;
            if (!ParseDouble(v, s) || s < 0) return "--seconds takes a number of seconds, not '" + v + "'";
            o.seconds = s;
            secondsText = v;
        } else if (a == "--dt") {
            if (auto e = value(v)) return e;
            float d = 0;
            // FrameLimit divides by this value, so zero must not get through.
            if (!ParseFloat(v, d) || d <= 0 || d > 1)
                return "--dt takes seconds above 0 and at most 1, not '" + v + "'";
            o.dt = d;
        } else if (a == "--size") {
            if (auto e = value(v)) return e;
            auto x = v.find('x');
            int w = 0, h = 0;
            // The split is at the first "x": "1280x720" gives "1280" and "720", while "1280x720x2"
            // leaves "720x2", which is not a whole number. Both halves are checked before either
            // is stored, so a bad size leaves the previous one in place.
            if (x == std::string::npos || !ParseInteger(v.substr(0, x), w) || !ParseInteger(v.substr(x + 1), h) ||
                w <= 0 || h <= 0 || w > 16384 || h > 16384)
                return "--size takes WIDTHxHEIGHT in pixels, not '" + v + "'";
            o.width = w;
            o.height = h;
        } else if (a == "--data-dir") {
            if (auto e = value(o.dataDir)) return e;
        } else if (a == "--content") {
            if (auto e = value(o.contentDir)) return e;
        } else if (a == "--seed") {
            if (auto e = value(v)) return e;
            unsigned long long s = 0;
            if (!ParseInteger(v, s)) return "--seed takes a whole number, not '" + v + "'";
            o.seed = s;
        } else if (a == "--input-script") {
            if (auto e = value(o.inputScript)) return e;
        } else if (a == "--time-scale") {
            if (auto e = value(v)) return e;
            float x = 0;
            if (!ParseFloat(v, x) || x < 0 || x > 100)
                return "--time-scale takes a number from 0 to 100, not '" + v + "'";
            o.timeScale = x;
        } else if (a == "--msaa") {
            if (auto e = value(v)) return e;
            int n = 0;
            if (!ParseInteger(v, n) || n < 0 || n > 16)
                return "--msaa takes a number of samples from 0 to 16, not '" + v + "'";
            o.msaa = n;
        } else if (a == "--delete-garden-saves") {
            o.deleteGardenSaves = true;
        } else if (a == "--print-position") {
            if (auto e = value(o.printPosition)) return e;
        } else {
            return "unknown option '" + a + "' (see --help)";
        }
    }
    // Being given is what counts, not the value, so "--frames 0 --seconds 0" is refused too.
    if (o.frames && o.seconds) return "give --frames or --seconds, not both";
    // The run counts its frames in a long long: a time that makes more frames than that is refused.
    if (o.seconds && !(*o.seconds / o.dt < 0x1p62))
        return "--seconds " + secondsText + " at this --dt is more frames than a run can count";
    // An empty name stands for no screenshot here, which is why the loop refuses an empty file
    // name.
    if (!o.screenshot.empty() && !o.frames && !o.seconds) return "--screenshot needs --frames or --seconds";
    if (!o.screenshot.empty() && o.headless) return "--screenshot needs the window, not --headless";
    return std::nullopt;
}

// Gives 0 for "--frames 0" or "--seconds 0", which is a run of no frames and differs from the -1
// of an open run.
long long Options::FrameLimit() const {
    if (frames) return *frames;
    // A partial frame counts as a whole one: 1.2 seconds at a dt of 0.5 is 2.4 frames, so 3 are
    // run. Taking off 1e-9 first keeps a quotient that rounding left just above a whole number
    // from adding a frame. The cast fits because ParseOptions refuses quotients of 2^62 or more.
    if (seconds) return static_cast<long long>(std::ceil(*seconds / dt - 1e-9));
    return -1;
}

} // namespace garden_app
