#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/content/ContentFields.h"
#include "engine/core/Component.h"
#include "track/RoadElementData.h"

namespace velmora {

/// Authoring aid: lists the piece names of a sequence laid out by hand under a container.
class PresetComposer : public engine::Component {
    ENGINE_COMPONENT(PresetComposer)
    ENGINE_CONTENT_FIELDS(PresetComposer);

public:
    const std::shared_ptr<RoadElementData>& roadElement() const { return _roadElement; }
    void SetRoadElement(std::shared_ptr<RoadElementData> value) { _roadElement = std::move(value); }
    const std::string& path() const { return _path; }
    void SetPath(std::string value) { _path = std::move(value); }

    /// The children's names from the second on; with `inverseDirection`, "Left" and "Right" are swapped
    /// (a name with "Left" has it replaced, otherwise one with "Right").
    std::vector<std::string> populateDirectionalPreset(engine::Transform* container, bool inverseDirection) const;

private:
    std::shared_ptr<RoadElementData> _roadElement;
    std::string _path = "Assets/Generator/Prefabs/Secuences";
};

}  // namespace velmora
