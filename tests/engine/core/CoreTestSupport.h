/*
 * Helpers for tests that drive an engine by hand: frame steppers, a scratch asset folder and a
 * component that notes the lifecycle calls it gets. TempAssets swaps the global asset root for as
 * long as it lives. A Recorder writes into a journal owned by the test, which must outlive it.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace coretest {

constexpr double kFrame = 1.0 / 60.0;

inline void StepFrames(engine::Engine& e, int frames, double dt = kFrame) {
    for (int i = 0; i < frames; ++i)
        e.Step(dt);
}

inline void StepSeconds(engine::Engine& e, double seconds, double dt = kFrame) {
    // Rounds to the nearest whole frame, so a quotient just under 24 for 0.4 s still gives 24
    // frames.
    const int frames = static_cast<int>(seconds / dt + 0.5);
    StepFrames(e, frames, dt);
}

// A scratch asset folder: files are written on demand and removed with the fixture.
class TempAssets {
  public:
    TempAssets() {
        // The process id keeps test processes running side by side apart, the counter the folders
        // within one process.
        root_ = std::filesystem::temp_directory_path() /
                ("acorn-assets-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        std::filesystem::create_directories(root_);
        previous_ = engine::Resources::root();
        engine::Resources::SetRoot(root_);
    }
    ~TempAssets() {
        engine::Resources::SetRoot(previous_);
        // With an error code, a folder that cannot be removed does not throw out of the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    void Write(const std::string& relative, const std::string& text) {
        const auto file = root_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
        // A file read earlier may still be cached, and its new text would not be seen.
        engine::Resources::ClearCache();
    }

  private:
    static inline int counter_ = 0;
    std::filesystem::path root_;
    std::filesystem::path previous_;
};

// Writes every lifecycle call into a shared journal as "name:Call".
class Recorder : public engine::Component {
  public:
    // While this is null, calls go unrecorded.
    std::vector<std::string>* journal = nullptr;
    std::string tag;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

  private:
    void Note(const char* call) {
        if (journal != nullptr)
            journal->push_back((tag.empty() ? name() : tag) + ":" + call);
    }
};

}  // namespace coretest
