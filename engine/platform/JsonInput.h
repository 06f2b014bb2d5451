#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Every JSON the program reads from outside (files in the data directory, content, tool input) goes
// through here. The parser itself does not recurse, but copying or destroying a deeply nested tree does,
// so the nesting is measured on the text before any tree exists.
struct JsonLimits {
    std::size_t maxBytes = std::size_t{16} << 20;
    int maxDepth = 256;
};

// Why `text` must not be parsed (too large, nested too deep), or nullopt. One pass, no recursion.
std::optional<std::string> JsonInputRefusal(std::string_view text, const JsonLimits& limits = {});

// The reason of a parse error without the library's exception tag ("parse error at line 1, column 4: ...").
std::string JsonSyntaxReason(const char* what);

// Parses `text` as one JSON value, or returns nullopt with the reason in `outWhy`. Never throws.
template <class JsonT = nlohmann::json>
std::optional<JsonT> ParseJsonInput(std::string_view text, std::string& outWhy,
                                    const JsonLimits& limits = {}) {
    if (auto refusal = JsonInputRefusal(text, limits)) {
        outWhy = std::move(*refusal);
        return std::nullopt;
    }
    try {
        return JsonT::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        outWhy = JsonSyntaxReason(e.what());
        return std::nullopt;
    }
}

} // namespace engine
