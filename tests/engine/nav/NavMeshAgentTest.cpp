/*
 * Drives navigation agents through a small scripted world, one fixed time step after another, and
 * checks where they end up and what they never cross. The fixture lays out the geometry but leaves
 * the mesh unbuilt, so that a test can choose its settings, add agents before the mesh exists or
 * move the block between builds. After a build, an added agent takes a destination and Scene::Tick
 * moves it on. The cache tests reuse the same world and watch the files a build leaves in a
 * temporary folder, which they set through static folders shared by the whole process.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorMoveReceiver.h"
#include "engine/debug/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Scene.h"
#include "engine/storage/TempFolder.h"

using namespace engine;

namespace {

// Stepping by a fixed sixtieth of a second lets the loops count simulated time in frames: 20 * 60
// frames are 20 seconds, however fast the test itself runs.
constexpr float kDt = 1.0f / 60.0f;
// Start and goal are 20 apart on the z axis, and the line between them enters the block at z = -3
// and leaves it at z = 3.
const glm::vec3 kStart{0, 0, -10};
const glm::vec3 kGoal{0, 0, 10};

// Looks at the ground plan and ignores the height. The comparisons are strict, so a point exactly
// on a wall, such as x = 3, counts as outside.
bool InsideBlock(glm::vec3 p) {
    return std::abs(p.x) < 3.0f && std::abs(p.z) < 3.0f;
}

// A 40 x 40 ground with its top at y = 0 and a 6 x 6 block standing in the middle, right
// between kStart and kGoal.
class NavMeshAgentTest : public testing::Test {
protected:
    // Each box centre is half the box height away from y = 0: the ground spans -1 to 0 and the
    // block 0 to 3, so the block stands on the ground without a gap. BuildNavMesh is left to the
    // tests.
    void SetUp() override {
        auto& ground = scene.CreateGameObject("ground");
        ground.AddComponent<NavMeshSurface>();
        auto& groundBox = ground.AddComponent<BoxCollider>();
        groundBox.center = {0, -0.5f, 0};
        groundBox.size = {40, 1, 40};

        auto& block = scene.CreateGameObject("block");
        block.AddComponent<NavMeshObstacle>();
        auto& blockBox = block.AddComponent<BoxCollider>();
        blockBox.center = {0, 1.5f, 0};
        blockBox.size = {6, 3, 6};
    }
    NavigationSystem& navigation() { return NavigationSystem::Of(scene); }
    // The position has to be set before the component is added, because an agent joins an existing
    // mesh as it is added and takes its place from the transform. With 20 of acceleration, the
    // speed of 4.75 is reached in about a quarter of a second.
    NavMeshAgent& AddAgent(glm::vec3 position, const char* name = "agent") {
        auto& object = scene.CreateGameObject(name);
        object.transform().setPosition(position);
        auto& agent = object.AddComponent<NavMeshAgent>();
        agent.speed = 4.75f;
        agent.acceleration = 20.0f;
        agent.angularSpeed = 360.0f;
        return agent;
    }
    Scene scene;
};

}  // namespace

// Covers the whole chain from build to path to walk. The path is asked for separately first, so a
// failure there shows that planning is at fault and not the walking.
TEST_F(NavMeshAgentTest, WalksAroundAnObstacleAndArrives) {
    ASSERT_TRUE(navigation().BuildNavMesh());
    auto path = navigation().CalculatePath(kStart, kGoal);
    ASSERT_TRUE(path);
    EXPECT_GT(path->size(), 2u) << "the straight line is blocked, so the path turns";

    NavMeshAgent& agent = AddAgent(kStart);
    ASSERT_TRUE(agent.isOnNavMesh());
    ASSERT_TRUE(agent.SetDestination(kGoal));
    float closestToBlockCenter = 1e9f;
    // The 20 seconds are generous: the straight 20 units would take a little over 4 seconds at
    // 4.75, and the detour adds a few units. The frames left over also show that the agent stays
    // at the goal once it is there.
    for (int frame = 0; frame < 20 * 60; ++frame) {
        scene.Tick(kDt);
        const glm::vec3 p = agent.transform().position();
        ASSERT_FALSE(InsideBlock(p)) << "frame " << frame << " at " << p.x << ", " << p.z;
        // The larger of |x| and |z| grows in squares around the block, so subtracting 3 gives the
        // distance to the wall line. At (3.5, 1) the value is 3.5, half a unit off the wall; the
        // check below asks for at least 0.4.
        closestToBlockCenter =
            std::min(closestToBlockCenter, std::max(std::abs(p.x), std::abs(p.z)));
    }
    EXPECT_LT(glm::distance(agent.transform().position(), kGoal), 0.3f);
    EXPECT_GE(closestToBlockCenter, 3.0f + 0.4f) << "keeps about its radius from the walls";
    EXPECT_LT(agent.remainingDistance(), 0.3f);
    EXPECT_NEAR(agent.transform().position().y, 0.0f, 0.06f) << "on the ground";
}

// With updatePosition off, the transform keeps its place while nextPosition runs ahead, yet the
// rotation is still driven by the agent. The test checks the two separately.
TEST_F(NavMeshAgentTest, WithUpdatePositionOffOnlyTheSimulationMoves) {
    ASSERT_TRUE(navigation().BuildNavMesh());
    const glm::vec3 start{-10, 0, -10};
    NavMeshAgent& agent = AddAgent(start);
    agent.updatePosition = false;
    agent.angularSpeed = 90.0f;
    // Later checks compare against this place and not against start, since joining the mesh may
    // shift the body slightly, in height for example.
    const glm::vec3 placed = agent.transform().position();  // joining put it onto the mesh
    EXPECT_LT(glm::distance(placed, start), 0.06f);
    ASSERT_TRUE(agent.SetDestination({-10, 0, 10}));  // straight along +z, clear of the block
    float previousYaw = 0.0f;                         // the body starts facing +z
    // A yaw of -90 faces -x, a quarter turn away from the walk along +z. At 90 degrees per second
    // the 60 frames are just enough to bring it to 0.
    agent.transform().setRotation(glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 1, 0)));
    previousYaw = -90.0f;
    for (int frame = 0; frame < 60; ++frame) {
        scene.Tick(kDt);
        const glm::vec3 forward = agent.transform().forward();
        // Taking atan2 of x over z makes 0 the +z direction. The yaw runs from -90 to 0 here, so
        // the plain difference between frames never has to cross the jump at 180.
        const float yaw = glm::degrees(std::atan2(forward.x, forward.z));
        // One frame may turn at most 90 / 60 = 1.5 degrees; the small extra covers rounding in the
        // float angles.
        EXPECT_LE(std::abs(yaw - previousYaw), 90.0f * kDt + 1e-3f) << "turns at angularSpeed";
        previousYaw = yaw;
    }
    EXPECT_EQ(agent.transform().position(), placed) << "the transform is left alone";
    EXPECT_GT(agent.nextPosition().z, start.z + 3.0f) << "the simulation walks on";
    EXPECT_NEAR(previousYaw, 0.0f, 1.0f) << "the body has turned toward the walk";

    // The owner may pull the simulation back toward the body.
    agent.setNextPosition(placed);
    EXPECT_LT(glm::distance(agent.nextPosition(), placed), 0.01f);
}

// Walking toward -z (a yaw of 180 degrees) at 360 degrees per second: one frame turns the
// body 6 degrees toward the walk the shorter way, across the back too, or all the way when
// it is nearer than that.
TEST_F(NavMeshAgentTest, TheBodyTurnsTowardItsWalkTheShorterWayAtItsAngularSpeed) {
    ASSERT_TRUE(navigation().BuildNavMesh());
    struct Case {
        float startYaw;
        float yawAfterOneFrame;
    };
    // Each frame may turn 360 / 60 = 6 degrees. From 150 the way to 180 goes up to 156, from -150
    // it goes down to -156; 177 and -178 are 3 and 2 degrees away, so they land on 180 without
    // overshooting.
    const Case cases[] = {{150, 156}, {-150, -156}, {90, 96}, {-90, -96}, {177, 180}, {-178, 180}};
    std::vector<NavMeshAgent*> agents;
    // The lanes lie at x = -16, -13, -10 and 10, 13, 16. The straight way along each of them is
    // clear of the block, so the wanted direction is exactly -z.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // Three lanes on each side of the block, apart enough not to see each other.
        const float x = (i < 3 ? -16.0f : 10.0f) + 3.0f * static_cast<float>(i % 3);
        NavMeshAgent& agent = AddAgent({x, 0, 12.0f});
        agent.transform().setRotation(
            glm::angleAxis(glm::radians(cases[i].startYaw), glm::vec3(0, 1, 0)));
        ASSERT_TRUE(agent.SetDestination({x, 0, -12.0f}));
        agents.push_back(&agent);
    }
    scene.Tick(kDt);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE("from " + std::to_string(cases[i].startYaw));
        const glm::vec3 forward = agents[i]->transform().forward();
        const float yaw = glm::degrees(std::atan2(forward.x, forward.z));
        // An angle of 180 may also come back as -180. Reducing the difference with std::remainder
        // turns the resulting -360 into 0, so both spellings of the same direction pass.
        EXPECT_NEAR(std::remainder(yaw - cases[i].yawAfterOneFrame, 360.0f), 0.0f, 0.01f);
        EXPECT_NEAR(forward.y, 0.0f, 1e-5f) << "the body stays upright";
    }
}

// A destination given too early is refused by the return value but still kept as pending. The
// build itself puts the waiting agent on the mesh, with no tick in between, and the walk then
// starts without a second SetDestination.
TEST_F(NavMeshAgentTest, AgentsEnabledBeforeTheMeshJoinItWhenBuilt) {
    NavMeshAgent& agent = AddAgent(kStart);
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_FALSE(agent.SetDestination(kGoal));  // no mesh yet: remembered
    EXPECT_TRUE(agent.pathPending());
    scene.Tick(kDt);
    // Exact equality holds because nothing has moved the agent: without a mesh there is neither a
    // place to snap to nor a path to walk.
    EXPECT_EQ(agent.nextPosition(), kStart);

    ASSERT_TRUE(navigation().BuildNavMesh());
    EXPECT_TRUE(agent.isOnNavMesh());
    for (int frame = 0; frame < 20 * 60; ++frame) {
        scene.Tick(kDt);
    }
    EXPECT_LT(glm::distance(agent.transform().position(), kGoal), 0.3f);
}

TEST_F(NavMeshAgentTest, ACrowdCrossingFromBothSidesAllArrive) {
    ASSERT_TRUE(navigation().BuildNavMesh());
    std::vector<NavMeshAgent*> agents;
    std::vector<glm::vec3> goals;
    // Agent i and agent 9 - i swap ends: agent 0 goes from (-9, -12) to (9, 12) and agent 9 the
    // other way. All routes therefore cross near the middle, where the block stands. The
    // priorities cycle through 99, 89 and 79, so that unequal agents meet too.
    for (int i = 0; i < 10; ++i) {
        const float x = -9.0f + 2.0f * static_cast<float>(i);
        const bool north = i % 2 == 0;
        agents.push_back(&AddAgent({x, 0, north ? -12.0f : 12.0f}));
        agents.back()->avoidancePriority = 99 - 10 * (i % 3);
        goals.push_back({-x, 0, north ? 12.0f : -12.0f});
        ASSERT_TRUE(agents.back()->SetDestination(goals.back()));
    }
    for (int frame = 0; frame < 30 * 60; ++frame) {
        scene.Tick(kDt);
        for (auto* agent : agents) {
            // Checked for each agent on each frame, because avoiding a neighbour could push
            // someone through a wall for a moment and still let everybody arrive.
            ASSERT_FALSE(InsideBlock(agent->transform().position()));
        }
    }
    for (std::size_t i = 0; i < agents.size(); ++i) {
        EXPECT_LT(glm::distance(agents[i]->transform().position(), goals[i]), 1.0f) << i;
    }
}

// Agents walking alone skip the avoidance sampling; two that meet head on still see each
// other coming and step aside before they touch.
TEST_F(NavMeshAgentTest, TwoAgentsMeetingHeadOnStepAsideAndBothArrive) {
    ASSERT_TRUE(navigation().BuildNavMesh());
    // The two ends differ by 0.05 in x, so the walkers come at each other almost exactly on one
    // line and have to leave it to pass.
    const glm::vec3 south{-10.0f, 0, -12.0f};
    const glm::vec3 north{-10.05f, 0, 12.0f};
    NavMeshAgent& up = AddAgent(south, "up");
    NavMeshAgent& down = AddAgent(north, "down");
    ASSERT_TRUE(up.SetDestination(north));
    ASSERT_TRUE(down.SetDestination(south));
    float closest = 1e9f;
    float widest = 0.0f;  // how far either strays from the line between the two ends
    for (int frame = 0; frame < 12 * 60; ++frame) {
        scene.Tick(kDt);
        const glm::vec3 a = up.transform().position();
        const glm::vec3 b = down.transform().position();
        closest = std::min(closest, glm::distance(a, b));
        // Both ends count as x = -10 here, so the line's own slant adds at most 0.05 to the
        // measure, on top of any real step aside.
        widest = std::max({widest, std::abs(a.x + 10.0f), std::abs(b.x + 10.0f)});
    }
    // Two bodies touch when their centres are two radii apart; the factor allows an overlap of 5
    // percent.
    EXPECT_GE(closest, 2.0f * up.radius * 0.95f) << "they never overlap";
    EXPECT_GT(widest, up.radius * 0.5f) << "they stepped aside";
    EXPECT_LT(glm::distance(up.transform().position(), north), 0.3f);
    EXPECT_LT(glm::distance(down.transform().position(), south), 0.3f);
}

// After the warp to z = 7 the goal is still 3 units off, well outside the tolerance of 0.3.
// Arriving within 2 seconds therefore proves that the agent kept its destination and planned again
// from the new place.
TEST_F(NavMeshAgentTest, WarpMovesAtOnceAndKeepsTheDestination) {
    ASSERT_TRUE(navigation().BuildNavMesh());
    NavMeshAgent& agent = AddAgent(kStart);
    ASSERT_TRUE(agent.SetDestination(kGoal));
    ASSERT_TRUE(agent.Warp({0, 0, 7}));
    EXPECT_LT(glm::distance(agent.transform().position(), glm::vec3(0, 0, 7)), 0.06f);
    for (int frame = 0; frame < 2 * 60; ++frame) {
        scene.Tick(kDt);
    }
    EXPECT_LT(glm::distance(agent.transform().position(), kGoal), 0.3f);
    EXPECT_FALSE(agent.Warp({0, 0, 100})) << "far off the mesh";
}

TEST_F(NavMeshAgentTest, ClearErrorsWithoutGroundOrFarFromTheMesh) {
    {
        // A second scene without any boxes is needed, since the fixture's own always has a ground.
        // Its log capture ends with this block, before the next one starts.
        Scene empty;
        ScopedLogCapture log;
        EXPECT_FALSE(NavigationSystem::Of(empty).BuildNavMesh());
        EXPECT_TRUE(
            log.Contains("Navigation mesh not built: no box collider under a NavMeshSurface"));
        EXPECT_FALSE(NavigationSystem::Of(empty).hasNavMesh());
    }
    ASSERT_TRUE(navigation().BuildNavMesh());
    EXPECT_GT(navigation().polygonCount(), 0);
    // From the middle of the block the nearest wall is 3 away, so a search of 1 finds no mesh. At
    // z = -5 the point is 2 clear of the wall and is found.
    EXPECT_FALSE(navigation().SamplePosition({0, 0, 0}, 1.0f)) << "inside the block";
    EXPECT_TRUE(navigation().SamplePosition({0, 0, -5}, 1.0f));

    ScopedLogCapture log;
    NavMeshAgent& stray = AddAgent({100, 0, 100}, "stray");
    EXPECT_FALSE(stray.isOnNavMesh());
    EXPECT_TRUE(log.Contains("NavMeshAgent on 'stray' is too far from the navigation mesh"));
    NavMeshAgent& agent = AddAgent(kStart);
    EXPECT_FALSE(agent.SetDestination({100, 0, 100}));
}

namespace {

// A body that walks by root motion and keeps up with its agent, the way the game's walking
// characters do: the height follows the agent, and a body that falls more than the agent's
// radius behind closes a tenth of the gap per frame.
class RootMotionWalker : public Component, public AnimatorMoveReceiver {
public:
    // The agent and the animator must already be on the object when this runs, as the pointers are
    // used without a check from then on. Switching updatePosition off leaves the transform to this
    // class; otherwise agent and root motion would both write it.
    void Awake() override {
        agent = gameObject().GetComponent<NavMeshAgent>();
        animator = gameObject().GetComponent<Animator>();
        agent->updatePosition = false;
    }
    void Update() override {
        // Setting the body to the agent's place less 0.9 of the gap equals moving it 0.1 of the
        // gap: 1 unit behind becomes 0.9. Within the radius nothing is corrected, so root motion
        // alone carries the body.
        const glm::vec3 delta = agent->nextPosition() - transform().position();
        if (glm::length(delta) > agent->radius) {
            transform().setPosition(agent->nextPosition() - 0.9f * delta);
        }
    }
    // Takes x and z from the animation and the height from the agent, so the body stays on the
    // mesh whatever height the root carries.
    void OnAnimatorMove() override {
        const glm::vec3 root = animator->rootPosition();
        transform().setPosition({root.x, agent->nextPosition().y, root.z});
    }
    NavMeshAgent* agent = nullptr;
    Animator* animator = nullptr;
};

}  // namespace

TEST_F(NavMeshAgentTest, ARootMotionBodyFollowsItsAgentAroundTheObstacle) {
    ASSERT_TRUE(navigation().BuildNavMesh());
    auto controller = std::make_shared<AnimatorController>();
    controller->states = {{"Walk", 1.0f, true, 4.75f, {}, ""}};

    auto& object = scene.CreateGameObject("walker");
    object.transform().setPosition(kStart);
    NavMeshAgent* agent = nullptr;
    {
        Scene::ConstructionScope scope(scene);
        agent = &object.AddComponent<NavMeshAgent>();
        object.AddComponent<Animator>().controller = controller;
        object.AddComponent<RootMotionWalker>();
    }
    agent->speed = 5.0f;
    agent->angularSpeed = 200.0f;
    // The Walk state is given 4.75 as well, so playing it about 1.05 times as fast matches the
    // agent's speed of 5. At the plain rate the body would keep falling behind and lean on the
    // correction in Update.
    object.GetComponent<Animator>()->speed = agent->speed / 4.75f;
    ASSERT_TRUE(agent->SetDestination(kGoal));
    bool arrived = false;
    for (int frame = 0; frame < 20 * 60 && !arrived; ++frame) {
        scene.Tick(kDt);
        // The body may trail its agent by up to the radius without being pulled in, so arrival is
        // judged more loosely than for a body the agent places itself.
        arrived = glm::distance(object.transform().position(), kGoal) < 1.0f;
    }
    EXPECT_TRUE(arrived);
}

// Off the mesh by more than the search box (the ground ends at z = -20): the agent walks
// straight onto the mesh, joins the crowd there and goes on to its destination.
TEST_F(NavMeshAgentTest, AnAgentPlacedOffTheMeshWalksOntoItAndOnToItsDestination) {
    ASSERT_TRUE(navigation().BuildNavMesh());
    ScopedLogCapture log;
    NavMeshAgent& agent = AddAgent({4, 0, -27});
    agent.SetDestination(kGoal);
    EXPECT_FALSE(agent.isOnNavMesh());
    scene.Tick(kDt);
    // One frame at an acceleration of 20 would give only about 0.33, so a speed above 4 shows that
    // the walk back onto the mesh starts without ramping up.
    EXPECT_GT(agent.velocity().z, 4.0f) << "heads for the nearest mesh point, due north";
    for (int frame = 0; frame < 20 * 60; ++frame) {
        scene.Tick(kDt);
        ASSERT_FALSE(InsideBlock(agent.transform().position()));
    }
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_LT(glm::distance(agent.transform().position(), kGoal), 0.3f);
}

// The crowd grows on demand up to maxAgents, carrying every agent's walk over; an agent
// beyond that waits and joins when a place frees.
TEST_F(NavMeshAgentTest, TheCrowdGrowsToDemandAndALateAgentJoinsWhenAPlaceFrees) {
    NavMeshBuildSettings settings;
    settings.maxAgents = 40;
    ASSERT_TRUE(navigation().BuildNavMesh(settings));
    EXPECT_LT(navigation().crowdCapacity(), 40) << "starts small";
    std::vector<NavMeshAgent*> agents;
    // Thirty walkers stand one unit apart from x = -15 to 14, each with a goal straight across.
    // The lanes in the middle are blocked, so those walkers must go round.
    for (int i = 0; i < 30; ++i) {
        agents.push_back(&AddAgent({-15.0f + static_cast<float>(i), 0, -15}));
        agents.back()->SetDestination({-15.0f + static_cast<float>(i), 0, 15});
    }
    for (int frame = 0; frame < 30; ++frame) {
        scene.Tick(kDt);
    }
    // The growth has to happen while the walk is under way, so the test first makes sure that the
    // first walker has moved more than half a unit.
    const float walked = agents[0]->transform().position().z;
    ASSERT_GT(walked, -14.5f);
    for (int i = 0; i < 10; ++i) {  // the crowd grows under the walkers
        // These ten fill the crowd to exactly 40. They get no destination, which leaves them idle
        // at z = 17, away from the starting row.
        agents.push_back(&AddAgent({-15.0f + static_cast<float>(i), 0, 17}));
    }
    EXPECT_EQ(navigation().crowdCapacity(), 40);
    scene.Tick(kDt);
    EXPECT_GT(agents[0]->transform().position().z, walked) << "no stop to plan again";

    ScopedLogCapture log;
    NavMeshAgent& late = AddAgent({0, 0, 17}, "late");
    late.SetDestination({0, 0, -17});
    scene.Tick(kDt);
    EXPECT_FALSE(late.isOnNavMesh());
    EXPECT_TRUE(log.Contains("NavMeshAgent on 'late' waits: the crowd is full (40 agents)"));
    // Index 35 is one of the idle ten, so none of the walks checked below is lost with it. Its
    // pointer must not be used afterwards; the last loop stops at index 29.
    scene.Destroy(&agents[35]->gameObject());
    for (int frame = 0; frame < 15 * 60; ++frame) {
        scene.Tick(kDt);
    }
    EXPECT_TRUE(late.isOnNavMesh());
    EXPECT_LT(glm::distance(late.transform().position(), glm::vec3(0, 0, -17)), 1.0f);
    for (int i = 0; i < 30; ++i) {
        EXPECT_LT(glm::distance(agents[i]->transform().position(),
                                glm::vec3(-15.0f + static_cast<float>(i), 0, 15)),
                  1.0f)
            << i;
    }
}

// The agent is destroyed before a single tick has run with it, so both the leaving and the step of
// an empty crowd are covered. The capacity must not change in either case.
TEST_F(NavMeshAgentTest, AnIdleCrowdCostsNothingAndStaysSmall) {
    ASSERT_TRUE(navigation().BuildNavMesh());
    EXPECT_EQ(navigation().crowdCapacity(), 32);
    NavMeshAgent& agent = AddAgent(kStart);
    agent.SetDestination(kGoal);
    scene.Destroy(&agent.gameObject());
    scene.Tick(kDt);
    EXPECT_EQ(navigation().agentCount(), 0u);
    scene.Tick(kDt);  // nothing to step
    EXPECT_EQ(navigation().crowdCapacity(), 32);
}

namespace {

// The iterator throws when the folder is missing, so this is for folders that exist. Its order is
// unspecified; comparing two results works here because the folders hold one file each.
std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        files.push_back(entry.path());
    }
    return files;
}

// Builds the scene's mesh with a cache folder set, as the game's front end does.
class NavMeshCacheTest : public NavMeshAgentTest {
protected:
    // The base SetUp must be called by hand, or the world would have no boxes. The cache folder is
    // static, so TearDown has to clear it, or later tests in the same process would go on using a
    // temporary folder.
    void SetUp() override {
        NavMeshAgentTest::SetUp();
        NavigationSystem::SetCacheFolder(folder.path() / "data");
    }
    void TearDown() override { NavigationSystem::SetCacheFolder({}); }
    TempFolder folder;
};

}  // namespace

TEST_F(NavMeshCacheTest, ASecondBuildOfTheSameWorldLoadsTheStoredMesh) {
    ASSERT_TRUE(navigation().BuildNavMesh());
    EXPECT_FALSE(navigation().loadedFromCache());
    const auto files = FilesIn(folder.path() / "data");
    ASSERT_EQ(files.size(), 1u);
    const int polygons = navigation().polygonCount();
    const auto path = navigation().CalculatePath(kStart, kGoal);

    ASSERT_TRUE(navigation().BuildNavMesh());
    EXPECT_TRUE(navigation().loadedFromCache());
    EXPECT_EQ(navigation().polygonCount(), polygons);
    // The stored mesh must yield the same points to the last bit, not just a similar route.
    EXPECT_EQ(navigation().CalculatePath(kStart, kGoal), path);
    EXPECT_EQ(FilesIn(folder.path() / "data"), files);

    // The mesh walks as a built one does.
    NavMeshAgent& agent = AddAgent(kStart);
    ASSERT_TRUE(agent.SetDestination(kGoal));
    for (int frame = 0; frame < 20 * 60; ++frame) {
        scene.Tick(kDt);
        ASSERT_FALSE(InsideBlock(agent.transform().position()));
    }
    EXPECT_LT(glm::distance(agent.transform().position(), kGoal), 0.3f);
}

// A mesh made at build time (the shipped folder, read only) is loaded before any cache and
// writes nothing; one made for another world is passed over, and the cache works as before.
TEST_F(NavMeshCacheTest, AShippedMeshOfTheSameWorldIsLoadedAndNothingIsWritten) {
    // The shipped folder is never written to as such, so the test fills it by using it as the
    // cache for one build and then switches the roles.
    NavigationSystem::SetCacheFolder(folder.path() / "shipped");
    ASSERT_TRUE(navigation().BuildNavMesh());  // the bake
    const auto shipped = FilesIn(folder.path() / "shipped");
    ASSERT_EQ(shipped.size(), 1u);
    const auto path = navigation().CalculatePath(kStart, kGoal);
    NavigationSystem::SetCacheFolder(folder.path() / "data");
    NavigationSystem::SetShippedFolder(folder.path() / "shipped");

    ASSERT_TRUE(navigation().BuildNavMesh());
    EXPECT_TRUE(navigation().loadedFromCache());
    EXPECT_EQ(navigation().CalculatePath(kStart, kGoal), path);
    // Tested with exists and not with FilesIn, as the point is that not even the folder has been
    // made.
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "data"));

    // Moving the block changes the world's key, so the shipped file no longer fits. The new mesh
    // goes to the cache and leaves the shipped folder as it was.
    scene.Find("block")->transform().setPosition({8, 0, 0});
    ASSERT_TRUE(navigation().BuildNavMesh());
    EXPECT_FALSE(navigation().loadedFromCache());
    EXPECT_EQ(FilesIn(folder.path() / "shipped"), shipped);
    EXPECT_EQ(FilesIn(folder.path() / "data").size(), 1u);
    // TearDown resets just the cache folder; the shipped one is static too and is cleared here.
    NavigationSystem::SetShippedFolder({});
}

// A moved box or a changed setting is a new key: the mesh is built again and replaces the
// stored one. A damaged file is built again too, with a warning.
TEST_F(NavMeshCacheTest, ChangedGeometrySettingsOrADamagedFileBuildAgain) {
    ASSERT_TRUE(navigation().BuildNavMesh());
    const auto first = FilesIn(folder.path() / "data");

    // The block now covers x from 5 to 11, which frees the origin. Sampling there tells a real
    // rebuild from an old mesh that was kept.
    scene.Find("block")->transform().setPosition({8, 0, 0});
    ASSERT_TRUE(navigation().BuildNavMesh());
    EXPECT_FALSE(navigation().loadedFromCache());
    EXPECT_TRUE(navigation().SamplePosition({0, 0, 0}, 0.5f)) << "the middle is free now";
    const auto moved = FilesIn(folder.path() / "data");
    ASSERT_EQ(moved.size(), 1u) << "the old world's mesh is gone";
    EXPECT_NE(moved, first);

    NavMeshBuildSettings wider;
    wider.agentRadius = 1.0f;
    ASSERT_TRUE(navigation().BuildNavMesh(wider));
    EXPECT_FALSE(navigation().loadedFromCache());
    // The same settings a second time must hit the cache, which shows that the miss before came
    // from the changed radius and not from a cache that stopped working.
    ASSERT_TRUE(navigation().BuildNavMesh(wider));
    EXPECT_TRUE(navigation().loadedFromCache());

    const auto file = FilesIn(folder.path() / "data").at(0);
    // Overwrites one byte eight from the end in the first round and byte 9 in the second, so
    // damage is noticed both late and early in the file. The length stays the same.
    for (const auto size : {std::filesystem::file_size(file) - 7, std::uintmax_t{10}}) {
        SCOPED_TRACE(size);
        {
            // Opening for both reading and writing keeps the contents; writing alone would empty
            // the file. The inner block closes the stream, so the byte is on disk before the build
            // reads it.
            std::fstream damage(file, std::ios::in | std::ios::out | std::ios::binary);
            damage.seekp(static_cast<std::streamoff>(size - 1));
            damage.put('\x5a');
        }
        ScopedLogCapture log;
        ASSERT_TRUE(navigation().BuildNavMesh(wider));
        EXPECT_FALSE(navigation().loadedFromCache());
        EXPECT_TRUE(log.Contains("Navigation mesh cache '" + file.string() + "' is damaged"));
        ASSERT_TRUE(navigation().BuildNavMesh(wider));
        EXPECT_TRUE(navigation().loadedFromCache()) << "stored again after the rebuild";
    }
    // Here the length is wrong instead of a byte. The build must still succeed by starting from
    // the geometry.
    std::filesystem::resize_file(file, 100);
    ScopedLogCapture log;
    ASSERT_TRUE(navigation().BuildNavMesh(wider));
    EXPECT_FALSE(navigation().loadedFromCache()) << "a cut file";
}
