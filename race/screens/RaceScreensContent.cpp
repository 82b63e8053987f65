#include "race/screens/RaceScreensContent.h"

#include "engine/content/ComponentRegistration.h"
#include "race/flow/RaceManager.h"
#include "race/screens/CameraControl.h"
#include "race/screens/CollectableView.h"
#include "race/screens/ConfirmationPanel.h"
#include "race/screens/MiniMap.h"
#include "race/screens/NotificationToast.h"
#include "race/screens/PausePanel.h"
#include "race/screens/RaceView.h"
#include "race/screens/RetireConfirmationPanel.h"
#include "race/screens/TrafficLights.h"
// In-race tutorials, results pages and the share card.
#include "race/screens/BoosterActionTutorial.h"
#include "race/screens/CrashTutorial.h"
#include "race/screens/ElementAccentuator.h"
#include "race/screens/FinishMessageAnimator.h"
#include "race/screens/InputTutorial.h"
#include "race/screens/NitroTutorial.h"
#include "race/screens/RepairTutorial.h"
#include "race/screens/ResultButtonAnimator.h"
#include "race/screens/ResultItemRenderer.h"
#include "race/screens/ResultProfit.h"
#include "race/screens/ResultTable.h"
#include "race/screens/SlowMotionController.h"
#include "race/screens/TutorialToast.h"
#include "race/screens/WinnerPaparazzoController.h"
#include "race/screens/WinnerPanel.h"
#include "race/screens/WinnerPreviewItemRenderer.h"
#include "race/screens/WinnerShareItemRenderer.h"
#include "race/vehicles/Car.h"
#include "race/vehicles/CarView.h"
#include "race/vehicles/IlluminatibleVehicle.h"

ENGINE_REGISTER_STRUCT(Wheel) {
    type.field("radius", &Wheel::radius)
        .field("isDriveWheel", &Wheel::isDriveWheel)
        .field("_transform", &Wheel::_transform);
}

ENGINE_REGISTER_COMPONENT(TrafficLights) { type.child("WhiteLine").child("ButtonLine").child("ColorLine"); }
ENGINE_REGISTER_COMPONENT(ConfirmationPanel) {}
ENGINE_REGISTER_COMPONENT(RetireConfirmationPanel) {
    type.field("_chargeTransform", &RetireConfirmationPanel::_chargeTransform)
        .field("_retireTransform", &RetireConfirmationPanel::_retireTransform)
        .requiredField("_chargeTransform")
        .fieldChild("_chargeTransform", "Icon");
}
ENGINE_REGISTER_COMPONENT(PausePanel) {
    type.child("TrafficLights", "TrafficLights")
        .child("PauseButton")
        .child("QuitConfirmation", "ConfirmationPanel")
        .child("RetireConfirmation", "ConfirmationPanel");
}
ENGINE_REGISTER_COMPONENT(NotificationToast) { type.child("Label", "Text"); }
ENGINE_REGISTER_COMPONENT(CollectableView) {
    type.field("text", &CollectableView::text).field("textAnim", &CollectableView::textAnim);
}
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
ENGINE_REGISTER_COMPONENT(MiniMap) {
    type.field("MiniMapImage", &MiniMap::MiniMapImage)
        .field("RacerPlayerViewPrefab", &MiniMap::RacerPlayerViewPrefab)
        .field("RacerViewPrefab", &MiniMap::RacerViewPrefab)
        .expectedSceneObject("MiniMapPlace");
}
ENGINE_REGISTER_COMPONENT(CameraControl) {
    type.field("targetCar", &CameraControl::targetCar)
        .field("isOrthoGraphic", &CameraControl::isOrthoGraphic)
        .field("angles", &CameraControl::angles)
        .field("cameras", &CameraControl::cameras);
}
ENGINE_REGISTER_COMPONENT(CarView) {
    type.field("isMotocycle", &CarView::isMotocycle)
        .field("_wheels", &CarView::_wheels)
        .field("_audioMixer", &CarView::_audioMixer)
        .field("engineSoundClip", &CarView::engineSoundClip)
        .field("lowHitSoundClips", &CarView::lowHitSoundClips)
        .field("hardHitSoundClips", &CarView::hardHitSoundClips)
        .field("boosterActionSoundClip", &CarView::boosterActionSoundClip)
        .field("boosterOilSoundClip", &CarView::boosterOilSoundClip)
        .field("boosterSpeedDownSoundClip", &CarView::boosterSpeedDownSoundClip)
        .field("boosterSpeedUpSoundClip", &CarView::boosterSpeedUpSoundClip)
        .field("restoreSoundClip", &CarView::restoreSoundClip)
        .field("restoreFullSoundClip", &CarView::restoreFullSoundClip)
        .field("redChanelPat", &CarView::redChanelPat)
        .field("greenChanelPat", &CarView::greenChanelPat)
        .field("blueChanelPat", &CarView::blueChanelPat)
        .field("alphaChanelPat", &CarView::alphaChanelPat)
        .child("Suspension")
        .child("Body")
        .child("Body/Avatar")
        .optionalChild("Body/Spotlights")
        .optionalChild("Body/Backlights");
}
ENGINE_REGISTER_COMPONENT(IlluminatibleVehicle) {}

