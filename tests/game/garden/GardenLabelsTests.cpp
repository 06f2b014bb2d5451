/*
 * Loads the game's content, builds a label controller from its template and checks the labels it
 * hands out from a pool of eight. Content has to be loaded before the templates can be found, and
 * the controller initialized before a label is asked for. Time passes only in Run, so fades,
 * growth and the percent text depend on the seconds a test asks for.
 */
#include "engine/Engine.h"
#include "engine/content/ContentDatabase.h"
#include "engine/core/Debug.h"
#include "engine/ui/Text.h"
#include "game/garden/GardenLabels.h"
#include "game/garden/PlantSeedBase.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace game;

namespace {
class GardenLabelsTest : public ::testing::Test {
protected:
    std::unique_ptr<Engine> engine;
    GardenUIController* controller = nullptr;
    void SetUp() override {
        std::vector<std::string> errors;
        ASSERT_TRUE(ContentDatabase::Instance().Load(GARDEN_CONTENT_DIR, errors)) << errors.front();
        engine = std::make_unique<Engine>();
        controller = engine->scene().Instantiate<GardenUIController>(
            *Resources::LoadTemplate("Templates/Garden/GardenUIController"));
        controller->Initialize();
    }
    // The engine goes first, because its scene holds objects made from the content that is cleared
    // next.
    void TearDown() override {
        engine.reset();
        ContentDatabase::Instance().Clear();
    }
    void Run(float seconds) {
        // The sum of 0.05f steps is rounded, so a run may take one step more than seconds / 0.05;
        // expectations here need some slack in time.
        for (float t = 0; t < seconds; t += 0.05f) engine->Step(0.05f);
    }
};
} // namespace

TEST_F(GardenLabelsTest, LabelsWaitInactiveAndGoBackOncePerHandOut) {
    ASSERT_EQ(controller->Pool()->FreeObjects().size(), 8u);
    for (GardenUIItem* item : controller->Pool()->FreeObjects()) {
        EXPECT_FALSE(item->gameObject().activeSelf());
        EXPECT_EQ(item->transform().parent(), &controller->transform());
    }
    LogCapture log;
    // The second round sends a label through show, hide and return when the pool has already had
    // one back. The capture starts before both rounds, so an error logged in either fails the
    // test.
    for (int round = 0; round < 2; ++round) {
        GardenUIItem* label = controller->GetFreeItem();
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->gameObject().activeSelf());
        label->Show();
        Run(0.5f);
        label->Hide();
        Run(0.5f);
        EXPECT_FALSE(label->gameObject().activeSelf());
        EXPECT_EQ(controller->Pool()->FreeObjects().size(), 8u) << "round " << round;
    }
    EXPECT_TRUE(log.Errors().empty()) << "a label handed out twice goes back once each time";
}

TEST_F(GardenLabelsTest, ALabelShowsItsPlantAndShrinksWhenThePlantRipens) {
    auto* plant = engine->scene().Instantiate<PlantSeedBase>(*Resources::LoadTemplate("Templates/Plants/PlantSeed"));
    plant->Plant(Resources::Load<PlantData>("Data/PlantsData/Radish"));
    GardenUIItem* label = controller->GetFreeItem();
    label->ProvidePlantInfo(plant);
    EXPECT_TRUE(label->IsOpened);
    auto texts = label->gameObject().GetComponentsInChildren<Text>();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->text, "Radish");
    EXPECT_EQ(texts[1]->text, "0 %");
    Run(5.5f); // about half of the radish's 10 s after its scale-in
    // std::stoi stops at the space, so "50 %" is read as 50. The tolerance of 3 absorbs the
    // scale-in and the rounding of the steps.
    EXPECT_NEAR(std::stoi(texts[1]->text), 50, 3) << "the label follows the percent (a frame behind its plant)";
    EXPECT_NE(texts[1]->text.find(" %"), std::string::npos);
    // 5.5 s and 6 s make 11.5 s, which covers the 10 s of growth and the scale-in before it.
    Run(6);
    EXPECT_TRUE(plant->IsReadyToHarvest());
    EXPECT_EQ(label->transform().localScale(), Vector3::zero()) << "shrunk when the plant ripened";
    EXPECT_TRUE(label->IsOpened) << "it stays open with its plant";
}
