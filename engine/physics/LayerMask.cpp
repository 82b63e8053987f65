/*
 * Keeps one process-wide table of layer names and translates between names, layer numbers and bit
 * masks. Public calls reach the table under g_mutex, and LayerToName returns a copy, so no
 * reference outlives the lock.
 */
#include "engine/physics/LayerMask.h"

#include <array>
#include <mutex>

namespace engine {

namespace {
std::mutex g_mutex;

std::array<std::string, LayerMask::kMaxLayers> builtInNames() {
    std::array<std::string, LayerMask::kMaxLayers> names;
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}

// Callers must hold g_mutex while they use the returned reference.
std::array<std::string, LayerMask::kMaxLayers>& names() {
    static std::array<std::string, LayerMask::kMaxLayers> table = builtInNames();
    return table;
}
}  // namespace

// "Water" and "UI" under the built-in names give 16 | 32 = 48. The lock is taken per name, inside
// NameToLayer.
int LayerMask::GetMask(std::initializer_list<std::string_view> layerNames) {
    int mask = 0;
    for (auto name : layerNames) {
        int layer = NameToLayer(name);
        if (layer >= 0) mask |= 1 << layer;
    }
    return mask;
}

int LayerMask::NameToLayer(std::string_view layerName) {
    // Unnamed slots hold empty strings, so an empty name would otherwise match the first of them.
    if (layerName.empty()) return -1;
    std::lock_guard lock(g_mutex);
    auto& table = names();
    for (int i = 0; i < kMaxLayers; ++i)
        if (table[i] == layerName) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kMaxLayers) return {};
    std::lock_guard lock(g_mutex);
    return names()[layer];
}

void LayerMask::SetLayerName(int layer, std::string_view name) {
    if (layer < 0 || layer >= kMaxLayers) return;
    std::lock_guard lock(g_mutex);
    names()[layer] = std::string(name);
}

void LayerMask::ResetLayerNames() {
    std::lock_guard lock(g_mutex);
    names() = builtInNames();
}

}  // namespace engine
