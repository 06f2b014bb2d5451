#pragma once
#include <string>

namespace testing_support {

// The game's own content copied to a temporary folder with one edit, then loaded: for the checks that broken
// content is refused when it loads. The first `from` in `file` (below the content folder) becomes `to`.
struct EditedContent {
    // `from` was there to edit.
    bool found = false;
    bool loaded = false;
    // Every load error, one a line.
    std::string errors;

    static EditedContent Load(const std::string& file, const std::string& from, const std::string& to);
};

} // namespace testing_support
