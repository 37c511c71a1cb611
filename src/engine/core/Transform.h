#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Matrix2D.h"
#include "engine/core/Vector.h"

namespace engine {

class GameObject;

// Position, scale and z rotation of a game object relative to its parent. The hierarchy itself
// lives in GameObject; Transform gives the familiar accessors over it.
class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p);
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s);
    float localRotation() const { return localRotation_; }  // degrees about z
    void SetLocalRotation(float degrees);

    Vec3 position() const;  // world
    void SetPosition(Vec3 world);
    Vec3 lossyScale() const;
    float rotation() const;  // world degrees
    void Translate(Vec3 delta) { SetPosition(position() + delta); }

    Matrix2D LocalToWorld() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    Transform* parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // Raised to the owner's components when a value changes, so caches (UI layout) can follow.
    uint32_t version() const { return version_; }
    // The object moved to another parent: its kept world matrix, and its children's, are made
    // again.
    void ParentChanged() {
        ++hierarchyEpoch_;
        MarkWorldStale();
    }
    // Rises with every change of a parent anywhere (caches over the tree's shape follow it).
    static uint64_t hierarchyEpoch() { return hierarchyEpoch_; }

  private:
    void Touch(bool changed) {
        ++version_;
        if (changed) {
            localMade_ = false;
            MarkWorldStale();
        }
    }
    void MarkWorldStale();
    // The local matrix is asked for far more often than the values change (drawing, bounds).
    const Matrix2D& LocalMatrix() const;

    GameObject& owner_;
    Vec3 localPosition_{};
    Vec3 localScale_{1, 1, 1};
    float localRotation_ = 0;
    uint32_t version_ = 0;
    mutable bool localMade_ = false;
    mutable Matrix2D local_;
    // World matrices are asked for many times between changes (drawing after the update): one
    // is kept until this transform or an ancestor changes. A stale one has stale descendants.
    mutable bool worldStale_ = true;
    static inline uint64_t hierarchyEpoch_ = 1;
    mutable Matrix2D world_;
};

}  // namespace engine
