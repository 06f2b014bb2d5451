// The plant info panel on the HUD: closed until a plant is given, then its name, whole percent and bar
// follow the plant, with the plant's outline on while it is shown.
#include "tests/game/player/PlantCareFixture.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frame/Screen_UI.h"
#include "game/player/PlayerPlantsInfoProvider.h"

namespace player_testing {
namespace {

class PlantInfoPanelTest : public PlantCareTest {
protected:
    game::PlayerPlantsInfoProvider& Panel() const { return player->PlantsInfoProvider(); }
    game::Screen_UI& Screen() const { return *hud->InfoScreen(); }
    const std::string& Percent() const { return hud->PlantProgressText()->text; }
    float Bar() const { return hud->PlantProgressSliderImage()->fillAmount(); }
    // The grow counter set so the plant stands at this share of its 20 s.
    static void SetProgress(game::PlantSeedBase& plant, float share) {
        plant.InitializeGrowTime(share * 20 - plant.GetGrowTime());
    }
};

} // namespace

TEST_F(PlantInfoPanelTest, ThePlayerHandsTheHudPanelToTheSettings) {
    const auto& settings = Resources::Load<game::PlayerData>("Data/Player/PlayerData")->PlantInfoSettings;
    EXPECT_EQ(settings.PlantNameText.Get(), hud->PlantNameText());
    EXPECT_EQ(settings.PlantProgressText.Get(), hud->PlantProgressText());
    EXPECT_EQ(settings.PlantProgressSliderImage.Get(), hud->PlantProgressSliderImage());
    EXPECT_EQ(settings.InfoScreen.Get(), hud->InfoScreen());
    // Laid out in the window, at the top between the money and the settings button.
    Screen().Show();
    const Vector2 centre = CentreOf(Screen().gameObject());
    EXPECT_NEAR(centre.x, 640, 1);
    EXPECT_GT(centre.y, 360);
}

TEST_F(PlantInfoPanelTest, ClosedUntilAPlantIsGivenThenFollowsItInWholePercents) {
    Step(10);
    EXPECT_FALSE(Screen().IsOpened) << "before the first watering the frame's hide changes nothing";
    EXPECT_FALSE(Screen().gameObject().activeSelf());

    game::PlantSeedBase* carrot = PlantCarrot(AheadOfPlayer(), 0);
    SetProgress(*carrot, 0.33f);
    Panel().ProvidePlantInfo(carrot);
    EXPECT_TRUE(Screen().IsOpened);
    EXPECT_TRUE(Outlined(*carrot));
    // The panel ticks with the player, before the plant's own growth step of the frame.
    Step(2);
    EXPECT_EQ(hud->PlantNameText()->text, "Carrot");
    EXPECT_EQ(Percent(), "33%");
    EXPECT_EQ(Bar(), 0.33f);
    // The plant grows on, but the bar moves only with the whole percent.
    Step(3);
    EXPECT_GT(carrot->GetGrowTime(), 0.33f * 20);
    EXPECT_EQ(Bar(), 0.33f);
    SetProgress(*carrot, 0.343f);
    Step(2);
    EXPECT_EQ(Percent(), "34%");
    EXPECT_EQ(Bar(), 0.34f);
}

TEST_F(PlantInfoPanelTest, ClosingKeepsThePlantButTurnsItsOutlineOffAndAnotherPlantTakesTheOutline) {
    game::PlantSeedBase* first = PlantCarrot(AheadOfPlayer(), 2);
    game::PlantSeedBase* second = PlantCarrot(AheadOfPlayer(0.6f), 10);
    Panel().ProvidePlantInfo(first);
    Step();
    Panel().HidePlantInfo();
    EXPECT_FALSE(Screen().IsOpened);
    EXPECT_FALSE(Outlined(*first));
    EXPECT_EQ(Panel().CurrentPlant(), first);
    const std::string shown = Percent();
    RunFor(1);
    EXPECT_EQ(Percent(), shown) << "a closed panel does not follow its plant";
    EXPECT_FALSE(Screen().gameObject().activeSelf()) << "the fade out ended";

    Panel().ProvidePlantInfo(first);
    Panel().ProvidePlantInfo(second);
    EXPECT_FALSE(Outlined(*first)) << "one plant is outlined at a time";
    EXPECT_TRUE(Outlined(*second));
    SetProgress(*second, 0.5f);
    Step(2);
    EXPECT_EQ(Percent(), "50%");
}

TEST_F(PlantInfoPanelTest, APlantThatIsGoneClosesThePanel) {
    game::PlantSeedBase* carrot = PlantCarrot(AheadOfPlayer(), 2);
    Panel().ProvidePlantInfo(carrot);
    Step();
    Destroy(&carrot->gameObject());
    Step();
    EXPECT_FALSE(Screen().IsOpened);
    EXPECT_EQ(Panel().CurrentPlant(), nullptr);
}

} // namespace player_testing
