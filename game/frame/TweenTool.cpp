#include "game/frame/TweenTool.h"

#include "engine/core/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace game {

using engine::Ref;
using engine::Transform;
using engine::Tween;
using engine::TweenOptions;
using engine::Vector3;

namespace {

// Binds a tween to its target: it writes and completes only while the target lives.
template <class T>
TweenOptions Bound(const TweenData& data, bool withDelay, T* target, TweenTool::Callback callback) {
    TweenOptions o = data.Options(withDelay);
    o.owner = target->Life().Watch();
    o.onComplete = std::move(callback);
    return o;
}

} // namespace

void TweenTool::ScaleTool(Vector3 fromScale, Vector3 toScale, const TweenData& tweenData, Transform* scaleTransform,
                          Callback scaleCallback) {
    if (!scaleTransform) return;
    Ref<Transform> t(scaleTransform);
    Tween::Vec3(fromScale, toScale, tweenData.AnimationDuration, [t](Vector3 v) { t->SetLocalScale(v); },
                Bound(tweenData, false, scaleTransform, std::move(scaleCallback)));
}

void TweenTool::ScaleToolWithDelay(Vector3 fromScale, Vector3 toScale, const TweenData& tweenData,
                                   Transform* scaleTransform, Callback scaleCallback) {
    if (!scaleTransform) return;
    Ref<Transform> t(scaleTransform);
    Tween::Vec3(fromScale, toScale, tweenData.AnimationDuration, [t](Vector3 v) { t->SetLocalScale(v); },
                Bound(tweenData, true, scaleTransform, std::move(scaleCallback)));
}

void TweenTool::MoveToolWithLoops(Vector3 startPos, Vector3 endPos, const TweenData& tweenData, Transform* transform,
                                  Callback callback) {
    if (!transform) return;
    Ref<Transform> t(transform);
    TweenOptions o = Bound(tweenData, true, transform, std::move(callback));
    o.loops = tweenData.LoopsCount < 1 ? 1 : tweenData.LoopsCount;
    o.loopMode = TweenData::ToLoopMode(tweenData.AnimationLoopType);
    Tween::Vec3(startPos, endPos, tweenData.AnimationDuration, [t](Vector3 v) { t->SetLocalPosition(v); }, std::move(o));
}

void TweenTool::MoveTool(Vector3 startPos, Vector3 endPos, const TweenData& tweenData, Transform* transform,
                         Callback callback) {
    if (!transform) return;
    Ref<Transform> t(transform);
    Tween::Vec3(startPos, endPos, tweenData.AnimationDuration, [t](Vector3 v) { t->SetLocalPosition(v); },
                Bound(tweenData, true, transform, std::move(callback)));
}

void TweenTool::RotateTool(Vector3 from, Vector3 to, const TweenData& tweenData, Transform* transform,
                           Callback callback) {
    if (!transform) return;
    Ref<Transform> t(transform);
    Tween::Vec3(from, to, tweenData.AnimationDuration, [t](Vector3 v) { t->SetLocalEulerAngles(v); },
                Bound(tweenData, true, transform, std::move(callback)));
}

void TweenTool::RotateYTool(float from, float to, const TweenData& tweenData, Transform* transform, Callback callback) {
    if (!transform) return;
    Ref<Transform> t(transform);
    Tween::Float(from, to, tweenData.AnimationDuration,
                 [t](float y) {
                     Vector3 e = t->localEulerAngles();
                     t->SetLocalEulerAngles({e.x, y, e.z});
                 },
                 Bound(tweenData, true, transform, std::move(callback)));
}

} // namespace game
