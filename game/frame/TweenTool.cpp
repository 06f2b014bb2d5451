#include "game/frame/TweenTool.h"

#include "engine/core/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <string>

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

void TweenTool::FillAmountTool(float from, float to, const TweenData& tweenData, engine::Image* fillAmountImage,
                               Callback callback) {
    if (!fillAmountImage) return;
    Ref<engine::Image> image(fillAmountImage);
    Tween::Float(from, to, tweenData.AnimationDuration, [image](float v) { image->SetFillAmount(v); },
                 Bound(tweenData, true, fillAmountImage, std::move(callback)));
}

void TweenTool::ColorTool(engine::Color startColor, engine::Color endColor, const TweenData& tweenData,
                          engine::Image* image, Callback callback) {
    if (!image) return;
    Ref<engine::Image> target(image);
    Tween::Colour(startColor, endColor, tweenData.AnimationDuration, [target](engine::Color c) { target->color = c; },
                  Bound(tweenData, true, image, std::move(callback)));
}

void TweenTool::ColorATool(float startColor, float endColor, const TweenData& tweenData, engine::Image* image,
                           Callback callback) {
    if (!image) return;
    Ref<engine::Image> target(image);
    Tween::Float(startColor, endColor, tweenData.AnimationDuration, [target](float a) { target->color.a = a; },
                 Bound(tweenData, true, image, std::move(callback)));
}

void TweenTool::CanvasGroupTool(float from, float to, const TweenData& tweenData, engine::CanvasGroup* canvasGroup,
                                Callback callback) {
    if (!canvasGroup) return;
    Ref<engine::CanvasGroup> group(canvasGroup);
    Tween::Float(from, to, tweenData.AnimationDuration, [group](float a) { group->alpha = a; },
                 Bound(tweenData, true, canvasGroup, std::move(callback)));
}

void TweenTool::TextBindingTool(int from, int to, const TweenData& tweenData, engine::Text* text, Callback callback) {
    if (!text) return;
    Ref<engine::Text> target(text);
    Tween::Int(from, to, tweenData.AnimationDuration, [target](int v) { target->text = std::to_string(v); },
               Bound(tweenData, false, text, std::move(callback)));
}

} // namespace game
