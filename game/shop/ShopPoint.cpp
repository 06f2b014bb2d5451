#include "game/shop/ShopPoint.h"

#include <cmath>
#include <string>

#include "engine/content/Content.h"
#include "engine/content/ContentDatabase.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Scheduler.h"
#include "game/economy/PlantData.h"
#include "game/economy/PlantSeedData.h"
#include "game/player/PlayerInventory.h"
#include "game/shop/ShopPointUI.h"

namespace game {

ENGINE_REGISTER_ASSET(ShopPointSettings);
ENGINE_REGISTER_COMPONENT(ShopPoint);

namespace {

// A delay of 0 or less would restock again and again without waiting, and one past the whole seconds a
// float counts down would never restock. A stock range outside 0 to the most seeds of one kind the bag holds
// would roll a count that empties the offer or is past any use.
void CheckShopSettings(const engine::ContentDatabase& db, std::vector<std::string>& errors) {
    for (const engine::Asset* a : db.AllAssets())
        if (auto* s = dynamic_cast<const ShopPointSettings*>(a)) {
            std::string where = db.directory() + "/" + s->path() + ".json: ";
            const float longest = static_cast<float>(ShopPointSettings::kMaxRefreshDelay);
            if (!(s->ShopPointRefreshDelay > 0 && s->ShopPointRefreshDelay <= longest))
                errors.push_back(where + "ShopPointRefreshDelay: expected a number of seconds above 0, at most " +
                                 std::to_string(ShopPointSettings::kMaxRefreshDelay));
            for (std::size_t i = 0; i < s->ShopItemsList.size(); ++i) {
                engine::Vector2 range = s->ShopItemsList[i].PlantSeedsRandomCount;
                auto inRange = [](float v) { return v >= 0 && v <= PlayerInventory::kMaxSeedAmount; };
                if (!inRange(range.x) || !inRange(range.y))
                    errors.push_back(where + "ShopItemsList[" + std::to_string(i) +
                                     "].PlantSeedsRandomCount: expected a stock range within 0 to " +
                                     std::to_string(PlayerInventory::kMaxSeedAmount));
            }
        }
}

[[maybe_unused]] const bool shopSettingsChecked = engine::ContentDatabase::AddValidator(CheckShopSettings);

} // namespace

void ShopItem::RefreshAmount() const {
    CurrentAmount = engine::Random::Range(engine::Mathf::TruncToInt(PlantSeedsRandomCount.x),
                                          engine::Mathf::TruncToInt(PlantSeedsRandomCount.y));
}

void ShopPoint::Initialize(const ShopPointSettings* settings, ShopPoint_UI* shopPointUI) {
    _settings = settings;
    _shopPointUI = shopPointUI;
    CreateItemList();
}

void ShopPoint::CreateItemList() {
    for (const ShopItem& item : _settings->ShopItemsList) {
        // Points into the settings' own vector, which must therefore outlive this object and not
        // be resized.
        _shopItems.push_back(&item);
        item.Initialize();
    }
    if (_shopPointUI) _shopPointUI->InitializeItems(_shopItems);
    SetupTimer(_settings->ShopPointRefreshDelay);
}

void ShopPoint::SetupTimer(float startTime) {
    _timerDuration = startTime;
    // A new countdown ends the one before at its current wait.
    _timerTask.emplace();
    engine::LifeWatch token = _timerTask->Watch();
    engine::Scheduler::Current().Start(LaunchTimer(token), token);
}

engine::Routine ShopPoint::LaunchTimer(engine::LifeWatch token) {
    while (true) {
        // A start of 60 shows 60 down to 1 and restocks after 60 waits; 2.5 shows 2.5, 1.5 and 0.5
        // and restocks after the third.
        if (_timerDuration <= 0) {
            RefreshItemsList();
            // RefreshItemsList has already started the next countdown, so going on here would run
            // two on one _timerDuration.
            co_return;
        }
        if (!token.Alive()) co_return;
        if (_shopPointUI) _shopPointUI->UpdateTimerText(_timerDuration);
        co_await engine::WaitForSeconds{1};
        _timerDuration -= 1;
    }
}

void ShopPoint::RefreshItemsList() {
    SetupTimer(_settings->ShopPointRefreshDelay);
    for (const ShopItem& item : _settings->ShopItemsList)
        item.RefreshAmount();
    if (_shopPointUI) _shopPointUI->RefreshItems();
}

void ShopPoint::OnTriggerEnter(engine::Collider& other) {
    if (other.GetComponent<engine::CharacterController>() && _shopPointUI) _shopPointUI->Show();
}

void ShopPoint::OnTriggerExit(engine::Collider& other) {
    if (other.GetComponent<engine::CharacterController>() && _shopPointUI) _shopPointUI->Hide();
}

void ShopPoint::OnDisable() {
    // Torn down with the scene: the screen goes too, and no close is to be shown.
    if (IsDestroyed() || gameObject().IsDestroyed()) return;
    // Disabling the zone closes the screen without waiting for an exit trigger.
    if (_shopPointUI) _shopPointUI->Hide();
}

void ShopPoint::OnDestroy() {
    _timerTask.reset();
}

} // namespace game
