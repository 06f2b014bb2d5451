/*
 * Each codec works in two stages. Parse checks the JSON and returns a Producer, or reports to the
 * context and returns null; the Producer then makes the value for a given InstanceContext, as
 * often as it is called. Plain values are fixed at parse time and ignore that context, while
 * object references need it to find their target among the instance's objects. Lists, dictionaries
 * and records hold the producers or appliers of their parts and pass the context down, so a
 * reference nested inside them still resolves per instance.
 */
#pragma once
#include <cmath>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/Asset.h"
#include "engine/content/ContentLookup.h"
#include "engine/content/Fields.h"
#include "engine/content/LocalizedText.h"
#include "engine/content/ProjectSettings.h"
#include "engine/content/TemplateRef.h"
#include "engine/content/TreeScope.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/scene/GameObject.h"

// How each kind of field value is read from content JSON. Enums name their values through an
// ADL-found `EnumNames(E)` returning a span of names in value order (0, 1, ...).

namespace engine {

namespace codec_detail {
// The value is captured once and copied out on each call, so instances do not share a list or text
// they might change.
template <class V> Producer<V> Constant(V v) {
    return [v = std::move(v)](const InstanceContext&) { return v; };
}
// A number that is finite as a float (1e308 is a double but infinite as a float).
bool ReadFloat(const nlohmann::json& j, float& out);
// `out` must have room for maxCount floats. `count` is set only on success.
bool ReadFloats(const nlohmann::json& j, float* out, std::size_t minCount, std::size_t maxCount,
                std::size_t& count);
// Gives nullopt for anything malformed, without reporting; the caller words the error.
std::optional<Color> ParseColor(const nlohmann::json& j);
} // namespace codec_detail

template <> struct Codec<bool> {
    static Producer<bool> Parse(const nlohmann::json& j, ParseContext& ctx) {
        // The comma expression reports the error first and then yields nullptr, the empty Producer
        // that callers test for. The other codecs use the same form.
        if (!j.is_boolean()) return ctx.Expected("true or false"), nullptr;
        return codec_detail::Constant(j.get<bool>());
    }
};

template <> struct Codec<int> {
    static Producer<int> Parse(const nlohmann::json& j, ParseContext& ctx) {
        // Tests how the number is stored, so 3 passes while 3.0, held as floating point, is
        // refused.
        if (!j.is_number_integer()) return ctx.Expected("a whole number"), nullptr;
        // Above the signed 64-bit range the value is held unsigned; read as signed it would wrap.
        bool inRange = j.is_number_unsigned()
                           ? j.get<std::uint64_t>() <= INT32_MAX
                           : j.get<std::int64_t>() >= INT32_MIN && j.get<std::int64_t>() <= INT32_MAX;
        if (!inRange) return ctx.Expected("a whole number within 32 bits"), nullptr;
        return codec_detail::Constant(j.get<int>());
    }
};

template <> struct Codec<float> {
    static Producer<float> Parse(const nlohmann::json& j, ParseContext& ctx) {
        float v = 0;
        if (!codec_detail::ReadFloat(j, v))
            return ctx.Expected("a finite number within float range"), nullptr;
        return codec_detail::Constant(v);
    }
};

template <> struct Codec<std::string> {
    static Producer<std::string> Parse(const nlohmann::json& j, ParseContext& ctx) {
        if (!j.is_string()) return ctx.Expected("a text"), nullptr;
        return codec_detail::Constant(j.get<std::string>());
    }
};

template <> struct Codec<LayerSet> {
    static Producer<LayerSet> Parse(const nlohmann::json& j, ParseContext& ctx);
};

template <> struct Codec<LocalizedText> {
    static Producer<LocalizedText> Parse(const nlohmann::json& j, ParseContext& ctx);
};

template <> struct Codec<Vector2> {
    static Producer<Vector2> Parse(const nlohmann::json& j, ParseContext& ctx) {
        float f[2];
        std::size_t n;
        // The minimum and maximum are equal, so the count in n is fixed and not looked at; f is
        // read only after success, when both elements are written.
        if (!codec_detail::ReadFloats(j, f, 2, 2, n)) return ctx.Expected("[x, y]"), nullptr;
        return codec_detail::Constant(Vector2{f[0], f[1]});
    }
};

template <> struct Codec<Vector3> {
    static Producer<Vector3> Parse(const nlohmann::json& j, ParseContext& ctx) {
        float f[3];
        std::size_t n;
        if (!codec_detail::ReadFloats(j, f, 3, 3, n)) return ctx.Expected("[x, y, z]"), nullptr;
        return codec_detail::Constant(Vector3{f[0], f[1], f[2]});
    }
};

template <> struct Codec<Vector4> {
    static Producer<Vector4> Parse(const nlohmann::json& j, ParseContext& ctx) {
        float f[4];
        std::size_t n;
        if (!codec_detail::ReadFloats(j, f, 4, 4, n)) return ctx.Expected("[x, y, z, w]"), nullptr;
        return codec_detail::Constant(Vector4{f[0], f[1], f[2], f[3]});
    }
};

// Rotations are written as Euler angles in degrees.
template <> struct Codec<Quaternion> {
    static Producer<Quaternion> Parse(const nlohmann::json& j, ParseContext& ctx) {
        float f[3];
        std::size_t n;
        if (!codec_detail::ReadFloats(j, f, 3, 3, n)) return ctx.Expected("Euler angles [x, y, z]"), nullptr;
        // The conversion is done once at parse time, and instances receive the finished
        // quaternion.
        return codec_detail::Constant(Quaternion::Euler(f[0], f[1], f[2]));
    }
};

template <> struct Codec<Color> {
    static Producer<Color> Parse(const nlohmann::json& j, ParseContext& ctx) {
        auto c = codec_detail::ParseColor(j);
        if (!c) return ctx.Expected("a colour: [r, g, b], [r, g, b, a] or \"#rrggbb[aa]\""), nullptr;
        return codec_detail::Constant(*c);
    }
};

template <class E>
requires std::is_enum_v<E>
struct Codec<E> {
    // A name gives its index in the list as the enum value, so the enum's values must run from 0
    // without gaps in the same order as its names. With two names, the numbers 0 and 1 are
    // accepted, and 2, -1 and 1.0 are not.
    static Producer<E> Parse(const nlohmann::json& j, ParseContext& ctx) {
        // The argument only serves to pick the overload for E.
        auto names = EnumNames(E{});
        if (j.is_string()) {
            auto s = j.get<std::string>();
            for (std::size_t i = 0; i < std::size(names); ++i)
                if (names[i] == s) return codec_detail::Constant(static_cast<E>(i));
        }
        // Authored data may store the value's number instead.
        if (j.is_number_unsigned() && j.get<unsigned long long>() < std::size(names))
            return codec_detail::Constant(static_cast<E>(j.get<unsigned long long>()));
        std::string list;
        for (std::size_t i = 0; i < std::size(names); ++i)
            list += (i ? ", " : "") + std::string(names[i]);
        // An unmatched text, a number out of range and any other JSON type all end here. The text
        // "1" does too, unless a value is named so.
        ctx.Expected("one of " + list + ", or its number (0 to " + std::to_string(std::size(names) - 1) +
                     ")");
        return nullptr;
    }
};

template <class V> struct Codec<std::vector<V>> {
    static Producer<std::vector<V>> Parse(const nlohmann::json& j, ParseContext& ctx) {
        if (!j.is_array()) return ctx.Expected("a list"), nullptr;
        std::vector<Producer<V>> items;
        bool ok = true;
        for (std::size_t i = 0; i < j.size(); ++i) {
            // Lives for one turn of the loop, so an error in the third item is reported under
            // "[2]".
            PathSegment seg(ctx, "[" + std::to_string(i) + "]");
            auto p = Codec<V>::Parse(j[i], ctx);
            // The loop goes on after a bad item so that the errors of later items are reported in
            // the same run. The null producer stored below is never called, because the whole list
            // is dropped when ok is false.
            if (!p) ok = false;
            items.push_back(std::move(p));
        }
        if (!ok) return nullptr;
        // Builds a new list on each call. The items are run with the context of the instance being
        // made, which is what lets a list of references point at that instance's own objects.
        return [items = std::move(items)](const InstanceContext& ic) {
            std::vector<V> out;
            out.reserve(items.size());
            for (auto& p : items)
                out.push_back(p(ic));
            return out;
        };
    }
};

// Dictionaries keyed by an enum or a text: a JSON object.
template <class K, class V> struct Codec<std::map<K, V>> {
    static Producer<std::map<K, V>> Parse(const nlohmann::json& j, ParseContext& ctx) {
        if (!j.is_object()) return ctx.Expected("an object of entries"), nullptr;
        std::vector<std::pair<K, Producer<V>>> items;
        bool ok = true;
        for (auto it = j.begin(); it != j.end(); ++it) {
            PathSegment seg(ctx, it.key());
            K key{};
            // Enum keys go through the enum codec as texts. JSON keys are texts, so the number
            // form that enum values accept does not work for keys.
            if constexpr (std::is_enum_v<K>) {
                auto kp = Codec<K>::Parse(nlohmann::json(it.key()), ctx);
                if (!kp) {
                    ok = false;
                    // Without a key there is nowhere to put the value, so the value is not checked
                    // either; the remaining entries are.
                    continue;
                }
                // An empty context is enough, since enum producers are constants.
                key = kp(InstanceContext{});
            } else {
                static_assert(std::is_same_v<K, std::string>, "dictionary keys are enums or texts");
                key = it.key();
            }
            auto p = Codec<V>::Parse(it.value(), ctx);
            if (!p) ok = false;
            items.emplace_back(key, std::move(p));
        }
        if (!ok) return nullptr;
        // The keys are fixed at parse time; only the values are produced anew for each instance.
        return [items = std::move(items)](const InstanceContext& ic) {
            std::map<K, V> out;
            for (auto& [k, p] : items)
                out[k] = p(ic);
            return out;
        };
    }
};

// A shared asset, by path ("Data/PlantsData/Carrot"); null for none.
template <class A>
requires std::is_base_of_v<Asset, A>
struct Codec<const A*> {
    static Producer<const A*> Parse(const nlohmann::json& j, ParseContext& ctx) {
        if (j.is_null()) return codec_detail::Constant<const A*>(nullptr);
        std::string want = "the path of a " + TypeRegistry::NameOf<A>() + " asset";
        if (!j.is_string()) return ctx.Expected(want), nullptr;
        const Asset* a = ContentLookup::FindAsset(ctx.db(), j.get<std::string>());
        // The cast gives null both for a missing asset and for one of another type, so one test
        // catches both. The message then looks at `a` to tell the two apart.
        const A* typed = dynamic_cast<const A*>(a);
        if (!typed) {
            ctx.Expected(want + (a ? " (\"" + j.get<std::string>() + "\" is another type)"
                                   : " (\"" + j.get<std::string>() + "\" does not exist)"));
            return nullptr;
        }
        // The pointer itself is the constant, so all instances refer to the same asset object and
        // none gets a copy.
        return codec_detail::Constant(typed);
    }
};

// A template, by path; with C its root must carry a C component.
template <class C> struct Codec<TemplateRef<C>> {
    static Producer<TemplateRef<C>> Parse(const nlohmann::json& j, ParseContext& ctx) {
        if (j.is_null()) return codec_detail::Constant(TemplateRef<C>{});
        std::string want = "the path of a template";
        // With C void there is no component to ask for, and a template with any root is accepted.
        if constexpr (!std::is_void_v<C>) want += " with a " + TypeRegistry::NameOf<C>() + " at its root";
        if (!j.is_string()) return ctx.Expected(want), nullptr;
        const Template* t = ContentLookup::FindTemplate(ctx.db(), j.get<std::string>());
        if (!t) return ctx.Expected(want + " (\"" + j.get<std::string>() + "\" does not exist)"), nullptr;
        if constexpr (!std::is_void_v<C>) {
            bool found = false;
            // The check reads the root's declared types, so no instance has to be made, and a
            // wrong template is refused while parsing instead of failing when it is used.
            for (const TypeInfo* ti : ContentLookup::RootTypes(*t))
                if (ti->Is<C>()) found = true;
            if (!found) return ctx.Expected(want), nullptr;
        }
        return codec_detail::Constant(TemplateRef<C>(t));
    }
};

// An object or component inside the same template or scene: "#id" (or "#name"); null for none.
template <class C> struct Codec<Ref<C>> {
    static Producer<Ref<C>> Parse(const nlohmann::json& j, ParseContext& ctx) {
        // Tested before the tree, so null is accepted even where object references are not.
        if (j.is_null()) return codec_detail::Constant(Ref<C>{});
        std::string want;
        if constexpr (std::is_same_v<C, GameObject> || std::is_same_v<C, Transform>)
            want = "a reference \"#id\" to an object";
        else
            want = "a reference \"#id\" to an object with a " + TypeRegistry::NameOf<C>();
        if (!ctx.tree())
            return ctx.Error("object references are allowed only inside a template or scene"), nullptr;
        // Searching backwards from position 0 can match only there, so this asks whether the text
        // starts with '#'.
        if (!j.is_string() || j.get<std::string>().rfind('#', 0) != 0) return ctx.Expected(want), nullptr;
        // The text is resolved once to an index in the tree; the object behind that index differs
        // from instance to instance.
        int index = ctx.tree()->Resolve(j.get<std::string>(), ctx);
        if (index < 0) return nullptr;
        // Objects and transforms need no check, as each object has its transform. Other types must
        // be among those listed for the target.
        if constexpr (!std::is_same_v<C, GameObject> && !std::is_same_v<C, Transform>) {
            bool found = false;
            for (const TypeInfo* ti : ctx.tree()->TypesAt(index))
                if (ti->Is<C>()) found = true;
            if (!found) return ctx.Expected(want), nullptr;
        }
        // Captures only the index, never a pointer. The context's objects must be in the tree's
        // index order, and the target must already be in the list when this runs; `at` throws for
        // an index beyond its end.
        return [index](const InstanceContext& ic) -> Ref<C> {
            GameObject* go = ic.objects.at(static_cast<std::size_t>(index));
            if constexpr (std::is_same_v<C, GameObject>)
                return Ref<GameObject>(go);
            else if constexpr (std::is_same_v<C, Transform>)
                return Ref<Transform>(&go->transform());
            else
                return Ref<C>(go->GetComponent<C>());
        };
    }
};

// A record type with its own declared fields: a JSON object.
template <class R>
requires HasDeclaredFields<R> &&
    (!std::is_base_of_v<Component, R>)&&(!std::is_base_of_v<Asset, R>)struct Codec<R> {
    // Serves plain records with declared fields, also nested in lists or in other records.
    // Components and assets are shut out by the constraint above; assets are referred to by path
    // instead.
    static Producer<R> Parse(const nlohmann::json& j, ParseContext& ctx) {
        if (!j.is_object()) return ctx.Expected("an object of fields"), nullptr;
        std::vector<Applier> appliers;
        // The field set has already reported what was wrong, so nothing is added here.
        if (!FieldSetOf<R>().Parse(j, ctx, appliers)) return nullptr;
        return [appliers = std::move(appliers)](const InstanceContext& ic) {
            // Starts from the record's own member initializers, so a field without an applier
            // keeps its initial value. Each call fills a fresh record, and the appliers run in the
            // order of the declared fields.
            R r{};
            for (auto& a : appliers)
                a(&r, ic);
            return r;
        };
    }
};

} // namespace engine
