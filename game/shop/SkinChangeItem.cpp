/*
 * Drives one skin pad through its two looks, locked and owned. SetupSkinItem and InitializePlayer
 * must both have run before a walk-in counts; OnTriggerEnter then decides whether the skin is free
 * or has to be paid for, and BuySkin puts it on. Raising OnItemCollided is how the pad's owner
 * hears of a skin to record, and the two restoring methods differ in whether they raise it.
 */
#include "game/shop/SkinChangeItem.h"

#include <string>

#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/content/Content.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldText.h"
#include "engine/scene/GameObject.h"
#include "game/economy/PlayerMoney.h"
#include "game/player/PlayerBehaviour.h"
#include "game/shop/SkinData.h"

namespace game {

template <class F> void SkinChangeItem::DeclareFields(F& f) {
    f.Field("skinPreviewTransform", &SkinChangeItem::skinPreviewTransform)
        .Field("previewEffect", &SkinChangeItem::previewEffect)
        .Field("buyedEffect", &SkinChangeItem::buyedEffect)
        .Field("premiumBadge", &SkinChangeItem::premiumBadge)
        .Field("costText", &SkinChangeItem::costText);
}

ENGINE_REGISTER_COMPONENT(SkinChangeItem);

void SkinChangeItem::SetShown(engine::Component* part, bool shown) {
    if (part) part->gameObject().SetActive(shown);
}

// Meant for one call per pad, as it makes a preview model. The price and badge are set here
// because Lock touches only the effects; a cost of 500 reads "500$".
void SkinChangeItem::SetupSkinItem(const game::SkinData* skinData) {
    _skinData = skinData;
    if (!skinData) return;
    if (engine::WorldText* text = costText.Get()) text->text = std::to_string(skinData->SkinCost) + "$";
    SetShown(premiumBadge.Get(), skinData->IsPremium);
    SetShown(costText.Get(), !skinData->IsPremium);
    Lock();
    SpawnPreviewModel();
}

void SkinChangeItem::InitializePlayer(PlayerBehaviour* playerBehaviour) {
    _playerBehaviour = playerBehaviour;
}

void SkinChangeItem::Lock() {
    _buyed = false;
    SetShown(previewEffect.Get(), true);
    SetShown(buyedEffect.Get(), false);
}

void SkinChangeItem::Unlock() {
    _buyed = true;
    SetShown(previewEffect.Get(), false);
    SetShown(buyedEffect.Get(), true);
    SetShown(costText.Get(), false);
    SetShown(premiumBadge.Get(), false);
}

// Once per pad, for its whole life.
void SkinChangeItem::SpawnPreviewModel() {
    if (_skinData && _skinData->SkinModelPreview)
        engine::Instantiate(*_skinData->SkinModelPreview, skinPreviewTransform.Get());
}

// Static, so a skin can be put on without a pad. A skin without a model leaves the character as it
// is.
void SkinChangeItem::PutOn(const game::SkinData& skinData, PlayerBehaviour& playerBehaviour) {
    engine::Animator* model =
        skinData.SkinModel ? engine::Instantiate<engine::Animator>(*skinData.SkinModel) : nullptr;
    if (model) playerBehaviour.ChangeModel(model, &skinData);
}

void SkinChangeItem::OnTriggerEnter(engine::Collider& other) {
    if (!other.GetComponent<engine::CharacterController>() || !_skinData || !_playerBehaviour) return;
    // Without this, stepping back onto the pad would make the model anew and have the skins saved
    // again.
    if (_collided) return;
    if (_buyed || _skinData->IsPremium) {
        BuySkin();
        return;
    }
    // Too little money: nothing happens. The price leaves the balance in the same frame as the skins file
    // is written, so the two are published together.
    PlayerMoney* money = _playerBehaviour->GetPlayerMoney();
    if (money && money->RemoveMoney(_skinData->SkinCost)) BuySkin();
}

// The flag goes up before the event, whose listener clears it on the other pads and not on this
// one.
void SkinChangeItem::BuySkin() {
    _collided = true;
    if (_playerBehaviour && _skinData) PutOn(*_skinData, *_playerBehaviour);
    OnItemCollided.Raise(*this);
    Unlock();
}

// Changes no model, as an owned skin need not be the worn one.
void SkinChangeItem::LoadSkin() {
    Unlock();
    OnItemCollided.Raise(*this);
}

void SkinChangeItem::LoadLastPlayerSkin() {
    _collided = true;
    if (_playerBehaviour && _skinData) PutOn(*_skinData, *_playerBehaviour);
    Unlock();
}

} // namespace game
