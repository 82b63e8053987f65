#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/core/GameObject.h"

namespace velmora {

/// Templates of decorations (modificators, obstacles), looked up by template name.
class PrefabFactory : public engine::Asset {
public:
    static constexpr const char* kAssetType = "PrefabFactory";

    std::vector<std::shared_ptr<engine::GameObject>> _presets;
    std::map<std::string, std::shared_ptr<engine::GameObject>> _repository;

    /// Rebuilds the repository from empty; a later template of the same name replaces an earlier one.
    void create();
    /// A new instance in the active scene, named `name`; throws std::runtime_error for an unknown name.
    engine::GameObject* getElement(const std::string& name) const;
};

}  // namespace velmora
