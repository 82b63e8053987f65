#!/usr/bin/env python3
"""Writes the start-up scene (Bootstrap), the loading scene (Loader), the prize wheel (SpinWheel), the daily bonus
scene (DailyBonus) and their templates: the gift box (Gifts/GiftBoxSmall) and the wheel's coin prize (CoinsPrize)."""
import math

import contentlib
from contentlib import (ACCENT, BUTTON, CYLINDER, GREEN, GREY, PANEL, WHITE, box, button, camera_component, canvas, full,
                        image, light_component, material, node, overlay, rect, ref, sound_player, text)
from contentlib import fitted_label as label


def camera(position, rotation, colour="#2E4A66FF"):
    return {"name": "Main Camera", "transform": {"position": position, "rotation": rotation},
            "components": [camera_component(colour)]}


def light():
    return {"name": "Directional Light", "transform": {"rotation": [50, -30, 0]}, "components": [light_component()]}


def toggle(name, y, path, key):
    return node(name, [rect(pos=(0, y), size=(1000, 80)),
                       {"type": "Toggle", "fields": {"graphic": ref(path + "/Box/Check", "Image"),
                                                     "onValueChanged": [{"target": {"ref": "Bootstrap/Canvas/PrivacyPolicyPopup"},
                                                                         "handler": "toggleChanged()"}]}}], [
        node("Box", [rect((0, 0.5), pos=(40, 0), size=(64, 64)), image(WHITE)], [
            node("Check", [rect(size=(40, 40)), image(GREEN, False)])]),
        contentlib.label("Label", size=36, align=3, key=key, r=rect((0, 0), (1, 1), (60, 0), (-120, 0)))])


def title_panel(pos):
    """The two-line title of the start-up and loading scenes. The lines are placed by their anchored positions,
    which the title slides them from; the panel starts hidden until it is opened."""
    return node("TitlePanel", [rect(pos=pos, size=(1200, 360)), {"type": "TitlePanel"}], [
        node("Line_1", [rect(pos=(0, 70), size=(1200, 160))] + text("VELMORA", 128, ACCENT)),
        node("Line_2", [rect(pos=(0, -70), size=(1200, 110))] + text("RACING", 84, WHITE))], active=False)


def loader_scene():
    return {"objects": [
        node("Loader", [{"type": "Loader", "fields": {
            "_loadingText": ref("Canvas/TipText", "Text"),
            "_loadingProgress": ref("Canvas/ProgressBar/Fill", "Image"),
            "_titlePanel": ref("Canvas/TitlePanel", "TitlePanel")}}]),
        canvas("Canvas", [
            node("Background", [full(), image("#1B2A3AFF", False)]),
            title_panel((0, 160)),
            node("TipText", [rect((0.5, 0), pos=(0, 240), size=(1500, 160))] + text(size=44)),
            node("ProgressBar", [rect((0.5, 0), pos=(0, 120), size=(1200, 36)), image("#00000080", False)], [
                node("Fill", [full(), {"type": "Image", "fields": {
                    "color": ACCENT, "type": 1, "fillMethod": 0, "fillOrigin": 0, "fillAmount": 0,
                    "raycastTarget": False}}])]),
            overlay(),
        ]),
    ]}


