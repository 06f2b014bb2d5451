#include "engine/tween/Tween.h"

#include <cmath>

namespace engine {
namespace {

TweenSpec Spec(float duration, TweenOptions& o, int channels) {
    TweenSpec s;
    s.channels = channels;
    s.duration = duration;
    s.delay = o.delay;
    s.ease = o.ease;
    s.loops = o.loops;
    s.loopMode = o.loopMode;
    s.onComplete = std::move(o.onComplete);
    s.owner = std::move(o.owner);
    return s;
}

} // namespace

TweenHandle Tween::Float(float from, float to, float duration, std::function<void(float)> set, TweenOptions o) {
    TweenSpec s = Spec(duration, o, 1);
    s.from[0] = from;
    s.to[0] = to;
    s.write = [set = std::move(set)](const float* v) { set(v[0]); };
    return {Scheduler::Current().StartTween(std::move(s))};
}

TweenHandle Tween::Int(int from, int to, float duration, std::function<void(int)> set, TweenOptions o) {
    TweenSpec s = Spec(duration, o, 1);
    s.from[0] = static_cast<float>(from);
    s.to[0] = static_cast<float>(to);
    s.write = [set = std::move(set)](const float* v) { set(static_cast<int>(std::rint(v[0]))); };
    return {Scheduler::Current().StartTween(std::move(s))};
}

TweenHandle Tween::Vec2(Vector2 from, Vector2 to, float duration, std::function<void(Vector2)> set, TweenOptions o) {
    TweenSpec s = Spec(duration, o, 2);
    s.from[0] = from.x, s.from[1] = from.y;
    s.to[0] = to.x, s.to[1] = to.y;
    s.write = [set = std::move(set)](const float* v) { set({v[0], v[1]}); };
    return {Scheduler::Current().StartTween(std::move(s))};
}

TweenHandle Tween::Vec3(Vector3 from, Vector3 to, float duration, std::function<void(Vector3)> set, TweenOptions o) {
    TweenSpec s = Spec(duration, o, 3);
    s.from[0] = from.x, s.from[1] = from.y, s.from[2] = from.z;
    s.to[0] = to.x, s.to[1] = to.y, s.to[2] = to.z;
    s.write = [set = std::move(set)](const float* v) { set({v[0], v[1], v[2]}); };
    return {Scheduler::Current().StartTween(std::move(s))};
}

TweenHandle Tween::Colour(Color from, Color to, float duration, std::function<void(Color)> set, TweenOptions o) {
    TweenSpec s = Spec(duration, o, 4);
    s.from[0] = from.r, s.from[1] = from.g, s.from[2] = from.b, s.from[3] = from.a;
    s.to[0] = to.r, s.to[1] = to.g, s.to[2] = to.b, s.to[3] = to.a;
    s.write = [set = std::move(set)](const float* v) { set({v[0], v[1], v[2], v[3]}); };
    return {Scheduler::Current().StartTween(std::move(s))};
}

void Tween::Kill(TweenHandle& handle) {
    if (handle.id) Scheduler::Current().Cancel(handle.id);
    handle.id = 0;
}

bool Tween::IsActive(TweenHandle handle) { return handle.id && Scheduler::Current().IsRunning(handle.id); }

} // namespace engine
