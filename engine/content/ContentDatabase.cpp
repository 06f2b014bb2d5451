/*
 * Reads a content folder into assets and templates keyed by path, and serves lookups and scene
 * building from them. Load works in passes over all the files: it reads the documents, creates
 * empty shells, fills in the object trees, measures how templates copy each other, and only then
 * parses fields. Each pass relies on the one before, so their order matters. Errors are collected
 * along the way, so that one run reports as many as it can. The database owns what it loads, and
 * the pointers it hands out last until the next Clear or Load.
 */
#include "engine/content/ContentDatabase.h"

#include "engine/Engine.h"
#include "engine/content/Codecs.h"
#include "engine/content/ContentLookup.h"
#include "engine/content/LocalizedText.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Debug.h"
#include "engine/platform/JsonInput.h"
#include "engine/scene/WorldExtent.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

ContentDatabase& ContentDatabase::Instance() {
    static ContentDatabase db;
    return db;
}

const Asset* ContentLookup::FindAsset(ContentDatabase& db, const std::string& path) {
    return db.FindAsset(path);
}
const Template* ContentLookup::FindTemplate(ContentDatabase& db, const std::string& path) {
    return db.FindTemplate(path);
}
// A Template that is not a ContentTemplate yields an empty list.
std::vector<const TypeInfo*> ContentLookup::RootTypes(const Template& t) {
    auto* ct = dynamic_cast<const ContentTemplate*>(&t);
    return ct ? ct->RootTypes() : std::vector<const TypeInfo*>{};
}

// Destroys every asset and template, so pointers obtained from the lookups dangle afterwards.
// Registered validators stay, and so do the layer names and language that the last successful Load
// set globally.
void ContentDatabase::Clear() {
    _assets.clear();
    _templates.clear();
    _project = ProjectSettings{};
    _loaded = false;
    _directory.clear();
}

const Asset* ContentDatabase::FindAsset(const std::string& path) const {
    auto it = _assets.find(path);
    return it == _assets.end() ? nullptr : it->second.get();
}

// A scene shares the map with templates but is answered with null here, which also keeps a node
// from copying a scene.
const ContentTemplate* ContentDatabase::FindTemplate(const std::string& path) const {
    auto it = _templates.find(path);
    return it == _templates.end() || it->second->isScene() ? nullptr : it->second.get();
}

// Walks the map in path order, so of two scenes with the same stem in different folders the first
// path wins.
const ContentTemplate* ContentDatabase::FindScene(const std::string& name) const {
    for (auto& [path, t] : _templates)
        if (t->isScene() && t->Name() == name) return t.get();
    return nullptr;
}

std::vector<const Asset*> ContentDatabase::AllAssets() const {
    std::vector<const Asset*> out;
    out.reserve(_assets.size());
    for (auto& [path, a] : _assets)
        out.push_back(a.get());
    return out;
}

// Static, so that it can be handed to the engine as a plain function; it therefore looks the scene
// up in the shared instance.
bool ContentDatabase::BuildScene(Scene& scene, const std::string& name) {
    const ContentTemplate* t = Instance().FindScene(name);
    if (!t) {
        Debug::LogError("Scene '" + name + "' has no content");
        return false;
    }
    t->BuildScene(scene);
    return true;
}

void ContentDatabase::ServeScenes(Engine& engine) const {
    engine.SetSceneList(_project.scenes);
    engine.SetSceneLoader(&ContentDatabase::BuildScene);
}

namespace {
// A function-local static is built on first use, so validators can register from static
// initialisers in whatever order those run.
std::vector<ContentDatabase::Validator>& Validators() {
    static std::vector<ContentDatabase::Validator> validators;
    return validators;
}
} // namespace

// The constant result lets a registration be written as the initialiser of a static variable.
bool ContentDatabase::AddValidator(Validator validator) {
    Validators().push_back(validator);
    return true;
}

