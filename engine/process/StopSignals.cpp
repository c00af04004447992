/*
 * Turns the first SIGTERM, SIGINT or SIGHUP into a number the main thread can poll; later signals
 * leave it in place until Reset clears it.
 */
#include "engine/process/StopSignals.h"

#include <csignal>

namespace engine {

namespace {

// A handler may write this type while the code it interrupted reads it. 0 can mean none, as no
// signal has that number.
volatile std::sig_atomic_t gReceived = 0;

constexpr int kStopSignals[] = {SIGTERM, SIGINT, SIGHUP};

extern "C" void OnStopSignal(int signal) {
    if (gReceived == 0) {
        gReceived = signal;
    }
}

}  // namespace

void StopSignals::Install() {
    for (const int signal : kStopSignals) {
        struct sigaction action {};
        action.sa_handler = OnStopSignal;
        sigemptyset(&action.sa_mask);
        // One-shot: the second signal takes the default action and ends the process.
        action.sa_flags = SA_RESETHAND;
        sigaction(signal, &action, nullptr);
    }
}

bool StopSignals::requested() {
    return gReceived != 0;
}

int StopSignals::received() {
    return gReceived;
}

const char* StopSignals::receivedName() {
    switch (gReceived) {
        case SIGTERM:
            return "SIGTERM";
        case SIGINT:
            return "SIGINT";
        case SIGHUP:
            return "SIGHUP";
        default:
            return "";
    }
}

void StopSignals::Reset() {
    // Cleared before the handlers return, so a signal caught by them is kept, not wiped.
    gReceived = 0;
    Install();
}

}  // namespace engine
