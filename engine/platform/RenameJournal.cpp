/*
 * Turns a list of renames into checksummed text and back, touching no file itself. Encoding writes
 * header, count and names, then a checksum over all of that. Decoding goes the other way round: it
 * finds and verifies the checksum at the end first, and only then reads the body from the front,
 * each helper consuming what it took from the view. A journal is accepted only when every byte is
 * accounted for.
 */
#include "engine/platform/RenameJournal.h"

#include <charconv>
#include <cstdint>
#include <cstdio>

namespace engine {
namespace {

constexpr std::string_view kHeader = "rename journal 1\n";
constexpr std::string_view kCount = "count ";
constexpr std::string_view kChecksum = "checksum ";

std::uint64_t Fnv1a(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

// The zero padding matters: Decode expects exactly 16 digits and a newline.
std::string Hex(std::uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// "a.txt" becomes "5:a.txt" and a newline. The length comes first, so a name may itself hold
// colons or newlines.
void AppendName(std::string& out, const std::string& name) {
    out += std::to_string(name.size());
    out += ':';
    out += name;
    out += '\n';
}

// Reads decimal digits up to `end` from the front of `text`, consuming them and the end character.
std::optional<std::size_t> TakeNumber(std::string_view& text, char end) {
    std::size_t value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Refuses a number that overflows, has no digits, or ends the text without its end character;
    // `text` is then left unconsumed.
    if (ec != std::errc() || ptr == text.data() || ptr == text.data() + text.size() || *ptr != end)
        return std::nullopt;
    text.remove_prefix(static_cast<std::size_t>(ptr - text.data()) + 1);
    return value;
}

std::optional<std::string> TakeName(std::string_view& text) {
    auto length = TakeNumber(text, ':');
    // The comparison is >= because the newline after the name must also fit: "5:a.txt" without it
    // leaves five bytes for length 5 and is refused. It also keeps the index in bounds.
    if (!length || *length >= text.size() || text[*length] != '\n') return std::nullopt;
    std::string name(text.substr(0, *length));
    text.remove_prefix(*length + 1);
    return name;
}

} // namespace

// One rename of a.tmp to a gives the lines "rename journal 1", "count 1", "5:a.tmp", "1:a" and the
// checksum.
std::string RenameJournal::Encode(const std::vector<Rename>& renames) {
    std::string text(kHeader);
    text += kCount;
    text += std::to_string(renames.size());
    text += '\n';
    for (const Rename& rename : renames) {
        AppendName(text, rename.temporary);
        AppendName(text, rename.target);
    }
    std::string sum = Hex(Fnv1a(text));
    text += kChecksum;
    text += sum;
    text += '\n';
    return text;
}

// An empty list is a valid journal and decodes to an empty vector, which differs from nullopt.
// `outWhy` is written only on refusal.
std::optional<std::vector<RenameJournal::Rename>> RenameJournal::Decode(std::string_view text, std::string& outWhy) {
    auto refuse = [&](const char* why) {
        outWhy = why;
        return std::optional<std::vector<Rename>>();
    };
    // The checksum line closes the journal; anything after it, or no such line, is a torn or foreign file.
    std::size_t sumAt = text.rfind(kChecksum);
    // The search runs from the end because a file name may contain "checksum " too; the real one
    // must start a line.
    if (sumAt == std::string_view::npos || (sumAt > 0 && text[sumAt - 1] != '\n'))
        return refuse("no checksum line");
    std::string_view sumLine = text.substr(sumAt + kChecksum.size());
    if (sumLine.size() != 17 || sumLine.back() != '\n') return refuse("no checksum line");
    if (sumLine.substr(0, 16) != Hex(Fnv1a(text.substr(0, sumAt)))) return refuse("checksum mismatch");

    std::string_view body = text.substr(0, sumAt);
    if (!body.starts_with(kHeader)) return refuse("not a rename journal");
    body.remove_prefix(kHeader.size());
    if (!body.starts_with(kCount)) return refuse("no count");
    body.remove_prefix(kCount.size());
    auto count = TakeNumber(body, '\n');
    // Each rename takes at least six bytes ("0:\n0:\n"), so a larger count is a lie.
    if (!count || *count > body.size() / 6) return refuse("bad count");
    std::vector<Rename> renames;
    renames.reserve(*count);
    for (std::size_t i = 0; i < *count; ++i) {
        auto temporary = TakeName(body);
        auto target = temporary ? TakeName(body) : std::nullopt;
        if (!target) return refuse("a rename is cut short");
        renames.push_back({std::move(*temporary), std::move(*target)});
    }
    // Leftover bytes mean count and content disagree, so the whole journal is refused and no
    // partial list is returned.
    if (!body.empty()) return refuse("more than its count of renames");
    return renames;
}

} // namespace engine
