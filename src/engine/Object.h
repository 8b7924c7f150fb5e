#pragma once
// Base of everything the scene can destroy; Ref.h holds the reference that outlives it safely.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Ref.h"

namespace engine {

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

inline const std::shared_ptr<Liveness>& LivenessOf(const Object& object) { return object.LivenessToken(); }

}  // namespace engine
