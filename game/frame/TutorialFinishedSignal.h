#pragma once
#include "engine/core/Event.h"

namespace game {

class TutorialController;

// The end of the guided first play-through, heard across the game: the ad placements and the game scene's
// entry object go on from it. It lives on the lowest floor so that every area may listen, and readers see it
// where it belongs: `TutorialController` derives from this class, so `TutorialController::OnTutorialFinished`
// names this event and only the tutorial raises it.
class TutorialFinishedSignal {
public:
    static inline engine::Event<TutorialController> OnTutorialFinished;
};

} // namespace game
