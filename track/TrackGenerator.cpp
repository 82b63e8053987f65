/*
 * Rebuilds a whole track in one call, with each stage working on what the earlier ones left in the
 * shared rule. Reset clears the old objects and counters, Create seeds the random source and fills
 * the piece list, and the modificator, obstacle and ground stages then work from that rule. The
 * path builder is updated last. Pieces and modificators draw from the same random source, so
 * changing the order of stages, or adding a draw, changes the track a seed gives.
 */
#include "track/TrackGenerator.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/content/ComponentRegistration.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "track/DefinedSecuence.h"
#include "track/RoadElement.h"
#include "track/WeightedSecuence.h"

namespace velmora {

namespace {
// Enough for any honest track; only a bridge that never reaches the ground again runs into it.
constexpr int kPlacingStepsPerPiece = 16;
// Slightly below zero, so the tiles do not share a plane with surfaces lying at height 0.
constexpr float kPatchHeight = -0.01f;

const std::vector<std::string> kStartRun = {"Road Blind Start Blank", "Road Blank", "Road Blank",
                                            "Road Blank",             "Road Blank", "Road Start"};
const std::vector<std::string> kEndRun = {"Road", "Road Start", "Road Blank", "Road Blank", "Road Blank",
                                          "Road Blind End Blank"};
}  // namespace

void TrackGenerator::Generate(int seed) {
    Reset();
    // A seed of zero or less keeps whatever seed the rule holds after the reset.
    if (seed > 0) _rule.seed = seed;
    // Drawing middle pieces counts this value down, so it has to be reloaded for each track.
    _rule.trackLength = _trackLength;
    // The default length of 64 gives a limit of 1024; a length of zero or less still gives 16.
    _rule.placingLimit = kPlacingStepsPerPiece * std::max(_trackLength, 1);
    Create();
    CreateModificators();
    _obstacleRule.createObstacles(_rule);
    CreatePatch();
    // Without a builder the pieces and tiles stay in place and only the path update is left out.
    if (PathBuilder* builder = _pathBuilder.get()) builder->updatePath(builder->gameObject());
    else engine::Log::Error("TrackGenerator on '" + gameObject()->name() + "' has no path builder.");
}

void TrackGenerator::destroyChildren(engine::GameObject* parent) {
    if (parent == nullptr) return;
    // The loop runs over a snapshot because destroying a child changes the parent's own child
    // list.
    for (engine::Transform* child : parent->transform()->childrenSnapshot())
        engine::Object::DestroyImmediate(child->gameObject());
}

void TrackGenerator::Reset() {
    // The counter is static, so without this it would carry on from the previous track.
    Secuence::SecuenceCounter = 0;
    _rule.reset();
    _modificatorRule.reset();
    _obstacleRule.reset();
    destroyChildren(_container.get());
    destroyChildren(_baseContainer.get());
    if (PathBuilder* builder = _pathBuilder.get()) {
        // Only the object named "Path" is cleared; the builder's other children are left alone.
        if (engine::Transform* path = builder->transform()->Find("Path")) builder->clearPath(path->gameObject());
    }
}

void TrackGenerator::Create() {
    // Generate has already run Reset by now, so a throw here does not bring the previous track
    // back.
    if (!_rule.factory) throw std::runtime_error("TrackGenerator has no road element factory.");
    if (!_container) throw std::runtime_error("TrackGenerator has no track container.");
    // Seeding once, before the first draw, ties the clip, the weighted draws and the modificators
    // to the seed.
    _rule.random.Seed(static_cast<uint32_t>(_rule.seed));
    engine::Transform* container = _container->transform();

    DefinedSecuence(_rule, kStartRun).apply(_rule, container);
    // The clip is drawn even when the start run has stopped placing, so it uses up its random
    // numbers either way.
    const auto clip = GenerateClip(_trackLength);
    if (!_rule.placingStopped) WeightedSecuence(_rule, clip).apply(_rule, container);
    if (!_rule.placingStopped) DefinedSecuence(_rule, kEndRun).apply(_rule, container);
    engine::Log::Warning("rule.trackList.Count=" + std::to_string(_rule.trackList.size()));
}

// Each name goes into the bag as often as its frequency says. Frequencies 3 and 1 give a bag of
// four, so the first name comes up in about three of four picks.
std::vector<std::string> TrackGenerator::GenerateClip(int count) {
    std::vector<std::string> bag;
    for (const auto& entry : _frequencies) {
        const std::string& name = _rule.factory->getElementData(entry.name)->name();
        for (int i = 0; i < entry.frequency; ++i) bag.push_back(name);
    }
    // Reached when there are no entries or when no frequency is above zero.
    if (bag.empty()) throw std::runtime_error("Clip list length is 0.");
    std::vector<std::string> clip;
    clip.reserve(static_cast<size_t>(std::max(count, 0)));
    // Picks leave the bag unchanged, so a name can appear more often than its frequency; a count
    // of zero or less draws nothing.
    for (int i = 0; i < count; ++i)
        clip.push_back(bag[static_cast<size_t>(_rule.random.Pick(static_cast<int>(bag.size())))]);
    return clip;
}

void TrackGenerator::CreateModificators() {
    // A factory whose content failed to load is already reported; the track goes on without modificators.
    if (!_modificatorRule.factory) {
        engine::Log::Error("TrackGenerator: no modificator factory; the track has no ramps or pads.");
        return;
    }
    _modificatorRule.generateClip(_trackLength);
    // The list is walked from its last piece to its first, so the straight counter grows towards
    // the front. For straight, straight, curve it becomes 0 at the curve, then 1, then 2.
    for (auto it = _rule.trackList.rbegin(); it != _rule.trackList.rend(); ++it) {
        RoadElement* piece = it->get();
        if (piece == nullptr) continue;
        _modificatorRule.straightCounter =
            piece->type == RoadElement::Type::Straight ? _modificatorRule.straightCounter + 1 : 0;
        // The data is looked up by object name, so a placed piece must keep its element's name
        // until this has run.
        if (_rule.factory->getElementData(piece->gameObject()->name())->useModificators) {
            if (const auto name = _modificatorRule.getNext(_rule.random)) {
                engine::GameObject* modificator = _modificatorRule.factory->getElement(*name);
                engine::Transform* t = modificator->transform();
                t->SetParent(piece->transform(), false);
                // Clearing the local pose and scale puts the modificator exactly on the piece's
                // origin, whatever its own transform held.
                t->SetLocalPositionAndRotation(engine::Vector3::zero, engine::Quaternion::identity);
                t->SetLocalScale(engine::Vector3::one);
                _modificatorRule.modificatorList.emplace_back(modificator);
                // The increment below still runs for this piece, so the next one sees 1 rather
                // than 0.
                _modificatorRule.repeatCounter = 0;
            }
        }
        ++_modificatorRule.repeatCounter;
    }
}

// Lays a block of three by three tiles around each piece. A piece at x 700 is 1.06 tiles out and
// rounds to cell 1, so it asks for cells 0 to 2, at x 0, 660 and 1320.
void TrackGenerator::CreatePatch() {
    std::set<Cell> placed;
    for (const auto& ref : _rule.trackList) {
        const RoadElement* piece = ref.get();
        if (piece == nullptr) continue;
        // This local position is reused under the base container, so road and ground line up only
        // while both parents share a pose.
        const engine::Vector3 p = piece->transform()->localPosition();
        const int cx = static_cast<int>(std::nearbyint(p.x / kPatchSize));
        const int cz = static_cast<int>(std::nearbyint(p.z / kPatchSize));
        for (int dx = -1; dx <= 1; ++dx)
            for (int dz = -1; dz <= 1; ++dz) PlacePatch({cx + dx, cz + dz}, placed);
    }
}

void TrackGenerator::PlacePatch(const Cell& cell, std::set<Cell>& placed) {
    // Blocks of neighbouring pieces overlap; the set lets each cell through once, so tiles are not
    // stacked.
    if (!placed.insert(cell).second) return;
    // Without a prefab or a base container the track is still completed, just without ground.
    if (!_basePatchPrefab || !_baseContainer) return;
    engine::GameObject* tile = engine::Object::Instantiate(_basePatchPrefab.get(), _baseContainer->transform(), false);
    tile->transform()->SetLocalPosition({static_cast<float>(cell.first) * kPatchSize, kPatchHeight,
                                         static_cast<float>(cell.second) * kPatchSize});
}

using RoadElementFrequency = TrackGenerator::RoadElementFrequency;
ENGINE_REGISTER_STRUCT(RoadElementFrequency) {
    type.field("name", &RoadElementFrequency::name).field("frequency", &RoadElementFrequency::frequency);
}

// The quoted names are the keys content uses, so renaming one means changing the content too.
ENGINE_REGISTER_COMPONENT(TrackGenerator) {
    type.field("_trackLength", &TrackGenerator::_trackLength)
        .field("_rule", &TrackGenerator::_rule)
        .field("_modificatorRule", &TrackGenerator::_modificatorRule)
        .field("_obstacleRule", &TrackGenerator::_obstacleRule)
        .field("_frequencies", &TrackGenerator::_frequencies)
        .field("_pathBuilder", &TrackGenerator::_pathBuilder)
        .field("_baseContainer", &TrackGenerator::_baseContainer)
        .field("_container", &TrackGenerator::_container)
        .field("_basePatchPrefab", &TrackGenerator::_basePatchPrefab);
}

}  // namespace velmora
