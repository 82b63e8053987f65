#!/usr/bin/env python3
"""Writes the race HUD: the template content/templates/RaceScreens/RaceHUD.template.json (position, laps, caps,
mini-map, the input schemes' controls with the booster button, the finish and wasted messages), the one-line
message strip NotificationToast.template.json, and the pictures they show: the nine booster icons
Sprites/Actions/action_<booster>.png and the buttons and pads under Sprites/HUD/.

The HUD is laid out for 1920 x 1080: position and laps top left, caps and the mini-map top right under the pause
button, the booster button bottom right, the steering controls bottom left; the touch scheme's zones are the
two halves of the screen.
    python3 tools/make_race_hud.py           write the files
    python3 tools/make_race_hud.py --check   exit 1 when a committed file differs from what this makes
"""
import math

import contentlib
from contentlib import full, image, inside_polygon, label, node, png, rect, ref

HUD = "RaceHUD"
BOOSTERS = ["BombAction", "ElectricRayAction", "EMPAction", "IceBallAction", "MineAction", "RocketAction",
            "RepairAction", "ShieldAction", "SpeedUpAction"]
ICON = 128
SAMPLES = 2  # drawn at twice the size and averaged: smooth edges in a plain-Python raster
PLATE = "#1B2A3A99"
GOLD = "#FFD23FFF"


# ---- pictures ------------------------------------------------------------------------------------------

def rgba(hex_colour):
    h = hex_colour.lstrip("#")
    return tuple(int(h[k:k + 2], 16) / 255.0 for k in (0, 2, 4, 6)) if len(h) == 8 else \
        tuple(int(h[k:k + 2], 16) / 255.0 for k in (0, 2, 4)) + (1.0,)


