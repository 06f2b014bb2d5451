// garden-assets CONTENT_DIR OUT_DIR: the files the build makes for the game. Every audio clip of the
// content (an "AudioClip" asset) names its WAV file; each one that the content folder does not hold is
// made here from the recipe of its file's stem (SoundRecipes.cpp), as long as the clip's authored length,
// into OUT_DIR/content/<file>. The icon goes to OUT_DIR/icon.png. A clip without a file, a file without a
// recipe and a recipe that no clip uses are errors: the build stops, naming them.
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "app/garden-assets/Icon.h"
#include "app/garden-assets/PngFile.h"
#include "app/garden-assets/SoundRecipe.h"
#include "app/garden-assets/SoundSynth.h"
#include "app/garden-assets/WavFile.h"
#include "engine/platform/Files.h"
#include "engine/platform/JsonInput.h"

namespace {
namespace fs = std::filesystem;
using namespace garden_assets;

constexpr int kRate = 48000;
constexpr int kIconSize = 128;

struct Clip {
    std::string asset; // its JSON file below the content folder, for messages
    float length = 0;
};

// Every AudioClip of the content by the file it names; errors for clips that name none.
std::map<std::string, Clip> FindClips(const fs::path& content, std::vector<std::string>& outErrors) {
    std::map<std::string, Clip> clips;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(content, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        std::error_code fileError;
        if (!it->is_regular_file(fileError) || it->path().extension() != ".json") continue;
        const std::string asset = fs::relative(it->path(), content).generic_string();
        auto text = engine::Files::ReadText(it->path().string());
        std::string why;
        auto json = text ? engine::ParseJsonInput(*text, why) : std::nullopt;
        if (!json) {
            outErrors.push_back(asset + ": cannot be read" + (why.empty() ? "" : ": " + why));
            continue;
        }
        if (!json->is_object() || json->value("$type", nlohmann::json()) != "AudioClip") continue;
        const nlohmann::json file = json->value("file", nlohmann::json());
        const nlohmann::json length = json->value("length", nlohmann::json());
        if (!file.is_string() || file.get<std::string>().empty() || !length.is_number() || length.get<float>() <= 0) {
            outErrors.push_back(asset + ": an audio clip needs its \"file\" and a \"length\" above 0");
            continue;
        }
        auto [known, added] = clips.try_emplace(file.get<std::string>(), Clip{asset, length.get<float>()});
        if (!added && known->second.length != length.get<float>())
            outErrors.push_back(asset + ": \"" + known->first + "\" is " + length.dump() + " s long here but " +
                                std::to_string(known->second.length) + " s in " + known->second.asset);
    }
    if (ec) outErrors.push_back(content.string() + ": " + ec.message());
    return clips;
}

bool Write(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    return engine::Files::CreateDirectories(path.parent_path().string()) &&
           engine::Files::WriteAtomic(path.string(), bytes);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: garden-assets CONTENT_DIR OUT_DIR\n");
        return 2;
    }
    const fs::path content = argv[1], out = argv[2];
    std::vector<std::string> errors;
    std::map<std::string, Clip> clips = FindClips(content, errors);

    std::map<std::string, const SoundRecipe*> recipes;
    for (const SoundRecipe& r : SoundRecipes()) recipes[r.name] = &r;
    std::set<std::string> used;
    for (const auto& [file, clip] : clips) {
        if (engine::Files::Exists((content / file).string())) continue;
        const std::string stem = fs::path(file).stem().string();
        auto recipe = recipes.find(stem);
        if (fs::path(file).extension() != ".wav" || recipe == recipes.end()) {
            errors.push_back(clip.asset + ": \"" + file + "\" is not in the content, and no sound named \"" + stem +
                             "\" is made for it (app/garden-assets/SoundRecipes.cpp)");
            continue;
        }
        used.insert(stem);
        if (!Write(out / "content" / file, EncodeWav(RenderSound(*recipe->second, clip.length, kRate), kRate)))
            errors.push_back((out / "content" / file).string() + ": cannot be written");
    }
    for (const auto& [name, recipe] : recipes)
        if (!used.contains(name)) errors.push_back("the sound \"" + name + "\" is made but no audio clip plays it");
    if (!Write(out / "icon.png", EncodePng(DrawIcon(kIconSize), kIconSize, kIconSize)))
        errors.push_back((out / "icon.png").string() + ": cannot be written");

    for (const std::string& e : errors) std::fprintf(stderr, "garden-assets: %s\n", e.c_str());
    return errors.empty() ? 0 : 1;
}
