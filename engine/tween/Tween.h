#pragma once
#include <functional>

#include "engine/core/Lifetime.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/time/Scheduler.h"
#include "engine/tween/Easing.h"

namespace engine {

enum class LoopMode { Restart, Yoyo, Flip, Incremental };

struct TweenOptions {
    Ease ease = Ease::Linear;
    // Waited once before the first loop; the target is not written meanwhile.
    float delay = 0;
    // Below 0 loops for ever; 0 counts as 1.
    int loops = 1;
    LoopMode loopMode = LoopMode::Restart;
    std::function<void()> onComplete;
    // The tween writes and completes only while its owner lives.
    LifeWatch owner;
};

struct TweenHandle {
    TimerId id = 0;
    explicit operator bool() const { return id != 0; }
};

// Value tweens on the running engine's scheduler, bound to a setter. Every type is one tween over its
// float channels; each loop's last write is exactly that loop's end value.
class Tween {
public:
    // For T in float, int (rounds halves to even), Vector2, Vector3 and Color.
    template <class T>
    static TweenHandle Start(T from, T to, float duration, std::function<void(T)> set, TweenOptions o = {});

    static TweenHandle Float(float from, float to, float duration, std::function<void(float)> set,
                             TweenOptions o = {}) {
        return Start<float>(from, to, duration, std::move(set), std::move(o));
    }
    static TweenHandle Int(int from, int to, float duration, std::function<void(int)> set,
                           TweenOptions o = {}) {
        return Start<int>(from, to, duration, std::move(set), std::move(o));
    }
    static TweenHandle Vec2(Vector2 from, Vector2 to, float duration, std::function<void(Vector2)> set,
                            TweenOptions o = {}) {
        return Start<Vector2>(from, to, duration, std::move(set), std::move(o));
    }
    static TweenHandle Vec3(Vector3 from, Vector3 to, float duration, std::function<void(Vector3)> set,
                            TweenOptions o = {}) {
        return Start<Vector3>(from, to, duration, std::move(set), std::move(o));
    }
    static TweenHandle Colour(Color from, Color to, float duration, std::function<void(Color)> set,
                              TweenOptions o = {}) {
        return Start<Color>(from, to, duration, std::move(set), std::move(o));
    }

    // Cancels without running the completion; a finished or empty handle is ignored.
    static void Kill(TweenHandle& handle);
    static bool IsActive(TweenHandle handle);
};

} // namespace engine
