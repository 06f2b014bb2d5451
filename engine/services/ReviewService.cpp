/*
 * Simulates the store's review flow by counting calls and posting the answers, and holds the one
 * review service the game uses. The posted callbacks capture no service pointer and have no owner,
 * so they run even if the service has been replaced meanwhile.
 */
#include "engine/services/ReviewService.h"

#include "engine/core/Debug.h"
#include "engine/services/MainThreadDispatcher.h"

namespace engine {
namespace {

std::unique_ptr<IReviewService>& Slot() {
    static std::unique_ptr<IReviewService> instance;
    return instance;
}

} // namespace

void LocalReviewService::RequestReviewFlow(std::function<void(bool ok, ReviewInfo info)> done) {
    int id = ++_requests;
    bool ok = !_settings.requestFails;
    MainThreadDispatcher::Post([done = std::move(done), ok, id] {
        if (!ok)
            Debug::Log("Review service: the review flow request failed (services.json: requestFails)");
        // Granted ids start at 1, because the counter is incremented before use; 0 accompanies a
        // failure.
        if (done) done(ok, ReviewInfo{ok ? id : 0});
    });
}

void LocalReviewService::LaunchReviewFlow(ReviewInfo, std::function<void()> done) {
    ++_launches;
    MainThreadDispatcher::Post([done = std::move(done)] {
        Debug::Log("Review prompt shown");
        if (done) done();
    });
}

IReviewService& ReviewService::Instance() {
    auto& s = Slot();
    if (!s) s = std::make_unique<LocalReviewService>();
    return *s;
}

// Destroys the previous service, so references obtained from Instance() must not be kept across
// this call.
void ReviewService::SetInstance(std::unique_ptr<IReviewService> instance) {
    Slot() = std::move(instance);
}

} // namespace engine
