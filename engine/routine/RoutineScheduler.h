#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/routine/Routine.h"

namespace engine {

class Component;

// Runs the timed routines of one scene. Every routine belongs to a component; the owner's
// deactivation or destruction ends it (Component takes care of calling StopAllOwnedBy).
// Routines started while others resume run up to their first suspension at once and are
// resumed from the next frame on. Stopping never runs more of a routine's body.
class RoutineScheduler {
public:
    ~RoutineScheduler();

    RoutineHandle Start(Routine routine, Component* owner);
    // Ends the routine; a no-op for a handle that already ended.
    void Stop(RoutineHandle handle);
    void StopAllOwnedBy(const Component* owner);
    bool IsRunning(RoutineHandle handle) const;

    // The routines phase of a frame: resumes every routine whose wait is over.
    void ResumeDue(double now, int frame);

    std::size_t count() const;

    // The earliest scene time at which a routine waiting on seconds is due; none when no
    // routine waits on time. A wait begun in the current frame is never due before the
    // next frame, whatever its deadline.
    std::optional<double> NextDeadline() const;
    // Some routine resumes in the next frame whatever the time: it waits on NextFrame.
    bool HasFrameWaits() const;

private:
    struct Entry {
        Routine::Handle handle;
        Component* owner;
        std::uint64_t id;
        bool stopped;
        bool countedFrameWait;  // in _frameWaits
    };
    void Resume(std::size_t index);
    void Recount(Entry& entry);
    void Compact();

    std::vector<Entry> _entries;
    std::uint64_t _nextId = 1;
    std::uint64_t _runningId = 0;  // the routine whose body is executing, if any
    int _walkDepth = 0;
    // Routines that resume next frame whatever the time, kept up to date as routines start,
    // resume and stop: drivers ask after every frame.
    int _frameWaits = 0;
};

}  // namespace engine
