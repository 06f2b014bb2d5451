#pragma once
#include "engine/content/Fields.h"

namespace game {

// The health a boss or a defender kind starts with; it is also the full mark of its health bar. Content
// with a start health of 0 or less is refused when it loads (such a character would be born dead).
struct HealthSettings {
    float StartHealth = 0;

    template <class F> static void DeclareFields(F& f) {
        f.Field("StartHealth", &HealthSettings::StartHealth)
            .Above(0);
    }
};

} // namespace game
