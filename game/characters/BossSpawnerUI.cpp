/*
 * Swaps two pieces of HUD as bosses come and go: a spawn hides the countdown panel and activates
 * the health bar, and a death with no boss left alive does the reverse. The spawn event arrives
 * through a subscription taken in the constructor, while each death is heard through a second one
 * that Follow renews for the boss it is given. The widgets are handed in separately and checked
 * before each use, so one that is absent is skipped.
 */
#include "game/characters/BossSpawnerUI.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/characters/BossBehaviour.h"
#include "game/characters/BossSpawner.h"
#include "game/frame/CountdownText.h"
#include "game/frame/HealthBar.h"

namespace game {

BossSpawner_UI::BossSpawner_UI(BossSpawner* spawner)
    : _bossSpawner(spawner),
      _spawned(spawner->OnBossSpawned.Connect([this](BossBehaviour* boss) { OnBossSpawned(boss); })) {}

void BossSpawner_UI::ProvideHealthBar(HealthBar* healthBar) { _bossHealthBar = healthBar; }

void BossSpawner_UI::ProvideTexts(engine::Text* parentText, engine::Text* timerText, engine::GameObject* parentImage) {
    _parentText = parentText;
    _timerText = timerText;
    _parentImage = parentImage;
    if (parentText) parentText->gameObject().SetActive(true);
}

void BossSpawner_UI::UpdateTimerText(float time) {
    if (engine::Text* text = _timerText.Get()) text->text = CountdownText::Format(time);
}

void BossSpawner_UI::OnBossSpawned(BossBehaviour* boss) {
    Follow(boss);
    if (engine::GameObject* panel = _parentImage.Get()) panel->SetActive(false);
    if (HealthBar* bar = _bossHealthBar.Get()) bar->Activate();
}

void BossSpawner_UI::OnBossDead() {
    // Heard after the spawner, which has already chosen the boss that is current now.
    if (BossBehaviour* living = _bossSpawner->CurrentAliveBossBehaviour()) {
        Follow(living);
        if (HealthBar* bar = _bossHealthBar.Get()) bar->UpdateBar();
        return;
    }
    _bossDead.Release();
    _bossBehaviour = nullptr;
    if (engine::GameObject* panel = _parentImage.Get()) panel->SetActive(true);
    if (HealthBar* bar = _bossHealthBar.Get()) bar->Deactivate();
}

void BossSpawner_UI::Follow(BossBehaviour* boss) {
    _bossBehaviour = boss;
    // Assigning here replaces the subscription to the previous boss, so two bosses are not
    // listened to at once.
    _bossDead = boss->OnDead.Connect([this] { OnBossDead(); });
    if (HealthBar* bar = _bossHealthBar.Get()) bar->Setup(boss);
}

} // namespace game
