#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The redo journal of one group of file replaces in one directory: which temporary file becomes which file.
// The writer thread writes and fsyncs it after every temporary file and before the first rename, and
// removes it after the last, so a writer killed in between leaves it behind and the next owner of the
// directory redoes the renames (Files::RecoverInterruptedWrites). A journal cut short or changed fails its
// checksum and is discarded: then no rename had begun.
//
// Text, so that a person can read it: a header line, the count, each rename as two length-prefixed names
// (any byte may stand in a name), and a line with the FNV-1a checksum of everything before it.
class RenameJournal {
public:
    struct Rename {
        std::string temporary; // file names inside the journal's directory
        std::string target;
        bool operator==(const Rename&) const = default;
    };

    static constexpr const char* kFileName = ".journal";

    static std::string Encode(const std::vector<Rename>& renames);
    // Nothing when the text is not a whole journal; `outWhy` says what is wrong with it.
    static std::optional<std::vector<Rename>> Decode(std::string_view text, std::string& outWhy);
};

} // namespace engine
