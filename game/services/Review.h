#pragma once
#include <optional>

#include "engine/scene/Component.h"
#include "engine/services/ReviewService.h"

namespace game {

class PlantSeedData;

// Asks the store for its rating prompt once, when the player buys the chosen seed.
class Review : public engine::Component {
public:
    // The live object, or null when the scene holds none.
    static Review* Instance();

    void Awake() override;
    // After each purchase, with the seed of the bought offer (the shop hands over its row's seed, so the
    // services need not know the shop).
    void OnReview(const PlantSeedData* boughtSeed);
    void OpenReview();

    bool Showed() const { return _showed; }

    template <class F> static void DeclareFields(F& f) {
        f.Field("plantSeedItemToShowReview", &Review::plantSeedItemToShowReview);
    }

private:
    const PlantSeedData* plantSeedItemToShowReview = nullptr;
    std::optional<engine::ReviewInfo> _playReviewInfo;
    bool _showed = false;
};

} // namespace game
