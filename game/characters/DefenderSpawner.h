#pragma once
#include <vector>

#include "engine/content/TemplateRef.h"
#include "engine/core/Event.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace game {

class BossSpawner;
class DefenderBehaviour;
class DefenderData;
class DefenderItem_UI;
class DefenderSpawner_UI;
class PlayerMoney;

// Authored on the entry object: where hired defenders stand, and the hire menu.
struct DefenderSpawnerSettings {
    engine::Ref<engine::Transform> DefenderSpawnPoint;
    engine::TemplateRef<DefenderSpawner_UI> DefenderSpawnerUITemplate;

    template <class F> static void DeclareFields(F& f);
};

// The hiring: a row's tap that the balance covers takes the price and places one defender of the kind at
// the spawn point, at work at once; one it does not cover raises NotEnoughMoney. Keeps the hired defenders
// that are neither dead nor sent away, and sends them all away at the HUD's delete-all. Hired defenders
// are not saved: every game scene starts with none.
class DefenderSpawner {
public:
    DefenderSpawner(const DefenderSpawnerSettings& settings, DefenderSpawner_UI* spawnerUI, PlayerMoney* money);
    DefenderSpawner(const DefenderSpawner&) = delete;
    DefenderSpawner& operator=(const DefenderSpawner&) = delete;

    // The game's boss spawner, handed to every defender hired from now on; none means no bosses.
    void ProvideBossSpawner(BossSpawner* bossSpawner) { _bossSpawner = bossSpawner; }
    void OnDefenderItemSelected(const DefenderData* data, DefenderItem_UI* item);
    // Places and sets up one defender; null when the kind cannot make one.
    DefenderBehaviour* SpawnDefender(const DefenderData* data, DefenderItem_UI* item);
    void OnDefenderDead(DefenderBehaviour* defenderBehaviour);
    void DeleteAllDefenders();

    // Hired, neither dead nor sent away, in hiring order.
    const std::vector<engine::Ref<DefenderBehaviour>>& SpawnedDefenders() const { return _spawnedDefenders; }

    engine::Event<DefenderSpawner> NotEnoughMoney;

private:
    const DefenderSpawnerSettings* _settings;
    engine::Ref<DefenderSpawner_UI> _spawnerUI;
    PlayerMoney* _playerMoney;
    BossSpawner* _bossSpawner = nullptr;
    std::vector<engine::Ref<DefenderBehaviour>> _spawnedDefenders;
    engine::Lifetime _life;
};

} // namespace game
