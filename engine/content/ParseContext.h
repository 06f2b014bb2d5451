#pragma once
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class ContentDatabase;
class GameObject;
struct TreeScope;

// Where a content parse stands (file and field path), so that every error names both.
class ParseContext {
public:
    ParseContext(ContentDatabase& db, std::string file, std::vector<std::string>& errors,
                 const TreeScope* tree = nullptr)
        : _db(db), _file(std::move(file)), _errors(errors), _tree(tree) {}

    ContentDatabase& db() const { return _db; }
    const std::string& file() const { return _file; }
    const TreeScope* tree() const { return _tree; }
    void SetTree(const TreeScope* tree) { _tree = tree; }

    // "name" appends ".name" (or "name" at the start); "[3]" appends as it is.
    void Push(const std::string& segment);
    void Pop();
    std::string Path() const;
    // Records "<file>: <path>: expected <what>" (or the text as it is when it has no "expected").
    void Expected(const std::string& what);
    void Error(const std::string& text);
    std::size_t ErrorCount() const { return _errors.size(); }

private:
    ContentDatabase& _db;
    std::string _file;
    std::vector<std::string>& _errors;
    const TreeScope* _tree;
    std::vector<std::string> _path;
};

// Pushes a path segment for the life of a scope.
class PathSegment {
public:
    PathSegment(ParseContext& ctx, const std::string& segment) : _ctx(ctx) { _ctx.Push(segment); }
    ~PathSegment() { _ctx.Pop(); }
    PathSegment(const PathSegment&) = delete;
    PathSegment& operator=(const PathSegment&) = delete;

private:
    ParseContext& _ctx;
};

// The objects of one template copy, by node index, for references inside the tree.
struct InstanceContext {
    std::vector<GameObject*> objects;
};

// Produces a field's value when a copy is made; object references resolve against the copy.
template <class V>
using Producer = std::function<V(const InstanceContext&)>;

// Writes one parsed field into an object (a component, an asset or a record).
using Applier = std::function<void(void* object, const InstanceContext&)>;

} // namespace engine
