#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimatorLog.h"
#include "engine/content/Content.h"
#include "engine/core/Debug.h"
#include "engine/PerEngine.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Animator);

void AnimatorEvent::DeclareFields(Fields<AnimatorEvent>& f) {
    f.Field("boolParameter", &AnimatorEvent::boolParameter)
        .Field("eventName", &AnimatorEvent::eventName)
        .Field("time", &AnimatorEvent::time, 0.0f)
        .Field("loopLength", &AnimatorEvent::loopLength, 0.0f);
}

void Animator::DeclareFields(Fields<Animator>& f) {
    f.Optional("events", &Animator::events)
        .Optional("states", &Animator::states)
        .Optional("transitionDuration", &Animator::transitionDuration);
}

namespace {
// Sums of frame times are compared with this slack, so an event at 0.5 s fires on the frame that
// reaches 0.5 s although the float steps add up a hair short.
constexpr double kSlack = 1e-6;
// Shorter loops would fire many times a frame; content asking for one is broken.
constexpr float kMinLoopLength = 0.01f;
} // namespace

// The animators of one engine (see PerEngine), advanced after the scheduler.
class AnimatorSystem : public PerEngine<AnimatorSystem> {
public:
    static constexpr Engine::Stage kStage = Engine::Stage::AfterScheduler;

    void Add(Animator* animator) { _animators.push_back(animator); }
    void Remove(Animator* animator) {
        auto it = std::find(_animators.begin(), _animators.end(), animator);
        if (it == _animators.end()) return;
        // Event handlers run inside Run and may end animators; keep the indices steady until it is done.
        if (_running) *it = nullptr;
        else _animators.erase(it);
    }

    void Run(const FrameTime& frame) {
        float dt = frame.deltaTime;
        _running = true;
        // Animators woken by an event handler start with the next frame.
        std::size_t count = _animators.size();
        for (std::size_t i = 0; i < count && i < _animators.size(); ++i) {
            Animator* a = _animators[i];
            if (a && a->isActiveAndEnabled()) a->Advance(dt);
        }
        _running = false;
        std::erase(_animators, nullptr);
    }

private:
    std::vector<Animator*> _animators;
    bool _running = false;
};

Animator::Parameter& Animator::Slot(Kind kind, std::string_view name) {
    for (Parameter& p : _parameters)
        if (p.kind == kind && p.name == name) return p;
    _parameters.push_back({std::string(name), kind, 0.0f, 0});
    return _parameters.back();
}

const Animator::Parameter* Animator::Find(Kind kind, std::string_view name) const {
    for (const Parameter& p : _parameters)
        if (p.kind == kind && p.name == name) return &p;
    return nullptr;
}

namespace {
void Record(Animator* animator, AnimatorCall call, std::string_view name, double value) {
    if (!AnimatorLog::Listening()) return;
    AnimatorLog::Record({animator, call, std::string(name), value, Time::frameCount()});
}
} // namespace

void Animator::SetFloat(std::string_view name, float value) {
    Slot(Kind::Float, name).value = value;
    Record(this, AnimatorCall::SetFloat, name, value);
}

void Animator::SetBool(std::string_view name, bool value) {
    Slot(Kind::Bool, name).value = value ? 1.0f : 0.0f;
    Record(this, AnimatorCall::SetBool, name, value ? 1 : 0);
}

void Animator::SetInteger(std::string_view name, int value) {
    Slot(Kind::Integer, name).integer = value;
    Record(this, AnimatorCall::SetInteger, name, value);
}

void Animator::SetTrigger(std::string_view name) {
    Slot(Kind::Trigger, name).value = 1.0f;
    Record(this, AnimatorCall::SetTrigger, name, 0);
}

void Animator::ResetTrigger(std::string_view name) {
    Slot(Kind::Trigger, name).value = 0.0f;
    Record(this, AnimatorCall::ResetTrigger, name, 0);
}

float Animator::GetFloat(std::string_view name) const {
    const Parameter* p = Find(Kind::Float, name);
    return p ? p->value : 0.0f;
}

