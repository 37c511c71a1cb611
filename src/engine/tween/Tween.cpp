/*
 * Turns a getter and setter, or a starter function, into a tween core, gives the core its target
 * and passes it through Run to the current TweenManager. What comes back is a weak handle. The
 * chained setters lock that handle and write straight into the core's fields, so they do nothing
 * once the core is gone. Transform tweens look their object up again at every read and write,
 * while Count and Type remember what they last showed and call `show` only on a change.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/tween/AlphaTweener.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweener.h"
#include "engine/tween/Utf8.h"
#include "engine/tween/ValueTweener.h"

namespace engine {

namespace {
// Common path of the getter and setter tweens. The target is set before Run, so the manager never
// receives a core that still lacks it.
template <class T>
Tween MakeValue(std::function<T()> get, std::function<void(T)> set, T to, float seconds,
                TweenTarget target) {
    auto core = std::make_shared<ValueTweener<T>>(seconds, std::move(get), std::move(set), to);
    core->target = std::move(target);
    return Tween::Run(std::move(core));
}

// The same for tweens driven by a starter, which may be null: Delay passes none.
Tween Make(Tweener::Starter starter, float seconds, TweenTarget target) {
    auto core = std::make_shared<Tweener>(seconds, std::move(starter));
    core->target = std::move(target);
    return Tween::Run(std::move(core));
}

// Getters and setters on a transform, through a weak reference to its object.
struct TransformAccess {
    Ref<GameObject> object;

    explicit TransformAccess(Transform& transform) : object(&transform.gameObject()) {}
    Transform* get() const {
        GameObject* o = object.get();
        return o != nullptr ? &o->transform() : nullptr;
    }
};

// Once the object is gone the getter gives T{}, and the setter made by Write does nothing, so a
// late call never touches a destroyed transform.
template <class T>
std::function<T()> Read(TransformAccess access, T (Transform::*read)() const) {
    return [access, read] {
        const Transform* t = access.get();
        return t != nullptr ? (t->*read)() : T{};
    };
}

template <class T>
std::function<void(T)> Write(TransformAccess access, void (Transform::*write)(T)) {
    return [access, write](T value) {
        if (Transform* t = access.get())
            (t->*write)(value);
    };
}

// A whole transform property, from its value when the tween starts.
template <class T>
Tween TransformTween(Transform& transform, T (Transform::*read)() const,
                     void (Transform::*write)(T), T to, float seconds) {
    TransformAccess access(transform);
    return MakeValue(Read(access, read), Write(access, write), to, seconds,
                     TweenTarget::Of(transform));
}

// One axis (0 x, 1 y) of a position, leaving the other axes as they are at each step.
Tween MoveAxis(Transform& transform, int axis, float value, float seconds, bool local) {
    TransformAccess access(transform);
    auto read = local ? &Transform::localPosition : &Transform::position;
    auto write = local ? &Transform::SetLocalPosition : &Transform::SetPosition;
    std::function<float()> get = [access, read, axis] {
        const Transform* t = access.get();
        const Vec3 p = t != nullptr ? (t->*read)() : Vec3{};
        return axis == 0 ? p.x : p.y;
    };
    std::function<void(float)> set = [access, read, write, axis](float v) {
        if (Transform* t = access.get()) {
            // The position is read afresh at each step and just one axis replaced. A copy kept
            // from the start would undo what a tween on the other axis has written since.
            Vec3 p = (t->*read)();
            (axis == 0 ? p.x : p.y) = v;
            (t->*write)(p);
        }
    };
    return MakeValue(std::move(get), std::move(set), value, seconds, TweenTarget::Of(transform));
}
}  // namespace

// The handle holds only a weak reference, so it does not keep the core alive by itself.
Tween Tween::Run(std::shared_ptr<TweenCore> core) {
    TweenManager::Current().Add(core);
    return Tween(core);
}

Tween Tween::Move(Transform& transform, Vec3 to, float seconds) {
    return TransformTween(transform, &Transform::position, &Transform::SetPosition, to, seconds);
}

Tween Tween::Move(GameObject& object, Vec3 to, float seconds) {
    return Move(object.transform(), to, seconds);
}

Tween Tween::MoveX(Transform& transform, float x, float seconds) {
    return MoveAxis(transform, 0, x, seconds, false);
}

Tween Tween::MoveY(Transform& transform, float y, float seconds) {
    return MoveAxis(transform, 1, y, seconds, false);
}

Tween Tween::LocalMove(Transform& transform, Vec3 to, float seconds) {
    return TransformTween(transform, &Transform::localPosition, &Transform::SetLocalPosition, to,
                          seconds);
}

Tween Tween::LocalMoveX(Transform& transform, float x, float seconds) {
    return MoveAxis(transform, 0, x, seconds, true);
}

Tween Tween::LocalMoveY(Transform& transform, float y, float seconds) {
    return MoveAxis(transform, 1, y, seconds, true);
}

Tween Tween::Scale(Transform& transform, Vec3 to, float seconds) {
    return TransformTween(transform, &Transform::localScale, &Transform::SetLocalScale, to,
                          seconds);
}

Tween Tween::Scale(Transform& transform, float to, float seconds) {
    return Scale(transform, Vec3{to, to, to}, seconds);
}

Tween Tween::Scale(GameObject& object, Vec3 to, float seconds) {
    return Scale(object.transform(), to, seconds);
}

// The angle is treated as a plain float, so nothing here picks the shorter way round.
Tween Tween::Rotate(Transform& transform, float degrees, float seconds) {
    return TransformTween(transform, &Transform::localRotation, &Transform::SetLocalRotation,
                          degrees, seconds);
}

Tween Tween::To(std::function<float()> get, std::function<void(float)> set, float to, float seconds,
                const Object* target) {
    return MakeValue(std::move(get), std::move(set), to, seconds, TweenTarget::Of(target));
}

Tween Tween::To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to, float seconds,
                const Object* target) {
    return MakeValue(std::move(get), std::move(set), to, seconds, TweenTarget::Of(target));
}

Tween Tween::To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float seconds,
                const Object* target) {
    return MakeValue(std::move(get), std::move(set), to, seconds, TweenTarget::Of(target));
}

Tween Tween::To(std::function<Color()> get, std::function<void(Color)> set, Color to, float seconds,
                const Object* target) {
    return MakeValue(std::move(get), std::move(set), to, seconds, TweenTarget::Of(target));
}

Tween Tween::MoveAnchored(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to,
                          float seconds, const Object* target) {
    return To(std::move(get), std::move(set), to, seconds, target);
}

Tween Tween::Fade(std::function<float()> get, std::function<void(float)> set, float to,
                  float seconds, const Object* target) {
    return To(std::move(get), std::move(set), to, seconds, target);
}

Tween Tween::Fade(std::function<Color()> get, std::function<void(Color)> set, float alpha,
                  float seconds, const Object* target) {
    auto core = std::make_shared<AlphaTweener>(seconds, std::move(get), std::move(set), alpha);
    core->target = TweenTarget::Of(target);
    return Run(std::move(core));
}

Tween Tween::Count(int from, int to, float seconds, std::function<void(int)> show,
                   const Object* target) {
    Tweener::Starter starter = [from, to, show = std::move(show)](bool) -> Tweener::Apply {
        // Each start makes a new function with its own empty `last`. Empty differs from every
        // number, so the first value is shown even when it is 0.
        std::optional<int> last;
        return [from, to, show, last](float u) mutable {
            // The subtraction is done in double because `to - from` can overflow an int, as from
            // -2000000000 to 2000000000. Counting 0 to 10 at u = 0.26 gives 2.6, shown as 3.
            const double value = from + (static_cast<double>(to) - from) * u;
            // An easing that overshoots can carry the value past the int range, where the cast
            // would be undefined, so it is clamped first.
            const double clamped = std::clamp(std::round(value), double{INT_MIN}, double{INT_MAX});
            // From u = 1 up the end value is shown exactly, so an overshoot past the end never
            // shows a number beyond `to`.
            const int shown = u >= 1.0f ? to : static_cast<int>(clamped);
            if (last != shown) {
                last = shown;
                show(shown);
            }
        };
    };
    return Make(std::move(starter), seconds, TweenTarget::Of(target));
}

Tween Tween::Type(std::string text, float charsPerSecond,
                  std::function<void(const std::string&)> show, const Object* target) {
    // ends[n] is the byte length of the first n characters, with ends[0] for the empty text, hence
    // one entry more than there are characters. This must come before `text` is moved into the
    // starter below.
    const std::vector<size_t> ends = Utf8::Boundaries(text);
    const size_t total = ends.size() - 1;
    // 20 characters at 10 per second take 2 s. A speed of zero or less gives a length of 0 rather
    // than a division by zero.
    const float seconds = charsPerSecond > 0 ? static_cast<float>(total) / charsPerSecond : 0.0f;
    Tweener::Starter starter = [text = std::move(text), ends, total,
                                show = std::move(show)](bool) -> Tweener::Apply {
        std::optional<size_t> last;
        return [text, ends, total, show, last](float u) mutable {
            // A hair of slack so that 0.1 s at 10 per second shows the first character.
            const double exact = static_cast<double>(u) * static_cast<double>(total) + 1e-4;
            // Rounds down, so a character appears only when its time is reached: half of 5
            // characters is 2.5 and shows 2. The clamp keeps the index inside `ends` when the
            // easing leaves 0 to 1.
            const auto visible =
                static_cast<size_t>(std::clamp(std::floor(exact), 0.0, static_cast<double>(total)));
            if (last != visible) {
                last = visible;
                show(text.substr(0, ends[visible]));
            }
        };
    };
    Tween tween = Make(std::move(starter), seconds, TweenTarget::Of(target));
    tween.SetEase(Ease::Linear);
    return tween;
}

Tween Tween::Delay(float seconds) {
    return Make(nullptr, seconds, TweenTarget{});
}

// The call takes the tween's only onComplete slot, so a later OnComplete on the returned handle
// replaces it, and a plain Kill before the end drops it.
Tween Tween::DelayedCall(float seconds, std::function<void()> call) {
    Tween tween = Delay(seconds);
    tween.OnComplete(std::move(call));
    return tween;
}

Tween& Tween::SetEase(Ease ease) {
    if (auto core = Lock())
        core->ease = ease;
    return *this;
}

// Position includes the delay, so changing the delay of a running tween shifts where it stands in
// its loops.
Tween& Tween::SetDelay(float seconds) {
    if (auto core = Lock())
        core->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto core = Lock()) {
        // Zero becomes one play. A part of a sequence cannot be made endless, since its infinite
        // length would leave the sequence without an end: -1 becomes 1 there.
        core->loops = loops < 0 && !core->nested() ? -1 : std::max(loops, 1);
        core->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    if (auto core = Lock())
        core->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (auto core = Lock())
        core->relative = relative;
    return *this;
}

Tween& Tween::SetTarget(const Object* target) {
    if (auto core = Lock())
        core->target = TweenTarget::Of(target);
    return *this;
}

Tween& Tween::OnStart(std::function<void()> call) {
    if (auto core = Lock())
        core->onStart = std::move(call);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> call) {
    if (auto core = Lock())
        core->onUpdate = std::move(call);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> call) {
    if (auto core = Lock())
        core->onComplete = std::move(call);
    return *this;
}

// The locked core stays alive to the end of this call, even if a callback run by Finish drops the
// other references to it.
void Tween::Kill(bool complete) {
    auto core = Lock();
    if (!core || core->killed())
        return;
    // A nested tween is not finished here because its sequence moves it, and one whose target is
    // gone has nothing left to show its end on.
    if (complete && !core->nested() && core->TargetsAlive())
        core->Finish();
    // Must follow Finish, which does nothing on a killed core.
    core->MarkKilled();
}

void Tween::Pause() {
    if (auto core = Lock())
        core->paused = true;
}

// Only lifts the pause: a completed or killed tween does not run again.
void Tween::Play() {
    if (auto core = Lock())
        core->paused = false;
}

// A tween that is paused or still in its delay counts as active.
bool Tween::IsActive() const {
    auto core = Lock();
    return core && !core->killed() && !core->completed();
}

bool Tween::IsPlaying() const {
    auto core = Lock();
    // IsActive comes first because it is false for a missing core, which keeps the null pointer
    // from being read.
    return IsActive() && !core->paused;
}

// A 0.5 s delay and three loops of 1 s give 3.5.
float Tween::Duration() const {
    auto core = Lock();
    return core ? static_cast<float>(core->TotalDuration()) : 0.0f;
}

// For a part of a sequence this is the time since its own start on the timeline, and it falls
// again when the sequence loops or runs backwards.
float Tween::Elapsed() const {
    auto core = Lock();
    return core ? static_cast<float>(core->position()) : 0.0f;
}

}  // namespace engine
