#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "track/RoadElementData.h"

namespace velmora {

class RoadElement;

/// The authored records of one theme's road pieces, looked up by name.
class ConstructorFactory : public engine::Asset {
public:
    static constexpr const char* kAssetType = "ConstructorFactory";

    std::vector<std::shared_ptr<RoadElementData>> _presets;
    std::map<std::string, std::shared_ptr<RoadElementData>> _repository;

    /// Rebuilds the repository from empty; a name listed twice throws.
    void create();
    /// Throws std::runtime_error for an unknown name.
    RoadElementData* getElementData(const std::string& name) const;
    /// A new instance of the record's template in the active scene, named `name`; throws for an unknown name.
    RoadElement* getElement(const std::string& name) const;
};

}  // namespace velmora
