#pragma once
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace garden_app {

// Timed input for headless runs and window tests. One action a line:
//   TIME tap X Y | down ID X Y | move ID X Y | up ID X Y | key NAME | keydown NAME | keyup NAME
//   | pause | resume | screenshot FILE | quit
// TIME is seconds of unscaled time; X and Y are pixels from the top-left; '#' starts a comment.
// A screenshot is the frame drawn after the actions of its time, written as a PNG by the window.
class InputScript {
public:
    enum class Kind { Tap, Down, Move, Up, Key, KeyDown, KeyUp, Pause, Resume, Screenshot, Quit };
    struct Action {
        double time = 0;
        Kind kind = Kind::Quit;
        int id = 0;
        float x = 0, y = 0;
        std::string key;
        std::string file;
        int line = 0;
    };

    // Returns a reason naming the line on failure.
    static std::optional<std::string> Parse(const std::string& text, InputScript& out);
    static std::optional<std::string> Load(const std::string& path, InputScript& out);

    // Injects every action due by `now` (unscaled seconds before the coming frame). Returns true
    // when the script asks to quit.
    bool Apply(double now, engine::Engine& engine, int screenHeight);
    bool Finished() const { return _next >= _actions.size() && _followUps.empty(); }
    // The next screenshot asked for by the actions applied so far, taken off the list; false when none.
    bool TakeScreenshot(std::string& file);

private:
    std::vector<Action> _actions;
    std::size_t _next = 0;
    // Releases of taps and key presses, sent on the frame after the press.
    std::vector<Action> _followUps;
    std::vector<std::string> _screenshots;
};

} // namespace garden_app
