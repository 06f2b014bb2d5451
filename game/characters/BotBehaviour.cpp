/*
 * Runs a bot's cycle of roll, walk, arrive and wait. SetNewMovePoint rolls an errand and hands it
 * to the navigation, Tick advances the movement, and the movement's arrival event comes back
 * through ReachedCallback, which draws the wait for that kind of place and runs its callback. The
 * wait and its counter are the state shared by these steps: a roll resets both, an arrival sets
 * the wait, and Tick counts while the agent stands and rolls again once the counter reaches it.
 */
#include "game/characters/BotBehaviour.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/characters/BotGarden.h"
#include "game/characters/BotSettings.h"
#include "game/garden/Garden.h"
#include "game/garden/GardenRow.h"

namespace game {

namespace {

void Play(engine::ParticleSystem* effect) {
    if (effect) effect->Play();
}

bool Holds(const std::vector<engine::Ref<engine::Transform>>& list, const engine::Transform* t) {
    return std::any_of(list.begin(), list.end(), [t](const auto& r) { return r.Is(t); });
}

} // namespace

BotBehaviour::BotBehaviour(const BotSettings& settings, engine::GameObject*, engine::Animator* botAnimator,
                           engine::NavMeshAgent* agent, BotNavigationSettings navigationSettings,
                           BotGarden* garden)
    : _botSettings(&settings), _botGardenSettings(&settings.BotGardenSettings), _botGarden(garden) {
    // Built in order of dependence: the movement is given a raw pointer to the animations
    // controller, and the navigation is given the movement by reference.
    _animationsController = std::make_unique<AnimationsController>(botAnimator);
    _botMovement =
        std::make_unique<BotMovement>(settings.MovementSettings, agent, _animationsController.get());
    _reached = _botMovement->OnMovePointReached.Connect(
        [this](engine::Transform* movePoint) { ReachedCallback(movePoint); });
    // Builds the garden's plant pool, without which Plant refuses every seed.
    if (garden) garden->InitializeGardenSettings(*_botGardenSettings);
    _botNavigation = std::make_unique<BotNavigation>(*_botMovement, std::move(navigationSettings));

    engine::Transform* body = agent ? &agent->transform() : nullptr;
    _shopEmoji = MakeEmoji(settings.ShopEffect, body);
    _sellEmoji = MakeEmoji(settings.SellEffect, body);
    _playerGardenEmoji = MakeEmoji(settings.PlayerGardenEffect, body);
    _plantingEmoji = MakeEmoji(settings.PlantingEffect, body);
}

// At the offset from the bot (not from the world's origin), upright, and carried along from then on. It
// plays only when an arrival asks for it.
engine::ParticleSystem* BotBehaviour::MakeEmoji(const engine::TemplateRef<engine::ParticleSystem>& effect,
                                                engine::Transform* body) const {
    // Without an effect or an agent the emoji stays null, which Play accepts.
    if (!effect || !body) return nullptr;
    engine::GameObject* go = engine::Engine::Current()->scene().Instantiate(
        *effect, body->position() + _botSettings->EffectsOffset, engine::Quaternion::identity(), body);
    auto* particles = go ? go->GetComponent<engine::ParticleSystem>() : nullptr;
    if (particles) particles->Stop();
    return particles;
}

void BotBehaviour::SetNewMovePoint() {
    _currentDelayCounter = 0;
    _currentDelay = _botSettings->StartDelay;
    int r = engine::Random::Range(0, 8);
    // Nothing is sent out on 0, so the StartDelay set above stands as the wait before the next
    // roll.
    if (r == 0) return;
    // An errand has no wait until its arrival draws one; a bot that stops without arriving
    // therefore rolls again on its first standing tick.
    _currentDelay = 0;
    _currentDelayCounter = 0;
    switch (r) {
    case 1:
        _botNavigation->SendToShop();
        break;
    case 2:
        _botNavigation->SendToGarden();
        break;
    case 3:
    case 7:
        _botNavigation->SendToSellPoint();
        break;
    // Rolls 4, 5 and 6 come here: three chances in eight, against two for the sell point and one
    // each for the shop and the garden.
    default:
        _botNavigation->SendToRandomPoint();
        break;
    }
}

void BotBehaviour::Tick() {
    // The arrival comes first: an agent that reached the end of its path short of the point (inside an
    // obstacle, above the mesh) stands still there, and would otherwise roll again before it counted.
    _botMovement->Tick();
    if (!_botMovement->IsAgentMoving()) {
        _currentDelayCounter += engine::Time::deltaTime();
        // With a wait of 2 and frames of 0.5, the fourth standing frame brings the counter to 2
        // and rolls, since equality is enough.
        if (_currentDelay <= _currentDelayCounter) SetNewMovePoint();
    }
    // Developer keys: every bot goes at once; its wait and counter stay as they are.
    if (engine::Input::GetKeyUp("Keypad1")) _botNavigation->SendToShop();
    if (engine::Input::GetKeyUp("Keypad2")) _botNavigation->SendToGarden();
    if (engine::Input::GetKeyUp("Keypad3")) _botNavigation->SendToSellPoint();
}

void BotBehaviour::ReachedCallback(engine::Transform* movePoint) {
    const BotNavigationSettings& nav = _botNavigation->Settings();
    const BotSettings& s = *_botSettings;
    if (!movePoint) return;
    // The first match decides, so a transform listed under two roles counts as the earlier one;
    // one listed under none leaves the wait as it was.
    if (nav.BotGardenTransform.Is(movePoint)) {
        CalculateDelay(s.GardenPointTimeRange);
        GardenCallback();
    } else if (nav.ShopPointTransform.Is(movePoint)) {
        CalculateDelay(s.ShopPointTimeRange);
        ShopPointCallback();
    } else if (nav.SellPointTransform.Is(movePoint)) {
        CalculateDelay(s.SellPointTimeRange);
        SellPointCallback();
    } else if (Holds(nav.PlayerGardensTransform, movePoint)) {
        auto it = std::find_if(nav.PlayerGardens.begin(), nav.PlayerGardens.end(),
                               [movePoint](const Garden* g) { return g->GardenTransform() == movePoint; });
        // The wait is drawn even when no garden in the list owns the transform; the emoji is
        // skipped then.
        CalculateDelay(s.PlayerGardenPointTimeRange);
        if (it != nav.PlayerGardens.end()) PlayerGardenCallback(*it);
    } else if (Holds(nav.RandomPointsList(), movePoint)) {
        CalculateDelay(s.PlayerRandomPointTimeRange);
        RandomPointCallback();
    }
}

void BotBehaviour::GardenCallback() {
    Play(_plantingEmoji.Get());
    int r = engine::Random::Range(0, 11);
    float roll = static_cast<float>(r);
    const BotGardenSettings& g = *_botGardenSettings;
    BotGarden* garden = _botGarden.Get();
    if (!garden) return;
    // Both ends count, and planting is tested first, so it wins where the ranges overlap. With
    // PlantChance 0 to 4 and PlantRemoveChance 5 to 7, a roll of 4 plants, 6 removes or speeds up,
    // and 9 does nothing.
    if (g.PlantChance.x <= roll && roll <= g.PlantChance.y) {
        if (g.PlantSeeds.empty()) return;
        int k = engine::Random::Range(0, static_cast<int>(g.PlantSeeds.size()));
        garden->Plant(g.PlantSeeds[k]);
    } else if (g.PlantRemoveChance.x <= roll && roll <= g.PlantRemoveChance.y) {
        garden->RemovePlant();
    }
}

void BotBehaviour::PlayerGardenCallback(Garden* garden) {
    if (!garden) return;
    const auto& rows = garden->GardenRows();
    bool anyPlants =
        std::any_of(rows.begin(), rows.end(), [](const auto& row) { return row && !row->IsRowEmpty(); });
    if (anyPlants) Play(_playerGardenEmoji.Get());
}

void BotBehaviour::ShopPointCallback() {
    Play(_shopEmoji.Get());
}

void BotBehaviour::SellPointCallback() {
    Play(_sellEmoji.Get());
}

float BotBehaviour::CalculateDelay(engine::Vector2 range) {
    _currentDelay = engine::Random::Range(range.x, range.y);
    return _currentDelay;
}

} // namespace game
