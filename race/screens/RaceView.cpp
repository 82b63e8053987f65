/*
 * Drives the race HUD entirely from RaceManager events. Awake subscribes, and the manager's
 * initialized event then runs Init, which resets the counters, finds the message objects and hides
 * the standings rows. During the race, lap, progress and position events update the labels, while
 * each finishing racer fills the next standings row. The race-finish event shows the message,
 * sends the reports and starts a coroutine that opens the standings page after a delay. The level
 * itself is reached only through RaceScreensHost, which may be null, so each use checks it.
 */
#include "race/screens/RaceView.h"

#include <exception>

#include "data/CompaingControl.h"
#include "data/CarSlot.h"
#include "data/GameSaver.h"
#include "data/ShareData.h"
#include "data/SoundPlayer.h"
#include "engine/content/ChildLookup.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Formatter.h"
#include "engine/platform/InstallSettings.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RawImage.h"
#include "framework/locale/LocaleManager.h"
#include "framework/services/SceneSearch.h"
#include "framework/services/ServiceManager.h"
#include "race/flow/RUtils.h"
#include "race/flow/RaceManager.h"
#include "race/flow/Racer.h"
#include "race/screens/NotificationToast.h"
#include "race/screens/RaceScreensHost.h"
#include "race/vehicles/Car.h"
#include "services/analytics/AnalyticsDecorator.h"
#include "services/backend/BackendService.h"
#include "services/gameservices/SocialDecorator.h"
#include "services/social/FBDataManager.h"
#include "services/social/FBLogin.h"

namespace {
std::string L(const std::string& id) { return cobrill::LocaleManager::getString(id, true); }

void setActive(engine::GameObject* go, bool value) {
    if (go != nullptr) go->SetActive(value);
}

void play(const engine::Ref<engine::Animator>& anim) {
    if (auto* a = anim.get()) a->Play("Play");
}
}  // namespace

void RaceView::Awake() {
    // The manager is not among the registered fields below, so unless code has set it, it is
    // looked up in the scene. Without one the view subscribes to nothing and Init never runs from
    // an event.
    if (!raceManager) raceManager = velmora::SceneSearch::FindFirst<RaceManager>();
    RaceManager* rm = raceManager.get();
    if (rm == nullptr) {
        engine::Log::Warning("RaceView: no RaceManager in the scene.");
        return;
    }
    rm->RaceFinish.Add(this, &RaceView::OnRaceFinishHandler);
    rm->RacerFinish.Add(this, &RaceView::OnRacerFinishHandler);
    rm->RacerLapFinish.Add(this, &RaceView::OnRacerLapFinishHandler);
    rm->QuickRaceUpdateProgress.Add(this, &RaceView::OnQuickRaceProgressUpdateHandler);
    rm->RacerСhangePosition.Add(this, &RaceView::OnRacerСhangePositionHandler);
    rm->RaceManagerInitialized.Add(this, &RaceView::Init);
}

// Tries the path below this view first, then across the scene. The last lookup is there mainly for
// its report, so a null result has already been logged and callers only need to tolerate it.
engine::GameObject* RaceView::findPanelObject(const std::string& path) const {
    if (auto* t = transform()->Find(path)) return t->gameObject();
    if (engine::GameObject* found = engine::GameObject::Find(path)) return found;
    // Reports the miss as a child of the view, where the screens expect it.
    engine::Transform* t = engine::ChildLookup::Find(*this, path);
    return t != nullptr ? t->gameObject() : nullptr;
}

// Runs when the manager reports itself initialized, not in Awake, because the lap count and
// current track are read from it here.
void RaceView::Init() {
    if (velmora::ShareData::IsGeneratedTrack) {
        SetCurPercentage(0);
    } else {
        SetCurLap(0);
    }
    // The size of this list picks the next standings row, so it has to be empty before the first
    // racer finishes.
    _finihedRacers.clear();
    setActive(raceInfo.get(), true);
    if (auto* l = laps.get()) l->gameObject()->SetActive(true);
    finishedMessage = findPanelObject("Panel/FinishMsg");
    wastedMessage = findPanelObject("Panel/WastedMsg");
    setActive(finishedMessage.get(), false);
    setActive(wastedMessage.get(), false);
    RaceTrackRecord* track = raceManager ? raceManager->CurTrack() : nullptr;
    // Zero stands for "no record" here and in OnRacerLapFinishHandler, which reads the track again
    // while the value is still zero.
    lastLapBestTime = track != nullptr ? track->bestLapTime : 0.0f;
    for (auto& row : rows) setActive(row.get(), false);
}

