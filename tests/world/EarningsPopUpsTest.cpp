/*
 * Drives a fixed pool of world texts that rise over a position for a while and then become free
 * again. Show takes a free text, or returns false when the pool is used up or an earlier text is
 * still close to the same spot. scene.Tick moves the texts and ends them.
 */
#include <gtest/gtest.h>

#include "engine/render/WorldText.h"
#include "engine/scene/Scene.h"
#include "world/EarningsPopUps.h"

using namespace game;

namespace {

class EarningsPopUpsTest : public testing::Test {
protected:
    void SetUp() override {
        auto& object = scene.CreateGameObject("Pop-Ups");
        engine::Scene::ConstructionScope construction(scene);
        popUps = &object.AddComponent<EarningsPopUps>();
        for (auto& slot : popUps->texts) {
            slot = &scene.CreateGameObject("Text", &object.transform())
                        .AddComponent<engine::WorldText>();
        }
    }
    engine::Scene scene;
    EarningsPopUps* popUps = nullptr;
};

TEST_F(EarningsPopUpsTest, ShowsAtMostThePoolAndNeverTwoFreshOnesOverOneFactory) {
    EXPECT_TRUE(popUps->Show({0, 0, 0}, "+1.00/sec"));
    EXPECT_FALSE(popUps->Show({0, 0, 0}, "+1.00/sec")) << "the first has not risen clear yet";
    // Starts at 1 because one text is showing already. Places 10 units apart keep the spacing rule
    // out of the way, so the pool size alone decides.
    for (std::size_t i = 1; i < EarningsPopUps::Capacity; ++i) {
        EXPECT_TRUE(popUps->Show({10.0f * static_cast<float>(i), 0, 0}, "+1.00/sec"));
    }
    EXPECT_EQ(popUps->showing(), EarningsPopUps::Capacity);
    EXPECT_FALSE(popUps->Show({-50, 0, 0}, "+1.00/sec")) << "capped: nothing more on screen";

    scene.Tick(EarningsPopUps::Spacing + 0.01f);
    EXPECT_EQ(popUps->showing(), EarningsPopUps::Capacity);
    const engine::WorldText& first = *popUps->texts[0];
    EXPECT_GT(first.transform().position().y, EarningsPopUps::StartHeight) << "it rises";
}

TEST_F(EarningsPopUpsTest, OneLongFrameEndsThemAllAndFreesThePool) {
    popUps->Show({0, 0, 0}, "+2.50/sec");
    scene.Tick(0.1f);
    EXPECT_EQ(popUps->texts[0]->text(), "+2.50/sec");
    // With the 0.1 s before it, this one step runs past the text's lifetime.
    scene.Tick(EarningsPopUps::Seconds);
    EXPECT_EQ(popUps->showing(), 0u);
    EXPECT_TRUE(popUps->texts[0]->text().empty()) << "an idle text draws nothing";
    EXPECT_TRUE(popUps->Show({0, 0, 0}, "+2.50/sec"));
}

}  // namespace
