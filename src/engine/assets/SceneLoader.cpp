/*
 * Turns scene and template JSON into live game objects in two stages. PlanReader checks the JSON
 * and looks up component types and setters, giving a BuildPlan; Builder walks the plan, creates
 * objects, runs setters and queues references until the file's objects all exist. A template's
 * plan stays on its Prefab until the asset generation changes, while a scene's objects are read
 * and built one by one. Both entry points build under a BuildGuard, destroy the recorded roots
 * when something throws, and activate objects only afterwards. A separate walk lists the resources
 * a file mentions.
 */
#include "engine/assets/SceneLoader.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <set>

#include "engine/assets/BuildPlan.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneLoadError.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/json/DepthLimitedParse.h"

namespace engine {

// A missing file, too deep nesting and broken JSON all become SceneLoadError with the resource
// path in front, so callers handle one exception type.
std::shared_ptr<const Json> SceneLoader::ParseFile(const std::string& resourcePath) {
    auto text = Resources::LoadText(resourcePath);
    if (!text)
        throw SceneLoadError(resourcePath + ": file not found under assets/");
    try {
        return std::make_shared<const Json>(ParseDepthLimited<Json>(*text));
    } catch (const JsonTooDeep& e) {
        throw SceneLoadError(resourcePath + ": " + e.what());
    } catch (const Json::exception& e) {  // also numbers past a double (out_of_range)
        throw SceneLoadError(resourcePath + ": not valid JSON: " + e.what());
    }
}

namespace {

// Pairs BeginBuild with EndBuild on each way out of the scope, exceptions included. A copy would
// call EndBuild a second time, hence the deleted copying.
class BuildGuard {
  public:
    BuildGuard() { Engine::Current().BeginBuild(); }
    ~BuildGuard() { Engine::Current().EndBuild(); }
    BuildGuard(const BuildGuard&) = delete;
    BuildGuard& operator=(const BuildGuard&) = delete;
};

// Reads the objects of one file into a plan, failing as a build from the JSON would.
class PlanReader {
  public:
    // `placing` holds the files around this one when it is read as a placed template; it is empty
    // for a file built on its own.
    explicit PlanReader(std::string file, std::vector<std::string> placing = {})
        : file_(std::move(file)), placing_(std::move(placing)) {}

    // `keep` holds `root` for as long as the plan lives.
    std::shared_ptr<const BuildPlan> Read(const Json& root, std::shared_ptr<const void> keep) {
        auto plan = std::make_shared<BuildPlan>();
        plan->file = file_;
        plan->root = Node(root, "");
        plan->keep = std::move(keep);
        // BuildPrefab compares this stamp with the current generation. Inner templates are read in
        // the same pass, so checking the outer plan covers them.
        plan->generation = Resources::generation();
        return plan;
    }

    // Reads an object and, by recursion, its children in file order. `path` is the parent's path
    // and serves the error texts: a child Body under the root Coin reports as `Coin/Body`.
    BuildPlan::Node Node(const Json& object, const std::string& path) {
        if (!object.is_object())
            Fail(path, "an object must be a JSON object");
        if (object.contains("template"))
            return TemplateNode(object, path);
        BuildPlan::Node node;
        node.name = NameOf(object, path);
        const std::string here = path.empty() ? node.name : path + "/" + node.name;
        node.fields = ObjectFields(object, here);
        if (auto it = object.find("components"); it != object.end()) {
            if (!it->is_array())
                Fail(here, "\"components\" must be a list");
            for (const Json& c : *it)
                node.components.push_back(Component(c, here));
        }
        if (auto it = object.find("children"); it != object.end()) {
            if (!it->is_array())
                Fail(here, "\"children\" must be a list");
            for (const Json& child : *it)
                node.children.push_back(Node(child, here));
        }
        return node;
    }

  private:
    [[noreturn]] void Fail(const std::string& where, const std::string& problem) const {
        throw SceneLoadError(file_ + ": " + (where.empty() ? "" : where + ": ") + problem);
    }