std::vector<const Asset*> ContentDatabase::AssetsIn(const std::string& folder) const {
    std::string prefix = folder;
    // The closing slash keeps siblings out: "Data/Plants" becomes "Data/Plants/", which does not
    // match "Data/PlantsOld/Beet". An empty folder stays empty and selects the assets at the top
    // level.
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    std::vector<const Asset*> out;
    // Paths with a common prefix lie next to each other in the sorted map, so the walk starts at
    // the first and ends at the first mismatch. With prefix "Data/Plants/", "Data/Plants/Carrot"
    // is kept and "Data/Plants/Old/Beet" is passed over for its further slash.
    for (auto it = _assets.lower_bound(prefix); it != _assets.end() && it->first.rfind(prefix, 0) == 0; ++it)
        if (it->first.find('/', prefix.size()) == std::string::npos) out.push_back(it->second.get());
    return out;
}

// Fills _project key by key and returns whether this file added no errors. Load goes on after a
// failure here, so the remaining files are still checked.
bool ContentDatabase::ReadProject(const std::string& file, std::vector<std::string>& errors) {
    std::error_code ec;
    if (fs::is_directory(file, ec)) {
        errors.push_back(file + ": a folder, where the project settings file was expected");
        return false;
    }
    JsonFileFailure failure;
    std::optional<json> parsed = ReadJsonFile(file, failure);
    if (!parsed && failure.problem == JsonFileProblem::Missing) {
        errors.push_back(file + ": missing (every content folder has a project.json)");
        return false;
    }
    if (!parsed && failure.problem == JsonFileProblem::Unreadable) {
        errors.push_back(file + ": cannot be read (" + failure.reason + ")");
        return false;
    }
    // `failure.reason` is used only when parsing failed; a valid document that is not an object
    // gets the message alone.
    if (!parsed || !parsed->is_object()) {
        errors.push_back(file + ": expected a JSON object" + (parsed ? "" : " (" + failure.reason + ")"));
        return false;
    }
    const json& j = *parsed;
    ParseContext ctx(*this, file, errors);
    std::size_t before = errors.size();
    static const std::set<std::string> known = {"appId", "scenes", "layers", "fixedTimeStep", "language"};
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!known.count(it.key())) {
            PathSegment seg(ctx, it.key());
            ctx.Error("unknown field");
        }
    // An absent key, or one whose value fails to parse, leaves the default in place; only the
    // second is an error.
    auto read = [&](const char* key, auto& into) {
        using V = std::decay_t<decltype(into)>;
        auto it = j.find(key);
        if (it == j.end()) return;
        PathSegment seg(ctx, key);
        if (auto p = Codec<V>::Parse(*it, ctx)) into = p(InstanceContext{});
    };
    read("appId", _project.appId);
    read("scenes", _project.scenes);
    read("layers", _project.layers);
    read("fixedTimeStep", _project.fixedTimeStep);
    read("language", _project.language);
    // Tested on the value now held, whether it was read or is the default. A layer's index becomes
    // a bit of an int mask in the LayerSet codec, hence the upper limit.
    if (_project.layers.empty() || _project.layers.size() > 32) {
        PathSegment seg(ctx, "layers");
        ctx.Expected("1 to 32 layer names");
    }
    // Written as a negation so that NaN is refused too.
    if (!(_project.fixedTimeStep > 0)) {
        PathSegment seg(ctx, "fixedTimeStep");
        ctx.Expected("a positive number of seconds");
    }
    return errors.size() == before;
}

