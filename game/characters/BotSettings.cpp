/*
 * Binds the authored fields of a bot to the names content uses for them and registers the type as
 * an asset. No bot behaviour runs here.
 */
#include "game/characters/BotSettings.h"

#include "engine/animation/Animator.h"
#include "engine/content/Content.h"
#include "engine/render/ParticleSystem.h"
#include "game/characters/GardenTittle.h"
#include "game/economy/PlantData.h"
#include "game/economy/PlantSeedData.h"
#include "game/garden/PlantSeedBase.h"

namespace game {

// The template's body is visible in this file alone, so the registration that needs it has to stay
// here too.
template <class F> void BotSettings::DeclareFields(F& f) {
    // The strings are separate from the member names: renaming a member leaves content readable,
    // while changing a string means changing the content that uses it. A new member is not
    // declared until it gets its own entry in this chain.
    f.Field("BotGardenSettings", &BotSettings::BotGardenSettings)
        .Field("BotObjectTemplate", &BotSettings::BotObjectTemplate)
        .Field("BotGardenObjectTemplate", &BotSettings::BotGardenObjectTemplate)
        .Field("BotGardenTittle", &BotSettings::BotGardenTittle)
        .Field("BotModel", &BotSettings::BotModel)
        .Field("MovementSettings", &BotSettings::MovementSettings)
        .Field("StartDelay", &BotSettings::StartDelay)
        .Field("ShopPointTimeRange", &BotSettings::ShopPointTimeRange)
        .Field("SellPointTimeRange", &BotSettings::SellPointTimeRange)
        .Field("GardenPointTimeRange", &BotSettings::GardenPointTimeRange)
        .Field("PlayerGardenPointTimeRange", &BotSettings::PlayerGardenPointTimeRange)
        .Field("PlayerRandomPointTimeRange", &BotSettings::PlayerRandomPointTimeRange)
        .Field("EffectsOffset", &BotSettings::EffectsOffset)
        .Field("ShopEffect", &BotSettings::ShopEffect)
        .Field("SellEffect", &BotSettings::SellEffect)
        .Field("PlayerGardenEffect", &BotSettings::PlayerGardenEffect)
        .Field("PlantingEffect", &BotSettings::PlantingEffect);
}

ENGINE_REGISTER_ASSET(BotSettings);

} // namespace game
