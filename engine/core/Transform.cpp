/*
 * Stores an object's local pose and derives the world pose from it lazily. Setters write local
 * values and call markDirty(), which spreads down through the children; world getters call
 * updateWorld(), which brings the parents up to date first and caches the result. Both walks can
 * stop early because everything below a dirty transform is dirty too. World setters convert into
 * the parent's space and end in the local setters. Reparenting has to move two things together:
 * the raw child links and the shared ownership held by a game object or scene. Watched transforms
 * that change also gather in one file-wide list, which TakeMovedWatched() drains.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

Transform::Transform() { isTransform_ = true; }

// A copied transform keeps its local values; the clone's hierarchy is rebuilt by the cloner.
Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {
    // Members not copied here keep their defaults, so a copy starts dirty, unwatched, off the
    // moved list and without parent or children.
    isRect_ = other.isRect_;
}

namespace {
unsigned long long g_watchedChangeVersion = 0;
// Compare it for change, not as a count of moves: going from one parent to another raises it
// twice, in removeChild() and attachChild(), while reordering siblings leaves it alone.
unsigned long long g_hierarchyVersion = 0;
std::vector<Transform*> g_movedWatched;  // destroyed ones leave a null
}  // namespace

// The moved list holds raw pointers, so a dying transform must clear its entry first.
Transform::~Transform() { Unlist(); }

unsigned long long Transform::watchedChangeVersion() { return g_watchedChangeVersion; }

unsigned long long Transform::hierarchyVersion() { return g_hierarchyVersion; }

void Transform::Watch() {
    watched_ = true;
    listMoved();
}

void Transform::listMoved() {
    if (movedSlot_ >= 0) return;
    movedSlot_ = static_cast<int>(g_movedWatched.size());
    g_movedWatched.push_back(this);
}

// The entry is nulled, not erased, because erasing would shift later entries and make their
// movedSlot_ wrong. The transform stays watched, so its next change lists it again.
void Transform::Unlist() {
    if (movedSlot_ < 0) return;
    if (static_cast<size_t>(movedSlot_) < g_movedWatched.size() && g_movedWatched[movedSlot_] == this)
        g_movedWatched[movedSlot_] = nullptr;
    movedSlot_ = -1;
}

void Transform::TakeMovedWatched(std::vector<Transform*>& out) {
    for (Transform* t : g_movedWatched) {
        if (t == nullptr) continue;
        // Resetting the slot lets listMoved() add the transform again on its next change; with the
        // old slot kept, it would return early and the move would go unseen.
        t->movedSlot_ = -1;
        out.push_back(t);
    }
    g_movedWatched.clear();
}

// Reaches the whole subtree unless it meets a dirty node. A parent that moves ten times between
// reads walks its children fully only once, since they stay dirty until someone reads them.
void Transform::markDirty() {
    if (dirty_) {
        // Descendants of a dirty transform are dirty already.
        return;
    }
    dirty_ = true;
    ++changeVersion_;
    if (watched_) {
        ++g_watchedChangeVersion;
        listMoved();
    }
    for (Transform* c : children_) c->markDirty();
}

// Refreshes the parent before itself, so a clean transform never sits under a dirty one. Stopping
// at a clean node is therefore enough, without checking further up.
void Transform::updateWorld() const {
    if (!dirty_) return;
    if (parent_ != nullptr) {
        parent_->updateWorld();
        worldRotation_ = parent_->worldRotation_ * localRotation_;
        world_ = parent_->world_ * Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
        worldPosition_ = world_.GetPosition();
        // Scales multiply per axis, so a parent of (2, 1, 1) and a child of (3, 1, 1) give (6, 1,
        // 1). Shear from a rotated child under an unevenly scaled parent shows up only in world_.
        worldScale_ = Vector3::Scale(parent_->worldScale_, localScale_);
    } else {
        worldRotation_ = localRotation_;
        world_ = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
        worldPosition_ = localPosition_;
        worldScale_ = localScale_;
    }
    dirty_ = false;
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    // Clearing the flag first forces markDirty() past its early return, so changeVersion_ rises on
    // every write, even when the last one was never read. The children are still dirty in that
    // case and stop the walk at once. The other local setters do the same.
    dirty_ = false;
    markDirty();
}

void Transform::SetLocalRotation(const Quaternion& q) {
    localRotation_ = q.normalized();
    dirty_ = false;
    markDirty();
}

void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    dirty_ = false;
    markDirty();
}

// Writes both values before marking, so the subtree is walked once and the version rises by one
// instead of two.
void Transform::SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q) {
    localPosition_ = p;
    localRotation_ = q.normalized();
    dirty_ = false;
    markDirty();
}

Vector3 Transform::localEulerAngles() const { return localRotation_.eulerAngles(); }
void Transform::SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }

Vector3 Transform::position() const {
    updateWorld();
    return worldPosition_;
}

Quaternion Transform::rotation() const {
    updateWorld();
    return worldRotation_;
}

Vector3 Transform::lossyScale() const {
    updateWorld();
    return worldScale_;
}

Vector3 Transform::eulerAngles() const { return rotation().eulerAngles(); }

void Transform::SetPosition(const Vector3& p) {
    if (parent_ != nullptr) {
        SetLocalPosition(parent_->InverseTransformPoint(p));
    } else {
        SetLocalPosition(p);
    }
}

void Transform::SetRotation(const Quaternion& q) {
    if (parent_ != nullptr) {
        // World rotation is parent * local, so the local part is the inverse of the parent's
        // rotation times q. The order matters, as quaternion products do not commute.
        SetLocalRotation(Quaternion::Inverse(parent_->rotation()) * q);
    } else {
        SetLocalRotation(q);
    }
}

void Transform::SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    if (parent_ != nullptr) {
        SetLocalPositionAndRotation(parent_->InverseTransformPoint(p), Quaternion::Inverse(parent_->rotation()) * q);
    } else {
        SetLocalPositionAndRotation(p, q);
    }
}

Vector3 Transform::forward() const { return rotation() * Vector3::forward; }
Vector3 Transform::right() const { return rotation() * Vector3::right; }
Vector3 Transform::up() const { return rotation() * Vector3::up; }
void Transform::SetForward(const Vector3& f) { SetRotation(Quaternion::LookRotation(f, Vector3::up)); }
void Transform::SetUp(const Vector3& u) { SetRotation(Quaternion::FromToRotation(Vector3::up, u)); }
void Transform::SetRight(const Vector3& r) { SetRotation(Quaternion::FromToRotation(Vector3::right, r)); }

const Matrix4x4& Transform::localToWorldMatrix() const {
    updateWorld();
    return world_;
}

Matrix4x4 Transform::worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

Vector3 Transform::TransformPoint(const Vector3& p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
// Undoes the steps in reverse: position, rotation, then scale. With a world position of (10, 0,
// 0), no rotation and scale 2, the point (14, 0, 0) becomes (2, 0, 0). An axis with scale 0 yields
// 0 instead of a division by zero.
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    // Through rotation and scale rather than a general inverse, so that exact values come back.
    updateWorld();
    Vector3 local = Quaternion::Inverse(worldRotation_) * (p - worldPosition_);
    auto inv = [](float s) { return s == 0.0f ? 0.0f : 1.0f / s; };
    return Vector3(local.x * inv(worldScale_.x), local.y * inv(worldScale_.y), local.z * inv(worldScale_.z));
}
Vector3 Transform::TransformDirection(const Vector3& d) const { return rotation() * d; }
Vector3 Transform::InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(rotation()) * d; }
Vector3 Transform::TransformVector(const Vector3& v) const { return localToWorldMatrix().MultiplyVector(v); }
Vector3 Transform::InverseTransformVector(const Vector3& v) const { return worldToLocalMatrix().MultiplyVector(v); }

// A self-relative delta is turned by the rotation but not scaled, so its length stays in world
// units even on a scaled object.
void Transform::Translate(const Vector3& delta, bool relativeToSelf) {
    SetPosition(position() + (relativeToSelf ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulers, bool relativeToSelf) {
    Quaternion q = Quaternion::Euler(eulers);
    if (relativeToSelf) {
        SetLocalRotation(localRotation_ * q);
    } else {
        Quaternion world = rotation();
        // The bracket expresses the world-space turn in the object's own axes; the product works
        // out to q * world, a turn about the world axes.
        SetRotation(world * (Quaternion::Inverse(world) * q * world));
    }
}

void Transform::Rotate(const Vector3& axis, float angle, bool relativeToSelf) {
    if (relativeToSelf) {
        SetLocalRotation(localRotation_ * Quaternion::AngleAxis(angle, axis));
    } else {
        SetRotation(Quaternion::AngleAxis(angle, axis) * rotation());
    }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
    Quaternion q = Quaternion::AngleAxis(angle, axis);
    // Swings the offset from the pivot: at (1, 0, 0), a half turn about the y axis through the
    // origin leads to (-1, 0, 0). The rotation gets the same turn, so the object keeps its side
    // towards the pivot.
    Vector3 pos = point + q * (position() - point);
    SetPositionAndRotation(pos, q * rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    Vector3 dir = worldPosition - position();
    // Closer than about 1e-6 units there is no usable direction, so the present rotation is kept.
    if (dir.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::LookAt(const Transform* target, const Vector3& worldUp) {
    if (target) LookAt(target->position(), worldUp);
}

// ---- hierarchy ----

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

int Transform::childCount() const {
    int n = 0;
    for (Transform* c : children_)
        if (!c->gameObject()->isPendingDestroy()) ++n;
    return n;
}

// The index counts live children only, so it can differ from the position in children() or from
// GetSiblingIndex() while a sibling awaits destruction. A negative index matches nothing and ends
// in the error.
Transform* Transform::GetChild(int index) const {
    int n = 0;
    for (Transform* c : children_) {
        if (c->gameObject()->isPendingDestroy()) continue;
        if (n++ == index) return c;
    }
    Log::Error("Transform child out of bounds.");
    return nullptr;
}

// Takes one path part per round: "Panel/PausePanel" first matches "Panel" among the children, then
// "PausePanel" below it. The first live match at a level is final; a later sibling of the same
// name is not tried if the rest fails. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        Transform* next = nullptr;
        for (Transform* c : cur->children_) {
            if (!c->gameObject()->isPendingDestroy() && c->gameObject()->name() == part) {
                next = c;
                break;
            }
        }
        if (next == nullptr) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path = path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

Transform* Transform::FindDeep(std::string_view name) const {
    for (Transform* c : children_) {
        // Skips the whole branch, so nothing below an object pending destruction is found.
        if (c->gameObject()->isPendingDestroy()) continue;
        if (c->gameObject()->name() == name) return c;
        if (Transform* f = c->FindDeep(name)) return f;
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    if (parent_ == nullptr) {
        Scene* s = gameObject()->scene_;
        if (s == nullptr) return 0;
        for (size_t i = 0; i < s->roots_.size(); ++i)
            if (s->roots_[i].get() == gameObject()) return static_cast<int>(i);
        return 0;
    }
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (parent_ == nullptr) {
        Scene* s = gameObject()->scene_;
        if (s == nullptr) return;
        auto owned = s->removeRoot(gameObject());
        if (!owned) return;
        // The upper limit is taken after removal, when the list is one shorter, so an index equal
        // to its size means the end. Moving A to 2 in [A, B, C] leaves [B, C], then gives [B, C,
        // A]. The branch for children works the same way.
        index = std::clamp(index, 0, static_cast<int>(s->roots_.size()));
        s->addRoot(std::move(owned), index);
        return;
    }
    auto& sib = parent_->children_;
    sib.erase(std::find(sib.begin(), sib.end(), this));
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }
// The huge index is simply clamped to the end of the list.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// Starts at this transform itself, so it is true for itself; SetParent() relies on that to refuse
// self-parenting as well as cycles.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

void Transform::removeChild(Transform* child) {
    ++g_hierarchyVersion;
    children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

void Transform::attachChild(Transform* child, int index) {
    ++g_hierarchyVersion;
    if (index < 0 || index >= static_cast<int>(children_.size())) {
        children_.push_back(child);
    } else {
        children_.insert(children_.begin() + index, child);
    }
}

// The order of steps matters: read the world pose, hold a reference, leave the old owner, join the
// new one, then rewrite the local values. Setting the present parent again does nothing and keeps
// the sibling order.
void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* go = gameObject();
    if (newParent == parent_) return;
    if (newParent != nullptr && newParent->IsChildOf(this)) {
        Log::Error("Cannot make '" + go->name() + "' a child of its own descendant.");
        return;
    }
    bool wasDetached = go->isDetached();
    if (newParent == nullptr && wasDetached && parent_ != nullptr) {
        Log::Warning("A child of a template cannot become a root.");
        return;
    }
    Vector3 wp;
    Quaternion wr;
    Vector3 ws;
    // Must be read while the old parent is still linked, since the getters go through parent_.
    if (worldPositionStays) {
        wp = position();
        wr = rotation();
        ws = lossyScale();
    }
    // The old owner is about to drop its reference; without this one the object could be destroyed
    // halfway through the move.
    std::shared_ptr<GameObject> keep = std::static_pointer_cast<GameObject>(go->shared_from_this());
    Scene* oldScene = go->scene();
    // Leave the old owner.
    if (parent_ != nullptr) {
        parent_->removeChild(this);
        auto& owned = parent_->gameObject()->ownedChildren_;
        owned.erase(std::remove_if(owned.begin(), owned.end(), [&](auto& x) { return x.get() == go; }), owned.end());
    } else if (go->scene_ != nullptr) {
        go->scene_->removeRoot(go);
    }
    // Objects moved under a parent leave scene_ null; the branch for roots below sets it again.
    go->scene_ = nullptr;
    parent_ = newParent;
    if (newParent != nullptr) {
        newParent->attachChild(this);
        newParent->gameObject()->ownedChildren_.push_back(keep);
    } else {
        Scene* scene = oldScene ? oldScene : Engine::current().activeScene();
        go->scene_ = scene;
        scene->addRoot(keep);
    }
    if (worldPositionStays) {
        if (newParent != nullptr) {
            localPosition_ = newParent->InverseTransformPoint(wp);
            localRotation_ = (Quaternion::Inverse(newParent->rotation()) * wr).normalized();
            Vector3 ps = newParent->lossyScale();
            // Dividing by the parent's scale keeps the world size: 6 under a parent of 2 becomes
            // 3. A parent axis of 0 gives 0.
            auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
            localScale_ = Vector3(div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z));
        } else {
            localPosition_ = wp;
            localRotation_ = wr;
            localScale_ = ws;
        }
    }
    // Needed even when the local values are kept, because the new parent alone changes the world
    // pose.
    dirty_ = false;
    markDirty();
    if (!go->isDetached()) {
        bool parentActive = newParent ? newParent->gameObject()->activeInHierarchy() : true;
        go->updateActiveInHierarchy(parentActive);
    }
}

void Transform::DetachChildren() {
    // Loops over a copy, since each SetParent() erases the child from children_.
    for (Transform* c : childrenSnapshot()) c->SetParent(nullptr, true);
}

}  // namespace engine
