#pragma once
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/ParseContext.h"

namespace engine {

template <class V, class Enable = void>
struct Codec;

// The declared fields of one type, type-erased: each entry parses its JSON into an Applier.
struct FieldSet {
    struct Entry {
        std::string name;
        enum class Missing { Error, UseDefault, KeepInitialiser } missing = Missing::Error;
        // Parses the field's JSON; returns an empty Applier on error (with the error recorded).
        std::function<Applier(const nlohmann::json&, ParseContext&)> parse;
        // Writes the declared default (UseDefault only).
        Applier writeDefault;
    };
    std::vector<Entry> entries;
    // Checks of the authored object as a whole, run once its fields have parsed without error.
    using Check = std::function<void(const nlohmann::json& object, ParseContext& ctx)>;
    std::vector<Check> checks;

    // Parses a JSON object of fields: unknown fields and missing required ones are errors.
    // Returns false when anything was wrong.
    bool Parse(const nlohmann::json& object, ParseContext& ctx, std::vector<Applier>& out,
               const std::vector<std::string>& reserved = {}) const;
};

// Declares the fields of T. A type lists them in `static void DeclareFields(Fields<T>&)`.
template <class T>
class Fields {
public:
    explicit Fields(FieldSet& set) : _set(set) {}

    // Required: a file that leaves it out is an error.
    template <class V, class C>
    Fields& Field(std::string name, V C::*member) {
        Add(std::move(name), member, FieldSet::Entry::Missing::Error, nullptr);
        return *this;
    }
    // A missing field takes `value`.
    template <class V, class C, class D>
    Fields& Field(std::string name, V C::*member, D value) {
        V v = static_cast<V>(value);
        Applier def = [member, v](void* o, const InstanceContext&) { static_cast<T*>(o)->*member = v; };
        Add(std::move(name), member, FieldSet::Entry::Missing::UseDefault, std::move(def));
        return *this;
    }
    // A missing field keeps what the constructor set.
    template <class V, class C>
    Fields& Optional(std::string name, V C::*member) {
        Add(std::move(name), member, FieldSet::Entry::Missing::KeepInitialiser, nullptr);
        return *this;
    }
    // Checks of the field declared last, for what its type alone cannot say, made when content loads
    // wherever the type is authored (a record inside an asset, a component in a scene): a refusal names the
    // file and the field path. A missing field keeps its default unchecked.
    // A number below `least` is refused.
    Fields& AtLeast(double least) {
        return Refuse([least](const nlohmann::json& j) { return j.is_number() && j.get<double>() < least; },
                      "a number of at least " + NumberText(least));
    }
    // A number of `bound` or less is refused (a delay or a start health that must be above 0).
    Fields& Above(double bound) {
        return Refuse([bound](const nlohmann::json& j) { return j.is_number() && j.get<double>() <= bound; },
                      "a number above " + NumberText(bound));
    }
    // An empty list is refused.
    Fields& NotEmpty() {
        return Refuse([](const nlohmann::json& j) { return j.is_array() && j.empty(); }, "at least one entry");
    }
    // Takes over the fields a base type declares.
    template <class B>
    Fields& Inherit() {
        static_assert(std::is_base_of_v<B, T>);
        FieldSet base;
        Fields<B> f(base);
        B::DeclareFields(f);
        for (auto& e : base.entries) {
            FieldSet::Entry w;
            w.name = e.name;
            w.missing = e.missing;
            auto parse = e.parse;
            w.parse = [parse](const nlohmann::json& j, ParseContext& ctx) -> Applier {
                Applier inner = parse(j, ctx);
                if (!inner) return {};
                return [inner](void* o, const InstanceContext& ic) { inner(static_cast<B*>(static_cast<T*>(o)), ic); };
            };
            if (e.writeDefault) {
                auto def = e.writeDefault;
                w.writeDefault = [def](void* o, const InstanceContext& ic) {
                    def(static_cast<B*>(static_cast<T*>(o)), ic);
                };
            }
            _set.entries.push_back(std::move(w));
        }
        for (auto& c : base.checks)
            _set.checks.push_back(c);
        return *this;
    }
    // What no single field can say (a list that must not be empty, two lists that must agree), checked on
    // the authored JSON once every field has parsed: `check` reports through `ctx`, under a PathSegment
    // of the field it blames. A field left out reads as absent here, whatever its default.
    Fields& Check(FieldSet::Check check) {
        _set.checks.push_back(std::move(check));
        return *this;
    }

private:
    template <class Refused>
    Fields& Refuse(Refused refused, std::string expected) {
        FieldSet::Entry& e = _set.entries.back();
        // Checked once the field reads as its type, so a wrong type is named as such.
        e.parse = [inner = std::move(e.parse), refused, expected = std::move(expected)](
                      const nlohmann::json& j, ParseContext& ctx) -> Applier {
            Applier a = inner(j, ctx);
            if (!a) return {};
            if (refused(j)) return ctx.Expected(expected), Applier{};
            return a;
        };
        return *this;
    }
    static std::string NumberText(double v) {
        std::ostringstream text;
        text << v;
        return text.str();
    }

    template <class V, class C>
    void Add(std::string name, V C::*member, FieldSet::Entry::Missing missing, Applier def) {
        static_assert(std::is_base_of_v<C, T>);
        FieldSet::Entry e;
        e.name = std::move(name);
        e.missing = missing;
        e.writeDefault = std::move(def);
        e.parse = [member](const nlohmann::json& j, ParseContext& ctx) -> Applier {
            Producer<V> p = Codec<V>::Parse(j, ctx);
            if (!p) return {};
            return [member, p](void* o, const InstanceContext& ic) { static_cast<T*>(o)->*member = p(ic); };
        };
        _set.entries.push_back(std::move(e));
    }

    FieldSet& _set;
};

template <class T>
concept HasDeclaredFields = requires(Fields<T>& f) { T::DeclareFields(f); };

// The field set of T, built once.
template <HasDeclaredFields T>
const FieldSet& FieldSetOf() {
    static const FieldSet set = [] {
        FieldSet s;
        Fields<T> f(s);
        T::DeclareFields(f);
        return s;
    }();
    return set;
}

} // namespace engine
