#!/usr/bin/env python3
"""Writes the race menu's tutorial toast, the standings and rewards pages and the race snapshot rig as object
templates under content/templates/RaceScreens/."""
import json
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "templates", "RaceScreens")
PANEL = "#12202EE0"
BUTTON = "#2B3E52FF"
WHITE = "#FFFFFFFF"
LINE_SLOTS = 12


def rect(pos=(0, 0), size=(0, 0), amin=(0.5, 0.5), amax=(0.5, 0.5)):
    return {"type": "RectTransform", "fields": {"anchorMin": list(amin), "anchorMax": list(amax),
                                                "anchoredPosition": list(pos), "sizeDelta": list(size)}}


def fill():
    return rect(amin=(0, 0), amax=(1, 1))


def text(name, size, key=None, value="", pos=(0, 0), box=(0, 0), align=4, amin=None, amax=None):
    comps = [rect(pos, box, amin or (0.5, 0.5), amax or (0.5, 0.5)) if box != (0, 0) else fill(),
             {"type": "Text", "fields": {"text": value, "fontSize": size, "alignment": align, "color": WHITE}}]
    if key:
        comps.append({"type": "TextLocalizer", "fields": {"LocaleKey": key}})
    return {"name": name, "components": comps}


def active_flash():
    return {"name": "Active", "components": [fill(), {"type": "Image", "fields": {"color": "#FFFFFF00",
                                                                                 "raycastTarget": False}}]}


def button(name, target, handler, key, pos, size=(300, 90), active=True, extra=None):
    return {"name": name, "active": active,
            "components": [rect(pos, size), {"type": "Image", "fields": {"color": BUTTON}},
                           {"type": "Button", "fields": {"onClick": [{"target": {"ref": target},
                                                                      "handler": handler}]}},
                           {"type": "ResultButtonAnimator"}] + (extra or []),
            "children": [active_flash(), text("Label", 38, key)]}


def tutorial_toast():
    return {"name": "TutorialToast", "active": False,
            "components": [rect((0, 140), (1200, 260)), {"type": "Image", "fields": {"color": PANEL}},
                           {"type": "SlowMotionController", "fields": {"_timeScale": 1, "_fixedTimeScale": 0.02}},
                           {"type": "TutorialToast", "fields": {
                               "_labelText": {"ref": "TutorialToast/Label", "component": "Text"},
                               "_closeButton": {"ref": "TutorialToast/CloseButton", "component": "Button"},
                               "_slowMotion": {"ref": "TutorialToast", "component": "SlowMotionController"}}}],
            "children": [text("Label", 42, pos=(0, 30), box=(1120, 160)),
                         {"name": "CloseButton",
                          "components": [rect((0, -85), (240, 70)), {"type": "Image", "fields": {"color": BUTTON}},
                                         {"type": "Button", "fields": {"onClick": [
                                             {"target": {"ref": "TutorialToast"}, "handler": "closeButtonClick()"}]}}],
                          "children": [text("Label", 34, "button_next")]}]}


def result_row(i):
    return {"name": "Row_%d" % (i + 1), "active": False,
            "components": [rect((0, -40 - 80 * i), (900, 76), (0.5, 1), (0.5, 1)), {"type": "ResultItemRenderer"}],
            "children": [{"name": "Content", "components": [fill()], "children": [
                             text("NameText", 34, pos=(-250, 0), box=(380, 70), align=3),
                             text("DescText", 30, pos=(80, 0), box=(260, 70), align=4),
                             text("ValueText", 36, value="0", pos=(330, 0), box=(220, 70), align=5)]},
                         active_flash()]}


