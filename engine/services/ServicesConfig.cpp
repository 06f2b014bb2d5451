/*
 * Turns the services settings file into a ServicesConfig and installs local services built from
 * it. Load and Parse differ in where the text comes from; both end in FromJson, which reads each
 * known section through a Section object. The sections share one error slot, and if it is filled
 * by the end, the whole result is replaced by defaults.
 */
#include "engine/services/ServicesConfig.h"

#include "engine/core/Debug.h"
#include "engine/platform/JsonInput.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <optional>
#include <set>

namespace engine {
namespace {

using Json = nlohmann::json;

// Walks one object of the file, remembering the first thing wrong with it.
class Section {
public:
    // An absent section leaves _object null, which turns the later field reads and NoOthers into
    // no-ops. The section keeps a pointer into root and a reference to error, so both must outlive
    // it.
    Section(const Json& root, const char* name, std::optional<std::string>& error)
        : _name(name), _error(error) {
        auto it = root.find(name);
        if (it == root.end()) return;
        if (!it->is_object()) {
            Fail("", "expected an object");
            return;
        }
        _object = &*it;
    }

    void Seconds(const char* field, float& out) {
        if (const Json* v = Take(field)) {
            // A non-number becomes -1 and so fails the same range check as a negative time. The
            // upper bound keeps the cast to float finite: 1e39 fits a double but is refused here.
            double seconds = v->is_number() ? v->get<double>() : -1.0;
            if (!(seconds >= 0 && seconds <= std::numeric_limits<float>::max()))
                return Fail(field, "expected a number of seconds, 0 or more");
            out = static_cast<float>(seconds);
        }
    }
    void Flag(const char* field, bool& out) {
        if (const Json* v = Take(field)) {
            if (!v->is_boolean()) return Fail(field, "expected true or false");
            out = v->get<bool>();
        }
    }
    void Status(const char* field, DependencyStatus& out) {
        if (const Json* v = Take(field)) {
            if (!v->is_string() || !ParseDependencyStatus(v->get<std::string>(), out))
                return Fail(field,
                            "expected one of Available, UnavailableMissing, UnavailableUpdateRequired, "
                            "UnavailableOther");
        }
    }
    // After every field was taken: anything left is unknown.
    void NoOthers() {
        if (!_object) return;
        // Stops at the first key that no earlier call asked for, so reading a field after this
        // check would get that field reported as unknown. dump() adds quotes and escapes, giving a
        // line such as ads."speed": unknown field.
        for (auto& [key, value] : _object->items())
            if (!_taken.contains(key)) return Fail(Json(key).dump(), "unknown field");
    }

private:
    const Json* Take(const char* field) {
        if (!_object) return nullptr;
        // Recorded even when the field is absent or its value later proves wrong; it marks the
        // name as known, not the value as good.
        _taken.insert(field);
        auto it = _object->find(field);
        return it == _object->end() ? nullptr : &*it;
    }
    void Fail(const std::string& field, const char* problem) {
        // Keeps the first problem, since later ones would overwrite the message that is logged. An
        // empty field name blames the section itself, as in "ads: expected an object".
        if (_error) return;
        _error = _name + (field.empty() ? "" : "." + field) + ": " + problem;
    }

    std::string _name;
    std::optional<std::string>& _error;
    const Json* _object = nullptr;
    std::set<std::string> _taken;
};

// `parsed` is the file's value, or nullopt when there is none for the reason `why`.
ServicesConfig FromJson(const std::optional<Json>& parsed, const std::string& why, const std::string& source) {
    std::optional<std::string> error;
    ServicesConfig config;
    if (!parsed) {
        error = "expected a JSON object (" + why + ")";
    } else if (!parsed->is_object()) {
        error = "expected a JSON object";
    } else {
        const Json& root = *parsed;
        Section ads(root, "ads", error);
        ads.Seconds("initDelay", config.ads.initDelay);
        ads.Seconds("loadTime", config.ads.loadTime);
        ads.Seconds("showLength", config.ads.showLength);
        ads.Flag("failToShow", config.ads.failToShow);
        ads.NoOthers();
        Section attribution(root, "attribution", error);
        attribution.Flag("consentAllowsTracking", config.attribution.consentAllowsTracking);
        attribution.NoOthers();
        Section remote(root, "remoteConfig", error);
        remote.Status("dependencyStatus", config.remoteConfig.dependencyStatus);
        remote.Seconds("fetchDelay", config.remoteConfig.fetchDelay);
        remote.Flag("fetchFails", config.remoteConfig.fetchFails);
        remote.NoOthers();
        Section review(root, "review", error);
        review.Flag("requestFails", config.review.requestFails);
        review.NoOthers();
        // Runs after the known sections, so a bad field inside one of them is reported ahead of an
        // unknown section.
        for (auto& [key, value] : root.items())
            if (key != "ads" && key != "attribution" && key != "remoteConfig" && key != "review" && !error)
                error = Json(key).dump() + ": unknown section (ads, attribution, remoteConfig, review)";
    }
    if (error) {
        Debug::LogError(source + ": " + *error + "; the services use their default settings");
        // Drops fields already read into config. If ads.initDelay was a valid 2 but
        // review.requestFails was a string, initDelay goes back to its default too.
        return {};
    }
    return config;
}

} // namespace

ServicesConfig ServicesConfig::Load(const std::string& directory) {
    std::string path = directory + "/" + FileName;
    // Whatever stands in the file's place (a directory, a device) gets the line of a damaged file.
    JsonFileFailure failure;
    std::optional<Json> parsed = ReadJsonFile(path, failure);
    // Checked before FromJson, which would log an error for the absent value.
    if (!parsed && failure.problem == JsonFileProblem::Missing) return {};
    return FromJson(parsed, failure.reason, path);
}

ServicesConfig ServicesConfig::Parse(const std::string& text, const std::string& source) {
    std::string why;
    std::optional<Json> parsed = ParseJsonInput(text, why);
    return FromJson(parsed, why, source);
}

void ServicesConfig::InstallLocalServices() const {
    // Each call builds new services, so fetched values, activated values and request counts start
    // over.
    AdsMediation::SetInstance(std::make_unique<LocalAdsMediation>(ads));
    InstallAttribution::SetInstance(std::make_unique<LocalInstallAttribution>(attribution));
    RemoteConfigService::SetInstance(std::make_unique<LocalRemoteConfigService>(remoteConfig));
    ReviewService::SetInstance(std::make_unique<LocalReviewService>(review));
}

} // namespace engine