// Appends one node and then its children, depth first, so a parent's index is always lower than
// its child's. `t._nodes`, `t._scope.nodes` and `componentJson` grow together, and one index means
// the same object in all three. Component fields are not parsed yet; `componentJson` only points
// at their JSON, so the document must outlive ParseFields.
void ContentDatabase::ParseNodeSkeleton(ContentTemplate& t, const json& node, int parent, int depth,
                                        ParseContext& ctx, ComponentJson& componentJson) {
    if (!node.is_object()) {
        ctx.Expected("an object");
        return;
    }
    // Returning here also ends the recursion into the children. A node at depth 64 is accepted,
    // one at 65 is not.
    if (depth > MaxObjectDepth) {
        ctx.Error("objects nested deeper than " + std::to_string(MaxObjectDepth) + " levels");
        return;
    }
    static const std::set<std::string> known = {"name",     "id",    "active",     "layer",    "position",
                                                "rotation", "scale", "components", "children", "template"};
    for (auto it = node.begin(); it != node.end(); ++it)
        if (!known.count(it.key())) {
            PathSegment seg(ctx, it.key());
            ctx.Error("unknown field");
        }
    ContentTemplate::Node n;
    TreeScope::Node sn;
    n.parent = parent;
    n.jsonPath = ctx.Path();
    // Returns whether the key is present, not whether it parsed. A name of the wrong type thus
    // gives one error, without a second one saying that the name is missing.
    auto str = [&](const char* key, std::string& into) {
        auto it = node.find(key);
        if (it == node.end()) return false;
        PathSegment seg(ctx, key);
        if (auto p = Codec<std::string>::Parse(*it, ctx)) into = p(InstanceContext{});
        return true;
    };
    n.hasName = str("name", n.name);
    str("id", sn.id);
    if (auto it = node.find("active"); it != node.end()) {
        PathSegment seg(ctx, "active");
        if (auto p = Codec<bool>::Parse(*it, ctx)) n.active = p(InstanceContext{});
        n.hasActive = true;
    }
    if (auto it = node.find("layer"); it != node.end()) {
        PathSegment seg(ctx, "layer");
        int layer = it->is_string() ? _project.LayerIndex(it->get<std::string>()) : -1;
        if (layer < 0)
            ctx.Expected("a layer name from project.json");
        else
            n.layer = layer;
        n.hasLayer = true;
    }
    // `has` is set only for a value that parsed, so a malformed position does not reach the extent
    // check as well.
    auto vec = [&](const char* key, ContentTemplate::Placement& into) {
        auto it = node.find(key);
        if (it == node.end()) return;
        PathSegment seg(ctx, key);
        if (auto p = Codec<Vector3>::Parse(*it, ctx)) {
            into.has = true;
            into.value = p(InstanceContext{});
        }
    };
    vec("position", n.position);
    if (n.position.has && !WorldExtent::Contains(n.position.value)) {
        PathSegment seg(ctx, "position");
        ctx.Expected("a place inside the world, each coordinate within " +
                     std::to_string(WorldExtent::kHalfSizeMetres) + " of the origin");
    }
    vec("rotation", n.rotation);
    vec("scale", n.scale);

    std::vector<const json*> comps;
    if (auto it = node.find("template"); it != node.end()) {
        PathSegment seg(ctx, "template");
        // FindTemplate can already answer for every template file, because Load created all the
        // shells first. A template that copies itself gets through here; CheckTemplateCopies
        // catches it.
        if (node.contains("components") || node.contains("children")) {
            ctx.Error("a template copy takes only a name, id, active flag, layer and placement");
        } else if (!it->is_string() || !FindTemplate(it->get<std::string>())) {
            ctx.Expected(
                "the path of a template" +
                (it->is_string() ? " (\"" + it->get<std::string>() + "\" does not exist)" : std::string()));
        } else {
            n.instanceOf = FindTemplate(it->get<std::string>());
            sn.instanceOf = &n.instanceOf->scope();
            // An unnamed copy takes the name of the template it copies.
            if (!n.hasName) n.name = n.instanceOf->Name();
        }
    } else if (!n.hasName) {
        ctx.Expected("a \"name\"");
    }
    if (auto it = node.find("components"); it != node.end() && !n.instanceOf) {
        PathSegment seg(ctx, "components");
        if (!it->is_array())
            ctx.Expected("a list of components");
        else
            for (std::size_t i = 0; i < it->size(); ++i) {
                const json& c = (*it)[i];
                PathSegment cs(ctx, "[" + std::to_string(i) + "]");
                auto type = c.is_object() ? c.find("type") : c.end();
                if (!c.is_object() || type == c.end() || !type->is_string()) {
                    ctx.Expected("a component object with a \"type\"");
                    continue;
                }
                // An asset type is refused here even though the registry knows it.
                const TypeInfo* ti = TypeRegistry::Find(type->get<std::string>());
                if (!ti || ti->kind != TypeInfo::Kind::Component) {
                    ctx.Expected("a known component type (\"" + type->get<std::string>() + "\" is not one)");
                    continue;
                }
                // A component is enabled unless it says otherwise; a value that is not a boolean
                // is reported and the component kept.
                bool enabled = true;
                if (auto e = c.find("enabled"); e != c.end()) {
                    if (e->is_boolean())
                        enabled = e->get<bool>();
                    else
                        ctx.Expected("\"enabled\" as true or false");
                }
                // The three lists grow together and a refused component enters none of them, so
                // position c matches in all. The appliers stay empty until ParseFields fills them.
                n.components.push_back({ti, {}, enabled});
                sn.types.push_back(ti);
                comps.push_back(&c);
            }
    }
    // Copied before `n` is moved into the node list below.
    sn.name = n.name;
    // Children refer to their parent by index, since a reference into `_nodes` would break when
    // the recursion makes the vector grow.
    int index = static_cast<int>(t._nodes.size());
    t._nodes.push_back(std::move(n));
    t._scope.nodes.push_back(std::move(sn));
    componentJson.push_back(std::move(comps));
    if (auto it = node.find("children"); it != node.end()) {
        PathSegment seg(ctx, "children");
        if (!it->is_array())
            ctx.Expected("a list of objects");
        else
            for (std::size_t i = 0; i < it->size(); ++i) {
                PathSegment cs(ctx, "[" + std::to_string(i) + "]");
                ParseNodeSkeleton(t, (*it)[i], index, depth + 1, ctx, componentJson);
            }
    }
}