def result_profit():
    rows = [result_row(i) for i in range(LINE_SLOTS)]
    page = "ResultProfit"
    return {"name": page, "active": False,
            "components": [fill(), {"type": "Image", "fields": {"color": PANEL}},
                           {"type": "ResultProfit", "fields": {
                               "_table": {"ref": page + "/Table", "component": "ScrollRect"},
                               "_header": {"ref": page + "/Header", "component": "RectTransform"},
                               "rows": [{"ref": page + "/Table/Viewport/Content/" + r["name"],
                                         "component": "ResultItemRenderer"} for r in rows]}}],
            "children": [
                {"name": "Header", "components": [rect((0, -70), (900, 100), (0.5, 1), (0.5, 1))],
                 "children": [text("Text", 56, "rewards_title")]},
                {"name": "Table",
                 "components": [rect((0, 30), (960, 460)),
                                {"type": "ScrollRect", "fields": {
                                    "content": {"ref": page + "/Table/Viewport/Content", "component": "RectTransform"},
                                    "viewport": {"ref": page + "/Table/Viewport", "component": "RectTransform"},
                                    "horizontal": False, "vertical": True}}],
                 "children": [{"name": "Viewport", "components": [fill(), {"type": "RectMask2D"}],
                               "children": [{"name": "Content",
                                             "components": [rect((0, 0), (960, 80 * LINE_SLOTS + 40), (0.5, 1),
                                                                 (0.5, 1))],
                                             "children": rows}]}]},
                {"name": "Navigation", "components": [rect((0, -330), (1200, 120))], "children": [
                    button("AdsButton", page, "adsButtonClick()", "button_free_coins", (-450, 0)),
                    button("DoubleButton", page, "doubleButtonClick()", "button_double", (-150, 0)),
                    button("ChargeButton", page, "nextButtonClick()", "button_charge", (150, 0)),
                    button("RetireButton", page, "replayButtonClick()", "button_replay", (150, 0)),
                    button("NextButton", page, "nextButtonClick()", "button_next", (450, 0))]}]}


def result_table():
    page = "ResultTable"
    share = button("ShareButton", page, "tweetButtonClick()", "button_share", (-300, 0), size=(300, 90))
    share["children"].append({"name": "Preview", "components": [rect((0, 330), (0, 0))], "children": [
        {"name": "ShareItemRenderer", "active": False,
         "components": [rect((0, -600), (480, 240)), {"type": "RawImage", "fields": {"color": "#FFFFFF00"}},
                        {"type": "WinnerShareItemRenderer"}]}]})
    return {"name": page, "active": False,
            "components": [rect((380, 0), (560, 720)), {"type": "Image", "fields": {"color": "#00000000",
                                                                                   "raycastTarget": False}},
                           {"type": "ResultTable"}],
            "children": [
                {"name": "Header", "components": [rect((0, -50), (540, 90), (0.5, 1), (0.5, 1))],
                 "children": [text("Text", 52, "results_title")]},
                {"name": "Navigation", "components": [rect((0, -300), (560, 120))], "children": [
                    button("TwitterButton", page, "tweetButtonClick()", "button_share", (-300, -120), active=False),
                    share,
                    button("EveryplayButton", page, "everyplayButtonClick()", "button_share", (0, -120),
                           active=False),
                    button("NextButton", page, "nextButtonClick()", "button_next", (120, 0))]}]}


def table_row(i):
    return {"name": "Row_%d" % (i + 1),
            "components": [rect((0, -30 - 56 * i), (380, 52), (0.5, 1), (0.5, 1)), {"type": "WinnerPreviewItemRenderer"}],
            "children": [{"name": "Caption", "components": [rect((-95, 0), (190, 52))], "children": [
                             {"name": "Thumbnail", "components": [rect((-70, 0), (44, 44)),
                                                                  {"type": "Image", "fields": {"color": WHITE}}]},
                             text("Text", 24, align=3)]},
                         {"name": "Value", "components": [rect((95, 0), (190, 52))], "children": [
                             text("Text", 24, align=5)]}]}


def snapshot_rig():
    def camera(n, angle):
        name = "Camera_%d" % n
        path = "WinnerPaparazzo/" + name
        return {"name": name, "active": False, "transform": {"rotation": [angle, 0, 0]},
                "components": [{"type": "Camera", "fields": {"fieldOfView": 24.5, "nearClipPlane": 0.3,
                                                             "farClipPlane": 1000, "depth": 10}}],
                "children": [{"name": "ShareMenu",
                              "components": [rect(size=(800, 400)),
                                             {"type": "Canvas", "fields": {"renderMode": 1, "worldCamera": {
                                                 "ref": path, "component": "Camera"}}}],
                              "children": [{"name": "SafeFrame", "components": [fill()], "children": [
                                  {"name": "Table",
                                   "components": [rect((-190, 0), (400, 320)),
                                                  {"type": "Image", "fields": {"color": "#12202EC0",
                                                                               "raycastTarget": False}}],
                                   "children": [table_row(i) for i in range(5)]}]}]}]}
    return {"name": "WinnerPaparazzo",
            "components": [{"type": "WinnerPaparazzoController"}],
            "children": [camera(1, 0), camera(2, 0)]}


def write(name, obj):
    with open(os.path.join(OUT, name + ".template.json"), "w", encoding="utf-8") as f:
        json.dump(obj, f, indent=1, ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__":
    write("TutorialToast", tutorial_toast())
    write("ResultProfit", result_profit())
    write("ResultTable", result_table())
    write("WinnerPaparazzo", snapshot_rig())
