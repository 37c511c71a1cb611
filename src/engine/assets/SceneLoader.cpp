#include "engine/assets/SceneLoader.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <set>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneLoadError.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/json/JsonDepth.h"

namespace engine {

std::shared_ptr<const Json> SceneLoader::ParseFile(const std::string& resourcePath) {
    auto text = Resources::LoadText(resourcePath);
    if (!text)
        throw SceneLoadError(resourcePath + ": file not found under assets/");
    if (const auto at = JsonTooDeepAt(*text))
        throw SceneLoadError(resourcePath + ": " + JsonTooDeepProblem(*at));
    try {
        return std::make_shared<const Json>(Json::parse(*text));
    } catch (const Json::exception& e) {  // also numbers past a double (out_of_range)
        throw SceneLoadError(resourcePath + ": not valid JSON: " + e.what());
    }
}

namespace {

class BuildGuard {
  public:
    BuildGuard() { Engine::Current().BeginBuild(); }
    ~BuildGuard() { Engine::Current().EndBuild(); }
    BuildGuard(const BuildGuard&) = delete;
    BuildGuard& operator=(const BuildGuard&) = delete;
};

// Builds the objects of one file; references resolve within that file.
class Builder {
  public:
    explicit Builder(std::string file, std::vector<std::string> placing = {})
        : file_(std::move(file)), placing_(std::move(placing)) {}

    GameObject* Build(const Json& object, GameObject* parent, const std::string& path) {
        if (!object.is_object())
            Fail(path, "an object must be a JSON object");
        if (object.contains("template"))
            return BuildTemplate(object, parent, path);
        const std::string name = NameOf(object, path);
        const std::string here = path.empty() ? name : path + "/" + name;
        GameObject* go = GameObject::Create(name, parent);
        if (path.empty())  // the file's own top level, wherever it is placed
            roots_.push_back(go);
        ApplyObjectFields(*go, object, here);
        if (auto it = object.find("components"); it != object.end()) {
            if (!it->is_array())
                Fail(here, "\"components\" must be a list");
            for (const Json& c : *it)
                AddComponent(*go, c, here);
        }
        if (auto it = object.find("children"); it != object.end()) {
            if (!it->is_array())
                Fail(here, "\"children\" must be a list");
            for (const Json& child : *it)
                Build(child, go, here);
        }
        return go;
    }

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
    struct PendingRef {
        std::string path;
        std::function<void(GameObject*)> assign;
        std::string where;
    };

    [[noreturn]] void Fail(const std::string& where, const std::string& problem) const {
        throw SceneLoadError(file_ + ": " + (where.empty() ? "" : where + ": ") + problem);
    }

    std::string NameOf(const Json& object, const std::string& path) const {
        const auto it = object.find("name");
        if (it == object.end())
            return "GameObject";
        if (!it->is_string())
            Fail(path, "\"name\" must be a text");
        return it->get<std::string>();
    }

    void ApplyObjectFields(GameObject& go, const Json& object, const std::string& here) {
        FieldContext ctx(file_ + ": " + here, {});
        for (auto it = object.begin(); it != object.end(); ++it) {
            const std::string& key = it.key();
            FieldContext field(file_ + ": " + here + ": " + key, {});
            if (key == "name" || key == "components" || key == "children" || key == "template") {
                continue;
            } else if (key == "active") {
                go.SetActive(fieldio::ReadBool(*it, field));
            } else if (key == "layer") {
                go.SetLayer(fieldio::ReadInt(*it, field));
            } else if (key == "position") {
                go.transform().SetLocalPosition(fieldio::ReadVec3(*it, field));
            } else if (key == "scale") {
                go.transform().SetLocalScale(fieldio::ReadVec3(*it, field));
            } else if (key == "rotation") {
                go.transform().SetLocalRotation(fieldio::ReadFloat(*it, field));
            } else {
                ctx.Fail("unknown object field \"" + key + "\"");
            }
        }
    }

    void AddComponent(GameObject& go, const Json& c, const std::string& here) {
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
            Fail(here, "a component needs a \"type\" text");
        }
        const std::string type = c["type"].get<std::string>();
        const ComponentRegistry::TypeInfo* info = ComponentRegistry::Find(type);
        if (info == nullptr)
            Fail(here, "unknown component type \"" + type + "\"");
        std::shared_ptr<Component> component = info->create();
        Component& ref = *component;
        go.Attach(std::move(component));
        for (auto it = c.begin(); it != c.end(); ++it) {
            if (it.key() == "type")
                continue;
            const std::string where = file_ + ": " + here + ": " + type + "." + it.key();
            auto setter = info->fields.find(it.key());
            if (setter == info->fields.end()) {
                throw SceneLoadError(where + ": unknown field");
            }
            FieldContext ctx(
                where, [this](const std::string& path, std::function<void(GameObject*)> assign,
                              const std::string& w) {
                    refs_.push_back({path, std::move(assign), w});
                });
            setter->second(ref, *it, ctx);
        }
    }

