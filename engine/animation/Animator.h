#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/content/Fields.h"
#include "engine/scene/Component.h"

namespace engine {

class AnimatorSystem;

// A named event of the animation that plays while `boolParameter` is on: it fires `time` seconds after
// the bool went on, and again every `loopLength` seconds when that is above 0 (footsteps of a walk
// cycle). Events reach OnAnimationEvent(eventName) of the enabled components of the animator's object.
struct AnimatorEvent {
    std::string boolParameter;
    std::string eventName;
    float time = 0;
    float loopLength = 0;

    static void DeclareFields(Fields<AnimatorEvent>& f);
};

// Holds an animated model's parameters by name: floats, bools, integers and triggers (each kind
// its own names). A parameter that was never set reads 0 or false. A trigger stays set until reset.
// Events advance by scaled time after the scheduler each frame while the animator is active and enabled,
// and so does the pose: the first of `states` whose conditions hold plays its clip on the model's parts,
// blending from the pose before over transitionDuration seconds.
class Animator : public Component {
public:
    std::vector<AnimatorEvent> events;
    std::vector<AnimatorState> states;
    float transitionDuration = 0.1f;

    void SetFloat(std::string_view name, float value);
    void SetBool(std::string_view name, bool value);
    void SetInteger(std::string_view name, int value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    float GetFloat(std::string_view name) const;
    bool GetBool(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    bool GetTrigger(std::string_view name) const;

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void DeclareFields(Fields<Animator>& f);

private:
    friend class AnimatorSystem;
    enum class Kind { Float, Bool, Integer, Trigger };
    struct Parameter {
        std::string name;
        Kind kind;
        // Floats, and bools and triggers as 1 or 0.
        float value = 0;
        int integer = 0;
    };
    // Per event: when its bool went on, and how many times it has fired since.
    struct EventClock {
        int parameter = -1;
        bool on = false;
        double elapsed = 0;
        long long fired = 0;
    };

    Parameter& Slot(Kind kind, std::string_view name);
    const Parameter* Find(Kind kind, std::string_view name) const;
    void Advance(float dt);
    void Fire(const std::string& eventName);

    std::vector<Parameter> _parameters;
    std::vector<EventClock> _clocks;
    AnimatorPose _pose;
    AnimatorSystem* _system = nullptr;
};

} // namespace engine