def bootstrap_scene():
    popup = "Bootstrap/Canvas/PrivacyPolicyPopup"
    return {"objects": [
        node("Bootstrap", [{"type": "Bootstrap", "fields": {
            "environment": ref("Bootstrap", "Environment"),
            "_geoLocationService": ref("Bootstrap/GeoLocationService", "GeoLocationService"),
            "_bootstrapMenu": ref("Bootstrap/Canvas", "BootstrapMenu")}}, {"type": "Environment"}], [
            node("GeoLocationService", [{"type": "GeoLocationService"}]),
            canvas("Canvas", [
                node("Background", [full(), image("#1B2A3AFF", False)]),
                title_panel((0, 120)),
                node("PrivacyPolicyPopup", [full(), image("#0B1420D8"), {"type": "PrivacyPolicyPopup", "fields": {
                    "_policyToggle": ref(popup + "/Card/PolicyToggle", "Toggle"),
                    "_consentToggle": ref(popup + "/Card/ConsentToggle", "Toggle"),
                    "_playButton": ref(popup + "/Card/PlayButton", "Button")}}], [
                    node("Card", [rect(size=(1200, 760)), image(PANEL)], [
                        contentlib.label("Title", size=60, color=ACCENT, key="privacy_title", r=rect((0.5, 1), pos=(0, -80), size=(1100, 90))),
                        contentlib.label("Text", size=36, color=GREY, key="privacy_text", r=rect((0.5, 1), pos=(0, -210), size=(1050, 150))),
                        toggle("PolicyToggle", 20, popup + "/Card/PolicyToggle", "privacy_policy_toggle"),
                        toggle("ConsentToggle", -80, popup + "/Card/ConsentToggle", "privacy_consent_toggle"),
                        button("LinkButton", rect((0.5, 0), pos=(-250, 90), size=(420, 100)), "policyLinkClick()", popup,
                               color=BUTTON, children=[contentlib.label(key="privacy_link", size=36, color="#7CD8FFFF")]),
                        button("PlayButton", rect((0.5, 0), pos=(250, 90), size=(420, 100)), "playClick()", popup,
                               color=GREEN, children=[contentlib.label(key="button_play", size=48)]),
                    ])], active=False),
                overlay(),
            ], [{"type": "BootstrapMenu"}]),
        ]),
        camera([0, 2, -10], [0, 0, 0], "#1B2A3AFF"),
        sound_player(),
    ]}


SLOT_RING = 5.2
PEG_RING = 7.5        # SpinWheel::kPegRing: the arrow's tip reaches the pegs there
ARROW_TIP = 1.2       # SpinWheel::kArrowTip: from the arrow's pivot to its tip
WHEEL_COLOURS = ["WheelRed", "WheelBlue", "WheelGreen", "WheelYellow", "WheelViolet", "WheelOrange"]


