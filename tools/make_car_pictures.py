#!/usr/bin/env python3
"""Writes the standings-row pictures content/Vehicles/<car>.png: a flat side view of a car in a colour of its
own, one per car in content/cars.json. Plain Python (zlib), no imaging library.
    python3 tools/make_car_pictures.py           write the files
    python3 tools/make_car_pictures.py --check   exit 1 when a committed file differs from what this makes
"""
import colorsys

import contentlib
from contentlib import png

W, H = 64, 40


def picture(index):
    # Colours spread round the hue circle in catalogue order, so neighbouring rows differ.
    red, green, blue = colorsys.hsv_to_rgb((index * 0.618034) % 1.0, 0.75, 0.95)
    body = (int(red * 255), int(green * 255), int(blue * 255), 255)
    dark = tuple(int(c * 0.55) for c in body[:3]) + (255,)
    glass, tyre, clear = (190, 225, 245, 255), (30, 30, 34, 255), (0, 0, 0, 0)
    pixels = [[clear] * W for _ in range(H)]

    def fill(x0, y0, x1, y1, colour):
        for y in range(max(0, y0), min(H, y1)):
            for x in range(max(0, x0), min(W, x1)):
                pixels[y][x] = colour

    def wheel(cx, cy, radius):
        for y in range(cy - radius, cy + radius + 1):
            for x in range(cx - radius, cx + radius + 1):
                d = (x - cx) ** 2 + (y - cy) ** 2
                if 0 <= x < W and 0 <= y < H and d <= radius * radius:
                    pixels[y][x] = (120, 120, 126, 255) if d <= (radius // 2) ** 2 else tyre

    fill(4, 18, 60, 30, body)        # body
    fill(4, 28, 60, 30, dark)        # sill
    fill(16, 8, 44, 18, body)        # cabin
    fill(19, 10, 29, 17, glass)      # windows
    fill(31, 10, 41, 17, glass)
    fill(56, 20, 60, 23, (255, 230, 120, 255))  # head lamp
    wheel(16, 31, 7)
    wheel(48, 31, 7)
    return png(pixels)


def main():
    cars = contentlib.load_json("cars.json")
    for i, car in enumerate(cars["carsSlots"]):
        contentlib.write_bytes("Vehicles/" + car["name"] + ".png", picture(i))


if __name__ == "__main__":
    contentlib.start(__doc__)
    main()
    contentlib.finish()
