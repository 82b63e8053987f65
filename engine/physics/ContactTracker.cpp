/*
 * Turns the contact manifolds Bullet leaves after a step into enter, stay and exit callbacks on
 * components. Collect walks the manifolds and trigger touches, stamps each collider pair it meets
 * with the step's number, then goes through the pairs in first-met order and queues events.
 * ColliderRemoved queues exits outside that walk. Dispatch later drains the queues through
 * deliver, so handlers run after the bookkeeping and may themselves remove colliders. Collect is
 * meant to run once per step, because released manifolds are marked with the number the next
 * collection will have. Events hold shared ownership of both sides, so they outlive the pair they
 * came from.
 */
#include "engine/physics/ContactTracker.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/CallbackProfiler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using bullet::FromBt;

namespace {

// Gets an owning pointer from a raw one through the Object base, then casts back to T. The object
// must already be owned by a shared_ptr. Null stays null.
template <class T>
std::shared_ptr<T> strong(T* o) {
    if (o == nullptr) return nullptr;
    return std::static_pointer_cast<T>(static_cast<Object*>(o)->shared_from_this());
}

// Overwrites the found key with the last one and shrinks the list, so the order of the keys is not
// kept. A key that is not there changes nothing.
void eraseKey(std::vector<uint64_t>& keys, uint64_t key) {
    auto it = std::find(keys.begin(), keys.end(), key);
    if (it == keys.end()) return;
    *it = keys.back();
    keys.pop_back();
}

}  // namespace

uint64_t ContactTracker::keyOf(const Collider* a, const Collider* b) {
    // The smaller id goes in the high half, so both argument orders give one key: ids 9 and 4 give
    // (4 << 32) | 9 either way.
    auto ia = static_cast<uint32_t>(a->GetInstanceID()), ib = static_cast<uint32_t>(b->GetInstanceID());
    if (ia > ib) std::swap(ia, ib);
    return (static_cast<uint64_t>(ia) << 32) | ib;
}

ContactTracker::Pair& ContactTracker::pairFor(Collider* a, Collider* b) {
    uint64_t key = keyOf(a, b);
    Slot& slot = slots_[slotOf(key)];
    // Different keys can share a slot, so the stored key must match too. The pointer stays good
    // because map nodes do not move and erase clears the slot along with the pair.
    if (slot.pair != nullptr && slot.key == key) return *slot.pair;
    Pair& p = pairs_[key];
    slot = {key, &p};
    // Empty sides mean the map has just made this entry. A known pair whose slot another key had
    // taken arrives here with its sides set and must not be put in order_ or pairKeys_ twice.
    if (!p.sides) {
        p.key = key;
        order_.push_back(&p);
        a->pairKeys_.push_back(key);
        b->pairKeys_.push_back(key);
        auto s = std::make_shared<Sides>();
        Collider* cs[2] = {a, b};
        for (int i = 0; i < 2; ++i) {
            Collider* c = cs[i];
            Rigidbody* rb = c->body_;
            s->collider[i] = strong(c);
            s->object[i] = strong(c->gameObject());
            s->owner[i] = rb ? strong(rb->gameObject()) : s->object[i];
            // This owning pointer is what keeps the raw rigidbody pointer below valid while an
            // event waits.
            s->body[i] = rb ? strong(static_cast<Object*>(rb)) : nullptr;
            s->rigidbody[i] = rb;
        }
        p.sides = std::move(s);
        // The trigger flag is read once, when the pair is made. Later steps reuse it until the
        // pair is forgotten and made again.
        p.trigger = a->isTrigger_ || b->isTrigger_;
    }
    return p;
}

ContactTracker::Pair* ContactTracker::met(Collider* a, Collider* b) {
    if (a == nullptr || b == nullptr || a == b || !a->isSimulated() || !b->isSimulated()) return nullptr;
    Pair* p = &pairFor(a, b);
    // Only the first meeting in a step resets the pair. Later manifolds or points of the same pair
    // add to what is there, so touching, points and impulse cover the whole step.
    if (p->stamp != stamp_) {
        p->stamp = stamp_;
        p->points.clear();
        p->impulse = Vector3(0, 0, 0);
        p->touching = false;
        // Points are copied only for a handler that will read them.
        p->wantsPoints = heard(p->active ? Phase::Stay : Phase::Enter, *p);
    }
    return p;
}

