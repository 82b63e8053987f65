/*
 * Places racer markers on a track picture and keeps the picture shifted under the player. Awake
 * subscribes to RaceManager, whose event makes InitRacers create the markers; Start finds the
 * level's map area, measures it and loads the picture. Update moves things only once Start has set
 * _isValid, using mapPosition to turn world positions into picture coordinates. The first finish
 * event hides the map.
 */
#include "race/screens/MiniMap.h"

#include "data/ShareData.h"
#include "engine/content/ChildLookup.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Sprite.h"
#include "framework/services/SceneSearch.h"
#include "race/flow/RaceManager.h"
#include "race/flow/Racer.h"

using engine::Vector2;
using engine::Vector3;

void MiniMap::Awake() {
    if (!raceManager) raceManager = velmora::SceneSearch::FindFirst<RaceManager>();
    // Subscribed here, not in Start, so an announcement made between the two is not missed.
    if (auto* rm = raceManager.get()) rm->RaceManagerInitialized.Add(this, &MiniMap::InitRacers);
}

void MiniMap::Start() {
    engine::GameObject* place = engine::ChildLookup::SceneObject(*this, "MiniMapPlace");
    if (place == nullptr) {
        // Without a map area only the first child is hidden; _isValid stays false, so Update does
        // nothing.
        if (transform()->childCount() > 0) transform()->GetChild(0)->gameObject()->SetActive(false);
        return;
    }
    _relativeTransform = place->transform();
    if (!raceManager || !MiniMapImage || !RacerPlayerViewPrefab || !RacerViewPrefab) return;
    if (auto* area = place->GetComponent<engine::Renderer>()) {
        // Half the area's world width; without a renderer the default 0.5 stays.
        _relativeTransformBoundScale = area->bounds().extents.x;
        area->SetEnabled(false);
    }
    std::shared_ptr<engine::Sprite> picture;
    if (velmora::ShareData::curSeason && velmora::ShareData::loadedTrack)
        picture = engine::Resources::Load<engine::Sprite>(
            velmora::ShareData::loadedTrack->thumbnailKey(velmora::ShareData::curSeason->name));
    // A zero extent would put every marker at infinity.
    if (!picture || _relativeTransformBoundScale <= 0.0f) {
        gameObject()->SetActive(false);
        return;
    }
    MiniMapImage->SetSprite(picture);
    _isValid = true;
    raceManager->RaceFinish.Add(this, &MiniMap::OnRaceFinishHandler);
}

void MiniMap::OnRaceFinishHandler(Racer*) {
    if (auto* rm = raceManager.get()) rm->RaceFinish.Remove(this, &MiniMap::OnRaceFinishHandler);
    gameObject()->SetActive(false);
}

void MiniMap::InitRacers() {
    RaceManager* rm = raceManager.get();
    if (rm == nullptr) return;
    // The markers must be created once, so the first call ends the subscription.
    rm->RaceManagerInitialized.Remove(this, &MiniMap::InitRacers);
    if (!MiniMapImage || !RacerPlayerViewPrefab || !RacerViewPrefab) return;
    for (auto& racer : rm->racers) {
        const bool isPlayer = racer->IsPlayer();
        engine::GameObject* marker = engine::Object::Instantiate(
            (isPlayer ? RacerPlayerViewPrefab : RacerViewPrefab).get(), MiniMapImage->transform());
        marker->transform()->SetLocalScale(Vector3::one);
        auto* rect = marker->GetComponent<engine::RectTransform>();
        _racersVisList.emplace_back(rect);
        if (isPlayer) {
            _racerPlayer = rect;
            if (auto* car = racer->Car.get()) _playerCar = car->transform();
        } else {
            _racersList.push_back(racer);
        }
    }
}

// Works in the area's local x and y and ignores z; a missing car or area gives the map's origin.
Vector2 MiniMap::mapPosition(const Racer& racer) const {
    auto* car = racer.Car.get();
    auto* area = _relativeTransform.get();
    if (car == nullptr || area == nullptr) return Vector2(0.0f, 0.0f);
    const Vector3 local = area->InverseTransformPoint(car->transform()->position());
    // With a scale of 100 and a half-width of 50, k is 100 / 50 * 256 = 512, so local x 0.25 lands
    // at 128.
    const float k = area->localScale().x / _relativeTransformBoundScale * kMapScale;
    return Vector2(local.x * k, local.y * k);
}

void MiniMap::Update() {
    if (!_isValid || !raceManager) return;
    for (size_t i = 0; i < _racersList.size() && i < _racersVisList.size(); ++i)
        if (auto* marker = _racersVisList[i].get()) marker->SetAnchoredPosition(mapPosition(*_racersList[i]));
    auto* player = _racerPlayer.get();
    auto* car = _playerCar.get();
    if (player == nullptr || car == nullptr || !raceManager->playerRacer) return;
    const Vector2 p = mapPosition(*raceManager->playerRacer);
    player->SetAnchoredPosition(p);
    // A car heading of 0 turns the marker to 180 degrees, and a heading of 90 to 90.
    player->SetLocalEulerAngles(Vector3(0.0f, 0.0f, 180.0f - car->eulerAngles().y));
    if (auto* image = MiniMapImage->GetComponent<engine::RectTransform>()) {
        const Vector3 s = image->localScale();
        // The player's marker is a child of the picture, so its offset grows with the picture's
        // scale: at (100, 40) and scale 1.5 the picture moves to (-150, -60).
        image->SetAnchoredPosition(Vector2(-p.x * s.x, -p.y * s.y));
    }
}

ENGINE_REGISTER_COMPONENT(MiniMap) {
    type.field("MiniMapImage", &MiniMap::MiniMapImage)
        .field("RacerPlayerViewPrefab", &MiniMap::RacerPlayerViewPrefab)
        .field("RacerViewPrefab", &MiniMap::RacerViewPrefab)
        .expectedSceneObject("MiniMapPlace");
}
