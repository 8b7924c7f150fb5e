#pragma once
// A multicast event: handlers run in subscription order; a token unsubscribes.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

using EventToken = uint64_t;  // 0 is never a valid token

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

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
    EventToken nextToken = 1;
    int dispatchDepth = 0;
    bool needsCompaction = false;
};

// Unsubscribes on destruction; for components that listen while enabled.
template <class... Args>
class Subscription {
public:
    Subscription() = default;
    Subscription(Event<Args...>& event, typename Event<Args...>::Handler handler)
        : source(&event), token(event.Subscribe(std::move(handler))) {}
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& other) noexcept { *this = std::move(other); }
    Subscription& operator=(Subscription&& other) noexcept {
        Reset();
        source = std::exchange(other.source, nullptr);
        token = std::exchange(other.token, 0);
        return *this;
    }
    ~Subscription() { Reset(); }
    void Reset() {
        if (source && token) source->Unsubscribe(token);
        source = nullptr;
        token = 0;
    }
    bool Active() const { return source != nullptr; }

private:
    Event<Args...>* source = nullptr;
    EventToken token = 0;
};

}  // namespace engine
