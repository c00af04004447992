/*
 * Tests the audio mixer by itself, then the player that gives it voices for the AudioSource
 * components of a scene. The mixer tests add short constant clips, pull frames and compare single
 * samples, so each expected value can be worked out by hand. The player tests change a source or
 * its object, call Sync and then look at the number of playing voices or at the mixed output.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/AudioMixer.h"
#include "engine/anim/AudioSource.h"
#include "engine/anim/AudioSourcePlayer.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// At this low rate one frame lasts a millisecond, and clips of a few frames are enough.
constexpr int kRate = 1000;

// A clip of `frames` frames of 0.5 on the left and -0.25 on the right.
AudioClip Constant(std::size_t frames) {
    AudioClip clip;
    clip.sampleRate = kRate;
    for (std::size_t i = 0; i < frames; ++i) {
        // Samples are interleaved with the left one first, so frame n starts at index 2n and a
        // clip of 3 frames holds 6 floats.
        clip.stereo.push_back(0.5f);
        clip.stereo.push_back(-0.25f);
    }
    return clip;
}

std::vector<float> Pull(AudioMixer& mixer, std::size_t frames) {
    // Filled with 9 so that a sample Mix fails to write shows up: silence has to be written as 0.
    std::vector<float> out(frames * 2, 9.0f);
    mixer.Mix(out.data(), frames);
    return out;
}

}  // namespace

TEST(AudioMixer, PlaysAVoiceAtItsVolumeUntilItsClipEnds) {
    AudioMixer mixer(kRate);
    mixer.AddClip("beep", Constant(3));
    const AudioMixer::Voice voice = mixer.Play("beep", 0.5f, false);
    ASSERT_NE(voice, 0u);
    const std::vector<float> out = Pull(mixer, 5);
    // The sample 0.5 at volume 0.5 gives 0.25, and the mixer's output is the tanh of that.
    EXPECT_NEAR(out[0], std::tanh(0.25f), 1e-6f);
    EXPECT_NEAR(out[1], std::tanh(-0.125f), 1e-6f);
    EXPECT_NEAR(out[4], std::tanh(0.25f), 1e-6f);  // the third frame
    EXPECT_EQ(out[6], 0.0f) << "silence after the clip";
    EXPECT_FALSE(mixer.IsPlaying(voice));
}

TEST(AudioMixer, LoopsStopsAndIgnoresUnknownClips) {
    AudioMixer mixer(kRate);
    mixer.AddClip("hum", Constant(2));
    const AudioMixer::Voice voice = mixer.Play("hum", 1.0f, true);
    const std::vector<float> out = Pull(mixer, 7);
    // Index 12 is the left sample of the seventh frame. Three passes of the two-frame clip fill
    // six frames, so this one opens the fourth pass.
    EXPECT_NEAR(out[12], std::tanh(0.5f), 1e-6f) << "still sounding after three loops";
    EXPECT_TRUE(mixer.IsPlaying(voice));
    mixer.Stop(voice);
    EXPECT_EQ(Pull(mixer, 1)[0], 0.0f);
    EXPECT_EQ(mixer.Play("missing", 1.0f, false), 0u);
}

TEST(AudioMixer, ResamplesClipsToItsRate) {
    AudioMixer mixer(2 * kRate);
    mixer.AddClip("beep", Constant(10));
    mixer.Play("beep", 1.0f, false);
    const std::vector<float> out = Pull(mixer, 24);
    // Ten frames at 1000 a second fill 20 frames at 2000, so frame 19 is the last to sound and
    // frame 20 is silent.
    EXPECT_NE(out[2 * 19], 0.0f) << "twice the frames at twice the rate";
    EXPECT_EQ(out[2 * 20], 0.0f);
}

TEST(AudioSourcePlayer, GivesPlayingSourcesAVoiceAndSilencesStoppedAndDeadOnes) {
    Scene scene;
    AudioMixer mixer(kRate);
    mixer.AddClip("music", Constant(100));
    AudioSourcePlayer player(mixer);
    auto& object = scene.CreateGameObject("Music");
    auto& source = object.AddComponent<AudioSource>();
    source.clip = "music";
    source.loop = true;
    player.Sync(scene);
    EXPECT_EQ(mixer.playingCount(), 0u) << "not played yet";

    source.Play();
    player.Sync(scene);
    EXPECT_EQ(mixer.playingCount(), 1u);
    player.Sync(scene);
    EXPECT_EQ(mixer.playingCount(), 1u) << "one voice per playing source";
    std::vector<float> out(2 * 5);
    mixer.Mix(out.data(), 5);
    source.Play();  // again, while it plays: from the start
    player.Sync(scene);
    EXPECT_EQ(mixer.playingCount(), 1u);
    source.mute = true;
    player.Sync(scene);
    mixer.Mix(out.data(), 1);
    EXPECT_EQ(out[0], 0.0f) << "muted, still playing";
    EXPECT_EQ(mixer.playingCount(), 1u);
    source.mute = false;

    source.Stop();
    player.Sync(scene);
    EXPECT_EQ(mixer.playingCount(), 0u);

    source.Play();
    player.Sync(scene);
    // Both object and source refer to what is destroyed here, so neither is used again below.
    scene.Destroy(&object);
    scene.Tick(0.1f);
    player.Sync(scene);
    EXPECT_EQ(mixer.playingCount(), 0u) << "a destroyed source falls silent";
}

// The player looks the sources up again only when the scene's objects change: a source made
// or shown since its last look is heard at the next one.
TEST(AudioSourcePlayer, HearsSourcesMadeOrShownSinceItsLastLook) {
    Scene scene;
    AudioMixer mixer(kRate);
    mixer.AddClip("music", Constant(100));
    AudioSourcePlayer player(mixer);
    auto& hidden = scene.CreateGameObject("Hidden");
    auto& later = hidden.AddComponent<AudioSource>();
    later.clip = "music";
    hidden.SetActive(false);
    // This first look has to happen before the changes below. Without it, the next Sync would be
    // the first and would not show that later changes are noticed.
    player.Sync(scene);

    auto& object = scene.CreateGameObject("Made");
    auto& made = object.AddComponent<AudioSource>();
    made.clip = "music";
    made.Play();
    player.Sync(scene);
    EXPECT_EQ(mixer.playingCount(), 1u) << "made since the last look";

    hidden.SetActive(true);
    later.Play();
    player.Sync(scene);
    // Nothing has been mixed in this test, so the first voice has not run out and the count covers
    // both sources.
    EXPECT_EQ(mixer.playingCount(), 2u) << "shown since the last look";
}
