#pragma once
#include <memory>

#include "engine/content/TemplateRef.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/math/Vector.h"
#include "game/characters/BotMovement.h"
#include "game/characters/BotNavigation.h"
#include "game/frame/AnimationsController.h"
#include "game/frame/IUpdatable.h"

namespace engine {
class Animator;
class GameObject;
class NavMeshAgent;
class ParticleSystem;
class Transform;
} // namespace engine

namespace game {

class BotGarden;
class BotSettings;
struct BotGardenSettings;
class Garden;

// A bot that makes the world look inhabited: it runs random errands (the shop, the sell point, its own
// garden, a random point), waits a while at each place, shows an emoji at some, and tends its own garden.
// It never trades, never touches the player's plants and is never saved. Ticked by the update loop.
//
// The errand roll, each time the bot has stood for its wait: 0 no errand (stand StartDelay seconds), 1 the
// shop, 2 its garden, 3 or 7 the sell point, 4 to 6 a random point. The wait counts only while the bot
// stands.
class BotBehaviour : public IUpdatable {
public:
    // `botModel` is not used. The emojis are made at the bot's place plus EffectsOffset and move with it.
    BotBehaviour(const BotSettings& settings, engine::GameObject* botModel, engine::Animator* botAnimator,
                 engine::NavMeshAgent* agent, BotNavigationSettings navigationSettings, BotGarden* garden);

    // Rolls and starts the next errand.
    void SetNewMovePoint();
    void EnableBot() { SetNewMovePoint(); }

    void Tick() override;
    void FixedTick() override {}
    void LateTick() override {}

    void ReachedCallback(engine::Transform* movePoint);
    // The visit to its own garden: the planting emoji, then one roll that may plant, remove or speed up.
    void GardenCallback();
    // The emoji, unless every row of the garden is empty.
    void PlayerGardenCallback(Garden* garden);
    void ShopPointCallback();
    void SellPointCallback();
    void RandomPointCallback() {}
    // Draws the wait from the range (x to y, both included) and returns it.
    float CalculateDelay(engine::Vector2 range);

    BotNavigationSettings& GetNavigationSettings() { return _botNavigation->Settings(); }
    BotMovement& Movement() { return *_botMovement; }
    BotNavigation& Navigation() { return *_botNavigation; }
    BotGarden* GetBotGarden() const { return _botGarden.Get(); }
    float CurrentDelay() const { return _currentDelay; }
    float CurrentDelayCounter() const { return _currentDelayCounter; }
    engine::ParticleSystem* ShopEmoji() const { return _shopEmoji.Get(); }
    engine::ParticleSystem* SellEmoji() const { return _sellEmoji.Get(); }
    engine::ParticleSystem* PlayerGardenEmoji() const { return _playerGardenEmoji.Get(); }
    engine::ParticleSystem* PlantingEmoji() const { return _plantingEmoji.Get(); }

private:
    engine::ParticleSystem* MakeEmoji(const engine::TemplateRef<engine::ParticleSystem>& effect,
                                      engine::Transform* body) const;

    const BotSettings* _botSettings;
    std::unique_ptr<AnimationsController> _animationsController;
    std::unique_ptr<BotMovement> _botMovement;
    std::unique_ptr<BotNavigation> _botNavigation;
    const BotGardenSettings* _botGardenSettings;
    engine::Ref<BotGarden> _botGarden;
    float _currentDelay = 0;
    float _currentDelayCounter = 0;
    engine::Ref<engine::ParticleSystem> _shopEmoji;
    engine::Ref<engine::ParticleSystem> _sellEmoji;
    engine::Ref<engine::ParticleSystem> _playerGardenEmoji;
    engine::Ref<engine::ParticleSystem> _plantingEmoji;
    engine::Subscription _reached;
};

} // namespace game
