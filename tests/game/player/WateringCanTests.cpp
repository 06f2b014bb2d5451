// The watering can in the game scene, driven by a finger on the look pad over a plant: the hold delay,
// the bonus growth while held, the ends of a watering and the plant leaving its row mid-watering.
#include "tests/game/player/PlantCareFixture.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "game/frame/Screen_UI.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerPlantGrower.h"

namespace player_testing {
namespace {

class WateringCanTest : public PlantCareTest {
protected:
    const game::PlantGrowerSettings& Settings() const {
        return Resources::Load<game::PlayerData>("Data/Player/PlayerData")->PlayerPlantGrowerSettings;
    }
    game::PlayerPlantGrower& Can() const { return player->GetPlayerPlantGrower(); }
    bool PanelOpen() const { return hud->InfoScreen()->IsOpened; }
    // Grow seconds gained per second of frame time over the next frames.
    float Speed(const game::PlantSeedBase& plant, int frames = 3) {
        const float before = plant.GetGrowTime();
        Step(frames);
        return (plant.GetGrowTime() - before) / (frames * kFrame);
    }
    void Press(int finger, const game::PlantSeedBase& plant) {
        Touch(finger, OnScreen(plant), TouchPhase::Began);
        Step();
    }
    void Lift(int finger, const game::PlantSeedBase& plant) {
        Touch(finger, OnScreen(plant), TouchPhase::Ended);
        Step();
    }
};

} // namespace

TEST_F(WateringCanTest, HeldPastTheDelayTheCanWatersAndOnReleaseThePlantGetsItsOwnSpeedBack) {
    const game::PlantGrowerSettings& settings = Settings();
    ASSERT_GT(settings.GrowMultiplierBonus, 1);
    game::PlantSeedBase* carrot = PlantCarrot(AheadOfPlayer(1), 4);
    ASSERT_NE(Can().WaterCan(), nullptr);
    EXPECT_EQ(Can().WaterCan()->localScale(), Vector3::zero()) << "the can waits unseen";

    // Below the delay: picked, but nothing shows and the plant keeps its own speed.
    Press(0, *carrot);
    EXPECT_EQ(Can().CurrentPlant(), carrot);
    RunFor(settings.WaterCanShowDelay - 0.1f);
    EXPECT_FALSE(Can().IsWatering());
    EXPECT_FALSE(PanelOpen());
    EXPECT_FALSE(carrot->IsWatering());
    EXPECT_NEAR(Speed(*carrot), 1, 0.01f);

    // From the delay on: the bonus speed, the panel, the sound and the can flying to the plant.
    RunFor(0.1f);
    EXPECT_TRUE(Can().IsWatering());
    EXPECT_TRUE(PanelOpen());
    EXPECT_TRUE(Outlined(*carrot));
    EXPECT_TRUE(carrot->IsWatering());
    EXPECT_NEAR(Speed(*carrot), settings.GrowMultiplierBonus, 0.01f);
    RunFor(settings.WaterCanTweenData.AnimationDuration + 0.1f);
    EXPECT_EQ(Can().WaterCan()->localScale(), Vector3::one());
    EXPECT_EQ(Can().WaterCan()->position(), carrot->transform().position() + settings.WaterCanOffset);
    EXPECT_TRUE(Can().WaterCanAnimator()->GetBool(settings.WateringStateData.StateName));

    // Lifting the finger ends it in that frame.
    Lift(0, *carrot);
    EXPECT_FALSE(Can().IsWatering());
    EXPECT_FALSE(carrot->IsWatering());
    EXPECT_EQ(Can().CurrentPlant(), nullptr);
    EXPECT_FALSE(PanelOpen());
    EXPECT_FALSE(Outlined(*carrot));
    EXPECT_NEAR(Speed(*carrot), 1, 0.01f);
    RunFor(settings.WaterCanTweenData.AnimationDuration + 0.1f);
    EXPECT_EQ(Can().WaterCan()->localScale(), Vector3::zero());
}

TEST_F(WateringCanTest, TheWateringSoundLoopsOnTheCansOwnSourceWhileWatering) {
    game::PlantSeedBase* carrot = PlantCarrot(AheadOfPlayer(1), 4);
    const AudioSource* source = nullptr;
    for (const AudioSource* s : player->PlayerTransform()->gameObject().GetComponents<AudioSource>())
        if (s->clip == Settings().WateringClip) source = s;
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->loop);
    EXPECT_FALSE(source->isPlaying());
    Press(0, *carrot);
    RunFor(Settings().WaterCanShowDelay + 0.1f);
    EXPECT_TRUE(source->isPlaying());
    RunFor(3);
    EXPECT_TRUE(source->isPlaying()) << "it loops past the clip's length";
    Lift(0, *carrot);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(WateringCanTest, ARipePlantOrATouchFromAnotherControlStartsNoWatering) {
    game::PlantSeedBase* ripe = PlantCarrot(AheadOfPlayer(1), 25);
    ASSERT_TRUE(ripe->IsReadyToHarvest());
    Press(0, *ripe);
    RunFor(1);
    EXPECT_EQ(Can().CurrentPlant(), nullptr);
    EXPECT_FALSE(Can().IsWatering());
    Lift(0, *ripe);

    // A touch that began over another HUD control never reaches a plant behind it.
    game::PlantSeedBase* carrot = PlantCarrot(AheadOfPlayer(1), 4);
    const Vector2 jump = CentreOf(hud->JumpButton()->gameObject());
    Touch(0, jump, TouchPhase::Began);
    Step();
    Touch(0, OnScreen(*carrot), TouchPhase::Moved);
    RunFor(1);
    EXPECT_FALSE(Can().IsWatering());
    EXPECT_FALSE(carrot->IsWatering());
}

TEST_F(WateringCanTest, GrowthFinishingWhileHeldHidesTheCanAndHoldingOnDoesNotStartAgain) {
    game::PlantSeedBase* carrot = PlantCarrot(AheadOfPlayer(1), 19);
    Press(0, *carrot);
    RunFor(Settings().WaterCanShowDelay + 0.1f);
    ASSERT_TRUE(Can().IsWatering());
    RunFor(0.5f); // a second of growth left, at the bonus speed
    EXPECT_TRUE(carrot->IsReadyToHarvest());
    EXPECT_FALSE(Can().IsWatering());
    EXPECT_EQ(Can().CurrentPlant(), nullptr);
    EXPECT_FALSE(PanelOpen());
    EXPECT_FALSE(carrot->IsWatering()) << "its own speed back";
    RunFor(1);
    EXPECT_FALSE(Can().IsWatering()) << "a new touch-down is needed";
}

// Selecting the shovel mid-watering freezes it: the can stays and the plant keeps the speed last given,
// but no watering frame runs (a speed reset meanwhile stays) until the shovel is deselected.
TEST_F(WateringCanTest, TheShovelSelectedFreezesTheWatering) {
    const game::PlantGrowerSettings& settings = Settings();
    game::PlantSeedBase* carrot = PlantCarrot(AheadOfPlayer(1), 4);
    Press(0, *carrot);
    RunFor(settings.WaterCanShowDelay + settings.WaterCanTweenData.AnimationDuration + 0.1f);
    ASSERT_TRUE(Can().IsWatering());
    const Vector2 shovel = CentreOf(hud->PlayerShovelUISettings().ShovelSelectButton->gameObject());
    auto tapShovel = [&] {
        Touch(1, shovel, TouchPhase::Began);
        Step();
        Touch(1, shovel, TouchPhase::Ended);
        Step();
    };
    tapShovel();
    ASSERT_TRUE(player->GetPlayerShovel().IsActive());
    EXPECT_NEAR(Speed(*carrot), settings.GrowMultiplierBonus, 0.01f) << "the last speed given stays";
    carrot->SetGrowMultiplierToDefault();
    EXPECT_NEAR(Speed(*carrot), 1, 0.01f) << "no watering frame gives it again";
    EXPECT_TRUE(Can().IsWatering());
    EXPECT_EQ(Can().WaterCan()->localScale(), Vector3::one());
    EXPECT_TRUE(PanelOpen());

    tapShovel();
    ASSERT_FALSE(player->GetPlayerShovel().IsActive());
    EXPECT_NEAR(Speed(*carrot), settings.GrowMultiplierBonus, 0.01f) << "the finger still held waters on";
    Lift(0, *carrot);
}

// The plant leaves its row mid-watering: the can lets go at once, and the same object planted again
// from the pool is not watered by the finger still held, nor does its growth reach the can.
TEST_F(WateringCanTest, APlantDugUpOrReturnedToItsPoolIsLetGo) {
    game::PlantSeedBase* carrot = PlantCarrot(AheadOfPlayer(1), 4);
    Press(0, *carrot);
    RunFor(Settings().WaterCanShowDelay + 0.1f);
    ASSERT_TRUE(carrot->IsWatering());
    carrot->RemovePlant();
    EXPECT_EQ(Can().CurrentPlant(), nullptr);
    EXPECT_FALSE(Can().IsWatering());
    EXPECT_FALSE(PanelOpen());
    EXPECT_FALSE(carrot->IsWatering()) << "its own speed back before it goes back to the pool";

    // The row's pool hands the object out again, planted where the finger still is.
    game::PlantSeedBase* again = nullptr;
    for (int i = 0; i < 10 && again != carrot; ++i)
        again = PlantCarrot(AheadOfPlayer(1), 2);
    ASSERT_EQ(again, carrot);
    EXPECT_NEAR(Speed(*again), 1, 0.01f);
    EXPECT_FALSE(Can().IsWatering());
    Lift(0, *again);
}

// A new touch-down while a watering runs (the old finger lifted in the same frame) lets go of the old
// plant first; its later growth finish does not end the watering of the new one.
TEST_F(WateringCanTest, ANewPickLetsGoOfTheOldPlantFirst) {
    game::PlantSeedBase* first = PlantCarrot(AheadOfPlayer(1), 18);
    game::PlantSeedBase* second = PlantCarrot(AheadOfPlayer(-1), 2);
    Press(0, *first);
    RunFor(Settings().WaterCanShowDelay + 0.1f);
    ASSERT_TRUE(first->IsWatering());

    Touch(0, OnScreen(*first), TouchPhase::Ended);
    Touch(1, OnScreen(*second), TouchPhase::Began);
    Step();
    EXPECT_EQ(Can().CurrentPlant(), second);
    EXPECT_FALSE(first->IsWatering());
    EXPECT_FALSE(Outlined(*first));
    EXPECT_NEAR(Speed(*first), 1, 0.01f);

    RunFor(Settings().WaterCanShowDelay + 0.1f);
    ASSERT_TRUE(second->IsWatering());
    RunFor(2); // the first one ripens on its own meanwhile
    ASSERT_TRUE(first->IsReadyToHarvest());
    EXPECT_TRUE(Can().IsWatering());
    EXPECT_EQ(Can().CurrentPlant(), second);
    EXPECT_TRUE(second->IsWatering());
    EXPECT_TRUE(PanelOpen());
    Lift(1, *second);
}

} // namespace player_testing
