#include "game/player/PlayerAttack.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/frame/IAttackable.h"

namespace game {

namespace {

// Freed, switched off (a plant back in its row's pool) or dead: nothing to hit any more.
bool Gone(IAttackable* target, engine::LifeWatch life) {
    if (!target || !life.Alive() || target->IsDead()) return true;
    const engine::Transform* transform = target->GetTransform();
    return !transform || transform->gameObject().IsDestroyed() || !transform->gameObject().activeInHierarchy();
}

} // namespace

PlayerAttack::PlayerAttack(const PlayerAttackSettings& settings, engine::Button* attackButton,
                           engine::Camera* mainCamera, AnimationsController& animationsController,
                           engine::AudioSource* source)
    : _settings(&settings), _mainCamera(mainCamera), _animationsController(&animationsController),
      _attackButton(attackButton), _source(source) {
    if (source) {
        source->playOnAwake = false;
        source->loop = false;
        source->volume = settings.AudioSourceVolume;
    }
    if (mainCamera) _mainCameraTransform = &mainCamera->transform();
    if (attackButton) _attackClick = attackButton->onClick.Connect(_life, [this] { Attack(); });
}

PlayerAttack::~PlayerAttack() {
    // A swing still waiting on the animation driver finds nothing of ours.
    _life.End();
}

IAttackable* PlayerAttack::CurrentAttackable() const {
    return Gone(_currentAttackable, _currentAttackableLife) ? nullptr : _currentAttackable;
}

void PlayerAttack::Tick() {
    CastRay();
    if (engine::Button* button = _attackButton.Get())
        button->gameObject().SetActive(_currentAttackable != nullptr);
}

void PlayerAttack::CastRay() {
    if (!_mainCameraTransform) {
        // A scene whose camera came after the player.
        _mainCamera = engine::Camera::main();
        if (engine::Camera* camera = _mainCamera.Get()) _mainCameraTransform = &camera->transform();
    }
    IAttackable* found = nullptr;
    if (const engine::Transform* camera = _mainCameraTransform.Get()) {
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(camera->position(), camera->forward().Normalized(), hit, _settings->RayLength,
                                     _settings->RayLayer.mask) &&
            hit.collider)
            found = hit.collider->GetComponent<IAttackable>();
    }
    if (found && !Gone(found, found->AttackableLife())) {
        // Also during a swing: the hit lands on whatever is in the ray when it ends.
        Hold(found);
        return;
    }
    // A target that left the ray stays for the swing under way, unless it is gone meanwhile.
    if (!_attackInProcess || !CurrentAttackable()) Hold(nullptr);
}

void PlayerAttack::Hold(IAttackable* target) {
    _currentAttackable = target;
    _currentAttackableLife = target ? target->AttackableLife() : engine::LifeWatch{};
}

void PlayerAttack::Attack() {
    if (!CurrentAttackable() || _attackInProcess) return;
    _attackInProcess = true;
    _animationsController->SwitchAnimatorState(_settings->AttackStateData,
                                               [this, life = _life.Watch()] {
                                                   if (life.Alive()) OnAttackComplete();
                                               });
}

void PlayerAttack::OnAttackComplete() {
    // The hit and its sound only for a target still there: one that went during the swing takes nothing.
    if (IAttackable* target = CurrentAttackable()) {
        target->ApplyDamage(static_cast<float>(_settings->Damage));
        if (engine::AudioSource* source = _source.Get()) source->PlayOneShot(_settings->AttackClip);
    }
    _attackInProcess = false;
}

} // namespace game
