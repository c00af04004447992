#pragma once

namespace engine {

// The signals that ask a running game to end: SIGTERM (a shutdown, a service manager),
// SIGINT (Ctrl+C) and SIGHUP (the terminal was closed). Once Install has run, they no
// longer end the process on the spot: the front end sees requested() between frames, saves
// as it does when the player quits, and returns from main. A second signal of the same kind
// ends the process at once, as if nothing were installed: a game stuck while saving can
// still be stopped (the store keeps the last whole save).
//
// The handler only records the signal; everything else happens on the main thread.
class StopSignals {
public:
    // Installs the handlers; running it again changes nothing.
    static void Install();
    // A stop signal has arrived since Install (or Reset).
    static bool requested();
    // The number of the first stop signal received; 0 when none.
    static int received();
    // Its name for a message ("SIGTERM"); empty when none.
    static const char* receivedName();
    // Forgets a received signal and installs the handlers again (tests).
    static void Reset();
};

}  // namespace engine
