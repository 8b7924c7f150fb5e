#pragma once
// A multicast event: handlers run in subscription order; a token unsubscribes.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

using EventToken = uint64_t;  // 0 is never a valid token

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    // A copy gets the handlers but its own lifetime token: subscriptions stay with the original.
    Event(const Event& other) : handlers(other.handlers), nextToken(other.nextToken) {}
    Event& operator=(const Event& other) {
        if (this != &other) {
            handlers = other.handlers;
            nextToken = other.nextToken;
        }
        return *this;
    }
    ~Event() { *alive = false; }

    // Read by Subscription so it never touches an event that has gone with its owner.
    std::weak_ptr<bool> LifetimeToken() const { return alive; }

    EventToken Subscribe(Handler handler) {
        EventToken token = nextToken++;
        handlers.push_back({token, std::move(handler)});
        return token;
    }

    // Safe during dispatch: a handler removed mid-dispatch is not called afterwards.
    void Unsubscribe(EventToken token) {
        for (auto& entry : handlers) {
            if (entry.token == token) {
                entry.token = 0;
                needsCompaction = true;
            }
        }
        if (dispatchDepth == 0) Compact();
    }

    void Clear() {
        for (auto& entry : handlers) entry.token = 0;
        needsCompaction = true;
        if (dispatchDepth == 0) Compact();
    }

    // Handlers subscribed during the dispatch wait for the next one.
    void Invoke(Args... args) {
        ++dispatchDepth;
        const size_t count = handlers.size();
        for (size_t i = 0; i < count; ++i) {
            if (handlers[i].token == 0) continue;
            Handler handler = handlers[i].handler;  // copy: the vector may grow during the call
            handler(args...);
        }
        if (--dispatchDepth == 0 && needsCompaction) Compact();
    }

    size_t Count() const {
        return static_cast<size_t>(std::count_if(handlers.begin(), handlers.end(),
                                                 [](const Entry& e) { return e.token != 0; }));
    }

private:
    struct Entry {
        EventToken token;
        Handler handler;
    };

    void Compact() {
        std::erase_if(handlers, [](const Entry& e) { return e.token == 0; });
        needsCompaction = false;
    }

    std::vector<Entry> handlers;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    EventToken nextToken = 1;
    int dispatchDepth = 0;
    bool needsCompaction = false;
};

// Unsubscribes on destruction; for components that listen while enabled. Safe whichever of the
// event and the subscription goes first.
template <class... Args>
class Subscription {
public:
    Subscription() = default;
    Subscription(Event<Args...>& event, typename Event<Args...>::Handler handler)
        : source(&event), sourceAlive(event.LifetimeToken()), token(event.Subscribe(std::move(handler))) {}
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& other) noexcept { *this = std::move(other); }
    Subscription& operator=(Subscription&& other) noexcept {
        Reset();
        source = std::exchange(other.source, nullptr);
        sourceAlive = std::move(other.sourceAlive);
        token = std::exchange(other.token, 0);
        return *this;
    }
    ~Subscription() { Reset(); }
    void Reset() {
        auto alive = sourceAlive.lock();
        if (source && token && alive && *alive) source->Unsubscribe(token);
        source = nullptr;
        sourceAlive.reset();
        token = 0;
    }
    bool Active() const {
        auto alive = sourceAlive.lock();
        return source && alive && *alive;
    }

private:
    Event<Args...>* source = nullptr;
    std::weak_ptr<bool> sourceAlive;
    EventToken token = 0;
};

}  // namespace engine
