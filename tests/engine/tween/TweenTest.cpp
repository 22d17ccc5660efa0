/*
 * Runs tweens on a real Engine and checks values, callbacks and kill counts at chosen moments. A
 * typical test makes a Transform, starts a tween on it, advances the engine by ticks or seconds
 * and reads the Transform back. Time moves only through those engine calls, so the expected
 * numbers follow from the duration, the delay and the ease. Tweens are reached later by handle, by
 * id or by target object.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"

namespace df {
namespace {

// gtest builds a new fixture for each test, so a body starts with a newly constructed engine and
// its own tween counts.
class TweenTest : public ::testing::Test {
  protected:
    Transform& MakeTransform(const char* name = "Lid") { return GameObject::Create(name)->transform(); }
    Engine engine;
};

TEST_F(TweenTest, MovesReachTheirEndAndComplete) {
    Transform& t = MakeTransform();
    int completes = 0;
    DOLocalMoveY(t, 2.0f, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
    // A tick is 1/60 s, so 15 ticks are half of the 0.5 s move and a linear ease stands at 1 of 2.
    engine.RunTicks(15);
    EXPECT_NEAR(t.localPosition().y, 1.0f, 1e-4f);
    engine.RunTicks(15);
    EXPECT_FLOAT_EQ(t.localPosition().y, 2.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(engine.tweens().count(), 0u) << "auto-killed after completion";
}

// The ends are compared without a wide tolerance because an ease that missed 0 or 1 would make a
// tween jump at its start or stop short of its target.
TEST_F(TweenTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    for (Ease e :
         {Ease::Default, Ease::Linear, Ease::OutCubic, Ease::InOutCubic, Ease::InOutCirc, Ease::OutCirc,
          Ease::InQuint, Ease::Flash, Ease::OutQuad, Ease::InOutQuad, Ease::OutBack}) {
        EXPECT_FLOAT_EQ(Evaluate(e, 0), 0) << static_cast<int>(e);
        EXPECT_FLOAT_EQ(Evaluate(e, 1), 1) << static_cast<int>(e);
    }
    // Halfway, an in-out curve is at its point of symmetry, InQuint gives 0.5^5 = 0.031 and
    // OutCubic gives 1 - 0.5^3 = 0.875. The bounds tell slow starts from fast ones.
    EXPECT_NEAR(Evaluate(Ease::InOutCubic, 0.5f), 0.5f, 1e-6f);
    EXPECT_LT(Evaluate(Ease::InQuint, 0.5f), 0.05f);
    EXPECT_GT(Evaluate(Ease::OutCubic, 0.5f), 0.85f);
}

TEST_F(TweenTest, BackwardsFromTheEndRunsToTheStartWithoutASecondCompletion) {
    Transform& t = MakeTransform();
    int completes = 0;
    // As the shaker does: every completion plays the id backwards.
    DOLocalMoveX(t, 1.0f, 0.2f).SetId("shake").SetAutoKill(false).OnComplete([&] {
        ++completes;
        PlayBackwards("shake");
    });
    // 0.2 s forward and 0.2 s back fit into 0.5 s. Arriving back at the start must not call
    // OnComplete, or the count would pass 1.
    engine.RunSeconds(0.5f);
    EXPECT_EQ(completes, 1);
    EXPECT_FLOAT_EQ(t.localPosition().x, 0.0f);
    // The result counts the tweens that carry the id, whether or not they have anywhere left to
    // go.
    EXPECT_EQ(PlayBackwards("shake"), 1) << "backwards at the start touches the tween";
    engine.RunSeconds(0.3f);
    EXPECT_FLOAT_EQ(t.localPosition().x, 0.0f) << "but does nothing";
    EXPECT_EQ(completes, 1);
    PlayForward("shake");
    engine.RunSeconds(0.3f);
    EXPECT_EQ(completes, 2) << "forward again completes again";
}

// An id is not unique: a second tween with the same id joins the first instead of replacing it,
// and calls by id act on both. Auto-kill is off so that they outlive their completion and can be
// replayed.
TEST_F(TweenTest, PiledUpIdsAreAllReplayed) {
    Transform& a = MakeTransform("A");
    Transform& b = MakeTransform("B");
    DOLocalMoveY(a, 1, 0.1f).SetId("close").SetAutoKill(false);
    DOLocalMoveY(b, 2, 0.1f).SetId("close").SetAutoKill(false);
    engine.RunSeconds(0.2f);
    EXPECT_EQ(PlayBackwards("close"), 2);
    engine.RunSeconds(0.2f);
    EXPECT_FLOAT_EQ(a.localPosition().y, 0);
    EXPECT_FLOAT_EQ(b.localPosition().y, 0);
    EXPECT_EQ(KillTweens("close"), 2);
    EXPECT_EQ(KillTweens("close"), 0) << "unmatched kill is a no-op";
    EXPECT_EQ(KillTweens("never-used"), 0);
}

TEST_F(TweenTest, RotationPastFullTurnsAndShortestPath) {
    struct Case {
        RotateMode mode;
        bool relative;
        Vec3 target;
        float halfwayY;  // Euler y read back at half time (linear)
    };
    // Halfway values: 720 / 2 = 360, read back as 0; 270 / 2 = 135; and for the short way -90 / 2
    // = -45, read back as 315.
    const Case cases[] = {
        {RotateMode::FastBeyond360, true, {0, 720, 0}, 0},  // two turns: halfway is one full turn
        {RotateMode::FastBeyond360, false, {0, 270, 0}, 135},
        {RotateMode::Fast, false, {0, 270, 0}, 315},  // the short way is -90 degrees
    };
    for (const Case& c : cases) {
        Transform& t = MakeTransform("Cap");
        float maxSeen = 0;
        // The callback holds references to locals of this loop pass, so the 60 ticks below must
        // play the whole 1 s tween before the pass ends.
        DORotate(t, c.target, 1.0f, c.mode).SetRelative(c.relative).SetEase(Ease::Linear).OnUpdate([&] {
            maxSeen = std::max(maxSeen, t.eulerAngles().y);
        });
        engine.RunTicks(30);
        EXPECT_NEAR(t.eulerAngles().y, c.halfwayY, 0.05f) << static_cast<int>(c.mode);
        engine.RunTicks(30);
        // Wrapping both sides lets a target of 720 match the 0 that is read back.
        EXPECT_NEAR(WrapAngle(t.eulerAngles().y), WrapAngle(c.target.y), 0.05f);
        // Two full turns read 0 at the middle and at the end, just like no rotation. Only the
        // largest angle seen on the way shows that the object turned.
        if (c.relative) {
            EXPECT_GT(maxSeen, 300.0f) << "it really went round";
        }
    }
}

TEST_F(TweenTest, FromValueIsTakenAfterTheDelay) {
    Transform& t = MakeTransform();
    DOLocalMoveX(t, 10, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear);
    engine.RunSeconds(0.25f);
    t.SetLocalPosition({5, 0, 0});  // moved while the tween waits
    engine.RunSeconds(0.5f);        // 0.25 s into the tween
    // From 5 to 10, halfway is 7.5; a start value taken at creation would give 5. The tolerance of
    // 0.2 leaves room for one tick, which moves x by about 0.17.
    EXPECT_NEAR(t.localPosition().x, 7.5f, 0.2f);
}

TEST_F(TweenTest, TimeScaleZeroFreezesTweensUnlessTheyIgnoreIt) {
    Transform& scaled = MakeTransform("Scaled");
    Transform& unscaled = MakeTransform("Unscaled");
    DOLocalMoveX(scaled, 1, 0.5f).SetEase(Ease::Linear);
    DOLocalMoveX(unscaled, 1, 0.5f).SetEase(Ease::Linear).SetUpdate(true);
    // SetUpdate(true) puts the second tween on unscaled time, so it finishes while the first
    // stands still. Restoring the scale then shows that the first was only paused.
    engine.SetTimeScale(0);
    engine.RunSeconds(1.0f);
    EXPECT_FLOAT_EQ(scaled.localPosition().x, 0);
    EXPECT_FLOAT_EQ(unscaled.localPosition().x, 1);
    engine.SetTimeScale(1);
    engine.RunSeconds(1.0f);
    EXPECT_FLOAT_EQ(scaled.localPosition().x, 1);
}

TEST_F(TweenTest, YoyoLoopsAndRelativeMoves) {
    Transform& t = MakeTransform();
    t.SetLocalPosition({0, 1, 0});
    DOLocalMoveY(t, 0.5f, 0.5f).SetRelative().SetLoops(-1, LoopType::Yoyo).SetEase(Ease::Linear);
    // The relative end is 1 + 0.5 = 1.5. The second loop returns to 1, and a quarter second into
    // the third gives 1.25, so the offset doesn't add up over loops.
    engine.RunSeconds(0.5f);
    EXPECT_NEAR(t.localPosition().y, 1.5f, 1e-4f);
    engine.RunSeconds(0.5f);
    EXPECT_NEAR(t.localPosition().y, 1.0f, 1e-4f);
    engine.RunSeconds(0.25f);
    EXPECT_NEAR(t.localPosition().y, 1.25f, 1e-4f);
    // With -1 loops the tween never completes by itself, so it has to be killed.
    EXPECT_EQ(KillTweens(t.gameObject()), 1) << "kill by target";
}

TEST_F(TweenTest, TweenOfADeadTargetIsDroppedSilently) {
    Transform& t = MakeTransform();
    int completes = 0;
    DOMove(t, {1, 1, 1}, 0.5f).OnComplete([&] { ++completes; });
    Destroy(t.gameObject());
    // The target dies before the first tick. The tween must leave the list without reporting a
    // completion that never took place.
    engine.RunSeconds(1.0f);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(engine.tweens().count(), 0u);
}

TEST_F(TweenTest, HandleKillsWithoutCompletingAndStaysSafeAfterwards) {
    Transform& t = MakeTransform();
    int completes = 0;
    TweenHandle h = DOLocalMoveX(t, 1, 0.5f).OnComplete([&] { ++completes; });
    engine.RunSeconds(0.1f);
    h.Kill();
    engine.RunSeconds(1.0f);
    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(h.IsActive());
    h.Kill();
    h.PlayBackwards();  // safe on a dead tween
    // Setting the id and auto-kill on an already returned tween.
    TweenHandle lid = DOLocalMoveY(t, 1, 0.1f);
    lid.SetId("open").SetAutoKill(false);
    // The settings are made before the engine runs again, so they still apply. Without
    // SetAutoKill(false) the tween would be gone after 0.1 s, and neither the handle nor the id
    // could reach it.
    engine.RunSeconds(0.2f);
    EXPECT_TRUE(lid.IsComplete());
    EXPECT_EQ(PlayBackwards("open"), 1);
}

TEST_F(TweenTest, SequencesAppendJoinInsertAndCallBack) {
    Transform& a = MakeTransform("A");
    Transform& b = MakeTransform("B");
    std::vector<std::string> events;
    SequenceHandle s = NewSequence();
    // Timeline: both x moves run from 0 to 1 s, a's y from 1 to 2 s and b's z from 2 to 2.5 s. The
    // checks fall at 0.5, 1.5, 2.25 and 2.75 s.
    s.Append(DOLocalMoveX(a, 1, 1).SetEase(Ease::Linear))
        .Join(DOLocalMoveX(b, 1, 1).SetEase(Ease::Linear))
        .Append(DOLocalMoveY(a, 1, 1).SetEase(Ease::Linear))
        .Insert(2.0f, DOLocalMoveZ(b, 1, 0.5f).SetEase(Ease::Linear))
        .AppendCallback([&] { events.push_back("callback"); })
        .OnComplete([&] { events.push_back("complete"); });
    engine.RunSeconds(0.5f);
    EXPECT_NEAR(a.localPosition().x, 0.5f, 1e-3f);
    EXPECT_NEAR(b.localPosition().x, 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(a.localPosition().y, 0) << "the second step waits";
    engine.RunSeconds(1.0f);
    EXPECT_NEAR(a.localPosition().y, 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(b.localPosition().z, 0) << "inserted at 2 s";
    engine.RunSeconds(0.75f);
    EXPECT_NEAR(b.localPosition().z, 0.5f, 1e-3f);
    engine.RunSeconds(0.5f);
    EXPECT_EQ(events, (std::vector<std::string>{"callback", "complete"}));
    EXPECT_FLOAT_EQ(a.localPosition().y, 1);
}

TEST_F(TweenTest, ValueTweensAndStartCallback) {
    float fill = 0;
    bool started = false;
    Color c = Color::White();
    To([&] { return fill; }, [&](const float& v) { fill = v; }, 0.8f, 0.5f).SetDelay(0.1f).OnStart([&] {
        started = true;
    });
    To([&] { return c; }, [&](const Color& v) { c = v; }, Color(1, 0, 0, 0), 0.5f).SetEase(Ease::Linear);
    // Three ticks are 0.05 s, still inside the 0.1 s delay, so OnStart must not have run yet.
    engine.RunTicks(3);
    EXPECT_FALSE(started);
    engine.RunSeconds(0.7f);
    EXPECT_TRUE(started);
    EXPECT_FLOAT_EQ(fill, 0.8f);
    EXPECT_EQ(c, Color(1, 0, 0, 0));
}

}  // namespace
}  // namespace df
