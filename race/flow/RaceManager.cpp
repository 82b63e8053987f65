/*
 * Runs a race from the grid to the stored result. AddRacer ties cars to drivers, Init fetches the
 * base route and the caps, and StartRace releases the drivers and lets Update work. From then on
 * driver checkpoint events count laps, while Update advances the clocks and, on countdown delays,
 * the ranking, progress and wrong-way alerts. The player's last lap leads through EndRace to
 * Finish, the unlock and the save. Lap counting, ranking and remaining distance share the
 * lapsCount field, which takes the loaded track's value when LapsCount() is called.
 */
#include "race/flow/RaceManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "data/ShareData.h"

namespace {
const char* const kWrongWaySound = "WrongWay";
// Seconds the near-miss timer must pass before a near miss is counted.
constexpr float kNearMissTime = 1.5f;

bool IsGenerated() { return velmora::ShareData::IsGeneratedTrack; }
bool IsCareer() { return velmora::ShareData::gameMode == velmora::GameMode::Career; }
}  // namespace

void RaceManager::AddRacer(RaceManagerCar* car, const std::string& racerName, int playerID, float difficult) {
    RaceManagerDriver* ai = car != nullptr ? car->GetComponent<RaceManagerDriver>() : nullptr;
    // The checks come before the racer is built, so a rejected car gets no listeners and no place
    // in racers.
    if (ai == nullptr || GraphPath() == nullptr) {
        engine::Log::Error("RaceManager: racer '" + racerName + "' has no car, driver or race graph");
        return;
    }
    auto racer = std::make_shared<Racer>(car, racerName, playerID, difficult);
    racer->ai = ai;
    ai->difficult = difficult;
    ai->SetPath(GraphPath()->GetLapPath(false, true), nullptr);
    ai->racer = racer;
    if (racer->IsPlayer()) {
        playerRacer = racer;
        ai->OnWrongWay.Add(this, &RaceManager::OnWrongWayHandler);
        ai->OnRightWay.Add(this, &RaceManager::OnRightWayHandler);
        racer->RacerAchievements = std::make_shared<::RacerAchievements>();
        // The car's listener holds the statistics weakly, so it neither keeps them alive nor
        // touches them once they are gone.
        std::weak_ptr<::RacerAchievements> stats = racer->RacerAchievements;
        car->OnAir.Add([stats](float airTime) {
            if (auto s = stats.lock()) s->SetAirTime(s->AirTime() + airTime);
        });
    }
    racers.push_back(racer);
    // The starting position is the order of registration: a player added after five opponents
    // starts sixth.
    SetRacerPosition(racer.get(), static_cast<int>(racers.size()));
    ai->OnCheckPoint.Add(this, &RaceManager::OnCheckPointHandler);
    car->OnRestore.Add(this, &RaceManager::OnRestoreHandler);
    // Stays off until StartRace turns it on for the registered racers.
    ai->isControlled = false;
    car->racer = racer;
}

void RaceManager::Init() {
    services->addCatchUpController(gameObject());
    // Kept for the whole race: UpdatePlayerPath compares waypoints against this list to tell
    // whether the player is on the main route.
    if (GraphPath() != nullptr) _basePath = GraphPath()->GetLapPath(false, true);
    RaceManagerInitialized();

    std::vector<RaceManagerCap*> caps;
    for (engine::Scene* scene : engine::SceneManager::loadedScenes())
        for (engine::GameObject* root : scene->GetRootGameObjects())
            for (RaceManagerCap* cap : root->GetComponentsInChildren<RaceManagerCap>()) caps.push_back(cap);
    RacerAchievements* stats = playerRacer ? playerRacer->RacerAchievements.get() : nullptr;
    const RaceTrackRecord* track = CurTrack();
    // Once the track's items have all been collected in an earlier race, the caps are hidden and
    // the target is 0. Otherwise the target is the number of caps found across the loaded scenes,
    // and each one reports its pick-up here.
    if (track != nullptr && track->collectAllItems) {
        if (stats != nullptr) stats->CollectableItemsCountAtRace = 0;
        for (RaceManagerCap* cap : caps) cap->gameObject()->SetActive(false);
    } else {
        if (stats != nullptr) stats->CollectableItemsCountAtRace = static_cast<int>(caps.size());
        for (RaceManagerCap* cap : caps) cap->OnCollectItem.Add(this, &RaceManager::OnCollectItemHandler);
    }
}

