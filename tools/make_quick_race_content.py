#!/usr/bin/env python3
"""Writes the quick-race carousel's tile template (content/templates/Menus/QuickRaceTile.template.json) and the
five theme pictures (content/Sprites/<theme>.png): a sky-to-ground gradient with a road and a theme mark, drawn
without any imaging library so the script runs anywhere.
"""
import math

import contentlib
from contentlib import GREY, WHITE, image, node, on_click, png, rect, ref, text
SIZE = 256

# theme: (sky top, sky bottom, ground, mark colour, mark shape)
THEMES = {
    "01-beginners": ((96, 170, 240), (200, 230, 255), (84, 170, 72), (255, 210, 63), "sun"),
    "02-derby": ((120, 90, 70), (230, 170, 110), (150, 110, 70), (230, 60, 50), "stripes"),
    "03-twenty_century": ((60, 60, 90), (180, 150, 120), (110, 110, 110), (240, 240, 220), "tower"),
    "04-winter_olympics": ((150, 190, 230), (235, 245, 255), (240, 245, 250), (80, 140, 220), "flake"),
    "05-paris_dakar": ((230, 140, 60), (255, 220, 150), (220, 180, 110), (180, 80, 40), "dune"),
}


def mix(a, b, t):
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(3))


def picture(sky_top, sky_bottom, ground, mark, shape):
    horizon = int(SIZE * 0.55)
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            if y < horizon:
                c = mix(sky_top, sky_bottom, y / horizon)
            else:
                c = ground
                # A road narrowing towards the horizon.
                depth = (y - horizon) / (SIZE - horizon)
                half = 8 + depth * 90
                if abs(x - SIZE / 2) < half:
                    c = (70, 70, 78)
                    if abs(x - SIZE / 2) < 2 + depth * 4 and int(depth * 12) % 2 == 0:
                        c = (250, 250, 250)
            dx, dy = x - SIZE * 0.72, y - SIZE * 0.26
            r = math.hypot(dx, dy)
            if shape == "sun" and r < 26:
                c = mark
            elif shape == "stripes" and y < horizon and (x // 16) % 2 == 0 and y > horizon - 30:
                c = mark
            elif shape == "tower" and y < horizon and abs(x - SIZE * 0.72) < 10 + (y - 30) * 0.12 and y > 30:
                c = mark
            elif shape == "flake" and r < 30 and min(abs(dx), abs(dy), abs(dx - dy), abs(dx + dy)) < 3:
                c = mark
            elif shape == "dune" and y >= horizon - 40 and y < horizon and \
                    y > horizon - 40 + 40 * abs(math.sin(x / SIZE * math.pi * 1.5)):
                c = mark
            row.append(c)
        rows.append(row)
    return rows


def tile():
    p = "QuickRaceTile"
    return node(p, [
        rect(size=(560, 560)), image("#22364CFF"), on_click(p, "onClick()"),
        {"type": "QuickRaceItemRenderer", "fields": {
            "_itemScale": [0, 0, 0], "_itemSelectedScale": [0.1, 0.1, 0.1],
            "_icon": ref(p + "/Icon", "Image"), "_text": ref(p + "/LockText", "Text"), "_lock": ref(p + "/Lock")}}], [
        node("Icon", [rect((0, 0), (1, 1), (0, 0), (-28, -28)), image(WHITE, False)]),
        node("Lock", [rect((0.5, 0.5), pos=(0, 40), size=(120, 140)), image("#0B1420D0", False)],
             [node("Shackle", [rect((0.5, 1), pos=(0, 10), size=(70, 50)), image(GREY, False)])]),
        node("LockText", [rect((0, 0), (1, 0), (0, 80), (-40, 120))] + text(size=34)),
    ])


if __name__ == "__main__":
    contentlib.start(__doc__)
    contentlib.write_json("templates/Menus/QuickRaceTile.template.json", tile())
    for name, spec in THEMES.items():
        contentlib.write_bytes("Sprites/%s.png" % name, png(picture(*spec)))
    contentlib.finish()
