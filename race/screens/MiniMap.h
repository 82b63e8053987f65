#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include "race/flow/RaceManager.h"
class Racer;

/// The track picture with a marker per car, turned and shifted so the player's marker stays in the centre.
class MiniMap : public engine::Component {
    ENGINE_COMPONENT(MiniMap)
public:
    /// Map pixels per map-area unit.
    static constexpr float kMapScale = 256.0f;

    engine::Ref<RaceManager> raceManager;
    engine::Ref<engine::Image> MiniMapImage;
    std::shared_ptr<engine::GameObject> RacerPlayerViewPrefab;
    std::shared_ptr<engine::GameObject> RacerViewPrefab;
    /// The level's map area ("MiniMapPlace").
    engine::Ref<engine::Transform> _relativeTransform;
    float _relativeTransformBoundScale = 0.5f;
    bool _isValid = false;
    std::vector<std::shared_ptr<Racer>> _racersList;
    std::vector<engine::Ref<engine::RectTransform>> _racersVisList;
    engine::Ref<engine::RectTransform> _racerPlayer;

    void Awake() override;
    void Start() override;
    void Update() override;

    void InitRacers();
    void OnRaceFinishHandler(Racer* racer);

private:
    engine::Vector2 mapPosition(const Racer& racer) const;
    engine::Ref<engine::Transform> _playerCar;
};
