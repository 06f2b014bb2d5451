/*
 * Turns play requests into AudioPlay records, handed first to the audio output, if one is set, and
 * then to the logs. Whether a clip is sounding is worked out from its start time and length, never
 * asked of the output, so the answer is the same headless.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioOutput.h"
#include "engine/content/Content.h"
#include "engine/core/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(AudioSource);

void AudioSource::DeclareFields(Fields<AudioSource>& f) {
    f.Field("clip", &AudioSource::clip, nullptr)
        .Field("volume", &AudioSource::volume, 1.0f)
        .Field("loop", &AudioSource::loop, false)
        .Field("playOnAwake", &AudioSource::playOnAwake, true);
}

void AudioSource::Start(const AudioClip* played, float playVolume, bool oneShot) {
    AudioPlay play;
    play.source = this;
    play.clip = played;
    // A volume of 0.8 with a scale of 2 arrives as 1.6 and is played at 1.
    play.volume = Mathf::Clamp01(playVolume);
    play.oneShot = oneShot;
    // A one-shot never loops, even on a looping source.
    play.loop = !oneShot && loop;
    play.frame = Time::frameCount();
    if (IAudioOutput* output = AudioOutput::Get()) output->Play(play);
    AudioLog::Record(play);
}

void AudioSource::Play() {
    if (!clip) return;
    if (!isActiveAndEnabled()) {
        Debug::Log("AudioSource '" + gameObject().name() + "' is inactive or disabled and cannot play");
        return;
    }
    _playing = true;
    _playingClip = clip;
    // Unscaled time, because isPlaying measures the clip in real time.
    _startTime = Time::unscaledTime();
    Start(clip, volume, false);
}

void AudioSource::Stop() {
    _playing = false;
    if (IAudioOutput* output = AudioOutput::Get()) output->Stop(*this);
}

void AudioSource::PlayOneShot(const AudioClip* oneShot, float volumeScale) {
    if (!oneShot) {
        Debug::LogError("AudioSource '" + gameObject().name() + "': PlayOneShot was given no clip");
        return;
    }
    if (!isActiveAndEnabled()) {
        Debug::Log("AudioSource '" + gameObject().name() + "' is inactive or disabled and cannot play");
        return;
    }
    // Leaves the playing state alone, so isPlaying does not see one-shots.
    Start(oneShot, volume * volumeScale, true);
}

bool AudioSource::isPlaying() const {
    if (!_playing || !_playingClip) return false;
    // A 2 s clip started at 10 s is playing at 11.9 and no longer at 12. The loop field is read
    // now, not at Play, so changing it changes the answer for a clip already started.
    return loop || Time::unscaledTime() - _startTime < _playingClip->length;
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

} // namespace engine