ENGINE_REGISTER_COMPONENT(SlowMotionController) {
    type.field("_timeScale", &SlowMotionController::_timeScale)
        .field("_fixedTimeScale", &SlowMotionController::_fixedTimeScale);
}
ENGINE_REGISTER_COMPONENT(TutorialToast) {
    type.field("_labelText", &TutorialToast::_labelText)
        .field("_closeButton", &TutorialToast::_closeButton)
        .field("_slowMotion", &TutorialToast::_slowMotion)
        .optionalChild("Label", "Text");
}
ENGINE_REGISTER_COMPONENT(ElementAccentuator) {
    type.field("delay", &ElementAccentuator::delay).field("count", &ElementAccentuator::count).child("Active");
}
ENGINE_REGISTER_COMPONENT(InputTutorial) { type.field("_inputController", &InputTutorial::_inputController); }
ENGINE_REGISTER_COMPONENT(NitroTutorial) {}
ENGINE_REGISTER_COMPONENT(CrashTutorial) {}
ENGINE_REGISTER_COMPONENT(RepairTutorial) {}
ENGINE_REGISTER_COMPONENT(BoosterActionTutorial) {
    type.field("_inputController", &BoosterActionTutorial::_inputController);
}
ENGINE_REGISTER_COMPONENT(ResultItemRenderer) {
    // A header line holds one "Text"; the other lines a name, a description and a value.
    type.child("Content")
        .child("Active", "Image")
        .optionalChild("Content/Text")
        .optionalChild("Content/NameText", "Text")
        .optionalChild("Content/DescText", "Text")
        .optionalChild("Content/ValueText", "Text");
}
ENGINE_REGISTER_COMPONENT(ResultButtonAnimator) { type.child("Active", "Image"); }
ENGINE_REGISTER_COMPONENT(FinishMessageAnimator) {
    type.base<ResultButtonAnimator>().field("_trackUnlockedText", &FinishMessageAnimator::_trackUnlockedText);
}
ENGINE_REGISTER_COMPONENT(ResultProfit) {
    type.field("_table", &ResultProfit::_table)
        .field("_header", &ResultProfit::_header)
        .field("rows", &ResultProfit::rows)
        .child("Navigation/AdsButton")
        .child("Navigation/DoubleButton")
        .child("Navigation/ChargeButton")
        .child("Navigation/RetireButton")
        .child("Navigation/NextButton");
}
ENGINE_REGISTER_COMPONENT(ResultTable) {
    type.child("Navigation/TwitterButton")
        .child("Navigation/ShareButton")
        .child("Navigation/EveryplayButton")
        .child("Navigation/NextButton")
        .child("Navigation/ShareButton/Preview/ShareItemRenderer", "WinnerShareItemRenderer");
}
ENGINE_REGISTER_COMPONENT(WinnerPaparazzoController) { type.base<velmora::PaparazzoController>(); }
ENGINE_REGISTER_COMPONENT(WinnerPreviewItemRenderer) {
    type.child("Caption")
        .child("Value")
        .child("Caption/Text", "Text")
        .child("Caption/Thumbnail", "Image")
        .child("Value/Text", "Text");
}
ENGINE_REGISTER_COMPONENT(WinnerShareItemRenderer) {
    type.field("elasticity", &WinnerShareItemRenderer::elasticity)
        .field("strength", &WinnerShareItemRenderer::strength)
        .field("desirePosition", &WinnerShareItemRenderer::desirePosition);
}
ENGINE_REGISTER_COMPONENT(WinnerPanel) {}

// Outside any namespace, so the linked registration functions are the global ones.
static void linkRaceScreensComponents() {
    ENGINE_LINK_STRUCT(Wheel);
    ENGINE_LINK_COMPONENT(TrafficLights);
    ENGINE_LINK_COMPONENT(ConfirmationPanel);
    ENGINE_LINK_COMPONENT(RetireConfirmationPanel);
    ENGINE_LINK_COMPONENT(PausePanel);
    ENGINE_LINK_COMPONENT(NotificationToast);
    ENGINE_LINK_COMPONENT(CollectableView);
    ENGINE_LINK_COMPONENT(RaceView);
    ENGINE_LINK_COMPONENT(MiniMap);
    ENGINE_LINK_COMPONENT(CameraControl);
    ENGINE_LINK_COMPONENT(CarView);
    ENGINE_LINK_COMPONENT(IlluminatibleVehicle);
    ENGINE_LINK_COMPONENT(SlowMotionController);
    ENGINE_LINK_COMPONENT(TutorialToast);
    ENGINE_LINK_COMPONENT(ElementAccentuator);
    ENGINE_LINK_COMPONENT(InputTutorial);
    ENGINE_LINK_COMPONENT(NitroTutorial);
    ENGINE_LINK_COMPONENT(CrashTutorial);
    ENGINE_LINK_COMPONENT(RepairTutorial);
    ENGINE_LINK_COMPONENT(BoosterActionTutorial);
    ENGINE_LINK_COMPONENT(ResultItemRenderer);
    ENGINE_LINK_COMPONENT(ResultButtonAnimator);
    ENGINE_LINK_COMPONENT(FinishMessageAnimator);
    ENGINE_LINK_COMPONENT(ResultProfit);
    ENGINE_LINK_COMPONENT(ResultTable);
    ENGINE_LINK_COMPONENT(WinnerPaparazzoController);
    ENGINE_LINK_COMPONENT(WinnerPreviewItemRenderer);
    ENGINE_LINK_COMPONENT(WinnerShareItemRenderer);
    ENGINE_LINK_COMPONENT(WinnerPanel);
}

namespace velmora {

void RaceScreensContent::Register() { linkRaceScreensComponents(); }

}  // namespace velmora