void RaceManager::StartRace() {
    isRacing = true;
    _raceTime = 0.0f;
    for (auto& r : racers) {
        if (RaceManagerDriver* ai = r->ai.get()) ai->isControlled = true;
        r->curLapTime = 0.0f;
    }
    RaceStart(this);
    // The first ranking comes after 3 seconds and later ones every 2, so the grid order stands a
    // little longer at the start.
    updateRacePositionDelay = 3.0f;
    updateQuickRaceProgressDelay = 0.5f;
    _curWrongWayTime = _showWrongWayTime;
    if (const RaceSeasonRecord* season = services->curSeason()) {
        const RaceTrackRecord* track = CurTrack();
        services->startRace(season->name, track != nullptr ? track->scene_name : std::string());
        RaceManagerCar* car = playerRacer ? playerRacer->Car.get() : nullptr;
        if (car != nullptr) services->playVehicle(car->gameObject()->name());
    }
}

// Besides returning the count, this refreshes the stored lapsCount that the other methods read.
// Without a track the field keeps its value.
int RaceManager::LapsCount() {
    const RaceTrackRecord* track = CurTrack();
    if (track == nullptr) return 1;
    lapsCount = track->lapsCount;
    return lapsCount;
}

float RaceManager::GetDistToEndRace(const Racer& racer) const {
    RaceManagerDriver* ai = racer.ai.get();
    if (ai == nullptr || !ai->path) return 0.0f;
    const float L = ai->path->GetLenghtPath();
    const float d = engine::Mathf::Clamp(ai->DistToEndLap(), 0.0f, L);
    const float laps = static_cast<float>(lapsCount);
    // Whole race, less the part of this lap already driven, less the completed laps, less 1. With
    // L = 1000, 3 laps, 1 completed and 400 left in this lap: 3000 - 600 - 1000 - 1 = 1399. The
    // clamp stops the result from going below zero near the finish.
    return engine::Mathf::Clamp(L * laps - (L - d) - L * static_cast<float>(racer.lapComplited) - 1.0f, 0.0f, L * laps);
}

void RaceManager::SetRacerPosition(Racer* racer, int position) {
    racer->racePosition = position;
    RacerСhangePosition(racer);
}

void RaceManager::Update() {
    if (!isRacing) return;
    const float dt = engine::Time::deltaTime();
    _raceTime += dt;
    updateRacePositionDelay -= dt;
    updateQuickRaceProgressDelay -= dt;
    for (auto& r : racers) {
        // Clocks of finished racers stop, so their times stay as the race result.
        if (r->finished) continue;
        r->curLapTime += dt;
        r->allRaceTime += dt;
    }
    if (playerRacer && playerRacer->RacerAchievements) {
        RacerAchievements& stats = *playerRacer->RacerAchievements;
        if (stats.locomotiveNearMissFlag) {
            stats.locomotiveNearMissTimer += dt;
            if (stats.locomotiveNearMissTimer > kNearMissTime) {
                // Clearing the flag keeps the same near miss from being counted again on the next
                // frame.
                stats.locomotiveNearMissFlag = false;
                stats.locomotiveNearMissCount += 1;
            }
        }
    }
    if (updateRacePositionDelay <= 0.0f) {
        UpdateRacersProgress();
        updateRacePositionDelay = 2.0f;
    }
    // The delay is reset on every kind of track, but the percentage is only worked out on
    // generated ones.
    if (updateQuickRaceProgressDelay <= 0.0f) {
        if (IsGenerated()) UpdateQuickRaceProgress();
        updateQuickRaceProgressDelay = 0.1f;
    }
    UpdateWrongWay(dt);
    UpdatePlayerPath();
    if (playerRacer)
        if (RaceManagerCar* car = playerRacer->Car.get()) _playerDistance = car->distanceTraveled();
}

