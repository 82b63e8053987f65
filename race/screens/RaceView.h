#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Text.h"

#include "race/flow/RaceManager.h"
class Racer;

/// The race HUD: position and lap (or percentage on a generated track), the best-lap notice, the standings
/// rows as racers finish, and at the player's finish the finish message, the score reports and the hand-over
/// to the standings page.
class RaceView : public engine::Component {
    ENGINE_COMPONENT(RaceView)
public:
    static constexpr float kFinishMessageTime = 3.5f;
    static constexpr const char* kLabelColor = " <color=#fff1b1>";
    static constexpr const char* kBestLapColor = " <color=#98ff0eff>";

    engine::Ref<RaceManager> raceManager;
    engine::Ref<engine::GameObject> miniMap;
    engine::Ref<engine::GameObject> raceInfo;
    engine::Ref<engine::Transform> laps;
    engine::Ref<engine::GameObject> finishedMessage;
    engine::Ref<engine::GameObject> wastedMessage;
    engine::Ref<engine::Text> racePosition;
    engine::Ref<engine::Animator> racePositionAnim;
    int32_t _curRacePositionVal = -1;
    engine::Ref<engine::Text> curLap;
    engine::Ref<engine::Animator> curLapAnim;
    int32_t _curLapVal = -1;
    /// Standings rows, in order; each row's texts are, in child order: place, name, car, race time.
    std::vector<engine::Ref<engine::GameObject>> rows;
    engine::Color tablePlayerColor = engine::Color::yellow;
    std::vector<std::shared_ptr<Racer>> _finihedRacers;
    float lastLapBestTime = 0.0f;

    void Awake() override;

    void Init();
    void SetCurLap(int value);
    void SetCurPercentage(int value);
    void SetRacePosition(int position);
    void AddRacer2ResultTable(const std::shared_ptr<Racer>& racer);
    void PlayerFinish(Racer* racer);
    engine::Routine PlayerFinishCourotine(Racer* racer, float delay);

    void OnRaceFinishHandler(Racer* racer);
    void OnRacerFinishHandler(Racer* racer);
    void OnRacerLapFinishHandler(Racer* racer);
    void OnQuickRaceProgressUpdateHandler(int percent);
    void OnRacerСhangePositionHandler(Racer* racer);

    /// A standings row's name: the opponent's, or the player's social-network name when signed in, else
    /// the localised "label_player".
    static std::string racerName(const Racer& racer);

private:
    std::shared_ptr<Racer> shared(Racer* racer) const;
    void showFinishMessage(const Racer& racer);
    void reportScores(const Racer& racer);
    void shareFinish(const Racer& racer);
    engine::GameObject* findPanelObject(const std::string& path) const;
    int32_t _curPercentageVal = -1;
};
