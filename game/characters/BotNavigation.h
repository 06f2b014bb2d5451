#pragma once
#include "game/characters/BotNavigationSettings.h"

namespace game {

class BotMovement;

// Turns a bot's errand into a move point.
class BotNavigation {
public:
    BotNavigation(BotMovement& botMovement, BotNavigationSettings settings);

    void SendToShop();
    void SendToGarden();
    void SendToSellPoint();
    // One of the random points, drawn uniformly.
    void SendToRandomPoint();

    BotNavigationSettings& Settings() { return _settings; }
    const BotNavigationSettings& Settings() const { return _settings; }

private:
    BotMovement* _botMovement;
    BotNavigationSettings _settings;
};

} // namespace game
