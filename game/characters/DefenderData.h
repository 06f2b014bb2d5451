#pragma once
#include <string>

#include "engine/assets/Sprite.h"
#include "engine/content/Asset.h"
#include "engine/content/TemplateRef.h"
#include "game/characters/HealthSettings.h"

namespace engine {
class Animator;
}

namespace game {

class DefenderBehaviour;
class StateMachineData;

// One defender kind, as the hire menu lists it: its states' records and health, the defender object (with
// its effects and sound) and the model put under it, the row's name and icon, the price of one hire and how
// many of the kind may live at once. A negative price or limit is refused when content loads.
class DefenderData : public engine::Asset {
public:
    const game::StateMachineData* StateMachineData = nullptr;
    game::HealthSettings HealthSettings;
    engine::TemplateRef<DefenderBehaviour> DefenderTemplate;
    engine::TemplateRef<engine::Animator> DefenderModel;
    std::string DefenderName;
    const engine::Sprite* DefenderSkinSprite = nullptr;
    int DefenderCost = 0;
    int MaxDefenderCount = 5;

    template <class F> static void DeclareFields(F& f);
};

} // namespace game