// Takes the number of completed laps, counted from zero, and shows the lap being driven. In a
// three-lap race, 0 shows 1/3 and 2 shows 3/3; 3 is turned away, so the label stays at 3/3 after
// the last lap.
void RaceView::SetCurLap(int value) {
    if (value == _curLapVal || !raceManager) return;
    const int lapsCount = raceManager->LapsCount();
    // Returning before the assignment keeps _curLapVal equal to the lap that is really on screen.
    if (value >= lapsCount) return;
    _curLapVal = value;
    play(curLapAnim);
    const int shown = value + 1 < 1 ? 1 : (value + 1 > lapsCount ? lapsCount : value + 1);
    if (auto* t = curLap.get())
        t->SetText(std::to_string(shown) + "/" + std::to_string(lapsCount) + kLabelColor + L("label_lap") + "</color>");
}

// Shares the curLap label and its animation with SetCurLap; Init and the lap handler choose
// between the two by ShareData::IsGeneratedTrack. The stored value starts at -1, so the first 0 is
// drawn, and repeated values do not restart the animation.
void RaceView::SetCurPercentage(int value) {
    if (value == _curPercentageVal) return;
    _curPercentageVal = value;
    play(curLapAnim);
    if (auto* t = curLap.get()) t->SetText(std::to_string(value) + kLabelColor + "%</color>");
}

// The position is shown as given, without the +1 that laps get, against the number of racers in
// the manager's list at this moment.
void RaceView::SetRacePosition(int position) {
    if (position == _curRacePositionVal || !raceManager) return;
    _curRacePositionVal = position;
    const size_t count = raceManager->racers.size();
    if (auto* t = racePosition.get())
        t->SetText(std::to_string(position) + "/" + std::to_string(count) + kLabelColor + L("label_pos") + "</color>");
    play(racePositionAnim);
}

void RaceView::OnRacerСhangePositionHandler(Racer* racer) {
    if (racer != nullptr && racer->IsPlayer()) SetRacePosition(racer->racePosition);
}

void RaceView::OnQuickRaceProgressUpdateHandler(int percent) { SetCurPercentage(percent); }

// Only the player's laps matter here. The progress label is updated first, because the record
// check below can return early.
void RaceView::OnRacerLapFinishHandler(Racer* racer) {
    if (racer == nullptr || !racer->IsPlayer()) return;
    if (velmora::ShareData::IsGeneratedTrack) {
        // A completed lap counts as 100 percent on a generated track. Unsubscribing first keeps a
        // later progress event from pulling the label back below that.
        if (raceManager) raceManager->QuickRaceUpdateProgress.Remove(this, &RaceView::OnQuickRaceProgressUpdateHandler);
        SetCurPercentage(100);
    } else {
        SetCurLap(racer->lapComplited);
    }

    RaceTrackRecord* track = raceManager ? raceManager->CurTrack() : nullptr;
    if (lastLapBestTime == 0.0f) lastLapBestTime = track != nullptr ? track->bestLapTime : 0.0f;
    // A track never finished has no record to beat.
    if (lastLapBestTime == 0.0f) return;
    // With a record of 62.5 and a racer best of 61.0, the toast appears and both the local value
    // and the track record become 61.0. If the next lap leaves the best at 61.0, the strict
    // comparison fails and nothing is shown again. The record is updated even when there is no
    // host or toast.
    if (lastLapBestTime > racer->bestLapTime) {
        if (racer->RacerAchievements) racer->RacerAchievements->SetIsBestLap(true);
        if (auto* host = RaceScreensHost::current()) {
            if (auto* toast = host->notificationToast())
                toast->show(L("msg_your_best_lap_time") + "\n" + kBestLapColor + RUtils::FloatToTime(racer->bestLapTime) +
                                "</color>",
                            NotificationToast::Type::Normal);
        }
        lastLapBestTime = racer->bestLapTime;
        if (track != nullptr) track->bestLapTime = racer->bestLapTime;
    }
}

// Events carry a raw pointer, but the finisher list shares ownership. The owning pointer is
// therefore found by address in the manager's list; building a second shared_ptr from the raw one
// would delete the racer twice. An unknown racer gives null, which AddRacer2ResultTable ignores.
std::shared_ptr<Racer> RaceView::shared(Racer* racer) const {
    if (raceManager && racer != nullptr)
        for (auto& r : raceManager->racers)
            if (r.get() == racer) return r;
    return nullptr;
}

