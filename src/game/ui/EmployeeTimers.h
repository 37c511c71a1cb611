#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "game/config/Employee.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

struct EmployeeBean;

// The two timers a staff row and the staff window show, stepped every frame while shown: the
// seniority wait after an upgrade (a countdown text and a bar) and the rest dial (a sweep and
// a needle) with the staff-kind badge in its place while the member works.
class EmployeeTimers {
  public:
    struct Parts {
        engine::Text* waitText = nullptr;
        engine::Image* waitFill = nullptr;
        engine::GameObject* dial = nullptr;
        engine::Image* dialFill = nullptr;
        engine::Transform* needle = nullptr;
        engine::GameObject* badge = nullptr;
    };

    // "hh:mm:ss" of the hours (modulo 24), minutes and seconds of a wait.
    static std::string WaitText(int64_t seconds);
    // The needle's angle for a rest that is `fill` done: up at the start, turning clockwise.
    static float NeedleAngle(float fill) { return 90 - fill * 360; }

    // One frame. `isUpdateCD` is set while the wait runs; the answer is true once, on the
    // frame the wait is seen over, when the caller refreshes.
    static bool Step(const std::vector<Employee>& levels, const EmployeeBean& bean,
                     bool& isUpdateCD, const Parts& parts, engine::DateTime now);
};
