#include "engine/scene/Transform.h"

#include <algorithm>
#include <cassert>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

Transform::~Transform() = default;

void Transform::MarkWorldStale() {
    if (_worldStale) {
        return;
    }
    _worldStale = true;
    _worldToLocalStale = true;
    for (Transform* child : _children) {
        child->MarkWorldStale();
    }
}

const Transform::WorldPose& Transform::World() const {
    if (_worldStale) {
        const glm::mat4 local = glm::translate(glm::mat4(1.0f), _localPosition) *
                                glm::mat4_cast(_localRotation) *
                                glm::scale(glm::mat4(1.0f), _localScale);
        if (_parent) {
            const WorldPose& parent = _parent->World();
            _world.matrix = parent.matrix * local;
            _world.rotation = parent.rotation * _localRotation;
            _world.lossyScale = parent.lossyScale * _localScale;
        } else {
            _world = WorldPose{local, _localRotation, _localScale};
        }
        _worldStale = false;
        _worldToLocalStale = true;
    }
    return _world;
}

const glm::mat4& Transform::WorldToLocal() const {
    const WorldPose& world = World();
    if (_worldToLocalStale) {
        _worldToLocal = glm::inverse(world.matrix);
        _worldToLocalStale = false;
    }
    return _worldToLocal;
}

glm::vec3 Transform::position() const {
    return _parent ? glm::vec3(World().matrix[3]) : _localPosition;
}

void Transform::setPosition(glm::vec3 position) {
    _localPosition = _parent ? _parent->InverseTransformPoint(position) : position;
    MarkWorldStale();
    OnLocalPoseChanged();
}

glm::quat Transform::rotation() const {
    return _parent ? World().rotation : _localRotation;
}

void Transform::setRotation(glm::quat rotation) {
    _localRotation =
        glm::normalize(_parent ? glm::inverse(_parent->rotation()) * rotation : rotation);
    MarkWorldStale();
    OnLocalPoseChanged();
}

glm::vec3 Transform::lossyScale() const {
    return _parent ? World().lossyScale : _localScale;
}

glm::vec3 Transform::TransformPoint(glm::vec3 point) const {
    return glm::vec3(World().matrix * glm::vec4(point, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 point) const {
    return glm::vec3(WorldToLocal() * glm::vec4(point, 1.0f));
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

    MarkWorldStale();
    if (worldPositionStays) {
        setPosition(worldPosition);
        setRotation(worldRotation);
        const glm::vec3 parentScale = _parent ? _parent->lossyScale() : glm::vec3(1.0f);
        setLocalScale(worldScale / parentScale);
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
