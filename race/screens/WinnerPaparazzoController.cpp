/*
 * Prepares the finish picture: the snapshot camera takes over the race camera's view and sky, and
 * a five-row results table is filled from ShareData. A call by name arrives as one packed string,
 * which activateByName splits before handing over to activate. activate runs the base activation
 * first, then reads the current camera, and fills the table last. The track rows wait for an
 * asynchronous thumbnail load, while the three player rows are written at once.
 */
#include "race/screens/WinnerPaparazzoController.h"

#include "data/ShareData.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Sprite.h"
#include "framework/assets/AssetsHelper.h"
#include "framework/locale/LocaleManager.h"
#include "race/flow/RUtils.h"
#include "race/flow/Racer.h"
#include "race/screens/CameraControl.h"
#include "race/screens/WinnerPreviewItemRenderer.h"
#include "race/vehicles/Car.h"

WinnerPaparazzoController::WinnerPaparazzoController() { registerMethods(); }

WinnerPaparazzoController::WinnerPaparazzoController(const WinnerPaparazzoController& other)
    : velmora::PaparazzoController(other) {
    registerMethods();
}

void WinnerPaparazzoController::registerMethods() {
    RegisterMethod<WinnerPaparazzoController>("activate", &WinnerPaparazzoController::activateByName);
}

// Splitting at the first and last line break lets the text hold breaks of its own:
// "Win\nA\nB\nTrue" gives caption "Win", text "A\nB" and a generated track. Only the exact word
// "True" sets the flag.
void WinnerPaparazzoController::activateByName(const std::string& packed) {
    const size_t first = packed.find('\n');
    const size_t last = packed.rfind('\n');
    // With fewer than two line breaks the whole string is the text, the caption is empty and the
    // track counts as not generated.
    if (first == std::string::npos || last == first) {
        activate("", packed, false);
        return;
    }
    activate(packed.substr(0, first), packed.substr(first + 1, last - first - 1), packed.substr(last + 1) == "True");
}

void WinnerPaparazzoController::activate(const std::string& caption, const std::string& text, bool isGeneratedTrack) {
    velmora::PaparazzoController::activate(caption, text, isGeneratedTrack);
    engine::Camera* camera = _cameraCurrent.get();
    // A rig without a camera takes no picture; there is no table to fill either.
    if (camera == nullptr) return;
    // Without a race camera the rig keeps its own view and sky, and the table is still filled.
    if (CameraControl* chase = CameraControl::instance()) {
        chase->UpdatePaparazzoCamera(camera);
        // The scene's own sky behind the car, not the rig's.
        if (engine::Camera* main = chase->mainCamera.get()) {
            camera->SetClearFlags(main->clearFlags());
            camera->SetBackgroundColor(main->backgroundColor());
        }
    }
    fillTable(isGeneratedTrack);
}

// Gives an empty list when there is no camera or no table, so callers must check the size before
// indexing.
std::vector<WinnerPreviewItemRenderer*> WinnerPaparazzoController::tableRows() const {
    std::vector<WinnerPreviewItemRenderer*> rows;
    engine::Camera* camera = _cameraCurrent.get();
    engine::Transform* table = camera != nullptr ? camera->transform()->Find("ShareMenu/SafeFrame/Table") : nullptr;
    if (table == nullptr) return rows;
    // Children without a row component are skipped and do not count towards the limit. Of seven
    // children where the second has none, the result is children 1, 3, 4, 5 and 6.
    for (int i = 0; i < table->childCount() && static_cast<int>(rows.size()) < kTableRows; ++i)
        if (auto* row = table->GetChild(i)->gameObject()->GetComponent<WinnerPreviewItemRenderer>()) rows.push_back(row);
    return rows;
}

void WinnerPaparazzoController::fillTable(bool isGeneratedTrack) {
    std::vector<WinnerPreviewItemRenderer*> rows = tableRows();
    // The table is filled only when all five rows exist, because the code below uses the fixed
    // indices 0 to 4.
    if (rows.size() < static_cast<size_t>(kTableRows)) {
        engine::Log::Warning("WinnerPaparazzoController: the share table has " + std::to_string(rows.size()) +
                             " rows instead of 5; it is left as it is.");
        return;
    }
    const auto track = velmora::ShareData::loadedTrack;
    // The first and last rows describe the track itself, so they are hidden when it is generated
    // or unknown.
    if (isGeneratedTrack || !track) {
        rows[0]->gameObject()->SetActive(false);
        rows[4]->gameObject()->SetActive(false);
    } else {
        // The callback may run later, so it holds references and tests them again, with the name
        // and lap time copied now.
        engine::Ref<WinnerPreviewItemRenderer> first(rows[0]);
        engine::Ref<WinnerPreviewItemRenderer> lastRow(rows[4]);
        const std::string season = velmora::ShareData::curSeason ? velmora::ShareData::curSeason->name : std::string();
        const std::string name = track->name;
        const float bestLap = track->bestLapTime;
        // A thumbnail that arrives after the picture was taken is not in the picture.
        velmora::AssetsHelper::LoadAssetAsync<engine::Sprite>(
            track->thumbnailKey(season),
            [first, lastRow, name, bestLap](std::shared_ptr<engine::Sprite> sprite) {
                if (auto* row = first.get()) row->setItem("share_table_track", name, std::move(sprite));
                if (auto* row = lastRow.get()) row->setItem("share_table_lap_time", RUtils::FloatToTime(bestLap));
            },
            this);
    }
    const auto& racer = velmora::ShareData::playerRacer;
    std::string car;
    if (racer && racer->Car) car = racer->Car->gameObject()->name();
    // The car object's name serves as the locale key. It is translated here because the
    // two-argument setItem shows its value unchanged.
    rows[1]->setItem("share_table_vehicle", cobrill::LocaleManager::getString(car, true));
    // Without a racer the table shows position 0 and a time of zero.
    rows[2]->setItem("share_table_position", std::to_string(racer ? racer->racePosition : 0));
    rows[3]->setItem("share_table_race_time", RUtils::FloatToTime(racer ? racer->allRaceTime : 0.0f));
}

ENGINE_REGISTER_COMPONENT(WinnerPaparazzoController) { type.base<velmora::PaparazzoController>(); }
