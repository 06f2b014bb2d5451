#pragma once
#include "engine/core/Event.h"

namespace game {

class ShopPointItem_UI;

// The seed shop's first purchase, heard across the game: the shop's offer row raises it, the garden rows
// start their hint on it. It lives here, below both, and readers see it where it belongs:
// `ShopPointItem_UI` derives from this class, so `ShopPointItem_UI::OnFirstItemBuy` names this event and
// only the row raises it.
class FirstItemBuySignal {
public:
    // Raised by purchases until "FirstPlantBuy" exists.
    static inline engine::Event<ShopPointItem_UI> OnFirstItemBuy;
};

} // namespace game
