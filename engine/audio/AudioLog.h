#pragma once
#include "engine/audio/AudioOutput.h"
#include "engine/core/EntryRecorder.h"

namespace engine {

// Every sound started while alive, in order.
using AudioLog = EntryRecorder<AudioPlay>;

} // namespace engine
