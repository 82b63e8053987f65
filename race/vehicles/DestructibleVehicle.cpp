/*
 * Models a vehicle body as a grid of cubes that hits knock off one by one, each replaced by a
 * pooled piece of debris. Awake wraps the cubes, driver parts and wheels, fills the grid and
 * primes the pools; Start then links neighbours through the finished grid and sorts the cubes. A
 * hit walks that sorted list, swaps cubes for debris and sorts again. _cubes owns the cube data,
 * while the grid and _particleDataList only point into it, so they must be rebuilt together.
 */
#include "race/vehicles/DestructibleVehicle.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

#include "engine/content/ChildLookup.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/core/RunState.h"
#include "framework/pool/ObjectPool.h"
#include "race/vehicles/ParticleRigidController.h"
#include "race/vehicles/VehicleParticleManager.h"

using cobrill::ObjectPool;
using engine::Vector3;

// Steps to the six face neighbours; 0.5 is the spacing of the cubes in local units.
const std::array<Vector3, 6> DestructibleVehicle::Offsets = {
    Vector3(0.0f, 0.0f, -0.5f), Vector3(0.0f, -0.5f, 0.0f), Vector3(0.0f, 0.0f, 0.5f),
    Vector3(-0.5f, 0.0f, 0.0f), Vector3(0.5f, 0.0f, 0.0f),  Vector3(0.0f, 0.5f, 0.0f),
};
namespace {
struct RunValues {
    float delayShift = 0.0f;
};
}  // namespace

// A reference, not a copy: reads and writes go straight to the value held in the run state.
float& DestructibleVehicle::_delayShift = engine::RunState::Part<RunValues>().delayShift;

namespace {
constexpr float kCubeWeight = 0.45f;
constexpr float kDriverPartWeight = 1.85f;

// Grows a pool that already exists instead of replacing it, so vehicles with the same part names
// share one pool and each adds its own share.
void primeRepository(const std::string& name, const std::string& resourcePath, int count) {
    if (count <= 0) return;
    if (ObjectPool::hasInstance(name)) {
        ObjectPool::extendInstance(name, count);
    } else {
        ObjectPool::poolInstanceFromResourses(resourcePath, count);
    }
}
}  // namespace

// Copies the settings only. The lists and the grid point at the other vehicle's cubes, so the copy
// starts empty and fills its own in Awake.
DestructibleVehicle::DestructibleVehicle(const DestructibleVehicle& other)
    : engine::Component(other), drawGizmos(other.drawGizmos), wheelType(other.wheelType) {}

// Cube centres lie at 0.25, 0.75, 1.25 and so on: 1.25 gives (1.25 - 0.25) * 2 = 2. Returns false
// outside the grid, and the indices must not be used then.
bool DestructibleVehicle::cellOf(const Vector3& p, int& x, int& y, int& z) {
    x = static_cast<int>(std::trunc((p.x - 0.25f) * 2.0f));
    y = static_cast<int>(std::trunc((p.y - 0.25f) * 2.0f));
    z = static_cast<int>(std::trunc((p.z - 0.25f) * 2.0f));
    return x >= 0 && x < XDimension && y >= 0 && y < YDimension && z >= 0 && z < ZDimension;
}

// Outside the grid this gives null, so neighbour lookups at the edge need no check of their own.
ParticleData* DestructibleVehicle::getItemByPosition(const Vector3& position) const {
    int x, y, z;
    return cellOf(position, x, y, z) ? _matrix[y][x][z] : nullptr;
}

void DestructibleVehicle::setItemByPosition(const Vector3& position, ParticleData* item) {
    int x, y, z;
    if (!cellOf(position, x, y, z)) {
        const engine::Transform* root = transform()->root();
        throw std::out_of_range("Car body '" + root->gameObject()->name() + "': cube '" + (item ? item->name() : "") +
                                "' lies outside the 8 x 6 x 10 grid.");
    }
    // Of two cubes in one cell the later one takes it. The earlier stays in the lists and can
    // still be knocked off, but lookups by position no longer find it.
    if (_matrix[y][x][z] != nullptr && item != nullptr) {
        engine::Log::Warning("Car body '" + transform()->root()->gameObject()->name() + "': cubes '" +
                             _matrix[y][x][z]->name() + "' and '" + item->name() + "' share one cell.");
    }
    _matrix[y][x][z] = item;
}

