/*
 * Keeps the list of loaded scenes and the queue of scene changes, both stored in the current
 * engine's scene state. A queued load or unload is a Pending entry, which ApplyPending hands to
 * Advance until it is ready and then to Apply, which destroys or creates scenes. BuildInto fills a
 * new scene from its registered builder, or from its file if there is none. A plain load made
 * outside a frame skips the queue and goes straight to Apply.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <map>

#include "engine/assets/Resources.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/EngineSceneState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
// Background loads preload this many resources per frame: a fixed count keeps runs
// deterministic for a given seed.
constexpr size_t kResourcesPerFrame = 6;

std::map<std::string, SceneManager::Builder>& Builders() {
    // Made on first use, so a builder registered from another file's static initialiser already
    // finds the map.
    static std::map<std::string, SceneManager::Builder> builders;
    return builders;
}

Engine::SceneState& State() {
    return Engine::Current().sceneState();
}

std::string SceneFile(const std::string& name) {
    return "Scenes/" + name;
}

void DestroyScene(Scene& scene) {
    // Roots are destroyed last-first so that sibling order callbacks see a stable list.
    while (scene.rootCount() > 0) {
        // The list is fetched again on each pass, and the loop ends only because DestroyNow takes
        // the root out of the scene.
        GameObject* root = scene.GetRootGameObjects().back();
        Engine::Current().DestroyNow(root);
    }
}

void BuildInto(Scene& scene, const std::string& name) {
    auto it = Builders().find(name);
    // After a Single load this is already the new scene, because Apply set it; after an additive
    // one it is the scene that must become active again.
    Scene* previous = State().active;
    State().active = &scene;  // objects created by the builder land in the new scene
    // A scene that cannot be built is a broken game, not a blank screen: the error goes up
    // to whoever runs the frames.
    try {
        if (it != Builders().end()) {
            it->second(scene);
        } else {
            SceneLoader::BuildScene(scene, SceneFile(name));
        }
    } catch (...) {
        State().active = previous;
        throw;
    }
    // Overrides a SetActiveScene call made by the builder itself.
    State().active = previous;
}

void Apply(Engine::SceneState::Pending& p) {
    Engine::SceneState& st = State();
    if (p.kind == Engine::SceneState::Pending::Kind::Unload) {
        auto it = std::find_if(st.scenes.begin(), st.scenes.end(),
                               [&](const auto& s) { return s->name() == p.name; });
        if (it != st.scenes.end()) {
            // This copy keeps the scene alive past the erase, so the comparison with the active
            // pointer below is still valid.
            std::shared_ptr<Scene> scene = *it;
            DestroyScene(*scene);
            // Searched again instead of using the earlier iterator, which would dangle if the
            // scene list changed while the objects were being destroyed.
            st.scenes.erase(std::find(st.scenes.begin(), st.scenes.end(), scene));
            if (st.active == scene.get()) {
                st.active = st.scenes.empty() ? nullptr : st.scenes.front().get();
            }
        }
        // Completes even if no such scene was found, as when a scene loaded once is queued for
        // unloading twice, so a waiting caller is not left hanging.
        if (p.op)
            p.op->Complete();
        return;
    }
    if (p.mode == LoadSceneMode::Single) {
        // The loop runs over a copy, so a change to the scene list during destruction cannot upset
        // it and the old scenes live until all are emptied.
        auto old = st.scenes;
        for (auto& scene : old)
            DestroyScene(*scene);
        st.scenes.clear();
        st.active = nullptr;
    }
    auto scene = std::make_shared<Scene>(p.name);
    Scene* raw = scene.get();
    // Listed before it is built, so GetSceneByName already finds it from inside the builder.
    st.scenes.push_back(scene);
    // An additive load leaves the active scene alone unless there is none.
    if (p.mode == LoadSceneMode::Single || st.active == nullptr)
        st.active = raw;
    BuildInto(*raw, p.name);
    if (p.op)
        p.op->Complete();
}

// One frame of a background load; true once the scene may be applied.
bool Advance(Engine::SceneState::Pending& p) {
    // Unloads and plain loads, which carry no operation, have nothing to preload and are ready on
    // their first pass.
    if (!p.op || p.kind == Engine::SceneState::Pending::Kind::Unload)
        return true;
    if (!p.prepared) {
        p.prepared = true;
        // The first pass only gathers the list; preloading starts on the next one. A scene with a
        // builder keeps an empty list and is loaded after this pass.
        if (Builders().count(p.name) == 0)
            p.resources = SceneLoader::CollectResources(SceneFile(p.name));
    } else {
        for (size_t n = 0; n < kResourcesPerFrame && p.nextResource < p.resources.size(); ++n) {
            Resources::Preload(p.resources[p.nextResource++]);
        }
    }
    // The extra one counts the gathering step and keeps the total above zero. With 11 resources
    // the passes end at 1/12, 7/12 and 12/12 of 0.9, so progress reads 0.075, 0.525 and 0.9.
    const float total = static_cast<float>(p.resources.size() + 1);
    const float done = static_cast<float>(p.nextResource + (p.prepared ? 1 : 0));
    p.op->SetProgress(std::min(0.9f, 0.9f * done / total));
    const bool loaded = p.prepared && p.nextResource >= p.resources.size();
    if (loaded)
        p.op->SetProgress(0.9f);
    // A fully preloaded scene waits at 0.9 for as long as allowSceneActivation is false.
    return loaded && p.op->allowSceneActivation;
}
}  // namespace

void SceneManager::RegisterBuilder(const std::string& name, Builder builder) {
    Builders()[name] = std::move(builder);
}

bool SceneManager::Exists(const std::string& name) {
    return Builders().count(name) > 0 || Resources::Exists(SceneFile(name));
}

void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    if (!Exists(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded: no scene of that name");
        return;
    }
    Engine::SceneState::Pending p;
    p.name = name;
    p.mode = mode;
    // Outside a frame the scene is built by the time this returns; inside one it waits for
    // ApplyPending, so running code does not lose its objects mid-call.
    if (!Engine::Current().inFrame()) {
        Apply(p);
        return;
    }
    State().pending.push_back(std::move(p));
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name,
                                                             LoadSceneMode mode) {
    // An unknown name gives a null operation, so callers must check the result. A known one is
    // queued even outside a frame.
    if (!Exists(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded: no scene of that name");
        return nullptr;
    }
    Engine::SceneState::Pending p;
    p.name = name;
    p.mode = mode;
    p.op = std::make_shared<AsyncOperation>();
    // Copied first, because moving p into the queue empties its pointer.
    auto op = p.op;
    State().pending.push_back(std::move(p));
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
    // Only loaded scenes count: a scene whose load is still queued gives null here.
    if (GetSceneByName(name) == nullptr)
        return nullptr;
    Engine::SceneState::Pending p;
    p.kind = Engine::SceneState::Pending::Kind::Unload;
    p.name = name;
    p.op = std::make_shared<AsyncOperation>();
    auto op = p.op;
    State().pending.push_back(std::move(p));
    return op;
}

void SceneManager::ApplyPending() {
    auto& pending = State().pending;
    // Immediate loads and unloads apply in order; background loads advance one step a frame
    // and apply once ready (a held one does not block the others).
    size_t i = 0;
    while (i < pending.size()) {
        if (Advance(pending[i])) {
            // Taken out of the queue before Apply, since a builder may queue more requests and
            // reallocate the vector. The next entry slides into index i, so i stays put; with a
            // held A before B and C, both B and C are applied at index 1.
            Engine::SceneState::Pending p = std::move(pending[i]);
            pending.erase(pending.begin() + static_cast<long>(i));
            Apply(p);
        } else {
            ++i;
        }
    }
}

Scene* SceneManager::GetActiveScene() {
    Engine::SceneState& st = State();
    if (st.active == nullptr) {
        // Everything was unloaded: new objects still need a home.
        st.scenes.push_back(std::make_shared<Scene>("Untitled"));
        st.active = st.scenes.back().get();
    }
    return st.active;
}

bool SceneManager::SetActiveScene(Scene* scene) {
    // The pointer is only compared, not followed, so null or a scene already gone just returns
    // false.
    for (auto& s : State().scenes) {
        if (s.get() == scene) {
            State().active = scene;
            return true;
        }
    }
    return false;
}

Scene* SceneManager::GetSceneByName(const std::string& name) {
    for (auto& s : State().scenes) {
        // If a scene was loaded additively more than once, the earliest copy in the list wins.
        if (s->name() == name)
            return s.get();
    }
    return nullptr;
}

int SceneManager::sceneCount() {
    return static_cast<int>(State().scenes.size());
}

std::vector<Scene*> SceneManager::LoadedScenes() {
    std::vector<Scene*> out;
    for (auto& s : State().scenes)
        out.push_back(s.get());
    return out;
}

Scene& SceneManager::DontDestroyScene() {
    return *State().keep;
}

void SceneManager::Shutdown() {
    Engine::SceneState& st = State();
    // Dropped requests never complete their operations.
    st.pending.clear();
    auto scenes = st.scenes;
    for (auto& s : scenes)
        DestroyScene(*s);
    // The kept-alive scene is emptied after the others, but the scene itself stays in place.
    DestroyScene(*st.keep);
    st.scenes.clear();
    st.active = nullptr;
}

}  // namespace engine
