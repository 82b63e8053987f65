/*
 * Scatters obstacles over the pieces in rule.trackList, from the last to the first.
 * createObstacles refills the bag from the frequencies, then draws chance, name and anchor for
 * each suitable piece from the rule's random source, so changing the order of these steps changes
 * the outcome. Each placed obstacle becomes a child of its piece and is kept in obstacleList.
 */
#include "track/ObstacleRule.h"

#include <cmath>
#include <stdexcept>

#include "engine/content/ComponentRegistration.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "track/RoadElement.h"
#include "track/Rule.h"
#include "track/TrackRandom.h"

namespace velmora {

namespace {
constexpr float kSpread = 6.5f;
}

void ObstacleRule::reset() {
    obstacleList = {};
    if (factory) factory->create();
}

void ObstacleRule::generateClip() {
    _items.clear();
    for (const auto& entry : _frequencies)
        for (int i = 0; i < entry.frequency; ++i) _items.push_back(entry.name);
    if (_items.empty()) throw std::runtime_error("Clip list length is 0.");
}

std::optional<std::string> ObstacleRule::getNext(TrackRandom& random) const {
    // A draw equal to the probability already gives none, so at 0 nothing is placed.
    if (random.Value() >= _probability || _items.empty()) return std::nullopt;
    return _items[static_cast<size_t>(random.Pick(static_cast<int>(_items.size())))];
}

void ObstacleRule::createObstacles(Rule& rule) {
    if (!factory) {
        engine::Log::Error("ObstacleRule: no obstacle factory; the track has no obstacles.");
        return;
    }
    // Comes after the factory check: a missing factory only logs, while a factory without
    // frequencies throws.
    generateClip();
    for (auto it = rule.trackList.rbegin(); it != rule.trackList.rend(); ++it) {
        RoadElement* piece = it->get();
        if (piece == nullptr) continue;
        // The record is found by the object's name, so a piece must still carry its record name
        // here.
        if (!rule.factory->getElementData(piece->gameObject()->name())->useObstacles) continue;
        const auto name = getNext(rule.random);
        if (!name) continue;
        engine::GameObject* anchor = piece->getRandomObstacle(rule.random);
        if (anchor == nullptr) continue;

        engine::GameObject* obstacle = factory->getElement(*name);
        engine::Transform* t = obstacle->transform();
        t->SetParent(piece->transform(), false);
        const engine::Vector3 r = rule.random.InsideUnitSphere() * kSpread;
        // Raised at least 1 above the anchor, so that a body has room to fall: an r.y of -2 adds
        // 3.
        engine::Vector3 local = anchor->transform()->localPosition() + engine::Vector3(r.x, std::fabs(r.y) + 1.0f, r.z);
        // Without a Rigidbody nothing would pull it down, so it is set at the piece's own height.
        if (obstacle->GetComponent<engine::Rigidbody>() == nullptr) local.y = 0.0f;
        t->SetLocalPosition(local);
        t->SetLocalRotation(engine::Quaternion::identity);
        t->SetLocalScale(engine::Vector3::one);
        if (obstacle->GetComponentByTypeName(kMineType) != nullptr) {
            if (secureMine)
                secureMine(obstacle);
            else
                engine::Log::Warning("ObstacleRule: the mine '" + *name + "' is placed unarmed; nothing arms mines.");
        }
        obstacleList.emplace_back(obstacle);
    }
}

using ObstacleFrequency = ObstacleRule::ObstacleFrequency;
ENGINE_REGISTER_STRUCT(ObstacleFrequency) { type.field("name", &ObstacleFrequency::name).field("frequency", &ObstacleFrequency::frequency); }

ENGINE_REGISTER_STRUCT(ObstacleRule) {
    type.field("factory", &ObstacleRule::factory)
        .field("_probability", &ObstacleRule::_probability)
        .field("_frequencies", &ObstacleRule::_frequencies);
}

}  // namespace velmora
