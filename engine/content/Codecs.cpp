/*
 * Turns parsed JSON into engine values, from single floats up to whole sets of fields. The
 * codec_detail helpers report nothing and only signal failure, while the Codec and FieldSet
 * parsers record an error in the ParseContext at the path that PathSegment extends. A codec
 * returns a null producer after an error, so callers test the result before they call it.
 */
#include "engine/content/Codecs.h"
#include "engine/content/ContentDatabase.h"

#include <cctype>
#include <cmath>
#include <limits>

namespace engine {
namespace codec_detail {

// Leaves `out` untouched on failure. The negated comparison refuses NaN as well as a double such
// as 1e39, which a float cannot hold.
bool ReadFloat(const nlohmann::json& j, float& out) {
    if (!j.is_number()) return false;
    double v = j.get<double>();
    if (!(std::fabs(v) <= std::numeric_limits<float>::max())) return false;
    out = static_cast<float>(v);
    return true;
}

// `out` needs room for maxCount floats. When a later element fails, the earlier ones are already
// written but `count` is not.
bool ReadFloats(const nlohmann::json& j, float* out, std::size_t minCount, std::size_t maxCount,
                std::size_t& count) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) return false;
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!ReadFloat(j[i], out[i])) return false;
    }
    count = j.size();
    return true;
}

// "#FF8000" gives 1, 128/255 (about 0.502), 0 and alpha 1; a list of three numbers also keeps
// alpha 1. Numbers in a list are not limited to 0..1.
std::optional<Color> ParseColor(const nlohmann::json& j) {
    if (j.is_array()) {
        float f[4] = {0, 0, 0, 1};
        std::size_t n = 0;
        if (!ReadFloats(j, f, 3, 4, n)) return std::nullopt;
        return Color{f[0], f[1], f[2], f[3]};
    }
    if (!j.is_string()) return std::nullopt;
    std::string s = j.get<std::string>();
    if (s.size() != 7 && s.size() != 9) return std::nullopt;
    if (s[0] != '#') return std::nullopt;
    // Every digit is checked first because std::stoi throws on a pair without digits and stops
    // quietly at a bad second one.
    for (std::size_t i = 1; i < s.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return std::nullopt;
    auto byte = [&](std::size_t at) {
        return static_cast<float>(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.0f;
    };
    return Color{byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
}

} // namespace codec_detail

Producer<LayerSet> Codec<LayerSet>::Parse(const nlohmann::json& j, ParseContext& ctx) {
    if (!j.is_array()) return ctx.Expected("a list of layer names"), nullptr;
    LayerSet layers;
    for (std::size_t i = 0; i < j.size(); ++i) {
        const int layer = j[i].is_string() ? ctx.db().project().LayerIndex(j[i].get<std::string>()) : -1;
        if (layer < 0) {
            PathSegment seg(ctx, "[" + std::to_string(i) + "]");
            ctx.Expected("a layer name from project.json");
            return nullptr;
        }
        // Layers with indexes 0 and 2 give mask 5; a name listed twice sets the same bit again.
        layers.mask |= 1 << layer;
    }
    return codec_detail::Constant(layers);
}

Producer<LocalizedText> Codec<LocalizedText>::Parse(const nlohmann::json& j, ParseContext& ctx) {
    if (j.is_string()) return codec_detail::Constant(LocalizedText(j.get<std::string>()));
    if (!j.is_object()) return ctx.Expected("a text or an object of texts by language"), nullptr;
    LocalizedText t;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (!it.value().is_string()) {
            PathSegment seg(ctx, it.key());
            ctx.Expected("a text");
            return nullptr;
        }
        t.Set(it.key(), it.value().get<std::string>());
    }
    return codec_detail::Constant(std::move(t));
}

// Success means that this call added no errors, whatever the context held before. Appliers of the
// good fields may be in `out` even after a failure.
bool FieldSet::Parse(const nlohmann::json& object, ParseContext& ctx, std::vector<Applier>& out,
                     const std::vector<std::string>& reserved) const {
    if (!object.is_object()) {
        ctx.Expected("an object of fields");
        return false;
    }
    std::size_t before = ctx.ErrorCount();
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool known = false;
        for (auto& e : entries)
            known = known || e.name == it.key();
        for (auto& r : reserved)
            known = known || r == it.key();
        if (!known) {
            PathSegment seg(ctx, it.key());
            ctx.Error("unknown field");
        }
    }
    for (auto& e : entries) {
        auto it = object.find(e.name);
        if (it == object.end()) {
            if (e.missing == Entry::Missing::Error) {
                PathSegment seg(ctx, e.name);
                ctx.Expected("a value (the field is required)");
            } else if (e.missing == Entry::Missing::UseDefault && e.writeDefault) {
                out.push_back(e.writeDefault);
            }
            continue;
        }
        PathSegment seg(ctx, e.name);
        Applier a = e.parse(*it, ctx);
        if (a) out.push_back(std::move(a));
    }
    // The checks see the raw object, and only once each field has parsed by itself.
    if (ctx.ErrorCount() == before)
        for (auto& check : checks)
            check(object, ctx);
    return ctx.ErrorCount() == before;
}

} // namespace engine
