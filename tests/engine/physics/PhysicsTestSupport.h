/*
 * Gives the physics tests short ways to build boxes and bodies, advance the world and record
 * callbacks. A test creates objects with MakeBox or MakeBody, may add a ContactLog to one of them,
 * then calls Steps, during which the log fills in the order the callbacks arrive.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace physics_test {

using namespace engine;

// The parent is set at creation and the position afterwards through SetPosition, so the position
// is in world space even for a child.
inline GameObject* MakeBox(const std::string& name, const Vector3& position, const Vector3& size,
                           Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetPosition(position);
    go->AddComponent<BoxCollider>()->SetSize(size);
    return go;
}

// The collider is already present when the Rigidbody is added.
inline Rigidbody* MakeBody(const std::string& name, const Vector3& position, const Vector3& size, float mass = 1) {
    GameObject* go = MakeBox(name, position, size);
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetMass(mass);
    return rb;
}

/// Writes every contact and trigger callback it hears as "Enter:Other" etc.
class ContactLog : public Component {
    ENGINE_COMPONENT(ContactLog)
public:
    std::vector<std::string> lines;
    // Exit adds nothing here, so the indices do not match those of lines.
    std::vector<Collision> collisions;  // enter and stay
    // Optional hook, run after the entry is recorded, so a test acting inside it already finds the
    // event in lines.
    std::function<void(const Collision&)> onEnter;
    std::function<void(Collider*)> onTriggerEnter;

    void OnCollisionEnter(const Collision& c) override {
        lines.push_back("Enter:" + c.gameObject->name());
        collisions.push_back(c);
        if (onEnter) onEnter(c);
    }
    void OnCollisionStay(const Collision& c) override {
        lines.push_back("Stay:" + c.gameObject->name());
        collisions.push_back(c);
    }
    void OnCollisionExit(const Collision& c) override { lines.push_back("Exit:" + c.gameObject->name()); }
    void OnTriggerEnter(Collider* o) override {
        lines.push_back("TEnter:" + o->gameObject()->name());
        if (onTriggerEnter) onTriggerEnter(o);
    }
    void OnTriggerStay(Collider* o) override { lines.push_back("TStay:" + o->gameObject()->name()); }
    void OnTriggerExit(Collider* o) override { lines.push_back("TExit:" + o->gameObject()->name()); }

    /// The lines with consecutive repeats folded: "Enter:A", "Stay:A", "Exit:A".
    std::vector<std::string> folded() const {
        // Only neighbours are merged: "Stay:A", "Stay:B", "Stay:A" keeps its three lines.
        std::vector<std::string> out;
        for (auto& l : lines)
            if (out.empty() || out.back() != l) out.push_back(l);
        return out;
    }
    // Compares whole lines on the unfolded log, so three steps of "Stay:A" count as 3.
    int count(const std::string& line) const {
        int n = 0;
        for (auto& l : lines) n += l == line;
        return n;
    }
};

// Uses a fixed 0.02 s step, so 50 steps make one simulated second.
inline void Steps(int n) {
    for (int i = 0; i < n; ++i) PhysicsWorld::Get().Simulate(0.02f);
}

}  // namespace physics_test
