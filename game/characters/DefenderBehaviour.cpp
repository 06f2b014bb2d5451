/*
 * Runs a hired defender by wiring its helpers to a state machine and turning outside events into
 * state switches. Setup builds the helpers first and the machine last, and the engine's updates
 * then drive the current state. A spawned boss goes to the attack helper, whose event comes back
 * here and switches to the attack state. Damage lowers the health until Dead switches to the death
 * state and tells the listeners. The states hold plain pointers to the helpers, so the machine has
 * to be built after them and destroyed before them.
 */
#include "game/characters/DefenderBehaviour.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Content.h"
#include "engine/core/Debug.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/characters/AttackState.h"
#include "game/characters/BossBehaviour.h"
#include "game/characters/BossSpawner.h"
#include "game/characters/DeathState.h"
#include "game/characters/DefenderAttack.h"
#include "game/characters/DefenderData.h"
#include "game/characters/DefenderPlantsFinder.h"
#include "game/characters/FindPlantsState.h"
#include "game/characters/FollowPlantState.h"
#include "game/characters/GrowPlantState.h"
#include "game/characters/IdleState.h"
#include "game/characters/MoveState.h"
#include "game/characters/StateMachineData.h"
#include "game/frame/AnimationsController.h"
#include "game/frame/StateMachine.h"

