#pragma once
#include <string>

#include "engine/scene/Component.h"

namespace game {

// Beside a Button: each press opens the game's own page in the store and reports the press.
class GameSelfLink : public engine::Component {
public:
    void Start() override;
    void IdeasButton();

    // https://<store host>/store/apps/details?id=<application identifier>
    static std::string StorePageUrl();

    template <class F>
    static void DeclareFields(F& f) {
        f.Optional("_iOSUrl", &GameSelfLink::_iOSUrl);
    }

private:
    // Authored for another platform; nothing reads it here.
    std::string _iOSUrl;
};

} // namespace game
