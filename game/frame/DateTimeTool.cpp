#include "game/frame/DateTimeTool.h"

#include "engine/platform/Preferences.h"
#include "engine/platform/WallClock.h"

namespace game {

using engine::Preferences;

// The text is the clock's fixed form with its UTC offset, so neither daylight-saving changes nor
// the device's language change what it reads back as.
void DateTimeTool::Initialize() {
    Preferences::SetString(LastLaunchTimeKey, engine::WallClock::Now().ToText());
    Preferences::Save();
}

void DateTimeTool::DeleteTimeSave() { Preferences::DeleteKey(LastLaunchTimeKey); }

double DateTimeTool::SecondsSinceLastQuit() {
    if (!Preferences::HasKey(LastLaunchTimeKey)) return 0;
    auto then = engine::DateTime::Parse(Preferences::GetString(LastLaunchTimeKey));
    if (!then) return 0;
    double seconds = engine::DateTime::SecondsBetween(*then, engine::WallClock::Now());
    return seconds > 0 ? seconds : 0;
}

} // namespace game
