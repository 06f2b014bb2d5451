#pragma once
#include <functional>

#include "engine/core/Lifetime.h"
#include "engine/math/Vector.h"
#include "game/frame/TweenData.h"

namespace engine {
class Transform;
class Image;
class CanvasGroup;
class Text;
} // namespace engine

namespace game {

// Starts one tween of one property with an authored record. No handle comes back: such a tween runs to
// its end, or until its target (or the owner given) is gone, when it writes and calls back nothing.
// Scale and text tweens ignore the record's delay; the others wait it once before the first run
// without writing.
class TweenTool {
public:
    using Callback = std::function<void()>;

    static void ScaleTool(engine::Vector3 fromScale, engine::Vector3 toScale, const TweenData& tweenData,
                          engine::Transform* scaleTransform, Callback scaleCallback,
                          engine::LifeWatch owner = {});
    static void ScaleToolWithDelay(engine::Vector3 fromScale, engine::Vector3 toScale,
                                   const TweenData& tweenData, engine::Transform* scaleTransform,
                                   Callback scaleCallback, engine::LifeWatch owner = {});
    // Loops LoopsCount times (below 1: once) in the record's loop mode; the callback follows the last loop.
    static void MoveToolWithLoops(engine::Vector3 startPos, engine::Vector3 endPos,
                                  const TweenData& tweenData, engine::Transform* transform, Callback callback,
                                  engine::LifeWatch owner = {});
    static void MoveTool(engine::Vector3 startPos, engine::Vector3 endPos, const TweenData& tweenData,
                         engine::Transform* transform, Callback callback, engine::LifeWatch owner = {});
    static void FillAmountTool(float from, float to, const TweenData& tweenData,
                               engine::Image* fillAmountImage, Callback callback,
                               engine::LifeWatch owner = {});
    static void ColorTool(engine::Color startColor, engine::Color endColor, const TweenData& tweenData,
                          engine::Image* image, Callback callback, engine::LifeWatch owner = {});
    static void ColorATool(float startColor, float endColor, const TweenData& tweenData, engine::Image* image,
                           Callback callback, engine::LifeWatch owner = {});
    static void CanvasGroupTool(float from, float to, const TweenData& tweenData,
                                engine::CanvasGroup* canvasGroup, Callback callback,
                                engine::LifeWatch owner = {});
    // Each Euler angle as a plain number.
    static void RotateTool(engine::Vector3 from, engine::Vector3 to, const TweenData& tweenData,
                           engine::Transform* transform, Callback callback, engine::LifeWatch owner = {});
    static void RotateYTool(float from, float to, const TweenData& tweenData, engine::Transform* transform,
                            Callback callback, engine::LifeWatch owner = {});
    // Writes the nearest whole number (halves to even) as its digits.
    static void TextBindingTool(int from, int to, const TweenData& tweenData, engine::Text* text,
                                Callback callback, engine::LifeWatch owner = {});
};

} // namespace game
