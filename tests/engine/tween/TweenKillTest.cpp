/*
 * Checks the ways a tween or sequence can end early: by its handle, by its target, or because the
 * target was destroyed. A plain kill leaves values where they are and fires nothing, while a kill
 * with completion runs the rest at once. A sequence also depends on the targets of the parts
 * inside it. The tests run on after the end to show that no late callback comes.
 */
#include <gtest/gtest.h>

#include "TweenWorld.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"

using namespace engine;
using tweentest::TweenWorld;
using Lines = std::vector<std::string>;

namespace {

// A bare component that gives the fades a target of their own, apart from the object's transform.
class Glow : public Component {
  public:
    float alpha = 1;
};

TEST(TweenKill, AKilledTweenStopsWhereItIsAndNeverCompletes) {
    TweenWorld w;
    int completions = 0;
    Tween tween = Tween::MoveX(w.transform(), 1, 1.0f).SetEase(Ease::Linear).OnComplete([&] {
        ++completions;
    });
    w.Seconds(0.5);
    tween.Kill();
    EXPECT_FALSE(tween.IsActive());
    w.Seconds(1);
    EXPECT_EQ(completions, 0);
    EXPECT_NEAR(w.transform().position().x, 0.5f, 1e-3);
    // The handle stays harmless after the end.
    tween.Kill(true);
    // Setters on an ended tween are accepted without effect, so the new callback never runs.
    tween.SetEase(Ease::OutBack).OnComplete([&] { ++completions; });
    EXPECT_EQ(tween.Duration(), 0.0f);
    w.Frames(1);
    EXPECT_EQ(completions, 0);
}

TEST(TweenKill, KillWithCompleteJumpsToTheEnd) {
    TweenWorld w;
    Sequence seq = Tweens::Sequence();
    seq.Append(Tween::MoveX(w.transform(), 1, 1.0f))
        .AppendCallback(w.Note("after move"))
        .AppendInterval(2);
    seq.OnComplete(w.Note("done"));
    w.Seconds(0.25);
    // At 0.25 s of 2.5 s the rest is played in timeline order: the move lands on 1, then its
    // following callback fires, then OnComplete.
    seq.Kill(true);
    EXPECT_EQ(w.transform().position().x, 1.0f);
    EXPECT_EQ(w.log, (Lines{"after move", "done"}));
    w.Seconds(3);
    EXPECT_EQ(w.log.size(), 2u);
}

TEST(TweenKill, AKilledSequenceFiresNoLaterCallbacks) {
    TweenWorld w;
    Sequence seq = Tweens::Sequence();
    seq.AppendCallback(w.Note("a")).AppendInterval(1).AppendCallback(w.Note("b"));
    w.Seconds(0.5);
    seq.Kill();
    w.Seconds(1);
    EXPECT_EQ(w.log, (Lines{"a"}));
}

TEST(TweenKill, KillByTargetStopsOnlyWhatRunsOnIt) {
    // These values index both `tweens` and `stillActive`, so their order has to match the rows
    // below.
    enum Which { kTransform, kGlow, kOther, kSequence };
    struct Case {
        const char* name;
        // Returns how many tweens were killed. A sequence counts as one, and its inner fade is not
        // counted again: killing by component gives the glow fade plus the sequence, 2.
        std::function<int(GameObject&, Glow&)> kill;
        std::vector<bool> stillActive;  // transform tween, glow fade, other's tween, sequence
        int killed;
    };
    const Case cases[] = {
        {"the object: its transform, its components and sequences holding them",
         [](GameObject& o, Glow&) { return Tweens::Kill(&o); },
         {false, false, true, false},
         3},
        {"the transform only",
         [](GameObject& o, Glow&) { return Tweens::Kill(o.transform()); },
         {false, true, true, true},
         1},
        {"the component only",
         [](GameObject&, Glow& g) { return Tweens::Kill(&g); },
         {true, false, true, false},
         2},
    };
    for (const Case& c : cases) {
        TweenWorld w;
        auto* glow = w.object->AddComponent<Glow>();
        GameObject* other = GameObject::Create("other");
        std::vector<Tween> tweens(4);
        tweens[kTransform] = Tween::Scale(w.transform(), 2, 1.0f);
        tweens[kGlow] = Tween::Fade([glow] { return glow->alpha; },
                                    [glow](float a) { glow->alpha = a; }, 0, 1.0f, glow);
        tweens[kOther] = Tween::Move(other->transform(), {1, 1, 0}, 1.0f);
        Sequence seq = Tweens::Sequence();
        // The fade begins only at 0.5 s, so after the single frame below it is still waiting. The
        // sequence must be found through its target all the same.
        seq.AppendInterval(0.5f).Append(Tween::Fade(
            [glow] { return glow->alpha; }, [glow](float a) { glow->alpha = a; }, 1, 1.0f, glow));
        tweens[kSequence] = seq;
        w.Frames(1);
        EXPECT_EQ(c.kill(*w.object, *glow), c.killed) << c.name;
        for (size_t i = 0; i < tweens.size(); ++i)
            EXPECT_EQ(tweens[i].IsActive(), c.stillActive[i]) << c.name << ", tween " << i;
        // The object counts as tweening through its transform, its component or a sequence that
        // holds either; the tween on `other` does not matter here.
        EXPECT_EQ(Tweens::IsTweening(w.object),
                  c.stillActive[kTransform] || c.stillActive[kGlow] || c.stillActive[kSequence])
            << c.name;
    }
}

TEST(TweenKill, ADestroyedTargetEndsItsTweenWithoutCallbacks) {
    TweenWorld w;
    int calls = 0;
    Tween tween = Tween::MoveX(w.transform(), 1, 1.0f).OnUpdate([&] { ++calls; }).OnComplete([&] {
        ++calls;
    });
    w.Seconds(0.5);
    // OnUpdate has raised `calls` by now, so the checks compare against this count and not against
    // zero.
    const int before = calls;
    Destroy(w.object);  // removed at the end of the frame; the tween sees it at once
    w.Frames(1);
    EXPECT_EQ(calls, before);
    EXPECT_FALSE(tween.IsActive());
    w.Seconds(1);
    EXPECT_EQ(calls, before);
    // The ended tween also leaves the active list, beyond its handle reporting inactive.
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST(TweenKill, ASequenceEndsWhenAPartStillToPlayLosesItsTarget) {
    struct Case {
        const char* name;
        double destroyAt;
        Lines log;
    };
    // The move takes the first 0.5 s and "end" is due at 1.0 s. Both runs go past that time, so
    // the empty log of the second case means that the sequence was stopped, not that it was too
    // early.
    const Case cases[] = {
        // The move is done; its object going (as fly-to-counter icons do) stops nothing.
        {"after its part finished", 0.75, {"moved", "end"}},
        {"while its part plays", 0.25, {}},
    };
    for (const Case& c : cases) {
        TweenWorld w;
        Sequence seq = Tweens::Sequence();
        seq.Append(Tween::MoveX(w.transform(), 1, 0.5f).OnComplete(w.Note("moved")))
            .AppendInterval(0.5f)
            .AppendCallback(w.Note("end"));
        w.Seconds(c.destroyAt);
        Destroy(w.object);
        w.Seconds(1);
        EXPECT_EQ(w.log, c.log) << c.name;
        EXPECT_FALSE(seq.IsActive()) << c.name;
    }
}

}  // namespace
