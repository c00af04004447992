/*
 * Computes a transform's world pose on demand from its local values and its parent's cached pose,
 * and keeps the sibling lists in step with the hierarchy. Writers store local values, then mark
 * this transform and its descendants stale; the const getters recompute a stale part, clear its
 * bit and return the cached value. World setters convert into the parent's space first, so what is
 * stored is always local. The hooks run after the change they report.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cassert>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

Transform::~Transform() = default;

// Stops where all five bits are already set, since nothing below can then hold a fresh part. A
// single fresh part is enough to make the walk go on.
void Transform::MarkWorldStale() {
    if (_stale == StaleAll) {
        return;
    }
    _stale = StaleAll;
    for (Transform* child : _children) {
        child->MarkWorldStale();
    }
}

namespace {
// Affine matrices (last row 0, 0, 0, 1) multiplied as glm multiplies any two 4x4 matrices,
// less the terms that are zero by that row, so the results are the same.
glm::mat4 AffineProduct(const glm::mat4& a, const glm::mat4& b) {
    glm::mat4 product;
    for (int column = 0; column < 3; ++column) {
        product[column] = a[0] * b[column][0] + a[1] * b[column][1] + a[2] * b[column][2];
    }
    product[3] = a[0] * b[3][0] + a[1] * b[3][1] + a[2] * b[3][2] + a[3];
    return product;
}

glm::vec3 AffinePoint(const glm::mat4& a, glm::vec3 point) {
    return glm::vec3(a[0] * point.x + a[1] * point.y + a[2] * point.z + a[3]);
}
}  // namespace

glm::mat4 Transform::LocalMatrix() const {
    // translate(position) * mat4_cast(rotation) * scale(scale), without the products of
    // identity entries.
    const glm::mat3 turn = glm::mat3_cast(_localRotation);
    glm::mat4 local(1.0f);
    // Scale applies before rotation, so each rotation column is multiplied by one factor: a scale
    // of (2, 1, 1) doubles the first column only.
    for (int column = 0; column < 3; ++column) {
        local[column] = glm::vec4(turn[column] * _localScale[column], 0.0f);
    }
    local[3] = glm::vec4(_localPosition, 1.0f);
    return local;
}

const glm::mat4& Transform::WorldMatrix() const {
    if (_stale & StaleMatrix) {
        _worldMatrix =
            _parent ? AffineProduct(_parent->WorldMatrix(), LocalMatrix()) : LocalMatrix();
        // The cached inverse belongs to the previous matrix, so its bit is set as the matrix bit
        // is cleared. From 31 the flags go to 23, then to 15 less 8, that is 7, once WorldToLocal
        // has run.
        _stale = static_cast<unsigned char>((_stale & ~StaleMatrix) | StaleInverse);
    }
    return _worldMatrix;
}

const glm::mat4& Transform::WorldToLocal() const {
    const glm::mat4& world = WorldMatrix();
    if (_stale & StaleInverse) {
        _worldToLocal = glm::inverse(world);
        _stale = static_cast<unsigned char>(_stale & ~StaleInverse);
    }
    return _worldToLocal;
}

// A root's parts are its local values, still marked fresh when read: a child computes its
// own from them, and the next change of the root must reach that child.
glm::vec3 Transform::position() const {
    if (_stale & StalePosition) {
        // Needs the parent's matrix only, so reading a position leaves this transform's own matrix
        // unbuilt.
        _worldPosition =
            _parent ? AffinePoint(_parent->WorldMatrix(), _localPosition) : _localPosition;
        _stale = static_cast<unsigned char>(_stale & ~StalePosition);
    }
    return _worldPosition;
}

void Transform::setPosition(glm::vec3 position) {
    _localPosition = _parent ? _parent->InverseTransformPoint(position) : position;
    MarkWorldStale();
    OnLocalPoseChanged();
}

glm::quat Transform::rotation() const {
    if (_stale & StaleRotation) {
        _worldRotation = _parent ? _parent->rotation() * _localRotation : _localRotation;
        _stale = static_cast<unsigned char>(_stale & ~StaleRotation);
    }
    return _worldRotation;
}

void Transform::setRotation(glm::quat rotation) {
    // Solves parent * local = world for the local rotation; normalizing keeps rounding errors from
    // growing over repeated writes.
    _localRotation =
        glm::normalize(_parent ? glm::inverse(_parent->rotation()) * rotation : rotation);
    MarkWorldStale();
    OnLocalPoseChanged();
}

glm::vec3 Transform::lossyScale() const {
    if (_stale & StaleScale) {
        _worldScale = _parent ? _parent->lossyScale() * _localScale : _localScale;
        _stale = static_cast<unsigned char>(_stale & ~StaleScale);
    }
    return _worldScale;
}

glm::vec3 Transform::TransformPoint(glm::vec3 point) const {
    return glm::vec3(WorldMatrix() * glm::vec4(point, 1.0f));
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
    // The world pose is read through the old parent, so this has to come before _parent changes.
    const glm::vec3 worldPosition = position();
    const glm::quat worldRotation = rotation();
    const glm::vec3 worldScale = lossyScale();

    // Siblings() follows _parent, so the old list is taken before the assignment and the new one
    // after it.
    auto& oldSiblings = Siblings();
    oldSiblings.erase(std::remove(oldSiblings.begin(), oldSiblings.end(), this), oldSiblings.end());
    _parent = parent;
    Siblings().push_back(this);

    MarkWorldStale();
    if (worldPositionStays) {
        setPosition(worldPosition);
        setRotation(worldRotation);
        // The division is per axis: a world scale of 6 under a parent scale of 2 gives a local
        // scale of 3.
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

// The index counts places after this transform is taken out: in A, B, C, moving A to 2 gives B, C,
// A. A negative or too large index means the end.
void Transform::SetSiblingIndex(int index) {
    auto& siblings = Siblings();
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    if (index < 0 || index > static_cast<int>(siblings.size())) {
        index = static_cast<int>(siblings.size());
    }
    siblings.insert(siblings.begin() + index, this);
    OnHierarchyChanged();
}

// The walk starts at this transform, so it counts as its own child; nullptr gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->_parent) {
        if (t == ancestor) {
            return true;
        }
    }
    return false;
}

// Each child is tested before its own subtree, and that subtree before the next child, so a deep
// match under the first child wins over a direct second child. This transform itself is not
// tested.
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
