#!/usr/bin/env python3
"""Writes the race menu's tutorial toast, the standings and rewards pages and the race snapshot rig as object
templates under content/templates/RaceScreens/."""
import contentlib
from contentlib import BUTTON, WHITE, full, image, label, node, on_click, rect, ref, snapshot_camera

OUT = "templates/RaceScreens/"
PANEL = "#12202EE0"
LINE_SLOTS = 12


def text(name, size, key=None, value="", pos=(0, 0), box=(0, 0), align=4, amin=None, amax=None):
    """A label in a box of its own around the anchor, or filling its parent when no box is given."""
    r = rect(amin or (0.5, 0.5), amax or (0.5, 0.5), pos, box) if box != (0, 0) else full()
    return label(name, value, size, WHITE, align, key, r)


def active_flash():
    return node("Active", [full(), image("#FFFFFF00", False)])


def button(name, target, handler, key, pos, size=(280, 90), active=True, extra=None):
    return {"name": name, "active": active,
            "components": [rect(pos=pos, size=size), image(BUTTON),
                           on_click(target, handler), {"type": "ResultButtonAnimator"}] + (extra or []),
            "children": [active_flash(), text("Label", 38, key)]}


def tutorial_toast():
    return {"name": "TutorialToast", "active": False,
            # Below the message strip at the top, so a "Wrong way!" never hides a lesson.
            "components": [rect(pos=(0, 90), size=(1200, 260)), image(PANEL),
                           {"type": "SlowMotionController", "fields": {"_timeScale": 1, "_fixedTimeScale": 0.02}},
                           {"type": "TutorialToast", "fields": {
                               "_labelText": ref("TutorialToast/Label", "Text"),
                               "_closeButton": ref("TutorialToast/CloseButton", "Button"),
                               "_slowMotion": ref("TutorialToast", "SlowMotionController")}}],
            "children": [text("Label", 42, pos=(0, 30), box=(1120, 160)),
                         {"name": "CloseButton",
                          "components": [rect(pos=(0, -85), size=(240, 70)), image(BUTTON),
                                         on_click("TutorialToast", "closeButtonClick()")],
                          "children": [text("Label", 34, "button_next")]}]}


ROW_HEIGHT = 76
ROW_GAP = 4
STANDINGS_ROWS = 6


def result_row(i):
    """One line of the rewards page; the table's layout stacks the lines that are shown."""
    return {"name": "Row_%d" % (i + 1), "active": False,
            "components": [rect((0.5, 1), (0.5, 1), (0, 0), (900, ROW_HEIGHT)), {"type": "ResultItemRenderer"}],
            "children": [{"name": "Content", "components": [full()], "children": [
                             text("NameText", 34, pos=(-250, 0), box=(380, 70), align=3),
                             text("DescText", 30, pos=(80, 0), box=(260, 70), align=4),
                             text("ValueText", 36, value="0", pos=(330, 0), box=(220, 70), align=5)]},
                         active_flash()]}


def result_profit():
    rows = [result_row(i) for i in range(LINE_SLOTS)]
    page = "ResultProfit"
    # The content grows with the lines shown, so scrolling to the bottom keeps the newest line in view and a
    # short list stays at the top of the table.
    content = {"name": "Content",
               "components": [rect((0.5, 1), (0.5, 1), (0, 0), (960, 0), pivot=(0.5, 1)),
                              {"type": "VerticalLayoutGroup", "fields": {
                                  "padding": {"left": 0, "right": 0, "top": 16, "bottom": 16}, "spacing": ROW_GAP,
                                  "childAlignment": 1, "childControlWidth": False, "childControlHeight": False,
                                  "childForceExpandWidth": False, "childForceExpandHeight": False}},
                              {"type": "ContentSizeFitter", "fields": {"verticalFit": 2}}],
               "children": rows}
    return {"name": page, "active": False,
            "components": [full(), image(PANEL),
                           {"type": "ResultProfit", "fields": {
                               "_table": {"ref": page + "/Table", "component": "ScrollRect"},
                               "_header": {"ref": page + "/Header", "component": "RectTransform"},
                               "rows": [{"ref": page + "/Table/Viewport/Content/" + r["name"],
                                         "component": "ResultItemRenderer"} for r in rows]}}],
            "children": [
                {"name": "Header", "components": [rect((0.5, 1), (0.5, 1), (0, -90), (900, 100))],
                 "children": [text("Text", 56, "rewards_title")]},
                {"name": "Table",
                 "components": [rect(pos=(0, 40), size=(960, 580)), image("#0B1620B0", False),
                                {"type": "ScrollRect", "fields": {
                                    "content": {"ref": page + "/Table/Viewport/Content", "component": "RectTransform"},
                                    "viewport": {"ref": page + "/Table/Viewport", "component": "RectTransform"},
                                    "horizontal": False, "vertical": True}}],
                 "children": [{"name": "Viewport", "components": [full(), {"type": "RectMask2D"}],
                               "children": [content]}]},
                {"name": "Navigation", "components": [rect(pos=(0, -380), size=(1200, 120))], "children": [
                    button("AdsButton", page, "adsButtonClick()", "button_free_coins", (-450, 0)),
                    button("DoubleButton", page, "doubleButtonClick()", "button_double", (-150, 0)),
                    button("ChargeButton", page, "nextButtonClick()", "button_charge", (150, 0)),
                    button("RetireButton", page, "replayButtonClick()", "button_replay", (150, 0)),
                    button("NextButton", page, "nextButtonClick()", "button_next", (450, 0))]}]}