inline bool ContactTracker::rested(const btCollisionObject* o) const {
    // Activity is read after the step, so a body that fell asleep during it looks inactive here;
    // the awakeBeforeStep_ test below rules it out. A mark equal to stamp_ means the object lost a
    // manifold in this step: the collection numbered 7 marks with 8, and the one numbered 8 finds
    // it.
    if (o == nullptr || o->isActive() || o->getUserIndex2() == static_cast<int>(stamp_) || !o->hasContactResponse())
        return false;
    if (o->getUserIndex() == PhysicsWorld::kBodyObject) return !static_cast<const Rigidbody*>(o->getUserPointer())->awakeBeforeStep_;
    return true;
}

// Works in two passes. The first reads manifolds and touches into pairs and stamps them; the
// second compares stamps to tell which pairs go on, begin or end. No handler runs in here.
void ContactTracker::Collect() {
    ++stamp_;
    // Manifolds released during the coming step mark their objects with the next collection's number.
    world_.markManifoldReleases(static_cast<int>(stamp_ + 1));
    // A pair between two objects at rest all step kept its manifold untouched: it keeps what it had, unread
    // (most pairs of a busy race are debris asleep on the road). Not when handlers may have changed.
    const bool carry = handlersSeenAt_ == GameObject::callbackChanges();
    handlersSeenAt_ = GameObject::callbackChanges();
    btDispatcher* dispatcher = world_.bulletWorld()->getDispatcher();
    int n = dispatcher->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        int count = m->getNumContacts();
        if (count == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        if (carry && rested(o0) && rested(o1)) continue;
        // Without a compound on either side every point is of the same two colliders.
        const bool single = !o0->getCollisionShape()->isCompound() && !o1->getCollisionShape()->isCompound();
        Collider *lastA = nullptr, *lastB = nullptr;
        Collider* first = single ? PhysicsWorld::colliderOf(o0, -1) : nullptr;
        Pair* p = single ? met(first, PhysicsWorld::colliderOf(o1, -1)) : nullptr;
        if (single && p == nullptr) continue;
        // Remembered for the second pass, which asks whether these two objects rested when no
        // manifold was read for the pair.
        if (single) p->objects[0] = o0, p->objects[1] = o1;
        if (single && !p->wantsPoints) {
            // Nobody reads the points (debris at rest): only whether one of them touches.
            for (int j = 0; j < count && !p->touching; ++j)
                if (m->getContactPoint(j).getDistance() <= 0) p->touching = true;
            continue;
        }
        for (int j = 0; j < count; ++j) {
            const btManifoldPoint& cp = m->getContactPoint(j);
            Collider* ca = single ? first : PhysicsWorld::colliderOf(o0, cp.m_index0);
            if (!single) {
                Collider* cb = PhysicsWorld::colliderOf(o1, cp.m_index1);
                // Neighbouring points of a compound often belong to the same two colliders, so the
                // pair is looked up again only when one of them changes. A null result is kept as
                // well, and its points are skipped.
                if (ca != lastA || cb != lastB) {
                    lastA = ca;
                    lastB = cb;
                    p = met(ca, cb);
                    if (p != nullptr) p->objects[0] = o0, p->objects[1] = o1;
                }
                if (p == nullptr) continue;
            }
            if (cp.getDistance() <= 0) p->touching = true;
            if (!p->wantsPoints) continue;
            // The normal points from body 1 to body 0; keep it pointing towards side 0.
            Vector3 normal = FromBt(cp.m_normalWorldOnB);
            // The key ignores order, so a manifold may present the pair the other way round from
            // when it was made. Without the flip, points and impulses of the two orders would
            // cancel.
            if (p->sides->collider[0].get() != ca) normal = -normal;
            Vector3 point = (FromBt(cp.getPositionWorldOnA()) + FromBt(cp.getPositionWorldOnB())) * 0.5f;
            p->points.push_back({point, normal, cp.getDistance()});
            // Summed as a push on side 0: normal (0, 1, 0) with impulses 2 and 3 gives (0, 5, 0),
            // and side 1 later receives (0, -5, 0).
            p->impulse += normal * cp.getAppliedImpulse();
        }
    }
    // Trigger overlaps of simple shapes come without a manifold.
    for (const PhysicsWorld::Touch& t : world_.triggerTouches())
        if (Pair* p = met(PhysicsWorld::colliderOf(t.a, -1), PhysicsWorld::colliderOf(t.b, -1))) p->touching = true;
    // Pairs that stay are moved forward in place, so their order holds: A, B, C with B ending
    // becomes A, C and the list is cut to two.
    size_t kept = 0;
    for (size_t i = 0; i < order_.size(); ++i) {
        Pair& p = *order_[i];
        // A met pair goes on even if its points are all apart. With a point at 0.01 a new pair
        // waits silently; at -0.01 it enters; back at 0.01 it still gets stay, and exit comes once
        // it is no longer met.
        if (p.stamp == stamp_) {
            if (p.active) {
                // Whether anyone hears it was settled when the step first met the pair.
                if (p.wantsPoints) queue(Phase::Stay, p);
            } else if (p.touching) {
                activate(p.key, p);
                queue(Phase::Enter, p);
            }
            order_[kept++] = &p;
            continue;
        }
        // This pair's manifold was skipped above because both objects rested. It must have been
        // current at the last collection, and its old points and impulse are sent again with the
        // stay event. Trigger pairs are left out and must be met anew each step.
        if (carry && p.stamp == stamp_ - 1 && !p.trigger && rested(p.objects[0]) && rested(p.objects[1])) {
            p.stamp = stamp_;
            if (p.active && p.wantsPoints) queue(Phase::Stay, p);
            order_[kept++] = &p;
            continue;
        }
        if (p.active) {
            p.points.clear();
            p.impulse = Vector3(0, 0, 0);
            queue(Phase::Exit, p);
        }
        const uint64_t key = p.key;  // erase must not read it from the node it frees
        // Has to come before erase, since it reaches the colliders through the pair's sides and
        // erase destroys the pair.
        forget(key, p);
        erase(key);
    }
    order_.resize(kept);
}

