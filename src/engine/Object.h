#pragma once
// Base of everything the scene can destroy, and the reference that outlives it safely.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// Shared between an object and every Ref to it; flips once, when the object is really gone.
struct Liveness {
    bool alive = true;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint64_t InstanceId() const { return instanceId; }
    const std::shared_ptr<Liveness>& LivenessToken() const { return liveness; }
    // True between Destroy() and the end of the frame, when the object is removed.
    bool IsDestroyPending() const { return destroyPending; }

    std::string name;

protected:
    void MarkDead() { liveness->alive = false; }
    friend class Scene;
    friend class GameObject;
    bool destroyPending = false;

private:
    uint64_t instanceId;
    std::shared_ptr<Liveness> liveness;
};

// A reference that reads as empty once its target has been destroyed. Cheap to copy; never dangles.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) { Reset(other.Get()); }

    void Reset(T* target = nullptr) {
        ptr = target;
        life = target ? static_cast<const Object*>(target)->LivenessToken() : nullptr;
    }
    T* Get() const { return (ptr && life && life->alive) ? ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

private:
    T* ptr = nullptr;
    std::shared_ptr<Liveness> life;
};

}  // namespace engine