void DestructibleVehicle::Awake() {
    _avatarDataParticles.clear();
    _suspensionDataParticles.clear();
    _cubes.clear();
    _particleDataList.clear();
    _matrix = {};
    if (engine::Transform* avatar = engine::ChildLookup::Find(*this, "Avatar")) {
        for (engine::Transform* part : avatar->childrenSnapshot()) _avatarDataParticles.push_back(std::make_unique<ParticleData>(part));
    }
    // The wheels belong to the car, not to this body, so they are reached through the parent.
    if (engine::Transform* car = transform()->parent()) {
        if (engine::Transform* suspension = car->Find("Suspension")) {
            for (engine::Transform* wheel : suspension->childrenSnapshot())
                _suspensionDataParticles.push_back(std::make_unique<ParticleData>(wheel));
        }
    }
    _bodyTransform = engine::ChildLookup::Find(*this, "Body_vis");
    _shadowTransform = engine::ChildLookup::Find(*this, "Shadow");
    if (engine::Transform* body = _bodyTransform.get()) {
        for (engine::Transform* cube : body->childrenSnapshot()) {
            auto data = std::make_unique<ParticleData>(cube);
            setItemByPosition(data->_originalPosition, data.get());
            _particleDataList.push_back(data.get());
            _cubes.push_back(std::move(data));
        }
    }
    poolParts();
}

// Linking needs the complete grid, because a cube can only find neighbours that have already been
// placed.
void DestructibleVehicle::Start() {
    for (ParticleData* cube : _particleDataList) calculateCoherence(cube);
    sortParticles();
}

void DestructibleVehicle::calculateCoherence(ParticleData* itemData) {
    for (const Vector3& offset : Offsets) {
        // Truncation can lead a step back to the same cell: from x = 0.3, a step of -0.5 gives
        // (-0.2 - 0.25) * 2 = -0.9, which becomes 0 again. The last test keeps a cube from
        // becoming its own neighbour.
        if (ParticleData* n = getItemByPosition(itemData->_originalPosition + offset); n != nullptr && n != itemData)
            itemData->addNeighbor(n);
    }
}

// Puts the cubes with the fewest neighbours first, so that hit takes loosely attached ones before
// those deep in the body. Ties keep their order.
void DestructibleVehicle::sortParticles() {
    // Each count is taken once, not at every comparison (a hit sorts the whole body).
    std::vector<std::pair<int, ParticleData*>> keyed;
    keyed.reserve(_particleDataList.size());
    for (ParticleData* p : _particleDataList) keyed.emplace_back(p->neighborCount(), p);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < keyed.size(); ++i) _particleDataList[i] = keyed[i].second;
}

std::string DestructibleVehicle::wheelTemplate(const ParticleData& wheel) const {
    return wheelType.empty() ? wheel.name() : wheelType;
}

// Reserves one piece of debris for each part, so a whole body can come apart. Cubes of the same
// name extend one pool by one each time; a set wheelType replaces the wheels' own names with a
// single pool for all of them.
void DestructibleVehicle::poolParts() {
    for (auto& part : _avatarDataParticles) primeRepository(part->name(), "Vehicles/" + part->name(), 1);
    if (!wheelType.empty()) {
        primeRepository(wheelType, "Suspensions/" + wheelType, static_cast<int>(_suspensionDataParticles.size()));
    } else {
        for (auto& wheel : _suspensionDataParticles) primeRepository(wheel->name(), "Suspensions/" + wheel->name(), 1);
    }
    for (auto& cube : _cubes) primeRepository(cube->name(), "Vehicles/" + cube->name(), 1);
}

// Knocked-off cubes stay in _cubes but are disabled, so this falls by one for each cube lost.
int DestructibleVehicle::health() const {
    return static_cast<int>(std::count_if(_cubes.begin(), _cubes.end(), [](const auto& c) { return c->isEnabled(); }));
}

