/*
 * Matches each bought seed against the authored one and, on the first match, runs the store's
 * two-step review flow: request the info, then launch the prompt with it. Both steps answer
 * through callbacks that check whether this object still lives.
 */
#include "game/services/Review.h"

#include "engine/content/Content.h"
#include "engine/core/Debug.h"
#include "game/economy/PlantSeedData.h"
#include "game/frame/SingleInstance.h"

namespace game {

ENGINE_REGISTER_COMPONENT(Review);

Review* Review::Instance() { return SingleInstance<Review>::Get(); }

void Review::Awake() { SingleInstance<Review>::Take(this); }

void Review::OnReview(const PlantSeedData* boughtSeed) {
    // The comparison is by address, so the caller must pass the same seed asset the field refers
    // to.
    if (_showed || !boughtSeed || boughtSeed != plantSeedItemToShowReview) return;
    OpenReview();
    _showed = true;
    engine::Debug::Log("ReviewAsked");
}

void Review::OpenReview() {
    engine::LifeWatch alive = Life().Watch();
    engine::ReviewService::Instance().RequestReviewFlow([this, alive](bool ok, engine::ReviewInfo info) {
        // A failed request ends the flow; the prompt is not asked for again by this object.
        if (!ok || !alive.Alive()) return;
        // Held from the launch until the flow reports its end, then released.
        _playReviewInfo = info;
        engine::ReviewService::Instance().LaunchReviewFlow(info, [this, alive] {
            if (alive.Alive()) _playReviewInfo.reset();
        });
    });
}

} // namespace game
