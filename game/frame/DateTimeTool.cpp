#include "game/frame/DateTimeTool.h"

#include "engine/platform/Preferences.h"
#include "engine/platform/WallClock.h"

namespace game {

using engine::Preferences;

// The text is the clock's fixed form with its UTC offset, so neither daylight-saving changes nor
// the device's language change what it reads back as. The clock reads whole seconds, dropping the
// fraction: a second later is never before now, so the time away read back against it never counts growth
// that did not happen (it loses under two seconds instead).
void DateTimeTool::Initialize() {
    Preferences::SetString(LastLaunchTimeKey, engine::WallClock::Now().AddSeconds(1).ToText());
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
