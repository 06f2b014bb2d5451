// The skin pads in the game scene: what walking onto a pad does, and the skins file written and restored.
#include "tests/game/player/PlayerFixture.h"

#include "engine/animation/Animator.h"
#include "engine/content/ContentDatabase.h"
#include "engine/core/Debug.h"
#include "engine/platform/Preferences.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/WorldText.h"
#include "game/economy/PlayerMoney.h"
#include "game/entry/GameEntryPoint.h"
#include "game/frame/BinarySavingSystem.h"
#include "game/player/PlayerBehaviour.h"
#include "game/player/PlayerData.h"
#include "game/shop/PlayerSkinDataSaveLoad.h"
#include "game/shop/SkinChangerController.h"
#include "game/shop/SkinData.h"
#include "tests/support/ContentFolder.h"

#include <optional>
#include <string>
#include <vector>

namespace player_testing {
namespace {

using game::PlayerSkinSaveData;
using game::SkinChangeItem;
using game::SkinData;

using Names = std::vector<std::optional<std::string>>;

// The Play scene after the tutorial, its skin pads in place. The catalogue: Farmer 15$, Robot 40$,
// PumpkinHead 80$, Golden premium (priced 200$, never charged).
class SkinPadsTest : public PlayerContentTest {
protected:
    // Both point into the scene that is loaded now. Open() sets them again, so a pad or a player
    // taken before another Open() belongs to the scene before it.
    game::GameEntryPoint* entry = nullptr;
    game::PlayerBehaviour* player = nullptr;

