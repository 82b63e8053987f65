/*
 * Connects physics data files to live objects. Register hands the resource system a loader that
 * turns a JSON text into a PhysicMaterial, and lists for each physics component which field name
 * goes to which setter or member. The loader works through readCombine for the two combine modes,
 * and a failure in either ends as a log entry and a null asset rather than an exception to the
 * caller.
 */
#include "engine/physics/PhysicsContent.h"

#include <fstream>
#include <sstream>

#include "engine/content/ComponentRegistration.h"
#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/platform/Json.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

namespace {

// A missing key counts as "Average". Any other spelling, including a different case such as
// "minimum", throws, and loadPhysicMaterial turns that into a failed load of the whole material.
PhysicMaterialCombine readCombine(const nlohmann::ordered_json& j, const char* key) {
    std::string v = j.value(key, std::string("Average"));
    if (v == "Average") return PhysicMaterialCombine::Average;
    if (v == "Minimum") return PhysicMaterialCombine::Minimum;
    if (v == "Multiply") return PhysicMaterialCombine::Multiply;
    if (v == "Maximum") return PhysicMaterialCombine::Maximum;
    throw std::runtime_error(std::string("'") + key + "' must be Average, Minimum, Multiply or Maximum");
}

// {"dynamicFriction": 0.2, "staticFriction": 0.2, "bounciness": 0, "frictionCombine": "Minimum"}
std::shared_ptr<Asset> loadPhysicMaterial(const std::string& file, const std::string& path) {
    try {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        auto j = Json::ParseObject(text.str());
        // The asset is named after the last path segment: "materials/Ice" gives "Ice", and a path
        // without a slash is used whole.
        auto slash = path.find_last_of('/');
        auto m = std::make_shared<PhysicMaterial>(slash == std::string::npos ? path : path.substr(slash + 1));
        // The fresh material's own value serves as the fallback, so a key left out of the file
        // keeps the PhysicMaterial default and the defaults live in one place.
        m->SetDynamicFriction(j.value("dynamicFriction", m->dynamicFriction()));
        m->SetStaticFriction(j.value("staticFriction", m->staticFriction()));
        m->SetBounciness(j.value("bounciness", m->bounciness()));
        m->SetFrictionCombine(readCombine(j, "frictionCombine"));
        m->SetBounceCombine(readCombine(j, "bounceCombine"));
        return m;
    } catch (const std::exception& e) {
        Log::Error("Physic material '" + file + "' couldn't be loaded: " + e.what());
        // Null tells the caller there is no asset; a half-filled material never gets out, since m
        // is returned only after each setter has run.
        return nullptr;
    }
}

}  // namespace

void PhysicsContent::Register() {
    Resources::RegisterLoader(PhysicMaterial::kAssetType, {".physicmaterial.json"}, loadPhysicMaterial);
    ComponentRegistration<Rigidbody>("Rigidbody")
        .field("mass", &Rigidbody::SetMass)
        .field("drag", &Rigidbody::SetDrag)
        .field("angularDrag", &Rigidbody::SetAngularDrag)
        .field("maxAngularVelocity", &Rigidbody::SetMaxAngularVelocity)
        .field("useGravity", &Rigidbody::SetUseGravity)
        .field("isKinematic", &Rigidbody::SetIsKinematic)
        .field("centerOfMass", &Rigidbody::SetCenterOfMass)
        .field("constraints", &Rigidbody::SetConstraints)
        .field("collisionDetectionMode", &Rigidbody::SetCollisionDetectionMode)
        .field("sleepAllowed", &Rigidbody::SetSleepAllowed);
    // The fields common to all shapes are listed once here, and the shape registrations below take
    // them in through base<Collider>(). Unlike isTrigger, material is bound to the member itself,
    // so no setter runs for it.
    ComponentRegistration<Collider>("Collider")
        .field("isTrigger", &Collider::SetIsTrigger)
        .field("material", &Collider::material_);
    ComponentRegistration<BoxCollider>("BoxCollider")
        .base<Collider>()
        .field("center", &BoxCollider::SetCenter)
        .field("size", &BoxCollider::SetSize);
    ComponentRegistration<SphereCollider>("SphereCollider")
        .base<Collider>()
        .field("center", &SphereCollider::SetCenter)
        .field("radius", &SphereCollider::SetRadius);
    ComponentRegistration<CapsuleCollider>("CapsuleCollider")
        .base<Collider>()
        .field("center", &CapsuleCollider::SetCenter)
        .field("radius", &CapsuleCollider::SetRadius)
        .field("height", &CapsuleCollider::SetHeight)
        .field("direction", &CapsuleCollider::SetDirection);
    // Has no fields of its own here; only the shared Collider ones can be set from data.
    ComponentRegistration<MeshCollider>("MeshCollider").base<Collider>();
    ComponentRegistration<ConstantForce>("ConstantForce")
        .field("force", &ConstantForce::force)
        .field("relativeForce", &ConstantForce::relativeForce)
        .field("torque", &ConstantForce::torque)
        .field("relativeTorque", &ConstantForce::relativeTorque);
}

}  // namespace engine
