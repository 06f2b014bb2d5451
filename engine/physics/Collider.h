#pragma once
#include <cstdint>
#include <memory>

#include "engine/content/Fields.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace engine {

class PhysicsWorld;
namespace physics_detail {
struct Body;
}

// What a collider looks like before the transform's scale is applied.
struct ColliderShape {
    enum class Kind : std::uint8_t { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    // Capsules of character controllers stay upright whatever the transform's rotation.
    bool upright = false;
    Vector3 center;
    // Box: full size; sphere: radius in x; capsule: radius in x, height (end to end, along y) in y.
    Vector3 dims;
    bool operator==(const ColliderShape&) const = default;
};

// A volume on an object in the engine's collision world. It is in the world while it is enabled on an
// active object (inactive objects and disabled colliders leave it at once) and sits where the object's
// transform puts it: position, rotation and lossy scale, followed by every query (see Physics).
// Its layer is the object's layer; `isTrigger` makes it a zone that reports enter and exit instead of
// stopping character controllers.
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool isTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool value);
    // Centre in the object's local space.
    Vector3 center() const { return _center; }
    void SetCenter(Vector3 value);

    // In its engine's collision world now.
    bool InWorld() const { return _world != nullptr; }
    virtual ColliderShape Shape() const = 0;

    void OnEnable() override;
    void OnDisable() override;

    static void DeclareFields(Fields<Collider>& f);

protected:
    // Applies a changed size at once (and lets the next query see it even when set directly).
    void ShapeChanged();

    bool _isTrigger = false;
    bool _canBeTrigger = true;
    Vector3 _center;

private:
    friend class PhysicsWorld;
    friend class CharacterController;

    PhysicsWorld* _world = nullptr;
    std::unique_ptr<physics_detail::Body> _body;
    // Order of first joining a collision world; queries list colliders by it.
    std::uint64_t _serial = 0;
};

class BoxCollider : public Collider {
public:
    Vector3 size() const { return _size; }
    void SetSize(Vector3 value) {
        _size = value;
        ShapeChanged();
    }
    ColliderShape Shape() const override;
    static void DeclareFields(Fields<BoxCollider>& f);

private:
    Vector3 _size = Vector3::one();
};

// Scaled by the largest of the three scale factors.
class SphereCollider : public Collider {
public:
    float radius() const { return _radius; }
    void SetRadius(float value) {
        _radius = value;
        ShapeChanged();
    }
    ColliderShape Shape() const override;
    static void DeclareFields(Fields<SphereCollider>& f);

private:
    float _radius = 0.5f;
};

// A capsule's size: radius and height (end to end, along y). Capsule colliders and character controllers
// share it; a height below twice the radius gives a sphere.
class CapsuleShapedCollider : public Collider {
public:
    float radius() const { return _radius; }
    void SetRadius(float value) {
        _radius = value;
        ShapeChanged();
    }
    float height() const { return _height; }
    void SetHeight(float value) {
        _height = value;
        ShapeChanged();
    }

protected:
    float _radius = 0.5f;
    float _height = 2.0f;
};

// Along the object's local y axis. The radius scales with the larger of x and z, the height with y.
class CapsuleCollider : public CapsuleShapedCollider {
public:
    ColliderShape Shape() const override;
    static void DeclareFields(Fields<CapsuleCollider>& f);
};

} // namespace engine
