// sound_probe RECORDING CLIP_DIR NAME@SECONDS[-END]...: checks what SDL's disk audio driver wrote for a run of
// the game (RECORDING: the device's stream, 32-bit float stereo at 48 kHz, whose time is the game's: the game's
// audio output mixes a recording in lockstep with it). A sound starts after 50 ms of silence and is told by its
// samples, which the mix copies exactly (the clip's WAV from CLIP_DIR, scaled by its volume). The named clips
// must start in the order given, each within kLate of its moment (SECONDS of game time, counted from where the
// first named clip stands; the device may write up to 0.1 s of silence before the game's time begins). With an END, the sound
// (a loop) ends within kLate of END too, give or take the silence the probe takes for an end. Prints every sound
// it finds.
#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
constexpr int kRate = 48000;
constexpr int kChannels = 2;
// A start: the first sound after 50 ms of silence (a clip may hold shorter pauses of its own).
constexpr std::size_t kSilence = kRate / 20;
// Compared over the clip's first 50 ms (or all of it when shorter).
constexpr std::size_t kCompared = kRate / 20;
constexpr double kSameSound = 0.98;
// A moment of the game and the sample it is heard on: the input that causes a sound reaches the game a frame or
// two after its scripted moment (a tap's press or its release, at the 1/90 s step).
constexpr double kLate = 0.03;

struct Clip {
    std::string name;
    std::vector<float> samples;
    std::size_t firstSound = 0; // index of its first sample that is not silent
};

bool ReadRecording(const char* path, std::vector<float>& outLeft) {
    FILE* f = std::fopen(path, "rb");
    if (!f) return false;
    std::vector<float> frame(kChannels);
    while (std::fread(frame.data(), sizeof(float), kChannels, f) == kChannels) outLeft.push_back(frame[0]);
    std::fclose(f);
    return true;
}

bool LoadClip(const std::string& dir, const std::string& name, Clip& outClip) {
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    std::string path = dir + "/" + name + ".wav";
    if (!SDL_LoadWAV(path.c_str(), &spec, &data, &length)) {
        std::fprintf(stderr, "sound_probe: %s: %s\n", path.c_str(), SDL_GetError());
        return false;
    }
    bool ok = spec.format == AUDIO_S16LSB && spec.channels == 1 && spec.freq == kRate;
    if (ok) {
        auto* s = reinterpret_cast<const Sint16*>(data);
        for (Uint32 i = 0; i < length / 2; ++i) outClip.samples.push_back(s[i] / 32768.0f);
    } else {
        std::fprintf(stderr, "sound_probe: %s: expected 16-bit mono at %d Hz\n", path.c_str(), kRate);
    }
    SDL_FreeWAV(data);
    outClip.name = name;
    while (outClip.firstSound < outClip.samples.size() && outClip.samples[outClip.firstSound] == 0) ++outClip.firstSound;
    return ok && outClip.firstSound < outClip.samples.size();
}

