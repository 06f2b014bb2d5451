/*
 * Writes a given name into the world text bound from content, and does nothing when no text is
 * bound.
 */
#include "game/characters/GardenTittle.h"

#include "engine/content/Content.h"
#include "engine/render/WorldText.h"

namespace game {

template <class F> void GardenTittle::DeclareFields(F& f) {
    f.Field("tittleText", &GardenTittle::tittleText);
}

ENGINE_REGISTER_COMPONENT(GardenTittle);

void GardenTittle::SetBotName(const std::string& botName) {
    if (tittleText) tittleText->text = botName;
}

} // namespace game