void ContactTracker::activate(uint64_t, Pair& p) { p.active = true; }

void ContactTracker::erase(uint64_t key) {
    Slot& slot = slots_[slotOf(key)];
    // The slot may by now belong to another pair with the same hash, which must keep it. If it is
    // this pair's, leaving it would keep a pointer to a freed node.
    if (slot.key == key) slot = {};
    pairs_.erase(key);
}

void ContactTracker::forget(uint64_t key, Pair& p) {
    p.active = false;
    eraseKey(p.sides->collider[0]->pairKeys_, key);
    eraseKey(p.sides->collider[1]->pairKeys_, key);
}

// Runs over a copy of the key list, because forget takes keys out of the collider's own list
// during the loop. Only active pairs queue an exit, with no points and zero impulse; the others
// had no enter to answer.
void ContactTracker::ColliderRemoved(Collider* c) {
    // Every pair goes, touching or not: what it knew of the collider (trigger, body) may change now.
    std::vector<uint64_t> keys = c->pairKeys_;
    for (uint64_t key : keys) {
        auto it = pairs_.find(key);
        if (it == pairs_.end()) continue;
        Pair& p = it->second;
        if (p.active) {
            p.points.clear();
            p.impulse = Vector3(0, 0, 0);
            queue(Phase::Exit, p);
        }
        forget(key, p);
        std::erase(order_, &p);
        erase(key);
    }
    c->pairKeys_.clear();
}

unsigned ContactTracker::handlerBit(Phase phase, bool trigger) {
    using namespace detail;
    // Columns follow the order of Phase: Enter, Stay, Exit. Changing the enum means changing both
    // rows.
    static constexpr unsigned kBits[2][3] = {{kCollisionEnter, kCollisionStay, kCollisionExit},
                                             {kTriggerEnter, kTriggerStay, kTriggerExit}};
    return kBits[trigger ? 1 : 0][static_cast<int>(phase)];
}

bool ContactTracker::heard(Phase phase, Pair& p) {
    // An object's callback kinds only ever grow, and every growth is counted.
    if (p.handlersAt != GameObject::callbackChanges()) {
        p.handlersAt = GameObject::callbackChanges();
        const Sides& s = *p.sides;
        p.handlers = 0;
        // The body's object and the collider's object both receive events, so both count. When
        // they are the same object, the second OR changes nothing.
        for (int i = 0; i < 2; ++i) p.handlers |= s.owner[i]->componentCallbacks() | s.object[i]->componentCallbacks();
    }
    return (p.handlers & handlerBit(phase, p.trigger)) != 0;
}

void ContactTracker::queue(Phase phase, Pair& p) {
    // Most pairs (debris at rest on the road) have no component on either side that handles the event.
    if (!heard(phase, p)) return;
    // Both sides' events share one range of points_. With 5 points stored and 3 in this pair, each
    // event gets first 5 and count 3. Trigger events carry none.
    auto first = static_cast<uint32_t>(points_.size());
    auto count = static_cast<uint32_t>(p.points.size());
    if (!p.trigger) points_.insert(points_.end(), p.points.begin(), p.points.end());
    std::vector<Event>& list = p.trigger ? triggerEvents_ : collisionEvents_;
    for (uint8_t side = 0; side < 2; ++side) {
        Event e{phase, p.trigger, side, p.sides, first, p.trigger ? 0u : count, side == 0 ? p.impulse : -p.impulse};
        list.push_back(std::move(e));
    }
}

