#pragma once
#include "engine/math/Vector.h"
#include "engine/navigation/NavMeshSource.h"

namespace engine {
class GameObject;
class Scene;
} // namespace engine

namespace testing_support {

// A box collider flagged for the navigation mesh: the building block of the test levels.
engine::GameObject* NavBox(engine::Scene& scene, const char* name, engine::Vector3 center, engine::Vector3 size,
                           engine::NavMeshArea area);

} // namespace testing_support
