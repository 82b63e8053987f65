#!/usr/bin/env python3
"""Writes the menus' pictures in the cube look of the cars, from the cars' own cube shapes (voxel_cars.py):
the game-mode cards, the bank packs, the placeholder avatar, the season art of the career's lock page, the
medals and currency marks, the tooltip plate and the battery. Output under content/Sprites/.
Takes the generators' options (--out DIR, --check; see contentlib).
"""
import contentlib
import voxel_cars
from cube_pictures import Picture, gradient, hex_rgb

GOLD, GOLD_DARK = hex_rgb("#FFD23F"), hex_rgb("#D9A21B")
SILVER, BRONZE = hex_rgb("#D8DEE6"), hex_rgb("#D08A4C")
BEAD, BEAD_LIGHT = hex_rgb("#C86BFF"), hex_rgb("#F0B8FF")
WHITE, BLACK = (242, 242, 242), (31, 31, 33)
GRASS, ROAD, STONE = hex_rgb("#4FA14A"), hex_rgb("#46464E"), hex_rgb("#9AA3AD")


def car(name, at=(0, 0, 0)):
    """The racing car's cubes, with its wheels and driver as blocks of cubes; the front faces -z, towards the
    viewer of a picture."""
    shape = voxel_cars.SHAPES()[name]
    rgb = {k: hex_rgb(v) for k, v in voxel_cars.RGB.items()}
    cubes = {}
    for (x, y, z), c in shape.cells.items():
        cubes[(x, y + 1, z)] = rgb[voxel_cars.COLOURS[c]]
    for (wx, wy, wz), s in voxel_cars.wheels(name):
        kx = round((wx + (0.16 if wx > 0 else -0.16) + 1.75) / 0.5)
        n = max(2, round(s / 0.5))
        kz = round((wz + 2.25) / 0.5) - n // 2
        for dy in range(n):
            for dz in range(n):
                if (dy in (0, n - 1)) and (dz in (0, n - 1)) and n > 2:
                    continue  # round-ish
                cubes.setdefault((kx, dy, kz + dz), BLACK)
    if name not in voxel_cars.DRIVERLESS:
        top = max(y for (_, y, _) in cubes) + 1
        zc = max(0, min(9, round((2.75 - 0.2) / 0.5)))
        cubes[(3, top, zc)] = cubes[(4, top, zc)] = rgb["Blue"]
        cubes[(3, top + 1, zc)] = cubes[(4, top + 1, zc)] = rgb["Pink"]
    ax, ay, az = at
    return {(x + ax, y + ay, 9 - z + az): c for (x, y, z), c in cubes.items()}


def block(cubes, x0, x1, y0, y1, z0, z1, colour):
    for x in range(x0, x1 + 1):
        for y in range(y0, y1 + 1):
            for z in range(z0, z1 + 1):
                cubes[(x, y, z)] = colour
    return cubes


def cup(colour, dark):
    """A trophy: foot, stem, bowl with handles."""
    c = {}
    block(c, 0, 4, 0, 0, 0, 4, dark)
    block(c, 2, 2, 1, 2, 2, 2, colour)
    block(c, 1, 3, 3, 3, 1, 3, colour)
    block(c, 0, 4, 4, 6, 0, 4, colour)
    for x, z in ((1, 1), (1, 2), (1, 3), (2, 1), (2, 3), (3, 1), (3, 2), (3, 3), (2, 2)):
        c.pop((x, 6, z), None)
    block(c, -1, -1, 5, 6, 2, 2, colour)
    block(c, 5, 5, 5, 6, 2, 2, colour)
    return c


def coin_stack(x, z, height, cubes):
    for y in range(height):
        block(cubes, x, x + 1, y, y, z, z + 1, GOLD if y % 2 == 0 else GOLD_DARK)
    return cubes


def bead(x, y, z, cubes):
    """A faceted gem of five cubes."""
    cubes[(x, y, z)] = BEAD
    cubes[(x + 1, y, z)] = BEAD
    cubes[(x, y, z + 1)] = BEAD
    cubes[(x + 1, y, z + 1)] = BEAD_LIGHT
    cubes[(x, y + 1, z)] = BEAD_LIGHT
    return cubes


def tree(x, z, cubes, leaves=(56, 179, 71), trunk=(133, 84, 46), height=3):
    block(cubes, x, x, 0, height - 1, z, z, trunk)
    block(cubes, x - 1, x + 1, height, height + 1, z - 1, z + 1, leaves)
    cubes[(x, height + 2, z)] = leaves
    return cubes


def ground(x0, x1, z0, z1, colour, cubes, y=-1):
    return block(cubes, x0, x1, y, y, z0, z1, colour)


