#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "track/PrefabFactory.h"

namespace velmora {

class TrackRandom;

/// Chooses the modificators (ramps, speed pads, ...) put on pieces, walking from the finish to the start.
struct ModificatorRule {
    struct ModificatorFrequency {
        std::string name;
        int frequency = 0;
    };

    /// Pieces since the last modificator.
    int repeatCounter = 0;
    /// Straight pieces in a row, the current one included.
    int straightCounter = 0;
    std::vector<engine::Ref<engine::GameObject>> modificatorList;
    std::shared_ptr<PrefabFactory> factory;
    std::vector<ModificatorFrequency> _frequencies;
    std::vector<std::string> _items;

    void reset();
    /// Fills the bag from the frequencies; `count` is not used. An empty bag throws "Clip list length is 0.".
    void generateClip(int count);
    /// A name, or none while the last modificator is too near or a ramp would not start a straight run.
    std::optional<std::string> getNext(TrackRandom& random) const;
};

}  // namespace velmora
