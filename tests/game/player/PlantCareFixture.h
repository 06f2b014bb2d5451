#pragma once
// The game scene with plants set straight into the free garden's first row, for the watering can and
// the plant info panel.

#include "engine/content/ContentDatabase.h"
#include "engine/render/Outline.h"
#include "game/entry/GameEntryPoint.h"
#include "game/garden/Catalogue.h"
#include "game/garden/Garden.h"
#include "game/garden/GardenRow.h"
#include "game/garden/PlantSeedBase.h"
#include "game/player/InventoryItems.h"
#include "game/player/PlayerBehaviour.h"
#include "game/player/PlayerUIController.h"
#include "tests/game/player/PlayerFixture.h"

namespace player_testing {

class PlantCareTest : public PlayerContentTest {
protected:
    game::GameEntryPoint* entry = nullptr;
    game::PlayerBehaviour* player = nullptr;
    game::PlayerUIController* hud = nullptr;

    void SetUp() override {
        PlayerContentTest::SetUp();
        ASSERT_TRUE(engine->LoadSceneNow("Play"));
        entry = engine->scene().FindObjectOfType<game::GameEntryPoint>();
        ASSERT_NE(entry, nullptr);
        player = entry->GetPlayerBehaviour();
        ASSERT_NE(player, nullptr);
        hud = player->GetPlayerUIController();
        ASSERT_NE(hud, nullptr);
    }
    game::GardenRow& Row() const { return *entry->Gardens()[0]->GardenRows()[0]; }
    // A carrot (20 s to ripen) this many grow seconds in, past its scale-in and growing.
    game::PlantSeedBase* PlantCarrot(Vector3 offset, float growSeconds) {
        game::PlantSeedItem seed(Resources::Load<game::PlantSeedData>("Data/SeedData/CarrotSeed"));
        Row().Plant(Row().transform().position() + offset, player->PlayerTransform(), seed);
        game::PlantSeedBase* plant = Row().Plants().back().Get();
        plant->InitializeGrowTime(growSeconds);
        RunFor(0.4f);
        return plant;
    }
    static bool Outlined(const game::PlantSeedBase& plant) {
        const Outline* outline = plant.GetModelTransform()->gameObject().GetComponent<Outline>();
        return outline && outline->enabled();
    }
};

} // namespace player_testing