class Raster:
    """A square RGBA picture drawn in unit coordinates (0, 0 top left; 1, 1 bottom right)."""

    def __init__(self, size):
        self.n = size * SAMPLES
        self.size = size
        self.px = [[(0.0, 0.0, 0.0, 0.0)] * self.n for _ in range(self.n)]

    def _paint(self, inside, colour, box=(0.0, 0.0, 1.0, 1.0)):
        c = rgba(colour)
        x0, y0 = max(0, int(box[0] * self.n) - 1), max(0, int(box[1] * self.n) - 1)
        x1, y1 = min(self.n, int(box[2] * self.n) + 2), min(self.n, int(box[3] * self.n) + 2)
        for j in range(y0, y1):
            v = (j + 0.5) / self.n
            row = self.px[j]
            for i in range(x0, x1):
                u = (i + 0.5) / self.n
                if inside(u, v):
                    a = c[3]
                    o = row[i]
                    out_a = a + o[3] * (1 - a)
                    if out_a <= 0:
                        continue
                    row[i] = tuple((c[k] * a + o[k] * o[3] * (1 - a)) / out_a for k in range(3)) + (out_a,)

    def circle(self, cx, cy, r, colour):
        self._paint(lambda u, v: (u - cx) ** 2 + (v - cy) ** 2 <= r * r, colour, (cx - r, cy - r, cx + r, cy + r))

    def ring(self, cx, cy, r0, r1, colour):
        self._paint(lambda u, v: r0 * r0 <= (u - cx) ** 2 + (v - cy) ** 2 <= r1 * r1, colour,
                    (cx - r1, cy - r1, cx + r1, cy + r1))

    def poly(self, points, colour):
        xs, ys = [p[0] for p in points], [p[1] for p in points]
        self._paint(lambda u, v: inside_polygon(points, u, v), colour, (min(xs), min(ys), max(xs), max(ys)))

    def bar(self, x0, y0, x1, y1, width, colour):
        """A straight stroke of the given width between two points."""
        dx, dy = x1 - x0, y1 - y0
        length = math.hypot(dx, dy) or 1.0
        nx, ny = -dy / length * width / 2, dx / length * width / 2
        self.poly([(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)], colour)

    def outline(self, colour, width):
        """A rim of `colour` round everything drawn so far, under it."""
        c = rgba(colour)
        reach = max(1, int(width * self.n))
        alpha = [[p[3] for p in row] for row in self.px]
        out = []
        for j in range(self.n):
            row = []
            for i in range(self.n):
                near = 0.0
                for dj in range(-reach, reach + 1, max(1, reach // 2)):
                    jj = j + dj
                    if 0 <= jj < self.n:
                        for di in range(-reach, reach + 1, max(1, reach // 2)):
                            ii = i + di
                            if 0 <= ii < self.n and alpha[jj][ii] > near:
                                near = alpha[jj][ii]
                o = self.px[j][i]
                a = near * c[3]
                out_a = o[3] + a * (1 - o[3])
                if out_a <= 0:
                    row.append((0.0, 0.0, 0.0, 0.0))
                else:
                    row.append(tuple((o[k] * o[3] + c[k] * a * (1 - o[3])) / out_a for k in range(3)) + (out_a,))
            out.append(row)
        self.px = out

    def png(self):
        rows = []
        for j in range(self.size):
            row = []
            for i in range(self.size):
                acc = [0.0] * 4
                for dj in range(SAMPLES):
                    for di in range(SAMPLES):
                        p = self.px[j * SAMPLES + dj][i * SAMPLES + di]
                        acc[0] += p[0] * p[3]
                        acc[1] += p[1] * p[3]
                        acc[2] += p[2] * p[3]
                        acc[3] += p[3]
                a = acc[3] / (SAMPLES * SAMPLES)
                rgb = [int(round(acc[k] / acc[3] * 255)) if acc[3] > 0 else 0 for k in range(3)]
                row.append(tuple(rgb) + (int(round(a * 255)),))
            rows.append(row)
        return png(rows)


def star(cx, cy, r0, r1, points, turn=0.0):
    out = []
    for k in range(points * 2):
        a = math.pi * k / points + turn
        r = r1 if k % 2 == 0 else r0
        out.append((cx + math.sin(a) * r, cy - math.cos(a) * r))
    return out


def bolt(scale=1.0, cx=0.5, cy=0.5):
    shape = [(0.58, 0.06), (0.26, 0.54), (0.47, 0.54), (0.38, 0.94), (0.74, 0.42), (0.53, 0.42), (0.66, 0.06)]
    return [(cx + (x - 0.5) * scale, cy + (y - 0.5) * scale) for x, y in shape]


def icon(name):
    """One booster's icon: a bold picture of what it does, outlined so it reads on any background."""
    p = Raster(ICON)
    if name == "RocketAction":
        # Flying up to the right: flame, body, window, nose and fins along the diagonal.
        p.poly([(0.18, 0.82), (0.10, 0.98), (0.30, 0.90)], "#FFB020FF")
        p.poly([(0.22, 0.78), (0.16, 0.90), (0.27, 0.86)], "#FFF0A0FF")
        p.poly([(0.30, 0.58), (0.16, 0.62), (0.22, 0.78)], "#2E61DBFF")
        p.poly([(0.42, 0.70), (0.38, 0.84), (0.22, 0.78)], "#2E61DBFF")
        p.bar(0.26, 0.74, 0.70, 0.30, 0.24, "#DB2924FF")
        p.poly([(0.60, 0.22), (0.90, 0.10), (0.78, 0.40)], "#F2F2F2FF")
        p.circle(0.52, 0.48, 0.07, "#4DCCE6FF")
    elif name == "MineAction":
        for k in range(8):
            a = math.pi * k / 4
            p.bar(0.5, 0.56, 0.5 + math.sin(a) * 0.42, 0.56 - math.cos(a) * 0.42, 0.09, "#5A5F66FF")
        p.circle(0.5, 0.56, 0.30, "#34383EFF")
        p.circle(0.42, 0.48, 0.08, "#6C737CFF")
        p.circle(0.5, 0.56, 0.09, "#E8322EFF")
    elif name == "BombAction":
        p.bar(0.62, 0.34, 0.76, 0.16, 0.07, "#B08A5AFF")
        p.poly(star(0.80, 0.12, 0.04, 0.11, 6), "#FFD23FFF")
        p.circle(0.46, 0.58, 0.34, "#202024FF")
        p.circle(0.36, 0.48, 0.09, "#5A5F66FF")
        p.bar(0.56, 0.30, 0.66, 0.36, 0.12, "#3A3D42FF")
    elif name == "IceBallAction":
        p.circle(0.5, 0.5, 0.40, "#8ED8F2FF")
        p.circle(0.5, 0.5, 0.30, "#BFEAFAFF")
        for k in range(3):
            a = math.pi * k / 3
            p.bar(0.5 - math.sin(a) * 0.26, 0.5 - math.cos(a) * 0.26, 0.5 + math.sin(a) * 0.26,
                  0.5 + math.cos(a) * 0.26, 0.05, "#FFFFFFFF")
        p.circle(0.38, 0.36, 0.06, "#FFFFFFFF")
    elif name == "EMPAction":
        p.ring(0.5, 0.5, 0.36, 0.44, "#8C4DCCFF")
        p.ring(0.5, 0.5, 0.22, 0.29, "#4DCCE6FF")
        p.poly(bolt(0.5), "#FFD23FFF")
    elif name == "ElectricRayAction":
        p.poly(bolt(1.0), "#4DCCE6FF")
        p.poly(bolt(0.8), "#FFE860FF")
    elif name == "ShieldAction":
        shape = [(0.5, 0.06), (0.88, 0.2), (0.82, 0.6), (0.5, 0.94), (0.18, 0.6), (0.12, 0.2)]
        p.poly(shape, "#F2F2F2FF")
        p.poly([(0.5 + (x - 0.5) * 0.8, 0.5 + (y - 0.5) * 0.8) for x, y in shape], "#38B0E0FF")
        p.poly([(0.5, 0.18), (0.74, 0.27), (0.70, 0.56), (0.5, 0.8)], "#7FD4F5FF")
    elif name == "RepairAction":
        p.circle(0.5, 0.5, 0.42, "#F2F2F2FF")
        p.bar(0.5, 0.22, 0.5, 0.78, 0.2, "#38B347FF")
        p.bar(0.22, 0.5, 0.78, 0.5, 0.2, "#38B347FF")
    elif name == "SpeedUpAction":
        for y, colour in ((0.22, "#FFB020FF"), (0.52, "#FA851FFF")):
            p.poly([(0.12, y + 0.30), (0.5, y), (0.88, y + 0.30), (0.88, y + 0.44), (0.5, y + 0.14),
                    (0.12, y + 0.44)], colour)
    else:
        raise SystemExit("no icon for " + name)
    p.outline("#101820E6", 0.035)
    return p.png()


def hud_picture(name):
    """The buttons and pads of the controls."""
    p = Raster(ICON)
    if name == "booster_button":
        p.circle(0.5, 0.5, 0.48, "#0E1A26D0")
        p.ring(0.5, 0.5, 0.42, 0.48, "#DDE6EEFF")
    elif name == "booster_bevel":
        p.ring(0.5, 0.5, 0.40, 0.47, GOLD)
    elif name == "badge":
        p.circle(0.5, 0.5, 0.46, "#E8322EFF")
        p.ring(0.5, 0.5, 0.40, 0.46, "#FFFFFFFF")
    elif name in ("pad_left", "pad_right"):
        p.circle(0.5, 0.5, 0.48, "#0E1A26A0")
        p.ring(0.5, 0.5, 0.43, 0.48, "#DDE6EEC0")
        s = -1 if name == "pad_left" else 1
        p.poly([(0.5 - 0.16 * s, 0.26), (0.5 + 0.16 * s, 0.5), (0.5 - 0.16 * s, 0.74)], "#F2F2F2FF")
    elif name in ("arrow_left", "arrow_right"):
        s = -1 if name == "arrow_left" else 1
        p.poly([(0.5 - 0.2 * s, 0.18), (0.5 + 0.24 * s, 0.5), (0.5 - 0.2 * s, 0.82), (0.5 - 0.2 * s, 0.62),
                (0.5 + 0.0 * s, 0.5), (0.5 - 0.2 * s, 0.38)], "#FFFFFFFF")
    elif name == "wheel":
        p.ring(0.5, 0.5, 0.36, 0.47, "#2A2E34FF")
        p.circle(0.5, 0.5, 0.12, "#2A2E34FF")
        for a in (0.0, 2.2, 4.1):
            p.bar(0.5, 0.5, 0.5 + math.sin(a) * 0.4, 0.5 - math.cos(a) * 0.4, 0.09, "#2A2E34FF")
        p.circle(0.5, 0.07, 0.05, GOLD)
    elif name == "swipe_marker":
        p.circle(0.5, 0.5, 0.3, "#FFFFFFC0")
    else:
        raise SystemExit("no picture " + name)
    return p.png()


HUD_PICTURES = ["booster_button", "booster_bevel", "badge", "pad_left", "pad_right", "arrow_left", "arrow_right",
                "wheel", "swipe_marker"]


def sprite(path):
    return {"asset": path, "type": "Sprite"}


# ---- the HUD -------------------------------------------------------------------------------------------

def picture(name, r, path, colour="#FFFFFFFF", active=True, extra=None):
    fields = {"color": colour, "sprite": sprite(path), "raycastTarget": False}
    return node(name, [r, {"type": "Image", "fields": fields}] + (extra or []), active=active)


def flash(r=None, path=None):
    """The white overlay a highlight blinks ("Active" under an ElementAccentuator), clear until it does."""
    fields = {"color": "#FFFFFF00", "raycastTarget": False}
    if path:
        fields["sprite"] = sprite(path)
    return node("Active", [r or full(), {"type": "Image", "fields": fields}])


def accentuated(name, r, children, delay=0.0):
    """A control that blinks while the tutorial teaches it; nothing blinks elsewhere (off until the lesson)."""
    return node(name, [r, {"type": "ElementAccentuator", "fields": {"delay": delay}, "enabled": False}],
                children)


def booster_button():
    """Bottom right: the icon of the booster held, a ring with one charge, a badge with the count with more."""
    return node("Action", [rect((1, 0), pos=(-200, 200), size=(230, 230)),
                           {"type": "Image", "fields": {"color": "#FFFFFFFF",
                                                        "sprite": sprite("Sprites/HUD/booster_button")}},
                           {"type": "ElementAccentuator", "fields": {"delay": -1}, "enabled": False}], [
        picture("Icon", rect(size=(150, 150)), "Sprites/Actions/action_RocketAction", active=False),
        picture("Bevel", full(), "Sprites/HUD/booster_bevel", active=False),
        node("BevelBadge", [rect((1, 1), pos=(-30, -30), size=(76, 76)),
                            {"type": "Image", "fields": {"color": "#FFFFFFFF", "sprite": sprite("Sprites/HUD/badge"),
                                                         "raycastTarget": False}}],
             [label("Text", "2", 44)], active=False),
        flash(path="Sprites/HUD/booster_button"),
    ])


def touch_root(name, active):
    """Two zones, the halves of the screen, and the booster button. An arrow near the bottom of each half blinks
    in the steering lesson."""
    def zone(side, amin, amax, arrow_x):
        return accentuated(side, rect(amin, amax, size=(0, 0)), [
            flash(rect((arrow_x, 0), pos=(0, 240), size=(220, 220)), "Sprites/HUD/arrow_" + side.lower())])
    return node(name, [full()], [zone("Left", (0, 0), (0.5, 1), 0.25), zone("Right", (0.5, 0), (1, 1), 0.75),
                                 booster_button()], active=active)


def joystick_root():
    """The second touch layout: two round pads at the bottom left."""
    def pad(side, x):
        return accentuated(side, rect((0, 0), pos=(x, 190), size=(220, 220)), [
            picture("Pad", full(), "Sprites/HUD/pad_" + side.lower()), flash(path="Sprites/HUD/pad_" + side.lower())])
    return node("joystick", [full()], [pad("Left", 170), pad("Right", 430), booster_button()], active=False)


def wheel_root():
    """The steering wheel at the bottom left; "Nitro" (the gas zone) is always hidden by this scheme."""
    return node("steeringWheel", [full()], [
        accentuated("Rudder", rect((0, 0), pos=(270, 270), size=(400, 400)), [
            picture("Wheel", full(), "Sprites/HUD/wheel"), flash(path="Sprites/HUD/wheel")]),
        node("Nitro", [rect((1, 0), pos=(-480, 190), size=(220, 220))], active=False),
        booster_button()], active=False)


def swipe_root():
    return node("swipe", [full()], [
        node("SwipeZone", [rect((0.5, 0), pos=(0, 200), size=(1100, 320))]),
        picture("Visualizer", rect((0.5, 0), pos=(0, 200), size=(120, 120)), "Sprites/HUD/swipe_marker")],
        active=False)


def plate(name, r, child):
    return node(name, [r, image(PLATE, raycast=False)], [child])


def hud_text(name, size, align, extra=None, inset=-40):
    return node(name, [rect((0, 0), (1, 1), size=(inset, 0))] + contentlib.text("", size, align=align)
                + (extra or []))


def race_hud():
    view = {
        "miniMap": ref(HUD + "/MiniMap"),
        "raceInfo": ref(HUD + "/RaceInfo"),
        "laps": ref(HUD + "/Laps", "RectTransform"),
        "racePosition": ref(HUD + "/RaceInfo/Position", "Text"),
        "racePositionAnim": ref(HUD + "/RaceInfo/Position", "Animator"),
        "curLap": ref(HUD + "/Laps/Lap", "Text"),
        "curLapAnim": ref(HUD + "/Laps/Lap", "Animator"),
        # The standings rows belong to the standings page; each race scene points the view at them.
        "tablePlayerColor": GOLD,
    }
    minimap = node("MiniMap", [rect((1, 1), pos=(-200, -470), size=(300, 300)),
                               {"type": "MiniMap", "fields": {
                                   "MiniMapImage": ref(HUD + "/MiniMap/Mask/Map", "Image"),
                                   "RacerPlayerViewPrefab": {"asset": "templates/RaceScreens/PlayerMarker",
                                                             "type": "Template"},
                                   "RacerViewPrefab": {"asset": "templates/RaceScreens/RacerMarker",
                                                       "type": "Template"}}}], [
        node("Mask", [full(), image("#10202ECC", raycast=False), {"type": "RectMask2D"}], [
            node("Map", [rect(size=(512, 512)), image("#FFFFFFFF", raycast=False)])]),
        node("Frame", [full(), {"type": "Image", "fields": {"color": "#FFFFFF00", "raycastTarget": False}}])])
    # Between the position plates and the mini-map, clear of both.
    finish = node("FinishMsg", [rect(pos=(0, 150), size=(1200, 300)), image("#12202ED8", raycast=False),
                                {"type": "FinishMessageAnimator", "fields": {
                                    "_trackUnlockedText": ref(HUD + "/Panel/FinishMsg/TrackUnlocked", "Text")}}], [
        node("Title", [rect(pos=(0, 45), size=(1160, 150))] + contentlib.text("", 96, GOLD)),
        node("TrackUnlocked", [rect(pos=(0, -85), size=(1160, 80))] + contentlib.text("", 48)),
        flash()], active=False)
    wasted = node("WastedMsg", [rect(pos=(0, 120), size=(1200, 170)), image("#12202ED8", raycast=False)], [
        node("Text", [full()] + contentlib.text("", 110, "#FF5A4AFF", key="label_wasted"))], active=False)
    return node(HUD, [full(), {"type": "RaceView", "fields": view}], [
        plate("RaceInfo", rect((0, 1), pos=(200, -80), size=(360, 110)),
              hud_text("Position", 64, 3, [{"type": "Animator"}])),
        plate("Laps", rect((0, 1), pos=(200, -190), size=(360, 90)), hud_text("Lap", 52, 3, [{"type": "Animator"}])),
        node("Caps", [rect((1, 1), pos=(-200, -220), size=(240, 90)),
                      {"type": "CollectableView", "fields": {"text": ref(HUD + "/Caps/Slide/Text", "Text"),
                                                             "textAnim": ref(HUD + "/Caps/Slide/Text", "Animator")}}],
             [node("Slide", [full(), {"type": "Animator"}], [
                 node("Text", [full()] + contentlib.text("", 48) + [{"type": "Animator"}])])]),
        minimap,
        node("Controls", [full()], [wheel_root(), swipe_root(), touch_root("touch", True), joystick_root()]),
        node("Panel", [full()], [finish, wasted]),
    ])


def notification_toast():
    """The wrong-way and best-lap strip: light text on a dark, nearly opaque plate with a light rim, so the
    alert's red and the notices' white both stand out over any track."""
    return node("NotificationToast", [rect((0.5, 1), pos=(0, -230), size=(1120, 140)),
                                      image("#F2F2F2FF", raycast=False), {"type": "NotificationToast"}], [
        node("Plate", [rect((0, 0), (1, 1), size=(-8, -8)), image("#080C10FF", raycast=False)]),
        label("Label", "", 66)], active=False)


def main():
    for name in BOOSTERS:
        contentlib.write_bytes("Sprites/Actions/action_%s.png" % name, icon(name))
    for name in HUD_PICTURES:
        contentlib.write_bytes("Sprites/HUD/%s.png" % name, hud_picture(name))
    contentlib.write_json("templates/RaceScreens/RaceHUD.template.json", race_hud())
    contentlib.write_json("templates/RaceScreens/NotificationToast.template.json", notification_toast())


if __name__ == "__main__":
    contentlib.start(__doc__)
    main()
    contentlib.finish()