    GameObject* BuildTemplate(const Json& object, GameObject* parent, const std::string& path) {
        const std::string templatePath =
            object["template"].is_string() ? object["template"].get<std::string>() : std::string();
        // A template that places itself, directly or through others, would never end.
        std::vector<std::string> placing = placing_;
        placing.push_back(file_);
        for (const std::string& outer : placing) {
            if (outer == templatePath || outer == templatePath + ".json") {
                std::string chain;
                for (const std::string& step : placing)
                    chain += step + " > ";
                Fail(path, "template \"" + templatePath + "\" places itself (" + chain +
                               templatePath + ")");
            }
        }
        // However its name is written, a loop ends here.
        constexpr size_t kMaxTemplateDepth = 32;
        if (placing.size() > kMaxTemplateDepth)
            Fail(path, "templates placed more than " + std::to_string(kMaxTemplateDepth) +
                           " deep (\"" + templatePath + "\")");
        auto prefab = Prefab::Load(templatePath);
        if (!prefab)
            Fail(path, "template \"" + templatePath + "\" not found");
        Builder inner(prefab->path(), std::move(placing));
        GameObject* go = inner.Build(prefab->root(), parent, "");
        inner.ResolveReferences();
        if (path.empty())  // the file's own top level, wherever it is placed
            roots_.push_back(go);
        Json overrides = object;
        overrides.erase("template");
        if (overrides.contains("name"))
            go->SetName(NameOf(overrides, path));
        const std::string here = (path.empty() ? "" : path + "/") + go->name();
        ApplyObjectFields(*go, overrides, here);
        return go;
    }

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

    std::string file_;
    // The files whose templates are being placed, outermost first.
    std::vector<std::string> placing_;
    std::vector<GameObject*> roots_;
    std::vector<PendingRef> refs_;
};

std::string FileName(const std::string& resourcePath) {
    auto file = Resources::Resolve(resourcePath);
    if (!file)
        return resourcePath;
    return std::filesystem::relative(*file, Resources::root()).generic_string();
}

void DestroyAll(const std::vector<GameObject*>& roots) {
    for (auto it = roots.rbegin(); it != roots.rend(); ++it)
        Engine::Current().DestroyNow(*it);
}

void CollectStrings(const Json& v, std::set<std::string>& seen, std::vector<std::string>& out,
                    int depth);

void CollectFile(const std::string& resourcePath, std::set<std::string>& seen,
                 std::vector<std::string>& out, int depth) {
    if (depth > 16)
        return;  // templates placing each other in a loop
    auto json = SceneLoader::ParseFile(resourcePath);
    CollectStrings(*json, seen, out, depth);
}

void CollectStrings(const Json& v, std::set<std::string>& seen, std::vector<std::string>& out,
                    int depth) {
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        if (s.find('/') == std::string::npos || seen.count(s) > 0)
            return;
        auto file = Resources::Resolve(s);
        if (!file)
            return;
        seen.insert(s);
        out.push_back(s);
        if (file->extension() == ".json" && s.rfind("Prefabs/", 0) == 0) {
            CollectFile(s, seen, out, depth + 1);
        }
    } else if (v.is_array() || v.is_object()) {
        for (const auto& item : v)
            CollectStrings(item, seen, out, depth);
    }
}

}  // namespace

void SceneLoader::BuildScene(Scene& scene, const std::string& resourcePath) {
    auto json = SceneLoader::ParseFile(resourcePath);
    const std::string file = FileName(resourcePath);
    if (!json->is_object() || !json->contains("objects") || !(*json)["objects"].is_array()) {
        throw SceneLoadError(file + ": a scene file needs an \"objects\" list");
    }
    (void)scene;
    Builder builder(file);
    {
        BuildGuard guard;
        try {
            for (const Json& object : (*json)["objects"])
                builder.Build(object, nullptr, "");
            builder.ResolveReferences();
        } catch (...) {
            DestroyAll(builder.roots());
            throw;
        }
    }
    for (GameObject* root : builder.roots())
        root->ActivateTree();
}

GameObject* SceneLoader::BuildPrefab(const Prefab& prefab, GameObject* parent) {
    Builder builder(FileName(prefab.path()));
    GameObject* go = nullptr;
    {
        BuildGuard guard;
        try {
            go = builder.Build(prefab.root(), parent, "");
            builder.ResolveReferences();
        } catch (...) {
            if (go != nullptr)
                Engine::Current().DestroyNow(go);
            throw;
        }
    }
    if (parent == nullptr || parent->activeInHierarchy())
        go->ActivateTree();
    return go;
}

std::vector<std::string> SceneLoader::CollectResources(const std::string& resourcePath) {
    std::set<std::string> seen;
    std::vector<std::string> out;
    CollectFile(resourcePath, seen, out, 0);
    return out;
}

}  // namespace engine
