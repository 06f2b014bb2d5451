#pragma once
#include "engine/assets/AudioClip.h"
#include "engine/content/ProjectSettings.h"
#include "engine/core/Event.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Ref.h"
#include "game/frame/AnimationsController.h"

namespace engine {
class AudioSource;
class Button;
class Camera;
class Transform;
} // namespace engine

namespace game {

class IAttackable;

// The attack's authored settings.
struct PlayerAttackSettings {
    // The avatar's attack trigger; the hit lands when its duration has passed.
    AnimationStatesData AttackStateData;
    // Played once when a hit lands.
    const engine::AudioClip* AttackClip = nullptr;
    float RayLength = 0;
    float AudioSourceVolume = 0;
    // What the camera's ray can hit: targets, and what may stand in front of them.
    engine::LayerSet RayLayer;
    int Damage = 0;

    template <class F> static void DeclareFields(F& f) {
        f.Field("AttackStateData", &PlayerAttackSettings::AttackStateData)
            .Field("AttackClip", &PlayerAttackSettings::AttackClip)
            .Field("RayLength", &PlayerAttackSettings::RayLength)
            .Field("AudioSourceVolume", &PlayerAttackSettings::AudioSourceVolume)
            .Field("RayLayer", &PlayerAttackSettings::RayLayer)
            .Field("Damage", &PlayerAttackSettings::Damage);
    }
};

// The player's attack. Each frame a ray from the main camera along its view picks the attackable it meets
// first; the HUD's Hit button shows exactly while one is held. A click plays the attack animation and,
// when it ends, the target held then takes the damage. A target that is gone (freed, switched off, back
// in its pool) or dead is no target: it is dropped, so a hit never lands on it.
class PlayerAttack {
public:
    PlayerAttack(const PlayerAttackSettings& settings, engine::Button* attackButton, engine::Camera* mainCamera,
                 AnimationsController& animationsController, engine::AudioSource* source);
    ~PlayerAttack();
    PlayerAttack(const PlayerAttack&) = delete;
    PlayerAttack& operator=(const PlayerAttack&) = delete;

    void Tick();
    // The Hit button's click.
    void Attack();

    // The target held, or null.
    IAttackable* CurrentAttackable() const;
    bool AttackInProcess() const { return _attackInProcess; }

private:
    void CastRay();
    void OnAttackComplete();
    void Hold(IAttackable* target);

    const PlayerAttackSettings* _settings;
    engine::Ref<engine::Camera> _mainCamera;
    engine::Ref<engine::Transform> _mainCameraTransform;
    AnimationsController* _animationsController;
    engine::Ref<engine::Button> _attackButton;
    engine::Ref<engine::AudioSource> _source;
    bool _attackInProcess = false;
    IAttackable* _currentAttackable = nullptr;
    // Ends when the target is freed; read before the pointer above is followed.
    engine::LifeWatch _currentAttackableLife;
    engine::Subscription _attackClick;
    engine::Lifetime _life;
};

} // namespace game
