// The defender as a target: its health, its one death, and its removal by the hire menu.
#include "engine/navigation/NavMeshAgent.h"
#include "engine/render/ParticleSystem.h"
#include "game/characters/DefenderPlantsFinder.h"
#include "tests/game/characters/DefenderFixture.h"

using namespace defender_testing;

namespace {

class DefenderBehaviourTest : public DefenderFixture {
protected:
    // One shared list, so the order between the different events can be compared and not just
    // their number.
    std::vector<std::string> events;

    void Listen(DefenderBehaviour* defender) {
        defender->OnDamage.Subscribe([this] { events.push_back("damage"); });
        defender->OnDefenderKilled.Subscribe([this](DefenderBehaviour*) { events.push_back("killed"); });
        defender->OnDead.Subscribe([this] { events.push_back("dead"); });
    }
    // Finds the effect by its child name, which has to match the children in the fixture's
    // Defender template.
    static bool Playing(DefenderBehaviour* d, const char* effect) {
        return d->transform().Find(effect)->gameObject().GetComponent<ParticleSystem>()->isPlaying();
    }
};

} // namespace

// Health starts at 10 and is not held at zero: three hits of 4 leave 6, 2 and -2. The third
// reports its damage first and then the death, to the killed listeners before the dead ones.
TEST_F(DefenderBehaviourTest, HitsLowerItsHealthPastZeroAndItDiesOnceKilledBeforeDead) {
    DefenderBehaviour* defender = Hire({0, 0, 0});
    Listen(defender);
    EXPECT_FLOAT_EQ(defender->GetStartHealth(), 10);
    const float healths[] = {6, 2, -2};
    for (float health : healths) {
        defender->ApplyDamage(4);
        EXPECT_FLOAT_EQ(defender->GetCurrentHealth(), health);
        EXPECT_TRUE(Playing(defender, "Hit"));
    }
    EXPECT_EQ(events, (std::vector<std::string>{"damage", "damage", "damage", "killed", "dead"}));
    EXPECT_TRUE(defender->IsDead());
    EXPECT_EQ(StateOf(defender), "Death");
    EXPECT_TRUE(Playing(defender, "Dead"));
    EXPECT_FALSE(defender->GetAgent()->enabled());

    // Dead already: a hit still counts, a second death says nothing.
    defender->transform().Find("Dead")->gameObject().GetComponent<ParticleSystem>()->Stop();
    // Emptied so the list holds only what happens after death. The effect was stopped for the same
    // reason: if it played now, the second death would have started it. The hit takes health from
    // -2 to -6.
    events.clear();
    defender->ApplyDamage(4);
    defender->Dead();
    EXPECT_EQ(events, (std::vector<std::string>{"damage"}));
    EXPECT_FLOAT_EQ(defender->GetCurrentHealth(), -6);
    EXPECT_FALSE(Playing(defender, "Dead"));

    Ref<DefenderBehaviour> alive(defender);
    // The shrink lasts 0.5 s in the fixture's content, so 0.6 s is enough to see the defender
    // gone.
    Run(0.6f);
    EXPECT_FALSE(alive) << "shrunk away";
}

// Removal gives the plant back in the same call, while the defender itself disappears on the next
// frame. None of the damage, killed and dead events is raised, unlike in a death.
TEST_F(DefenderBehaviourTest, RemovedItLetsGoOfItsPlantAndGoesWithoutAWord) {
    PlantSeedBase* plant = PlantKale({3, 0, 0});
    // The kale is 3 away, inside the search range of 6, so the defender finds it and walks over.
    DefenderBehaviour* defender = HireUntil({0, 0, 0}, "Grow");
    Listen(defender);
    engine().Step(kDt);
    ASSERT_TRUE(plant->IsWatering());
    Ref<DefenderBehaviour> alive(defender);
    defender->RemoveDefender();
    EXPECT_FALSE(plant->IsWatering()) << "its own speed back";
    EXPECT_FALSE(DefenderPlantsFinder::IsTended(plant));
    engine().Step(kDt);
    EXPECT_FALSE(alive);
    EXPECT_TRUE(events.empty());
    // Growth is measured over one frame after the removal. It has to equal the frame time; a plant
    // still tended would gain 3 times as much.
    float before = plant->GetGrowTime();
    engine().Step(kDt);
    EXPECT_NEAR(plant->GetGrowTime() - before, kDt, 1e-4f);

    // The plant's later events reach nothing of the defender (freed: the sanitizer build would see it).
    plant->RemovePlant();
    // One more frame lets work started by the plant's removal run as well.
    engine().Step(kDt);
}
