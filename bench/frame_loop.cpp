// Frame loop cost: 2,000 objects with an updating component and 500 live routines.
#include <chrono>
#include <cstdio>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"

using namespace engine;

namespace {

// Steps an engine full of small components, some of which also drive endless coroutines, and
// divides the elapsed time by frames and by objects. Updates and routines run inside the same
// steps, so the per-object figure carries the routines' share too. The routines raise one counter
// in main by reference, and the exit code is 0 only if it moved.
class Spinner : public Component {
  public:
    float angle = 0;
    void Update() override {
        angle += 1.5f;
        if (angle > 360)
            angle -= 360;
    }
};

Routine Pulse(int& counter) {
    while (true) {
        ++counter;
        co_await WaitForSeconds(0.1f);
        co_await NextFrame();
    }
}

}  // namespace

int main() {
    constexpr int kObjects = 2000;
    constexpr int kRoutines = 500;
    constexpr int kFrames = 3000;
    Engine engine;
    std::vector<Spinner*> spinners;
    for (int i = 0; i < kObjects; ++i) {
        // Each pass makes its own parent, so 2,000 spinners mean 4,000 objects; only the names
        // repeat, "o0" for the first ten.
        GameObject* parent = GameObject::Create("o" + std::to_string(i / 10));
        spinners.push_back(GameObject::Create("s", parent)->AddComponent<Spinner>());
    }
    int counter = 0;
    for (int i = 0; i < kRoutines; ++i)
        spinners[i]->StartCoroutine(Pulse(counter));
    for (int i = 0; i < 60; ++i)
        engine.Step(1.0 / 60);  // warm up

    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i)
        engine.Step(1.0 / 60);
    const auto end = std::chrono::steady_clock::now();
    const double ns = std::chrono::duration<double, std::nano>(end - start).count();
    // For example, 600 ms in total is 200 us per frame and 100 ns per object.
    std::printf("frame_loop_ns_per_object_update: %.1f ns\n", ns / kFrames / kObjects);
    std::printf("frame_loop_us_per_frame: %.1f us\n", ns / kFrames / 1000.0);
    return counter > 0 ? 0 : 1;
}
