#pragma once
#include <string>
#include <vector>

#include "engine/content/Asset.h"

namespace velmora {

/// A prepared run of piece names in placing order; the asset name names the run.
class RoadElementSecuenceData : public engine::Asset {
public:
    static constexpr const char* kAssetType = "RoadElementSecuenceData";

    RoadElementSecuenceData() = default;
    RoadElementSecuenceData(std::string name, std::vector<std::string> names)
        : _presets(std::move(names)), _name(std::move(name)) {}

    const std::vector<std::string>& presets() const { return _presets; }
    void SetPresets(std::vector<std::string> names) { _presets = std::move(names); }

    const std::string& name() const { return _name.empty() ? Asset::name() : _name; }
    void SetName(std::string name) { _name = std::move(name); }

    std::vector<std::string> _presets;

private:
    std::string _name;
};

}  // namespace velmora
