#pragma once
#include <vector>

#include "engine/assets/AudioClip.h"
#include "engine/content/Asset.h"
#include "engine/content/ProjectSettings.h"
#include "engine/math/Vector.h"
#include "game/frame/AnimationStatesData.h"
#include "game/frame/TweenData.h"

// The authored tuning of the characters' states (boss and defenders), one record per state, and the
// container of one character kind's records. Read only; the states keep references into the shared asset.

namespace game {

// Idle: the animator bool set false on entry, and the wait before walking again.
struct IdleStateData {
    AnimationStatesData IdleAnimationStateData;
    float AgentIdleDelay = 0;

    template <class F> static void DeclareFields(F& f) {
        f.Field("IdleAnimationStateData", &IdleStateData::IdleAnimationStateData)
            .Field("AgentIdleDelay", &IdleStateData::AgentIdleDelay);
    }
};

// Walking: the walk bool and the navigation agent's tuning. Every arrival test compares against the
// agent's stopping distance, which content holds above 0: at 0 an arrival would ask for the exact point,
// which a walking agent never hits. A boss reads neither the acceleration nor the random walk range.
struct MoveStateData {
    AnimationStatesData MoveStateAnimationData;
    float AgentSpeed = 0;
    float AgentAngularSpeed = 0;
    float AgentStoppingDistance = 0;
    float Acceleration = 0;
    // (x, y): a defender's random walk offset is a point of the unit ball scaled by a factor in [x, y].
    engine::Vector2 AgentMaxRandomDistance;

    template <class F> static void DeclareFields(F& f) {
        f.Field("MoveStateAnimationData", &MoveStateData::MoveStateAnimationData)
            .Field("AgentSpeed", &MoveStateData::AgentSpeed)
            .Field("AgentAngularSpeed", &MoveStateData::AgentAngularSpeed)
            .Field("AgentStoppingDistance", &MoveStateData::AgentStoppingDistance)
            .Above(0)
            .Optional("Acceleration", &MoveStateData::Acceleration)
            .Optional("AgentMaxRandomDistance", &MoveStateData::AgentMaxRandomDistance);
    }
};

// A defender's strike: the trigger (its duration runs to the moment the strike lands), the wait in reach
// before each strike, the damage, and the sounds one of which is drawn as each strike lands.
struct AttackStateData {
    AnimationStatesData AttackAnimationStateData;
    float AttackDelay = 0;
    float Damage = 0;
    std::vector<const engine::AudioClip*> AttackClips;

    template <class F> static void DeclareFields(F& f) {
        f.Field("AttackAnimationStateData", &AttackStateData::AttackAnimationStateData)
            .Field("AttackDelay", &AttackStateData::AttackDelay)
            .Field("Damage", &AttackStateData::Damage)
            .Optional("AttackClips", &AttackStateData::AttackClips);
    }
};

// Death: the trigger fired, and the shrink to nothing after which the character is destroyed.
struct DeathStateData {
    AnimationStatesData DeathAnimationsStateData;
    TweenData DeathAnimationsTweenData;

    template <class F> static void DeclareFields(F& f) {
        f.Field("DeathAnimationsStateData", &DeathStateData::DeathAnimationsStateData)
            .Field("DeathAnimationsTweenData", &DeathStateData::DeathAnimationsTweenData);
    }
};

// A defender's plant search: the trigger (its duration runs to the search) and the sphere searched.
struct FindPlantsStateData {
    AnimationStatesData FindPlantsAnimationStateData;
    float FindRange = 0;
    engine::LayerSet FindLayer;

    template <class F> static void DeclareFields(F& f) {
        f.Field("FindPlantsAnimationStateData", &FindPlantsStateData::FindPlantsAnimationStateData)
            .Field("FindRange", &FindPlantsStateData::FindRange)
            .Field("FindLayer", &FindPlantsStateData::FindLayer);
    }
};

// A defender boosting a plant: the bool on while it does, and the growth speed it gives every frame.
struct GrowPlantStateData {
    AnimationStatesData GrowPlantAnimationStateData;
    float GrowMultiplier = 0;

    template <class F> static void DeclareFields(F& f) {
        f.Field("GrowPlantAnimationStateData", &GrowPlantStateData::GrowPlantAnimationStateData)
            .Field("GrowMultiplier", &GrowPlantStateData::GrowMultiplier);
    }
};

// One character kind's state records. Boss kinds use the idle, move and death records (and their own, in
// BossStateMachineData) and leave the defender's attack, plant search and plant boost out.
class StateMachineData : public engine::Asset {
public:
    game::IdleStateData IdleStateData;
    game::MoveStateData MoveStateData;
    game::AttackStateData AttackStateData;
    game::DeathStateData DeadStateData;
    game::FindPlantsStateData FindPlantsStateData;
    game::GrowPlantStateData GrowPlantStateData;

    template <class F> static void DeclareFields(F& f) {
        f.Field("IdleStateData", &StateMachineData::IdleStateData)
            .Field("MoveStateData", &StateMachineData::MoveStateData)
            .Optional("AttackStateData", &StateMachineData::AttackStateData)
            .Field("DeadStateData", &StateMachineData::DeadStateData)
            .Optional("FindPlantsStateData", &StateMachineData::FindPlantsStateData)
            .Optional("GrowPlantStateData", &StateMachineData::GrowPlantStateData);
    }
};

} // namespace game
