#pragma once
#include <cstddef>
#include <vector>

namespace garden_app {

// The sounds being heard, mixed into an interleaved stereo stream of floats. A command (a play or a stop)
// either takes effect at once or is queued for a frame of the stream, so a stream mixed in buffers still starts
// and ends each sound on its own sample. Mixing allocates nothing: the room for voices and queued commands is
// reserved up front.
class AudioMixer {
public:
    static constexpr std::size_t kChannels = 2;
    // Interleaved stereo at the stream's rate.
    using Samples = std::vector<float>;

    struct Command {
        // The stream frame it takes effect on (queued commands only).
        long long frame = 0;
        // Null: a stop, every voice of the source ends.
        const Samples* samples = nullptr;
        float volume = 1;
        bool loop = false;
        // A one-shot plays beside the source's own clip; the source's own clip replaces what it played.
        bool oneShot = false;
        // Only compared, never followed: a source stops its voices before it goes.
        const void* source = nullptr;
    };

    // More than maxVoices sounds at once drop the oldest one-shots first.
    AudioMixer(std::size_t maxVoices, std::size_t maxCommands);

    void Apply(const Command& command);
    // Commands are queued in order of their frames; one whose frame has been mixed already takes effect at the
    // start of the next buffer. False, and nothing queued, when the queue is full.
    bool Queue(const Command& command);
    // The stream's next `frames` frames: each queued command that falls inside them takes effect on its frame.
    void Mix(float* out, std::size_t frames);
    // Frames mixed so far.
    long long position() const { return _position; }

private:
    struct Voice {
        const Samples* samples;
        std::size_t position;
        float volume;
        bool loop;
        bool oneShot;
        const void* source;
    };

    void MixVoices(float* out, std::size_t frames);

    std::size_t _maxVoices;
    std::vector<Voice> _voices;
    // A ring of queued commands.
    std::vector<Command> _queue;
    std::size_t _head = 0, _queued = 0;
    long long _position = 0;
};

} // namespace garden_app
