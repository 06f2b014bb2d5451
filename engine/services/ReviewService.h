#pragma once
#include <functional>
#include <memory>

namespace engine {

// What a granted review request hands to the launch; opaque to the game.
struct ReviewInfo {
    int id = 0;
};

// The store's in-app review API: request a flow, then launch it with the request's result. Results
// arrive through the main-thread dispatcher on a later frame, never inside the call.
class IReviewService {
public:
    virtual ~IReviewService() = default;
    // ok false: the request failed and there is nothing to launch.
    virtual void RequestReviewFlow(std::function<void(bool ok, ReviewInfo info)> done) = 0;
    virtual void LaunchReviewFlow(ReviewInfo info, std::function<void()> done) = 0;
};

// How the local stand-in answers; a run reads it from services.json.
struct ReviewSettings {
    bool requestFails = false;
};

// Logs "Review prompt shown" where the store would show its prompt.
class LocalReviewService final : public IReviewService {
public:
    explicit LocalReviewService(ReviewSettings settings = {}) : _settings(settings) {}
    void RequestReviewFlow(std::function<void(bool ok, ReviewInfo info)> done) override;
    void LaunchReviewFlow(ReviewInfo info, std::function<void()> done) override;

    const ReviewSettings& Settings() const { return _settings; }
    int Requests() const { return _requests; }
    int Launches() const { return _launches; }

private:
    ReviewSettings _settings;
    int _requests = 0;
    int _launches = 0;
};

// The game's review API. Starts as a LocalReviewService with default settings.
class ReviewService {
public:
    static IReviewService& Instance();
    // Null puts a default LocalReviewService back.
    static void SetInstance(std::unique_ptr<IReviewService> instance);
    static void Reset() { SetInstance(nullptr); }
};

} // namespace engine