// Runs once every tree has its skeleton, so a field can refer to an object later in its own tree
// or to another template. The results of the single parses are not looked at: errors reach the
// shared list, and Load judges by its length.
void ContentDatabase::ParseFields(ContentTemplate& t, const ComponentJson& componentJson, ParseContext& ctx) {
    // The scope is set only while this tree's fields are parsed, and taken away again at the end.
    ctx.SetTree(&t._scope);
    for (std::size_t i = 0; i < t._nodes.size(); ++i) {
        auto& node = t._nodes[i];
        for (std::size_t c = 0; c < node.components.size(); ++c) {
            auto& spec = node.components[c];
            // The nodes are visited as a flat list, so the path comes from the one stored with the
            // skeleton instead of from nested segments.
            PathSegment seg(ctx, node.jsonPath + ".components[" + std::to_string(c) + "](" + spec.type->name +
                                     ")");
            // "type" and "enabled" were read with the skeleton and are reserved here, so that they
            // do not count as unknown fields.
            spec.type->fields().Parse(*componentJson[i][c], ctx, spec.appliers, {"type", "enabled"});
        }
    }
    ctx.SetTree(nullptr);
}

// Follows the copies between templates and works out how tall each one gets when built. If B is
// three levels high and copies nothing, and A's root has a child that copies B, the child sits at
// depth 2 and A's height is 2 + 3 - 1 = 4. B's chain is 1 and A's is 2.
bool ContentDatabase::CheckTemplateCopies(std::vector<std::string>& errors) const {
    struct Measure {
        int chain = 0;  // templates a copy reaches through, itself included
        int height = 0; // levels of objects in a built copy
        bool refused = false;
    };
    // `measured` holds the finished templates and `visiting` those still on the stack; meeting one
    // of the latter again means a cycle.
    std::map<const ContentTemplate*, Measure> measured;
    std::set<const ContentTemplate*> visiting;
    bool ok = true;
    auto fileOf = [&](const ContentTemplate* t) { return _directory + "/" + t->path() + ".json: "; };
    // Depth first without recursion (a chain of copies may be long): a template is measured once every
    // template it copies has been; only the first template past a limit is named, not all that copy it.
    for (auto& [path, top] : _templates) {
        if (measured.contains(top.get())) continue;
        std::vector<std::pair<const ContentTemplate*, std::size_t>> stack{{top.get(), 0}};
        visiting.insert(top.get());
        while (!stack.empty()) {
            const ContentTemplate* t = stack.back().first;
            // Refers into the top of the stack, so it is invalid after a push; the loop starts
            // over right after pushing. The position is kept there, and the template resumes
            // behind the copy that sent it deeper.
            std::size_t& next = stack.back().second;
            const ContentTemplate* deeper = nullptr;
            while (next < t->_nodes.size() && !deeper) {
                const ContentTemplate* copied = t->_nodes[next++].instanceOf;
                if (!copied || measured.contains(copied)) continue;
                // The copy that closes the cycle is reported but not followed, which lets the walk
                // end.
                if (visiting.contains(copied)) {
                    errors.push_back(fileOf(t) + "copies template \"" + copied->path() +
                                     "\", which copies it back (a cycle)");
                    ok = false;
                } else {
                    deeper = copied;
                }
            }
            if (deeper) {
                visiting.insert(deeper);
                stack.push_back({deeper, 0});
                continue;
            }
            Measure m;
            std::vector<int> depth(t->_nodes.size());
            for (std::size_t i = 0; i < t->_nodes.size(); ++i) {
                const auto& n = t->_nodes[i];
                // Parents come before their children in the list, so the parent's depth is already
                // known.
                depth[i] = n.parent < 0 ? 1 : depth[static_cast<std::size_t>(n.parent)] + 1;
                int height = depth[i], chain = 0;
                auto copied = n.instanceOf ? measured.find(n.instanceOf) : measured.end();
                // No measure is found for a plain object or for a copy that closes a cycle; both
                // count as a single object.
                if (copied != measured.end()) {
                    // The refusal passes upwards without another message.
                    if (copied->second.refused) {
                        m.refused = true;
                        continue;
                    }
                    // The copy's root takes the place of this node, so that level is counted once.
                    height += copied->second.height - 1;
                    chain = copied->second.chain;
                }
                m.height = std::max(m.height, height);
                m.chain = std::max(m.chain, chain + 1);
                // Past this line the node is certain to be a copy: a plain object has a chain of 1
                // and a depth that ParseNodeSkeleton has already limited. A template reports only
                // its first excess.
                if (m.refused || (height <= MaxObjectDepth && chain + 1 <= MaxCopyChain)) continue;
                m.refused = true;
                errors.push_back(
                    fileOf(t) + n.jsonPath + ": a copy of template \"" + n.instanceOf->path() + "\" " +
                    (height > MaxObjectDepth
                         ? "nests objects deeper than " + std::to_string(MaxObjectDepth) + " levels"
                         : "reaches through more than " + std::to_string(MaxCopyChain) +
                               " templates that copy each other"));
            }
            ok = ok && !m.refused;
            measured[t] = m;
            visiting.erase(t);
            stack.pop_back();
        }
    }
    return ok;
}

