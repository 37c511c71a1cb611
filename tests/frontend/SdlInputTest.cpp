/*
 * Feeds hand-made SDL events to SdlInput and checks what the engine's global Input then reports:
 * mouse and touch positions, button and key edges, touch phases, and one tap per finger. Events go
 * in between BeginFrame and EndFrame, and edges such as "down" last for that frame, so the tests
 * count in frames. Positions pass from window points or fractions to output pixels, then to
 * viewport pixels measured from the bottom left.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "../engine/input/PointerWorld.h"
#include "engine/input/Input.h"
#include "engine/render/Letterbox.h"
#include "frontend/sdl/SdlInput.h"

using namespace engine;

namespace {

// A 640 x 480 window of points on a 1280 x 960 high-DPI output: the viewport is 540 x 960
// output pixels from x 370.
class SdlInputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Input is global, so it is cleared before and after each test to keep held keys and
        // touches from leaking into the next.
        Input::Reset();
        // At 960 high a 9:16 viewport is 540 wide, and (1280 - 540) / 2 = 370. The last pair turns
        // window points into output pixels.
        input_.SetMapping(Letterbox::Fit(1280, 960), {1280, 960}, {2, 2});
    }
    void TearDown() override { Input::Reset(); }

    void Frame(std::initializer_list<SDL_Event> events) {
        input_.BeginFrame();
        for (const SDL_Event& e : events)
            input_.Handle(e);
        input_.EndFrame();
    }
    // The zeroed event leaves the mouse id at 0, which marks a real mouse and not one made up from
    // a touch.
    static SDL_Event Button(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    static SDL_Event Key(Uint32 type, SDL_Scancode code) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = code;
        return e;
    }
    // SDL gives finger positions as fractions of the window from the top left, not as points.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }

    frontend::SdlInput input_;
};

// The centre at 320, 240 points is pixel 640, 480; less the 370 bar that is x 270, and y becomes
// 960 - 480 = 480. The corner at 185, 0 gives 370 - 370 = 0 and 960 - 0 = 960.
TEST_F(SdlInputTest, MapsTheMouseIntoTheViewportFromTheBottomLeft) {
    Frame({Button(SDL_MOUSEBUTTONDOWN, 320, 240)});  // window centre in points
    EXPECT_EQ(Input::mousePosition(), Vec2(270, 480));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    Frame({Button(SDL_MOUSEBUTTONUP, 185, 0)});  // top-left corner of the viewport
    EXPECT_EQ(Input::mousePosition(), Vec2(0, 960));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(SdlInputTest, EscapeBackspaceAndThePhoneBackKeyAreTheBackKey) {
    for (SDL_Scancode code : {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_BACKSPACE, SDL_SCANCODE_AC_BACK}) {
        SCOPED_TRACE(SDL_GetScancodeName(code));
        Frame({Key(SDL_KEYDOWN, code)});
        EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
        Frame({});
        EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape)) << "down for one frame only";
        EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
        Frame({Key(SDL_KEYUP, code)});
        EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    }
    SDL_Event repeat = Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
    repeat.key.repeat = 1;
    Frame({repeat});
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape)) << "key repeat is not a new press";
}

TEST_F(SdlInputTest, TouchesGoThroughTheirPhases) {
    Frame({Finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f)});
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(270, 480));
    Frame({});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    // Moving up from half to a quarter of the height goes from 480 to 240 pixels below the top,
    // which is 720 from the bottom, so the change in y is +240.
    Frame({Finger(SDL_FINGERMOTION, 77, 0.5f, 0.25f)});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(0, 240));
    // The finger that lifts is still reported as Ended in this frame and keeps id 0, so the new
    // finger gets 1.
    Frame({Finger(SDL_FINGERUP, 77, 0.5f, 0.25f), Finger(SDL_FINGERDOWN, 78, 0.1f, 0.1f)});
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1) << "a second finger while the first is down";
    Frame({});
    ASSERT_EQ(Input::touchCount(), 1);
    // Position in the list and finger id are separate: finger 78 is now at index 0 with id 1, and
    // the newcomer is at index 1 with the freed id 0.
    Frame({Finger(SDL_FINGERDOWN, 79, 0.5f, 0.5f)});
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0) << "freed ids are given out again";
}

// What SDL sends for one finger on A (the middle of a 600 x 1000 window): the finger's events
// and, from the touch, a made-up mouse; or a real mouse.
struct TapEvents {
    static SDL_Event Mouse(Uint32 type, bool fromTouch) {
        SDL_Event e{};
        e.type = type;
        e.button.which = fromTouch ? SDL_TOUCH_MOUSEID : 0;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = 200;
        e.button.y = 500;
        // SDL_Event is a union, so a motion event has its position set through its own member.
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = e.button.which;
            e.motion.x = 200;
            e.motion.y = 500;
        }
        return e;
    }
    static SDL_Event Finger(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = 5;
        // The same spot as the mouse position above, 200 of 600 across and half of 1000 down.
        e.tfinger.x = 200.0f / 600;
        e.tfinger.y = 0.5f;
        return e;
    }
};

// A touch can reach the input twice, as a finger and as SDL's made-up mouse, in varying order.
// Whatever the order, the box must see one press, one release and one click.
TEST(SdlInputTap, OneFingerOnABoxIsOneTap) {
    using E = TapEvents;
    const SDL_Event motion = E::Mouse(SDL_MOUSEMOTION, true);
    const SDL_Event madeDown = E::Mouse(SDL_MOUSEBUTTONDOWN, true);
    const SDL_Event madeUp = E::Mouse(SDL_MOUSEBUTTONUP, true);
    const SDL_Event down = E::Finger(SDL_FINGERDOWN);
    const SDL_Event up = E::Finger(SDL_FINGERUP);
    struct Case {
        const char* name;
        std::vector<std::vector<SDL_Event>> frames;
    };
    // The empty frames at the end give a late release or an unwanted second tap time to reach the
    // log.
    const Case cases[] = {
        {"the made-up mouse beside the finger", {{motion, madeDown, down}, {madeUp, up}, {}}},
        {"the made-up mouse a frame before and after", {{madeDown}, {down}, {up}, {madeUp}, {}}},
        {"down and up within one frame", {{motion, madeDown, down, madeUp, up}, {}, {}}},
        {"a real mouse",
         {{E::Mouse(SDL_MOUSEBUTTONDOWN, false)}, {E::Mouse(SDL_MOUSEBUTTONUP, false)}, {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        inputtest::PointerWorld world;  // 600 x 1000, 100 pixels a unit, origin at the centre
        // The events hit pixel 200, 500, and (200 - 300) / 100 = -1 puts that point at the centre
        // of this box.
        world.Box("A", {-1, 0});
        frontend::SdlInput input;
        input.SetMapping(Letterbox{0, 0, 600, 1000}, {600, 1000}, {1, 1});
        for (const auto& events : c.frames) {
            // The events are handled inside the world's frame, so its objects react to them in
            // that same frame.
            world.Frame([&] {
                input.BeginFrame();
                for (const SDL_Event& e : events)
                    input.Handle(e);
                input.EndFrame();
            });
        }
        // The whole log is compared, so an extra entry fails the case just as a missing one does.
        EXPECT_EQ(world.log, (std::vector<std::string>{"A:down", "A:up", "A:click"}));
    }
}

}  // namespace
