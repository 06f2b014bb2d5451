#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace engine {

// What changed of a watched transform (Transform::SetWatcher).
enum class TransformChange {
    Placement,  // its own local position, rotation or scale was written, or its parent changed
    Children,   // a child was added, taken away, reordered or destroyed
    Components, // a component of its object was destroyed
};

// Told of the changes of a transform it watches; the UI's layout keeps what it worked out until then.
class ITransformWatcher {
public:
    virtual void OnTransformChanged(TransformChange change) = 0;

protected:
    ~ITransformWatcher() = default;
};

// Placement in the hierarchy. World values are computed from the parent chain on demand.
class Transform : public Component {
public:
    Vector3 localPosition() const { return _localPosition; }
    Quaternion localRotation() const { return _localRotation; }
    Vector3 localScale() const { return _localScale; }
    void SetLocalPosition(Vector3 p) {
        _localPosition = p;
        Changed();
    }
    void SetLocalRotation(Quaternion q) {
        _localRotation = q.Normalized();
        Changed();
    }
    void SetLocalScale(Vector3 s) {
        _localScale = s;
        Changed();
    }
    Vector3 localEulerAngles() const { return _localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    // Product of the scales up the chain (exact without rotated non-uniform parents).
    Vector3 lossyScale() const;
    void SetPosition(Vector3 world);
    void SetRotation(Quaternion world);
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    void SetPositionAndRotation(Vector3 p, Quaternion q) {
        SetPosition(p);
        SetRotation(q);
    }

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    void SetForward(Vector3 f) { SetRotation(Quaternion::LookRotation(f)); }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }

    void Translate(Vector3 worldDelta) { SetPosition(position() + worldDelta); }
    // Rotates by Euler angles in local space.
    void Rotate(Vector3 eulerDeg) { SetLocalRotation(_localRotation * Quaternion::Euler(eulerDeg)); }
    void RotateWorld(Vector3 eulerDeg) { SetRotation(Quaternion::Euler(eulerDeg) * rotation()); }
    void LookAt(Vector3 worldTarget, Vector3 up = Vector3::up());

    Transform* parent() const { return _parent; }
    // Keeps the world placement by default; with false the local values are kept as they are.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root();
    int childCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return _children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Direct child by name; "a/b" walks down.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* ancestor) const;

    // Followers (the collision world) mark the transforms they mirror: Follow once for each thing they
    // mirror there, Unfollow to take it back. A change of a transform's placement, its own or an
    // ancestor's, puts every followed transform at or below it on its scene's list of moved transforms
    // (Scene::TakeMoved), once until the list is taken; a change above nothing followed (a plant's model
    // growing) costs one test.
    void Follow();
    void Unfollow();

    // One watcher of this transform, or none: told of the changes TransformChange lists, as they are made
    // (a destroyed child or component when it is marked, before it is freed). It takes itself off before
    // it goes.
    void SetWatcher(ITransformWatcher* watcher) { _watcher = watcher; }
    ITransformWatcher* watcher() const { return _watcher; }

    ~Transform() override;

private:
    friend class Scene;
    static constexpr std::uint32_t kNotMoved = ~0u;

    void DetachFromParent();
    void Changed();
    void MarkMoved();
    // Adds to the followed count of this transform and its ancestors.
    void AddFollowed(std::int32_t count);
    void Tell(TransformChange change) {
        if (_watcher) _watcher->OnTransformChanged(change);
    }

    Vector3 _localPosition;
    Quaternion _localRotation;
    Vector3 _localScale = Vector3::one();
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    ITransformWatcher* _watcher = nullptr;
    // Follow marks on this transform, and on it and every transform below it: a change walks only where
    // the second is above zero.
    std::int32_t _followed = 0;
    std::int32_t _followedBelow = 0;
    // Its place on the scene's list of moved transforms.
    std::uint32_t _movedIndex = kNotMoved;
};

} // namespace engine
