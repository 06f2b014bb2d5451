#pragma once
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Collider;
class ParticleSystem;
class Renderer;
class Transform;
class WorldText;
} // namespace engine

namespace game {

class PlayerBehaviour;
class SkinData;

// One skin pad: shows its skin's preview and price (or the premium badge), and puts the skin on the
// player's character when it walks in: an owned or premium skin at no cost, another for its price.
class SkinChangeItem : public engine::Component {
public:
    void SetupSkinItem(const game::SkinData* skinData);
    void InitializePlayer(PlayerBehaviour* playerBehaviour);
    // The not-owned look.
    void Lock();
    // The owned look: no price, no badge.
    void Unlock();
    void SpawnPreviewModel();
    // Puts the skin on, announces it and shows the pad owned.
    void BuySkin();
    // A saved owned skin: the owned look, announced so the owner records it.
    void LoadSkin();
    // The saved worn skin put back on, announcing nothing.
    void LoadLastPlayerSkin();
    void UnCollide() { _collided = false; }

    // The skin's model made without a parent and handed to the player, who swaps it in after its delay.
    static void PutOn(const game::SkinData& skinData, PlayerBehaviour& playerBehaviour);

    void OnTriggerEnter(engine::Collider& other) override;

    const game::SkinData* SkinData() const { return _skinData; }
    bool Buyed() const { return _buyed; }
    bool Collided() const { return _collided; }

    // Raised when the pad's skin is put on, and for each owned skin restored.
    engine::Event<SkinChangeItem, SkinChangeItem&> OnItemCollided;

    template <class F> static void DeclareFields(F& f);

private:
    static void SetShown(engine::Component* part, bool shown);

    engine::Ref<engine::Transform> skinPreviewTransform;
    engine::Ref<engine::ParticleSystem> previewEffect;
    engine::Ref<engine::ParticleSystem> buyedEffect;
    engine::Ref<engine::Renderer> premiumBadge;
    engine::Ref<engine::WorldText> costText;

    const game::SkinData* _skinData = nullptr;
    // Lives as long as the scene's entry object, which outlives the pads' trigger callbacks.
    PlayerBehaviour* _playerBehaviour = nullptr;
    bool _buyed = false;
    // The pad's skin was the last one put on at a pad: walking in again does nothing.
    bool _collided = false;
};

} // namespace game
