/*
 * Reads the "DB" asset into campaign data and hands out copies for play. Parse first turns the
 * text into a JSON tree, replaces car names with their enum numbers, and only then lets the field
 * mapper build the objects. Authored keeps the parsed result for the run, and GetCompaings clones
 * from it, so progress written into the copies stays out of the authored data. The car list takes
 * another route, through CarManager.
 */
#include "data/DataManager.h"

#include <exception>
#include <stdexcept>

#include "data/CarManager.h"
#include "data/EnumCar.h"
#include "engine/content/Resources.h"
#include "engine/content/TextAsset.h"
#include "engine/core/Log.h"
#include "engine/core/RunState.h"
#include "engine/platform/Json.h"

namespace {
using JsonValue = nlohmann::ordered_json;

void carToNumber(JsonValue& value, const std::string& path) {
    if (!value.is_string()) return;  // numbers pass; other kinds fail in the mapper with the path
    const auto car = EnumCarFromName(value.get<std::string>());
    if (!car) throw std::runtime_error("DB field '" + path + "': unknown car '" + value.get<std::string>() + "'");
    value = static_cast<int>(*car);
}

// An absent or non-array carsPrize is left untouched here, leaving the mapper to deal with it.
void carsToNumbers(JsonValue& owner, const std::string& path) {
    auto it = owner.find("carsPrize");
    if (it == owner.end() || !it->is_array()) return;
    for (std::size_t i = 0; i < it->size(); ++i) carToNumber((*it)[i], path + ".carsPrize[" + std::to_string(i) + "]");
}

// Entries that are not objects are skipped but still counted, so the index in the path is the
// position in the file, as in "compaings[0].cups[2].tracks[1]".
template <class F>
void eachObject(JsonValue& owner, const char* key, const std::string& path, F&& f) {
    auto it = owner.find(key);
    if (it == owner.end() || !it->is_array()) return;
    for (std::size_t i = 0; i < it->size(); ++i)
        if ((*it)[i].is_object()) f((*it)[i], path + key + "[" + std::to_string(i) + "]");
}
}  // namespace

std::shared_ptr<DataManager> DataManager::Parse(const std::string& text) {
    JsonValue doc = engine::Json::ParseObject(text);
    eachObject(doc, "compaings", "", [](JsonValue& compaing, const std::string& cp) {
        carsToNumbers(compaing, cp);
        eachObject(compaing, "cups", cp + ".", [](JsonValue& cup, const std::string& cupPath) {
            carsToNumbers(cup, cupPath);
            eachObject(cup, "tracks", cupPath + ".", [](JsonValue& track, const std::string& tp) {
                carsToNumbers(track, tp);
                eachObject(track, "spawns", tp + ".", [](JsonValue& spawn, const std::string& sp) {
                    auto it = spawn.find("spawnCar");
                    if (it != spawn.end()) carToNumber(*it, sp + ".spawnCar");
                });
            });
        });
    });
    // The changed tree is written back to text because the mapper is given text; the names must be
    // numbers by then.
    return std::make_shared<DataManager>(engine::Json::FromJson<DataManager>(engine::Json::Dump(doc)));
}

std::shared_ptr<const DataManager> DataManager::Authored() {
    // Parsed once per loaded asset of the run.
    struct RunValues {
        // Held weakly so that this cache does not keep the asset loaded. Once the asset is
        // released, the lock gives null and the next load is parsed again.
        std::weak_ptr<engine::TextAsset> parsedFrom;
        std::shared_ptr<const DataManager> parsed = std::make_shared<DataManager>();
    };
    auto& [parsedFrom, parsed] = engine::RunState::Part<RunValues>();
    auto asset = engine::Resources::Load<engine::TextAsset>(kAssetName);
    if (!asset) {
        engine::Log::Error("Campaign data 'DB' not found.");
        return std::make_shared<DataManager>();
    }
    if (parsedFrom.lock() != asset) {
        try {
            parsed = Parse(asset->text());
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("Campaign data 'DB' cannot be read: ") + e.what());
            parsed = std::make_shared<DataManager>();
        }
        // Set after a failed parse too, so a broken asset is logged once and not parsed again on
        // every call.
        parsedFrom = asset;
    }
    return parsed;
}

// Null campaigns are left out, so a campaign's number counts only the entries that remain.
std::vector<std::shared_ptr<Compaing>> DataManager::GetCompaings() {
    std::vector<std::shared_ptr<Compaing>> copies;
    for (const auto& c : Authored()->compaings)
        if (c) copies.push_back(c->Clone());
    return copies;
}

std::vector<QuikeRaceData> DataManager::GetQuikeRaceData() { return Authored()->quikeRace; }

std::vector<std::shared_ptr<CarSlot>> DataManager::GetCars() {
    // The catalogue must be loaded before its list is copied. The copied list holds the same slot
    // objects as CarManager, so changes to a slot are shared.
    CarManager::Instance().LoadCarsBase();
    return CarManager::Instance().allCarsSlots;
}
