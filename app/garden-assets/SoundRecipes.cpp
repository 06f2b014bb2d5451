#include "app/garden-assets/SoundRecipe.h"

namespace garden_assets {

const std::vector<SoundRecipe>& SoundRecipes() {
    constexpr Wave Sine = Wave::Sine, Triangle = Wave::Triangle, Noise = Wave::Noise;
    // A clip's sound is one line: its file's stem, whether it loops, then its layers as
    // {wave, from Hz, to Hz, start s, seconds, volume, decay /s, tremolo Hz, tremolo depth}.
    static const std::vector<SoundRecipe> recipes = {
        {"Click", false, {{Sine, 2400, 1500, 0, 0.05f, 0.7f, 80}, {Noise, 9000, 4000, 0, 0.015f, 0.3f, 200}}},
        {"Plant", false, {{Sine, 260, 110, 0, 0.2f, 0.8f, 16}, {Noise, 1400, 500, 0.02f, 0.26f, 0.45f, 12}}},
        {"Dig", false, {{Noise, 1800, 350, 0, 0.22f, 0.9f, 12}, {Sine, 95, 55, 0, 0.18f, 0.7f, 18},
                        {Noise, 1100, 300, 0.24f, 0.24f, 0.7f, 14}}},
        {"Hit", false, {{Noise, 3200, 600, 0, 0.12f, 0.5f, 20}, {Sine, 140, 60, 0.08f, 0.22f, 0.9f, 16},
                        {Noise, 900, 250, 0.08f, 0.18f, 0.6f, 22}}},
        {"Harvest", false, {{Triangle, 520, 1040, 0, 0.12f, 0.7f, 8}, {Sine, 1560, 1560, 0.1f, 0.28f, 0.5f, 10},
                            {Sine, 2080, 2080, 0.16f, 0.22f, 0.3f, 12}}},
        {"Watering", true, {{Noise, 2600, 2600, 0, 1.6f, 0.5f, 0, 2.5f, 0.35f},
                            {Noise, 700, 700, 0, 1.6f, 0.35f, 0, 5, 0.5f}}},
        {"DefenderStrike", false, {{Noise, 3200, 900, 0, 0.12f, 0.8f, 22}, {Triangle, 220, 140, 0, 0.2f, 0.6f, 14},
                                   {Sine, 880, 660, 0.02f, 0.16f, 0.25f, 18}}},
        {"Money", false, {{Sine, 1319, 1319, 0, 0.14f, 0.6f, 14}, {Sine, 1760, 1760, 0.09f, 0.26f, 0.6f, 11},
                          {Triangle, 2637, 2637, 0.09f, 0.12f, 0.15f, 20}}},
        // The boss's swing: a whoosh rising through the air, then a heavy thud.
        {"BossSwing", false, {{Noise, 500, 2600, 0, 0.26f, 0.5f, 2}, {Sine, 130, 42, 0.24f, 0.26f, 1, 9},
                              {Noise, 700, 180, 0.24f, 0.22f, 0.6f, 14}}},
    };
    return recipes;
}

} // namespace garden_assets