// A finished player is skipped because Finish has already reported the miles; adding them here
// would count them twice.
void RaceManager::OnDestroy() {
    // Quit or retire: the miles driven still count. The car may be torn down first, so the last reading is kept.
    if (!playerRacer || playerRacer->finished) return;
    RaceManagerCar* car = playerRacer->Car.get();
    services->AdjMiles(car != nullptr ? car->distanceTraveled() : _playerDistance);
}

// Handles a driver's checkpoint event: it either counts the checkpoint or completes a lap, and the
// last lap also finishes the racer. Finished racers are ignored, so later events cannot change
// their result.
void RaceManager::OnCheckPointHandler(RaceManagerDriver* ai) {
    std::shared_ptr<Racer> r = ai != nullptr ? ai->racer : nullptr;
    if (!r || r->finished || !ai->path) return;
    const int w = ai->currentPathWaypoint;
    const int n = ai->path->GetWaypointsCount();
    // A lap completes at waypoint 0 after n - 1 counted checkpoints, after a restore that set
    // isLap, or, on a generated track, at 4 checkpoints short of n. With n = 50 the first case
    // needs a count of 49 and the last a count of 46, whatever w is.
    const bool complete =
        (w == 0 && r->checkPointNum == n - 1) || r->isLap || (IsGenerated() && r->checkPointNum + 4 == n);
    if (!complete) {
        r->checkPointNum += 1;
        if (w == 0) r->checkPointNum = 0;  // back at the start with checkpoints skipped: no lap
        return;
    }
    r->isLap = false;
    if (r->lapComplited < lapsCount) {
        // The main route is set again before the distance is read below, so distToEndLap is
        // measured on the new lap's path and not on a branch taken in the old one.
        if (!IsGenerated() && GraphPath() != nullptr) ai->SetPath(GraphPath()->GetLapPath(false, true), nullptr);
        r->lapComplited += 1;
        r->distToEndLap = ai->DistToEndLap();
        // A best time of 0 means no lap has been recorded yet, so the first lap is taken whatever
        // its length.
        if (r->curLapTime < r->bestLapTime || r->bestLapTime == 0.0f) r->bestLapTime = r->curLapTime;
        RacerLapFinish(r.get());
    }
    r->checkPointNum = 0;
    if (r->lapComplited == lapsCount) {
        // Counted before this racer is marked finished, so it does not include itself: two cars
        // already home give position 3. The position must be set before EndRace, which uses it to
        // judge the race and update the records.
        int alreadyFinished = 0;
        for (auto& other : racers)
            if (other->finished) ++alreadyFinished;
        r->finishPosition = alreadyFinished + 1;
        r->finished = true;
        RacerFinish(r.get());
        if (r->IsPlayer()) {
            EndRace(r);
            ai->isPlayer = false;
        }
    } else {
        r->curLapTime = 0.0f;
    }
    if (w == 0) r->checkPointNum = 0;
    if (r->finished) {
        if (IsGenerated() && r->IsPlayer()) {
            ai->DisaleAIControl();
            ai->SetEnabled(false);
            if (RaceManagerCar* car = r->Car.get()) car->DisableControl();
        }
        // No laps left and no distance left sort a finisher ahead of the racers still driving;
        // UpdateRacersProgress does not overwrite this value.
        r->distToEndLap = 0.0f;
    }
}