def spin_wheel_scene():
    menu = "SpinWheel/Canvas/SpinWheelMenu"
    segments = []
    for i in range(12):
        a = i * 30.0
        segments.append(box("Segment_%d" % i, [round(6.0 * math.sin(math.radians(a)), 3), 0.56,
                                               round(6.0 * math.cos(math.radians(a)), 3)],
                            [2.6, 0.12, 4.0], "SpinWheel/" + WHEEL_COLOURS[i % len(WHEEL_COLOURS)], rotation=[0, a, 0]))
    # The wheel spreads the slots and pegs over the ring for the prizes it offers; unused ones are hidden.
    # Cars stand at half size, so that six fit round the ring.
    slots = [{"name": "Slot_%d" % i, "transform": {"position": [0, 0.5, SLOT_RING], "scale": [0.55, 0.55, 0.55]}}
             for i in range(6)]
    pegs = [box("Peg_%d" % i, [0, 0.9, PEG_RING], [0.5, 0.4, 0.5], "SpinWheel/WheelHub", CYLINDER) for i in range(6)]
    return {"objects": [
        node("SpinWheel", [{"type": "Environment"},
                           {"type": "SpinWheel", "fields": {
                               "animationCurves": [[[0, 0, 0, 2.2], [0.55, 0.86, 1.1, 1.1], [1, 1, 0, 0]],
                                                   [[0, 0, 0, 1.6], [0.7, 0.93, 0.6, 0.6], [1, 1, 0, 0]]],
                               "_confetties": [ref("SpinWheel/Confetti_L", "ParticleSystem"),
                                               ref("SpinWheel/Confetti_R", "ParticleSystem")],
                               "Arrow": ref("SpinWheel/Arrow"), "Wheel": ref("SpinWheel/Wheel"),
                               "slots": [ref("SpinWheel/Wheel/Slot_%d" % i) for i in range(6)],
                               "pegs": [ref("SpinWheel/Wheel/Peg_%d" % i) for i in range(6)]}}], [
            {"name": "Wheel", "children": [box("Disc", [0, 0, 0], [16, 0.5, 16], "SpinWheel/WheelRim", CYLINDER),
                                           box("Hub", [0, 0.5, 0], [2.4, 0.3, 2.4], "SpinWheel/WheelHub", CYLINDER)]
             + segments + slots + pegs},
            box("Stand", [0, -1.2, 0], [4, 1, 4], "SpinWheel/WheelHub", CYLINDER),
            box("Floor", [0, -2.3, 0], [120, 0.6, 120], "SpinWheel/Floor"),
            # The pivot is level with the pegs (the tip must come within the contact distance of them); the
            # pointer itself rides above the disc.
            {"name": "Arrow", "transform": {"position": [0, 0, PEG_RING + ARROW_TIP], "rotation": [0, 180, 0]},
             "children": [box("Post", [0, 1.0, -0.3], [0.8, 1.0, 0.8], "SpinWheel/WheelHub", CYLINDER),
                          box("Shaft", [0, 2.1, 0.3], [1.2, 0.8, 3.2], "SpinWheel/Arrow"),
                          box("Head", [0, 2.1, 1.0], [2.6, 0.8, 1.0], "SpinWheel/Arrow"),
                          box("Tip", [0, 2.1, 1.35], [1.2, 0.8, 0.6], "SpinWheel/Arrow")]},
            {"name": "Confetti_L", "transform": {"position": [-7, 3, 4]}, "active": False,
             "components": [{"type": "ParticleSystem", "fields": {"loop": True, "playOnAwake": True, "startLifetime": 2.5,
                                                                  "startSpeed": 6, "startSize": 0.35, "startColor": ACCENT,
                                                                  "gravityModifier": 0.6, "maxParticles": 300,
                                                                  "emissionRate": 90, "shapeRadius": 1.5}}]},
            {"name": "Confetti_R", "transform": {"position": [7, 3, 4]}, "active": False,
             "components": [{"type": "ParticleSystem", "fields": {"loop": True, "playOnAwake": True, "startLifetime": 2.5,
                                                                  "startSpeed": 6, "startSize": 0.35, "startColor": "#7CD8FFFF",
                                                                  "gravityModifier": 0.6, "maxParticles": 300,
                                                                  "emissionRate": 90, "shapeRadius": 1.5}}]},
            canvas("Canvas", [
                node("SpinWheelMenu", [full(), {"type": "SpinWheelMenu", "fields": {
                    "_spinWheel": ref("SpinWheel", "SpinWheel"),
                    "_babbleMenu": ref("SpinWheel/Canvas/SpinWheelMenu/Bubble/DailyBonusBabbleMenu", "DailyBonusBabbleMenu"),
                    "_tutorialToast": ref("SpinWheel/Canvas/SpinWheelMenu/TutorialToast", "TutorialToast")}}], [
                    label("Title", size=64, color=ACCENT, align=3, key="spin_wheel_label",
                          r=rect((0, 1), pos=(380, -70), size=(700, 100))),
                    babble("Bubble", (560, 60)),
                    node("Navigation", [full()], [
                        button("StartButton", rect((1, 0), pos=(-290, 120), size=(420, 130)), "", menu, color=GREEN,
                               children=[label(key="button_spin", size=60),
                                         node("Hint", [rect((0.5, 1), pos=(-60, 50), size=(560, 64)),
                                                       image("#0B1420C0", False)], [
                                             node("Text", [rect((0, 0), (1, 1), (0, 0), (-24, -8)),
                                                           {"type": "Text", "fields": {
                                                               "text": "", "fontSize": 38, "alignment": 4,
                                                               "color": WHITE, "resizeTextForBestFit": True,
                                                               "resizeTextMinSize": 16, "resizeTextMaxSize": 38,
                                                               "raycastTarget": False}},
                                                           {"type": "TextLocalizer",
                                                            "fields": {"LocaleKey": "spin_wheel_hint"}},
                                                           {"type": "BlinkTextAnimator"}])])]),
                        button("ClaimButton", rect((1, 0), pos=(-290, 120), size=(420, 130)), "", menu, color=ACCENT,
                               children=[label(key="button_claim", size=60, color="#0B1420FF")], active=False)]),
                    toast("SpinWheel/Canvas/SpinWheelMenu/TutorialToast"),
                ]),
                overlay(),
            ]),
        ]),
        camera([0, 19.0, -15.5], [50, 0, 0]),
        light(),
        sound_player([{"name": "ArrowClick", "components": [{"type": "AudioSource", "fields": {
            "clip": {"asset": "sounds/click"}, "playOnAwake": False, "outputAudioMixer": {"asset": "sounds/Main"},
            "outputAudioMixerGroup": "Master/Sound"}}]}]),
    ]}


