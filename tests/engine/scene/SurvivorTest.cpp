/*
 * Moves a marked object and its children from one scene to another, destroys the first scene, and
 * checks that their components go on working in the second. The state is set up in the old scene:
 * an agent with a speed, an animator with a controller and a running tween. The system counts are
 * then compared on both sides of the move, and six seconds of ticks show the effects.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ParticleSimulation.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60.0f;

void AddGround(Scene& scene) {
    auto& ground = scene.CreateGameObject("ground");
    ground.AddComponent<NavMeshSurface>();
    auto& box = ground.AddComponent<BoxCollider>();
    // The box is 1 high and centred at -0.5, so its top lies at y = 0. It reaches 20 units each
    // way in x and z, which covers both the start at z = -10 and the destination at z = 10.
    box.center = {0, -0.5f, 0};
    box.size = {40, 1, 40};
    ASSERT_TRUE(NavigationSystem::Of(scene).BuildNavMesh());
}

}  // namespace

// A survivor's agent, animator, particles and tweens used to stay behind in the old scene's systems
// (as pointers that outlive that scene): they now walk, play and move on in the next one.
TEST(SceneChange, SurvivorsTakeTheirAgentsAnimatorsAndTweensAlong) {
    auto old = std::make_unique<Scene>();
    AddGround(*old);
    auto& keeper = old->CreateGameObject("keeper");
    keeper.transform().setPosition({0, 0, -10});
    // Only the parent is marked; the walker and the marker are created under it and must come
    // along as its children.
    old->MarkToSurviveSceneChange(keeper);
    auto& walker = old->CreateGameObject("walker", &keeper.transform());
    NavMeshAgent& agent = walker.AddComponent<NavMeshAgent>();
    agent.speed = 5.0f;
    ASSERT_TRUE(agent.isOnNavMesh());
    auto controller = std::make_shared<AnimatorController>();
    controller->states = {{"Walk", 1.0f, true, 0.0f, {}, ""}};
    controller->defaultState = "Walk";
    Animator& animator = keeper.AddComponent<Animator>();
    animator.controller = controller;
    Transform& marker = old->CreateGameObject("marker", &keeper.transform()).transform();
    marker.gameObject().AddComponent<ParticleSystem>();
    old->tweens().MoveLocal(marker, {0, 3, 0}, 1.0f);
    old->Tick(kDt);
    ASSERT_TRUE(agent.SetDestination({0, 0, 10}));

    auto next = std::make_unique<Scene>();
    old->MoveSurvivorsTo(*next);
    EXPECT_EQ(NavigationSystem::Of(*old).agentCount(), 0u);
    EXPECT_EQ(old->GetOrCreateSystem<AnimationSystem>(SystemSlot::Animation).animatorCount(), 0u);
    EXPECT_EQ(old->tweens().count(), 0u);
    EXPECT_EQ(ParticleSimulation::Of(*old).systemCount(), 0u);
    // The old scene goes before the next one is ticked, so nothing that follows can lean on its
    // systems.
    old.reset();
    EXPECT_EQ(ParticleSimulation::Of(*next).systemCount(), 1u);

    EXPECT_EQ(next->GetOrCreateSystem<AnimationSystem>(SystemSlot::Animation).animatorCount(), 1u);
    EXPECT_EQ(next->tweens().count(), 1u);
    EXPECT_FALSE(agent.isOnNavMesh()) << "no mesh in the next scene yet";
    AddGround(*next);
    // The agent itself is not touched here: building the mesh is enough to put it back on one.
    EXPECT_TRUE(agent.isOnNavMesh());
    const float before = animator.normalizedTime();
    // Six seconds leave room for the 20 unit walk, which takes at least 4 s at speed 5, and for
    // the tween of 1 s.
    for (int frame = 0; frame < 6 * 60; ++frame) {
        next->Tick(kDt);
    }
    EXPECT_NE(animator.normalizedTime(), before) << "the animator plays on";
    EXPECT_NEAR(marker.localPosition().y, 3.0f, 1e-5f) << "the tween ran to its end";
    EXPECT_LT(glm::distance(walker.transform().position(), glm::vec3(0, 0, 10)), 0.3f)
        << "the destination was kept";
}
