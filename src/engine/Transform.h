#pragma once
// Position, rotation and scale of a game object, relative to its parent.
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner; }

    // Local state, relative to the parent (or the world at the root).
    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

    // World state, derived through the parents.
    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& world);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& world);
    glm::vec3 LossyScale() const;
    glm::mat4 LocalToWorld() const;
    glm::mat4 WorldToLocal() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const;

    glm::vec3 Forward() const;  // +Z of the object in world space
    glm::vec3 Right() const;    // +X
    glm::vec3 Up() const;       // +Y
    void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = {0, 1, 0});
    // Turns about a local axis by degrees.
    void RotateLocal(const glm::vec3& localAxis, float degrees);

    // Hierarchy. keepWorld keeps the world pose; otherwise the local values are kept.
    Transform* Parent() const { return parent; }
    void SetParent(Transform* newParent, bool keepWorld = true);
    const std::vector<Transform*>& Children() const { return children; }
    size_t ChildCount() const { return children.size(); }
    Transform* GetChild(size_t index) const { return index < children.size() ? children[index] : nullptr; }
    bool IsChildOf(const Transform& ancestor) const;

private:
    GameObject* owner;
    Transform* parent = nullptr;
    std::vector<Transform*> children;
};

// Rotation that looks along forward with the given up (the +Z axis maps to forward).
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = {0, 1, 0});

}  // namespace engine
