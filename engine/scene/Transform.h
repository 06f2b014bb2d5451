#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace engine {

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

    // Change stamps, for systems that mirror world placements (the collision world). A follower marks the
    // transforms it mirrors (Follow, once per thing it mirrors there; Unfollow takes the mark back). Every
    // change of a transform's placement, its own or an ancestor's, stamps each followed transform at or
    // below it with the current epoch; a change above nothing followed (a plant's model growing) stamps
    // nothing. A follower closes the epoch when it reads (TakeChangeEpoch) and then re-reads only the
    // transforms it follows that are stamped after the epoch it closed before.
    std::uint64_t changeStamp() const { return _changeStamp; }
    // The stamp of the latest change of anything followed; not above a follower's last closed epoch:
    // nothing it follows moved.
    static std::uint64_t lastChangeStamp() { return s_lastChange; }
    // Closes the current epoch and returns it: later changes get a larger stamp.
    static std::uint64_t TakeChangeEpoch() { return s_epoch++; }
    void Follow() { AddFollowed(1); }
    void Unfollow() { AddFollowed(-1); }

private:
    friend class Scene;
    void DetachFromParent();
    void Changed();
    void Stamp();
    // Adds to the followed count of this transform and its ancestors.
    void AddFollowed(std::int32_t count);

    static inline std::uint64_t s_epoch = 1;
    static inline std::uint64_t s_lastChange = 1;

    Vector3 _localPosition;
    Quaternion _localRotation;
    Vector3 _localScale = Vector3::one();
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    std::uint64_t _changeStamp = s_epoch;
    // Followed transforms at or below this one: a change walks only where this is above zero.
    std::int32_t _followedBelow = 0;
};

} // namespace engine
