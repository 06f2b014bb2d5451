#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Every JSON the program reads from outside (files in the data directory, content, tool input) goes
// through here; files from disk through ReadJsonFile, which checks their size before reading them. The parser itself does not recurse, but copying or destroying a deeply nested tree does,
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

// Why a JSON file gave no value. Missing and Unreadable say nothing about the file's content (a directory,
// a device, no permission); Damaged is the content's own fault (too large, nested too deep, not JSON).
enum class JsonFileProblem { Missing, Unreadable, Damaged };
struct JsonFileFailure {
    JsonFileProblem problem = JsonFileProblem::Missing;
    std::string reason;
};

// The text of a JSON file, refused before anything is read when it is larger than the limit, so a huge
// (or sparse) file costs no memory. The first half of ReadJsonFile.
std::optional<std::string> ReadJsonText(const std::string& path, JsonFileFailure& outFailure,
                                        const JsonLimits& limits = {});

// Reads and parses one JSON file from disk, or returns nullopt with the reason in `outFailure`.
template <class JsonT = nlohmann::json>
std::optional<JsonT> ReadJsonFile(const std::string& path, JsonFileFailure& outFailure,
                                  const JsonLimits& limits = {}) {
    std::optional<std::string> text = ReadJsonText(path, outFailure, limits);
    if (!text) return std::nullopt;
    std::string why;
    std::optional<JsonT> value = ParseJsonInput<JsonT>(*text, why, limits);
    if (!value) outFailure = {JsonFileProblem::Damaged, std::move(why)};
    return value;
}

} // namespace engine
