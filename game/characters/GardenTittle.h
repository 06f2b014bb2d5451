#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class WorldText;
} // namespace engine

namespace game {

// The name title over a bot's garden: a text in the world.
class GardenTittle : public engine::Component {
public:
    void SetBotName(const std::string& botName);
    engine::WorldText* TittleText() const { return tittleText.Get(); }

    template <class F> static void DeclareFields(F& f);

private:
    engine::Ref<engine::WorldText> tittleText;
};

} // namespace game
