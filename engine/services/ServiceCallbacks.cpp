/*
 * Keeps one process-wide list of pending callbacks, each with a due time on the queue's own clock
 * and a posting number. Post only appends; Pump moves the clock forward, then picks, removes and
 * runs one due entry at a time until none is left. Clear empties the list but leaves the clock and
 * the numbering as they are.
 */
#include "engine/services/ServiceCallbacks.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

namespace {

struct Pending {
    double dueAt;
    std::uint64_t order;
    std::function<void()> callback;
};

struct Queue {
    std::vector<Pending> pending;
    double now = 0.0;
    std::uint64_t nextOrder = 0;
};

Queue& TheQueue() {
    static Queue queue;
    return queue;
}

}  // namespace

void ServiceCallbacks::Post(std::function<void()> callback, double delaySeconds) {
    Queue& queue = TheQueue();
    // At clock time 10, a delay of 2 is due at 12; a negative delay counts as 0.
    queue.pending.push_back(
        Pending{queue.now + std::max(0.0, delaySeconds), queue.nextOrder++, std::move(callback)});
}

void ServiceCallbacks::Pump(double unscaledSeconds, const Runner& run) {
    Queue& queue = TheQueue();
    queue.now += std::max(0.0, unscaledSeconds);
    // One callback at a time: each may post more, and those that are due run in this pump.
    for (;;) {
        auto due = queue.pending.end();
        for (auto it = queue.pending.begin(); it != queue.pending.end(); ++it) {
            // At time 4, entries due at 3 (order 5), 2 (order 7) and 2 (order 6) run as 6, 7, 5.
            if (it->dueAt <= queue.now && (due == queue.pending.end() || it->dueAt < due->dueAt ||
                                           (it->dueAt == due->dueAt && it->order < due->order))) {
                due = it;
            }
        }
        if (due == queue.pending.end()) {
            return;
        }
        // Taken out of the list before it runs, since the callback may post or clear and so
        // invalidate `due`.
        std::function<void()> callback = std::move(due->callback);
        queue.pending.erase(due);
        if (run) {
            run(callback);
        } else {
            callback();
        }
    }
}

double ServiceCallbacks::now() {
    return TheQueue().now;
}

std::size_t ServiceCallbacks::pendingCount() {
    return TheQueue().pending.size();
}

std::optional<double> ServiceCallbacks::NextDueIn() {
    const Queue& queue = TheQueue();
    std::optional<double> earliest;
    for (const Pending& pending : queue.pending) {
        const double in = std::max(0.0, pending.dueAt - queue.now);
        if (!earliest || in < *earliest) {
            earliest = in;
        }
    }
    return earliest;
}

void ServiceCallbacks::Clear() {
    TheQueue().pending.clear();
}

}  // namespace engine
