#!/usr/bin/env python3
"""Writes the feedback scene "DailyAlert" (content/scenes/DailyAlert.json): a turning stand of cube cars under the
feedback panel, with the reset panel beside it."""
import contentlib
from contentlib import (ACCENT, BUTTON, GREEN, GREY, PANEL, WHITE, box, button, canvas_components, camera_component,
                        full, image, light_component, node, overlay, rect, ref, snapshot_camera, sound_player)
from contentlib import fitted_label as label

MENU = "DailyAlert/DailyAlertMenu"
RIG = "DailyAlert/Paparazzo"


def cube(name, pos, size, colour):
    """A box of the given size in metres; the cube mesh is half a metre wide."""
    return box(name, pos, [2 * v for v in size], "Vehicles/Materials/" + colour)


def car(name, model, x, z, yaw):
    """A garage model (the racing car's own cubes, nothing that drives) at two fifths size, facing the camera."""
    return {"template": "Cars/ForGarage/" + model, "name": name,
            "transform": {"position": [x, 0, z], "rotation": [0, 180 + yaw, 0], "scale": [0.42, 0.42, 0.42]}}


def excitement_panel():
    p = MENU + "/ExcitementPanel"
    action = lambda name, x, handler, key, colour=BUTTON: button(
        name, rect((0.5, 0), pos=(x, 90), size=(300, 100)), handler, p, color=colour, children=[label(size=34, key=key)])
    return node("ExcitementPanel", [full(), {"type": "ExcitementPanel", "fields": {
        "_paparazzo": ref(RIG, "PaparazzoController")}}], [
        node("Card", [rect((0.5, 1), pos=(0, -190), size=(1300, 260)), image(PANEL)], [
            label("Title", size=60, color=ACCENT, key="feedback_title", r=rect((0.5, 1), pos=(0, -60), size=(1240, 90))),
            label("Text", size=36, color=GREY, key="feedback_text", r=rect((0.5, 0), pos=(0, 70), size=(1240, 110)))]),
        action("MailButton", -690, "mailButtonClick()", "feedback_form"),
        action("RateButton", -360, "rateButtonClick()", "feedback_rate"),
        action("ShareButton", -30, "shareButtonClick()", "button_share"),
        button("OkButton", rect((0.5, 0), pos=(480, 90), size=(560, 120)), "okButtonClick()", p, color=GREEN,
               children=[label(size=44, key="feedback_continue")]),
    ], active=False)


def reset_panel():
    p = MENU + "/DailyAlertPanel"
    return node("DailyAlertPanel", [full(), image("#0B1420C0"), {"type": "DailyAlertPanel", "fields": {
        "_title": ref(p + "/Card/Title", "Text"), "_message": ref(p + "/Card/Message", "Text")}}], [
        node("Card", [rect(size=(1000, 560)), image(PANEL)], [
            label("Title", size=56, color=ACCENT, r=rect((0.5, 1), pos=(0, -80), size=(940, 100))),
            label("Message", size=38, color=WHITE, r=rect(pos=(0, 20), size=(940, 200))),
            button("OkButton", rect((0.5, 0), pos=(0, 90), size=(360, 110)), "okButtonClick()", p, color=GREEN,
                   children=[label(size=44, key="alert_ok")])])], active=False)


def daily_alert_scene():
    stand = node("Stand", [], [
        cube("Plate", [0, -0.1, 0], [11, 0.2, 11], "Silver"),
        node("Vehicles", [], [car("Car_1", "FormulaOne", -3.3, 1.0, -30), car("Car_2", "BugCar", 0, -1.4, 0),
                              car("Car_3", "Police", 3.3, 1.0, 30)]),
        node("Wrench", [], [cube("Handle", [0, 0.1, 3], [0.3, 0.2, 1.6], "Silver")])])
    # The share picture's cameras stand in the world around the stand (the stand's plate is 9 m wide at the
    # origin): one from the front, two from the front corners.
    rig = node("Paparazzo", [{"type": "PaparazzoController"}], [
        snapshot_camera("Camera_1", (0, 3.4, -12), (13, 0, 0)),
        snapshot_camera("Camera_2", (-7.8, 3.8, -9.2), (16, 40, 0)),
        snapshot_camera("Camera_3", (7.8, 3.8, -9.2), (16, -40, 0))])
    return {"objects": [
        contentlib.debug_overlays(),
        node("DailyAlert", [{"type": "DailyAlert", "fields": {
            "_menu": ref(MENU, "DailyAlertMenu"), "_standTransform": ref("DailyAlert/Stand"),
            "_vehicles": ref("DailyAlert/Stand/Vehicles"), "_wrench": ref("DailyAlert/Stand/Wrench"),
            "environment": ref("DailyAlert", "Environment")}}, {"type": "Environment"}], [
            stand,
            rig,
            node("DailyAlertMenu", canvas_components() + [
                                    {"type": "DailyAlertMenu", "fields": {
                                        "_dailyAlertPanel": ref(MENU + "/DailyAlertPanel", "DailyAlertPanel"),
                                        "_excitementPanel": ref(MENU + "/ExcitementPanel", "ExcitementPanel")}}], [
                excitement_panel(),
                reset_panel(),
                overlay(),
            ]),
        ]),
        dict(node("Main Camera", [camera_component()]), transform={"position": [0, 3.2, -10], "rotation": [12, 0, 0]}),
        node("Directional Light", [light_component()]),
        sound_player(),
    ]}


if __name__ == "__main__":
    contentlib.start(__doc__)
    contentlib.write_json("scenes/DailyAlert.json", daily_alert_scene())
    contentlib.finish()