void RaceManager::UpdateRacersProgress() {
    for (auto& r : racers)
        if (!r->finished)
            if (RaceManagerDriver* ai = r->ai.get()) r->distToEndLap = ai->DistToEndLap();
    // Fewest laps left comes first, then the shortest distance. In a 3-lap race a car with 2 laps
    // done and 900 to go ranks ahead of one with 1 lap done and 10 to go. The sort is stable, so
    // equal racers, such as two finishers, keep their order and do not swap places at each update.
    std::stable_sort(racers.begin(), racers.end(), [this](const std::shared_ptr<Racer>& a, const std::shared_ptr<Racer>& b) {
        const int lapsA = lapsCount - a->lapComplited;
        const int lapsB = lapsCount - b->lapComplited;
        if (lapsA != lapsB) return lapsA < lapsB;
        return a->distToEndLap < b->distToEndLap;
    });
    // Finishers still take up a place in the count, but their position is no longer reassigned.
    for (size_t i = 0; i < racers.size(); ++i)
        if (!racers[i]->finished) SetRacerPosition(racers[i].get(), static_cast<int>(i) + 1);
}

void RaceManager::UpdateQuickRaceProgress() {
    RaceManagerDriver* ai = playerRacer ? playerRacer->ai.get() : nullptr;
    if (ai == nullptr || !ai->path) return;
    playerRacer->distToEndLap = ai->DistToEndLap(2);
    const float length = ai->path->GetQuickRaceLenghtPath();
    int percent = 0;
    // A path of no length would divide by zero; it reports no progress.
    const float share = length > 0.0f ? playerRacer->distToEndLap / length * 100.0f : NAN;
    if (!std::isnan(share)) {
        // Clamped before the cast so the truncation stays defined; the result is the same.
        const int truncated = static_cast<int>(engine::Mathf::Clamp(share, -2.0f, 200.0f));
        // With 250 left of 1000 the share is 25 and the progress 75. At the line the share is 0
        // and the result is held at 99, so 100 is never reported from here.
        percent = engine::Mathf::Clamp(100 - truncated, 0, 99);
    }
    QuickRaceUpdateProgress(percent);
}

void RaceManager::OnWrongWayHandler(RaceManagerDriver* /*sender*/) {
    // Repeated events are dropped, so they cannot keep pushing the alert back; it falls due 1.5
    // seconds after the first one.
    if (_wrongWay) return;
    _wrongWay = true;
    _curWrongWayTime = _showWrongWayTime;
}

void RaceManager::OnRightWayHandler(RaceManagerDriver* /*sender*/) {
    // Without a running wrong-way state there is nothing to end, and a toast shown for another
    // reason stays up.
    if (!_wrongWay) return;
    services->hideToast();
    _wrongWay = false;
    services->stopSound(kWrongWaySound);
}

void RaceManager::UpdateWrongWay(float dt) {
    if (!_wrongWay) return;
    _curWrongWayTime -= dt;
    if (_curWrongWayTime >= 0.0f) return;
    services->showToast(services->getString("msg_wrong_way"), RaceManagerServices::ToastType::Alert);
    if (!services->isSoundPlaying(kWrongWaySound)) services->playSound(kWrongWaySound);
    // Restarting the delay repeats the toast every 1.5 seconds for as long as the state lasts. The
    // sound is started only when it is not already playing, so copies do not overlap.
    _curWrongWayTime = _showWrongWayTime;
}

// Keeps the player's route matched to where the car really is, so that distances follow the branch
// being driven.
void RaceManager::UpdatePlayerPath() {
    if (!playerRacer || GraphPath() == nullptr) return;
    RaceManagerCar* car = playerRacer->Car.get();
    RaceManagerDriver* ai = playerRacer->ai.get();
    if (car == nullptr || ai == nullptr) return;
    velmora::Waypoint* nearest = GraphPath()->GetNearestWaypoint(car->transform()->position());
    if (nearest == nullptr) return;
    // Waypoints are compared by address, which works only while the base route and the graph refer
    // to the same waypoint objects.
    const bool onBase = std::any_of(_basePath.begin(), _basePath.end(), [&](const auto& w) { return w.get() == nearest; });
    if (onBase) {
        // Back on the main route the path is set once; the flag prevents a reset on every frame.
        // The other branch clears it, which allows the next return to be noticed.
        if (ai->IsUseBasePath) return;
        ai->SetPath(_basePath, nearest);
        ai->IsUseBasePath = true;
    } else {
        ai->SetPath(GraphPath()->GetLapPath(nearest), nearest);
        ai->IsUseBasePath = false;
    }
}

