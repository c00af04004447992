#include "engine/routine/RoutineScheduler.h"

#include <algorithm>

#include "engine/scene/Component.h"
#include "engine/scene/HookFault.h"
#include "engine/time/Time.h"

namespace engine {

// A wait ends on the first frame at or after its deadline; the tolerance absorbs the
// rounding of summed single-precision frame times so a 0.1 s wait at 60 frames per second
// does not slip by a frame.
constexpr double kDeadlineTolerance = 1e-6;

void Wait::await_suspend(Routine::Handle handle) const noexcept {
    auto& promise = handle.promise();
    promise.waitKind = Routine::WaitKind::Seconds;
    promise.resumeAt = Time::time() + seconds;
    promise.afterFrame = Time::frameCount();  // never the frame it was started in
}

void NextFrame::await_suspend(Routine::Handle handle) const noexcept {
    auto& promise = handle.promise();
    promise.waitKind = Routine::WaitKind::Frame;
    promise.afterFrame = Time::frameCount();
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& entry : _entries) {
        if (entry.handle) {
            entry.handle.destroy();
        }
    }
}

RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner) {
    if (!routine.valid()) {
        return {};
    }
    _entries.push_back(Entry{routine.Detach(), owner, _nextId++, false, false});
    const RoutineHandle handle{_entries.back().id};
    Recount(_entries.back());
    Resume(_entries.size() - 1);
    Compact();
    return handle;  // a handle to a routine that already finished is harmless
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!handle) {
        return;
    }
    for (auto& entry : _entries) {
        if (entry.id == handle.id) {
            entry.stopped = true;
            Recount(entry);
        }
    }
    Compact();
}

void RoutineScheduler::StopAllOwnedBy(const Component* owner) {
    for (auto& entry : _entries) {
        if (entry.owner == owner) {
            entry.stopped = true;
            Recount(entry);
        }
    }
    Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return handle && std::any_of(_entries.begin(), _entries.end(), [&](const Entry& entry) {
               return entry.id == handle.id && !entry.stopped && entry.handle &&
                      !entry.handle.done();
           });
}

void RoutineScheduler::ResumeDue(double now, int frame) {
    ++_walkDepth;
    // Routines started during this walk are appended and wait for the next frame.
    const std::size_t count = _entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = _entries[i];
        if (entry.stopped || !entry.handle || entry.handle.done()) {
            continue;
        }
        const auto& promise = entry.handle.promise();
        const bool due =
            (promise.waitKind == Routine::WaitKind::Seconds && frame > promise.afterFrame &&
             now + kDeadlineTolerance >= promise.resumeAt) ||
            (promise.waitKind == Routine::WaitKind::Frame && frame > promise.afterFrame) ||
            promise.waitKind == Routine::WaitKind::None;
        if (due) {
            Resume(i);
        }
    }
    --_walkDepth;
    Compact();
}

std::size_t RoutineScheduler::count() const {
    return static_cast<std::size_t>(
        std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return !e.stopped; }));
}

std::optional<double> RoutineScheduler::NextDeadline() const {
    std::optional<double> earliest;
    for (const Entry& entry : _entries) {
        if (entry.stopped || !entry.handle || entry.handle.done()) {
            continue;
        }
        const auto& promise = entry.handle.promise();
        if (promise.waitKind == Routine::WaitKind::Seconds &&
            (!earliest || promise.resumeAt < *earliest)) {
            earliest = promise.resumeAt;
        }
    }
    return earliest;
}

bool RoutineScheduler::HasFrameWaits() const {
    return _frameWaits > 0;
}

// A routine's wait changes only while its body runs (Resume) and it leaves the count when it
// stops; each entry remembers whether it is counted, so a routine that stops itself from its
// own body is taken off once.
void RoutineScheduler::Recount(Entry& entry) {
    const bool waitsOnFrame = !entry.stopped && entry.handle && !entry.handle.done() &&
                              entry.handle.promise().waitKind != Routine::WaitKind::Seconds;
    if (waitsOnFrame != entry.countedFrameWait) {
        _frameWaits += waitsOnFrame ? 1 : -1;
        entry.countedFrameWait = waitsOnFrame;
    }
}

void RoutineScheduler::Resume(std::size_t index) {
    // The vector may grow while the body runs (it can start routines), so the entry is
    // looked up by index again afterwards.
    Routine::Handle handle = _entries[index].handle;  // resume() is not const everywhere
    const std::uint64_t previous = std::exchange(_runningId, _entries[index].id);
    ++_walkDepth;
    handle.resume();
    --_walkDepth;
    _runningId = previous;
    Entry& entry = _entries[index];
    if (handle.done()) {
        if (auto failure = handle.promise().failure) {
            // The routine ends here; its owner and the other routines go on.
            ReportHookFault("Routine", entry.owner, failure);
        }
        entry.stopped = true;
    }
    Recount(entry);
}

void RoutineScheduler::Compact() {
    if (_walkDepth > 0) {
        return;  // entries are removed once no walk or body is on the stack
    }
    auto end = std::remove_if(_entries.begin(), _entries.end(), [](Entry& entry) {
        if (entry.stopped) {
            if (entry.handle) {
                entry.handle.destroy();
            }
            return true;
        }
        return false;
    });
    _entries.erase(end, _entries.end());
}

}  // namespace engine
