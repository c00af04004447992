/*
 * Exercises workers, factories and the recruitment tent in two settings: a fully built scene
 * advanced in fixed ticks, and a smaller economy fixture driven by direct calls. The scene tests
 * mostly follow one path: a worker is instantiated and assigned, its factory counts it as on its
 * way, and scene ticks then walk it to the door, where it turns into a plain number in the
 * factory's count and its object goes away. Tests that outlive a worker therefore hold it in an
 * engine::Ref and expect that to turn false.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/IdleManager.h"
#include "engine/anim/Animator.h"
#include "engine/debug/Log.h"
#include "engine/math/Random.h"
#include "engine/math/Rotation.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/Scene.h"
#include "scene/MainScene.h"
#include "support/EconomyFixture.h"
#include "world/AnimatorActivityEventListener.h"
#include "world/Exporter.h"
#include "world/Factory.h"
#include "world/IdleObject.h"
#include "world/Recruitment.h"
#include "world/Worker.h"

using namespace game;

namespace {

// Sixty ticks make one second of game time, so a loop bound of 60 * 60 frames is a minute.
constexpr float kDt = 1.0f / 60.0f;

// The checked at() makes a part that does not exist fail the test instead of reading past the end.
bool Shown(const IdleObject& object, std::size_t part) {
    return object.visualLevels.at(part)->activeSelf();
}

// The built world after its start-up frame: a new game.
class NewWorld : public testing::Test {
protected:
    // The seed comes before Build so that every random draw, such as a worker's walking speed,
    // repeats from run to run. The single tick runs the start-up work; without it the tests would
    // see a world that is built but not yet started.
    void SetUp() override {
        engine::Random::InitState(3);
        world = MainScene::Build(scene, {.factoryCount = 3});
        scene.Tick(kDt);
        manager = world.manager.get();
    }
    // The raw pointer is good only while the worker exists. A test that ticks until arrival or
    // removes the workers must put it in an engine::Ref.
    Worker* Hire(Factory& factory, glm::vec3 at) {
        Worker* worker = scene.Instantiate(MainScene::WorkerTemplate(), at);
        factory.AssignAndWalkToFactory(*worker, 1.0f);
        return worker;
    }

    // Declared before world because members are destroyed in reverse order: the handles in world
    // go first, then the scene they were built in.
    engine::Scene scene;
    MainScene world;
    IdleManager* manager = nullptr;
};

using FactoryRules = testing_support::EconomyFixture;

}  // namespace

TEST_F(NewWorld, StartsWithFactoryZeroBuiltAndTheOthersLocked) {
    const Factory& first = *world.factories[0];
    EXPECT_EQ(first.level, 0);
    EXPECT_EQ(first.workers.current(), 0);
    // A built factory shows one part more than its level number: level 0 shows parts 0 and 1,
    // while the locked level -1 shows part 0 alone.
    EXPECT_TRUE(Shown(first, 0) && Shown(first, 1));
    EXPECT_FALSE(Shown(first, 2));
    for (std::size_t i = 1; i < world.factories.size(); ++i) {
        const Factory& locked = *world.factories[i];
        EXPECT_EQ(locked.level, -1);
        EXPECT_TRUE(Shown(locked, 0));
        EXPECT_FALSE(Shown(locked, 1));
        // Being locked does not reduce the reported room; a level of -1 still has its 250 starting
        // places.
        EXPECT_EQ(locked.capacityAvailable(), 250);
    }
    EXPECT_EQ(static_cast<double>(world.tent->workers.current()), world.tent->baseCapacity)
        << "the pool starts with the tent's own places filled";
}

TEST_F(NewWorld, WorldObjectsMoveUnderTheGameStateAndTakeNumberedNames) {
    std::vector<std::string> names;
    for (const auto& factory : world.factories) {
        // Start-up hangs each factory under the manager's transform, so this also covers the tick
        // in SetUp.
        EXPECT_EQ(factory->transform().parent(), &manager->transform());
        names.push_back(factory->gameObject().name());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Factory 1", "Factory 2", "Factory 3"}));
    EXPECT_EQ(world.tent->gameObject().name(), "Recruitment 1");
    EXPECT_EQ(world.exporter->gameObject().name(), "Exporter 1");
    EXPECT_EQ(world.factories[2]->transform().position(), glm::vec3(14, 0, 14))
        << "keeps its place in the world";
    ASSERT_EQ(manager->factories.size(), 3u);
    EXPECT_EQ(manager->factories[1], world.factories[1]) << "in registration order";
    EXPECT_EQ(manager->recruiters().size(), 1u);
    EXPECT_EQ(manager->exporters().size(), 1u);
}

TEST_F(NewWorld, AWorkerThatStartsAtTheDoorArrivesInItsFirstFrame) {
    Factory& factory = *world.factories[0];
    int rateChanges = 0;
    // The event is static and outlives the test, while the lambda refers to a local counter. It
    // has to be unsubscribed before the test returns, or a later raise would write to a dead
    // variable.
    auto counting = IdleManager::OnEarningsRateChanged.Subscribe([&] { ++rateChanges; });
    engine::Ref<Worker> worker =
        Hire(factory, factory.workerEntryTransform->position() + glm::vec3(0.5f, 0, 0));
    EXPECT_EQ(factory.workersOnTheirWay(), 1);
    // Free places are the capacity less both the arrived and the walking workers. With none
    // arrived and one walking that is capacity - 1, so a place cannot be given out twice during a
    // walk.
    EXPECT_EQ(factory.capacityAvailable(), factory.workers.capacity() - 1)
        << "a walking worker takes its place at once";
    scene.Tick(kDt);
    IdleManager::OnEarningsRateChanged.Unsubscribe(counting);
    EXPECT_EQ(factory.workers.current(), 1);
    EXPECT_EQ(factory.workersOnTheirWay(), 0);
    // Counting began before the hire, so a total of one also shows that hiring alone does not
    // change the rate.
    EXPECT_EQ(rateChanges, 1);
    EXPECT_FALSE(worker);
}

TEST_F(NewWorld, SetDestinationPacesTheWalk) {
    Factory& factory = *world.factories[1];
    Worker* worker = Hire(factory, MainScene::SpawnPoint);
    ASSERT_TRUE(worker->agent && worker->anim);
    const engine::NavMeshAgent& agent = *worker->agent;
    // The agent only plans the way and does not write the transform. The body is moved by root
    // motion and by Worker::Update, which keeps it near the agent.
    EXPECT_FALSE(agent.updatePosition);
    EXPECT_GE(agent.speed, 3.75f);
    EXPECT_LE(agent.speed, 5.75f);
    // The animation plays in proportion to the walking speed so that the steps match the ground
    // covered: 4.75 plays at normal speed, 5.75 at about 1.21.
    EXPECT_FLOAT_EQ(worker->anim->speed, agent.speed / 4.75f);
    EXPECT_GE(agent.angularSpeed, 50.0f);
    EXPECT_LE(agent.angularSpeed, 360.0f);
    // This is the factory at index 1: 99 - 10 * 1 = 89.
    EXPECT_EQ(agent.avoidancePriority, 89);
    EXPECT_EQ(worker->destination(), factory.workerEntryTransform->position());
    EXPECT_EQ(worker->transform().parent(), factory.workerParent.get());
}

// The priority is 99 - 10 * index, held at zero. Index 9 gives 9; index 10 would give -1 and is
// raised to 0.
TEST(WorkerAvoidance, PriorityFallsByTenPerFactoryAndStopsAtZero) {
    EXPECT_EQ(Worker::AvoidancePriorityFor(0), 99);
    EXPECT_EQ(Worker::AvoidancePriorityFor(9), 9);
    EXPECT_EQ(Worker::AvoidancePriorityFor(10), 0);
    EXPECT_EQ(Worker::AvoidancePriorityFor(12), 0);
}

TEST_F(NewWorld, ABodyLaggingBeyondTheAgentRadiusClosesATenthOfTheGap) {
    Factory& factory = *world.factories[1];
    Worker* worker = Hire(factory, MainScene::SpawnPoint);
    const glm::vec3 next = worker->agent->nextPosition();
    const glm::vec3 body = next + glm::vec3(-2.0f, 0, 0);  // 2 behind, radius 0.5
    worker->transform().setPosition(body);
    // Update is called directly, without a scene tick, so neither the animator nor the agent moves
    // and the correction can be measured alone: a tenth of the gap of 2 is 0.2.
    worker->Update();
    EXPECT_NEAR(worker->transform().position().x, body.x + 0.2f, 1e-5f);

    worker->transform().setPosition(next + glm::vec3(-0.4f, 0, 0));  // within the radius
    worker->Update();
    EXPECT_NEAR(worker->transform().position().x, next.x - 0.4f, 1e-6f);
}

// A spawn point beyond the ground's edge used to leave the worker standing for good, holding
// its factory place: it now walks onto the ground and on to the door.
TEST_F(NewWorld, AWorkerHiredOffTheMeshWalksOntoItAndArrives) {
    engine::ScopedLogCapture log;
    Factory& factory = *world.factories[1];
    engine::Ref<Worker> walking = Hire(factory, {-14.0f, 0.0f, -46.0f});
    // Makes sure the chosen spot really lies off the mesh; otherwise the arrival below would prove
    // nothing.
    EXPECT_FALSE(walking->agent->isOnNavMesh());
    int frames = 0;
    // The limit of 3600 frames turns a worker that never arrives into a failure instead of an
    // endless loop.
    while (factory.workers.current() == 0 && frames < 60 * 60) {
        scene.Tick(kDt);
        ++frames;
    }
    EXPECT_EQ(factory.workers.current(), 1) << "no arrival in " << frames << " frames";
    EXPECT_EQ(factory.workersOnTheirWay(), 0);
    EXPECT_FALSE(walking);
}

// The body walks along its facing by root motion and the agent, once it stands, no longer
// turns it: a body that reached the door facing away used to be pulled back and walk off
// again, a step beyond the arrival distance, for hours. (A tenth of the gap is pulled back
// each frame, so a body walking off faster than a tenth of the arrival distance per frame
// never came closer: a brisk walker, as the walking-speed research makes them.)
TEST_F(NewWorld, AWorkerWhoseAgentStandsAtTheDoorArrivesWhereverItsBodyFaces) {
    Factory& factory = *world.factories[1];
    const glm::vec3 door = factory.workerEntryTransform->position();
    engine::Ref<Worker> worker = scene.Instantiate(MainScene::WorkerTemplate(), door);
    factory.AssignAndWalkToFactory(*worker, 2.0f);
    // Until the path is ready the body is put back 1.2 from the door before each tick, so that it
    // neither arrives nor drifts off early.
    for (int frame = 0; frame < 10 && worker && worker->agent->pathPending(); ++frame) {
        worker->transform().setPosition(door + glm::vec3(1.2f, 0.0f, 0.0f));
        scene.Tick(kDt);
    }
    // An ASSERT, because the lines below dereference the worker.
    ASSERT_TRUE(worker) << "the body stood beyond the arrival distance";
    worker->transform().setPosition(door + glm::vec3(1.2f, 0.0f, 0.0f));
    // The body stands on the +x side of the door and now faces +x, so root motion carries it
    // straight away from its goal.
    worker->transform().setRotation(engine::math::LookRotation(glm::vec3(1.0f, 0.0f, 0.0f)));
    for (int frame = 0; frame < 60 && worker; ++frame) {
        scene.Tick(kDt);
    }
    EXPECT_FALSE(worker);
    EXPECT_EQ(factory.workers.current(), 1);
    EXPECT_EQ(factory.workersOnTheirWay(), 0);
}

TEST_F(NewWorld, RootMotionMovesTheBodyAcrossButTheAgentGivesItsHeight) {
    Worker* worker = Hire(*world.factories[1], MainScene::SpawnPoint);
    // Lifted by 0.3 so that the height check means something: the tick must bring the body back to
    // the agent's height.
    worker->transform().setPosition(MainScene::SpawnPoint + glm::vec3(0, 0.3f, 0));
    scene.Tick(kDt);
    const glm::vec3 body = worker->transform().position();
    EXPECT_NEAR(body.y, worker->agent->nextPosition().y, 1e-5f);
    EXPECT_NEAR(body.x, worker->anim->rootPosition().x, 1e-5f);
    EXPECT_NEAR(body.z, worker->anim->rootPosition().z, 1e-5f);
}

TEST_F(NewWorld, RemovingWorkersLeavesOnlyTheArrivedOnes) {
    Factory& factory = *world.factories[0];
    // Sets seven arrived workers directly. With the two hires the factory holds nine, and removal
    // must take off just the two walkers.
    factory.workers.setCurrent(7);
    engine::Ref<Worker> a = Hire(factory, MainScene::SpawnPoint);
    engine::Ref<Worker> b = Hire(factory, MainScene::SpawnPoint);
    factory.RemoveWorkers();
    EXPECT_EQ(factory.workersOnTheirWay(), 0);
    EXPECT_EQ(factory.allWorkers(), 7);
    // The counts are right as soon as RemoveWorkers returns, but the objects are looked at only
    // after a tick.
    scene.Tick(kDt);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_EQ(factory.workerParent->childCount(), 0u);
}

TEST_F(NewWorld, ResetReturnsAFactoryToItsStartingState) {
    Factory& factory = *world.factories[0];
    ASSERT_TRUE(factory.SetLevel(2));
    factory.workers.setCurrent(12);
    engine::Ref<Worker> walking = Hire(factory, MainScene::SpawnPoint);
    factory.ResetFactory(false);
    // Reset goes back to the locked level, even for factory zero, which a new game starts at level
    // 0.
    EXPECT_EQ(factory.level, -1);
    EXPECT_EQ(factory.workers.current(), 0);
    EXPECT_EQ(factory.workers.capacity(), 250);
    EXPECT_EQ(factory.visualLevel(), 0);
    EXPECT_EQ(factory.workersOnTheirWay(), 0);
    scene.Tick(kDt);
    EXPECT_FALSE(walking);
}

TEST_F(FactoryRules, SetLevelFollowsTheTableAndRefusesBeyondIt) {
    Factory& factory = *factories[0];
    // Exactly three parts, so that index 2 is the last and the clamp is reached at level 2.
    factory.visualLevels.clear();
    for (int i = 0; i < 3; ++i) {
        factory.visualLevels.emplace_back(&scene.CreateGameObject("part"));
    }
    EXPECT_TRUE(factory.IncrementLevel());
    EXPECT_EQ(factory.level, 1);
    EXPECT_EQ(factory.visualLevel(), 2);
    EXPECT_EQ(factory.workers.capacity(), 2000) << "the row's capacity, no bonus yet";
    EXPECT_TRUE(factory.IncrementLevel());
    EXPECT_EQ(factory.visualLevel(), 2) << "clamped to the last part";
    EXPECT_FALSE(factory.IncrementLevel()) << "the table has three rows";
    // SetLevel does not accept the locked level; ResetFactory is what leads back to it. Both
    // refused calls must leave level and capacity as they were.
    EXPECT_FALSE(factory.SetLevel(-1));
    EXPECT_EQ(factory.level, 2);
    EXPECT_EQ(factory.workers.capacity(), 20000000);
}

TEST_F(FactoryRules, CapacityAvailableNeverGoesNegative) {
    Factory& factory = *factories[0];
    factory.workers.setCurrent(30);
    factory.InformWorkerOnWay();
    // Lowering the capacity cuts the arrived count from 30 to 20. The walker makes 21, and 20 - 21
    // = -1 is reported as 0.
    factory.workers.setCapacity(20);
    EXPECT_EQ(factory.capacityAvailable(), 0);
    EXPECT_EQ(factory.allWorkers(), 21);
}

TEST_F(FactoryRules, AnArrivalWithNobodyOnTheWayIsIgnored) {
    int rateChanges = 0;
    auto counting = IdleManager::OnEarningsRateChanged.Subscribe([&] { ++rateChanges; });
    // An arrival must be matched by an earlier InformWorkerOnWay. Without one it neither adds a
    // worker nor raises the rate event.
    factories[0]->InformWorkerArrived();
    IdleManager::OnEarningsRateChanged.Unsubscribe(counting);
    EXPECT_EQ(factories[0]->workers.current(), 0);
    EXPECT_EQ(rateChanges, 0);
}

TEST_F(FactoryRules, VisualLevelsAreCumulativeAndClamped) {
    Factory& factory = *factories[0];
    for (int i = 0; i < 3; ++i) {
        factory.visualLevels.emplace_back(&scene.CreateGameObject("part"));
    }
    // Level n shows parts 0 to n. With three parts, 7 is held at 2, and -1 hides them all.
    factory.setVisualLevel(7);
    EXPECT_EQ(factory.visualLevel(), 2);
    EXPECT_TRUE(Shown(factory, 0) && Shown(factory, 1) && Shown(factory, 2));
    factory.setVisualLevel(-1);
    EXPECT_FALSE(Shown(factory, 0) || Shown(factory, 1) || Shown(factory, 2));
}

TEST_F(FactoryRules, TheTentsVisualLevelFollowsItsBonuses) {
    for (int i = 0; i < 4; ++i) {
        tent->visualLevels.emplace_back(&scene.CreateGameObject("part"));
    }
    tent->RecalculateRates(250.0, 1.0);
    EXPECT_EQ(tent->visualLevel(), 2);
    // The first argument adds to 25 places: 25 + 250 = 275, and further down 25 + 1.5 = 26.5, cut
    // to 26.
    EXPECT_EQ(static_cast<double>(*tent->workers.capacity()), 275.0);
    tent->RecalculateRates(99.0, 1.0);
    EXPECT_EQ(tent->visualLevel(), 0);
    tent->RecalculateRates(1.5, 3.0);
    EXPECT_EQ(static_cast<double>(*tent->workers.capacity()), 26.0) << "truncated";
    EXPECT_NEAR(static_cast<double>(tent->workers.rateOfChange()), 1.5, 1e-15);
}

TEST(AnimatorActivityEvents, SetTheNamedTriggerOnTheCharacter) {
    engine::Scene scene;
    auto& character = scene.CreateGameObject("character").AddComponent<engine::Animator>();
    auto& listener = scene.CreateGameObject("rig").AddComponent<AnimatorActivityEventListener>();
    // The listener sits on another object than the animator, so it reaches the character through
    // this pointer alone.
    listener.characterController = &character;
    EXPECT_TRUE(listener.OnAnimationEvent({0.5f, "OnSetTrigger", "Cheer"}));
    EXPECT_TRUE(character.IsTriggerSet("Cheer"));
    // The event's function name decides whether it is handled; a name the listener does not know
    // returns false.
    EXPECT_FALSE(listener.OnAnimationEvent({0.5f, "OnFire", ""}));
}
