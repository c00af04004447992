#pragma once

namespace engine {

// How often the front end presents frames: a target frame rate (frames per second; -1 lets
// the platform choose) and the vertical-sync count (0: do not wait for the vertical blank,
// 1: present on every blank, 2: every second one). The game sets them at start; the window
// reads them when it paces its loop. A headless run ignores them.
class FramePacing {
public:
    static int targetFrameRate() { return _targetFrameRate; }
    static void setTargetFrameRate(int framesPerSecond) { _targetFrameRate = framesPerSecond; }
    static int vSyncCount() { return _vSyncCount; }
    static void setVSyncCount(int count) { _vSyncCount = count < 0 ? 0 : count; }

private:
    static inline int _targetFrameRate = -1;
    static inline int _vSyncCount = 1;
};

}  // namespace engine
