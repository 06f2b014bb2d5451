#pragma once
#include <string>

#include "engine/content/Asset.h"

namespace engine {

// A sound: optionally a WAV file (relative to the content folder) and its length in seconds.
// A clip without a file is silent but still has its length.
class AudioClip : public Asset {
public:
    std::string file;
    float length = 0;

    template <class T>
    static void DeclareFields(T& f) {
        f.Optional("file", &AudioClip::file).Optional("length", &AudioClip::length);
    }
};

} // namespace engine