    // A missing name is allowed and gives "GameObject"; a name that is not a text is an error.
    std::string NameOf(const Json& object, const std::string& path) const {
        const auto it = object.find("name");
        if (it == object.end())
            return "GameObject";
        if (!it->is_string())
            Fail(path, "\"name\" must be a text");
        return it->get<std::string>();
    }

    // Walks the keys present instead of asking for the known ones, so a misspelt key fails. Json
    // keeps the order of the file, and Builder applies the fields in that order.
    std::vector<BuildPlan::ObjectField> ObjectFields(const Json& object, const std::string& here) {
        using Kind = BuildPlan::ObjectField::Kind;
        std::vector<BuildPlan::ObjectField> fields;
        // The resolver is empty because these fields hold plain values; a reader that queued a
        // reference through this context would throw.
        FieldContext ctx(file_ + ": " + here, {});
        for (auto it = object.begin(); it != object.end(); ++it) {
            const std::string& key = it.key();
            FieldContext field(file_ + ": " + here + ": " + key, {});
            // Only the member belonging to `kind` carries a value; the others keep their defaults.
            BuildPlan::ObjectField f;
            if (key == "name" || key == "components" || key == "children" || key == "template") {
                continue;
            } else if (key == "active") {
                f.kind = Kind::Active;
                f.active = fieldio::ReadBool(*it, field);
            } else if (key == "layer") {
                f.kind = Kind::Layer;
                f.layer = fieldio::ReadInt(*it, field);
            } else if (key == "position") {
                f.kind = Kind::Position;
                f.vec = fieldio::ReadVec3(*it, field);
            } else if (key == "scale") {
                f.kind = Kind::Scale;
                f.vec = fieldio::ReadVec3(*it, field);
            } else if (key == "rotation") {
                f.kind = Kind::Rotation;
                f.rotation = fieldio::ReadFloat(*it, field);
            } else {
                ctx.Fail("unknown object field \"" + key + "\"");
            }
            fields.push_back(f);
        }
        return fields;
    }

    // Type and field names are checked here, before the object is created. Field values are not:
    // they stay JSON until Builder runs the setters, so a wrong value fails during the build.
    BuildPlan::ComponentStep Component(const Json& c, const std::string& here) {
        // The order of the tests matters: indexing a const JSON object with a missing key is
        // undefined.
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
            Fail(here, "a component needs a \"type\" text");
        }
        const std::string type = c["type"].get<std::string>();
        BuildPlan::ComponentStep step;
        step.info = ComponentRegistry::Find(type);
        if (step.info == nullptr)
            Fail(here, "unknown component type \"" + type + "\"");
        for (auto it = c.begin(); it != c.end(); ++it) {
            if (it.key() == "type")
                continue;
            std::string where = file_ + ": " + here + ": " + type + "." + it.key();
            auto setter = step.info->fields.find(it.key());
            if (setter == step.info->fields.end()) {
                throw SceneLoadError(where + ": unknown field");
            }
            // Two pointers, into the registry and into the JSON, so the plan is usable only as
            // long as both live. `where` is composed before the lookup because the unknown-field
            // error needs it too.
            step.fields.push_back({&setter->second, &*it, std::move(where)});
        }
        return step;
    }

