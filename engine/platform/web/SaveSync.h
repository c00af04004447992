#pragma once

namespace engine {

// A browser keeps files only in memory; the page's start-up mounts the save folder on
// IndexedDB (before main runs) and these copy it back there. One copy runs at a time: a
// request made while one runs starts another once it ends.

// Copies the save folder to IndexedDB now.
void SyncSavesNow();
// Copies it when the held store has written anything since the last copy (after every
// save, at the end of the frame that saved).
void SyncSavesIfChanged();

}  // namespace engine
