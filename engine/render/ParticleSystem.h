#pragma once
#include "engine/content/Fields.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {

// An effect the window draws from these settings while it plays. It emits for `duration` seconds of
// game time (over and over when looping): `burstCount` particles at the start of each cycle and
// `emissionRate` per second, each living `startLifetime` seconds. A one-time effect stops playing
// once its last particle is gone.
class ParticleSystem : public Component {
public:
    float duration = 5;
    bool looping = true;
    // Plays whenever its object becomes active.
    bool playOnAwake = true;
    Color startColor = Color::white();
    float startSize = 1;
    float startLifetime = 5;
    float startSpeed = 5;
    int burstCount = 0;
    float emissionRate = 10;

    // Starts from the beginning unless already playing; ignored on an inactive object.
    void Play();
    // Ends the effect and its particles.
    void Stop();
    bool isPlaying() const;
    // Seconds of game time since it started playing; 0 when stopped.
    float time() const;

    void OnEnable() override;
    void OnDisable() override;

    static void DeclareFields(Fields<ParticleSystem>& f);

private:
    bool _playing = false;
    float _startTime = 0;
};

} // namespace engine
