/*
 * Numbers objects from one process-wide counter and flips their shared liveness token on
 * destruction.
 */
#include "engine/Object.h"

namespace engine {

namespace {
uint64_t nextInstanceId = 1;
}

Object::Object() : instanceId(nextInstanceId++), liveness(std::make_shared<Liveness>()) {}

Object::~Object() { liveness->alive = false; }

}  // namespace engine
