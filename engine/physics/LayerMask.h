#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

/// A set of layers (0..31) as bits; queries hit only colliders whose object's layer bit is set.
struct LayerMask {
    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int bits) : value(bits) {}
    constexpr operator int() const { return value; }

    static constexpr int kAll = ~0;
    static constexpr int kMaxLayers = 32;
    /// The layer queries skip unless asked for by mask.
    static constexpr int kIgnoreRaycastLayer = 2;
    /// Every layer but "Ignore Raycast".
    static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);

    /// Bits of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> layerNames);
    /// -1 for an unknown name.
    static int NameToLayer(std::string_view layerName);
    /// Empty for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    /// Names a layer for the whole process (an empty name clears it); out-of-range layers are ignored.
    static void SetLayerName(int layer, std::string_view name);
    /// Back to the built-in names.
    static void ResetLayerNames();
};

}  // namespace engine
