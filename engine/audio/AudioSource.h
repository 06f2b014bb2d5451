#pragma once
#include "engine/assets/AudioClip.h"
#include "engine/content/Fields.h"
#include "engine/scene/Component.h"

namespace engine {

// Plays clips at its object. Each start goes to the audio output (none headless) and to any AudioLog;
// a clip without a file is silent but still counts as played for its length.
class AudioSource : public Component {
public:
    const AudioClip* clip = nullptr;
    // 0..1.
    float volume = 1;
    bool loop = false;
    // Plays `clip` whenever its object becomes active.
    bool playOnAwake = true;

    // Starts `clip` from the beginning, replacing what this source played; one-shots go on.
    void Play();
    // Ends the clip and the one-shots.
    void Stop();
    // Plays `oneShot` once beside whatever sounds, at volume * volumeScale.
    void PlayOneShot(const AudioClip* oneShot, float volumeScale = 1);
    // Whether `clip` is sounding: from Play for the clip's length in real time, or until Stop when looping.
    bool isPlaying() const;

    void OnEnable() override;
    void OnDisable() override;

    static void DeclareFields(Fields<AudioSource>& f);

private:
    void Start(const AudioClip* played, float playVolume, bool oneShot);

    bool _playing = false;
    // What is sounding may differ from `clip` once the game changes the field.
    const AudioClip* _playingClip = nullptr;
    float _startTime = 0;
};

} // namespace engine
