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
// The world pose is cached part by part (position, rotation, scale, matrix): a change of
// the local values or of the parent marks every part of this transform and its descendants
// stale, and the next read of a part recomputes just that part from the parent's (itself
// cached). Reading the world pose of an object that does not move costs nothing more than
// reading a field, and an object that walks and turns every frame (its position and
// heading read back each time) never builds its matrix unless the matrix is asked for.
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

    glm::mat4 localToWorldMatrix() const { return WorldMatrix(); }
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
    // An interface rectangle (a RectTransform): the interface code walks its trees often
    // enough that a dynamic_cast per node shows (engine/ui/RectTransform.h has AsRect).
    bool isRect() const { return _isRect; }

protected:
    bool _isRect = false;  // set by RectTransform's constructor

    // Called after the local position, rotation or scale was written, and after the
    // transform moved in the hierarchy (new parent or new sibling index). Interface
    // rectangles mark their cached placement stale here; plain transforms do nothing.
    virtual void OnLocalPoseChanged() {}
    virtual void OnHierarchyChanged() {}

private:
    friend class Scene;
    std::vector<Transform*>& Siblings() const;

    // The cached parts of the world pose; a set bit marks a part to recompute.
    enum StalePart : unsigned char {
        StalePosition = 1,
        StaleRotation = 2,
        StaleScale = 4,
        StaleMatrix = 8,
        StaleInverse = 16,  // the inverse of the matrix; stale whenever the matrix is
        StaleAll = 31,
    };
    // Invariant: a part is computed only from parts of the parent that are fresh at the
    // time, so a transform with every part stale has only such descendants, and marking
    // stops at the first one that already is.
    void MarkWorldStale();
    const glm::mat4& WorldMatrix() const;
    const glm::mat4& WorldToLocal() const;
    // The local matrix: translation * rotation * scale.
    glm::mat4 LocalMatrix() const;

    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    mutable glm::mat4 _worldMatrix{1.0f};
    mutable glm::mat4 _worldToLocal{1.0f};
    mutable glm::quat _worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 _worldPosition{0.0f};
    mutable glm::vec3 _worldScale{1.0f};
    mutable unsigned char _stale = StaleAll;
};

}  // namespace engine
