#pragma once
#include "engine/content/Fields.h"
#include "engine/math/Color.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace engine {

class CameraSystem;

// A perspective view from its object's position along its forward. Screen coordinates are pixels of
// `Screen` with the origin at the bottom left, y up.
class Camera : public Component {
public:
    // Vertical, in degrees.
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    // Candidate for `main()`.
    bool isMain = true;

    // The first active, enabled camera marked main, in the order the cameras woke; null when none.
    static Camera* main();

    // From the near plane through the screen point, unit direction.
    Ray ScreenPointToRay(Vector2 screen) const;
    // Screen pixels of a world point; z is its depth in world units in front of the camera
    // (negative behind it).
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // Width over height of the screen.
    static float aspect();

    Vector3 position() const;
    Vector3 forward() const;

    void Awake() override;
    void OnDestroy() override;

    static void DeclareFields(Fields<Camera>& f);

private:
    CameraSystem* _system = nullptr;
};

} // namespace engine
