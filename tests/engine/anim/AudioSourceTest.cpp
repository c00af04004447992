/*
 * Steps one AudioSource through scene ticks and checks volume limits, clip end, looping, restarts
 * and the effect of its object's active flag. The source keeps its own time against clipLength, so
 * no mixer or clip data is needed.
 */
#include <gtest/gtest.h>

#include "engine/anim/AudioSource.h"
#include "engine/scene/Scene.h"

namespace {

constexpr float kDt = 0.25f;

}  // namespace

TEST(AudioSource, PlaysForItsClipOrLoopsAndStopsWhenSwitchedOff) {
    engine::Scene scene;
    auto& object = scene.CreateGameObject("Speaker");
    auto& source = object.AddComponent<engine::AudioSource>();
    source.clipLength = 1.0f;
    source.setVolume(3.0f);
    EXPECT_EQ(source.volume(), 1.0f);
    source.setVolume(-1.0f);
    EXPECT_EQ(source.volume(), 0.0f);

    source.Play();
    const auto serial = source.playSerial();
    scene.Tick(kDt);
    scene.Tick(kDt);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.5f);
    // Five ticks in all make 1.25 s, past the 1 s clip.
    for (int i = 0; i < 3; ++i) {
        scene.Tick(kDt);
    }
    EXPECT_FALSE(source.isPlaying()) << "a clip that does not loop ends";

    source.loop = true;
    source.Play();
    EXPECT_NE(source.playSerial(), serial) << "every Play restarts the clip";
    for (int i = 0; i < 5; ++i) {
        scene.Tick(kDt);
    }
    EXPECT_TRUE(source.isPlaying());
    // Five ticks give 1.25 s, which wraps to 0.25.
    EXPECT_FLOAT_EQ(source.time(), 0.25f);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());

    source.Play();
    object.SetActive(false);
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    EXPECT_FALSE(source.isPlaying()) << "an inactive source does not play";
    source.playOnAwake = true;
    // Activation starts the source through playOnAwake; the Play refused while inactive is not
    // what starts it.
    object.SetActive(true);
    EXPECT_TRUE(source.isPlaying());
}
