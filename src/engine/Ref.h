#pragma once
// A reference to a scene object that reads as empty once its target has been destroyed. Kept apart from
// Object.h so a header that only holds Ref members needs nothing of the object system.
#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine {

class Object;

// Shared between an object and every Ref to it; flips once, when the object is really gone.
struct Liveness {
    bool alive = true;
};

// The liveness token of an object; defined in Object.h, which every type a Ref points to derives from.
inline const std::shared_ptr<Liveness>& LivenessOf(const Object& object);

// Cheap to copy; never dangles.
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
        life = target ? engine::LivenessOf(*target) : nullptr;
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