void ContactTracker::Dispatch() {
    if (dispatching_) return;
    dispatching_ = true;
    size_t t = 0, c = 0;
    while (t < triggerEvents_.size() || c < collisionEvents_.size()) {
        // Collision events are sent only while no trigger event waits. If a collision handler
        // queues a trigger event, the loop below stops and the outer loop sends that one first.
        while (t < triggerEvents_.size()) {
            // Moved out before the call, since a handler can queue more events and make the vector
            // reallocate.
            Event e = std::move(triggerEvents_[t++]);
            deliver(e);
        }
        while (c < collisionEvents_.size() && t == triggerEvents_.size()) {
            Event e = std::move(collisionEvents_[c++]);
            deliver(e);
        }
    }
    triggerEvents_.clear();
    collisionEvents_.clear();
    points_.clear();
    dispatching_ = false;
}

void ContactTracker::deliver(const Event& e) {
    const Sides& s = *e.sides;
    int self = e.side, other = 1 - e.side;
    Collision& c = scratch_;
    if (!e.trigger) {
        c.collider = s.collider[other].get();
        c.rigidbody = s.rigidbody[other];
        c.gameObject = s.owner[other].get();
        c.transform = c.gameObject->transform();
        // Copied into the scratch collision, so handlers that add to points_ cannot pull the
        // contacts from under the one running.
        c.contacts.assign(points_.begin() + e.firstPoint, points_.begin() + e.firstPoint + e.pointCount);
        if (self == 1)
            for (auto& cp : c.contacts) cp.normal = -cp.normal;
        c.impulse = e.impulse;
        Rigidbody* selfBody = s.rigidbody[self];
        Rigidbody* otherBody = s.rigidbody[other];
        // The velocities are those from before the step, as the contact has already changed the
        // current ones. A missing or destroyed body counts as standing still: self at 3 and other
        // at 1 along x give -2.
        Vector3 vSelf = selfBody && !selfBody->isDestroyed() ? selfBody->preStepVelocity_ : Vector3(0, 0, 0);
        Vector3 vOther = otherBody && !otherBody->isDestroyed() ? otherBody->preStepVelocity_ : Vector3(0, 0, 0);
        c.relativeVelocity = vOther - vSelf;
    }
    GameObject* receivers[2] = {s.owner[self].get(), s.object[self].get()};
    const unsigned bit = handlerBit(e.phase, e.trigger);
    for (int r = 0; r < 2; ++r) {
        GameObject* go = receivers[r];
        // A collider on the body's own object would otherwise hear each event twice.
        if (r == 1 && go == receivers[0]) break;
        if (go->isDestroyed() || !go->activeInHierarchy()) continue;
        // Disabled components hear contacts too. Handlers may add or destroy components as we go.
        const auto& comps = go->components();
        for (size_t i = 0; i < comps.size(); ++i) {
            // An object switched off by an earlier handler hears nothing more this step.
            if (!go->activeInHierarchy() || go->isDestroyed()) break;
            Component* comp = comps[i].get();
            if (comp->isDestroyed() || comp == go->transform()) continue;
            CallbackProfiler::Scope timed((comp->implementedCallbacks() & bit) != 0 ? comp : nullptr);
            // A throwing handler is logged and the loop goes on, so the other components and the
            // queued events still get their turn.
            try {
                switch (e.phase) {
                    case Phase::Enter:
                        if (e.trigger) comp->OnTriggerEnter(s.collider[other].get());
                        else comp->OnCollisionEnter(c);
                        break;
                    case Phase::Stay:
                        if (e.trigger) comp->OnTriggerStay(s.collider[other].get());
                        else comp->OnCollisionStay(c);
                        break;
                    case Phase::Exit:
                        if (e.trigger) comp->OnTriggerExit(s.collider[other].get());
                        else comp->OnCollisionExit(c);
                        break;
                }
            } catch (const std::exception& ex) {
                Log::Exception(ex, std::string(comp->typeName()) + " contact callback on '" + go->name() + "'");
            } catch (...) {
                Log::Exception(std::string(comp->typeName()) + " contact callback: unknown exception");
            }
            // Keep our place when the list changed under us (comp may be gone: compare addresses only).
            if (i >= comps.size() || comps[i].get() != comp) {
                auto it = std::find_if(comps.begin(), comps.end(), [comp](auto& p) { return p.get() == comp; });
                // If comp moved from 2 to 1, i becomes 1 and the loop goes on with its follower.
                // If comp is gone, stepping back makes the loop read the same index again; at
                // index 0 the unsigned value wraps and the loop's increment brings it back to 0.
                i = it == comps.end() ? i - 1 : static_cast<size_t>(it - comps.begin());
            }
        }
    }
}

}  // namespace engine
