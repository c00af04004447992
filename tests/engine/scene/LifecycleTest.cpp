/*
 * Pins down the order in which a scene calls its components' hooks, from creation through frames
 * to removal, along with finding objects, prefabs, moving to another scene and transform
 * parenting. Recorder components append each hook they receive to one shared list; a test drives
 * the scene with Tick, then compares the list with the sequence it expects. Clearing the list
 * between steps limits a comparison to the calls of the last step. Destroy merely marks, so tests
 * that remove objects tick once more before they check.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/debug/Log.h"
#include "engine/scene/ExecutionOrder.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

// Shared by all recorders here. A fixture's scene is destroyed after TearDown and can still append
// OnDestroy calls then, so the clearing has to be in SetUp.
std::vector<std::string> calls;

// Records every hook it receives as "<tag>.<Hook>".
class Recorder : public Component {
public:
    explicit Recorder(std::string tag) : tag(std::move(tag)) {}
    void Awake() override { calls.push_back(tag + ".Awake"); }
    void OnEnable() override { calls.push_back(tag + ".OnEnable"); }
    void Start() override { calls.push_back(tag + ".Start"); }
    void Update() override { calls.push_back(tag + ".Update"); }
    void LateUpdate() override { calls.push_back(tag + ".LateUpdate"); }
    void OnDisable() override { calls.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(tag + ".OnDestroy"); }
    std::string tag;
};
// Adds nothing but a type of its own, because the execution order is set per class.
class EarlyRecorder : public Recorder {
    using Recorder::Recorder;
};
class LateRecorder : public Recorder {
    using Recorder::Recorder;
};

class LifecycleTest : public testing::Test {
protected:
    void SetUp() override {
        calls.clear();
        // Lower numbers run first; a plain Recorder has no entry and runs between these two.
        ExecutionOrder::Set<EarlyRecorder>(-10);
        ExecutionOrder::Set<LateRecorder>(10);
    }
    void TearDown() override { ExecutionOrder::Clear(); }
    Scene scene;
};

}  // namespace

TEST_F(LifecycleTest, AwakeAndOnEnableRunAtCreationStartBeforeFirstUpdate) {
    auto& object = scene.CreateGameObject("a");
    object.AddComponent<Recorder>("a");
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    calls.clear();
    scene.Tick(0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate"}));
    calls.clear();
    scene.Tick(0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, StartFollowsExecutionOrderThenCreationOrder) {
    scene.CreateGameObject("late").AddComponent<LateRecorder>("late");
    scene.CreateGameObject("plain1").AddComponent<Recorder>("plain1");
    scene.CreateGameObject("early").AddComponent<EarlyRecorder>("early");
    scene.CreateGameObject("plain2").AddComponent<Recorder>("plain2");
    // Awake and OnEnable have already run in creation order, so they are dropped. What is left
    // shows that a phase goes through all components before the next one begins, and that plain1
    // and plain2, equal in order, keep the order of creation.
    calls.clear();
    scene.Tick(0.1f);
    const std::vector<std::string> expected{
        "early.Start",      "plain1.Start",      "plain2.Start",      "late.Start",
        "early.Update",     "plain1.Update",     "plain2.Update",     "late.Update",
        "early.LateUpdate", "plain1.LateUpdate", "plain2.LateUpdate", "late.LateUpdate"};
    EXPECT_EQ(calls, expected);
}

TEST_F(LifecycleTest, InactiveObjectsGetNothingUntilActivated) {
    auto& parent = scene.CreateGameObject("parent");
    parent.SetActive(false);
    auto& child = scene.CreateGameObject("child", &parent.transform());
    // The child is active itself but its parent is not, so even Awake is held back until the
    // parent is activated.
    child.AddComponent<Recorder>("child");
    scene.Tick(0.1f);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(child.activeInHierarchy());
    parent.SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"child.Awake", "child.OnEnable"}));
    calls.clear();
    parent.SetActive(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"child.OnDisable"}));
}

TEST_F(LifecycleTest, ConstructionScopeWakesTheWholeHierarchyAtTheEnd) {
    {
        Scene::ConstructionScope scope(scene);
        auto& a = scene.CreateGameObject("a");
        a.AddComponent<Recorder>("a");
        scene.CreateGameObject("b", &a.transform()).AddComponent<Recorder>("b");
        EXPECT_TRUE(calls.empty());
    }
    // Hooks go object by object: `a` gets both Awake and OnEnable before `b` gets its Awake, so
    // the parent is already enabled when its child wakes.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentSkipsUpdateAndStartsWhenEnabled) {
    auto& recorder = scene.CreateGameObject("a").AddComponent<Recorder>("a");
    // Disabled before its first frame, the component keeps its Start pending; the frame after it
    // is enabled runs Start ahead of Update.
    recorder.setEnabled(false);
    scene.Tick(0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.OnDisable"}));
    calls.clear();
    recorder.setEnabled(true);
    scene.Tick(0.1f);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndTakesChildren) {
    auto& parent = scene.CreateGameObject("parent");
    auto& parentRecorder = parent.AddComponent<Recorder>("parent");
    auto& child = scene.CreateGameObject("child", &parent.transform());
    child.AddComponent<Recorder>("child");
    Ref<Recorder> parentRef(&parentRecorder);
    Ref<GameObject> childRef(&child);
    scene.Tick(0.1f);
    calls.clear();

    scene.Destroy(&parent);
    EXPECT_TRUE(parentRef);  // still there until the frame ends
    EXPECT_TRUE(childRef);
    scene.Tick(0.1f);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(scene.objectCount(), 0u);
    // No Update appears: objects marked before the frame are skipped by its update phases. The
    // child is torn down before its parent.
    EXPECT_EQ(calls, (std::vector<std::string>{"child.OnDisable", "child.OnDestroy",
                                               "parent.OnDisable", "parent.OnDestroy"}));
}

TEST_F(LifecycleTest, FindsActiveObjectsByNameAndType) {
    auto& a = scene.CreateGameObject("tent");
    a.AddComponent<Recorder>("a");
    auto& b = scene.CreateGameObject("hidden");
    b.AddComponent<Recorder>("b");
    b.SetActive(false);
    EXPECT_EQ(scene.Find("tent"), &a);
    EXPECT_EQ(scene.Find("hidden"), nullptr);
    EXPECT_EQ(scene.FindObjectsOfType<Recorder>().size(), 1u);
}

TEST_F(LifecycleTest, InstantiateBuildsAtPoseUnderParentAndWakesWhenComplete) {
    Prefab<Recorder> prefab([](Scene& s) {
        auto& root = s.CreateGameObject("worker");
        auto& recorder = root.AddComponent<Recorder>("unset");
        recorder.tag = "worker";  // set after AddComponent: Awake must not have run yet
        return &recorder;
    });
    auto& holder = scene.CreateGameObject("holder");
    holder.transform().setPosition({10, 0, 0});
    // The pose is in world space: with the holder at x = 10, world x = 1 becomes local x = 1 - 10
    // = -9. The quaternion is given w first, so this one is no rotation.
    Recorder* worker =
        scene.Instantiate(prefab, glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0), &holder.transform());
    ASSERT_NE(worker, nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"worker.Awake", "worker.OnEnable"}));
    EXPECT_EQ(worker->transform().parent(), &holder.transform());
    EXPECT_NEAR(worker->transform().position().x, 1.0f, 1e-5f);
    EXPECT_NEAR(worker->transform().localPosition().x, -9.0f, 1e-5f);
}

TEST_F(LifecycleTest, SurvivorsMoveToTheNextScene) {
    auto& keeper = scene.CreateGameObject("keeper");
    keeper.AddComponent<Recorder>("keeper");
    scene.MarkToSurviveSceneChange(keeper);
    scene.CreateGameObject("other");
    Ref<GameObject> keeperRef(&keeper);
    auto next = std::make_unique<Scene>();
    // The keeper has not been through a frame, so its Start is still owed and has to move with it.
    // The object itself moves, not a copy, as the Ref shows.
    scene.MoveSurvivorsTo(*next);
    EXPECT_EQ(scene.objectCount(), 1u);
    EXPECT_EQ(next->Find("keeper"), keeperRef.get());
    calls.clear();
    next->Tick(0.1f);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"keeper.Start", "keeper.Update", "keeper.LateUpdate"}));
}

TEST(TransformHierarchy, SetParentKeepsOrKeepsNotTheWorldPose) {
    Scene scene;
    auto& parent = scene.CreateGameObject("parent");
    parent.transform().setPosition({5, 0, 0});
    parent.transform().setLocalScale({2, 2, 2});
    auto& child = scene.CreateGameObject("child");
    child.transform().setPosition({1, 0, 0});

    // Keeping the world pose gives local x = (1 - 5) / 2 = -2.
    child.transform().SetParent(&parent.transform(), true);
    EXPECT_NEAR(child.transform().position().x, 1.0f, 1e-5f);
    EXPECT_NEAR(child.transform().localPosition().x, -2.0f, 1e-5f);

    // Detaching puts local x back to 1; parenting without keeping the world pose leaves it at 1,
    // so world x = 5 + 2 * 1 = 7.
    child.transform().SetParent(nullptr, true);
    child.transform().SetParent(&parent.transform(), false);
    EXPECT_NEAR(child.transform().localPosition().x, 1.0f, 1e-5f);
    EXPECT_NEAR(child.transform().position().x, 7.0f, 1e-5f);
}

TEST(TransformHierarchy, SiblingIndexOrdersChildren) {
    Scene scene;
    auto& parent = scene.CreateGameObject("parent");
    auto& a = scene.CreateGameObject("a", &parent.transform());
    auto& b = scene.CreateGameObject("b", &parent.transform());
    auto& c = scene.CreateGameObject("c", &parent.transform());
    // The order goes from a, b, c to c, a, b, and once `a` moves last, to c, b, a.
    c.transform().SetAsFirstSibling();
    EXPECT_EQ(parent.transform().GetChild(0), &c.transform());
    EXPECT_EQ(a.transform().GetSiblingIndex(), 1);
    a.transform().SetAsLastSibling();
    EXPECT_EQ(parent.transform().GetChild(1), &b.transform());
    EXPECT_EQ(parent.transform().GetChild(2), &a.transform());
}

TEST_F(LifecycleTest, ADestroyedHierarchyGoesWholeWhereverItsPartsMove) {
    auto& parent = scene.CreateGameObject("parent");
    auto& escaping = scene.CreateGameObject("escaping", &parent.transform());
    escaping.AddComponent<Recorder>("escaping");
    auto& joining = scene.CreateGameObject("joining");
    joining.AddComponent<Recorder>("joining");
    Ref<GameObject> escapingRef(&escaping);
    Ref<GameObject> joiningRef(&joining);
    scene.Tick(0.1f);
    calls.clear();

    scene.Destroy(&parent);
    escaping.transform().SetParent(nullptr, true);             // marked already: it still goes
    joining.transform().SetParent(&parent.transform(), true);  // goes with its new parent
    scene.Tick(0.1f);
    EXPECT_FALSE(escapingRef);
    EXPECT_FALSE(joiningRef);
    EXPECT_EQ(scene.objectCount(), 0u);
    // `joining` was not marked when the frame began, so it still gets its updates; `escaping` was
    // marked by Destroy and gets none.
    EXPECT_EQ(calls, (std::vector<std::string>{"joining.Update", "joining.LateUpdate",
                                               "joining.OnDisable", "joining.OnDestroy",
                                               "escaping.OnDisable", "escaping.OnDestroy"}));
}

namespace {
// Leaves something behind when it goes, under its own parent: what a dying drone does.
class Spawner : public Component {
public:
    void OnDestroy() override {
        // The parent link still has to be valid inside OnDestroy. It is null for a drone at the
        // root, and the debris then becomes a root object too.
        Transform* parent = transform().parent();
        scene().CreateGameObject("debris", parent).AddComponent<Recorder>("debris");
    }
};
}  // namespace

TEST_F(LifecycleTest, ObjectsMadeWhileObjectsAreRemovedAreTornDownToo) {
    // At the end of a frame: the debris lands under the parent being removed.
    auto& parent = scene.CreateGameObject("parent");
    scene.CreateGameObject("drone", &parent.transform()).AddComponent<Spawner>();
    scene.Tick(0.1f);
    calls.clear();
    scene.Destroy(&parent);
    scene.Tick(0.1f);
    EXPECT_EQ(scene.objectCount(), 0u);
    // The debris is made too late for a Start, but having woken, it gets OnDisable and OnDestroy
    // in the same frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"debris.Awake", "debris.OnEnable",
                                               "debris.OnDisable", "debris.OnDestroy"}));

    // When the whole scene goes: everything that woke gets its OnDestroy.
    calls.clear();
    {
        // This scene never ticks; leaving the block destroys it. Each of the nine drones adds an
        // object during that removal, so the removal has to cover objects that appear while it
        // runs.
        Scene closing;
        for (int i = 0; i < 9; ++i) {
            closing.CreateGameObject("drone").AddComponent<Spawner>();
        }
    }
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "debris.Awake"), 9);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "debris.OnDestroy"), 9);
}

namespace {
// Takes another component with it when it goes.
class TakesAlong : public Component {
public:
    Ref<Component> other;
    void OnDestroy() override { scene().Destroy(other.get()); }
};
}  // namespace

TEST_F(LifecycleTest, AComponentDestroyedWhileItsObjectIsBeingRemovedGoesOnce) {
    auto& parent = scene.CreateGameObject("parent");
    auto& taker = scene.CreateGameObject("taker", &parent.transform()).AddComponent<TakesAlong>();
    auto& joining = scene.CreateGameObject("joining");
    taker.other = &joining.AddComponent<Recorder>("joining");
    scene.Tick(0.1f);
    calls.clear();
    scene.Destroy(&parent);
    // Joining the parent gives the recorder two ways to go: with the hierarchy, and by the taker's
    // Destroy from inside that removal.
    joining.transform().SetParent(&parent.transform(), true);
    scene.Tick(0.1f);
    // A request left over from the removal would be handled here, and a second OnDestroy would
    // show in the count.
    scene.Tick(0.1f);
    EXPECT_EQ(scene.objectCount(), 0u);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "joining.OnDestroy"), 1);
}

// A step that is not a finite length is refused before anything runs: nothing starts, and
// the clock keeps its time.
TEST_F(LifecycleTest, AFrameOfNoFiniteLengthIsRefusedBeforeAnythingRuns) {
    scene.CreateGameObject("a").AddComponent<Recorder>("a");
    calls.clear();
    for (const float step : {NAN, INFINITY, -INFINITY, -0.5f}) {
        EXPECT_THROW(scene.Tick(step), std::invalid_argument) << step;
    }
    EXPECT_TRUE(calls.empty());
    // Zero is allowed and runs a whole frame; Start still coming here shows that the refused steps
    // did not use it up.
    scene.Tick(0.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate"}));
}
