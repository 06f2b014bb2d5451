#pragma once
#include <memory>
#include <vector>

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
class BossAttack;
class BossData;
class BossMovement;
class StateMachine;

// The boss: walks to the centre of the player's gardens, searches for plants and defenders, hits what it
// found until it dies, and searches again (its states); the player and the defenders hit it. When its
// health falls to 0 or below it dies, once: OnDead, the death effect, and the death state, which shrinks it
// away. Developer keys, read after its state each frame: N hits it for 5, P kills it.
class BossBehaviour : public engine::Component, public IAttackable {
public:
    BossBehaviour();
    ~BossBehaviour() override;

    // Right after the spawner made the boss and its model: keeps them, adds the navigation agent, takes the
    // kind's health and scale, and builds the states, walking to the gardens centre when it returns.
    void Setup(const BossData* data, engine::Transform* bossTransform, engine::Animator* bossModel,
               engine::Transform* gardensCenterTransform);

    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    void ApplyDamage(float damage) override;
    void Dead() override;
    // Once Dead has run (the P key too), or at a health of 0 or less.
    bool IsDead() const override { return _isDead || _health <= 0; }
    engine::Transform* GetTransform() override { return &transform(); }
    float GetStartHealth() const override;
    float GetCurrentHealth() const override { return _health; }

    // For tests and tools.
    StateMachine* GetStateMachine() const { return _stateMachine.get(); }
    engine::NavMeshAgent* GetAgent() const { return _agent.Get(); }
    const BossData* GetData() const { return _data; }

    static constexpr float kDeveloperDamage = 5;

    template <class F> static void DeclareFields(F& f);

private:
    void CreateStateMachine();
    void DropTargets();

    engine::Ref<engine::ParticleSystem> hitEffect;
    engine::Ref<engine::ParticleSystem> deathEffect;
    std::vector<engine::Ref<engine::ParticleSystem>> bloodEffects;
    engine::Ref<engine::AudioSource> attackSource;

    const BossData* _data = nullptr;
    engine::Ref<engine::Transform> _bossTransform;
    engine::Ref<engine::Transform> _gardensCenterTransform;
    engine::Ref<engine::Animator> _bossModel;
    engine::Ref<engine::NavMeshAgent> _agent;
    std::unique_ptr<AnimationsController> _animationsController;
    std::unique_ptr<StateMachine> _stateMachine;
    std::unique_ptr<BossMovement> _bossMovement;
    std::unique_ptr<BossAttack> _bossAttack;
    bool _isDead = false;
    float _health = 0;
};

} // namespace game
