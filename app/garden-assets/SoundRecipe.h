#pragma once
#include <string>
#include <vector>

namespace garden_assets {

enum class Wave { Sine, Triangle, Noise };

// One voice of a sound: a tone sweeping from `fromHz` to `toHz` (for noise, the cutoff of its low-pass
// filter), starting `start` seconds into the clip and lasting `seconds`, at `volume`, dying away by `decay`
// per second (0 holds it), with an optional tremolo of `tremoloHz` and `tremoloDepth` (0..1).
struct SoundLayer {
    Wave wave = Wave::Sine;
    float fromHz = 440;
    float toHz = 440;
    float start = 0;
    float seconds = 0;
    float volume = 1;
    float decay = 0;
    float tremoloHz = 0;
    float tremoloDepth = 0;
};

// The sound of one clip: its layers mixed, cut to the clip's authored length and brought to one loudness.
// `name` is the stem of the clip's file ("Click" sounds Audio/Click.wav). A looping sound's layers start and
// end without fades, so that its seam is not heard.
struct SoundRecipe {
    std::string name;
    bool loops = false;
    std::vector<SoundLayer> layers;
};

// Every sound the build makes (SoundRecipes.cpp: one line each).
const std::vector<SoundRecipe>& SoundRecipes();

} // namespace garden_assets