namespace game {

template <class F> void DefenderBehaviour::DeclareFields(F& f) {
    // NotEmpty applies to hitEffect, the field declared just before it.
    f.Field("attackEffect", &DefenderBehaviour::attackEffect)
        .Field("deadEffect", &DefenderBehaviour::deadEffect)
        .Field("hitEffect", &DefenderBehaviour::hitEffect)
        .NotEmpty()
        .Field("attackSource", &DefenderBehaviour::attackSource);
}

ENGINE_REGISTER_COMPONENT(DefenderBehaviour);

// Constructor and destructor are defined here because the header only forward-declares the types
// its unique_ptr members own, and destroying those needs the full types.
DefenderBehaviour::DefenderBehaviour() = default;
DefenderBehaviour::~DefenderBehaviour() = default;

void DefenderBehaviour::Setup(const DefenderData* defenderData, engine::Transform* defenderTransform,
                              engine::Animator* defenderAnimator, BossSpawner* bossSpawner) {
    // On this early return no helper or machine exists, so the updates do nothing and the start
    // health reads 0.
    if (!defenderData || !defenderData->StateMachineData) {
        engine::Debug::LogError("Defender '" + gameObject().name() +
                                "': no defender kind with its state records to set up");
        return;
    }
    _data = defenderData;
    _defenderTransform = defenderTransform;
    _defenderAnimator = defenderAnimator;
    _health = _data->HealthSettings.StartHealth;
    if (bossSpawner)
        bossSpawner->OnBossSpawned.Subscribe(Life(), [this](BossBehaviour* boss) { OnBossSpawned(boss); });
    _defenderAttack = std::make_unique<DefenderAttack>();
    // Subscribed before any target can be set, since this event is what switches the defender to
    // its attack state.
    _defenderAttack->OnAttackTargetSet.Subscribe(Life(), [this](IAttackable* target) { OnAttackTargetSetted(target); });
    _plantsFinder = std::make_unique<DefenderPlantsFinder>();
    engine::GameObject& owner = defenderTransform ? defenderTransform->gameObject() : gameObject();
    _agent = owner.AddComponent<engine::NavMeshAgent>();
    _animationsController = std::make_unique<AnimationsController>(defenderAnimator);
    // Has to come after the helpers and the agent, whose pointers the states take, and before the
    // first target: OnAttackTargetSetted ignores a target while there is no machine.
    CreateStateMachine();
    // Hired while a boss lives: it goes for that boss within this call.
    if (BossBehaviour* boss = bossSpawner ? bossSpawner->CurrentAliveBossBehaviour() : nullptr)
        if (!boss->IsDead()) _defenderAttack->SetAttackTarget(boss);
}

void DefenderBehaviour::CreateStateMachine() {
    _stateMachine = std::make_unique<StateMachine>();
    StateMachine* machine = _stateMachine.get();
    engine::NavMeshAgent* agent = _agent.Get();
    AnimationsController* controller = _animationsController.get();
    // The states are given records from shared content, so one kind's records serve every defender
    // of that kind.
    const StateMachineData& d = *_data->StateMachineData;
    machine->AddState(std::make_unique<IdleState>(machine, d.IdleStateData, controller, agent));
    machine->AddState(std::make_unique<MoveState>(machine, d.MoveStateData, agent, controller, this));
    // Takes the movement record besides its own. The effect and sound are read from their handles
    // once, here, so later changes to those fields don't reach the state.
    machine->AddState(std::make_unique<AttackState>(machine, d.AttackStateData, _defenderAttack.get(), controller,
                                                    agent, d.MoveStateData, this, attackEffect.Get(),
                                                    attackSource.Get()));
    machine->AddState(std::make_unique<DeathState>(machine, d.DeadStateData, agent, controller, &gameObject()));
    machine->AddState(std::make_unique<FindPlantsState>(machine, d.FindPlantsStateData, _plantsFinder.get(),
                                                        controller, _defenderTransform.Get()));
    machine->AddState(std::make_unique<FollowPlantState>(machine, d.MoveStateData, agent, controller,
                                                         _plantsFinder.get()));
    machine->AddState(std::make_unique<GrowPlantState>(machine, d.GrowPlantStateData, controller,
                                                       _plantsFinder.get()));
    // Entered only once all seven states are added, so a switch made from it finds its target
    // state.
    machine->SetState<MoveState>();
}

void DefenderBehaviour::Update() {
    if (_stateMachine) _stateMachine->UpdateCurrentState();
}

void DefenderBehaviour::FixedUpdate() {
    if (_stateMachine) _stateMachine->FixedUpdateCurrentState();
}

// Everything the states hold goes with the defender, so no late strike, search, plant or target event
// reaches it; the plant it tended is let go first.
void DefenderBehaviour::OnDestroy() {
    // Needs the machine, since the plant is reached through the grow state; after the reset below
    // it would do nothing.
    ReleasePlant();
    _stateMachine.reset();
    _defenderAttack.reset();
    _plantsFinder.reset();
    _animationsController.reset();
}

void DefenderBehaviour::ReleasePlant() {
    if (!_stateMachine) return;
    if (auto* grow = _stateMachine->GetState<GrowPlantState>()) grow->ReleasePlant();
}

void DefenderBehaviour::OnBossSpawned(IAttackable* boss) {
    if (_defenderAttack && boss) _defenderAttack->SetAttackTarget(boss);
}

void DefenderBehaviour::OnAttackTargetSetted(IAttackable*) {
    // A defender already dying stays in its death state, which is final, even when a new boss is
    // set as its target.
    if (_stateMachine) _stateMachine->SetState<AttackState>();
}

// Skips Dead altogether, so there is no death effect, no shrink and no OnDead; whoever counts
// defenders has to account for the removal itself. OnDestroy may release the plant a second time.
void DefenderBehaviour::RemoveDefender() {
    if (IsDestroyed()) return;
    ReleasePlant();
    gameObject().scene().Destroy(&gameObject());
}

float DefenderBehaviour::GetStartHealth() const { return _data ? _data->HealthSettings.StartHealth : 0; }

void DefenderBehaviour::ApplyDamage(float damage) {
    if (IsDestroyed()) return;
    // Health is not clamped: 10 less a hit of 4 leaves 6, and a further hit of 8 leaves -2, which
    // counts as dead just as 0 does.
    _health -= damage;
    if (!hitEffect.empty()) {
        // Picks one hit effect by index, so 3 effects need a draw from 0 to 2.
        int r = engine::Random::Range(0, static_cast<int>(hitEffect.size()));
        if (engine::ParticleSystem* hit = hitEffect[static_cast<std::size_t>(r)].Get()) hit->Play();
    }
    // Raised before the death check, so listeners hear the damage of the killing blow before its
    // death.
    Raise(OnDamage);
    if (_health <= 0) Dead();
}

void DefenderBehaviour::Dead() {
    // Makes death happen once: later hits can bring the health below 0 again and call this each
    // time.
    if (_isDead || IsDestroyed()) return;
    if (engine::ParticleSystem* effect = deadEffect.Get()) effect->Play();
    if (_stateMachine) _stateMachine->SetState<DeathState>();
    // Set before the two events, so their listeners already see IsDead return true.
    _isDead = true;
    OnDefenderKilled.Raise(this);
    Raise(OnDead);
}

} // namespace game
