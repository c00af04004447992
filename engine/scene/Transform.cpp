#include "engine/scene/Transform.h"

#include <algorithm>
#include <cassert>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

Transform::~Transform() = default;

glm::mat4 Transform::localToWorldMatrix() const {
    glm::mat4 local = glm::translate(glm::mat4(1.0f), _localPosition) *
                      glm::mat4_cast(_localRotation) * glm::scale(glm::mat4(1.0f), _localScale);
    return _parent ? _parent->localToWorldMatrix() * local : local;
}

glm::vec3 Transform::position() const {
    return _parent ? _parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::setPosition(glm::vec3 position) {
    _localPosition = _parent ? _parent->InverseTransformPoint(position) : position;
    OnLocalPoseChanged();
}

glm::quat Transform::rotation() const {
    return _parent ? _parent->rotation() * _localRotation : _localRotation;
}

void Transform::setRotation(glm::quat rotation) {
    _localRotation =
        glm::normalize(_parent ? glm::inverse(_parent->rotation()) * rotation : rotation);
    OnLocalPoseChanged();
}

glm::vec3 Transform::lossyScale() const {
    return _parent ? _parent->lossyScale() * _localScale : _localScale;
}

glm::vec3 Transform::TransformPoint(glm::vec3 point) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(point, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 point) const {
    return glm::vec3(glm::inverse(localToWorldMatrix()) * glm::vec4(point, 1.0f));
}

std::vector<Transform*>& Transform::Siblings() const {
    return _parent ? _parent->_children : scene()._rootTransforms;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    assert(parent != this && !(parent && parent->IsChildOf(this)) &&
           "SetParent would make a cycle");
    if (parent == _parent) {
        SetAsLastSibling();  // reports the change itself
        return;
    }
    const glm::vec3 worldPosition = position();
    const glm::quat worldRotation = rotation();
    const glm::vec3 worldScale = lossyScale();

    auto& oldSiblings = Siblings();
    oldSiblings.erase(std::remove(oldSiblings.begin(), oldSiblings.end(), this), oldSiblings.end());
    _parent = parent;
    Siblings().push_back(this);

    if (worldPositionStays) {
        setPosition(worldPosition);
        setRotation(worldRotation);
        const glm::vec3 parentScale = _parent ? _parent->lossyScale() : glm::vec3(1.0f);
        _localScale = worldScale / parentScale;
    }
    OnHierarchyChanged();
    scene().RefreshActivation(gameObject());
}

int Transform::GetSiblingIndex() const {
    const auto& siblings = Siblings();
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& siblings = Siblings();
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    if (index < 0 || index > static_cast<int>(siblings.size())) {
        index = static_cast<int>(siblings.size());
    }
    siblings.insert(siblings.begin() + index, this);
    OnHierarchyChanged();
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->_parent) {
        if (t == ancestor) {
            return true;
        }
    }
    return false;
}

Transform* Transform::Find(const std::string& name) const {
    for (Transform* child : _children) {
        if (child->gameObject().name() == name) {
            return child;
        }
        if (Transform* found = child->Find(name)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace engine
