#pragma once
#include <memory>
#include <string>
#include <vector>

#include "data/CarSlot.h"
#include "data/Compaing.h"
#include "data/QuikeRaceData.h"
#include "engine/platform/JsonMapper.h"

/// The authored campaign data "DB": campaigns and quick-race themes. Car identities are written by name.
/// Parsed once per resource; callers get deep copies, so the authored values never change.
class DataManager {
public:
    static constexpr const char* kAssetName = "DB";

    std::vector<std::shared_ptr<Compaing>> compaings;
    std::vector<QuikeRaceData> quikeRace;

    static std::vector<std::shared_ptr<Compaing>> GetCompaings();
    static std::vector<QuikeRaceData> GetQuikeRaceData();
    /// Loads the car catalogue and returns it.
    static std::vector<std::shared_ptr<CarSlot>> GetCars();

    /// The parsed asset; empty (after an error in the log) when it is missing or does not read.
    static std::shared_ptr<const DataManager> Authored();
    /// Throws std::runtime_error naming the field for a car name that is not an EnumCar, and JsonError
    /// for a wrong type.
    static std::shared_ptr<DataManager> Parse(const std::string& text);

    static void Fields(engine::JsonMapper<DataManager>& m) {
        m.field("compaings", &DataManager::compaings).field("quikeRace", &DataManager::quikeRace);
    }
};