def babble(name, pos):
    """The speech bubble; its parent scales the bubble's small spring scale up to the canvas."""
    return node(name, [rect(pos=pos, size=(10, 10))], [
        {"name": "DailyBonusBabbleMenu", "active": False, "transform": {"scale": [0, 0, 0]},
         "components": [{"type": "RectTransform", "fields": {"sizeDelta": [22000, 6000]}}, {"type": "DailyBonusBabbleMenu"}],
         "children": [node("Content", [rect(size=(22000, 6000)), image("#FFFFFFF0")], [
             node("Text", [rect((0, 0), (1, 1), (0, 0), (-1600, -600)),
                           {"type": "Text", "fields": {"text": "", "fontSize": 2800, "alignment": 4, "color": "#0B1420FF",
                                                       "resizeTextForBestFit": True, "resizeTextMinSize": 1000,
                                                       "resizeTextMaxSize": 2800}}])])]}])


def toast(path):
    return node("TutorialToast", [rect((0.5, 0), pos=(0, 330), size=(1100, 130)), image("#10202EF0"),
                                  {"type": "TutorialToast", "fields": {"_labelText": ref(path + "/Label", "Text")}}],
                [label("Label", size=38)], active=False)


def daily_bonus_scene():
    menu = "DailyBonus/DailyBonusMenu"
    panel = menu + "/SeasonRewardPanel"
    return {"objects": [
        contentlib.debug_overlays(),
        node("DailyBonus", [{"type": "DailyBonus", "fields": {"environment": ref("DailyBonus", "Environment")}},
                            {"type": "Environment"}], [
            {"name": "CarPlatform", "transform": {"position": [0, 0, 0]}},
            box("Stand", [0, -0.6, 0], [5, 1.0, 5], "SpinWheel/WheelHub", CYLINDER,
                extra=[{"type": "BoxCollider", "fields": {"size": [1, 1, 1]}}]),
            box("Floor", [0, -1.2, 0], [60, 0.2, 60], "SpinWheel/Floor",
                extra=[{"type": "BoxCollider", "fields": {"size": [1, 1, 1]}}]),
            canvas("DailyBonusMenu", [
                label("Title", size=64, color=ACCENT, key="daily_bonus_label", r=rect((0.5, 1), pos=(0, -80), size=(1400, 100))),
                node("SeasonRewardPanel", [full(), image("#0B1420C8"), {"type": "SeasonRewardPanel"}], [
                    node("Content", [rect(size=(1200, 640)), image(PANEL)], [
                        node("Title", [rect((0.5, 1), pos=(0, -90), size=(1100, 100))], [label("Text", size=60, color=ACCENT)]),
                        label("Text", size=44, r=rect(pos=(0, 20), size=(1100, 200))),
                        button("OkButton", rect((0.5, 0), pos=(0, 90), size=(360, 110)), "okButtonClick()", panel,
                               color=GREEN, children=[label(key="button_ok", size=48)])])], active=False),
                node("Navigation", [full()], [
                    button("BonusButton", rect((0.5, 0), pos=(0, 120), size=(440, 130)), "collectBonusButtonClick()", menu,
                           color=GREEN, children=[label(key="button_open_gift", size=56)]),
                    button("RewardButton", rect((0.5, 0), pos=(0, 120), size=(440, 130)), "collectRewardButtonClick()", menu,
                           color=ACCENT, children=[label(key="button_open_gift", size=56, color="#0B1420FF")]),
                    button("NextButton", rect((1, 0), pos=(-260, 120), size=(400, 130)), "nextButtonClick()", menu,
                           color=BUTTON, children=[label(key="button_next", size=56)])]),
                overlay(),
            ], [{"type": "DailyBonusMenu"}]),
            canvas("DailyBonusBabbleMenuCanvas", [babble("Bubble", (0, 260))]),
        ]),
        camera([0, 4.5, -9], [18, 0, 0]),
        light(),
        sound_player(),
    ]}


