#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

/// Position, rotation and scale of an object, relative to its parent, with ordered children.
/// World values are cached and recomputed lazily after any change above them.
class Transform : public Component {
    ENGINE_COMPONENT(Transform)
public:
    Transform();
    Transform(const Transform& other);
    ~Transform() override;

    // Local values.
    const Vector3& localPosition() const { return localPosition_; }
    const Quaternion& localRotation() const { return localRotation_; }
    const Vector3& localScale() const { return localScale_; }
    void SetLocalPosition(const Vector3& p);
    void SetLocalRotation(const Quaternion& q);
    void SetLocalScale(const Vector3& s);
    Vector3 localEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& e);
    void SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q);

    // World values.
    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 lossyScale() const;
    Vector3 eulerAngles() const;
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);
    void SetEulerAngles(const Vector3& e);
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 forward() const;
    Vector3 right() const;
    Vector3 up() const;
    void SetForward(const Vector3& f);
    void SetUp(const Vector3& u);
    void SetRight(const Vector3& r);

    const Matrix4x4& localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;

    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    /// Rotation only.
    Vector3 TransformDirection(const Vector3& d) const;
    Vector3 InverseTransformDirection(const Vector3& d) const;
    /// Rotation and scale.
    Vector3 TransformVector(const Vector3& v) const;
    Vector3 InverseTransformVector(const Vector3& v) const;

    void Translate(const Vector3& delta, bool relativeToSelf = true);
    /// Euler degrees.
    void Rotate(const Vector3& eulers, bool relativeToSelf = true);
    void Rotate(const Vector3& axis, float angle, bool relativeToSelf = true);
    void RotateAround(const Vector3& point, const Vector3& axis, float angle);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3(0, 1, 0));
    void LookAt(const Transform* target, const Vector3& worldUp = Vector3(0, 1, 0));

    // Hierarchy.
    Transform* parent() const { return parent_; }
    /// Keeps the world pose by default; with false the local values are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    /// Live children (not pending destruction).
    int childCount() const;
    Transform* GetChild(int index) const;
    /// All children, in order, including those pending destruction.
    const std::vector<Transform*>& children() const { return children_; }
    std::vector<Transform*> childrenSnapshot() const { return children_; }
    /// A child by name, or a descendant by slash path ("Panel/PausePanel").
    Transform* Find(std::string_view path) const;
    /// Depth-first search of all descendants for a name.
    Transform* FindDeep(std::string_view name) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling();
    void SetAsLastSibling();
    bool IsChildOf(const Transform* other) const;
    void DetachChildren();

    /// Increases whenever the world pose of this transform may have changed (own or an ancestor's change).
    unsigned changeVersion() const { return changeVersion_; }
    /// Counts this transform's moves in watchedChangeVersion() and lists it for TakeMovedWatched() from now on
    /// (bodies, colliders and the links between a collider and its body: the physics sync looks only at what
    /// moved). Lists it once at once, so whoever watches it sees its present pose.
    void Watch();
    /// Increases whenever a watched transform's changeVersion() does. A watched transform under an unwatched one
    /// that moves counts too, unless its world pose was not read since its last counted change.
    static unsigned long long watchedChangeVersion();
    /// Appends to `out` every watched transform whose world pose may have changed since it was last taken, each
    /// once, and starts a new list. A taker reads the pose of those it cares about (that keeps them counted).
    static void TakeMovedWatched(std::vector<Transform*>& out);
    /// Takes this transform off that list again, when its watcher has just seen the move itself.
    void Unlist();
    /// Increases whenever any transform changes parent.
    static unsigned long long hierarchyVersion();

    /// A RectTransform (lets layout code walk the tree without a type test per node).
    bool isRect() const { return isRect_; }

protected:
    /// Called when its object is switched on, before the object's components hear of it.
    virtual void switchedOn() {}
    bool isRect_ = false;

private:
    friend class GameObject;
    friend class Object;
    friend class Engine;
    void markDirty();
    void listMoved();
    void updateWorld() const;
    void removeChild(Transform* child);
    void attachChild(Transform* child, int index = -1);

    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{0, 0, 0, 1};
    Vector3 localScale_{1, 1, 1};

    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;

    mutable bool dirty_ = true;
    bool watched_ = false;
    int movedSlot_ = -1;  // place in the list of moved watched transforms, -1 when not listed
    mutable Matrix4x4 world_;
    mutable Vector3 worldPosition_{0, 0, 0};
    mutable Quaternion worldRotation_{0, 0, 0, 1};
    mutable Vector3 worldScale_{1, 1, 1};
    unsigned changeVersion_ = 0;
};

}  // namespace engine