void RaceView::OnRacerFinishHandler(Racer* racer) {
    // The null case is reported to analytics first; the separate check below is what stops the
    // handler.
    velmora::AnalyticsDecorator::instance().assert_(racer != nullptr, "OnRacerFinishHandler", "racer == null");
    if (racer == nullptr) return;
    AddRacer2ResultTable(shared(racer));
}

// Rows are filled in the order of the calls, while the place shown comes from finishPosition. The
// third call uses rows[2], whatever place that racer holds. A racer without a row still stays in
// the finisher list.
void RaceView::AddRacer2ResultTable(const std::shared_ptr<Racer>& racer) {
    if (!racer) return;
    _finihedRacers.push_back(racer);
    const size_t index = _finihedRacers.size() - 1;
    // More finishers than authored rows would write past the table.
    if (index >= rows.size() || !rows[index]) {
        engine::Log::Warning("RaceView: no standings row " + std::to_string(index + 1) + ".");
        return;
    }
    engine::GameObject* row = rows[index].get();
    row->SetActive(true);
    std::string carName;
    if (auto* car = racer->Car.get()) carName = car->gameObject()->name();
    // The car's object name doubles as the localisation key for its label.
    const std::string texts[4] = {std::to_string(racer->finishPosition), racerName(*racer), L(carName),
                                  RUtils::FloatToTime(racer->allRaceTime)};
    auto labels = row->GetComponentsInChildren<engine::Text>(true);
    // The texts are matched to labels by index, so the child order in the row is part of the
    // contract. Labels beyond the fourth keep their text, and a row with fewer simply shows less.
    for (size_t i = 0; i < labels.size() && i < 4; ++i) {
        labels[i]->SetText(texts[i]);
        if (racer->IsPlayer()) labels[i]->SetColor(tablePlayerColor);
    }
    auto* car = dynamic_cast<Car*>(racer->Car.get());
    if (auto* picture = row->GetComponentInChildren<engine::RawImage>(true); picture != nullptr) {
        // The picture needs the concrete Car type with a car slot. A failed cast or an empty slot
        // leaves the texture null, which disables the image below.
        picture->texture = car && car->carslot ? engine::Resources::Load<engine::Texture2D>("Vehicles/" + car->carslot->name)
                                               : nullptr;
        // Without a picture of the car the frame would be a blank box over the row.
        picture->SetEnabled(picture->texture != nullptr);
    }
}

std::string RaceView::racerName(const Racer& racer) {
    if (!racer.IsPlayer()) return racer.name;
    // Signed in to the social network, the player sees the name the friends know.
    if (velmora::FBLogin::isLoggedIn()) {
        // Being logged in does not guarantee a loaded user or a non-empty name; in both cases the
        // localised label is used.
        const auto& user = velmora::FBDataManager::instance().user;
        if (user && !user->name().empty()) return user->name();
    }
    return L("label_player");
}

// The order matters: the host is told first, which hides the pause panel, then the message
// appears, and only then do the reports that may throw run.
void RaceView::OnRaceFinishHandler(Racer* racer) {
    if (racer == nullptr) return;
    if (auto* host = RaceScreensHost::current()) host->finish();
    showFinishMessage(*racer);
    // A failing report must not keep the player on the finish message: the hand-over below always starts.
    try {
        reportScores(*racer);
    } catch (const std::exception& e) {
        engine::Log::Exception(e, "RaceView::reportScores");
    }
    try {
        shareFinish(*racer);
    } catch (const std::exception& e) {
        engine::Log::Exception(e, "RaceView::shareFinish");
    }
    // Started outside both try blocks, since this coroutine is what leads from the finish message
    // to the standings page.
    StartCoroutine(PlayerFinishCourotine(racer, kFinishMessageTime));
    if (RaceManager* rm = raceManager.get()) {
        // The lap and position labels freeze at the player's finish. RacerFinish stays subscribed,
        // so opponents who arrive later still get their standings rows.
        rm->RacerLapFinish.Remove(this, &RaceView::OnRacerLapFinishHandler);
        rm->RacerСhangePosition.Remove(this, &RaceView::OnRacerСhangePositionHandler);
    }
}

