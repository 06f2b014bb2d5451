#pragma once
#include "engine/assets/AudioClip.h"
#include "engine/content/ProjectSettings.h"
#include "game/characters/StateMachineData.h"
#include "game/frame/AnimationsController.h"

namespace game {

// The boss's search: the search pose (an animator bool), the sphere searched around the boss and the pause
// between searches that find nothing.
struct FindStateData {
    AnimationStatesData FindAnimationStateData;
    float FindRange = 0;
    engine::LayerSet FindLayer;
    float RepeatFindDuration = 0;

    template <class F> static void DeclareFields(F& f) {
        f.Field("FindAnimationStateData", &FindStateData::FindAnimationStateData)
            .Field("FindRange", &FindStateData::FindRange)
            .Field("FindLayer", &FindStateData::FindLayer)
            .Field("RepeatFindDuration", &FindStateData::RepeatFindDuration);
    }
};

// The boss's swing: the attack trigger (its duration is one swing), the damage of a hit, the time before
// each swing and the sound played as a swing ends (none when absent).
struct BossAttackStateData {
    AnimationStatesData AttackAnimationStateData;
    float Damage = 0;
    float AttackDelay = 0;
    const engine::AudioClip* AttackClip = nullptr;

    template <class F> static void DeclareFields(F& f) {
        f.Field("AttackAnimationStateData", &BossAttackStateData::AttackAnimationStateData)
            .Field("Damage", &BossAttackStateData::Damage)
            .Field("AttackDelay", &BossAttackStateData::AttackDelay)
            .Optional("AttackClip", &BossAttackStateData::AttackClip);
    }
};

// The hit reaction: the trigger fired by every hit the boss takes while it lives.
struct DamagedData {
    AnimationStatesData DamageAnimationsStateData;

    template <class F> static void DeclareFields(F& f) {
        f.Field("DamageAnimationsStateData", &DamagedData::DamageAnimationsStateData);
    }
};

// A boss kind's state records: the shared idle, move and death records and the boss's own three.
class BossStateMachineData : public StateMachineData {
public:
    game::FindStateData FindStateData;
    game::BossAttackStateData BossAttackStateData;
    DamagedData BossDamagedData;

    template <class F> static void DeclareFields(F& f) {
        f.template Inherit<StateMachineData>()
            .Field("FindStateData", &BossStateMachineData::FindStateData)
            .Field("BossAttackStateData", &BossStateMachineData::BossAttackStateData)
            .Field("BossDamagedData", &BossStateMachineData::BossDamagedData);
    }
};

} // namespace game
