#pragma once
#include <string>
#include <vector>

namespace engine {

class ParseContext;
struct TypeInfo;

// The nodes of one template or scene as references inside it see them.
struct TreeScope {
    struct Node {
        std::string id;
        std::string name;
        std::vector<const TypeInfo*> types;
        // A node that copies another template: its root's component types count too.
        const struct TreeScope* instanceOf = nullptr;
    };
    std::vector<Node> nodes;

    // "#key" names the node whose id is key, else the one node named key; -1 with an error otherwise.
    int Resolve(const std::string& reference, ParseContext& ctx) const;
    // Component types on a node, including those of the root of a template it copies.
    std::vector<const TypeInfo*> TypesAt(int index) const;
};

} // namespace engine
