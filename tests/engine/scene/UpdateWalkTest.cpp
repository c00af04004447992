#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/ExecutionOrder.h"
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

namespace {
// Three classes that run before, among and after the others.
class Early : public Switcher {};
class Later : public Switcher {};
}  // namespace

// Components made and destroyed every frame, at the front, middle and back of the walk and
// among hidden ones, leave every other component its call in its turn, once.
TEST(UpdateWalk, ComponentsComingAndGoingEveryFrameLeaveTheOthersTheirTurn) {
    ExecutionOrder::Set<Early>(-10);
    ExecutionOrder::Set<Later>(10);
    Scene scene;
    struct Made {
        int order;
        std::string name;
        Switcher* component;
    };
    std::vector<Made> alive;  // in creation order
    int made = 0;
    auto make = [&](int order) {
        std::string name = "c";
        name += std::to_string(made++);
        auto& object = scene.CreateGameObject(name);
        Switcher* component = order < 0   ? &object.AddComponent<Early>()
                              : order > 0 ? static_cast<Switcher*>(&object.AddComponent<Later>())
                                          : &object.AddComponent<Switcher>();
        component->name = name;
        alive.push_back({order, name, component});
    };
    for (int i = 0; i < 6; ++i) {
        make((i % 3 - 1) * 10);
        scene.CreateGameObject("hidden").AddComponent<Switcher>().gameObject().SetActive(false);
    }
    for (int frame = 0; frame < 12; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        make((frame % 3 - 1) * 10);                           // a newcomer somewhere in the walk
        const std::size_t gone = (frame * 7) % alive.size();  // and one leaves
        scene.Destroy(&alive[gone].component->gameObject());
        alive.erase(alive.begin() + static_cast<std::ptrdiff_t>(gone));

        std::vector<Made> expected = alive;
        std::stable_sort(expected.begin(), expected.end(),
                         [](const Made& a, const Made& b) { return a.order < b.order; });
        std::vector<std::string> walk;
        for (const char* hook : {".Update", ".LateUpdate"}) {
            for (const Made& m : expected) {
                walk.push_back(m.name + hook);
            }
        }
        calls.clear();
        scene.Tick(0.016f);
        EXPECT_EQ(calls, walk);
    }
}
