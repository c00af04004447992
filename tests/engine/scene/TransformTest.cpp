/*
 * Compares the world pose that a Transform reports with one multiplied out from local values,
 * after changes at different levels of a parent chain. A table of reads and a table of changes are
 * combined, so each of the 5 reads meets each of the 9 changes. For every pair a new chain is
 * built, one part of the leaf's pose is read, the change is made, and then position, point
 * conversions, heading and scale are checked.
 */
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// The world matrix composed from scratch up the parent chain, with no cache involved.
glm::mat4 Composed(const Transform& t) {
    // Scale applies first, then rotation, then translation, since the rightmost matrix meets the
    // point first. Another order would let the scale or rotation alter the object's own offset.
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), t.localPosition()) *
                            glm::mat4_cast(t.localRotation()) *
                            glm::scale(glm::mat4(1.0f), t.localScale());
    // The parent's matrix goes on the left, as the local one maps into the parent's space. A root
    // ends the recursion.
    return t.parent() ? Composed(*t.parent()) * local : local;
}

void ExpectNear(glm::vec3 a, glm::vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

}  // namespace

// A root, its child and grandchild, and another root to move the child under.
struct Chain {
    // The scene must stay the first member: members are initialised in the order of declaration,
    // and the references below are made from it, each parent before its child.
    Scene scene;
    Transform& root = scene.CreateGameObject("root").transform();
    Transform& middle = scene.CreateGameObject("middle", &root).transform();
    Transform& leaf = scene.CreateGameObject("leaf", &middle).transform();
    Transform& other = scene.CreateGameObject("other").transform();

    Chain() {
        // With the leaf off its parent's origin, turning or growing an ancestor also moves it.
        // When the root grows to 2, for instance, the leaf goes from (1, 2, 3) to (2, 4, 6).
        leaf.setLocalPosition({1, 2, 3});
        other.setPosition({-4, 0, 9});
        other.setRotation(glm::angleAxis(0.7f, glm::vec3(0, 1, 0)));
    }
};

// Each change anywhere up the chain reaches a grandchild whose world pose was read (and
// cached) just before, whichever part of it was read: each part is cached on its own.
TEST(Transforms, CachedWorldPoseFollowsEveryChangeUpTheChain) {
    const std::pair<const char*, std::function<void(const Transform&)>> reads[] = {
        {"position read before", [](const Transform& t) { (void)t.position(); }},
        {"heading read before", [](const Transform& t) { (void)t.forward(); }},
        {"scale read before", [](const Transform& t) { (void)t.lossyScale(); }},
        {"matrix read before", [](const Transform& t) { (void)t.localToWorldMatrix(); }},
        {"inverse read before", [](const Transform& t) { (void)t.InverseTransformPoint({}); }},
    };
    // The flag of SetParent picks what survives the move: with false the local pose stays and the
    // world pose follows the new parent, with true the world pose is to stay.
    const std::pair<const char*, std::function<void(Chain&)>> changes[] = {
        {"root moves",
         [](Chain& c) {
             c.root.setPosition({5, 0, -2});
         }},
        {"root turns",
         [](Chain& c) { c.root.setRotation(glm::angleAxis(1.1f, glm::vec3(0, 1, 0))); }},
        {"root grows",
         [](Chain& c) {
             c.root.setLocalScale({2, 2, 2});
         }},
        {"middle moves locally",
         [](Chain& c) {
             c.middle.setLocalPosition({0, 1, 0});
         }},
        {"middle turns locally",
         [](Chain& c) { c.middle.setLocalRotation(glm::angleAxis(-0.4f, glm::vec3(1, 0, 0))); }},
        {"leaf moves in the world",
         [](Chain& c) {
             c.leaf.setPosition({7, 7, 7});
         }},
        {"middle changes parent", [](Chain& c) { c.middle.SetParent(&c.other, false); }},
        {"middle changes parent keeping its pose",
         [](Chain& c) { c.middle.SetParent(&c.other, true); }},
        {"middle goes to the root", [](Chain& c) { c.middle.SetParent(nullptr, true); }},
    };
    for (const auto& [read, readPart] : reads) {
        for (const auto& [what, change] : changes) {
            SCOPED_TRACE(std::string(what) + ", " + read);
            // A chain used for an earlier pair would already have other parts read, which could
            // hide a stale one.
            Chain chain;
            readPart(chain.leaf);  // cached now
            change(chain);
            const Transform& leaf = chain.leaf;
            const glm::mat4 expected = Composed(leaf);
            // glm stores matrices by column, and the fourth column holds the translation.
            ExpectNear(leaf.position(), glm::vec3(expected[3]));
            ExpectNear(leaf.TransformPoint({0, 0, 1}), glm::vec3(expected * glm::vec4(0, 0, 1, 1)));
            // A round trip: the local point (1, 1, 1) is taken to the world by the reference
            // matrix and must come back as itself.
            ExpectNear(leaf.InverseTransformPoint(glm::vec3(expected * glm::vec4(1, 1, 1, 1))),
                       glm::vec3(1, 1, 1));
            // A w of 0 keeps the translation out of a direction, and normalising removes the
            // scale, which is 2 after the root has grown.
            ExpectNear(leaf.forward(), glm::normalize(glm::vec3(expected * glm::vec4(0, 0, 1, 0))));
            // The length of each of the first three columns is the scale along that axis, as
            // rotation leaves lengths alone.
            ExpectNear(leaf.lossyScale(), glm::vec3(glm::length(glm::vec3(expected[0])),
                                                    glm::length(glm::vec3(expected[1])),
                                                    glm::length(glm::vec3(expected[2]))));
        }
    }
}
