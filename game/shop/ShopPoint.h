#pragma once
#include <optional>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"
#include "game/economy/PlantData.h"
#include "game/economy/PlantSeedData.h"

namespace game {

class PlantSeedData;
class ShopPoint_UI;

// One offer of the seed shop. The current stock lives in the authored record itself (rolled afresh at
// every start, never saved), so it is the one field that changes at run time.
struct ShopItem {
    const game::PlantSeedData* PlantSeedData = nullptr;
    // A roll gives a whole r with trunc(x) <= r < trunc(y).
    engine::Vector2 PlantSeedsRandomCount{1, 2};
    mutable int CurrentAmount = 0;

    void Initialize() const { RefreshAmount(); }
    void RefreshAmount() const;
    void RemoveAmount() const { --CurrentAmount; }

    template <class F> static void DeclareFields(F& f) {
        f.Field("PlantSeedData", &ShopItem::PlantSeedData)
            .Optional("PlantSeedsRandomCount", &ShopItem::PlantSeedsRandomCount);
    }
};

class ShopPointSettings : public engine::Asset {
public:
    // The most whole seconds a float counts down one by one (2^24, some 194 days).
    static constexpr int kMaxRefreshDelay = 16777216;

    std::vector<ShopItem> ShopItemsList;
    // Seconds between restocks, above 0 (content with 0 or less would restock without pause) and at most
    // kMaxRefreshDelay.
    float ShopPointRefreshDelay = 60;

    template <class F> static void DeclareFields(F& f) {
        f.Field("ShopItemsList", &ShopPointSettings::ShopItemsList)
            .Field("ShopPointRefreshDelay", &ShopPointSettings::ShopPointRefreshDelay);
    }
};

// The seed shop's zone: owns the offers and the restock countdown, and opens its screen while the
// player's character stands inside.
class ShopPoint : public engine::Component {
public:
    void Initialize(const ShopPointSettings* settings, ShopPoint_UI* shopPointUI);
    void CreateItemList();
    void SetupTimer(float startTime);
    void RefreshItemsList();

    const std::vector<const ShopItem*>& ShopItems() const { return _shopItems; }
    float TimerDuration() const { return _timerDuration; }

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnDisable() override;
    void OnDestroy() override;

    template <class F> static void DeclareFields(F&) {}

private:
    engine::Routine LaunchTimer(engine::LifeWatch token);

    const ShopPointSettings* _settings = nullptr;
    engine::Ref<ShopPoint_UI> _shopPointUI;
    std::vector<const ShopItem*> _shopItems;
    float _timerDuration = 0;
    // Ending it cancels the running countdown; each countdown gets a fresh one.
    std::optional<engine::Lifetime> _timerTask;
};

} // namespace game
