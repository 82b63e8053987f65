#pragma once
#include <string>

namespace engine {

/// Base of everything Resources and Addressables hand out. Each concrete asset class names its type with
/// `static constexpr const char* kAssetType`, the name its loader is registered under.
class Asset {
public:
    virtual ~Asset() = default;
    /// The resource path it was loaded from ("Vehicles/Wheel").
    const std::string& path() const { return path_; }
    /// The last segment of the path, like an asset's name in the editor.
    const std::string& name() const { return name_; }
    /// The type name it was loaded as ("TextAsset", "Template", "Texture", ...).
    const std::string& assetType() const { return type_; }

private:
    friend class Resources;
    std::string path_;
    std::string name_;
    std::string type_;
};

}  // namespace engine
