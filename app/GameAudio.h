#pragma once

#include "engine/anim/AudioMixer.h"

// Fills the mixer with the game's clips: the desktop's freedesktop sound theme where it
// has a fitting sound, sounds made here otherwise, and a music loop made here. A file
// that is missing falls back to a made sound, so the game never lacks a clip.
void LoadGameAudio(engine::AudioMixer& mixer);
