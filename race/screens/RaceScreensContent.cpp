/*
 * Makes the listed race components known to the content system by referencing the registration
 * function of each one. Register() is the single entry: it runs the list at global scope first,
 * then links one more component from inside the namespace.
 */
#include "race/screens/RaceScreensContent.h"

#include "engine/content/ComponentRegistration.h"

// Outside any namespace, so the linked registration functions are the global ones.
static void linkRaceScreensComponents() {
    // Components such as RaceView and RepairTutorial pair their ENGINE_REGISTER_COMPONENT block
    // with a line here, and a new race component needs both.
    ENGINE_LINK_COMPONENT(TrafficLights);
    ENGINE_LINK_COMPONENT(ConfirmationPanel);
    ENGINE_LINK_COMPONENT(RetireConfirmationPanel);
    ENGINE_LINK_COMPONENT(PausePanel);
    ENGINE_LINK_COMPONENT(NotificationToast);
    ENGINE_LINK_COMPONENT(CollectableView);
    ENGINE_LINK_COMPONENT(RaceView);
    ENGINE_LINK_COMPONENT(MiniMap);
    ENGINE_LINK_COMPONENT(CameraControl);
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

// The scope in which the macro stands decides which function is linked, so a line moved between
// this method and the global list would look for a different one.
void RaceScreensContent::Register() {
    linkRaceScreensComponents();
    // The battery indicator of the retire dialog, which the garage's scenes may show too.
    ENGINE_LINK_COMPONENT(Battery);
}

}  // namespace velmora
