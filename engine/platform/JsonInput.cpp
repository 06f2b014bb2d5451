/*
 * Guards JSON that comes from outside before a tree is built from it. One pass over the text
 * checks its size and bracket depth, and the file read hands the same byte limit to the file layer
 * and folds its failure kinds into the JSON ones. The templates in the header chain these steps:
 * read, refuse, parse, and report a syntax error with the library's tag cut off.
 */
#include "engine/platform/JsonInput.h"

#include "engine/platform/Files.h"

#include <cstring>

namespace engine {

std::optional<std::string> JsonInputRefusal(std::string_view text, const JsonLimits& limits) {
    if (text.size() > limits.maxBytes)
        return "larger than " + std::to_string(limits.maxBytes) + " bytes (" + std::to_string(text.size()) +
               ")";
    // Brackets inside strings do not nest; anything malformed is left for the parser to name.
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            // Skips the escaped character, so an escaped quote does not end the string and a
            // bracket after it stays uncounted.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limits.maxDepth)
                return "nested deeper than " + std::to_string(limits.maxDepth) + " levels (at byte " +
                       std::to_string(i) + ")";
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::nullopt;
}

std::optional<std::string> ReadJsonText(const std::string& path, JsonFileFailure& outFailure,
                                        const JsonLimits& limits) {
    Files::ReadFailure failure;
    std::optional<std::string> text = Files::ReadText(path, failure, limits.maxBytes);
    if (!text) {
        // The last branch is left with TooLarge, which counts as the content's own fault.
        JsonFileProblem problem = failure.problem == Files::ReadProblem::Missing      ? JsonFileProblem::Missing
                                  : failure.problem == Files::ReadProblem::Unreadable ? JsonFileProblem::Unreadable
                                                                                      : JsonFileProblem::Damaged;
        outFailure = {problem, std::move(failure.reason)};
    }
    return text;
}

std::string JsonSyntaxReason(const char* what) {
    // The library prefixes its messages with "[json.exception.NAME.ID] ".
    const char* text = what;
    if (text[0] == '[') {
        const char* end = std::strchr(text, ']');
        if (end) text = end[1] == ' ' ? end + 2 : end + 1;
    }
    return text;
}

} // namespace engine
