/*
 * Keeps the player's balance and shows its changes on the HUD. Deposits and withdrawals check
 * their amount, set the new balance and pass the old one to Changed, which raises the event, plays
 * the clip and stores the value. The HUD class hears that event, counts the text from old to new
 * and pulses its scale.
 */
#include "game/economy/PlayerMoney.h"

#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/platform/Preferences.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/frame/TweenTool.h"

#include <limits>

namespace game {

using engine::Vector3;

PlayerMoney::PlayerMoney(const PlayerMoneySettings& settings, engine::AudioSource* source,
                         engine::Transform* modelParent)
    : _settings(&settings), _modelParent(modelParent), _source(source) {
    if (settings.MoneyEffect)
        _moneyEffect = engine::Instantiate<engine::ParticleSystem>(*settings.MoneyEffect, modelParent);
    if (source) {
        // The source sounds on balance changes, not by itself when it wakes.
        source->playOnAwake = false;
        source->volume = settings.AudioSourceVolume;
    }
}

bool PlayerMoney::AddMoney(int amount) {
    if (amount < 0) {
        engine::Debug::LogError("Money: refused to add a negative amount " + std::to_string(amount));
        return false;
    }
    int previous = _currentMoneyCount;
    constexpr int most = std::numeric_limits<int>::max();
    // Compares before adding, because a signed overflow is undefined. With 2147483600 held and 100
    // added, the limit is 2147483547, so the balance becomes 2147483647.
    _currentMoneyCount = previous > most - amount ? most : previous + amount;
    Changed(previous);
    if (_moneyEffect) _moneyEffect->Play();
    return true;
}

bool PlayerMoney::RemoveMoney(int amount) {
    if (amount < 0) {
        engine::Debug::LogError("Money: refused to remove a negative amount " + std::to_string(amount));
        return false;
    }
    // Spending the exact balance is allowed: 50 held and 50 removed leaves 0.
    if (_currentMoneyCount < amount) return false;
    int previous = _currentMoneyCount;
    _currentMoneyCount = previous - amount;
    Changed(previous);
    return true;
}

// Listeners first, then the sound, then the store, as every caller expects.
void PlayerMoney::Changed(int previous) {
    // During this call the store still holds the previous balance, so listeners must use the
    // values they are given.
    OnMoneyChange.Raise(_currentMoneyCount, previous);
    if (_source) _source->PlayOneShot(_settings->MoneyClip);
    engine::Preferences::SetInt(MoneyKey, _currentMoneyCount);
}

PlayerMoney_UI::PlayerMoney_UI(PlayerMoney& playerMoney, engine::Text* moneyText, const TweenData& tweenData)
    : _moneyText(moneyText), _playerMoney(&playerMoney), _tweenData(&tweenData) {
    playerMoney.OnMoneyChange.Subscribe(_life,
                                        [this](int amount, int before) { OnMoneyChange(amount, before); });
}

void PlayerMoney_UI::OnMoneyChange(int amount, int beforeAmount) {
    // The callback holds a Ref, not this, so it can find the text gone when the count ends.
    engine::Ref<engine::Text> text = _moneyText;
    TweenTool::TextBindingTool(beforeAmount, amount, *_tweenData, text.Get(), [text, amount] {
        if (text) text->text = std::to_string(amount) + "$";
    });
    ScaleUpText();
}

void PlayerMoney_UI::ScaleUpText() {
    if (!_moneyText) return;
    float s = _tweenData->ScaleFactor;
    engine::LifeWatch life = _life.Watch();
    // The callback uses this, so it first asks the watch whether the object still lives. A
    // ScaleFactor of 1.2 pulses from 1 to 1.2 and back.
    TweenTool::ScaleTool(Vector3::one(), {s, s, s}, *_tweenData, &_moneyText->transform(), [this, life] {
        if (life.Alive()) ScaleDownText();
    });
}

void PlayerMoney_UI::ScaleDownText() {
    if (!_moneyText) return;
    float s = _tweenData->ScaleFactor;
    TweenTool::ScaleTool({s, s, s}, Vector3::one(), *_tweenData, &_moneyText->transform(), nullptr);
}

} // namespace game
