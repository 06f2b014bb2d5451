/*
 * Runs the cycle of countdown, boss and death. ProvideSpawnerUI starts the first countdown, whose
 * routine ends in CreateBoss; the new boss is set up, recorded among the living and announced. Its
 * OnDead leads back to OnBossDead, which starts the next countdown once nobody is left. Each
 * countdown carries a token of its own Lifetime, so replacing that object ends the old routine.
 */
#include "game/characters/BossSpawner.h"

#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/content/Content.h"
#include "engine/core/Debug.h"
#include "engine/math/Random.h"
#include "engine/scene/Transform.h"
#include "engine/time/Scheduler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/characters/BossBehaviour.h"
#include "game/characters/BossData.h"
#include "game/characters/BossSpawnerUI.h"
#include "game/frame/HealthBar.h"

#include <algorithm>

namespace game {

template <class F> void BossSpawnerData::DeclareFields(F& f) {
    // NotEmpty and Above each check the field declared just before them, here the kind list and
    // the delay.
    f.Field("BossSpawnPoint", &BossSpawnerData::BossSpawnPoint)
        .Field("PlayerGardenCenterPoint", &BossSpawnerData::PlayerGardenCenterPoint)
        .Field("BossData", &BossSpawnerData::BossData)
        .NotEmpty()
        .Field("BossSpawnDelay", &BossSpawnerData::BossSpawnDelay)
        .Above(0)
        .Field("HealthBarTemplate", &BossSpawnerData::HealthBarTemplate)
        .Field("ParentTimerImage", &BossSpawnerData::ParentTimerImage)
        .Field("ParentTimerText", &BossSpawnerData::ParentTimerText)
        .Field("TimerText", &BossSpawnerData::TimerText);
}

// Read by the entry object's fields.
template void BossSpawnerData::DeclareFields(engine::Fields<BossSpawnerData>&);

BossSpawner::BossSpawner(const BossSpawnerData& data) : _data(data) {}
BossSpawner::~BossSpawner() = default;

void BossSpawner::ProvideSpawnerUI(BossSpawner_UI* bossSpawnerUI) {
    _bossSpawnerUI = bossSpawnerUI;
    // Comes after the pointer is stored, so the first number can already be shown.
    SetupTimer(_data.BossSpawnDelay);
}

void BossSpawner::SetupTimer(float startTime) {
    TimerDuration = startTime;
    // A new countdown ends the one before at its current wait; a finished one is not touched.
    _timerTask.emplace();
    engine::LifeWatch token = _timerTask->Watch();
    engine::Scheduler::Current().Start(LaunchTimer(token), token);
}

engine::Routine BossSpawner::LaunchTimer(engine::LifeWatch token) {
    // A start of 2.5 shows 2.5, 1.5 and 0.5, then stands at -0.5 and makes the boss after three
    // waits; 0 or less skips the loop.
    while (TimerDuration > 0) {
        if (!token.Alive()) co_return;
        // Shown before each wait, so 0 itself never shows.
        if (_bossSpawnerUI) _bossSpawnerUI->UpdateTimerText(TimerDuration);
        co_await engine::WaitForSeconds{1};
        // Checked again after the wait and before a member is touched: TimerDuration may belong to
        // a newer countdown by now, which this one would shorten.
        if (!token.Alive()) co_return;
        TimerDuration -= 1;
    }
    CreateBoss();
}

BossBehaviour* BossSpawner::CreateBoss() {
    if (_data.BossData.empty()) return nullptr;
    int index = engine::Random::Range(0, static_cast<int>(_data.BossData.size()));
    const game::BossData* kind = _data.BossData[static_cast<std::size_t>(index)];
    engine::Transform* spawnPoint = _data.BossSpawnPoint.Get();
    // Checked before anything is instantiated, so a refusal leaves no half-made boss in the scene.
    if (!kind || !kind->BossTemplate || !spawnPoint) {
        engine::Debug::LogError(!spawnPoint ? "Boss spawner: the spawn point is gone; no boss is made"
                                            : "Boss spawner: a boss kind without its template; no boss is made");
        return nullptr;
    }
    auto* boss = engine::Instantiate<BossBehaviour>(*kind->BossTemplate, spawnPoint);
    if (!boss) return nullptr;
    // The model is optional: a kind without one passes null on to Setup.
    engine::Animator* model =
        kind->BossModel ? engine::Instantiate<engine::Animator>(*kind->BossModel, &boss->transform()) : nullptr;
    // Setup comes before the announcement, so listeners meet a boss that has its health and
    // states.
    boss->Setup(kind, &boss->transform(), model, _data.PlayerGardenCenterPoint.Get());
    _current = boss;
    OnBossSpawn(boss);
    return boss;
}

void BossSpawner::OnBossSpawn(BossBehaviour* boss) {
    // Recorded and listened to before the event is raised, so a death caused by a listener is
    // counted as well.
    _aliveBosses.push_back({boss, boss->OnDead.Connect([this, boss] { OnBossDead(boss); })});
    OnBossSpawned.Raise(boss);
}

// Each death is that boss's own: the newest other living boss becomes current, and only when none lives
// does the countdown start again (its first text is set before the HUD shows the panel).
void BossSpawner::OnBossDead(BossBehaviour* boss) {
    // Also drops entries whose boss object has gone, so they cannot hold back the next countdown.
    std::erase_if(_aliveBosses, [boss](const Living& l) { return l.boss.Is(boss) || !l.boss; });
    // With A, B and C alive, C's death makes B current, while A's death leaves C in place.
    if (_current.Is(boss)) _current = _aliveBosses.empty() ? nullptr : _aliveBosses.back().boss;
    if (_aliveBosses.empty()) SetupTimer(_data.BossSpawnDelay);
}

} // namespace game
