/*
 * Tracks whether an effect plays, and for how long, from one flag and a start time. Nothing counts
 * down: each query compares the game clock with the start. Enabling may start the effect and
 * disabling stops it.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/content/Content.h"
#include "engine/time/Time.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(ParticleSystem);

void ParticleSystem::DeclareFields(Fields<ParticleSystem>& f) {
    f.Field("duration", &ParticleSystem::duration, 5.0f)
        .Field("looping", &ParticleSystem::looping, true)
        .Field("playOnAwake", &ParticleSystem::playOnAwake, true)
        .Optional("startColor", &ParticleSystem::startColor)
        .Field("startSize", &ParticleSystem::startSize, 1.0f)
        .Field("startLifetime", &ParticleSystem::startLifetime, 5.0f)
        .Field("startSpeed", &ParticleSystem::startSpeed, 5.0f)
        .Field("burstCount", &ParticleSystem::burstCount, 0)
        .Field("emissionRate", &ParticleSystem::emissionRate, 10.0f);
}

void ParticleSystem::Play() {
    if (!isActiveAndEnabled() || isPlaying()) return;
    _playing = true;
    _startTime = Time::time();
}

void ParticleSystem::Stop() { _playing = false; }

bool ParticleSystem::isPlaying() const {
    // With duration 5 and startLifetime 5, a one-time effect plays for 10 seconds, since a
    // particle emitted at second 5 lives until 10. The flag stays set after that, so Play tests
    // this method instead and can restart a finished effect.
    return _playing && (looping || Time::time() - _startTime < duration + startLifetime);
}

float ParticleSystem::time() const { return isPlaying() ? Time::time() - _startTime : 0.0f; }

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() { Stop(); }

} // namespace engine
