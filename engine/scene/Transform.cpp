/*
 * Works out world placement by walking the parent chain on each call, with nothing cached, so the
 * cost grows with depth. World setters convert into the parent's space, store local values and end
 * in Changed, which tells the watcher and then puts followed transforms at or below on the scene's
 * moved list. Follow counts are summed up the ancestors, so attaching and detaching must carry
 * them along for that walk to find its targets.
 */
#include "engine/scene/Transform.h"

#include "engine/core/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace engine {

Vector3 Transform::position() const {
    return _parent ? _parent->TransformPoint(_localPosition) : _localPosition;
}

Quaternion Transform::rotation() const {
    return _parent ? (_parent->rotation() * _localRotation).Normalized() : _localRotation;
}

Vector3 Transform::lossyScale() const {
    return _parent ? Vector3::Scale(_parent->lossyScale(), _localScale) : _localScale;
}

void Transform::SetPosition(Vector3 world) {
    _localPosition = _parent ? _parent->InverseTransformPoint(world) : world;
    Changed();
}

void Transform::SetRotation(Quaternion world) {
    // World rotation is parent times local, so the parent's inverse goes on the left.
    _localRotation =
        _parent ? (Quaternion::Inverse(_parent->rotation()) * world).Normalized() : world.Normalized();
    Changed();
}

Transform::~Transform() {
    // The scene's list refers to this transform, so it must come off before the memory goes.
    if (_movedIndex != kNotMoved) gameObject().scene().DropMoved(*this);
}

void Transform::Changed() {
    Tell(TransformChange::Placement);
    // The count includes this transform's own marks, so zero rules out the whole subtree.
    if (_followedBelow != 0) MarkMoved();
}

void Transform::MarkMoved() {
    // The index test keeps a transform from being listed twice; the walk still goes on to the
    // children, which may not be listed yet.
    if (_followed != 0 && _movedIndex == kNotMoved) gameObject().scene().AddMoved(*this);
    for (Transform* child : _children)
        if (child->_followedBelow != 0) child->MarkMoved();
}

void Transform::Follow() {
    ++_followed;
    AddFollowed(1);
}

void Transform::Unfollow() {
    --_followed;
    AddFollowed(-1);
    if (_followed == 0 && _movedIndex != kNotMoved) gameObject().scene().DropMoved(*this);
}

void Transform::AddFollowed(std::int32_t count) {
    // Two Follow calls on a grandchild leave 2 here on it, its parent and its grandparent.
    for (Transform* t = this; t; t = t->_parent) t->_followedBelow += count;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    // Scale, then rotate, then translate: with scale 2, no rotation and position x = 1, local x =
    // 3 becomes 7 in the parent's space.
    Vector3 p = _localPosition + _localRotation * Vector3::Scale(_localScale, local);
    return _parent ? _parent->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 p = _parent ? _parent->InverseTransformPoint(world) : world;
    Vector3 q = Quaternion::Inverse(_localRotation) * (p - _localPosition);
    // An axis with zero scale has no inverse; its result is 0 instead of infinity.
    auto inv = [](float s) { return s != 0.0f ? 1.0f / s : 0.0f; };
    return Vector3::Scale(q, {inv(_localScale.x), inv(_localScale.y), inv(_localScale.z)});
}

void Transform::LookAt(Vector3 worldTarget, Vector3 up) {
    Vector3 d = worldTarget - position();
    if (d.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(d, up));
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == ancestor) return true;
    return false;
}

void Transform::DetachFromParent() {
    if (!_parent) return;
    // Must run while the parent link still stands, since it takes this whole subtree's marks off
    // every ancestor.
    if (_followedBelow != 0) _parent->AddFollowed(-_followedBelow);
    auto& siblings = _parent->_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    Transform* was = _parent;
    _parent = nullptr;
    was->Tell(TransformChange::Children);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    // A cycle would make the loops up the parent chain endless. IsChildOf counts the transform
    // itself, so parenting to itself is refused too.
    if (parent && parent->IsChildOf(this)) {
        Debug::LogError("Cannot parent " + gameObject().name() + " under its own descendant");
        return;
    }
    // Read before detaching, while the old chain still gives the world values.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    DetachFromParent();
    _parent = parent;
    if (parent) {
        parent->_children.push_back(this);
        if (_followedBelow != 0) parent->AddFollowed(_followedBelow);
        parent->Tell(TransformChange::Children);
    }
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        if (parent) {
            Vector3 ps = parent->lossyScale();
            auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
            _localScale = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
        } else {
            _localScale = worldScale;
        }
    }
    // The scale above is written directly, and with worldPositionStays false nothing has been
    // announced yet.
    Changed();
    gameObject().PropagateActive(!parent || parent->gameObject().activeInHierarchy());
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->_parent)
        t = t->_parent;
    return t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return _children[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!_parent) return 0;
    auto& s = _parent->_children;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!_parent) return;
    auto& s = _parent->_children;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // Clamped after removal: with three children, index 3 becomes 2, the last place.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
    _parent->Tell(TransformChange::Children);
}

void Transform::SetAsLastSibling() {
    if (_parent) SetSiblingIndex(static_cast<int>(_parent->_children.size()));
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : t->_children)
            if (!c->gameObject().IsDestroyed() && c->gameObject().name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        t = next;
        // "a/b" leaves "b"; without a slash the path empties and the loop ends. An empty path
        // returns this transform.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(t);
}

} // namespace engine
