/*
 * Holds the current audio output in one static pointer, null until Set is called.
 */
#include "engine/audio/AudioOutput.h"

namespace engine {
namespace {
IAudioOutput*& Slot() {
    static IAudioOutput* output = nullptr;
    return output;
}
} // namespace

void AudioOutput::Set(IAudioOutput* output) { Slot() = output; }

IAudioOutput* AudioOutput::Get() { return Slot(); }

} // namespace engine