    // Plans the template as a tree of its own and lays this object's name and fields over its
    // root.
    BuildPlan::Node TemplateNode(const Json& object, const std::string& path) {
        // A value that is not a text becomes an empty path, which Prefab::Load does not find, so
        // it ends in the "not found" error below.
        const std::string templatePath =
            object["template"].is_string() ? object["template"].get<std::string>() : std::string();
        // A template that places itself, directly or through others, would never end.
        std::vector<std::string> placing = placing_;
        placing.push_back(file_);
        for (const std::string& outer : placing) {
            // Both spellings occur: the outermost file is named with its extension, as in
            // `Prefabs/Coin.json`, and the inner ones by the path that placed them, as in
            // `Prefabs/Coin`.
            if (outer == templatePath || outer == templatePath + ".json") {
                std::string chain;
                // Gives, for example, `Prefabs/A.json > Prefabs/B > Prefabs/A`.
                for (const std::string& step : placing)
                    chain += step + " > ";
                Fail(path, "template \"" + templatePath + "\" places itself (" + chain +
                               templatePath + ")");
            }
        }
        // However its name is written, a loop ends here.
        constexpr size_t kMaxTemplateDepth = 32;
        // The current file is already in the list, so the first template sees a size of 1. The
        // 32nd nested one still passes and the 33rd fails.
        if (placing.size() > kMaxTemplateDepth)
            Fail(path, "templates placed more than " + std::to_string(kMaxTemplateDepth) +
                           " deep (\"" + templatePath + "\")");
        auto prefab = Prefab::Load(templatePath);
        if (!prefab)
            Fail(path, "template \"" + templatePath + "\" not found");
        BuildPlan::Node node;
        // The prefab itself is passed as `keep`: the inner plan points into its JSON, and the
        // template cache may drop it while this plan lives.
        node.inner = PlanReader(prefab->path(), std::move(placing)).Read(prefab->root(), prefab);
        // A local copy is enough, because object fields are converted to plain values at once and
        // nothing in the node points into it.
        Json overrides = object;
        overrides.erase("template");
        node.rename = overrides.contains("name");
        // Without a name of its own the object goes by the name of the template's root, also in
        // error texts.
        node.name = node.rename ? NameOf(overrides, path) : node.inner->root.name;
        const std::string here = (path.empty() ? "" : path + "/") + node.name;
        node.fields = ObjectFields(overrides, here);
        return node;
    }

    std::string file_;
    // The files whose templates are being placed, outermost first.
    std::vector<std::string> placing_;
};

// Builds the objects of one plan; references resolve within its file.
class Builder {
  public:
    // The plan is held by reference and must outlive the builder.
    explicit Builder(const BuildPlan& plan)
        : plan_(plan),
          resolve_([this](const std::string& path, std::function<void(GameObject*)> assign,
                          const std::string& where) {
              refs_.push_back({path, std::move(assign), where});
          }) {}

    // The resolver is bound to `this`; in a copy it would still queue references in the original.
    Builder(const Builder&) = delete;
    Builder& operator=(const Builder&) = delete;

    GameObject* Build(GameObject* parent) { return Build(plan_.root, parent, true); }
    // Depth first: an object has its fields and components before its children are created.
    // Children are not recorded as roots, since paths reach them through their root.
    GameObject* Build(const BuildPlan::Node& node, GameObject* parent, bool top) {
        if (node.inner)
            return BuildTemplate(node, parent, top);
        GameObject* go = GameObject::Create(node.name, parent);
        // Recorded before fields and components are applied, so that when one of them throws, the
        // cleanup still finds this root.
        if (top)  // the file's own top level, wherever it is placed
            roots_.push_back(go);
        ApplyObjectFields(*go, node.fields);
        for (const BuildPlan::ComponentStep& c : node.components)
            AddComponent(*go, c);
        for (const BuildPlan::Node& child : node.children)
            Build(child, go, false);
        return go;
    }

    // Must run after the last object is built, because a reference may point to one further down
    // the file. It throws, naming the field, when no object is at the path.
    void ResolveReferences() {
        for (auto& r : refs_) {
            GameObject* target = FindByPath(r.path);
            if (target == nullptr) {
                throw SceneLoadError(r.where + ": no object at path '" + r.path + "'");
            }
            r.assign(target);
        }
        refs_.clear();
    }

    const std::vector<GameObject*>& roots() const { return roots_; }

  private:
    // A reference field waiting for its target; `where` names the field in the error.
    struct PendingRef {
        std::string path;
        std::function<void(GameObject*)> assign;
        std::string where;
    };

    static void ApplyObjectFields(GameObject& go,
                                  const std::vector<BuildPlan::ObjectField>& fields) {
        using Kind = BuildPlan::ObjectField::Kind;
        for (const BuildPlan::ObjectField& f : fields) {
            switch (f.kind) {
                case Kind::Active:
                    go.SetActive(f.active);
                    break;
                case Kind::Layer:
                    go.SetLayer(f.layer);
                    break;
                case Kind::Position:
                    go.transform().SetLocalPosition(f.vec);
                    break;
                case Kind::Scale:
                    go.transform().SetLocalScale(f.vec);
                    break;
                case Kind::Rotation:
                    go.transform().SetLocalRotation(f.rotation);
                    break;
            }
        }
    }