void RaceManager::OnRestoreHandler(RaceManagerCar* car) {
    std::shared_ptr<Racer> r = car != nullptr ? car->racer : nullptr;
    RaceManagerDriver* ai = r ? r->ai.get() : nullptr;
    if (ai == nullptr || !ai->path) return;
    // The car is moved on to the next waypoint of its path. If that is waypoint 0, the checkpoint
    // count may be short of a full lap, and isLap makes up for it.
    const int m = ai->path->NextWaypoint(ai->currentPathWaypoint);
    if (m == 0) r->isLap = true;  // put on the start line: the next checkpoint event completes the lap
    ai->SetWaypointIndex(m);
    const engine::Vector3 target = ai->path->WaypointPosition(m);
    // The previous waypoint gives the direction of travel, so the car is set down 2 units above
    // the target and facing along the route.
    const engine::Vector3 from = ai->path->WaypointPosition(ai->path->PreWaypoint(m));
    car->transform()->SetPositionAndRotation(target + engine::Vector3::up * 2.0f,
                                             engine::Quaternion::LookRotation(target - from, engine::Vector3::up));
}

void RaceManager::OnCollectItemHandler(RaceManagerCap* cap) {
    // The listener is removed first, so a cap counts once even if it reports again.
    cap->OnCollectItem.Remove(this, &RaceManager::OnCollectItemHandler);
    if (!playerRacer || !playerRacer->RacerAchievements) return;
    RacerAchievements& stats = *playerRacer->RacerAchievements;
    stats.SetCollectableItemsCount(stats.CollectableItemsCount() + 1);
    OnCollectItem(stats.CollectableItemsCount(), stats.CollectableItemsCountAtRace);
}

// Order matters here: Finish updates the track record and unlocks before the track is stored, and
// SaveGame comes last so that it follows those changes and the RaceFinish listeners.
void RaceManager::EndRace(const std::shared_ptr<Racer>& player) {
    if (RaceManagerDriver* ai = player->ai.get()) ai->isPlayer = false;
    services->setPlayerRacer(player);
    Finish(*player);
    RaceTrackRecord* track = CurTrack();
    const std::string scene = track != nullptr ? track->scene_name : std::string();
    if (const RaceSeasonRecord* season = services->curSeason()) {
        // Positions 1 to 3 complete the race; 4 and below fail it.
        if (player->finishPosition < 4)
            services->completeRace(season->name, scene);
        else
            services->failRace(season->name, scene);
    }
    if (IsCareer() && track != nullptr) services->SaveTrack(*track);
    RaceFinish(player.get());
    services->SaveGame(true);
}

