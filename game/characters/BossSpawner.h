#pragma once
#include <optional>
#include <vector>

#include "engine/content/TemplateRef.h"
#include "engine/core/Event.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/time/Routine.h"

namespace engine {
class Image;
class Text;
class Transform;
} // namespace engine

namespace game {

class BossBehaviour;
class BossData;
class BossSpawner_UI;
class HealthBar;

// Authored on the entry object: where bosses come, where they walk first, the kinds drawn from, the
// countdown's length and the HUD's countdown panel and health bar. An empty kind list and a delay of 0 or
// less are refused when content loads.
struct BossSpawnerData {
    engine::Ref<engine::Transform> BossSpawnPoint;
    engine::Ref<engine::Transform> PlayerGardenCenterPoint;
    std::vector<const game::BossData*> BossData;
    float BossSpawnDelay = 0;
    engine::TemplateRef<HealthBar> HealthBarTemplate;
    engine::TemplateRef<engine::Image> ParentTimerImage;
    engine::TemplateRef<engine::Text> ParentTimerText;
    engine::TemplateRef<engine::Text> TimerText;

    template <class F> static void DeclareFields(F& f);
};

// Bosses one after another: a countdown of BossSpawnDelay seconds of game time in one-second steps, shown
// on the HUD, then a boss of a drawn kind at the spawn point; when the last living boss dies the countdown
// starts again. A boss made by the B key while another lives is handled for itself: its death restarts no
// countdown while another boss lives, and the newest living boss is the current one. The countdown and every
// subscription end with the spawner (with the game scene).
class BossSpawner {
public:
    explicit BossSpawner(const BossSpawnerData& data);
    ~BossSpawner();

    // Keeps the HUD glue and starts the first countdown.
    void ProvideSpawnerUI(BossSpawner_UI* bossSpawnerUI);
    // A countdown of `startTime` seconds, ending the one running; 0 or less makes a boss at once.
    void SetupTimer(float startTime);
    // Makes and announces a boss now (the countdown's end, and the B key); null when it cannot.
    BossBehaviour* CreateBoss();

    // Seconds left in the countdown.
    float TimerDuration = 0;
    // The newest living boss, or null.
    BossBehaviour* CurrentAliveBossBehaviour() const { return _current.Get(); }

    engine::Event<BossSpawner, BossBehaviour*> OnBossSpawned;

private:
    engine::Routine LaunchTimer(engine::LifeWatch token);
    void OnBossSpawn(BossBehaviour* boss);
    void OnBossDead(BossBehaviour* boss);

    BossSpawnerData _data;
    BossSpawner_UI* _bossSpawnerUI = nullptr;
    // The countdown last started: a new one ends it at its current wait.
    std::optional<engine::Lifetime> _timerTask;
    engine::Ref<BossBehaviour> _current;
    // Spawned and not dead yet, in spawn order, each with the spawner's ear on its death.
    struct Living {
        engine::Ref<BossBehaviour> boss;
        engine::Subscription dead;
    };
    std::vector<Living> _aliveBosses;
};

} // namespace game