// How alike the recording and the clip are when the clip's first sound falls on `start`: 1 for the same
// samples at any volume.
double Likeness(const std::vector<float>& rec, std::size_t start, const Clip& clip) {
    if (start < clip.firstSound) return 0;
    std::size_t at = start - clip.firstSound;
    std::size_t n = std::min(clip.samples.size(), kCompared);
    if (at + n > rec.size()) return 0;
    double xy = 0, xx = 0, yy = 0;
    for (std::size_t i = 0; i < n; ++i) {
        xy += static_cast<double>(rec[at + i]) * clip.samples[i];
        xx += static_cast<double>(rec[at + i]) * rec[at + i];
        yy += static_cast<double>(clip.samples[i]) * clip.samples[i];
    }
    return xx > 0 && yy > 0 ? xy / std::sqrt(xx * yy) : 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: sound_probe RECORDING CLIP_DIR NAME@SECONDS...\n");
        return 2;
    }
    std::vector<float> rec;
    if (!ReadRecording(argv[1], rec)) {
        std::fprintf(stderr, "sound_probe: cannot read %s\n", argv[1]);
        return 1;
    }
    struct Expected {
        std::size_t clip;
        double seconds;
        double end; // 0: not checked
    };
    std::vector<Clip> clips;
    std::vector<Expected> expected;
    for (int i = 3; i < argc; ++i) {
        std::string a = argv[i];
        std::size_t at = a.find('@');
        if (at == std::string::npos) {
            std::fprintf(stderr, "sound_probe: expected NAME@SECONDS, got %s\n", a.c_str());
            return 2;
        }
        std::string name = a.substr(0, at);
        std::size_t index = 0;
        while (index < clips.size() && clips[index].name != name) ++index;
        if (index == clips.size()) {
            clips.emplace_back();
            if (!LoadClip(argv[2], name, clips.back())) return 1;
        }
        char* rest = nullptr;
        double seconds = std::strtod(a.c_str() + at + 1, &rest);
        double end = *rest == '-' ? std::strtod(rest + 1, &rest) : 0;
        if (*rest != 0) {
            std::fprintf(stderr, "sound_probe: expected NAME@SECONDS[-END], got %s\n", a.c_str());
            return 2;
        }
        expected.push_back({index, seconds, end});
    }

    // Every sound: where it starts and where its last sample before the next silence lies.
    std::vector<std::size_t> starts, ends;
    std::size_t quiet = kSilence;
    for (std::size_t i = 0; i < rec.size(); ++i) {
        if (rec[i] != 0) {
            if (quiet >= kSilence) {
                starts.push_back(i);
                ends.push_back(i);
            }
            ends.back() = i;
            quiet = 0;
        } else {
            ++quiet;
        }
    }
    std::printf("sound_probe: %.2f s recorded, %zu sounds\n", static_cast<double>(rec.size()) / kRate, starts.size());
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const Clip* best = nullptr;
        double likeness = 0;
        for (const Clip& c : clips)
            if (double l = Likeness(rec, starts[i], c); l > likeness) likeness = l, best = &c;
        bool known = best && likeness >= kSameSound;
        // A known clip's moment is where it started, before its own leading silence.
        std::size_t at = known ? starts[i] - best->firstSound : starts[i];
        std::printf("  %8.3f s to %8.3f s  %s (%.3f)\n", static_cast<double>(at) / kRate,
                    static_cast<double>(ends[i] + 1) / kRate, known ? best->name.c_str() : "?", likeness);
    }

    // The asked sounds in order, each at the first start after the one before that is that sound. The stream may
    // begin with a buffer or two of silence that the device wrote while it was opened but not yet started, before
    // the game's time began: the first asked sound sets where the game's time stands in the recording.
    int faults = 0;
    std::size_t next = 0;
    double origin = 0;
    bool first = true;
    for (const Expected& e : expected) {
        const Clip& clip = clips[e.clip];
        while (next < starts.size() && Likeness(rec, starts[next], clip) < kSameSound) ++next;
        if (next == starts.size()) {
            std::fprintf(stderr, "sound_probe: %s (asked at %.3f s) was not heard after the sounds before it\n",
                         clip.name.c_str(), e.seconds);
            return 1;
        }
        double heard = static_cast<double>(starts[next] - clip.firstSound) / kRate;
        if (first) {
            first = false;
            origin = heard - e.seconds;
            // A few buffers at most (1024 samples each); more is a late start, not the device's opening.
            if (origin < 0 || origin > 0.1) {
                std::fprintf(stderr, "sound_probe: the game's time starts %.3f s into the recording\n", origin);
                return 1;
            }
        }
        heard -= origin;
        if (std::abs(heard - e.seconds) > kLate) {
            std::fprintf(stderr, "sound_probe: %s started at %.3f s, expected %.3f s\n", clip.name.c_str(), heard,
                         e.seconds);
            ++faults;
        }
        // Its last sound may come up to a silence before the end (a pause inside the clip).
        double ended = static_cast<double>(ends[next] + 1) / kRate - origin;
        if (e.end > 0 && (ended > e.end + kLate || ended < e.end - kLate - static_cast<double>(kSilence) / kRate)) {
            std::fprintf(stderr, "sound_probe: %s ended at %.3f s, expected %.3f s\n", clip.name.c_str(), ended, e.end);
            ++faults;
        }
        ++next;
    }
    return faults == 0 ? 0 : 1;
}