void RaceManager::Finish(Racer& racer) {
    services->hideToast();
    _wrongWay = false;
    services->stopSound(kWrongWaySound);
    // With the listeners gone, driving backwards after the finish cannot bring the alert back.
    if (RaceManagerDriver* ai = playerRacer ? playerRacer->ai.get() : nullptr) {
        ai->OnWrongWay.Remove(this, &RaceManager::OnWrongWayHandler);
        ai->OnRightWay.Remove(this, &RaceManager::OnRightWayHandler);
    }
    // -1 stands for no finishing position: the alert is cleared, but no record, achievement or
    // mileage is written.
    if (racer.finishPosition == -1) return;

    RaceManagerCar* car = racer.Car.get();
    RacerAchievements* stats = racer.RacerAchievements.get();
    if (car != nullptr && stats != nullptr && car->GetHealth() == car->GetMaxHealth()) stats->SetIsEasyDriver(true);

    RaceTrackRecord* track = CurTrack();
    // Read before the record is overwritten further down. The first-finish flag, the gold trophy
    // and the unlock each need the result as it was before this race.
    const int previousFinish = track != nullptr ? track->finishPosition : 0;
    _firstTrackFinish = track != nullptr && previousFinish == 0;
    const bool career = IsCareer();
    if (career) {
        services->reportAchievement("achievement_professional_racer");
        if (racer.finishPosition == 1 && previousFinish != 1 && track != nullptr && track->name != "01-tutorial") {
            services->reportAchievement("achievement_gold_trophy");
            services->reportAchievement("achievement_gold_trophy_cabinet");
        }
    }
    if (track != nullptr) {
        // In these records 0 means no result yet. A stored 4 becomes 2 after a second place and
        // stays 4 after a fifth; the times below follow the same rule.
        if (racer.finishPosition < track->finishPosition || track->finishPosition == 0)
            track->finishPosition = racer.finishPosition;
        if (racer.bestLapTime < track->bestLapTime || track->bestLapTime == 0.0f) track->bestLapTime = racer.bestLapTime;
        if (racer.allRaceTime < track->bestRaceTime || track->bestRaceTime == 0.0f) track->bestRaceTime = racer.allRaceTime;
        // Also true on a track without caps, or whose caps were all taken before.
        if (stats != nullptr && stats->CollectableItemsCountAtRace == stats->CollectableItemsCount())
            track->collectAllItems = true;
    }
    // The unlock runs after this race's result is stored, so its medals count; and it runs again on a later
    // finish of a season's last track while that season is not won, so a season cannot lock for good.
    if (career && track != nullptr && (previousFinish == 0 || IsLastTrackOfUnwonProgressSeason())) NextTrackUnlock();
    if (car != nullptr) services->AdjMiles(car->distanceTraveled());
}

// Lets a replay of the season's closing track try the unlock again, although the track was
// finished before. Tracks are matched by name.
bool RaceManager::IsLastTrackOfUnwonProgressSeason() {
    const RaceSeasonRecord* season = services->GetCupByNum(services->progressCup());
    const RaceTrackRecord* track = CurTrack();
    if (season == nullptr || season->isWin || season->tracks.empty() || track == nullptr) return false;
    const RaceTrackRecord* last = season->tracks.back().get();
    return last != nullptr && last->name == track->name;
}

void RaceManager::NextTrackUnlock() {
    const int progressCup = services->progressCup();
    const int progressTrack = services->progressTrack();
    RaceSeasonRecord* season = services->GetCupByNum(progressCup);
    RaceTrackRecord* track = CurTrack();
    if (season == nullptr || track == nullptr) {
        engine::Log::Error("RaceManager: no progress season " + std::to_string(progressCup) + " to unlock in");
        return;
    }
    const int trackCount = static_cast<int>(season->tracks.size());
    // On the last track there is no next track to open, so the season itself is judged by its
    // medals.
    if (progressTrack >= trackCount - 1) {
        const int medals = services->GetNumberWonCups(track->name);
        const bool lastSeason = progressCup >= services->seasonCount() - 1;
        // The final season has no successor to set a medal threshold, so it is won without that
        // check.
        if (!lastSeason) {
            const RaceSeasonRecord* next = services->GetCupByNum(progressCup + 1);
            // Too few medals leave the season unwon, and finishing this track again later repeats
            // the check.
            if (next == nullptr || medals < next->cupsToUnlock) return;
        }
        // The season index itself moves on when the season's award is taken.
        if (RaceSeasonRecord* current = services->curSeason()) {
            current->isWin = true;
            SeasonFinish(progressCup);
            services->SaveSeason(*current);
        }
        return;
    }
    // Starts as a not-found value. It cannot equal progressTrack, which is below trackCount - 1 at
    // this point.
    int index = trackCount;
    for (int i = 0; i < trackCount; ++i)
        if (season->tracks[i] && season->tracks[i]->name == track->name) {
            index = i;
            break;
        }
    // Only the newest open track moves progress on. With progress at 2, finishing index 2 opens
    // index 3, while finishing index 0 changes nothing.
    if (index == progressTrack) services->setProgressTrack(progressTrack + 1);
}