    void AddComponent(GameObject& go, const BuildPlan::ComponentStep& step) {
        std::shared_ptr<Component> component = step.info->create();
        // Taken before the pointer moves into the object, as the setters below still need the
        // component.
        Component& ref = *component;
        go.Attach(std::move(component));
        for (const BuildPlan::ComponentField& field : step.fields) {
            // Lives for one setter call only; what is queued must copy what it needs from it.
            FieldContext ctx(field.where, resolve_);
            (*field.set)(ref, *field.value, ctx);
        }
    }

    // A separate builder gives the template its own roots and references, so paths inside it
    // resolve within the template and not among the objects of the file that places it.
    GameObject* BuildTemplate(const BuildPlan::Node& node, GameObject* parent, bool top) {
        Builder inner(*node.inner);
        GameObject* go = inner.Build(node.inner->root, parent, true);
        // Must come before the rename, because paths in the template start with its root's
        // original name. Once `Coin` became `Coin3`, a reference to `Coin/Body` would find
        // nothing.
        inner.ResolveReferences();
        if (top)  // the file's own top level, wherever it is placed
            roots_.push_back(go);
        // The placing file resolves its references later and so reaches the object by the new
        // name.
        if (node.rename)
            go->SetName(node.name);
        // Applied over the template's own fields, so the placement wins: a layer of 1 in the
        // template and 2 here ends as 2.
        ApplyObjectFields(*go, node.fields);
        return go;
    }

    // The first segment picks a root and the rest goes to FindChild: `Clinic/Desk/Lamp` looks for
    // `Desk/Lamp` under `Clinic`. When roots share a name, they are tried in order until one has
    // the child; a path without a slash gives the first of them.
    GameObject* FindByPath(const std::string& path) const {
        const size_t slash = path.find('/');
        const std::string first = path.substr(0, slash);
        for (GameObject* root : roots_) {
            if (root->name() != first)
                continue;
            if (slash == std::string::npos)
                return root;
            if (GameObject* found = root->FindChild(path.substr(slash + 1)))
                return found;
        }
        return nullptr;
    }

    const BuildPlan& plan_;
    FieldContext::Resolve resolve_;
    std::vector<GameObject*> roots_;
    std::vector<PendingRef> refs_;
};

// Kept per path (and asset root): every coin and patient is a template placed at run time, and
// making a path relative asks the file system.
std::string FileName(const std::string& resourcePath) {
    // The names are relative to the root, with extension and forward slashes: `Prefabs/Coin`
    // becomes `Prefabs/Coin.json`. They hold for one root only and are dropped when it changes.
    static std::string root;
    static std::map<std::string, std::string, std::less<>> names;
    if (root != Resources::root().native()) {
        root = Resources::root().native();
        names.clear();
    }
    if (auto it = names.find(resourcePath); it != names.end())
        return it->second;
    auto file = Resources::Resolve(resourcePath);
    if (!file)
        return resourcePath;  // not kept: the file may yet appear
    return names
        .emplace(resourcePath, std::filesystem::relative(*file, Resources::root()).generic_string())
        .first->second;
}

// Goes backwards, so roots are destroyed in the reverse of the order in which they were recorded.
void DestroyAll(const std::vector<GameObject*>& roots) {
    for (auto it = roots.rbegin(); it != roots.rend(); ++it)
        Engine::Current().DestroyNow(*it);
}

// Declared ahead because this function and CollectFile call each other.
void CollectStrings(const Json& v, std::set<std::string>& seen, std::vector<std::string>& out,
                    int depth);

// `depth` counts template files entered, not JSON nesting: it grows only when a text leads into
// another template.
void CollectFile(const Json& root, std::set<std::string>& seen, std::vector<std::string>& out,
                 int depth) {
    if (depth > 16)
        return;  // templates placing each other in a loop
    CollectStrings(root, seen, out, depth);
}

void CollectStrings(const Json& v, std::set<std::string>& seen, std::vector<std::string>& out,
                    int depth) {
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        // The slash is a cheap first test that spares plain texts a file lookup. Object paths such
        // as `Clinic/Desk` pass it and drop out below when no file answers to them.
        if (s.find('/') == std::string::npos || seen.count(s) > 0)
            return;
        auto file = Resources::Resolve(s);
        if (!file)
            return;
        // Marked before descending, so a template that mentions itself is not entered again
        // through that text. `out` keeps the order of first mention, which the set would lose.
        seen.insert(s);
        out.push_back(s);
        // Other JSON files are listed but not searched.
        if (file->extension() == ".json" && s.rfind("Prefabs/", 0) == 0) {
            // Through the template cache: building the scene places the same templates.
            if (const auto prefab = Prefab::Load(s))
                CollectFile(prefab->root(), seen, out, depth + 1);
        }
    } else if (v.is_array() || v.is_object()) {
        // Iterating a JSON object gives its values, so keys are not taken for paths.
        for (const auto& item : v)
            CollectStrings(item, seen, out, depth);
    }
}

}  // namespace