// Counts all cubes the body was built with, so the weight does not drop as cubes are lost. With
// 100 cubes, 2 driver parts and 4 wheels of scale 1 it is 45 + 3.7 + 4 = 52.7.
float DestructibleVehicle::weight() const {
    float w = static_cast<float>(_cubes.size()) * kCubeWeight + static_cast<float>(_avatarDataParticles.size()) * kDriverPartWeight;
    for (const auto& wheel : _suspensionDataParticles) {
        const Vector3 s = wheel->localScale();
        w += (std::fabs(s.x) + std::fabs(s.y) + std::fabs(s.z)) / 3.0f;
    }
    return w;
}

// Removes up to count cubes in two passes over the sorted list: first those within reach of the
// hit, then whichever are left until the count is met. Fewer go when cubes run out or no debris
// can be had.
void DestructibleVehicle::hit(const Vector3& position, const Vector3& direction, int count) {
    const int n = static_cast<int>(_particleDataList.size());
    count = std::clamp(count, 0, n);
    float dmin = std::numeric_limits<float>::infinity();
    float dmax = 0.0f;
    bool any = false;
    for (ParticleData* cube : _particleDataList) {
        if (!cube->isEnabled()) continue;
        cube->distance = Vector3::Distance(cube->position(), position);
        dmin = std::min(dmin, cube->distance);
        dmax = std::max(dmax, cube->distance);
        any = true;
    }
    if (!any || count == 0) return;
    const Vector3 v = direction + Vector3::up * 0.25f;
    // The reach grows with the share of cubes to remove: 20 of 100 gives 0.2 * 0.55 + 0.45 = 0.56,
    // and with distances from 0.5 to 3.5 r is 0.56 * 4 = 2.24.
    const float r = (static_cast<float>(count) / static_cast<float>(n) * 0.55f + 0.45f) * (dmax + dmin);
    int removed = 0;
    for (ParticleData* cube : _particleDataList) {
        if (removed >= count) break;
        if (cube->isEnabled() && cube->distance < r && knockOff(*cube, v)) ++removed;
    }
    // Also covers a reach shorter than the nearest cube: with one cube left of 100 and count 1, r
    // is only about 0.91 of its distance, so the first pass takes none.
    for (ParticleData* cube : _particleDataList) {
        if (removed >= count) break;
        if (cube->isEnabled() && knockOff(*cube, v)) ++removed;
    }
    // Sorting waits until both loops are done, since it reorders the list they walk.
    sortParticles();
}

// Turns a pool failure into a logged error and null, so a hit carries on with the next cube.
engine::GameObject* DestructibleVehicle::takeDebris(const std::string& name) {
    try {
        return ObjectPool::getInstance(name, false);
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
        return nullptr;
    }
}

// Force and torque are scaled by separate random factors, so pieces from one hit fly apart. Debris
// without a rigidbody is placed but not pushed.
void DestructibleVehicle::pushDebris(engine::GameObject* debris, const Vector3& v) {
    if (auto* rb = debris->GetComponent<engine::Rigidbody>()) {
        rb->AddForce(v * engine::Random::Range(0.75f, 1.25f), engine::ForceMode::Impulse);
        rb->AddRelativeTorque(v * engine::Random::Range(2.5f, 5.0f), engine::ForceMode::Impulse);
    }
}

// Returns true only if the cube was really replaced, which is what hit counts.
bool DestructibleVehicle::knockOff(ParticleData& cube, const Vector3& v) {
    engine::Transform* cubeTransform = cube.transform();
    if (cubeTransform == nullptr) return false;
    // Without debris the cube stays on, so the debris always matches the cubes missing.
    engine::GameObject* debris = takeDebris(cube.name());
    if (debris == nullptr) return false;
    if (auto* marker = debris->GetComponent<ParticleRigidController>()) marker->particleTransform = cubeTransform->gameObject();
    VehicleParticleManager::instance()->addParticle(debris, cube.position(), cube.rotation(), Vector3::one);
    pushDebris(debris, v);
    cube.setEnabled(false);
    // Comes last because the steps above still need the cube's pose; afterwards the check at the
    // top turns this cube away.
    cube.setTransform(nullptr);
    return true;
}

// The Suspension child is not listed here because it hangs under the parent, where Awake looks for
// it and accepts its absence.
ENGINE_REGISTER_COMPONENT(DestructibleVehicle) {
    type.field("drawGizmos", &DestructibleVehicle::drawGizmos)
        .field("wheelType", &DestructibleVehicle::wheelType)
        .child("Body_vis")
        .child("Avatar")
        .child("Shadow");
}
