#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/physics/Collision.h"

class btCollisionObject;

namespace engine {

class Collider;
class GameObject;
class Object;
class PhysicsWorld;
class Rigidbody;

/// Keeps touching collider pairs from step to step and turns them into enter, stay and exit events, sent after
/// the step (triggers first). A pair enters on a point at zero separation or less and exits only when no point
/// is left, so a resting contact does not flicker.
class ContactTracker {
public:
    explicit ContactTracker(PhysicsWorld& world) : world_(world) {}

    /// Reads the contacts the step left and queues the events.
    void Collect();
    /// Queues exits for every pair the collider is in and forgets them.
    void ColliderRemoved(Collider* collider);
    /// Sends the queued events (also those queued by handlers while sending).
    void Dispatch();

private:
    enum class Phase : uint8_t { Enter, Stay, Exit };
    // Both sides of a pair, held alive while any event of theirs waits or runs.
    struct Sides {
        std::shared_ptr<Collider> collider[2];
        std::shared_ptr<GameObject> owner[2];   // the body's object, or the collider's
        std::shared_ptr<GameObject> object[2];  // the collider's object
        std::shared_ptr<Object> body[2];
        Rigidbody* rigidbody[2] = {nullptr, nullptr};
    };
    struct Pair {
        uint64_t key = 0;
        std::shared_ptr<Sides> sides;
        std::vector<ContactPoint> points;  // normals towards side 0
        Vector3 impulse;                   // received by side 0
        long long stamp = 0;
        bool trigger = false;
        bool touching = false;
        bool active = false;
        bool wantsPoints = false;
        const btCollisionObject* objects[2] = {nullptr, nullptr};  // of the manifold it was last read from
        unsigned handlers = 0;                 // the callback kinds the four objects implement
        unsigned long long handlersAt = ~0ull;  // GameObject::callbackChanges() when they were read
    };
    // The pair last found for a key, by a hash of the key: most steps meet the same pairs again.
    struct Slot {
        uint64_t key = 0;
        Pair* pair = nullptr;
    };
    static constexpr int kSlotBits = 12;
    struct Event {
        Phase phase;
        bool trigger;
        uint8_t side;
        std::shared_ptr<Sides> sides;
        uint32_t firstPoint = 0, pointCount = 0;
        Vector3 impulse;
    };

    static uint64_t keyOf(const Collider* a, const Collider* b);
    Pair& pairFor(Collider* a, Collider* b);
    /// The pair of two colliders that touch or nearly touch in this step, fresh for the step; null when either
    /// is not simulated.
    Pair* met(Collider* a, Collider* b);
    /// The detail::CallbackBits bit of the handler a phase calls.
    static unsigned handlerBit(Phase phase, bool trigger);
    /// Whether a component on either side implements the pair's handler for that phase.
    static bool heard(Phase phase, Pair& pair);
    static size_t slotOf(uint64_t key) { return static_cast<size_t>((key * 0x9e3779b97f4a7c15ull) >> (64 - kSlotBits)); }
    /// Erases the pair, and its slot.
    void erase(uint64_t key);
    void queue(Phase phase, Pair& pair);
    void activate(uint64_t key, Pair& pair);
    void forget(uint64_t key, Pair& pair);
    void deliver(const Event& e);
    /// Whether the object slept (or stood still) through the whole step and kept every manifold it had: what it
    /// touches is then what it touched at the last collection.
    bool rested(const btCollisionObject* object) const;

    PhysicsWorld& world_;
    std::unordered_map<uint64_t, Pair> pairs_;
    std::vector<Slot> slots_ = std::vector<Slot>(size_t{1} << kSlotBits);
    // The pairs in the order they were first met. Events go out in this order, never the map's: the map's order
    // follows instance ids, which shift with whatever else the process created before (cached templates or not),
    // and the handlers draw random numbers, so the same race would play differently.
    std::vector<Pair*> order_;  // the map's nodes stay put
    std::vector<Event> triggerEvents_, collisionEvents_;
    std::vector<ContactPoint> points_;  // contacts of the queued events
    Collision scratch_;
    long long stamp_ = 0;
    unsigned long long handlersSeenAt_ = ~0ull;  // GameObject::callbackChanges() at the last collection
    bool dispatching_ = false;
};

}  // namespace engine