// Success means that no error was added to `errors`, which may hold earlier ones. After a failure
// the database keeps what it had read so far, with Loaded() false.
bool ContentDatabase::Load(const std::string& directory, std::vector<std::string>& errors) {
    Clear();
    _directory = directory;
    std::size_t before = errors.size();
    // Comes first because layer names in the trees are resolved against these settings.
    ReadProject(directory + "/project.json", errors);

    struct File {
        std::string path; // below the folder, without .json
        std::string full;
        json doc;
    };
    // Must not change once the shells are made: the later passes hold pointers to its elements and
    // into their documents.
    std::vector<File> files;
    std::error_code ec;
    if (!fs::is_directory(directory, ec)) {
        errors.push_back(directory + ": not a content folder");
        return false;
    }
    for (auto it = fs::recursive_directory_iterator(directory, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        std::error_code fileError;
        if (!it->is_regular_file(fileError) || it->path().extension() != ".json") continue;
        // The walk names each file as the folder's path followed by the names below it, so the path
        // below the folder is read off lexically (fs::relative would resolve every link of both paths).
        std::string rel = it->path().lexically_relative(directory).generic_string();
        // Only the settings file at the top is skipped; a project.json in a subfolder is treated
        // like other content.
        if (rel == "project.json") continue;
        File f;
        // Drops the five characters of ".json", so "Data/Carrot.json" is stored as "Data/Carrot".
        // The generic form above gives forward slashes on every platform, which the keys depend
        // on.
        f.path = rel.substr(0, rel.size() - 5);
        f.full = it->path().string();
        JsonFileFailure failure;
        std::optional<json> doc = ReadJsonFile(f.full, failure);
        if (!doc) {
            const char* what = failure.problem == JsonFileProblem::Damaged ? "not valid JSON" : "cannot be read";
            errors.push_back(f.full + ": " + what + " (" + failure.reason + ")");
            continue;
        }
        f.doc = std::move(*doc);
        files.push_back(std::move(f));
    }
    // A directory walk has no fixed order; sorting makes errors come out in the same order
    // everywhere.
    std::sort(files.begin(), files.end(), [](const File& a, const File& b) { return a.path < b.path; });

    // Shells first, so that references between files resolve whatever their order.
    std::vector<std::pair<File*, Asset*>> assetFiles;
    std::vector<std::pair<File*, ContentTemplate*>> treeFiles;
    for (auto& f : files) {
        std::string stem = fs::path(f.path).filename().string();
        const json& d = f.doc;
        // Counts the marker keys. None, several, or a document that is not an object all miss the
        // required 1.
        int kinds = d.is_object()
                        ? int(d.contains("$type")) + int(d.contains("$template")) + int(d.contains("$scene"))
                        : 0;
        if (kinds != 1) {
            errors.push_back(f.full +
                             ": expected an object with one of \"$type\", \"$template\" or \"$scene\"");
            continue;
        }
        if (d.contains("$type")) {
            const json& type = d["$type"];
            const TypeInfo* ti = type.is_string() ? TypeRegistry::Find(type.get<std::string>()) : nullptr;
            if (!ti || ti->kind != TypeInfo::Kind::Asset) {
                errors.push_back(
                    f.full + ": $type: expected a known asset type" +
                    (type.is_string() ? " (\"" + type.get<std::string>() + "\" is not one)" : ""));
                continue;
            }
            auto asset = ti->makeAsset();
            asset->_name = stem;
            asset->_path = f.path;
            // The raw pointer stays valid after the move below, since only the ownership passes to
            // the map.
            assetFiles.push_back({&f, asset.get()});
            _assets[f.path] = std::move(asset);
        } else {
            bool scene = d.contains("$scene");
            if (d.size() != 1) {
                errors.push_back(
                    f.full + ": a template or scene file holds nothing but its \"$template\" or \"$scene\"");
                continue;
            }
            auto t = std::make_unique<ContentTemplate>(f.path, stem, scene);
            treeFiles.push_back({&f, t.get()});
            _templates[f.path] = std::move(t);
        }
    }

    // One entry for each tree file, at the same index as in `treeFiles`.
    std::vector<ComponentJson> treeComponents(treeFiles.size());
    for (std::size_t i = 0; i < treeFiles.size(); ++i) {
        auto& [f, t] = treeFiles[i];
        ParseContext ctx(*this, f->full, errors);
        if (t->isScene()) {
            const json& roots = f->doc["$scene"];
            PathSegment seg(ctx, "$scene");
            if (!roots.is_array())
                ctx.Expected("a list of objects");
            else
                for (std::size_t r = 0; r < roots.size(); ++r) {
                    PathSegment rs(ctx, "[" + std::to_string(r) + "]");
                    // Each root of a scene has parent -1 and depth 1, and all of them share one
                    // node list.
                    ParseNodeSkeleton(*t, roots[r], -1, 1, ctx, treeComponents[i]);
                }
        } else {
            PathSegment seg(ctx, "$template");
            ParseNodeSkeleton(*t, f->doc["$template"], -1, 1, ctx, treeComponents[i]);
        }
    }
    // Fields ask templates for the types at their roots, through the copies: not in a cycle.
    if (!CheckTemplateCopies(errors)) return false;

    // Assets get their fields at once, and only if the whole file parsed. The type was checked
    // when the shell was made, so the lookup finds it again.
    for (auto& [f, asset] : assetFiles) {
        ParseContext ctx(*this, f->full, errors);
        const TypeInfo* ti = TypeRegistry::Find(f->doc["$type"].get<std::string>());
        std::vector<Applier> appliers;
        if (ti->fields().Parse(f->doc, ctx, appliers, {"$type"}))
            for (auto& a : appliers)
                a(asset, InstanceContext{});
    }
    // Unlike those of assets, these appliers are not run here but stored with each component of
    // the tree.
    for (std::size_t i = 0; i < treeFiles.size(); ++i) {
        ParseContext ctx(*this, treeFiles[i].first->full, errors);
        ParseFields(*treeFiles[i].second, treeComponents[i], ctx);
    }
    for (auto& name : _project.scenes)
        if (!FindScene(name))
            errors.push_back(directory + "/project.json: scenes: \"" + name + "\" has no scene file");

    // Whole-content checks only make sense on content whose files all read.
    if (errors.size() == before)
        for (Validator v : Validators())
            v(*this, errors);

    // The layer names and the language are global settings, so they change only after a load
    // without errors.
    _loaded = errors.size() == before;
    if (_loaded) {
        LayerMask::SetLayers(_project.layers);
        LocalizedText::SetCurrentLanguage(_project.language);
    }
    return _loaded;
}

} // namespace engine
