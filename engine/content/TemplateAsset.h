#pragma once
#include <memory>

#include "engine/content/Asset.h"
#include "engine/core/GameObject.h"

namespace engine {

/// A template file (.template.json) built once into a detached object tree that is only ever cloned.
class TemplateAsset : public Asset {
public:
    static constexpr const char* kAssetType = "Template";
    explicit TemplateAsset(std::shared_ptr<GameObject> root) : root_(std::move(root)) {}
    const std::shared_ptr<GameObject>& root() const { return root_; }

private:
    std::shared_ptr<GameObject> root_;
};

}  // namespace engine
