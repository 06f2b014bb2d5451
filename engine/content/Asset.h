#pragma once
#include <string>

namespace engine {

// An authored data asset: one JSON file, loaded once and shared, read-only at run time.
class Asset {
public:
    virtual ~Asset() = default;
    // The file stem.
    const std::string& name() const { return _name; }
    // The path below the content folder without ".json" ("Data/PlantsData/Carrot").
    const std::string& path() const { return _path; }

private:
    friend class ContentDatabase;
    std::string _name;
    std::string _path;
};

} // namespace engine