// Throws SceneLoadError for a file without an "objects" list and for any object that fails to read
// or build.
void SceneLoader::BuildScene(Scene& scene, const std::string& resourcePath) {
    auto json = SceneLoader::ParseFile(resourcePath);
    const std::string file = FileName(resourcePath);
    if (!json->is_object() || !json->contains("objects") || !(*json)["objects"].is_array()) {
        throw SceneLoadError(file + ": a scene file needs an \"objects\" list");
    }
    (void)scene;
    // The scene's objects are the top level of one file: each is read and built in turn.
    PlanReader reader(file);
    // Holds nothing but the file name: the builder needs a plan to refer to, while the nodes go
    // straight to Build.
    BuildPlan plan;
    plan.file = file;
    Builder builder(plan);
    {
        BuildGuard guard;
        try {
            // Each node is a temporary that ends with its Build call. Queued references hold
            // copies of their path and `where`, and `json` keeps the field values alive.
            for (const Json& object : (*json)["objects"])
                builder.Build(reader.Node(object, ""), nullptr, true);
            // After the loop, so an object may refer to one listed later in the scene.
            builder.ResolveReferences();
        } catch (...) {
            DestroyAll(builder.roots());
            throw;
        }
    }
    // Waits until the references are set across all roots, so code run on activation can already
    // follow them.
    for (GameObject* root : builder.roots())
        root->ActivateTree();
}

GameObject* SceneLoader::BuildPrefab(const Prefab& prefab, GameObject* parent) {
    // No `keep` here: the plan is stored in the Prefab that owns the JSON, and holding that Prefab
    // from its own plan would form a cycle that is never freed.
    if (!prefab.plan_ || prefab.plan_->generation != Resources::generation())
        prefab.plan_ = PlanReader(FileName(prefab.path())).Read(prefab.root(), nullptr);
    // A local share keeps this plan alive to the end of the build even if `plan_` is replaced
    // meanwhile.
    const std::shared_ptr<const BuildPlan> plan = prefab.plan_;
    Builder builder(*plan);
    GameObject* go = nullptr;
    {
        BuildGuard guard;
        try {
            go = builder.Build(parent);
            builder.ResolveReferences();
        } catch (...) {
            // Removes this copy only; `parent` is not among the builder's roots.
            DestroyAll(builder.roots());
            throw;
        }
    }
    // Under an inactive parent the copy is returned without being activated here.
    if (parent == nullptr || parent->activeInHierarchy())
        go->ActivateTree();
    return go;
}

// Lists each resource once, a template ahead of what it mentions. The starting file is not added
// on its own account, and it throws when missing or malformed.
std::vector<std::string> SceneLoader::CollectResources(const std::string& resourcePath) {
    std::set<std::string> seen;
    std::vector<std::string> out;
    CollectFile(*ParseFile(resourcePath), seen, out, 0);
    return out;
}

}  // namespace engine
