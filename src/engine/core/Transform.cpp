/*
 * Derives world values from local position, rotation and scale by climbing the parents, which the
 * owning GameObject supplies. A setter that really changes a value drops the cached local matrix
 * and marks this transform and its descendants stale; LocalToWorld then rebuilds world matrices on
 * demand. Hierarchy calls are passed on to the owner.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

namespace engine {

void Transform::SetLocalPosition(Vec3 p) {
    const bool changed = p != localPosition_;
    if (changed)
        owner_.MarkLayoutChanged();
    localPosition_ = p;
    // The version rises even when the value is the same, but only a real change drops the
    // matrices.
    Touch(changed);
}

void Transform::SetLocalScale(Vec3 s) {
    const bool changed = s != localScale_;
    if (changed)
        owner_.MarkLayoutChanged();
    localScale_ = s;
    Touch(changed);
}

void Transform::SetLocalRotation(float degrees) {
    const bool changed = degrees != localRotation_;
    if (changed)
        owner_.MarkLayoutChanged();
    localRotation_ = degrees;
    Touch(changed);
}

void Transform::MarkWorldStale() {
    if (worldStale_)
        return;  // so are its descendants: only a fresh parent makes a fresh child
    worldStale_ = true;
    for (const auto& child : owner_.children())
        child->transform().MarkWorldStale();
}

const Matrix2D& Transform::LocalMatrix() const {
    if (!localMade_) {
        local_ = Matrix2D::TRS(localPosition_.xy(), localRotation_, localScale_.xy());
        localMade_ = true;
    }
    return local_;
}

Matrix2D Transform::LocalToWorld() const {
    if (!worldStale_)
        return world_;
    const Matrix2D& local = LocalMatrix();
    const Transform* p = parent();
    // Asking the parent also refreshes every stale ancestor, so a fresh transform never sits under
    // a stale one. MarkWorldStale relies on this when it stops early.
    world_ = p != nullptr ? p->LocalToWorld() * local : local;
    worldStale_ = false;
    return world_;
}

Vec3 Transform::position() const {
    const Transform* p = parent();
    if (p == nullptr)
        return localPosition_;
    // The local position is in the parent's space: under an unrotated parent at x 10 with scale 2,
    // a local x of 3 lands at 16.
    return p->TransformPoint(localPosition_);
}

void Transform::SetPosition(Vec3 world) {
    const Transform* p = parent();
    // The reverse of position(): with that same parent, world x 16 is stored as local 3.
    SetLocalPosition(p == nullptr ? world : p->InverseTransformPoint(world));
}

Vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    if (p == nullptr)
        return localScale_;
    const Vec3 ps = p->lossyScale();
    // Scales multiply per axis without regard to rotation, so under a rotated, unevenly scaled
    // parent this is only an approximation.
    return {ps.x * localScale_.x, ps.y * localScale_.y, ps.z * localScale_.z};
}

float Transform::rotation() const {
    const Transform* p = parent();
    // Angles add up without wrapping: 270 under 180 gives 450.
    return p == nullptr ? localRotation_ : p->rotation() + localRotation_;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    const Vec2 xy = LocalToWorld().Apply(local.xy());
    // Depth lies outside the 2D matrix: z offsets are simply added up the chain, untouched by
    // scale. A point at z 1 here at z 2 under a parent at z 5 gives 8.
    float z = localPosition_.z + local.z;
    for (const Transform* p = parent(); p != nullptr; p = p->parent())
        z += p->localPosition_.z;
    return {xy.x, xy.y, z};
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    const Vec2 xy = LocalToWorld().Inverse().Apply(world.xy());
    float z = world.z - localPosition_.z;
    for (const Transform* p = parent(); p != nullptr; p = p->parent())
        z -= p->localPosition_.z;
    return {xy.x, xy.y, z};
}

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p != nullptr ? &p->transform() : nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    owner_.SetParent(newParent != nullptr ? &newParent->gameObject() : nullptr, worldPositionStays);
}

int Transform::childCount() const {
    return static_cast<int>(owner_.children().size());
}

Transform* Transform::GetChild(int index) const {
    const auto& kids = owner_.children();
    // A bad index gives null instead of reading past the list.
    if (index < 0 || index >= static_cast<int>(kids.size()))
        return nullptr;
    return &kids[static_cast<size_t>(index)]->transform();
}

Transform* Transform::Find(std::string_view path) const {
    GameObject* found = owner_.FindChild(path);
    return found != nullptr ? &found->transform() : nullptr;
}

int Transform::GetSiblingIndex() const {
    return owner_.GetSiblingIndex();
}
void Transform::SetSiblingIndex(int index) {
    owner_.SetSiblingIndex(index);
}
void Transform::SetAsLastSibling() {
    owner_.SetSiblingIndex(-1);
}

}  // namespace engine
