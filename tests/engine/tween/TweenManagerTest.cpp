/*
 * Runs tweens inside a Scene frame by frame and checks their values, completions, loops, bindings
 * to targets and the spiral. Nothing advances by itself: time passes only in scene.Tick, often
 * called through RunFor, so the tests decide how long each frame is. Plain values go through
 * ValueTween and the fixture's `value`, transforms through `object`. Expected times count from the
 * start of the test, which relies on Time::time() being 0 there.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/math/Rotation.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A component with fields to animate, which lets a test bind a tween to something that can be
// destroyed separately from its object.
class Holder : public Component {
public:
    float value = 0.0f;
    glm::vec4 colour{0.0f};
};

class TweenTest : public testing::Test {
protected:
    // The time scale is global, so a test that stops time would freeze the tests after it.
    void TearDown() override { Time::setTimeScale(1.0f); }

    // No target is passed, so the tween is bound to no object and runs on even when the returned
    // handle is dropped.
    TweenHandle ValueTween(float end, float duration) {
        return tweens().To<float>([this] { return value; }, [this](float v) { value = v; }, end,
                                  duration);
    }
    void RunFor(double seconds, float step = kFrame) {
        // Rounds to the nearest number of frames. 0.5 / 0.1f comes out slightly below 5, because
        // 0.1f is a little more than 0.1, and plain truncation would run only 4 frames.
        const int frames = static_cast<int>(seconds / step + 0.5);
        for (int i = 0; i < frames; ++i) {
            scene.Tick(step);
        }
    }
    TweenManager& tweens() { return scene.tweens(); }

    // Must stay declared before `object`, which refers to an object created in this scene.
    Scene scene;
    GameObject& object = scene.CreateGameObject("tweened");
    float value = 0.0f;
};

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace

TEST_F(TweenTest, RunsFromTheValueAtItsStartToTheEndAndCompletesOnce) {
    value = 2.0f;
    int completions = 0;
    double completedAt = -1.0;
    auto tween = ValueTween(12.0f, 1.0f).setEase(Ease::Linear).setOnComplete([&] {
        ++completions;
        completedAt = Time::time();
    });
    EXPECT_EQ(value, 2.0f);  // nothing moves before the frame
    // Five frames of 0.1 s are half of the duration, so the linear tween stands at 2 + 0.5 * 10 =
    // 7.
    RunFor(0.5, 0.1f);
    EXPECT_NEAR(value, 7.0f, 1e-4f);
    EXPECT_TRUE(tween.IsActive());
    RunFor(0.5, 0.1f);
    // Compared exactly: the last frame must deliver the end value itself, not an interpolated one
    // that is nearly there.
    EXPECT_EQ(value, 12.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_NEAR(completedAt, 1.0, 1e-6);
    EXPECT_FALSE(tween.IsActive());
    RunFor(1.0, 0.1f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(tweens().count(), 0u);
}

TEST_F(TweenTest, UsesOutQuadUnlessAnEaseIsNamedAndFollowsScaledTime) {
    auto tween = ValueTween(1.0f, 1.0f);
    EXPECT_EQ(tween.ease(), Ease::OutQuad);
    RunFor(0.5, 0.1f);
    // OutQuad half-way is 1 - 0.5 * 0.5 = 0.75, where a linear tween would stand at 0.5.
    EXPECT_NEAR(value, 0.75f, 1e-4f);

    // Frames keep coming but no scaled time passes, so the tween has to wait where it is without
    // ending.
    Time::setTimeScale(0.0f);
    RunFor(1.0, 0.1f);
    EXPECT_NEAR(value, 0.75f, 1e-4f);
    EXPECT_TRUE(tween.IsActive());
}

TEST_F(TweenTest, KillStopsWhereItIsWithoutTheCompletion) {
    bool completed = false;
    auto tween =
        ValueTween(10.0f, 1.0f).setEase(Ease::Linear).setOnComplete([&] { completed = true; });
    RunFor(0.3, 0.1f);
    tween.Kill();
    const float killedAt = value;
    RunFor(2.0, 0.1f);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(value, killedAt);
    EXPECT_NEAR(killedAt, 3.0f, 1e-4f);

    // Replacing a running tween: the old one ends without completing, the new one runs.
    int firstCompleted = 0;
    int secondCompleted = 0;
    TweenHandle running = ValueTween(0.0f, 1.0f).setOnComplete([&] { ++firstCompleted; });
    RunFor(0.2);
    // Overwriting a handle does not end its tween, so without this Kill both tweens would write to
    // `value`.
    running.Kill();
    running = ValueTween(5.0f, 0.5f).setOnComplete([&] { ++secondCompleted; });
    RunFor(1.0);
    EXPECT_EQ(firstCompleted, 0);
    EXPECT_EQ(secondCompleted, 1);
    EXPECT_EQ(value, 5.0f);

    // Handles that are empty or ended ignore every call.
    TweenHandle empty;
    empty.Kill();
    EXPECT_FALSE(empty.setEase(Ease::Linear).IsActive());
}

TEST_F(TweenTest, ChainsStartedInCompletionsRunBackToBack) {
    std::vector<double> completedAt;
    // Each completion notes the time and starts the next tween from inside the callback: link(2),
    // link(1) and link(0) make three entries. `remaining` is captured by value because the
    // parameter is gone when the callback runs, while `link` itself must outlive the tweens.
    std::function<void(int)> link = [&](int remaining) {
        completedAt.push_back(Time::time());
        if (remaining > 0) {
            ValueTween(value + 1.0f, 0.2f).setOnComplete([&, remaining] { link(remaining - 1); });
        }
    };
    ValueTween(1.0f, 0.2f).setOnComplete([&] { link(2); });
    RunFor(1.0);
    ASSERT_EQ(completedAt.size(), 3u);
    for (std::size_t i = 0; i < completedAt.size(); ++i) {
        // The expected times are 0.2, 0.4 and 0.6 s. A delay of one frame at each handover would
        // add up to a visible error.
        EXPECT_NEAR(completedAt[i], 0.2 * (i + 1), 1e-5) << "link " << i;
    }
    EXPECT_EQ(value, 3.0f);
    EXPECT_EQ(tweens().count(), 0u);
}

TEST_F(TweenTest, ACompletionMayKillAndStartOthersDuringTheFrame) {
    bool laterCompleted = false;
    bool startedRan = false;
    // Declared ahead because the first callback refers to it, though it is filled in only
    // afterwards. The order of creation matters: the first delay has its turn before `later` when
    // both fall due in the same frame.
    TweenHandle later;
    tweens().Delay(0.1f).setOnComplete([&] {
        later.Kill();
        tweens().Delay(0.1f).setOnComplete([&] { startedRan = true; });
    });
    later = tweens().Delay(0.1f).setOnComplete([&] { laterCompleted = true; });
    RunFor(0.1);
    EXPECT_FALSE(laterCompleted);  // killed before its turn in the same walk
    EXPECT_FALSE(startedRan);
    // The one left is the delay started inside the callback, which gets its first step in the next
    // frame.
    EXPECT_EQ(tweens().count(), 1u);
    RunFor(0.1);
    EXPECT_TRUE(startedRan);
}

TEST_F(TweenTest, ATweenToTheSameValueIsADelay) {
    value = 4.0f;
    double completedAt = -1.0;
    // From 4 to 4 nothing visibly changes, yet the tween must take its full 0.5 s and must not
    // complete early.
    ValueTween(4.0f, 0.5f).setOnComplete([&] { completedAt = Time::time(); });
    double delayedAt = -1.0;
    tweens().Delay(0.3f).setOnComplete([&] { delayedAt = Time::time(); });
    RunFor(1.0);
    EXPECT_NEAR(completedAt, 0.5, 1e-5);
    EXPECT_NEAR(delayedAt, 0.3, 1e-5);
    EXPECT_EQ(value, 4.0f);

    // No duration: done on the next frame.
    bool instant = false;
    ValueTween(9.0f, 0.0f).setOnComplete([&] { instant = true; });
    scene.Tick(kFrame);
    EXPECT_TRUE(instant);
    EXPECT_EQ(value, 9.0f);
}

TEST_F(TweenTest, LoopsRestartOrGoBackAndForth) {
    int completions = 0;
    // setLoops counts single rounds, not round trips: two Yoyo rounds of 0.5 s go up and back
    // down, so the tween ends at 0 after 1 s and completes once.
    ValueTween(1.0f, 0.5f).setEase(Ease::Linear).setLoops(2, LoopType::Yoyo).setOnComplete([&] {
        ++completions;
    });
    const struct {
        double at;
        float value;
    } yoyo[] = {{0.25, 0.5f}, {0.5, 1.0f}, {0.75, 0.5f}, {1.0, 0.0f}, {1.5, 0.0f}};
    double now = 0.0;
    for (const auto& step : yoyo) {
        // The table holds absolute times, so only the difference from the previous entry is run.
        RunFor(step.at - now, 0.05f);
        now = step.at;
        EXPECT_NEAR(value, step.value, 1e-4f) << "at " << step.at;
    }
    EXPECT_EQ(completions, 1);

    value = 0.0f;
    // With no loop type named, each round starts again from the beginning: 1.25 s are two whole
    // rounds and half of the third, which gives 0.5, and the tween ends at 1.
    auto restart = ValueTween(1.0f, 0.5f).setEase(Ease::Linear).setLoops(3);
    RunFor(1.25, 0.05f);  // half-way through the third round
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    RunFor(0.5, 0.05f);
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(restart.IsActive());

    // Forever: never completes; a frame longer than a round keeps the rounds in step.
    bool foreverCompleted = false;
    value = 0.0f;
    auto forever = ValueTween(1.0f, 0.5f).setEase(Ease::Linear).setLoops(-1, LoopType::Yoyo);
    forever.setOnComplete([&] { foreverCompleted = true; });
    RunFor(100.0, 0.1f);
    // 100.75 s are 201.5 rounds of 0.5 s. After 201 whole rounds the value is on its way back, and
    // this one frame of 0.75 s crosses a round border. The wider tolerance allows for rounding
    // over a thousand added frames.
    scene.Tick(0.75f);  // 100.75 s: the way back, half-way
    EXPECT_NEAR(value, 0.5f, 1e-3f);
    EXPECT_TRUE(forever.IsActive());
    EXPECT_FALSE(foreverCompleted);
}

TEST_F(TweenTest, BoundTweensDieWithTheirTarget) {
    auto& holder = object.AddComponent<Holder>();
    bool completed = false;
    // The last argument binds the tween to the component. Without it, the setter would go on
    // writing through `holder` after the component is gone.
    auto fill = tweens().To<float>([&holder] { return holder.value; },
                                   [&holder](float v) { holder.value = v; }, 1.0f, 1.0f, &holder);
    fill.setOnComplete([&] { completed = true; });
    auto& other = scene.CreateGameObject("other");
    // Move is given no separate target and must end with the object whose transform it moves; the
    // delay below has nothing to move and is bound by setTarget.
    auto move = tweens().Move(other.transform(), glm::vec3(10, 0, 0), 1.0f);
    auto delay = tweens().Delay(1.0f).setTarget(&other);

    RunFor(0.2);
    scene.Destroy(&holder);
    scene.Destroy(&other);
    EXPECT_TRUE(fill.IsActive());  // the target lives to the end of the frame
    scene.Tick(kFrame);
    EXPECT_FALSE(fill.IsActive());
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(delay.IsActive());
    RunFor(1.0);
    EXPECT_FALSE(completed);
    EXPECT_EQ(tweens().count(), 0u);
}

TEST_F(TweenTest, KillByTargetEndsOnlyThatObjectsTweens) {
    Transform& transform = object.transform();
    auto& other = scene.CreateGameObject("other");
    auto mine = tweens().Scale(transform, glm::vec3(2), 1.0f);
    auto theirs = tweens().Scale(other.transform(), glm::vec3(2), 1.0f);
    // The transform passed to Scale is also the target to kill by, and the result is the number of
    // tweens ended.
    EXPECT_EQ(tweens().Kill(&transform), 1);
    EXPECT_FALSE(mine.IsActive());
    EXPECT_TRUE(theirs.IsActive());
    tweens().KillAll();
    EXPECT_EQ(tweens().count(), 0u);
}

TEST_F(TweenTest, TransformTweensInLocalAndWorldSpace) {
    auto& parent = scene.CreateGameObject("parent");
    // The shifted parent keeps the two spaces apart: the world origin is x = -100 in local terms,
    // so mixing them up would miss by 100.
    parent.transform().setPosition({100, 0, 0});
    object.transform().SetParent(&parent.transform(), false);

    tweens().MoveLocal(object.transform(), {0, 10, 0}, 0.5f);
    RunFor(0.5);
    ExpectNear(object.transform().localPosition(), {0, 10, 0});
    tweens().Move(object.transform(), {0, 0, 0}, 0.5f);
    RunFor(0.5);
    ExpectNear(object.transform().position(), {0, 0, 0});

    // The scale pops in with OutBack, passing its end mid-way as the bonus button does.
    object.transform().setLocalScale(glm::vec3(0));
    auto pop = tweens().Scale(object.transform(), glm::vec3(1), 0.3f).setEase(Ease::OutBack);
    float largest = 0.0f;
    // Runs until the tween ends by itself and keeps the largest scale seen. OutBack peaks near
    // 1.1, so asking for 1.05 leaves room for frames that do not hit the peak.
    while (pop.IsActive()) {
        scene.Tick(kFrame);
        largest = std::max(largest, object.transform().localScale().x);
    }
    EXPECT_GT(largest, 1.05f);
    ExpectNear(object.transform().localScale(), glm::vec3(1));
}

TEST_F(TweenTest, RotationsTakeTheShortestWay) {
    Transform& transform = object.transform();
    tweens().Rotate(transform, math::Euler(0, 270, 0), 1.0f).setEase(Ease::Linear);
    RunFor(0.5);
    // Half of the short way (-90 degrees) is -45, not the +135 of the long way.
    ExpectNear(transform.forward(), math::Euler(0, -45, 0) * glm::vec3(0, 0, 1));
    RunFor(0.5);
    ExpectNear(transform.forward(), glm::vec3(-1, 0, 0));

    // glm::quat takes w first, so this is the identity rotation, and forward must return to +z.
    tweens().RotateLocal(transform, glm::quat(1, 0, 0, 0), 0.5f);
    RunFor(0.5);
    ExpectNear(transform.forward(), glm::vec3(0, 0, 1));
}

TEST_F(TweenTest, ColoursAndVectorsInterpolatePerComponent) {
    auto& holder = object.AddComponent<Holder>();
    holder.colour = glm::vec4(1, 0, 0, 1);
    tweens()
        .To<glm::vec4>([&holder] { return holder.colour; },
                       [&holder](glm::vec4 c) { holder.colour = c; }, glm::vec4(0, 0, 1, 0), 1.0f,
                       &holder)
        .setEase(Ease::Linear);
    glm::vec2 point(0, 0);
    tweens()
        .To<glm::vec2>([&point] { return point; }, [&point](glm::vec2 p) { point = p; },
                       glm::vec2(4, -8), 1.0f)
        .setEase(Ease::Linear);
    // Half-way, red and alpha have come down from 1 and blue has risen from 0, so all three meet
    // at 0.5; `point` is half of (4, -8).
    RunFor(0.5, 0.1f);
    EXPECT_NEAR(holder.colour.r, 0.5f, 1e-4f);
    EXPECT_NEAR(holder.colour.b, 0.5f, 1e-4f);
    EXPECT_NEAR(holder.colour.a, 0.5f, 1e-4f);
    EXPECT_NEAR(point.x, 2.0f, 1e-4f);
    EXPECT_NEAR(point.y, -4.0f, 1e-4f);
}

TEST_F(TweenTest, SpiralCirclesOutwardsAndEndsWhereItStarted) {
    Transform& transform = object.transform();
    const glm::vec3 start(5, 5, 0);
    transform.setLocalPosition(start);
    auto spiral = tweens().Spiral(transform, 0.3f).setEase(Ease::Linear);
    float previousRadius = 0.0f;
    float angle = 0.0f;
    glm::vec2 previousOffset(0.0f);
    int frames = 0;
    while (spiral.IsActive()) {
        scene.Tick(kFrame);
        ++frames;
        // The frame that ends the tween also takes the offset away, so a radius measured now would
        // be 0 and break the checks below.
        if (!spiral.IsActive()) {
            break;
        }
        const glm::vec3 offset = transform.localPosition() - start;
        EXPECT_NEAR(offset.z, 0.0f, 1e-5f);  // flat about the forward axis, depth 0
        const float radius = glm::length(glm::vec2(offset));
        EXPECT_NEAR(radius, static_cast<float>(Time::time()), 1e-4f);  // speed 1 per second
        EXPECT_GT(radius, previousRadius);
        // The first frame has no earlier offset to measure an angle from.
        if (previousRadius > 0.0f) {
            const glm::vec2 now(offset);
            // The cross and dot products give the signed angle between two neighbouring offsets.
            // At 10 turns per second a frame turns by 60 degrees, well below the 180 at which the
            // direction would become ambiguous.
            angle += std::atan2(previousOffset.x * now.y - previousOffset.y * now.x,
                                glm::dot(previousOffset, now));
        }
        previousRadius = radius;
        previousOffset = glm::vec2(offset);
    }
    // 0.3 s are 18 frames. The last one is not measured and the first has no predecessor, which
    // leaves 16 steps of a sixth of a turn, about 2.67 turns, the same as the 3 - 2/6 expected
    // below.
    EXPECT_EQ(frames, 18);
    // Frequency 10 turns per second: about 3 turns in 0.3 s (less the last frame's step).
    EXPECT_NEAR(angle / glm::two_pi<float>(), 3.0f - 10.0f * kFrame * 2, 0.05f);
    ExpectNear(transform.localPosition(), start);

    // Depth moves along the axis; a kill takes the offset off.
    auto deep = tweens().Spiral(transform, 1.0f, {.axis = {0, 1, 0}, .depth = 2.0f});
    RunFor(0.5);
    EXPECT_GT(transform.localPosition().y, start.y + 0.5f);
    deep.Kill();
    ExpectNear(transform.localPosition(), start);
}

TEST_F(TweenTest, SpiralAddsToOtherMovement) {
    Transform& transform = object.transform();
    // Both tweens write the same local position, so the spiral has to add its offset to the move
    // and not replace it.
    tweens().MoveLocal(transform, {10, 0, 0}, 0.3f);
    tweens().Spiral(transform, 0.3f);
    RunFor(0.15);
    // The move runs along the x axis, so a distance from that axis can only come from the spiral.
    EXPECT_GT(glm::length(transform.localPosition() - glm::vec3(transform.localPosition().x, 0, 0)),
              0.0f);
    RunFor(0.3);
    // Both have ended: the offset must be gone completely, leaving the end of the move.
    ExpectNear(transform.localPosition(), {10, 0, 0});
}
