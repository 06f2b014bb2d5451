#pragma once
#include "engine/content/Asset.h"
#include "engine/content/TemplateRef.h"
#include "engine/math/Vector.h"
#include "game/characters/BotGarden.h"
#include "game/characters/BotMovement.h"

namespace engine {
class Animator;
class ParticleSystem;
} // namespace engine

namespace game {

class GardenTittle;

// One bot as authored: its body, model, garden and title, how it walks, how long it waits at each kind of
// place (x the shortest, y the longest, in seconds, both included) and the emojis it shows there.
class BotSettings : public engine::Asset {
public:
    ::game::BotGardenSettings BotGardenSettings;
    engine::TemplateRef<> BotObjectTemplate;
    engine::TemplateRef<BotGarden> BotGardenObjectTemplate;
    engine::TemplateRef<GardenTittle> BotGardenTittle;
    engine::TemplateRef<engine::Animator> BotModel;
    BotMovementSettings MovementSettings;
    // The wait after a roll that picked no errand.
    float StartDelay = 0;
    engine::Vector2 ShopPointTimeRange;
    engine::Vector2 SellPointTimeRange;
    engine::Vector2 GardenPointTimeRange;
    engine::Vector2 PlayerGardenPointTimeRange;
    engine::Vector2 PlayerRandomPointTimeRange;
    // Where the emojis stand from the bot.
    engine::Vector3 EffectsOffset;
    engine::TemplateRef<engine::ParticleSystem> ShopEffect;
    engine::TemplateRef<engine::ParticleSystem> SellEffect;
    engine::TemplateRef<engine::ParticleSystem> PlayerGardenEffect;
    engine::TemplateRef<engine::ParticleSystem> PlantingEffect;

    template <class F> static void DeclareFields(F& f);
};

} // namespace game
