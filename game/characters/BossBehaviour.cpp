/*
 * Turns a boss kind's record into a running boss and owns the parts its states share. Setup must
 * come first: it builds the animations controller, then the movement and attack objects, then the
 * states that point at them. From then on Update and FixedUpdate drive the current state, while
 * ApplyDamage lowers the health and ends in Dead once it is used up. Dead raises OnDead, which the
 * states listen to, and asks for the death state itself. OnDestroy takes the parts down in the
 * reverse order.
 */
#include "game/characters/BossBehaviour.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Content.h"
#include "engine/core/Debug.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/characters/BossAttack.h"
#include "game/characters/BossAttackState.h"
#include "game/characters/BossData.h"
#include "game/characters/BossFindState.h"
#include "game/characters/BossIdleState.h"
#include "game/characters/BossMoveState.h"
#include "game/characters/BossMovement.h"
#include "game/characters/BossStateMachineData.h"
#include "game/characters/DeathState.h"
#include "game/frame/AnimationsController.h"
#include "game/frame/StateMachine.h"

namespace game {

template <class F> void BossBehaviour::DeclareFields(F& f) {
    // The strings are the field names and the pointers say where each value goes; NotEmpty applies
    // to the field just before it, bloodEffects.
    f.Field("hitEffect", &BossBehaviour::hitEffect)
        .Field("deathEffect", &BossBehaviour::deathEffect)
        .Field("bloodEffects", &BossBehaviour::bloodEffects)
        .NotEmpty()
        .Field("attackSource", &BossBehaviour::attackSource);
}

ENGINE_REGISTER_COMPONENT(BossBehaviour);

BossBehaviour::BossBehaviour() = default;
// Defined here, where the classes behind the unique_ptr members are complete; the header only
// forward-declares them, and deleting them there would not compile.
BossBehaviour::~BossBehaviour() = default;

void BossBehaviour::Setup(const BossData* data, engine::Transform* bossTransform, engine::Animator* bossModel,
                          engine::Transform* gardensCenterTransform) {
    // Tested before anything is stored, so a refused Setup leaves _data and _stateMachine null,
    // which the other methods check for.
    if (!data || !data->StateMachineData) {
        engine::Debug::LogError("Boss '" + gameObject().name() + "': no boss kind with its state records to set up");
        return;
    }
    _data = data;
    _gardensCenterTransform = gardensCenterTransform;
    _bossTransform = bossTransform;
    _bossModel = bossModel;
    _agent = gameObject().AddComponent<engine::NavMeshAgent>();
    // Until this line the health is 0, so IsDead answers true for a boss that is not set up.
    _health = data->HealthSettings.StartHealth;
    transform().SetLocalScale(engine::Vector3::one() * data->BossScale);
    // Made before the states, which keep it as a plain pointer.
    _animationsController = std::make_unique<AnimationsController>(bossModel);
    CreateStateMachine();
}

void BossBehaviour::CreateStateMachine() {
    _stateMachine = std::make_unique<StateMachine>();
    StateMachine* machine = _stateMachine.get();
    engine::NavMeshAgent* agent = _agent.Get();
    AnimationsController* controller = _animationsController.get();
    // Both must exist before the states: the move state subscribes to the movement's event in its
    // constructor.
    _bossMovement = std::make_unique<BossMovement>(machine, agent);
    _bossAttack = std::make_unique<BossAttack>(machine);
    // States keep references into this record, so it has to outlive them.
    const BossStateMachineData& d = *_data->StateMachineData;
    // Each state hears this boss's death, in this order; the first switches to the death state.
    machine->AddState(std::make_unique<BossIdleState>(machine, d.IdleStateData, controller, agent, this));
    machine->AddState(std::make_unique<BossMoveState>(machine, d.MoveStateData, controller, agent,
                                                      _gardensCenterTransform.Get(), _bossMovement.get(), this));
    // Gets the move record as well, because it plays the walking animation on the way to a target.
    machine->AddState(std::make_unique<BossFindState>(machine, d.FindStateData, d.MoveStateData, agent, controller,
                                                      _bossMovement.get(), _bossAttack.get(), this));
    machine->AddState(std::make_unique<BossAttackState>(machine, d.BossAttackStateData, controller, agent,
                                                        _bossAttack.get(), hitEffect.Get(), this, attackSource.Get()));
    machine->AddState(std::make_unique<DeathState>(machine, d.DeadStateData, agent, controller, &gameObject()));
    machine->SetState<BossIdleState>();
    // Walking to the gardens centre when Setup returns: the idle delay does not hold the first walk.
    _bossMovement->SetNewMovePoint(_gardensCenterTransform.Get());
}

void BossBehaviour::Update() {
    if (_stateMachine) _stateMachine->UpdateCurrentState();
    if (engine::Input::GetKeyUp("N")) ApplyDamage(kDeveloperDamage);
    if (engine::Input::GetKeyUp("P")) Dead();
}

void BossBehaviour::FixedUpdate() {
    if (_stateMachine) _stateMachine->FixedUpdateCurrentState();
}

// Everything the states hold goes with the boss, so no late swing, target death or wait reaches it.
void BossBehaviour::OnDestroy() {
    // The states go first: they hold plain pointers to the three objects released after them.
    _stateMachine.reset();
    _bossAttack.reset();
    _bossMovement.reset();
    _animationsController.reset();
}

float BossBehaviour::GetStartHealth() const { return _data ? _data->HealthSettings.StartHealth : 0; }

void BossBehaviour::ApplyDamage(float damage) {
    // Not clamped: with 12 health, hits of 5 leave 7, 2 and -3, and the third one kills.
    _health -= damage;
    Raise(OnDamage);
    if (!bloodEffects.empty()) {
        int r = engine::Random::Range(0, static_cast<int>(bloodEffects.size()));
        if (engine::ParticleSystem* blood = bloodEffects[static_cast<std::size_t>(r)].Get()) blood->Play();
    }
    if (_health <= 0) Dead();
    // A dying boss shows its death, not a hit reaction over it (a killing hit included).
    if (!_isDead && _animationsController && _data)
        _animationsController->SwitchAnimatorState(_data->StateMachineData->BossDamagedData.DamageAnimationsStateData);
}

void BossBehaviour::Dead() {
    if (_isDead) return;
    // Set before the event is raised, so a listener that calls Dead or ApplyDamage again cannot
    // start a second death.
    _isDead = true;
    DropTargets();
    Raise(OnDead);
    if (engine::ParticleSystem* effect = deathEffect.Get()) effect->Play();
    // The states' own OnDead handlers have asked for this state already during the raise; this
    // call does not depend on them.
    if (_stateMachine) _stateMachine->SetState<DeathState>();
}

// A dead boss listens to no target: a later death of one (a plant planted again) reaches nothing.
void BossBehaviour::DropTargets() {
    if (_bossAttack) _bossAttack->Release();
    if (_stateMachine)
        if (auto* attack = _stateMachine->GetState<BossAttackState>()) attack->Release();
}

} // namespace game