# ---- the pictures -----------------------------------------------------------------------------------------

def mode_career():
    c = {}
    ground(-4, 14, -3, 12, GRASS, c)
    block(c, 0, 9, 0, 2, 2, 7, GOLD)            # winner's step
    block(c, -4, -1, 0, 1, 2, 7, SILVER)        # second
    block(c, 10, 13, 0, 0, 2, 7, BRONZE)        # third
    c.update(car("FormulaOne", (1, 3, -1)))
    for (x, y, z), col in cup(GOLD, GOLD_DARK).items():
        c[(x - 4, y + 2, z + 3)] = col
    p = Picture(560, 360, gradient((58, 110, 190), (170, 210, 245), 360))
    p.draw(c, yaw=28, pitch=28, box=(20, 16, 540, 344))
    return p


def mode_quick_race():
    c = {}
    ground(-3, 14, -6, 16, GRASS, c)
    block(c, 0, 11, -1, -1, -6, 16, ROAD)
    for z in range(-6, 17, 4):
        block(c, 5, 6, -1, -1, z, z + 1, WHITE)
    c.update(car("BugCar", (2, 0, 4)))
    # A chequered flag on a pole.
    block(c, 13, 13, 0, 8, 2, 2, STONE)
    for y in range(5, 9):
        for z in range(3, 8):
            c[(13, y, z)] = WHITE if (y + z) % 2 == 0 else BLACK
    p = Picture(560, 360, gradient((235, 120, 60), (255, 214, 150), 360))
    p.draw(c, yaw=32, pitch=30, box=(20, 16, 540, 344))
    return p


def bead_pack(n):
    c = {}
    spots = [(0, 0, 0), (3, 0, 1), (1, 0, 3), (4, 0, 4), (2, 2, 1), (0, 0, 6), (5, 0, 7), (3, 2, 4), (2, 4, 2),
             (6, 0, 2), (1, 2, 5), (4, 2, 6)]
    for s in spots[:[3, 5, 8, 12][n - 1]]:
        bead(*s, c)
    if n == 4:  # a chest under the pile
        base = {}
        block(base, -1, 8, -3, -1, -1, 9, hex_rgb("#85542E"))
        block(base, -1, 8, -2, -2, -1, 9, GOLD_DARK)
        c = {**base, **c}
    p = Picture(220, 220)
    p.draw(c, yaw=35, pitch=32, box=(14, 14, 206, 206))
    return p


def coin_pack(n):
    c = {}
    stacks = {1: [(0, 0, 3)], 2: [(0, 0, 3), (2, 1, 2)], 3: [(0, 0, 4), (2, 1, 3), (-1, 2, 2), (1, 3, 5)],
              4: [(0, 0, 6), (2, 1, 5), (-1, 2, 4), (1, 3, 7), (3, -1, 3), (-2, -1, 2)]}[n]
    for x, z, h in stacks:
        coin_stack(x * 2, z * 2, h, c)
    p = Picture(220, 220)
    p.draw(c, yaw=35, pitch=32, box=(14, 14, 206, 206))
    return p


def avatar():
    c = {}
    block(c, 0, 5, 0, 5, 0, 5, hex_rgb("#2E61DB"))     # helmet
    block(c, 1, 4, 1, 3, 0, 0, hex_rgb("#F58CB3"))     # face
    block(c, 1, 4, 3, 3, 0, 0, hex_rgb("#4DCCE6"))     # visor
    block(c, 0, 5, 6, 6, 1, 4, hex_rgb("#DB2924"))     # stripe
    p = Picture(128, 128, gradient((43, 62, 82), (27, 42, 58), 128))
    p.draw(c, yaw=-25, pitch=20, box=(14, 14, 114, 114))
    return p


SEASONS = {
    "season_1": ((96, 170, 240), (205, 232, 255), GRASS, "trees"),
    "season_2": ((230, 150, 70), (255, 222, 160), hex_rgb("#E2C27A"), "desert"),
    "season_3": ((150, 190, 230), (236, 245, 255), (240, 245, 250), "snow"),
    "season_4": ((40, 46, 80), (150, 140, 170), hex_rgb("#6F7580"), "city"),
}


