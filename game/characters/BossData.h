#pragma once
#include "engine/content/Asset.h"
#include "engine/content/TemplateRef.h"
#include "game/characters/HealthSettings.h"

namespace engine {
class Animator;
}

namespace game {

class BossBehaviour;
class BossStateMachineData;

// One boss kind: its states' records, its health, the boss object with its effects and sound, the model
// put under it and its uniform scale.
class BossData : public engine::Asset {
public:
    const BossStateMachineData* StateMachineData = nullptr;
    game::HealthSettings HealthSettings;
    engine::TemplateRef<BossBehaviour> BossTemplate;
    engine::TemplateRef<engine::Animator> BossModel;
    float BossScale = 0;

    template <class F> static void DeclareFields(F& f);
};

} // namespace game
