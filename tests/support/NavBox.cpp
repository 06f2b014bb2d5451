/*
 * Assembles one scene object whose transform holds the place, whose collider holds the size and
 * whose navigation source holds the area.
 */
#include "tests/support/NavBox.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace testing_support {

engine::GameObject* NavBox(engine::Scene& scene, const char* name, engine::Vector3 center, engine::Vector3 size,
                           engine::NavMeshArea area) {
    engine::GameObject* go = scene.CreateGameObject(name);
    go->transform().SetPosition(center);
    // Only the size is set here; `center` went to the transform.
    go->AddComponent<engine::BoxCollider>()->SetSize(size);
    go->AddComponent<engine::NavMeshSource>()->area = area;
    return go;
}

} // namespace testing_support
