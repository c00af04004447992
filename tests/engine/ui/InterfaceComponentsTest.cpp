/*
 * Checks that interface components store what they are given and limit what is out of range. Each
 * test builds its own Scene, writes through the setters and reads back through the getters; just
 * the fill tween needs Ticks, as it calls setFillAmount over several frames. Steps build on the
 * values left by the ones before, such as the 0 that a NaN must not replace.
 */
#include <gtest/gtest.h>

#include "engine/debug/Log.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RoundedImage.h"
#include "engine/ui/Text.h"

using namespace engine;

TEST(InterfaceComponents, LabelsAndImagesHoldWhatTheyAreGiven) {
    Scene scene;
    auto& object = scene.CreateGameObject("label");
    auto& text = object.AddComponent<Text>();
    EXPECT_EQ(text.colour(), glm::vec4(1.0f));
    text.setText("Upgrade");
    text.setColour({1, 0, 0, 1});
    EXPECT_EQ(text.text(), "Upgrade");
    EXPECT_EQ(text.colour(), glm::vec4(1, 0, 0, 1));

    auto& image = object.AddComponent<Image>();
    image.setSprite("coin");
    EXPECT_EQ(image.sprite(), "coin");
    // Text and Image share the object but not the colour: the red given to the text leaves the
    // image white.
    EXPECT_EQ(image.colour(), glm::vec4(1.0f));
}

TEST(InterfaceComponents, FillAmountStaysBetweenEmptyAndFull) {
    Scene scene;
    auto& bar = scene.CreateGameObject("bar").AddComponent<RoundedImage>();
    EXPECT_EQ(bar.fillAmount(), 1.0f);
    bar.setFillAmount(0.25f);
    EXPECT_EQ(bar.fillAmount(), 0.25f);
    bar.setFillAmount(1.7f);
    EXPECT_EQ(bar.fillAmount(), 1.0f);
    bar.setFillAmount(-3.0f);
    EXPECT_EQ(bar.fillAmount(), 0.0f);
    {
        ScopedLogCapture log;
        bar.setFillAmount(std::nanf(""));
        EXPECT_TRUE(log.Contains("Fill amount of 'bar' is not a number"));
    }
    EXPECT_EQ(bar.fillAmount(), 0.0f);

    // An overshooting fill tween never reads past full.
    scene.tweens()
        .To<float>([&bar] { return bar.fillAmount(); }, [&bar](float v) { bar.setFillAmount(v); },
                   1.0f, 0.3f, &bar)
        .setEase(Ease::OutBack);
    // The tween takes about 18 of these 30 frames; the others show that the value stays at full
    // afterwards.
    for (int frame = 0; frame < 30; ++frame) {
        scene.Tick(1.0f / 60.0f);
        ASSERT_LE(bar.fillAmount(), 1.0f);
    }
    EXPECT_EQ(bar.fillAmount(), 1.0f);
}

TEST(InterfaceComponents, RectTransformPlacesByAnchoredPosition) {
    Scene scene;
    auto& canvas = scene.CreateGameObject<RectTransform>("canvas");
    auto& button = scene.CreateGameObject<RectTransform>("button", &canvas.transform());
    auto* rect = dynamic_cast<RectTransform*>(&button.transform());
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->parent(), &canvas.transform());

    // The depth goes in first, to show that the anchored position writes x and y and leaves z at
    // 5.
    rect->setLocalPosition({0, 0, 5});
    rect->setAnchoredPosition({30, -40});
    EXPECT_EQ(rect->localPosition(), glm::vec3(30, -40, 5));
    EXPECT_EQ(rect->anchoredPosition(), glm::vec2(30, -40));
    // A negative extent becomes 0 on its own axis; the width keeps its 200.
    rect->setSize({200, -10});
    EXPECT_EQ(rect->size(), glm::vec2(200, 0));
}
