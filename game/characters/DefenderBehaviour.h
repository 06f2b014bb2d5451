#pragma once
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/frame/IAttackable.h"

namespace engine {
class Animator;
class AudioSource;
class NavMeshAgent;
class ParticleSystem;
class Transform;
} // namespace engine

namespace game {

class AnimationsController;
class BossSpawner;
class DefenderAttack;
class DefenderData;
class DefenderPlantsFinder;
class StateMachine;

// A hired defender: it wanders, looks for growing plants near it, walks to one and speeds up its growth,
// and fights the boss whenever one is given as its target (its states). The boss hits it back; at a health
// of 0 or less it dies, once: the death effect, the death state (it shrinks away), OnDefenderKilled, OnDead.
// Removed by the hire menu it lets go of its plant and goes without a word.
class DefenderBehaviour : public engine::Component, public IAttackable {
public:
    DefenderBehaviour();
    ~DefenderBehaviour() override;

    // Right after the hire made the defender and its model: keeps them, hears the boss spawner's bosses,
    // adds the navigation agent, takes the kind's health, and builds the states: it walks when it returns,
    // or attacks when a boss lives. The spawner may be null (no bosses in the scene).
    void Setup(const DefenderData* defenderData, engine::Transform* defenderTransform,
               engine::Animator* defenderAnimator, BossSpawner* bossSpawner);

    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    // A new boss becomes the target, whatever the defender is doing.
    void OnBossSpawned(IAttackable* boss);
    void OnAttackTargetSetted(IAttackable* target);
    // Destroys the defender's object, raising nothing; its plant is let go first.
    void RemoveDefender();

    void ApplyDamage(float damage) override;
    void Dead() override;
    bool IsDead() const override { return _isDead; }
    engine::Transform* GetTransform() override { return &transform(); }
    float GetStartHealth() const override;
    float GetCurrentHealth() const override { return _health; }

    // Raised once, by Dead, before OnDead.
    engine::Event<DefenderBehaviour, DefenderBehaviour*> OnDefenderKilled;

    // For the hire menu, tests and tools.
    const DefenderData* GetData() const { return _data; }
    StateMachine* GetStateMachine() const { return _stateMachine.get(); }
    engine::NavMeshAgent* GetAgent() const { return _agent.Get(); }
    DefenderAttack* GetDefenderAttack() const { return _defenderAttack.get(); }
    DefenderPlantsFinder* GetPlantsFinder() const { return _plantsFinder.get(); }

    template <class F> static void DeclareFields(F& f);

private:
    void CreateStateMachine();
    void ReleasePlant();

    engine::Ref<engine::ParticleSystem> attackEffect;
    engine::Ref<engine::ParticleSystem> deadEffect;
    std::vector<engine::Ref<engine::ParticleSystem>> hitEffect;
    engine::Ref<engine::AudioSource> attackSource;

    const DefenderData* _data = nullptr;
    std::unique_ptr<DefenderPlantsFinder> _plantsFinder;
    std::unique_ptr<AnimationsController> _animationsController;
    engine::Ref<engine::NavMeshAgent> _agent;
    std::unique_ptr<DefenderAttack> _defenderAttack;
    // Declared after what its states hold, so it goes first.
    std::unique_ptr<StateMachine> _stateMachine;
    engine::Ref<engine::Transform> _defenderTransform;
    engine::Ref<engine::Animator> _defenderAnimator;
    bool _isDead = false;
    float _health = 0;
};

} // namespace game
