#pragma once
#include <string>
#include <vector>

namespace engine {

class Asset;
class ContentDatabase;
class Template;
struct TypeInfo;

// What field parsing needs of the content database, without its whole header.
struct ContentLookup {
    static const Asset* FindAsset(ContentDatabase& db, const std::string& path);
    static const Template* FindTemplate(ContentDatabase& db, const std::string& path);
    // The component types on a content template's root; none for templates built in code.
    static std::vector<const TypeInfo*> RootTypes(const Template& t);
};

} // namespace engine
