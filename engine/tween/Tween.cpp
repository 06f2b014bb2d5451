#include "engine/tween/Tween.h"

#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace engine {
namespace {

// How a value type splits into float channels and joins back.
template <class T> struct Channels;
template <> struct Channels<float> {
    static constexpr int count = 1;
    static void Split(float v, float* c) { c[0] = v; }
    static float Join(const float* c) { return c[0]; }
};
template <> struct Channels<int> {
    static constexpr int count = 1;
    static void Split(int v, float* c) { c[0] = static_cast<float>(v); }
    // Halves round to even. A float carries an int only nearly: the largest int is 2^31 as a float, and
    // easing overshoots its ends, so the value is held inside int's range.
    static int Join(const float* c) { return Mathf::RoundToInt(c[0]); }
};
template <> struct Channels<Vector2> {
    static constexpr int count = 2;
    static void Split(Vector2 v, float* c) { c[0] = v.x, c[1] = v.y; }
    static Vector2 Join(const float* c) { return {c[0], c[1]}; }
};
template <> struct Channels<Vector3> {
    static constexpr int count = 3;
    static void Split(Vector3 v, float* c) { c[0] = v.x, c[1] = v.y, c[2] = v.z; }
    static Vector3 Join(const float* c) { return {c[0], c[1], c[2]}; }
};
template <> struct Channels<Color> {
    static constexpr int count = 4;
    static void Split(Color v, float* c) { c[0] = v.r, c[1] = v.g, c[2] = v.b, c[3] = v.a; }
    static Color Join(const float* c) { return {c[0], c[1], c[2], c[3]}; }
};

// What a tween does over time, whatever it animates.
struct TweenShape {
    float duration = 0;
    float delay = 0;
    Ease ease = Ease::Linear;
    int loops = 1; // below 0: for ever; never 0
    LoopMode loopMode = LoopMode::Restart;
};

enum class Phase { Delay, Running, Ended };

// The point `eased` of the way from a to b; exactly b at the end of the way.
float Mix(float a, float b, float eased) {
    // a + (b - a) can miss b by a rounding error, so the end value is returned as given.
    return eased == 1.0f ? b : a + (b - a) * eased;
}

// Writes every channel of the value at `elapsed` into `out`, except during the delay.
Phase Sample(const TweenShape& s, double elapsed, int channels, const float* from, const float* to,
             float* out) {
    if (elapsed + Scheduler::kTimeSlack < s.delay) return Phase::Delay;
    double local = std::max(0.0, elapsed - s.delay);
    // Loop k runs from `from` to `to` with `eased`; Flip's odd loops run back, Incremental's move on by
    // the difference each loop (each starting exactly where the one before ended).
    auto write = [&](int k, float eased) {
        bool back = s.loopMode == LoopMode::Flip && k % 2 == 1;
        bool onward = s.loopMode == LoopMode::Incremental && k > 0;
        for (int c = 0; c < channels; ++c) {
            float a = from[c], b = to[c];
            if (onward) {
                float span = b - a;
                a = b + span * static_cast<float>(k - 1);
                b = b + span * static_cast<float>(k);
            }
            out[c] = back ? Mix(b, a, eased) : Mix(a, b, eased);
        }
    };
    auto writeEnd = [&] {
        int last = s.loops - 1;
        bool odd = last % 2 == 1;
        switch (s.loopMode) {
        case LoopMode::Restart:
            write(0, 1.0f);
            break;
        case LoopMode::Yoyo:
        case LoopMode::Flip:
            write(0, odd ? 0.0f : 1.0f);
            break;
        case LoopMode::Incremental:
            write(last, 1.0f);
            break;
        }
    };
    if (s.duration <= 0) {
        if (s.loops < 0) {
            write(0, 1.0f);
            return Phase::Running;
        }
        writeEnd();
        return Phase::Ended;
    }
    double d = s.duration;
    if (s.loops > 0 && local + Scheduler::kTimeSlack >= d * s.loops) {
        writeEnd();
        return Phase::Ended;
    }
    // A loop's end belongs to that loop, so every loop shows its last value.
    double kd = local <= 0 ? 0.0 : std::max(0.0, std::ceil(local / d - Scheduler::kTimeSlack) - 1.0);
    // A tiny duration makes the loop number huge; past int's range only its parity matters (Yoyo, Flip).
    int k = kd < 2147483646.0 ? static_cast<int>(kd) : 2147483646 + static_cast<int>(std::fmod(kd, 2.0));
    float frac = static_cast<float>(std::clamp((local - kd * d) / d, 0.0, 1.0));
    switch (s.loopMode) {
    case LoopMode::Restart:
        write(0, Easing::Evaluate(s.ease, frac));
        break;
    case LoopMode::Yoyo:
        write(0, Easing::Evaluate(s.ease, k % 2 == 1 ? 1.0f - frac : frac));
        break;
    case LoopMode::Flip:
    case LoopMode::Incremental:
        write(k, Easing::Evaluate(s.ease, frac));
        break;
    }
    return Phase::Running;
}

template <class T> class TypedTween final : public TimedEntry {
public:
    TypedTween(T from, T to, const TweenShape& shape, std::function<void(T)> set,
               std::function<void()> onComplete)
        : _shape(shape), _set(std::move(set)), _onComplete(std::move(onComplete)) {
        Channels<T>::Split(from, _from);
        Channels<T>::Split(to, _to);
    }

    bool Advance(double elapsed) override {
        float value[Channels<T>::count];
        Phase phase = Sample(_shape, elapsed, Channels<T>::count, _from, _to, value);
        if (phase == Phase::Delay) return false;
        // The setter runs before the end is reported, so the final value is written ahead of
        // Complete.
        if (_set) _set(Channels<T>::Join(value));
        return phase == Phase::Ended;
    }

    void Complete() override {
        // Moved to a local so the callable stays alive for the whole call even if running it
        // destroys this tween.
        if (auto done = std::move(_onComplete)) done();
    }

private:
    TweenShape _shape;
    float _from[Channels<T>::count];
    float _to[Channels<T>::count];
    std::function<void(T)> _set;
    std::function<void()> _onComplete;
};

} // namespace

template <class T>
TweenHandle Tween::Start(T from, T to, float duration, std::function<void(T)> set, TweenOptions o) {
    TweenShape shape{duration, o.delay, o.ease, o.loops == 0 ? 1 : o.loops, o.loopMode};
    auto tween = std::make_unique<TypedTween<T>>(from, to, shape, std::move(set), std::move(o.onComplete));
    return {Scheduler::Current().Start(std::move(tween), std::move(o.owner))};
}

// Start's body is visible only here, so callers can use just these five types; another needs a
// Channels specialization and a line of its own.
template TweenHandle Tween::Start<float>(float, float, float, std::function<void(float)>, TweenOptions);
template TweenHandle Tween::Start<int>(int, int, float, std::function<void(int)>, TweenOptions);
template TweenHandle Tween::Start<Vector2>(Vector2, Vector2, float, std::function<void(Vector2)>,
                                           TweenOptions);
template TweenHandle Tween::Start<Vector3>(Vector3, Vector3, float, std::function<void(Vector3)>,
                                           TweenOptions);
template TweenHandle Tween::Start<Color>(Color, Color, float, std::function<void(Color)>, TweenOptions);

void Tween::Kill(TweenHandle& handle) {
    if (handle.id) Scheduler::Current().Cancel(handle.id);
    // Clears the caller's handle only; copies of it keep the id.
    handle.id = 0;
}

bool Tween::IsActive(TweenHandle handle) {
    return handle.id && Scheduler::Current().IsRunning(handle.id);
}

} // namespace engine
