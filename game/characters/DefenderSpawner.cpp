/*
 * Turns a tap on a hire row into a paid and placed defender. The menu's selection event reaches
 * OnDefenderItemSelected, which takes the price and hands over to SpawnDefender, and the new
 * defender's killed event leads back to OnDefenderDead. These paths and the delete-all share one
 * list of handles, and the menu's delete-all button is shown by a hire and hidden by a mass
 * removal.
 */
#include "game/characters/DefenderSpawner.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/content/Content.h"
#include "engine/core/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "game/characters/DefenderBehaviour.h"
#include "game/characters/DefenderData.h"
#include "game/characters/DefenderItemUI.h"
#include "game/characters/DefenderSpawnerUI.h"
#include "game/economy/PlayerMoney.h"

namespace game {

template <class F> void DefenderSpawnerSettings::DeclareFields(F& f) {
    f.Field("DefenderSpawnPoint", &DefenderSpawnerSettings::DefenderSpawnPoint)
        .Field("DefenderSpawnerUITemplate", &DefenderSpawnerSettings::DefenderSpawnerUITemplate);
}

// The template's body is in this file, so users in other files link only against this explicit
// instantiation for engine::Fields.
template void DefenderSpawnerSettings::DeclareFields(engine::Fields<DefenderSpawnerSettings>&);

// Needs the menu's ProvideButtons to have run already: before that DeleteAllDefenedersButton is
// null, and the click would never reach DeleteAllDefenders.
DefenderSpawner::DefenderSpawner(const DefenderSpawnerSettings& settings, DefenderSpawner_UI* spawnerUI,
                                 PlayerMoney* money)
    : _settings(&settings), _spawnerUI(spawnerUI), _playerMoney(money) {
    if (!spawnerUI) return;
    spawnerUI->OnDefenderItemSelected.Subscribe(
        _life, [this](const DefenderData* data, DefenderItem_UI* item) { OnDefenderItemSelected(data, item); });
    // After the menu's own listener, which resets the rows' counts.
    if (engine::Button* deleteAll = spawnerUI->DeleteAllDefenedersButton())
        deleteAll->onClick.Subscribe(_life, [this] { DeleteAllDefenders(); });
}

void DefenderSpawner::OnDefenderItemSelected(const DefenderData* data, DefenderItem_UI* item) {
    if (!data || !_playerMoney) return;
    // A refusal here is announced and the menu answers with its popup, while a RemoveMoney that
    // fails below ends the hire without a word.
    if (!_playerMoney->IsEnoughMoney(data->DefenderCost)) {
        NotEnoughMoney.Raise();
        return;
    }
    // The money leaves in the frame of the hire, through the balance's own saving.
    if (!_playerMoney->RemoveMoney(data->DefenderCost)) return;
    SpawnDefender(data, item);
}

DefenderBehaviour* DefenderSpawner::SpawnDefender(const DefenderData* data, DefenderItem_UI* item) {
    if (!data->DefenderTemplate) return nullptr;
    engine::Transform* spawnPoint = _settings->DefenderSpawnPoint.Get();
    auto* defender = engine::Instantiate<DefenderBehaviour>(*data->DefenderTemplate, spawnPoint);
    if (!defender) {
        engine::Debug::LogError("Defender kind " + data->path() + ": its template holds no DefenderBehaviour");
        return nullptr;
    }
    engine::Animator* model =
        data->DefenderModel ? engine::Instantiate<engine::Animator>(*data->DefenderModel, &defender->transform())
                            : nullptr;
    defender->Setup(data, &defender->transform(), model, _bossSpawner);
    defender->OnDefenderKilled.Subscribe(_life, [this](DefenderBehaviour* d) { OnDefenderDead(d); });
    // A defender can be placed without a row; with one, the row learns of it here.
    if (item) item->OnDefenderSpawned(defender);
    _spawnedDefenders.emplace_back(defender);
    if (DefenderSpawner_UI* ui = _spawnerUI.Get())
        if (engine::Button* deleteAll = ui->DeleteAllDefenedersButton()) deleteAll->gameObject().SetActive(true);
    return defender;
}

void DefenderSpawner::OnDefenderDead(DefenderBehaviour* defenderBehaviour) {
    // Handles whose object is already gone are dropped too: with A, a vanished B and C listed, C's
    // death leaves only A.
    std::erase_if(_spawnedDefenders, [defenderBehaviour](const engine::Ref<DefenderBehaviour>& d) {
        return d.Is(defenderBehaviour) || !d;
    });
}

void DefenderSpawner::DeleteAllDefenders() {
    for (auto& defender : _spawnedDefenders)
        if (DefenderBehaviour* d = defender.Get()) d->RemoveDefender();
    if (DefenderSpawner_UI* ui = _spawnerUI.Get())
        if (engine::Button* deleteAll = ui->DeleteAllDefenedersButton()) deleteAll->gameObject().SetActive(false);
    _spawnedDefenders.clear();
}

} // namespace game
