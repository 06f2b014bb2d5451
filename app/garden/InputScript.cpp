/*
 * Turns a text script into a list of timed actions and feeds them to the engine as touches, key
 * events, pauses and screenshot requests. Parse builds the list and sorts it by time; Apply then
 * walks it once with an index that only moves forward. Apply is meant to be called before each
 * frame with a time that does not go back. A tap or key press is split over two calls: the press
 * goes out in one, and its release waits in a follow-up list for the next.
 */
#include "app/garden/InputScript.h"

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/Files.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>

namespace garden_app {

using engine::Input;
using engine::TouchPhase;

// Clears the result first, then adds one action for each line that has words. On failure it stops
// at the bad line, so the result holds the earlier actions, still unsorted, and should not be
// used.
std::optional<std::string> InputScript::Parse(const std::string& text, InputScript& out) {
    out = InputScript{};
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        // The cut comes before the split into words, so a file name in a script cannot contain
        // '#', nor a space.
        auto hash = raw.find('#');
        if (hash != std::string::npos) raw.erase(hash);
        std::istringstream words(raw);
        std::vector<std::string> w;
        for (std::string s; words >> s;) w.push_back(s);
        if (w.empty()) continue;
        auto bad = [&](const std::string& why) { return "input script line " + std::to_string(lineNo) + ": " + why; };
        // The whole word must be a number: "1.5s" fails because reading stops at the 's'. The
        // finite test refuses "nan" and "inf", which strtod accepts.
        auto number = [](const std::string& s, double& v) {
            char* end = nullptr;
            v = std::strtod(s.c_str(), &end);
            return !s.empty() && *end == '\0' && std::isfinite(v);
        };
        Action a;
        a.line = lineNo;
        if (!number(w[0], a.time) || a.time < 0) return bad("expected a time in seconds, got '" + w[0] + "'");
        if (w.size() < 2) return bad("expected an action after the time");
        const std::string& verb = w[1];
        // Counts the words after the time and the action: "5 tap 10 20" has four words, which is
        // args(2).
        auto args = [&](std::size_t n) { return w.size() == n + 2; };
        // Reads two words without checking that they exist, so callers test args first and rely on
        // || stopping there.
        auto point = [&](std::size_t at) {
            double x, y;
            if (!number(w[at], x) || !number(w[at + 1], y)) return false;
            a.x = static_cast<float>(x);
            a.y = static_cast<float>(y);
            return true;
        };
        if (verb == "tap") {
            if (!args(2) || !point(2)) return bad("expected 'tap X Y'");
            a.kind = Kind::Tap;
        } else if (verb == "down" || verb == "move" || verb == "up") {
            double id;
            // The floor test refuses fractions such as 2.5, and the range test keeps the later
            // cast to int exact.
            if (!args(3) || !number(w[2], id) || id < 0 || id != std::floor(id) || id > 1000 || !point(3))
                return bad("expected '" + verb + " ID X Y'");
            a.id = static_cast<int>(id);
            a.kind = verb == "down" ? Kind::Down : verb == "move" ? Kind::Move : Kind::Up;
        } else if (verb == "key" || verb == "keydown" || verb == "keyup") {
            if (!args(1)) return bad("expected '" + verb + " NAME'");
            if (!Input::IsKeyName(w[2])) return bad("unknown key '" + w[2] + "'");
            a.key = w[2];
            a.kind = verb == "key" ? Kind::Key : verb == "keydown" ? Kind::KeyDown : Kind::KeyUp;
        } else if (verb == "screenshot") {
            if (!args(1)) return bad("expected 'screenshot FILE'");
            a.file = w[2];
            a.kind = Kind::Screenshot;
        } else if (verb == "pause" || verb == "resume" || verb == "quit") {
            if (!args(0)) return bad("'" + verb + "' takes nothing more");
            a.kind = verb == "pause" ? Kind::Pause : verb == "resume" ? Kind::Resume : Kind::Quit;
        } else {
            return bad("unknown action '" + verb + "'");
        }
        out._actions.push_back(std::move(a));
    }
    // Lines may be written in any order. The sort is stable, so actions with equal times keep
    // their written order, such as a down followed by a move at the same second.
    std::stable_sort(out._actions.begin(), out._actions.end(),
                     [](const Action& a, const Action& b) { return a.time < b.time; });
    return std::nullopt;
}

std::optional<std::string> InputScript::Load(const std::string& path, InputScript& out) {
    std::error_code ec;
    // With the error code passed in, a missing path gives false rather than an exception and is
    // reported by the read below.
    if (std::filesystem::is_directory(path, ec)) return "input script " + path + " is a folder, not a file";
    auto text = engine::Files::ReadText(path);
    if (!text) return "cannot read input script " + path;
    return Parse(*text, out);
}

bool InputScript::Apply(double now, engine::Engine& engine, int screenHeight) {
    // Script positions count down from the top and the engine's count up from the bottom: on a
    // screen 720 high, y 20 becomes 700.
    auto toScreen = [screenHeight](float x, float y) { return engine::Vector2{x, static_cast<float>(screenHeight) - y}; };
    // Releases go out before new presses. Only Tap and Key actions are put on this list, so
    // whatever is not a tap is a key.
    for (auto& f : _followUps) {
        if (f.kind == Kind::Tap) Input::InjectTouch(f.id, toScreen(f.x, f.y), TouchPhase::Ended);
        else Input::InjectKeyUp(f.key);
    }
    _followUps.clear();
    bool quit = false;
    // Takes everything that has come due, so a long frame can apply several actions at once. The
    // small margin lets an action through when rounding leaves the clock just short of its time.
    while (_next < _actions.size() && _actions[_next].time <= now + 1e-9) {
        const Action& a = _actions[_next++];
        switch (a.kind) {
        case Kind::Tap: {
            // Taps use a finger of their own so they never collide with scripted drags.
            Action up = a;
            up.id = 100;
            Input::InjectTouch(up.id, toScreen(a.x, a.y), TouchPhase::Began);
            _followUps.push_back(up);
            break;
        }
        case Kind::Down: Input::InjectTouch(a.id, toScreen(a.x, a.y), TouchPhase::Began); break;
        case Kind::Move: Input::InjectTouch(a.id, toScreen(a.x, a.y), TouchPhase::Moved); break;
        case Kind::Up: Input::InjectTouch(a.id, toScreen(a.x, a.y), TouchPhase::Ended); break;
        case Kind::Key:
            Input::InjectKeyDown(a.key);
            _followUps.push_back(a);
            break;
        case Kind::KeyDown: Input::InjectKeyDown(a.key); break;
        case Kind::KeyUp: Input::InjectKeyUp(a.key); break;
        case Kind::Pause: engine.SendApplicationPause(true); break;
        case Kind::Resume: engine.SendApplicationPause(false); break;
        case Kind::Screenshot: _screenshots.push_back(a.file); break;
        case Kind::Quit: quit = true; break;
        }
        // The break inside the switch leaves only the switch; this one ends the loop, so actions
        // after a quit are not applied.
        if (quit) break;
    }
    return quit;
}

// Hands out requests in the order they were made, one a call, so the caller repeats it until it
// returns false.
bool InputScript::TakeScreenshot(std::string& file) {
    if (_screenshots.empty()) return false;
    file = std::move(_screenshots.front());
    _screenshots.erase(_screenshots.begin());
    return true;
}

} // namespace garden_app
