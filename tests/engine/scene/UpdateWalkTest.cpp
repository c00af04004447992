#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"

using namespace engine;

namespace {

std::vector<std::string> calls;

// Records its Update and LateUpdate; its Update may switch another component or object.
class Switcher : public Component {
public:
    std::string name;
    Component* enable = nullptr;
    Component* disable = nullptr;
    GameObject* activate = nullptr;
    void Update() override {
        calls.push_back(name + ".Update");
        if (enable) {
            enable->setEnabled(true);
        }
        if (disable) {
            disable->setEnabled(false);
        }
        if (activate) {
            activate->SetActive(true);
        }
        enable = disable = nullptr;
        activate = nullptr;
    }
    void LateUpdate() override { calls.push_back(name + ".LateUpdate"); }
};

Switcher& Add(Scene& scene, const std::string& name) {
    auto& switcher = scene.CreateGameObject(name).AddComponent<Switcher>();
    switcher.name = name;
    return switcher;
}

}  // namespace

// A hook that switches a component on or off (or shows an object) changes the rest of the
// same walk, in either direction, as a walk over every component would.
TEST(UpdateWalk, ASwitchByAnEarlierHookCountsForTheRestOfTheSameFrame) {
    Scene scene;
    Switcher& first = Add(scene, "first");
    Switcher& second = Add(scene, "second");
    Switcher& third = Add(scene, "third");
    Switcher& fourth = Add(scene, "fourth");
    scene.Tick(0.016f);  // all start
    second.setEnabled(false);
    fourth.gameObject().SetActive(false);
    scene.Tick(0.016f);

    calls.clear();
    first.disable = &third;
    first.enable = &second;
    first.activate = &fourth.gameObject();
    scene.Tick(0.016f);
    const std::vector<std::string> expected{"first.Update",      "second.Update",
                                            "fourth.Update",     "first.LateUpdate",
                                            "second.LateUpdate", "fourth.LateUpdate"};
    EXPECT_EQ(calls, expected);

    calls.clear();
    scene.Tick(0.016f);
    const std::vector<std::string> next{"first.Update",      "second.Update",
                                        "fourth.Update",     "first.LateUpdate",
                                        "second.LateUpdate", "fourth.LateUpdate"};
    EXPECT_EQ(calls, next);
}

namespace {
class LateOnly : public Component {
public:
    int lateUpdates = 0;
    void LateUpdate() override { ++lateUpdates; }
};
class Silent : public Component {};
}  // namespace

// A class with one hook of its own keeps it every frame while the list changes around it;
// one with none costs nothing and is never missed.
TEST(UpdateWalk, AComponentWithOnlyOneHookKeepsItAsTheListChanges) {
    Scene scene;
    auto& late = scene.CreateGameObject("late").AddComponent<LateOnly>();
    scene.CreateGameObject("silent").AddComponent<Silent>();
    for (int frame = 0; frame < 10; ++frame) {
        scene.Tick(0.016f);
        scene.CreateGameObject("more").AddComponent<Silent>();  // the list changes each frame
    }
    EXPECT_EQ(late.lateUpdates, 10);
}