def season(name):
    top, bottom, floor, kind = SEASONS[name]
    c = {}
    ground(-6, 21, -4, 14, floor, c)
    block(c, 4, 11, -1, -1, -4, 14, ROAD)
    if kind == "trees":
        for x, z in ((-3, 2), (0, 9), (15, 1), (18, 8), (-4, 12)):
            tree(x, z, c)
        c.update(car("Tractor", (5, 0, 2)))
    elif kind == "desert":
        cactus = hex_rgb("#38A84A")
        for x, z in ((-2, 3), (16, 6), (19, 0)):
            block(c, x, x, 0, 4, z, z, cactus)
            block(c, x - 1, x - 1, 2, 3, z, z, cactus)
            block(c, x + 1, x + 1, 1, 2, z, z, cactus)
        block(c, -6, 2, 0, 1, 10, 14, hex_rgb("#D8B060"))
        c.update(car("Buggy", (5, 0, 2)))
    elif kind == "snow":
        pine = hex_rgb("#1F662E")
        for x, z in ((-3, 4), (16, 2), (18, 10), (-1, 11)):
            block(c, x, x, 0, 1, z, z, hex_rgb("#85542E"))
            for i, r in enumerate((2, 1, 1, 0)):
                block(c, x - r, x + r, 2 + i, 2 + i, z - r, z + r, pine)
        block(c, 14, 15, 0, 1, 12, 13, WHITE)
        block(c, 14, 15, 2, 3, 12, 13, WHITE)
        c.update(car("SnowScooter", (5, 0, 2)))
    else:
        for x, z, h, col in ((-5, 6, 9, "#5A6478"), (-2, 11, 12, "#7A8194"), (15, 8, 10, "#4E5668"),
                             (18, 2, 7, "#858C9E")):
            block(c, x, x + 2, 0, h, z, z + 2, hex_rgb(col))
            for y in range(1, h, 2):
                c[(x + 1, y, z - 1 + 0)] = hex_rgb("#FFD23F")
        c.update(car("Police", (5, 0, 2)))
    p = Picture(680, 380, gradient(top, bottom, 380))
    p.draw(c, yaw=30, pitch=30, box=(10, 10, 670, 370))
    return p


def medal(colour, dark):
    p = Picture(64, 64)
    p.draw(cup(colour, dark), yaw=30, pitch=24, box=(4, 4, 60, 60))
    return p


def collection():
    """The collectable cap."""
    c = {}
    red = hex_rgb("#DB2924")
    block(c, 0, 4, 0, 0, 0, 4, red)
    block(c, 1, 3, 1, 2, 1, 3, red)
    block(c, 1, 3, 0, 0, 5, 6, red)     # the peak
    c[(2, 3, 2)] = WHITE
    p = Picture(64, 64)
    p.draw(c, yaw=30, pitch=30, box=(4, 4, 60, 60))
    return p


def coin_mark():
    c = {}
    for x in range(5):
        for z in range(5):
            if (x - 2) ** 2 + (z - 2) ** 2 <= 5:
                c[(x, 0, z)] = GOLD if (x + z) % 3 else GOLD_DARK
    p = Picture(64, 64)
    p.draw(c, yaw=0, pitch=70, box=(4, 4, 60, 60))
    return p


def bead_mark():
    p = Picture(64, 64)
    p.draw(bead(0, 0, 0, {}), yaw=35, pitch=32, box=(4, 4, 60, 60))
    return p


def tooltip_plate():
    """Dark inside, a light rim: the tooltip tints it and its text with one colour, so the text stands out."""
    p = Picture(550, 55)
    p.rect(0, 0, 550, 55, (255, 255, 255, 255))
    p.rect(3, 3, 547, 52, (22, 22, 26, 245))
    return p


def battery():
    """White battery to be tinted by the charge: body and pole."""
    p = Picture(96, 48)
    p.rect(0, 4, 88, 44, (255, 255, 255, 255))
    p.rect(6, 10, 82, 38, (255, 255, 255, 140))
    p.rect(88, 16, 96, 32, (255, 255, 255, 255))
    return p


def pictures():
    out = {"Menus/ModeCareer": mode_career, "Menus/ModeQuickRace": mode_quick_race, "Menus/Avatar": avatar,
           "Menus/MedalGold": lambda: medal(GOLD, GOLD_DARK), "Menus/MedalSilver": lambda: medal(SILVER, STONE),
           "Menus/MedalBronze": lambda: medal(BRONZE, hex_rgb("#9C6434")), "Menus/Collection": collection,
           "Menus/Coin": coin_mark, "Menus/Bead": bead_mark, "Menus/Tooltip": tooltip_plate, "Menus/Battery": battery}
    for n in range(1, 5):
        out["Menus/BeadPack_%d" % n] = (lambda k: lambda: bead_pack(k))(n)
        out["Menus/CoinPack_%d" % n] = (lambda k: lambda: coin_pack(k))(n)
    for name in SEASONS:
        out[name] = (lambda k: lambda: season(k))(name)
    return out


def main():
    for name, make in pictures().items():
        contentlib.write_bytes("Sprites/" + name + ".png", make().png())


if __name__ == "__main__":
    contentlib.start(__doc__)
    main()
    contentlib.finish()
