#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace game {

class BossBehaviour;
class BossSpawner;
class HealthBar;

// The HUD side of the boss spawner: the countdown panel while no boss lives, the health bar of the current
// boss while one does. It listens to the death of the boss its bar shows only; when that one dies and
// another lives, the bar follows the other.
class BossSpawner_UI {
public:
    explicit BossSpawner_UI(BossSpawner* spawner);

    void ProvideHealthBar(HealthBar* healthBar);
    // Keeps the texts and the panel and shows the title.
    void ProvideTexts(engine::Text* parentText, engine::Text* timerText, engine::GameObject* parentImage);
    void UpdateTimerText(float time);

    void OnBossSpawned(BossBehaviour* boss);
    void OnBossDead();

private:
    // The bar shows `boss` and this listens to its death.
    void Follow(BossBehaviour* boss);

    BossSpawner* _bossSpawner;
    engine::Ref<HealthBar> _bossHealthBar;
    engine::Ref<BossBehaviour> _bossBehaviour;
    engine::Ref<engine::GameObject> _parentImage;
    engine::Ref<engine::Text> _parentText;
    engine::Ref<engine::Text> _timerText;
    engine::Subscription _spawned;
    engine::Subscription _bossDead;
};

} // namespace game