bool Animator::GetBool(std::string_view name) const {
    const Parameter* p = Find(Kind::Bool, name);
    return p && p->value != 0.0f;
}

int Animator::GetInteger(std::string_view name) const {
    const Parameter* p = Find(Kind::Integer, name);
    return p ? p->integer : 0;
}

bool Animator::GetTrigger(std::string_view name) const {
    const Parameter* p = Find(Kind::Trigger, name);
    return p && p->value != 0.0f;
}

void Animator::Awake() {
    // Broken timings would fire at nonsense times or many times a frame: report them and fall back.
    for (AnimatorEvent& e : events) {
        const std::string who = "Animator '" + gameObject().name() + "': event '" + e.eventName + "'";
        if (!(e.time >= 0 && std::isfinite(e.time))) {
            Debug::LogError(who + " has time " + std::to_string(e.time) + ", not 0 or more; using 0");
            e.time = 0;
        }
        if (e.loopLength != 0 && !(e.loopLength >= kMinLoopLength && std::isfinite(e.loopLength))) {
            Debug::LogError(who + " has loop length " + std::to_string(e.loopLength) +
                            ", neither 0 nor at least 0.01 s; it fires once");
            e.loopLength = 0;
        }
    }
    if (!(transitionDuration >= 0 && std::isfinite(transitionDuration))) {
        Debug::LogError("Animator '" + gameObject().name() +
                        "': transitionDuration must be 0 or more; using 0");
        transitionDuration = 0;
    }
    _pose.Bind(*this);
    _system = AnimatorSystem::Get();
    if (_system) _system->Add(this);
}

void Animator::OnDisable() {
    // A disabled animator starts its events over when it plays again.
    for (EventClock& c : _clocks) c.on = false;
}

void Animator::OnDestroy() {
    if (_system) _system->Remove(this);
    _system = nullptr;
}

void Animator::Advance(float dt) {
    _pose.Advance(*this, dt);
    // The playing state takes its triggers: each plays its clip once per trigger. Not a call of the game's,
    // so the log does not list it.
    if (int s = _pose.current(); s >= 0)
        for (const AnimatorCondition& c : states[static_cast<std::size_t>(s)].conditions)
            if (c.mode == AnimatorConditionMode::Trigger)
                for (Parameter& p : _parameters)
                    if (p.kind == Kind::Trigger && p.name == c.parameter) p.value = 0;
    if (_clocks.size() != events.size()) _clocks.assign(events.size(), EventClock{});
    for (std::size_t i = 0; i < events.size(); ++i) {
        EventClock& c = _clocks[i];
        if (c.parameter < 0) {
            const Parameter* p = Find(Kind::Bool, events[i].boolParameter);
            if (p) c.parameter = static_cast<int>(p - _parameters.data());
        }
        bool on = c.parameter >= 0 && _parameters[static_cast<std::size_t>(c.parameter)].value != 0.0f;
        if (!on) {
            c.on = false;
            continue;
        }
        if (!c.on) {
            // The bool went on during this frame: the animation starts now.
            c.on = true;
            c.elapsed = 0;
            c.fired = 0;
        } else {
            c.elapsed += dt;
        }
        for (;;) {
            const AnimatorEvent& e = events[i];
            if (e.loopLength <= 0 && c.fired > 0) break;
            double at = e.time + static_cast<double>(c.fired) * e.loopLength;
            if (at > c.elapsed + kSlack) break;
            ++c.fired;
            // A handler may change the events or switch the animator off: fire a copy of the name and
            // look again afterwards.
            std::string name = e.eventName;
            Fire(name);
            if (!isActiveAndEnabled() || _clocks.size() != events.size()) return;
        }
    }
}

void Animator::Fire(const std::string& eventName) {
    const auto& components = gameObject().components();
    // By index: a handler may add components.
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (c->isActiveAndEnabled()) c->OnAnimationEvent(eventName);
    }
}

} // namespace engine