def gift_box():
    pieces = []
    for x in (-0.5, 0.5):
        for y in (0.5, 1.5):
            for z in (-0.5, 0.5):
                red = (x > 0) == (z > 0)
                pieces.append(box("Piece", [x, y, z], [1, 1, 1], "Gifts/GiftRed" if red else "Gifts/GiftGold",
                                  extra=[{"type": "BoxCollider", "fields": {"size": [1, 1, 1]}},
                                         {"type": "Rigidbody", "fields": {"mass": 1, "isKinematic": True}}]))
    for p in pieces:
        p["components"][1]["enabled"] = False
    return {"name": "GiftBoxSmall", "components": [{"type": "GiftBoxController"}], "children": [
        {"name": "Solid", "children": [
            box("Box", [0, 1, 0], [2, 2, 2], "Gifts/GiftRed"),
            box("RibbonX", [0, 1, 0], [2.08, 2.08, 0.4], "Gifts/GiftGold"),
            box("RibbonZ", [0, 1, 0], [0.4, 2.08, 2.08], "Gifts/GiftGold"),
            box("Bow", [0, 2.2, 0], [0.9, 0.4, 0.9], "Gifts/GiftGold")]},
        {"name": "Broken", "children": pieces}]}


def coins_prize():
    return {"name": "CoinsPrize", "components": [{"type": "CoinsPrizeControl", "fields": {
        "BubbleTransfrom": ref("CoinsPrize/Bubble"), "coinsCount": ref("CoinsPrize/Bubble/Text", "TextMesh")}}], "children": [
        box("Coin", [0, 0.3, 0], [1.6, 0.25, 1.6], "Gifts/GiftGold", CYLINDER),
        box("Coin2", [0.3, 0.6, 0.2], [1.6, 0.25, 1.6], "Gifts/GiftGold", CYLINDER),
        {"name": "Bubble", "transform": {"position": [0, 2.6, 0]}, "children": [
            {"name": "Text", "components": [{"type": "TextMesh", "fields": {"text": "0", "color": ACCENT, "fontSize": 64,
                                                                           "characterSize": 0.14, "anchor": 4,
                                                                           "alignment": 1}}]}]}]}


if __name__ == "__main__":
    contentlib.start(__doc__)
    contentlib.write_json("scenes/Bootstrap.json", bootstrap_scene())
    contentlib.write_json("scenes/Loader.json", loader_scene())
    contentlib.write_json("scenes/SpinWheel.json", spin_wheel_scene())
    contentlib.write_json("scenes/DailyBonus.json", daily_bonus_scene())
    contentlib.write_json("Gifts/GiftBoxSmall.template.json", gift_box())
    contentlib.write_json("CoinsPrize.template.json", coins_prize())
    for name, colour in [("WheelRed", "#E0473AFF"), ("WheelBlue", "#3D7BD9FF"), ("WheelGreen", "#3DBE6BFF"),
                         ("WheelYellow", "#FFD23FFF"), ("WheelViolet", "#9B5BE0FF"), ("WheelOrange", "#F28A1EFF"),
                         ("WheelRim", "#EDEFF2FF"), ("WheelHub", "#2B3E52FF"), ("Arrow", "#C8443CFF"),
                         ("Floor", "#22364CFF")]:
        contentlib.write_json("SpinWheel/%s.material.json" % name, material(colour))
    for name, colour in [("GiftRed", "#D6384AFF"), ("GiftGold", "#FFD23FFF")]:
        contentlib.write_json("Gifts/%s.material.json" % name, material(colour))
    contentlib.finish()
