/*
 * Holds the current providers in one static set and fills an empty slot with a local provider when
 * its accessor is first called. InstallLocal and Reset both go through Install, which flushes the
 * outgoing set before replacing it. Flush reaches analytics and social only.
 */
#include "engine/services/Services.h"

#include "engine/services/LocalAdMediation.h"
#include "engine/services/LocalAnalytics.h"
#include "engine/services/LocalHaptics.h"
#include "engine/services/LocalSocialSdk.h"
#include "engine/services/LocalTrackingPrompt.h"
#include "engine/services/ServiceCallbacks.h"

namespace engine {

namespace {

Services::Set& Installed() {
    static Services::Set set;
    return set;
}

// Stores the new provider in the slot, so later calls return the same object and its state. The
// reference is valid until that slot is replaced.
template <class Interface, class Local>
Interface& OrLocal(std::unique_ptr<Interface>& slot) {
    if (!slot) {
        slot = std::make_unique<Local>();
    }
    return *slot;
}

}  // namespace

void Services::Install(Set set) {
    Set& installed = Installed();
    // Must come before the assignment, because Flush works on whatever set is installed at that
    // moment.
    Flush();
    installed = std::move(set);
}

void Services::InstallLocal(const std::filesystem::path& dataFolder) {
    Set set;
    set.ads = std::make_unique<LocalAdMediation>();
    set.analytics = std::make_unique<LocalAnalytics>(
        dataFolder.empty() ? std::filesystem::path() : dataFolder / kAnalyticsFile);
    set.social = std::make_unique<LocalSocialSdk>(dataFolder.empty() ? std::filesystem::path()
                                                                     : dataFolder / kSocialFile);
    set.haptics = std::make_unique<LocalHaptics>();
    set.tracking = std::make_unique<LocalTrackingPrompt>();
    Install(std::move(set));
}

void Services::Reset() {
    // The queue is separate from the providers, so replacing them alone would leave their
    // callbacks pending.
    ServiceCallbacks::Clear();
    Install(Set{});
}

AdMediation& Services::ads() {
    return OrLocal<AdMediation, LocalAdMediation>(Installed().ads);
}
Analytics& Services::analytics() {
    return OrLocal<Analytics, LocalAnalytics>(Installed().analytics);
}
SocialSdk& Services::social() {
    return OrLocal<SocialSdk, LocalSocialSdk>(Installed().social);
}
Haptics& Services::haptics() {
    return OrLocal<Haptics, LocalHaptics>(Installed().haptics);
}
TrackingPrompt& Services::tracking() {
    return OrLocal<TrackingPrompt, LocalTrackingPrompt>(Installed().tracking);
}

void Services::Flush() {
    Set& installed = Installed();
    // An empty slot has nothing batched, so it is skipped rather than filled through the accessor.
    if (installed.analytics) {
        installed.analytics->Flush();
    }
    if (installed.social) {
        installed.social->Flush();
    }
}

HapticPulse PulseOf(HapticPattern pattern) {
    switch (pattern) {
        case HapticPattern::Light:
            return {0.3f, 20};
        case HapticPattern::Medium:
            return {0.6f, 35};
        case HapticPattern::Heavy:
            return {1.0f, 50};
    }
    // Reached only by a value outside the enum, which gives a pulse of no strength and no length.
    return {0.0f, 0};
}

}  // namespace engine
