#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "race/boosters/CollectableBlueprintLine.h"

/// Lays caps on the placeholders of its enabled lanes when it is created.
class CollectableBlueprint : public engine::Component {
    ENGINE_COMPONENT(CollectableBlueprint)
public:
    static constexpr int kLaneCount = 4;

    /// The cap template; its root is expected at identity so that its frame is the blueprint's.
    std::shared_ptr<engine::GameObject> _collectableItemTemplate;
    /// Lane order: left outer, left inner, right inner, right outer.
    std::vector<engine::Ref<CollectableBlueprintLine>> _placeHolders;
    bool _leftOuter = false;
    bool _leftInner = false;
    bool _rightInner = false;
    bool _rightOuter = false;
    /// Editor drawing only.
    bool _gizmoAll = false;

    bool laneEnabled(int lane) const;

    void Awake() override;
};
