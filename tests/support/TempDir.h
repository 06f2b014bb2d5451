#pragma once
#include <string>

namespace testing_support {

// A fresh directory under the system's temporary folder, removed with everything in it once every write
// the file layer owes has landed.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return _path; }
    std::string File(const std::string& name) const { return _path + "/" + name; }

private:
    std::string _path;
};

} // namespace testing_support