def standings_row(i):
    """A finisher's row, filled by the race HUD as the racers finish: its texts in child order are place, name,
    car and race time, and its picture is the car's."""
    y = 185 - (ROW_HEIGHT + 10) * i
    return {"name": "Row_%d" % (i + 1), "active": False,
            "components": [rect(pos=(0, y), size=(1040, ROW_HEIGHT)),
                           image("#1B2A3AE0" if i % 2 == 0 else "#223446E0", False)],
            "children": [text("Place", 40, pos=(-470, 0), box=(70, 70)),
                         {"name": "Picture", "components": [rect(pos=(-370, 0), size=(104, 70)),
                                                            {"type": "RawImage"}]},
                         text("Name", 36, pos=(-110, 0), box=(380, 70), align=3),
                         text("Car", 34, pos=(210, 0), box=(260, 70), align=3),
                         text("Time", 36, pos=(430, 0), box=(170, 70), align=5)]}


def result_table():
    """The standings on the left; on the right the share card, with Share under it and Next below."""
    page = "ResultTable"
    share = button("ShareButton", page, "tweetButtonClick()", "button_share", (0, 110))
    share["children"].append({"name": "Preview", "components": [rect(pos=(0, 330), size=(0, 0))], "children": [
        {"name": "ShareItemRenderer", "active": False,
         "components": [rect(pos=(0, -600), size=(440, 220)), {"type": "RawImage", "fields": {"color": "#FFFFFF00"}},
                        {"type": "WinnerShareItemRenderer"}]}]})
    standings = {"name": "Standings", "components": [rect(pos=(-330, 20), size=(1100, 640)), image(PANEL, False)],
                 "children": [{"name": "Header", "components": [rect((0.5, 1), (0.5, 1), (0, -50), (1000, 90))],
                               "children": [text("Text", 52, "results_title")]}]
                 + [standings_row(i) for i in range(STANDINGS_ROWS)]}
    return {"name": page, "active": False,
            "components": [full(), {"type": "Image", "fields": {"color": "#00000000", "raycastTarget": False}},
                           {"type": "ResultTable"}, {"type": "WinnerPanel"}],
            "children": [
                standings,
                {"name": "Navigation", "components": [rect(pos=(560, -230), size=(560, 120))], "children": [
                    button("TwitterButton", page, "tweetButtonClick()", "button_share", (0, -260), active=False),
                    share,
                    button("EveryplayButton", page, "everyplayButtonClick()", "button_share", (0, -380),
                           active=False),
                    button("NextButton", page, "nextButtonClick()", "button_next", (0, -30))]}]}


def table_row(i):
    """A row of the picture's table: the caption on the left, the value on the right, both small enough that a
    long track name takes a second line."""
    return {"name": "Row_%d" % (i + 1),
            "components": [rect((0.5, 1), (0.5, 1), (0, -31 - 52 * i), (300, 48)), {"type": "WinnerPreviewItemRenderer"}],
            "children": [{"name": "Caption", "components": [rect(pos=(-90, 0), size=(120, 48))], "children": [
                             # At the cell's far end, shown once the track's picture arrives.
                             {"name": "Thumbnail", "active": False,
                              "components": [rect(pos=(40, 0), size=(36, 36)), image(WHITE)]},
                             text("Text", 20, align=3)]},
                         {"name": "Value", "components": [rect(pos=(60, 0), size=(180, 48))], "children": [
                             text("Text", 20, align=5)]}]}


def snapshot_rig():
    # The chosen camera takes the main camera's place, view and sky at the finish.
    def camera(n):
        name = "Camera_%d" % n
        path = "WinnerPaparazzo/" + name
        return snapshot_camera(name, fov=24.5, far=1000, children=[{"name": "ShareMenu",
                              "components": [rect(pos=(0, 0), size=(800, 400)),
                                             {"type": "Canvas", "fields": {"renderMode": 1, "worldCamera": {
                                                 "ref": path, "component": "Camera"}}}],
                              "children": [{"name": "SafeFrame", "components": [full()], "children": [
                                  {"name": "Table",
                                   # The top left corner of the picture, clear of the car in its middle.
                                   "components": [rect(pos=(-230, 55), size=(320, 270)),
                                                  {"type": "Image", "fields": {"color": "#12202EC0",
                                                                               "raycastTarget": False}}],
                                   "children": [table_row(i) for i in range(5)]}]}]}])
    return {"name": "WinnerPaparazzo",
            "components": [{"type": "WinnerPaparazzoController"}],
            "children": [camera(1), camera(2)]}


if __name__ == "__main__":
    contentlib.start(__doc__)
    for name, template in (("TutorialToast", tutorial_toast()), ("ResultProfit", result_profit()),
                           ("ResultTable", result_table()), ("WinnerPaparazzo", snapshot_rig())):
        contentlib.write_json(OUT + name + ".template.json", template)
    contentlib.finish()
