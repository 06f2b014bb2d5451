/*
 * Turns keyframe clips into offsets from each part's rest pose and writes them to a model's
 * transforms. Binding resolves track paths to parts once and builds a table from state and part to
 * track. Each frame then picks a state from the animator's parameters, moves its clock, samples
 * its tracks and blends them with those of the state before. Bind has to run first, and the
 * animator's states and their tracks must keep their number and order afterwards, because the
 * table holds indices into them.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "engine/animation/Animator.h"
#include "engine/content/Content.h"
#include "engine/core/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"

namespace engine {

// The argument only selects the overload. The array is static because the returned span points
// into it, and its order follows the enumerators.
std::span<const std::string_view> EnumNames(AnimatedProperty) {
    static constexpr std::array<std::string_view, 2> names = {"Position", "Rotation"};
    return names;
}

std::span<const std::string_view> EnumNames(AnimatorConditionMode) {
    static constexpr std::array<std::string_view, 5> names = {"Greater", "Less", "If", "IfNot", "Trigger"};
    return names;
}

void AnimationKey::DeclareFields(Fields<AnimationKey>& f) {
    f.Field("time", &AnimationKey::time).Field("value", &AnimationKey::value);
}

void AnimationTrack::DeclareFields(Fields<AnimationTrack>& f) {
    f.Optional("path", &AnimationTrack::path)
        .Optional("property", &AnimationTrack::property)
        .Field("keys", &AnimationTrack::keys);
}

void AnimationClip::DeclareFields(Fields<AnimationClip>& f) {
    f.Field("length", &AnimationClip::length)
        .Optional("loop", &AnimationClip::loop)
        .Field("tracks", &AnimationClip::tracks);
}
ENGINE_REGISTER_ASSET(AnimationClip);

void AnimatorCondition::DeclareFields(Fields<AnimatorCondition>& f) {
    f.Field("parameter", &AnimatorCondition::parameter)
        .Field("mode", &AnimatorCondition::mode)
        .Optional("threshold", &AnimatorCondition::threshold);
}

void AnimatorState::DeclareFields(Fields<AnimatorState>& f) {
    f.Field("name", &AnimatorState::name)
        .Field("clip", &AnimatorState::clip)
        .Optional("conditions", &AnimatorState::conditions)
        .Optional("speed", &AnimatorState::speed);
}

// Keys must be in ascending time, since the scan stops at the first key not before `time`. Keys (0
// s, 0) and (2 s, 10) give 2.5 at 0.5 s. Two keys at the same time make a jump: the first value
// holds at that moment, the second starts right after.
Vector3 AnimationTrack::Sample(float time) const {
    if (keys.empty()) return Vector3::zero();
    // Written as a negation so that a NaN time also ends here.
    if (!(time > keys.front().time)) return keys.front().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const AnimationKey& b = keys[i];
        if (time > b.time) continue;
        const AnimationKey& a = keys[i - 1];
        const float span = b.time - a.time;
        const float t = span > 0 ? (time - a.time) / span : 1.0f;
        return a.value + (b.value - a.value) * t;
    }
    return keys.back().value;
}

namespace {

// Where in its clip a state is after `time` seconds of playing.
float ClipTime(const AnimationClip& clip, float time) {
    // A length of 0 stays at the clip's start, as fmod by zero would give NaN.
    if (!(clip.length > 0)) return 0;
    return clip.loop ? std::fmod(time, clip.length) : std::min(time, clip.length);
}

} // namespace

// Takes the parts' present placement as their rest pose, so it must run before any clip has moved
// them.
void AnimatorPose::Bind(Animator& animator) {
    _parts.clear();
    _tracks.clear();
    _current = _previous = -1;
    Transform& root = animator.transform();
    const auto find = [&](const AnimationTrack& track) -> int {
        Transform* t = track.path.empty() ? &root : root.Find(track.path);
        if (!t) return -1;
        // Clips that move the same property of a transform share one part; its position and
        // rotation are two separate parts.
        for (std::size_t i = 0; i < _parts.size(); ++i)
            if (_parts[i].transform.Get() == t && _parts[i].property == track.property)
                return static_cast<int>(i);
        _parts.push_back({Ref<Transform>(t), track.property, t->localPosition(), t->localRotation()});
        return static_cast<int>(_parts.size() - 1);
    };
    // Every part any clip moves, then each state's track for each of them.
    std::vector<std::vector<int>> partOfTrack(animator.states.size());
    for (std::size_t s = 0; s < animator.states.size(); ++s) {
        const AnimationClip* clip = animator.states[s].clip;
        if (!clip) continue;
        for (const AnimationTrack& track : clip->tracks) {
            const int part = find(track);
            if (part < 0)
                Debug::LogError("Animator '" + animator.gameObject().name() + "': state '" +
                                animator.states[s].name + "' moves '" + track.path +
                                "', which the model does not have");
            // Missing parts are stored as -1 too, so that the index in this list stays the track's
            // index in the clip.
            partOfTrack[s].push_back(part);
        }
    }
    // One row per state, one column per part: with 3 parts, state 1 and part 2 meet at 1 * 3 + 2 =
    // 5. If a clip has two tracks for one part, the later one wins.
    _tracks.assign(animator.states.size() * _parts.size(), -1);
    for (std::size_t s = 0; s < partOfTrack.size(); ++s)
        for (std::size_t t = 0; t < partOfTrack[s].size(); ++t)
            if (partOfTrack[s][t] >= 0)
                _tracks[s * _parts.size() + static_cast<std::size_t>(partOfTrack[s][t])] =
                    static_cast<int>(t);
}

bool AnimatorPose::Holds(const Animator& animator, int state, const AnimatorCondition& c) const {
    switch (c.mode) {
    case AnimatorConditionMode::Greater:
        return animator.GetFloat(c.parameter) > c.threshold;
    case AnimatorConditionMode::Less:
        return animator.GetFloat(c.parameter) < c.threshold;
    case AnimatorConditionMode::If:
        return animator.GetBool(c.parameter);
    case AnimatorConditionMode::IfNot:
        return !animator.GetBool(c.parameter);
    case AnimatorConditionMode::Trigger: {
        if (animator.GetTrigger(c.parameter)) return true;
        // Taken when the state started: it holds until its clip has played once.
        const AnimationClip* clip = animator.states[static_cast<std::size_t>(state)].clip;
        // Animator::Advance clears the trigger right after the pose has advanced, so from the next
        // frame on this line keeps the state playing. `_time` runs at the state's speed: a 1 s
        // clip at speed 2 holds for about half a second.
        return state == _current && clip && _time < clip->length;
    }
    }
    return false;
}

// Order is priority. A state without conditions always holds, so it serves as the fallback and
// hides those after it.
int AnimatorPose::Choose(const Animator& animator) const {
    for (std::size_t s = 0; s < animator.states.size(); ++s) {
        bool holds = true;
        for (const AnimatorCondition& c : animator.states[s].conditions)
            holds = holds && Holds(animator, static_cast<int>(s), c);
        if (holds) return static_cast<int>(s);
    }
    return -1;
}

// Zero means the rest pose, for no state as well as for a state whose clip leaves this part alone.
// A track index exists only where the clip did, so the dereference below needs no check.
Vector3 AnimatorPose::Offset(const Animator& animator, int state, float time, std::size_t part) const {
    if (state < 0) return Vector3::zero();
    const int track = _tracks[static_cast<std::size_t>(state) * _parts.size() + part];
    if (track < 0) return Vector3::zero();
    const AnimationClip& clip = *animator.states[static_cast<std::size_t>(state)].clip;
    return clip.tracks[static_cast<std::size_t>(track)].Sample(ClipTime(clip, time));
}

void AnimatorPose::Advance(const Animator& animator, float dt) {
    if (_parts.empty()) return;
    const int next = Choose(animator);
    // A change to or from -1 counts as well, so the model also blends out of and back into its
    // rest pose.
    if (next != _current) {
        _previous = _current;
        _previousTime = _time;
        _current = next;
        _time = 0;
        // The new state shows from the next frame on: with a 0.1 s transition and 0.02 s frames,
        // blend goes 0, 0.2, 0.4 and so on up to 1.
        _blend = animator.transitionDuration > 0 ? 0.0f : 1.0f;
    } else {
        const float rate = _current >= 0 ? animator.states[static_cast<std::size_t>(_current)].speed : 1.0f;
        _time += dt * rate;
        // The outgoing clip keeps playing while it fades, at its own speed.
        if (_previous >= 0) _previousTime += dt * animator.states[static_cast<std::size_t>(_previous)].speed;
        _blend = animator.transitionDuration > 0 ? std::min(1.0f, _blend + dt / animator.transitionDuration)
                                                 : 1.0f;
    }
    for (std::size_t i = 0; i < _parts.size(); ++i) {
        Part& part = _parts[i];
        Transform* t = part.transform.Get();
        if (!t) continue;
        Vector3 offset = Offset(animator, _current, _time, i);
        // Rotations blend as Euler degrees, number by number: 350 to 10 turns back through 180,
        // not across 0.
        if (_blend < 1) offset = Vector3::Lerp(Offset(animator, _previous, _previousTime, i), offset, _blend);
        const bool position = part.property == AnimatedProperty::Position;
        // Compared bit for bit: the write would give the very same value.
        if (part.written && std::memcmp(&offset, &part.writtenOffset, sizeof(Vector3)) == 0) {
            // An equal offset is not enough to skip: if other code has moved the part since, it
            // must be written again.
            const Vector3 p = t->localPosition();
            const Quaternion q = t->localRotation();
            if (position ? std::memcmp(&p, &part.writtenPosition, sizeof(Vector3)) == 0
                         : std::memcmp(&q, &part.writtenRotation, sizeof(Quaternion)) == 0)
                continue;
        }
        if (position) {
            t->SetLocalPosition(part.restPosition + offset);
            // Read back from the transform, so the next comparison is with what it really holds.
            part.writtenPosition = t->localPosition();
        } else {
            // The offset stands on the right, so it turns about the part's own rest axes.
            t->SetLocalRotation(part.restRotation * Quaternion::Euler(offset));
            part.writtenRotation = t->localRotation();
        }
        part.writtenOffset = offset;
        part.written = true;
    }
}

} // namespace engine
