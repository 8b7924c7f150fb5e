/*
 * Exercises event dispatch through plain tokens and through the owning Subscription. Handlers
 * record their calls in a vector or a counter, so the tests can compare order and number after
 * each Invoke. The cases also change the handler list during a dispatch and destroy event and
 * subscription in either order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Event.h"

namespace {

using engine::Event;
using engine::Subscription;

TEST(Event, HandlersRunInSubscriptionOrderAndTokensUnsubscribe) {
    Event<int> event;
    std::vector<int> calls;
    event.Subscribe([&](int v) { calls.push_back(v * 10 + 1); });
    auto second = event.Subscribe([&](int v) { calls.push_back(v * 10 + 2); });
    event.Subscribe([&](int v) { calls.push_back(v * 10 + 3); });
    event.Invoke(1);
    event.Unsubscribe(second);
    event.Invoke(2);
    // Each handler appends v * 10 plus its own digit, so Invoke(1) gives 11, 12, 13 and Invoke(2),
    // without the second handler, gives 21 and 23.
    EXPECT_EQ(calls, (std::vector<int>{11, 12, 13, 21, 23}));
}

TEST(Event, HandlerMayRemoveItselfOrALaterHandlerDuringDispatch) {
    Event<> event;
    std::vector<int> calls;
    // Declared before the handlers because the first one captures both by reference and reads them
    // only when it runs, after later has been assigned.
    engine::EventToken first = 0, later = 0;
    first = event.Subscribe([&] {
        calls.push_back(1);
        event.Unsubscribe(first);
        event.Unsubscribe(later);
    });
    event.Subscribe([&] {
        calls.push_back(2);
        event.Subscribe([&] { calls.push_back(9); });  // waits for the next dispatch
    });
    later = event.Subscribe([&] { calls.push_back(3); });
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    calls.clear();
    event.Invoke();
    // The handler added by the first dispatch supplies the 9. This dispatch adds another, which
    // must not run yet, so there is only one 9.
    EXPECT_EQ(calls, (std::vector<int>{2, 9}));
}

TEST(Event, SubscriptionOutlivingItsEventIsHarmless) {
    Subscription<> subscription;
    {
        auto event = std::make_unique<Event<>>();
        subscription = Subscription<>(*event, [] {});
        EXPECT_TRUE(subscription.Active());
    }
    EXPECT_FALSE(subscription.Active());
    subscription.Reset();  // must not touch the freed event
}

TEST(Event, SubscriptionUnsubscribesWhenItGoes) {
    Event<> event;
    int calls = 0;
    {
        Subscription<> subscription(event, [&] { ++calls; });
        event.Invoke();
    }
    event.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(event.Count(), 0u);
}

}  // namespace
