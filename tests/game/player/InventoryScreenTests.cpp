/*
 * Checks that the inventory panel and the hot-swap bar mirror a PlayerInventory. Changes are made
 * on the inventory, which the screen was given at construction, and the tests then read the cells'
 * texts, the bar's visibility and the selection. Going the other way, choosing a cell reaches the
 * inventory before it reaches the listeners of the selection event. No save adapter is attached,
 * so the bag starts empty and what a test puts in stays in memory.
 */
#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Random.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/PlantData.h"
#include "game/economy/PlantSeedData.h"
#include "game/frame/Screen_UI.h"
#include "game/player/PlayerInventory.h"
#include "game/player/PlayerInventoryUI.h"
#include "tests/support/GameContentTest.h"

#include <string>
#include <vector>

using namespace engine;
using namespace game;

namespace {

// The game's inventory panel and hot-swap bar on a canvas, as the HUD holds them.
class InventoryScreenTest : public testing_support::GameContentTest {
protected:
    // Declared before the screen that is built from it, as is the inventory, so both are still
    // alive when the screen is destroyed.
    PlayerInventoryUISettings settings;
    PlayerInventory inventory;
    std::unique_ptr<PlayerInventory_UI> screen;
    Button* inventoryButton = nullptr;
    AudioSource* source = nullptr;
    GameObject* bar = nullptr;
    const PlantSeedData* carrotSeed = nullptr;
    const PlantData* carrot = nullptr;

    // Builds by hand the small part of the HUD that the screen needs: a canvas, the panel, the
    // bar, a button and an audio source. The bar serves both as the object that is shown or hidden
    // and as the parent of its cells.
    void SetUp() override {
        GameContentTest::SetUp();
        Screen::SetSize(1280, 720);
        GameObject* hud = engine->scene().CreateGameObject("HUD");
        hud->AddComponent<Canvas>();
        auto* panel = engine->scene().Instantiate<Screen_UI>(
            *Resources::LoadTemplate("Templates/Player/InventoryScreen"), &hud->transform());
        bar = engine::Instantiate(*Resources::LoadTemplate("Templates/Player/HotSwapBar"), &hud->transform());
        settings.InventoryParent = panel;
        settings.InventoryItemsParent = RectTransform::Of(panel->gameObject());
        settings.HotSwapParent = RectTransform::Of(*bar);
        settings.HotSwapItemsParent = RectTransform::Of(*bar);
        settings.InventoryItemTemplate =
            TemplateRef<PlayerInventoryItem_UI>(Resources::LoadTemplate("Templates/Player/InventoryItem"));
        settings.AudioSourceVolume = 0.5f;
        settings.InventoryOpenClip = Resources::Load<AudioClip>("Audio/Click");
        GameObject* button = engine->scene().CreateGameObject("InventoryButton", &hud->transform());
        button->AddComponent<RectTransform>();
        button->AddComponent<Image>();
        inventoryButton = button->AddComponent<Button>();
        source = hud->AddComponent<AudioSource>();
        // The screen is created before the inventory is initialised, so it is already in place
        // when the inventory starts.
        screen = std::make_unique<PlayerInventory_UI>(settings, inventoryButton, nullptr, inventory, source);
        inventory.Initialize(nullptr);
        carrotSeed = Resources::Load<PlantSeedData>("Data/SeedData/CarrotSeed");
        carrot = Resources::Load<PlantData>("Data/PlantsData/Carrot");
    }
    // The screen holds pointers to scene objects, so it is destroyed while they still exist,
    // before the base fixture takes the rest down.
    void TearDown() override {
        screen.reset();
        GameContentTest::TearDown();
    }
    // Gives each cell as "name|weight" in list order, so one comparison covers order, names and
    // labels. Seeds show their count in the Weight text; a blank one leaves the bar at the end, as
    // in "Carrot Seed|".
    std::vector<std::string> Texts(const std::vector<Ref<PlayerInventoryItem_UI>>& cells) const {
        std::vector<std::string> out;
        for (const auto& c : cells) {
            Text* weight = c->transform().Find("Weight")->gameObject().GetComponent<Text>();
            Text* name = c->transform().Find("Name")->gameObject().GetComponent<Text>();
            out.push_back(name->text + "|" + weight->text);
        }
        return out;
    }
    // Takes the route for saved items, which accepts a weight directly, so no plant has to be
    // grown. The cost of 1 plays no part in these tests.
    void AddPlant(float weight) { inventory.LoadSavedItems(carrot, weight, 1); }
};

} // namespace

