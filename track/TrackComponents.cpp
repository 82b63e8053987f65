/*
 * Teaches the engine's resource system to build the track's data assets from JSON files and links
 * the track's components and structs. Each loader hands loadWith a function that fills a new asset
 * from the parsed document. References to other assets are resolved during that fill, so loading a
 * constructor factory also asks for its road elements, and each of those for its prefab and
 * sequences. A failure anywhere in the fill surfaces as an exception, which loadWith turns into
 * one log entry and a null asset.
 */
#include "track/TrackComponents.h"

#include <memory>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/content/ComponentRegistration.h"
#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Json.h"
#include "track/ConstructorFactory.h"
#include "track/PrefabFactory.h"
#include "track/RoadElementData.h"
#include "track/RoadElementSecuenceData.h"
#include "track/TrackGraphContent.h"

namespace velmora {

namespace {
using Json = nlohmann::ordered_json;

// The messages thrown here are sentence ends: loadWith puts the content path and file name in
// front of them when it logs.
Json readDocument(const std::string& file) {
    auto text = engine::FileSystem::ReadAllText(file);
    if (!text) throw std::runtime_error("cannot be read");
    Json document = engine::Json::Parse(*text);
    if (!document.is_object()) throw std::runtime_error("is not a JSON object");
    return document;
}

/// A reference is a resource path, written plainly or as {"asset": path} like scene fields.
template <class T>
std::shared_ptr<T> requireAsset(const Json& value) {
    const Json& ref = value.is_object() ? value.at("asset") : value;
    const std::string path = ref.get<std::string>();
    auto asset = engine::Resources::Load<T>(path);
    // A null result becomes an exception, so an asset with one broken reference fails as a whole
    // instead of carrying a null entry that later code would have to check for.
    if (!asset) throw std::runtime_error("refers to '" + path + "', which does not load");
    return asset;
}

// The count must be exactly three: [1, 2] throws, and so does an element that is not a number.
engine::Vector3 readVector(const Json& value) {
    if (!value.is_array() || value.size() != 3) throw std::runtime_error("expects [x, y, z]");
    return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
}

// Keeps exceptions from leaving a loader. `file` is what gets read, while `path` only names the
// content in the log.
template <class Fill>
std::shared_ptr<engine::Asset> loadWith(const std::string& file, const std::string& path, Fill fill) {
    try {
        // The asset under construction is owned by the fill function alone until it returns, so an
        // exception halfway drops it and no half-filled asset gets out.
        return fill(readDocument(file));
    } catch (const std::exception& e) {
        engine::Log::Error("Content '" + path + "' (" + file + "): " + e.what());
        return nullptr;
    }
}

std::shared_ptr<engine::Asset> loadRoadElementData(const std::string& file, const std::string& path) {
    return loadWith(file, path, [](const Json& j) {
        auto data = std::make_shared<RoadElementData>();
        // Keys that are absent keep the record's own defaults or take the fallback given here; a
        // key that is present with the wrong type throws and fails the record.
        if (j.contains("prefab")) {
            const Json& p = j.at("prefab");
            if (p.contains("prefab")) data->prefab.prefab = requireAsset<engine::GameObject>(p.at("prefab"));
            data->prefab.localAngle = p.value("localAngle", 0.0f);
            if (p.contains("localPosition")) data->prefab.localPosition = readVector(p.at("localPosition"));
        }
        // Content stores the enums as plain integers, so renumbering Direction or Level would
        // change the meaning of existing files.
        data->angle = static_cast<RoadElementData::Direction>(j.value("angle", 7));
        data->level = static_cast<RoadElementData::Level>(j.value("level", 3));
        data->levelModifier = j.value("levelModifier", 0);
        data->angleModifier = j.value("angleModifier", 0.0f);
        if (j.contains("positionModifier")) data->positionModifier = readVector(j.at("positionModifier"));
        data->useModificators = j.value("useModificators", true);
        data->useObstacles = j.value("useObstacles", true);
        data->useWayPoints = j.value("useWayPoints", true);
        for (const Json& preset : j.value("presets", Json::array()))
            data->presets.push_back(requireAsset<RoadElementSecuenceData>(preset));
        return data;
    });
}

std::shared_ptr<engine::Asset> loadSecuenceData(const std::string& file, const std::string& path) {
    return loadWith(file, path, [](const Json& j) {
        auto data = std::make_shared<RoadElementSecuenceData>();
        // The entries stay plain names and are not loaded here. That keeps loading free of cycles,
        // since road elements load sequences through their own presets. The private name is left
        // empty, so name() falls back to the asset's name.
        data->SetPresets(j.value("_presets", std::vector<std::string>{}));
        return data;
    });
}

std::shared_ptr<engine::Asset> loadConstructorFactory(const std::string& file, const std::string& path) {
    return loadWith(file, path, [](const Json& j) {
        auto factory = std::make_shared<ConstructorFactory>();
        // File order and repeated entries are kept as written.
        for (const Json& record : j.value("_presets", Json::array()))
            factory->_presets.push_back(requireAsset<RoadElementData>(record));
        return factory;
    });
}

std::shared_ptr<engine::Asset> loadPrefabFactory(const std::string& file, const std::string& path) {
    return loadWith(file, path, [](const Json& j) {
        auto factory = std::make_shared<PrefabFactory>();
        for (const Json& prefab : j.value("_presets", Json::array()))
            factory->_presets.push_back(requireAsset<engine::GameObject>(prefab));
        return factory;
    });
}
}  // namespace

void RegisterTrackComponents() {
    using engine::Resources;
    // Each loader is tied to a type name and a file ending, so a sequence file has to end in
    // .secuence.json to reach loadSecuenceData.
    Resources::RegisterLoader(RoadElementSecuenceData::kAssetType, {".secuence.json"}, loadSecuenceData);
    Resources::RegisterLoader(RoadElementData::kAssetType, {".roadelement.json"}, loadRoadElementData);
    Resources::RegisterLoader(ConstructorFactory::kAssetType, {".constructorfactory.json"}, loadConstructorFactory);
    Resources::RegisterLoader(PrefabFactory::kAssetType, {".prefabfactory.json"}, loadPrefabFactory);

    ENGINE_LINK_STRUCT(RoadElementFrequency);
    ENGINE_LINK_STRUCT(ModificatorFrequency);
    ENGINE_LINK_STRUCT(ObstacleFrequency);
    ENGINE_LINK_STRUCT(Rule);
    ENGINE_LINK_STRUCT(ModificatorRule);
    ENGINE_LINK_STRUCT(ObstacleRule);
    ENGINE_LINK_COMPONENT(RoadElement);
    ENGINE_LINK_COMPONENT(TransitionElement);
    ENGINE_LINK_COMPONENT(UnderBridgeElement);
    ENGINE_LINK_COMPONENT(IntersectionElement);
    ENGINE_LINK_COMPONENT(ForkElement);
    ENGINE_LINK_COMPONENT(ForkDeprecatedElement);
    ENGINE_LINK_COMPONENT(BankingElement);
    ENGINE_LINK_COMPONENT(PathBuilder);
    ENGINE_LINK_COMPONENT(TrackGenerator);
    ENGINE_LINK_COMPONENT(PresetComposer);
    // The waypoint graph and level info register through their own class, not through the link
    // macros above.
    TrackGraphContent::Register();
}

}  // namespace velmora
