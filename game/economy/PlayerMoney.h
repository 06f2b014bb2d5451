#pragma once
#include "engine/assets/AudioClip.h"
#include "engine/content/TemplateRef.h"
#include "engine/core/Event.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Ref.h"
#include "game/frame/TweenData.h"

namespace engine {
class AudioSource;
class ParticleSystem;
class Text;
class Transform;
} // namespace engine

namespace game {

// The authored money settings, held by the player's settings asset.
struct PlayerMoneySettings {
    // The opening balance of a new game, and the top-up of a small one.
    int StartMoneyAmount = 0;
    float AudioSourceVolume = 1;
    const engine::AudioClip* MoneyClip = nullptr;
    // Made once under the player; played on every deposit.
    engine::TemplateRef<engine::ParticleSystem> MoneyEffect;

    template <class F> static void DeclareFields(F& f) {
        f.Field("StartMoneyAmount", &PlayerMoneySettings::StartMoneyAmount)
            .Field("AudioSourceVolume", &PlayerMoneySettings::AudioSourceVolume)
            .Field("MoneyClip", &PlayerMoneySettings::MoneyClip)
            .Field("MoneyEffect", &PlayerMoneySettings::MoneyEffect);
    }
};

// The player's balance, a whole number that never goes below 0. Every change is stored under "Money",
// announced with (new balance, previous balance) and sounded; a deposit also plays the money effect.
class PlayerMoney {
public:
    static constexpr const char* MoneyKey = "Money";

    PlayerMoney(const PlayerMoneySettings& settings, engine::AudioSource* source,
                engine::Transform* modelParent);

    int GetCurrentMoneyAmount() const { return _currentMoneyCount; }
    bool IsEnoughMoney(int cost) const { return _currentMoneyCount >= cost; }
    // Each says whether it changed the balance; a refusal raises, sounds and stores nothing.
    // A negative amount is refused with an error line; the balance stops at the largest whole number.
    bool AddMoney(int amount);
    // Refused without a word when the balance is short; a negative amount with an error line.
    bool RemoveMoney(int amount);

    engine::Event<PlayerMoney, int, int> OnMoneyChange;

private:
    void Changed(int previous);

    const PlayerMoneySettings* _settings;
    engine::Ref<engine::Transform> _modelParent;
    engine::Ref<engine::ParticleSystem> _moneyEffect;
    int _currentMoneyCount = 0;
    engine::Ref<engine::AudioSource> _source;
};

// The balance on the HUD as "{0}$": each change counts from the old value to the new one with a pulse.
class PlayerMoney_UI {
public:
    PlayerMoney_UI(PlayerMoney& playerMoney, engine::Text* moneyText, const TweenData& tweenData);

    void ScaleUpText();
    void ScaleDownText();

private:
    void OnMoneyChange(int amount, int beforeAmount);

    engine::Ref<engine::Text> _moneyText;
    PlayerMoney* _playerMoney;
    const TweenData* _tweenData;
    engine::Lifetime _life;
};

} // namespace game
