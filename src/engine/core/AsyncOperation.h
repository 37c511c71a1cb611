#pragma once

#include <functional>
#include <vector>

namespace engine {

// A background scene load or unload. Progress rises from 0 to 0.9 while the scene's resources
// load; it holds at 0.9 while activation is held back, and reaches 1 when the scene is in.
class AsyncOperation {
  public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;
    void OnCompleted(std::function<void()> callback) { completed_.push_back(std::move(callback)); }

    // The scene manager drives these.
    void SetProgress(float progress) { progress_ = progress; }
    void Complete() {
        progress_ = 1;
        done_ = true;
        auto callbacks = std::move(completed_);
        for (auto& c : callbacks)
            c();
    }

  private:
    float progress_ = 0;
    bool done_ = false;
    std::vector<std::function<void()>> completed_;
};

}  // namespace engine
