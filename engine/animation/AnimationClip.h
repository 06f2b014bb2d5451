#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/content/Fields.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {

class Animator;
class Transform;

enum class AnimatedProperty { Position, Rotation };
std::span<const std::string_view> EnumNames(AnimatedProperty);

// At `time` seconds the property is `value`: a position offset, or Euler degrees turned on top of the rest.
struct AnimationKey {
    float time = 0;
    Vector3 value;

    static void DeclareFields(Fields<AnimationKey>& f);
};

// One property of one transform of the model ("" is the animator's own object, else a Transform::Find
// path below it), read between keys in a straight line; before the first key and after the last it
// holds their values.
struct AnimationTrack {
    std::string path;
    AnimatedProperty property = AnimatedProperty::Rotation;
    std::vector<AnimationKey> keys;

    Vector3 Sample(float time) const;
    static void DeclareFields(Fields<AnimationTrack>& f);
};

// The motion of a model made of parts: offsets from each part's rest pose (its placement when the
// animator woke). A looping clip repeats every `length` seconds; one that does not holds its end.
class AnimationClip : public Asset {
public:
    float length = 1;
    bool loop = true;
    std::vector<AnimationTrack> tracks;

    static void DeclareFields(Fields<AnimationClip>& f);
};

enum class AnimatorConditionMode { Greater, Less, If, IfNot, Trigger };
std::span<const std::string_view> EnumNames(AnimatorConditionMode);

// Greater and Less compare a float parameter with the threshold; If and IfNot test a bool parameter.
// Trigger holds once the trigger parameter is set and for as long as the state then plays its clip once: the
// state takes the trigger (resets it) as it starts, so a swing, a hit or a death plays once per trigger.
struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;

    static void DeclareFields(Fields<AnimatorCondition>& f);
};

// Plays its clip while every condition holds; of an animator's states, the first that holds plays.
struct AnimatorState {
    std::string name;
    const AnimationClip* clip = nullptr;
    std::vector<AnimatorCondition> conditions;
    // Playback rate of the clip.
    float speed = 1;

    static void DeclareFields(Fields<AnimatorState>& f);
};

// Poses an animator's model from its states each frame: the state that holds plays from its start,
// blending in from the pose before over the transition. Parts are bound when the animator wakes, so
// a frame only samples and writes.
class AnimatorPose {
public:
    void Bind(Animator& animator);
    void Advance(const Animator& animator, float dt);
    // The index of the playing state in Animator::states, or -1.
    int current() const { return _current; }

private:
    struct Part {
        Ref<Transform> transform;
        AnimatedProperty property;
        Vector3 restPosition;
        Quaternion restRotation;
        // The offset last written and what the part held after it: a frame that would write the same again
        // over an untouched part leaves it (a rotation's sines and cosines are most of a pose's cost).
        Vector3 writtenOffset;
        Vector3 writtenPosition;
        Quaternion writtenRotation;
        bool written = false;
    };

    int Choose(const Animator& animator) const;
    bool Holds(const Animator& animator, int state, const AnimatorCondition& c) const;
    Vector3 Offset(const Animator& animator, int state, float time, std::size_t part) const;

    std::vector<Part> _parts;
    // Per state, per part: the index of the clip's track for it, or -1.
    std::vector<int> _tracks;
    int _current = -1;
    int _previous = -1;
    float _time = 0;
    float _previousTime = 0;
    float _blend = 1;
};

} // namespace engine
