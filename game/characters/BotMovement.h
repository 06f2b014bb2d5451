#pragma once
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/frame/AnimationsController.h"

namespace engine {
class NavMeshAgent;
class Transform;
} // namespace engine

namespace game {

// How a bot walks (a record inside BotSettings): its walk animation's bool and its navigation agent's
// settings.
struct BotMovementSettings {
    AnimationStatesData MoveStateData;
    float MovementSpeed = 0;
    // Degrees a second.
    float AngleSpeed = 0;
    // Above 0 (refused otherwise when content loads): arrival is measured by it.
    float StopDistance = 0;

    template <class F> static void DeclareFields(F& f) {
        f.Field("MoveStateData", &BotMovementSettings::MoveStateData)
            .Field("MovementSpeed", &BotMovementSettings::MovementSpeed)
            .Field("AngleSpeed", &BotMovementSettings::AngleSpeed)
            .Field("StopDistance", &BotMovementSettings::StopDistance)
            .Above(0);
    }
};

// Drives a bot's navigation agent toward one move point at a time, keeps its walk animation in step, and
// reports each arrival once.
class BotMovement {
public:
    // Gives the agent the settings' speed, angular speed and stopping distance.
    BotMovement(const BotMovementSettings& settings, engine::NavMeshAgent* agent,
                AnimationsController* animationsController);

    // Heads for where `target` stands now (the destination is not followed if the target moves).
    void SetNewMovePoint(engine::Transform* target);
    bool IsAgentMoving() const;
    // Arrived at `target` (see AgentArrival).
    bool IsBotOnPosition(engine::Transform* target) const;
    // Each frame: the walk bool, then an arrival at the move point held, reported once.
    void Tick();

    engine::Transform* CurrentMovePoint() const { return _currentMovePoint.Get(); }
    engine::NavMeshAgent* Agent() const { return _navMeshAgent.Get(); }

    engine::Event<BotMovement, engine::Transform*> OnMovePointReached;

private:
    const BotMovementSettings* _settings;
    AnimationsController* _animationsController;
    engine::Ref<engine::NavMeshAgent> _navMeshAgent;
    engine::Ref<engine::Transform> _currentMovePoint;
};

} // namespace game
