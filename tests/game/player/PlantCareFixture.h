#pragma once
// The game scene with plants set straight into the free garden's first row, for the watering can and
// the plant info panel.

#include "engine/content/ContentDatabase.h"
#include "engine/render/Camera.h"
#include "engine/render/Outline.h"
#include "game/economy/PlantData.h"
#include "game/economy/PlantItem.h"
#include "game/economy/PlantSeedData.h"
#include "game/economy/PlantSeedItem.h"
#include "game/entry/GameEntryPoint.h"
#include "game/garden/Garden.h"
#include "game/garden/GardenRow.h"
#include "game/garden/PlantSeedBase.h"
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
        // The game after its first play-through: the tutorial hides the shovel until its end.
        engine::Preferences::SetInt("Tutorial", 1);
        ASSERT_TRUE(engine->LoadSceneNow("Play"));
        entry = engine->scene().FindObjectOfType<game::GameEntryPoint>();
        ASSERT_NE(entry, nullptr);
        player = entry->GetPlayerBehaviour();
        ASSERT_NE(player, nullptr);
        hud = player->GetPlayerUIController();
        ASSERT_NE(hud, nullptr);
    }
    game::GardenRow& Row() const { return *entry->Gardens()[0]->GardenRows()[0]; }
    // In view of the camera at the start, on the ground ahead of the avatar.
    Vector3 AheadOfPlayer(float sideways = 0) const {
        return player->PlayerTransform()->position() + Vector3{sideways, 0, 3};
    }
    // A carrot (20 s to ripen) of the first row, this many grow seconds in, past its scale-in and growing.
    game::PlantSeedBase* PlantCarrot(Vector3 at, float growSeconds) {
        game::PlantSeedItem seed(Resources::Load<game::PlantSeedData>("Data/SeedData/CarrotSeed"));
        Row().Plant(at, player->PlayerTransform(), seed);
        game::PlantSeedBase* plant = Row().Plants().back().Get();
        plant->InitializeGrowTime(growSeconds);
        RunFor(0.4f);
        return plant;
    }
    // Where a plant's collider shows on the screen.
    static Vector2 OnScreen(const game::PlantSeedBase& plant) {
        Vector3 p = Camera::main()->WorldToScreenPoint(plant.transform().position() + Vector3{0, 0.5f, 0});
        return {p.x, p.y};
    }
    static bool Outlined(const game::PlantSeedBase& plant) {
        const Outline* outline = plant.GetModelTransform()->gameObject().GetComponent<Outline>();
        return outline && outline->enabled();
    }
};

} // namespace player_testing
