#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

// Position, rotation and scale of a game object relative to its parent, and the object's
// place in the hierarchy (parent, ordered children). Conventions: left-handed, y up,
// z forward; forward() is rotation * (0, 0, 1).
//
// The world pose is cached: a change of the local values or of the parent marks this
// transform and its descendants stale, and the next world read recomputes it from the
// parent's (itself cached). Reading the world pose of an object that does not move costs
// nothing more than reading a field.
class Transform : public Component {
public:
    ~Transform() override;

    glm::vec3 localPosition() const { return _localPosition; }
    void setLocalPosition(glm::vec3 position) {
        _localPosition = position;
        MarkWorldStale();
        OnLocalPoseChanged();
    }
    glm::quat localRotation() const { return _localRotation; }
    void setLocalRotation(glm::quat rotation) {
        _localRotation = glm::normalize(rotation);
        MarkWorldStale();
        OnLocalPoseChanged();
    }
    glm::vec3 localScale() const { return _localScale; }
    void setLocalScale(glm::vec3 scale) {
        _localScale = scale;
        MarkWorldStale();
        OnLocalPoseChanged();
    }

    glm::vec3 position() const;
    void setPosition(glm::vec3 position);
    glm::quat rotation() const;
    void setRotation(glm::quat rotation);
    // World scale, ignoring any skew the hierarchy may introduce.
    glm::vec3 lossyScale() const;

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    glm::mat4 localToWorldMatrix() const { return World().matrix; }
    glm::vec3 TransformPoint(glm::vec3 point) const;
    glm::vec3 InverseTransformPoint(glm::vec3 point) const;
    glm::vec3 TransformDirection(glm::vec3 direction) const { return rotation() * direction; }

    Transform* parent() const { return _parent; }
    // Reparents this transform (nullptr: to the scene root). With worldPositionStays the
    // world pose is kept and the local values change; otherwise the local values are kept.
    // The transform becomes the last child of its new parent.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    std::size_t childCount() const { return _children.size(); }
    Transform* GetChild(std::size_t index) const { return _children.at(index); }
    const std::vector<Transform*>& children() const { return _children; }
    // Index among the parent's children (or among the scene's root objects).
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(-1); }
    bool IsChildOf(const Transform* ancestor) const;
    // The first descendant with this name, searched depth first; nullptr when none.
    Transform* Find(const std::string& name) const;

protected:
    // Called after the local position, rotation or scale was written, and after the
    // transform moved in the hierarchy (new parent or new sibling index). Interface
    // rectangles mark their cached placement stale here; plain transforms do nothing.
    virtual void OnLocalPoseChanged() {}
    virtual void OnHierarchyChanged() {}

private:
    friend class Scene;
    std::vector<Transform*>& Siblings() const;

    struct WorldPose {
        glm::mat4 matrix{1.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 lossyScale{1.0f};
    };
    // Invariant: a stale transform has only stale descendants, so marking stops at the
    // first one that already is, and a fresh one has only fresh ancestors.
    void MarkWorldStale();
    const WorldPose& World() const;
    const glm::mat4& WorldToLocal() const;

    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    mutable WorldPose _world;
    mutable glm::mat4 _worldToLocal{1.0f};
    mutable bool _worldStale = true;
    mutable bool _worldToLocalStale = true;
};

}  // namespace engine