void RaceView::showFinishMessage(const Racer& racer) {
    // A sound that fails to play is logged here so that the message below still appears.
    try {
        velmora::SoundPlayer::instance()->play("RaceFinish");
    } catch (const std::exception& e) {
        engine::Log::Exception(e, "RaceView");
    }
    engine::GameObject* message = finishedMessage.get();
    if (message == nullptr) return;
    message->SetActive(true);
    auto texts = message->GetComponentsInChildren<engine::Text>(true);
    // The place is worded through a key built from the number, so second place looks up "pos_2".
    if (!texts.empty())
        texts[0]->SetText(engine::Formatter::Format(L("you_finished"), L("pos_" + std::to_string(racer.finishPosition))));
    if (texts.size() > 1) {
        // The second text announces a new track only in career mode and on the first finish of the
        // track; otherwise its object is switched off.
        const bool unlocked = velmora::ShareData::gameMode == velmora::GameMode::Career && raceManager &&
                              raceManager->IsFirstTrackFinish();
        texts[1]->gameObject()->SetActive(unlocked);
        if (unlocked) texts[1]->SetText(L("new_track_unlocked"));
    }
}

// Career mode reports medal totals for the saved progress, not this race's result; other modes
// report the finishing position. Missing save data or an unknown track ends the career branch
// before anything is sent.
void RaceView::reportScores(const Racer& racer) {
    if (velmora::ShareData::gameMode == velmora::GameMode::Career) {
        auto save = GameSaver::GameSave();
        if (!save) return;
        const auto& campaign = CompaingControl::Instance();
        auto progress = campaign.GetTrackByNum(save->progressCompaing, save->progressCup, save->progressTrack);
        if (!progress) return;
        int number = 0;
        // This lookup also fills in the track number that the backend call needs, so a failed
        // lookup skips only that call.
        const bool numbered = campaign.GetTrackByName(progress->scene_name, number) != nullptr;
        int gold = 0, silver = 0, copper = 0, collection = 0;
        campaign.GetWinCups(progress->name, gold, silver, copper, collection);
        // Medals are weighted, so 2 gold, 1 silver, 0 copper and 3 collection give 3 + 0 + 3 + 8 =
        // 14.
        velmora::SocialDecorator::instance().reportTopScore(collection + 2 * copper + 3 * silver + 4 * gold);
        // Friends see the player's medals through the backend; nothing is read back.
        if (numbered && velmora::FBLogin::isLoggedIn()) {
            if (auto* backend = velmora::ServiceManager::GetService<velmora::BackendService>())
                backend->SetScore<velmora::BaseResponse>(velmora::FBDataManager::instance().userId(), number, gold,
                                                         silver, copper, collection, nullptr);
        }
    } else {
        velmora::SocialDecorator::instance().reportQuickRaceScore(racer.finishPosition);
    }
}

// Builds one share text from the localised finish line and the landing page, which install
// settings can override, and hands it to the paparazzo view.
void RaceView::shareFinish(const Racer& racer) {
    const std::string trackName = velmora::ShareData::loadedTrack ? velmora::ShareData::loadedTrack->name : "";
    const std::string text = engine::Formatter::Format(L("mail_finish_race"), racer.racePosition, L(trackName)) + " " +
                             engine::InstallSettings::Get("share.landingPage", "https://velmora.example/");
    if (auto* host = RaceScreensHost::current()) host->activatePaparazzo("", text, velmora::ShareData::IsGeneratedTrack);
}

// The racer pointer is merely passed along and PlayerFinish ignores it. Code that starts to read
// it after the wait must make sure the racer still exists.
engine::Routine RaceView::PlayerFinishCourotine(Racer* racer, float delay) {
    co_await engine::WaitForSeconds(delay);
    setActive(finishedMessage.get(), false);
    setActive(wastedMessage.get(), false);
    PlayerFinish(racer);
}

// The HUD parts are hidden even when no host is there to open the standings page.
void RaceView::PlayerFinish(Racer*) {
    if (auto* host = RaceScreensHost::current()) host->showResultTable();
    setActive(miniMap.get(), false);
    setActive(raceInfo.get(), false);
    if (auto* l = laps.get()) l->gameObject()->SetActive(false);
}

// The finish and wasted messages are declared as child paths rather than fields, matching the
// lookup by the same paths in Init.
ENGINE_REGISTER_COMPONENT(RaceView) {
    type.field("miniMap", &RaceView::miniMap)
        .field("raceInfo", &RaceView::raceInfo)
        .field("laps", &RaceView::laps)
        .field("racePosition", &RaceView::racePosition)
        .field("racePositionAnim", &RaceView::racePositionAnim)
        .field("curLap", &RaceView::curLap)
        .field("curLapAnim", &RaceView::curLapAnim)
        .field("rows", &RaceView::rows)
        .field("tablePlayerColor", &RaceView::tablePlayerColor)
        .child("Panel/FinishMsg")
        .child("Panel/WastedMsg");
}
