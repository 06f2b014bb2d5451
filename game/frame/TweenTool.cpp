/*
 * Starts engine tweens that take one property of a scene or UI object from one value to another
 * over an authored duration. Each public method picks the setter and whether the record's delay
 * counts, then hands both to TweenProperty, which ties the tween to a lifetime and starts it. No
 * state is kept between calls, so nothing here stops an earlier tween of the same property.
 */
#include "game/frame/TweenTool.h"

#include "engine/core/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

namespace game {

using engine::Color;
using engine::Image;
using engine::LifeWatch;
using engine::Ref;
using engine::Transform;
using engine::TweenOptions;
using engine::Vector3;

namespace {

TweenOptions HonouringDelay(const TweenData& data) {
    return data.Options(true);
}
TweenOptions IgnoringDelay(const TweenData& data) {
    return data.Options(false);
}

// One tween of one property of `target`: it writes and calls back only while the target lives, and
// while `owner` lives when one is given.
template <class T, class Target, class Set>
void TweenProperty(T from, T to, const TweenData& data, TweenOptions o, Target* target, Set set,
                   TweenTool::Callback callback, LifeWatch owner) {
    // A null target starts no tween and the callback is dropped uncalled, so a caller must not
    // count on it to continue.
    if (!target) return;
    Ref<Target> ref(target);
    // The options hold one owner. When the caller gives one it takes that place, so the target's
    // own life has to be checked separately: here for the callback, below for each write.
    if (owner.Bound()) {
        o.owner = std::move(owner);
        if (callback)
            callback = [ref, callback = std::move(callback)] {
                if (ref) callback();
            };
    } else {
        // With no owner given, the target itself is the owner and the callback needs no wrapper.
        o.owner = ref.Watch();
    }
    o.onComplete = std::move(callback);
    engine::Tween::Start<T>(
        from, to, data.AnimationDuration,
        [ref, set](T v) {
            // A target destroyed before its owner turns the remaining steps into no-ops instead of
            // writes to a dead object.
            if (Target* t = ref.Get()) set(*t, v);
        },
        std::move(o));
}

void SetScale(Transform& t, Vector3 v) {
    t.SetLocalScale(v);
}
void SetPosition(Transform& t, Vector3 v) {
    t.SetLocalPosition(v);
}

} // namespace

void TweenTool::ScaleTool(Vector3 fromScale, Vector3 toScale, const TweenData& tweenData,
                          Transform* scaleTransform, Callback scaleCallback, LifeWatch owner) {
    // The record may carry a delay, but it is dropped here; ScaleToolWithDelay is the variant that
    // waits for it.
    TweenProperty(fromScale, toScale, tweenData, IgnoringDelay(tweenData), scaleTransform, SetScale,
                  std::move(scaleCallback), std::move(owner));
}

void TweenTool::ScaleToolWithDelay(Vector3 fromScale, Vector3 toScale, const TweenData& tweenData,
                                   Transform* scaleTransform, Callback scaleCallback, LifeWatch owner) {
    TweenProperty(fromScale, toScale, tweenData, HonouringDelay(tweenData), scaleTransform, SetScale,
                  std::move(scaleCallback), std::move(owner));
}

void TweenTool::MoveToolWithLoops(Vector3 startPos, Vector3 endPos, const TweenData& tweenData,
                                  Transform* transform, Callback callback, LifeWatch owner) {
    TweenOptions o = HonouringDelay(tweenData);
    // A record without a loop count holds 0, which means one run: 0 and -1 give 1, 3 gives 3.
    o.loops = tweenData.LoopsCount < 1 ? 1 : tweenData.LoopsCount;
    o.loopMode = TweenData::ToLoopMode(tweenData.AnimationLoopType);
    TweenProperty(startPos, endPos, tweenData, std::move(o), transform, SetPosition, std::move(callback),
                  std::move(owner));
}

void TweenTool::MoveTool(Vector3 startPos, Vector3 endPos, const TweenData& tweenData, Transform* transform,
                         Callback callback, LifeWatch owner) {
    TweenProperty(startPos, endPos, tweenData, HonouringDelay(tweenData), transform, SetPosition,
                  std::move(callback), std::move(owner));
}

void TweenTool::RotateTool(Vector3 from, Vector3 to, const TweenData& tweenData, Transform* transform,
                           Callback callback, LifeWatch owner) {
    // All three angles are written at each step, so a rotation set elsewhere meanwhile is
    // overwritten.
    TweenProperty(
        from, to, tweenData, HonouringDelay(tweenData), transform,
        [](Transform& t, Vector3 v) { t.SetLocalEulerAngles(v); }, std::move(callback), std::move(owner));
}

void TweenTool::RotateYTool(float from, float to, const TweenData& tweenData, Transform* transform,
                            Callback callback, LifeWatch owner) {
    TweenProperty(
        from, to, tweenData, HonouringDelay(tweenData), transform,
        [](Transform& t, float y) {
            // The angles are read back at each step, so x and z changed elsewhere during the tween
            // are kept; only y comes from the tween.
            Vector3 e = t.localEulerAngles();
            t.SetLocalEulerAngles({e.x, y, e.z});
        },
        std::move(callback), std::move(owner));
}

void TweenTool::FillAmountTool(float from, float to, const TweenData& tweenData, Image* fillAmountImage,
                               Callback callback, LifeWatch owner) {
    TweenProperty(
        from, to, tweenData, HonouringDelay(tweenData), fillAmountImage,
        [](Image& i, float v) { i.SetFillAmount(v); }, std::move(callback), std::move(owner));
}

void TweenTool::ColorTool(Color startColor, Color endColor, const TweenData& tweenData, Image* image,
                          Callback callback, LifeWatch owner) {
    TweenProperty(
        startColor, endColor, tweenData, HonouringDelay(tweenData), image,
        [](Image& i, Color c) { i.color = c; }, std::move(callback), std::move(owner));
}

void TweenTool::ColorATool(float startColor, float endColor, const TweenData& tweenData, Image* image,
                           Callback callback, LifeWatch owner) {
    // Writes alpha alone, leaving red, green and blue to whatever else sets them meanwhile.
    TweenProperty(
        startColor, endColor, tweenData, HonouringDelay(tweenData), image,
        [](Image& i, float a) { i.color.a = a; }, std::move(callback), std::move(owner));
}

void TweenTool::CanvasGroupTool(float from, float to, const TweenData& tweenData,
                                engine::CanvasGroup* canvasGroup, Callback callback, LifeWatch owner) {
    TweenProperty(
        from, to, tweenData, HonouringDelay(tweenData), canvasGroup,
        [](engine::CanvasGroup& g, float a) { g.alpha = a; }, std::move(callback), std::move(owner));
}

void TweenTool::TextBindingTool(int from, int to, const TweenData& tweenData, engine::Text* text,
                                Callback callback, LifeWatch owner) {
    // Both ends are int, so the setter receives whole numbers and the text shows no decimals on
    // the way.
    TweenProperty(
        from, to, tweenData, IgnoringDelay(tweenData), text,
        [](engine::Text& t, int v) { t.text = std::to_string(v); }, std::move(callback), std::move(owner));
}

} // namespace game
