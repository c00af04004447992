/*
 * Checks the fill range of images and the tweens that move interface properties. Both tests build
 * a Scene, add components to its objects and step it by hand in frames of 1/60 s, so the results
 * depend on the number of Ticks and not on the clock. Values are read while a tween runs and again
 * once its time has passed, when they have to sit exactly on the target.
 */
#include <gtest/gtest.h>

#include "engine/debug/Log.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RoundedImage.h"
#include "engine/ui/UITweens.h"

using namespace engine;

TEST(Image, FillAmountStaysBetweenEmptyAndFull) {
    Scene scene;
    auto& bar = scene.CreateGameObject("bar").AddComponent<RoundedImage>();
    EXPECT_EQ(bar.fillAmount(), 1.0f);
    EXPECT_EQ(bar.fillMethod(), FillMethod::Horizontal);
    bar.setFillAmount(0.25f);
    EXPECT_EQ(bar.fillAmount(), 0.25f);
    bar.setFillAmount(1.7f);
    EXPECT_EQ(bar.fillAmount(), 1.0f);
    bar.setFillAmount(-3.0f);
    EXPECT_EQ(bar.fillAmount(), 0.0f);
    {
        ScopedLogCapture log;
        // Every comparison with NaN is false, so a range check alone would not bring it into 0..1.
        // It is reported instead, and the 0 set before stays.
        bar.setFillAmount(std::nanf(""));
        EXPECT_TRUE(log.Contains("Fill amount of 'bar' is not a number"));
    }
    EXPECT_EQ(bar.fillAmount(), 0.0f);

    // An overshooting fill tween never reads past full.
    scene.tweens()
        .To<float>([&bar] { return bar.fillAmount(); }, [&bar](float v) { bar.setFillAmount(v); },
                   1.0f, 0.3f, &bar)
        .setEase(Ease::OutBack);
    // 30 frames make 0.5 s, past the 0.3 s of the tween, so the value read after the loop is the
    // settled one.
    for (int frame = 0; frame < 30; ++frame) {
        scene.Tick(1.0f / 60.0f);
        ASSERT_LE(bar.fillAmount(), 1.0f);
    }
    EXPECT_EQ(bar.fillAmount(), 1.0f);

    auto& image = scene.CreateGameObject("coin").AddComponent<Image>();
    EXPECT_EQ(image.fillMethod(), FillMethod::None);
    image.setSprite("coin");
    EXPECT_EQ(image.sprite(), "coin");
    EXPECT_EQ(image.colour(), glm::vec4(1.0f));
}

TEST(UITweens, AnimateInterfacePropertiesFromWhereTheyAre) {
    Scene scene;
    auto& object = scene.CreateGameObject<RectTransform>("badge");
    auto& rect = static_cast<RectTransform&>(object.transform());
    auto& image = object.AddComponent<Image>();
    auto& group = object.AddComponent<CanvasGroup>();
    rect.setAnchoredPosition({10, 20});
    UITweens::AnchorPosY(rect, 50, 0.5f);
    UITweens::Alpha(group, 0.0f, 0.5f);
    UITweens::Colour(image, {1, 0, 0, 1}, 0.5f).setEase(Ease::Linear);
    image.setFillMethod(FillMethod::Radial360);
    UITweens::Fill(image, 0.0f, 0.5f);
    // 15 frames are 0.25 s, half the duration. Green runs linearly from 1 to 0 and so is at 0.5;
    // one frame moves it by about 0.033, more than the tolerance.
    for (int frame = 0; frame < 15; ++frame) {
        scene.Tick(1.0f / 60.0f);
    }
    EXPECT_EQ(rect.anchoredPosition().x, 10.0f) << "y only";
    EXPECT_GT(rect.anchoredPosition().y, 20.0f);
    EXPECT_LT(rect.anchoredPosition().y, 50.0f);
    EXPECT_NEAR(image.colour().g, 0.5f, 0.02f);
    for (int frame = 0; frame < 20; ++frame) {
        scene.Tick(1.0f / 60.0f);
    }
    EXPECT_EQ(rect.anchoredPosition(), glm::vec2(10, 50));
    EXPECT_EQ(group.alpha(), 0.0f);
    EXPECT_EQ(image.fillAmount(), 0.0f);
    EXPECT_EQ(image.colour(), glm::vec4(1, 0, 0, 1));
}