TEST_F(InventoryScreenTest, EachEntryHasACellInThePanelAndOneInTheBar) {
    EXPECT_FALSE(bar->activeSelf()) << "until the first cell the bar keeps its authored visibility";
    inventory.AddItem(carrotSeed);
    EXPECT_TRUE(bar->activeSelf());
    EXPECT_EQ(Texts(screen->InventoryItems()), (std::vector<std::string>{"Carrot Seed|"}))
        << "a new stack shows no count";
    inventory.AddItem(carrotSeed);
    EXPECT_EQ(Texts(screen->InventoryItems()), (std::vector<std::string>{"Carrot Seed|x2"}));
    EXPECT_EQ(Texts(screen->HotSwapItems()), (std::vector<std::string>{"Carrot Seed|x2"}));
    PlantSeedItemRef stack = inventory.PlantSeedItems()[0];
    inventory.RemoveItem(stack);
    // A stack that has shrunk back to one shows x1, unlike a new stack of one, whose label is
    // blank: the count is written on an update and not on the first add.
    EXPECT_EQ(Texts(screen->HotSwapItems()), (std::vector<std::string>{"Carrot Seed|x1"}));

    AddPlant(1.37f);
    AddPlant(0.5f);
    // The cells are now the seed, the 1.37 kg plant and the 0.5 kg plant, so index 2 is the
    // lighter one. Removing the other plant moves this cell to index 1, and comparing pointers
    // proves it is the same cell and not a rebuilt one.
    PlayerInventoryItem_UI* kept = screen->InventoryItems()[2].Get();
    inventory.RemoveItem(inventory.PlantItems()[0]);
    EXPECT_EQ(Texts(screen->InventoryItems()), (std::vector<std::string>{"Carrot Seed|x1", "Carrot|0.5 kg"}));
    EXPECT_EQ(screen->InventoryItems()[1].Get(), kept) << "the cells of the other plant of that kind stay";
    inventory.RemoveItem(stack);
    inventory.RemoveAllPlantItems();
    // A frame of zero length passes before the children are counted, without moving any timer on.
    engine->Step(0);
    EXPECT_TRUE(screen->InventoryItems().empty());
    EXPECT_TRUE(screen->HotSwapItems().empty());
    EXPECT_FALSE(bar->activeSelf()) << "the last one leaving hides the bar";
    EXPECT_EQ(settings.InventoryItemsParent->transform().childCount(), 0) << "the cells are destroyed";
}

TEST_F(InventoryScreenTest, ChoosingACellClosesThePanelAndTellsTheInventoryFirst) {
    AddPlant(1.0f);
    inventory.AddItem(carrotSeed);
    std::vector<std::string> heard;
    screen->OnInventoryItemSelected.Subscribe([&](PlayerInventoryItem_UI* cell) {
        heard.push_back(cell->PlantItem() ? "plant" : "seed");
        heard.push_back(inventory.CurrentPlantItem ? "inventory knows" : "inventory has none");
    });
    screen->InteractInventory();
    ASSERT_TRUE(screen->InventoryScreen()->IsOpened);
    PlayerInventoryItem_UI* seedCell = screen->InventoryItems()[1].Get();
    seedCell->OnItemSelect();
    EXPECT_TRUE(seedCell->IsSelected());
    EXPECT_FALSE(screen->InventoryScreen()->IsOpened);
    PlayerInventoryItem_UI* plantBarCell = screen->HotSwapItems()[0].Get();
    plantBarCell->OnItemSelect();
    // The second entry of each pair is read inside the event. For the plant the inventory already
    // holds the choice at that moment, so a listener may rely on CurrentPlantItem.
    EXPECT_EQ(heard, (std::vector<std::string>{"seed", "inventory has none", "plant", "inventory knows"}));
    EXPECT_FALSE(seedCell->IsSelected()) << "a new choice deselects the others";
    EXPECT_EQ(inventory.CurrentPlantItem, inventory.PlantItems()[0]);

    heard.clear();
    // This is the panel's cell for the plant already chosen in the bar. It marks itself as
    // selected but raises no event and leaves the bar cell's mark alone, so both end up selected.
    screen->InventoryItems()[0]->OnItemSelect();
    EXPECT_TRUE(heard.empty()) << "a plant's panel cell chooses nothing";
    EXPECT_TRUE(screen->InventoryItems()[0]->IsSelected());
    EXPECT_TRUE(plantBarCell->IsSelected());
}

TEST_F(InventoryScreenTest, TheInventoryButtonOpensAndClosesWithASoundEachTime) {
    EXPECT_FALSE(source->playOnAwake);
    EXPECT_FLOAT_EQ(source->volume, 0.5f);
    // Listens from here on, so the two entries counted below come from the two button actions: one
    // on opening, one on closing.
    AudioLog sounds;
    screen->InteractInventory();
    EXPECT_TRUE(screen->InventoryScreen()->IsOpened);
    screen->InteractInventory();
    EXPECT_FALSE(screen->InventoryScreen()->IsOpened);
    EXPECT_EQ(sounds.Entries().size(), 2u);
}

TEST_F(InventoryScreenTest, WeightTexts) {
    struct Case {
        float kilograms;
        const char* text;
    };
    // Weights are rounded to two decimals and trailing zeros are dropped. 0.125 and 0.375 are
    // exact in binary, so they are true ties and go to the even digit, 0.12 and 0.38. 1.005f is
    // stored slightly below 1.005, so it rounds to 1.00 and prints as 1.
    const Case cases[] = {{1.37f, "1.37 kg"},  {1.5f, "1.5 kg"}, {2.0f, "2 kg"},   {0.125f, "0.12 kg"},
                          {0.375f, "0.38 kg"}, {1.005f, "1 kg"}, {0.004f, "0 kg"}, {12.349f, "12.35 kg"}};
    for (const Case& c : cases)
        EXPECT_EQ(PlayerInventoryItem_UI::WeightText(c.kilograms), c.text) << c.kilograms;
}
