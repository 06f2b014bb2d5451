#pragma once
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

namespace testing_support {

// A content folder written file by file in a temporary directory, then loaded as the game's content.
class ContentFolder {
public:
    ContentFolder();
    ~ContentFolder();
    // `path` below the folder, e.g. "Data/PlantsData/Carrot.json".
    void Write(const std::string& path, const std::string& text);
    // Loads into the content database; false with `errors` filled when something is wrong.
    bool Load();
    const std::vector<std::string>& errors() const { return _errors; }
    std::string ErrorText() const;
    const std::string& path() const { return _dir.path(); }

private:
    TempDir _dir;
    std::vector<std::string> _errors;
};

} // namespace testing_support
