/*
 * Checks how an Event behaves when its subscriber list changes: with nobody subscribed, while a
 * raise is running, and after a subscribing component is destroyed. Callbacks capture the event
 * and their handles by reference, so they can edit the list from inside Raise, and local counters
 * show which of them ran.
 */
#include <gtest/gtest.h>

#include "engine/event/Event.h"
#include "engine/scene/Scene.h"

using namespace engine;

TEST(Events, RaiseWithNoSubscriberDoesNothing) {
    Event event;
    event.Raise();
    EXPECT_EQ(event.subscriberCount(), 0u);
}

TEST(Events, ChangesDuringARaiseAreSafe) {
    Event event;
    int first = 0, second = 0, late = 0;
    // Declared ahead of the first callback, which captures it by reference, and filled in before
    // Raise reads it.
    Event::Subscription secondSubscription;
    event.Subscribe([&] {
        ++first;
        event.Unsubscribe(secondSubscription);  // removed before its turn: not called
        event.Subscribe([&] { ++late; });       // called from the next raise on
    });
    secondSubscription = event.Subscribe([&] { ++second; });
    event.Raise();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(late, 0);
    event.Raise();
    // The second raise subscribes another late callback, but only the one from the first raise
    // runs.
    EXPECT_EQ(late, 1);
}

TEST(Events, CallbackMayUnsubscribeItself) {
    Event event;
    int calls = 0;
    Event::Subscription self;
    self = event.Subscribe([&] {
        ++calls;
        event.Unsubscribe(self);
    });
    event.Raise();
    event.Raise();
    EXPECT_EQ(calls, 1);
}

TEST(Events, ComponentSubscriptionsDropWhenItIsDestroyed) {
    Scene scene;
    auto& object = scene.CreateGameObject("listener");
    auto& listener = object.AddComponent<Component>();
    Event event;
    int calls = 0;
    event.Subscribe(&listener, [&] { ++calls; });
    event.Raise();
    scene.Destroy(&object);
    scene.Tick(0.1f);
    event.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(event.subscriberCount(), 0u);
}