    // The record has to be there before Open() loads the scene: the game builds its tutorial when
    // the record is missing, and these tests want the pads.
    void SetUp() override {
        PlayerContentTest::SetUp();
        Preferences::SetInt("Tutorial", 1);
        Open();
    }
    void Open() {
        ASSERT_TRUE(engine->LoadSceneNow("Play"));
        entry = engine->scene().FindObjectOfType<game::GameEntryPoint>();
        player = entry->GetPlayerBehaviour();
        ASSERT_NE(entry->GetSkinChangerController(), nullptr);
        Step(5);
    }
    game::SkinChangerController& Pads() const { return *entry->GetSkinChangerController(); }
    // Finds the pad by the name of its skin. An unknown name throws, which gtest reports as a
    // failure of the running test, so callers can use the reference without a check.
    SkinChangeItem& Pad(const char* skin) const {
        for (auto& pad : Pads().SkinItems())
            if (pad->SkinData()->name() == skin) return *pad.Get();
        throw std::runtime_error(std::string("no pad for ") + skin);
    }
    static const SkinData* Skin(const char* name) { return SkinData::FindByName(name); }
    game::PlayerMoney& Money() const { return *player->GetPlayerMoney(); }
    // The balance is emptied first because the wallet is changed by amounts: from 85 to 40 it
    // removes 85, then adds 40.
    void SetBalance(int amount) {
        Money().RemoveMoney(Money().GetCurrentMoneyAmount());
        Money().AddMoney(amount);
    }
    // The avatar walks onto the pad, stays a moment, and leaves it.
    void Enter(SkinChangeItem& pad) {
        // A pad answers to being walked onto, so the avatar has to be off it again at the end;
        // otherwise the next Enter() of the same pad would be no new entry. The run after each of
        // the two moves gives the game time to notice it.
        player->PlayerTransform()->SetPosition(pad.transform().position() + Vector3{0, 0.1f, 0});
        RunFor(0.1f);
        player->PlayerTransform()->SetPosition({0, 0.1f, -6});
        RunFor(0.1f);
    }
    // Past the model change's delay.
    void AwaitModel() { RunFor(Resources::Load<game::PlayerData>("Data/Player/PlayerData")->ChangeModelDelay + 0.1f); }
    // Judges by the model in the scene, not by CurrentSkinData: an animator on RobotModel means
    // Robot. Null stands both for no model and for a model with another name, such as the default
    // one.
    const SkinData* WornModelSkin() const {
        engine::Animator* model = player->ModelAnimator();
        if (!model) return nullptr;
        for (const char* name : {"Farmer", "Robot", "PumpkinHead", "Golden"})
            if (model->gameObject().name() == std::string(name) + "Model") return Skin(name);
        return nullptr;
    }
    static std::optional<PlayerSkinSaveData> File() { return game::BinarySavingSystem::LoadPlayerSkin(); }
    static bool Shown(const Transform* part) { return part && part->gameObject().activeSelf(); }
    static const Transform* Part(const SkinChangeItem& pad, const char* name) { return pad.transform().Find(name); }
    // The flag and the four parts must all agree, so false can mean a locked pad or one whose
    // parts disagree with its flag. The restore test therefore checks Buyed() as well.
    static bool LooksOwned(const SkinChangeItem& pad) {
        return pad.Buyed() && Shown(Part(pad, "BuyedEffect")) && !Shown(Part(pad, "PreviewEffect")) &&
               !Shown(Part(pad, "CostText")) && !Shown(Part(pad, "PremiumBadge"));
    }
    // More than one child would mean that a preview was built again beside the old one. The pad
    // must have a Preview part.
    static int PreviewModels(const SkinChangeItem& pad) { return Part(pad, "Preview")->childCount(); }
};

} // namespace

TEST_F(SkinPadsTest, PadsStandInARowShowingPriceOrBadgeAndLockedWithoutAFile) {
    const auto& pads = Pads().SkinItems();
    ASSERT_EQ(pads.size(), Pads().GetSkinControllerSettings().size());
    for (std::size_t i = 0; i < pads.size(); ++i) {
        const SkinChangeItem& pad = *pads[i];
        SCOPED_TRACE(pad.SkinData()->name());
        EXPECT_EQ(pad.SkinData(), Pads().GetSkinControllerSettings()[i]);
        // Along the area's local z, at the template's own height.
        const auto& settings = *Resources::Load<game::SkinChangerControllerSettings>(
            "Data/Shop/SkinChangerControllerSettings");
        // The X settings run along z here: pad 0 stands at StartXPosition, pad 2 at StartXPosition
        // - 2 * XOffset.
        EXPECT_EQ(pad.transform().localPosition(),
                  (Vector3{0, 0.02f, settings.StartXPosition - settings.XOffset * static_cast<float>(i)}));
        EXPECT_FALSE(pad.Buyed());
        EXPECT_TRUE(Shown(Part(pad, "PreviewEffect")));
        EXPECT_FALSE(Shown(Part(pad, "BuyedEffect")));
        EXPECT_EQ(Shown(Part(pad, "PremiumBadge")), pad.SkinData()->IsPremium);
        EXPECT_EQ(Shown(Part(pad, "CostText")), !pad.SkinData()->IsPremium);
        EXPECT_EQ(PreviewModels(pad), 1);
    }
    EXPECT_EQ(Part(Pad("Robot"), "CostText")->gameObject().GetComponent<WorldText>()->text, "40$");
    EXPECT_EQ(player->CurrentSkinData, nullptr);
    EXPECT_EQ(WornModelSkin(), nullptr) << "the default model";
    EXPECT_FALSE(game::BinarySavingSystem::IsPlayerSkinFileExist());
}

// What walking onto a pad does, by what the skin is and what the player holds.
TEST_F(SkinPadsTest, EnteringAPadTakesItsSkinByOwnershipPremiumAndMoney) {
    struct Case {
        const char* what;
        const char* owned;  // put on before, then another worn over it; null for none
        const char* skin;
        int balance;
        bool takes;
        int balanceAfter;
    };
    const Case cases[] = {
        {"one short of the price", nullptr, "Robot", 39, false, 39},
        {"exactly the price", nullptr, "Robot", 40, true, 0},
        {"more than the price", nullptr, "Farmer", 100, true, 85},
        {"premium, with nothing", nullptr, "Golden", 0, true, 0},
        {"owned already, with nothing", "Robot", "Robot", 0, true, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Restart();
        // Wiping the records and the skins file before Open() keeps one case's money and skins out
        // of the next. DeleteAll() also removes the tutorial record, so that is set again.
        Preferences::DeleteAll();
        Preferences::SetInt("Tutorial", 1);
        game::BinarySavingSystem::DeletePlayerSkinSaves();
        Open();
        std::vector<const SkinData*> ownedBefore;
        // Robot is paid for out of 1000 and Golden put on over it, so Robot is owned but not worn.
        // Without Golden in between, entering Robot again would be the repeat that does nothing.
        if (k.owned) {
            SetBalance(1000);
            Enter(Pad(k.owned));
            Enter(Pad("Golden"));
            ownedBefore = {Skin(k.owned), Skin("Golden")};
        }
        const SkinData* wornBefore = player->CurrentSkinData;
        // Lets the model of the preparing step appear first, so that a model seen later comes from
        // the pad under test.
        AwaitModel();
        SetBalance(k.balance);
        Enter(Pad(k.skin));
        AwaitModel();
        EXPECT_EQ(Money().GetCurrentMoneyAmount(), k.balanceAfter);
        EXPECT_EQ(Preferences::GetInt("Money"), k.balanceAfter);
        SkinChangeItem& pad = Pad(k.skin);
        if (!k.takes) {
            EXPECT_EQ(player->CurrentSkinData, wornBefore);
            EXPECT_EQ(WornModelSkin(), wornBefore);
            EXPECT_FALSE(pad.Buyed());
            EXPECT_TRUE(Shown(Part(pad, "CostText")));
            EXPECT_EQ(File().has_value(), k.owned != nullptr) << "nothing written";
            continue;
        }
        EXPECT_EQ(player->CurrentSkinData, Skin(k.skin));
        EXPECT_EQ(WornModelSkin(), Skin(k.skin)) << "the model swapped after the delay";
        EXPECT_TRUE(LooksOwned(pad));
        EXPECT_EQ(PreviewModels(pad), 1);
        // An owned skin is neither added twice nor moved: Robot then Golden stays in that order
        // although Robot is the one put on last.
        std::vector<const SkinData*> owned = ownedBefore;
        if (!k.owned) owned.push_back(Skin(k.skin));
        EXPECT_EQ(Pads().BuyedSkins(), owned);
        std::optional<PlayerSkinSaveData> file = File();
        ASSERT_TRUE(file);
        // Four slots, one for each skin of the catalogue, empty until filled: after buying Farmer
        // the file holds Farmer and three empty names.
        Names names(4);
        for (std::size_t i = 0; i < owned.size(); ++i)
            names[i] = owned[i]->name();
        EXPECT_EQ(file->SkinsDataNames, names) << "as long as the catalogue, owned first";
        EXPECT_EQ(file->LastSkinDataName, std::optional<std::string>(k.skin));
    }
}

TEST_F(SkinPadsTest, TheSkinJustPutOnDoesNothingAgainAndLeavingDoesNothing) {
    SetBalance(100);
    Enter(Pad("Farmer"));
    AwaitModel();
    engine::Animator* model = player->ModelAnimator();
    // With the file gone, a save made by the second visit would show as a new file.
    game::BinarySavingSystem::DeletePlayerSkinSaves();
    Enter(Pad("Farmer"));
    AwaitModel();
    EXPECT_EQ(player->ModelAnimator(), model) << "no second change";
    EXPECT_EQ(Money().GetCurrentMoneyAmount(), 85);
    EXPECT_FALSE(game::BinarySavingSystem::IsPlayerSkinFileExist()) << "and no write";
    // Another pad clears the flag: walking back onto the first puts its skin on again, at no cost.
    Enter(Pad("Golden"));
    Enter(Pad("Farmer"));
    AwaitModel();
    EXPECT_EQ(WornModelSkin(), Skin("Farmer"));
    EXPECT_EQ(Money().GetCurrentMoneyAmount(), 85);
}

// A skins file written by another catalogue: owned skins past today's pads, a skin no pad sells, names
// this game has no skin for, a full path, and the worn skin missing from the owned list.
TEST_F(SkinPadsTest, TheRestoreKeepsEverySavedSkinAndPutsTheWornOneBackOn) {
    struct Case {
        const char* what;
        Names saved;
        std::optional<std::string> worn;
        std::vector<const char*> owned;       // restored, in order
        std::vector<const char*> ownedLooks;  // pads that show owned
        // Null when the saved worn name has no skin: the default model stays and the file's last
        // name becomes empty.
        const char* wearing;
        Names written;
    };
    // The written list has the restored skins first, then the names that have no skin, then empty
    // slots up to the catalogue's four. In the longer catalogue the second Golden and the null are
    // dropped, Retired and the path move behind Robot, and the five names need no filling.
    // Vanished, known only as the worn name, is kept as a name too, though nothing is worn.
    const Case cases[] = {
        {"A then B, B worn",
         {"Robot", "Farmer", std::nullopt, std::nullopt}, "Farmer",
         {"Robot", "Farmer"}, {"Robot", "Farmer"}, "Farmer",
         {"Robot", "Farmer", std::nullopt, std::nullopt}},
        {"a longer, older catalogue",
         {"Golden", "Retired", "Data/SkinsData/Robot", "PumpkinHead", "Golden", std::nullopt, "Robot", ""},
         "Golden",
         {"Golden", "PumpkinHead", "Robot"}, {"Golden", "PumpkinHead", "Robot"}, "Golden",
         {"Golden", "PumpkinHead", "Robot", "Retired", "Data/SkinsData/Robot"}},
        {"a shorter array, the worn skin not listed",
         {"Farmer"}, "PumpkinHead",
         {"Farmer", "PumpkinHead"}, {"Farmer", "PumpkinHead"}, "PumpkinHead",
         {"Farmer", "PumpkinHead", std::nullopt, std::nullopt}},
        {"a worn name without a skin",
         {"Farmer"}, "Vanished",
         {"Farmer"}, {"Farmer"}, nullptr,
         {"Farmer", "Vanished", std::nullopt, std::nullopt}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Restart();
        // The file must be there before Open(), which restores it. The log has to be captured
        // before Open() too, as the count of owned skins is logged during the restore.
        game::BinarySavingSystem::SavePlayerSkin({k.saved, k.worn});
        LogCapture log;
        Open();
        std::vector<const SkinData*> owned;
        for (const char* name : k.owned)
            owned.push_back(Skin(name));
        EXPECT_EQ(Pads().BuyedSkins(), owned);
        for (const auto& pad : Pads().SkinItems()) {
            bool want = std::find(k.ownedLooks.begin(), k.ownedLooks.end(), pad->SkinData()->name()) !=
                        k.ownedLooks.end();
            EXPECT_EQ(LooksOwned(*pad), want) << pad->SkinData()->name();
            EXPECT_EQ(pad->Buyed(), want) << pad->SkinData()->name();
            EXPECT_EQ(PreviewModels(*pad), 1);
        }
        EXPECT_TRUE(log.Contains("Owned skins: " + std::to_string(owned.size())));
        // Names without a skin are no error. The message is built only on failure, so front() is
        // not called on an empty list.
        EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
        AwaitModel();
        EXPECT_EQ(WornModelSkin(), k.wearing ? Skin(k.wearing) : nullptr);
        std::optional<PlayerSkinSaveData> file = File();
        ASSERT_TRUE(file);
        EXPECT_EQ(file->SkinsDataNames, k.written);
        EXPECT_EQ(file->LastSkinDataName, k.wearing ? std::optional<std::string>(k.wearing) : std::nullopt);
    }
}

// A catalogue that sells fewer skins than the file holds: the others stay owned, and the worn one goes on
// although no pad sells it.
TEST_F(SkinPadsTest, SkinsWithoutAPadStayOwnedAndWorn) {
    game::SkinChangerControllerSettings fewer = *Resources::Load<game::SkinChangerControllerSettings>(
        "Data/Shop/SkinChangerControllerSettings");
    fewer.SkinsData = {Skin("Farmer")};
    game::BinarySavingSystem::SavePlayerSkin({{"Robot", "Farmer"}, "Golden"});
    // The savings are built over the controller and then handed to it, so the controller comes
    // first. It is a second one beside the scene's own and acts on the same player.
    game::SkinChangerController pads(fewer, engine::Instantiate(*fewer.ControllerTemplate), *player);
    game::PlayerSkinDataSaveLoad savings(*player, pads);
    pads.ProvideSavings(savings);
    // The saved order holds, and the worn Golden, missing from the saved names, comes last.
    EXPECT_EQ(pads.BuyedSkins(), (std::vector<const SkinData*>{Skin("Robot"), Skin("Farmer"), Skin("Golden")}));
    EXPECT_TRUE(pads.SkinItems().at(0)->Buyed());
    AwaitModel();
    EXPECT_EQ(WornModelSkin(), Skin("Golden"));
    EXPECT_EQ(File()->SkinsDataNames, (Names{"Robot", "Farmer", "Golden"})) << "longer than the catalogue";
    EXPECT_EQ(File()->LastSkinDataName, "Golden");
}

// One load must report both files, so loading goes on after the first error. Cheat.json lies in
// the right folder with a bad price; Stray.json has a good price in the wrong folder.
TEST(SkinContentTest, ANegativePriceIsRefusedNamingFileAndField) {
    testing_support::ContentFolder c;
    c.Write("Templates/Model.json", R"({"$template": {"name": "Model", "components": [{"type": "Animator"}]}})");
    c.Write("Data/SkinsData/Cheat.json", R"({"$type": "SkinData", "SkinModel": "Templates/Model",
        "SkinModelPreview": "Templates/Model", "SkinCost": -5})");
    c.Write("Data/Elsewhere/Stray.json", R"({"$type": "SkinData", "SkinModel": "Templates/Model",
        "SkinModelPreview": "Templates/Model", "SkinCost": 5})");
    EXPECT_FALSE(c.Load());
    EXPECT_NE(c.ErrorText().find("Data/SkinsData/Cheat.json: SkinCost: expected a price of 0 or more"),
              std::string::npos)
        << c.ErrorText();
    EXPECT_NE(c.ErrorText().find("Data/Elsewhere/Stray.json: expected skins directly in Data/SkinsData/"),
              std::string::npos)
        << c.ErrorText();
    // The database is shared by the tests of the process, so what was loaded here must not stay
    // for the next one.
    engine::ContentDatabase::Instance().Clear();
}

} // namespace player_testing
