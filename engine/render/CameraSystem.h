#pragma once
#include <vector>

#include "engine/PerEngine.h"

namespace engine {

class Camera;
class FollowCamera;

// The cameras and rigs of one engine (see PerEngine): answers the main camera without searching the
// scene, and moves the rigs last in the frame.
class CameraSystem : public PerEngine<CameraSystem> {
public:
    static constexpr Engine::Stage kStage = Engine::Stage::AfterLateUpdate;

    void Add(Camera* camera) { _cameras.push_back(camera); }
    void Remove(Camera* camera);
    void Add(FollowCamera* rig) { _rigs.push_back(rig); }
    void Remove(FollowCamera* rig);

    Camera* Main() const;
    void Run(const FrameTime& frame);

private:
    std::vector<Camera*> _cameras;
    std::vector<FollowCamera*> _rigs;
};

} // namespace engine
