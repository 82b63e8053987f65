"""How each race scene is dressed, for tools/make_track_scenes.py: the flora set of its road pieces, its ground,
sky and light, and the scenery beside its road (city blocks, the moon base, the sea and the harbour, the river
of the river bend). Scenery is placed from the laid road and kept clear of it; its meshes and materials are
written under content/Scenery/.
"""
import math
import random

import contentlib
from make_road_elements import MeshBuilder

WIDTH = 12.0
CLEAR = WIDTH / 2 + 3.0   # nothing of the scenery comes nearer to a road's centre line

# flora: the road pieces' decoration set; tile: the ground; thumb: the track picture's ground colour; the
# rest, where given, replace the weather's sky, haze, ambient light and sun.
DRESSINGS = {
    "summer": {"flora": "Summer", "tile": "Ground Tile", "thumb": (111, 168, 79)},
    "desert": {"flora": "Desert", "tile": "Ground Tile Sand", "thumb": (216, 190, 134)},
    "snow": {"flora": "Winter", "tile": "Ground Tile Snow", "thumb": (210, 220, 228)},
    "coast": {"flora": "Coast", "tile": "Ground Tile Sand", "thumb": (226, 206, 156)},
    "city": {"flora": "City", "tile": "Ground Tile City", "thumb": (139, 142, 146)},
    # No air: a black sky, no haze, hard white sunlight and deep shadows.
    "moon": {"flora": "Moon", "tile": "Ground Tile Moon", "thumb": (142, 140, 136), "sky": "#04050AFF",
             "fog": False, "ambient": "#383A42FF", "sun": ("#FFFFFFFF", 1.05)},
}
# Tracks whose name says more than their road does; the others follow their road surface.
TRACK_DRESSING = {"03-sunny_coast": "coast", "17-harbour": "coast", "18-downtown": "city",
                  "19-railway_yard": "city", "20-factory": "city", "21-moon_base": "moon"}
ROAD_DRESSING = {"sand": "desert", "snow": "snow"}
# Tracks with buildings along their road (the yard and the factory keep room for their trains and machines).
CITY_BLOCKS = {"18-downtown"}
HARBOUR = {"17-harbour"}
RIVER = {"06-river_bend"}


def dressing_of(name, road):
    return DRESSINGS[TRACK_DRESSING.get(name) or ROAD_DRESSING.get(road, "summer")]


def r(v):
    v = round(v, 3)
    return 0.0 if v == 0 else v


def turn(yaw, x, z):
    """Euler(0, yaw, 0) applied to (x, z)."""
    a = math.radians(yaw)
    return x * math.cos(a) + z * math.sin(a), -x * math.sin(a) + z * math.cos(a)


# ---- assets -------------------------------------------------------------------------------------------------

MATERIALS = {
    "Sea": "#2F79A8FF", "River": "#3C86A0FF", "Concrete": "#B9B6AEFF", "Roof": "#55585EFF",
    "BuildingSand": "#D9C9A6FF", "BuildingBrick": "#B5654AFF", "BuildingGrey": "#9FA6AEFF",
    "BuildingBlue": "#7C95B0FF", "Dome": "#E9EBEEFF", "Crater": "#6E6C68FF", "CraterRim": "#A19E98FF",
    "Pad": "#4A4C52FF", "Boat": "#F2F2F2FF", "Container": "#FFFFFFFF", "Crane": "#E2A628FF",
    "Lighthouse": "#E9E4DCFF", "LighthouseBand": "#C8322AFF",
}
CONTAINER_COLOURS = [(0.75, 0.2, 0.15, 1), (0.15, 0.4, 0.7, 1), (0.2, 0.55, 0.3, 1), (0.85, 0.6, 0.15, 1)]
FLOORS = {"Low": 3, "Mid": 6, "Tall": 12}


def building_mesh(floors):
    """A unit block standing on its base (x, z -0.5..0.5, y 0..1): each floor a wall band and a row of
    windows round all four sides, a darker roof. Grey shades only; the material gives the colour."""
    mesh = MeshBuilder()
    wall, glass, roof = [1, 1, 1, 1], [0.28, 0.32, 0.38, 1], [0.55, 0.55, 0.55, 1]
    h = 1.0 / floors
    for side in range(4):
        (ax, az), (bx, bz) = [((-0.5, -0.5), (0.5, -0.5)), ((0.5, -0.5), (0.5, 0.5)),
                              ((0.5, 0.5), (-0.5, 0.5)), ((-0.5, 0.5), (-0.5, -0.5))][side]
        normal = [(0, 0, -1), (1, 0, 0), (0, 0, 1), (-1, 0, 0)][side]
        for k in range(floors):
            y0 = k * h
            for (lo, hi, colour) in ((y0, y0 + h * 0.45, wall), (y0 + h * 0.45, y0 + h, glass)):
                mesh.quad([(ax, lo, az), (bx, lo, bz), (bx, hi, bz), (ax, hi, az)], normal, colour)
    mesh.quad([(-0.5, 1, -0.5), (0.5, 1, -0.5), (0.5, 1, 0.5), (-0.5, 1, 0.5)], (0, 1, 0), roof)
    return mesh.document()


CONTAINER = (2.6, 12.0)   # a container's height and length


def container_mesh(levels):
    """A stack of shipping containers in turning colours, ribbed along their long sides (z), as a unit block on
    its base."""
    mesh = MeshBuilder()
    for k in range(levels):
        colour = list(CONTAINER_COLOURS[k % len(CONTAINER_COLOURS)])
        y0, y1 = k / levels, (k + 1) / levels
        dark = [c * 0.8 for c in colour[:3]] + [1]
        for i in range(8):
            z0, z1 = -0.5 + i / 8, -0.5 + (i + 1) / 8
            c = colour if i % 2 == 0 else dark
            mesh.quad([(-0.5, y0, z0), (-0.5, y0, z1), (-0.5, y1, z1), (-0.5, y1, z0)], (-1, 0, 0), c)
            mesh.quad([(0.5, y0, z0), (0.5, y0, z1), (0.5, y1, z1), (0.5, y1, z0)], (1, 0, 0), c)
        mesh.quad([(-0.5, y0, -0.5), (0.5, y0, -0.5), (0.5, y1, -0.5), (-0.5, y1, -0.5)], (0, 0, -1), dark)
        mesh.quad([(-0.5, y0, 0.5), (0.5, y0, 0.5), (0.5, y1, 0.5), (-0.5, y1, 0.5)], (0, 0, 1), dark)
    top = list(CONTAINER_COLOURS[(levels - 1) % len(CONTAINER_COLOURS)])
    mesh.quad([(-0.5, 1, -0.5), (0.5, 1, -0.5), (0.5, 1, 0.5), (-0.5, 1, 0.5)], (0, 1, 0), top)
    return mesh.document()


def write_assets():
    for name, floors in FLOORS.items():
        contentlib.write_json("Scenery/Meshes/Building %s.mesh.json" % name, building_mesh(floors))
    for levels in range(1, 5):
        contentlib.write_json("Scenery/Meshes/Containers %d.mesh.json" % levels, container_mesh(levels))
    for primitive in ("Cube", "Sphere", "Cylinder", "Plane"):
        contentlib.write_json("Scenery/Meshes/%s.mesh.json" % primitive, {"primitive": primitive})
    for name, colour in MATERIALS.items():
        contentlib.write_json("Scenery/%s.material.json" % name, contentlib.material(colour))
    # The Earth over the moon base lights itself.
    contentlib.write_json("Scenery/Earth.material.json", {"shader": "Unlit", "colors": {"_Color": "#5C8FD8FF"}})


# ---- placing ------------------------------------------------------------------------------------------------

CUBE, SPHERE, CYLINDER, PLANE = ("Scenery/Meshes/" + p for p in ("Cube", "Sphere", "Cylinder", "Plane"))
# Flat scenery lies above the ground tiles and is never under a road, so it can stand clear of both.
FLAT = 0.03


def shape(name, mesh, material, at, yaw=0.0, scale=(1, 1, 1), collider=False, shadows=True):
    """One piece of scenery: a mesh (a content mesh or a primitive by name) at a point on the ground."""
    fields = {"materials": [{"asset": "Scenery/" + material}]}
    if not shadows:
        fields["castShadows"] = False
    node = {"name": name, "transform": {"position": [r(c) for c in at], "rotation": [0, r(yaw % 360), 0],
                                        "scale": [r(c) for c in scale]},
            "components": [{"type": "MeshFilter", "fields": {"mesh": {"asset": mesh}}},
                           {"type": "MeshRenderer", "fields": fields}]}
    if collider:
        # Stops a car that flies off the road; never ground (layer 0).
        node["components"].append({"type": "BoxCollider", "fields": {"center": [0, 0.5, 0]}})
    return node


def clearance(samples, x, z):
    return min(math.hypot(x - sx, z - sz) for sx, sz in samples)


def footprint_clear(samples, cx, cz, yaw, w, d, margin=CLEAR):
    """Whether a w x d rectangle turned by yaw about its centre keeps `margin` from every road point."""
    for sx, sz in samples:
        # The road point in the rectangle's frame.
        lx, lz = turn(-yaw, sx - cx, sz - cz)
        dx, dz = max(abs(lx) - w / 2, 0.0), max(abs(lz) - d / 2, 0.0)
        if math.hypot(dx, dz) < margin:
            return False
    return True


# The chase camera looks down 35 degrees from behind the car's south-west (fixed view angles 35 and 45, from 44.5
# away): whatever stands on that side of the road must stay under the line of sight to it.
CAMERA_BACK = (-math.sqrt(0.5), -math.sqrt(0.5))
SIGHT_SLOPE = math.tan(math.radians(35))
SIGHT_WIDTH = 10.0   # how far beside the line of sight a car may be and still be hidden


def corners(cx, cz, yaw, w, d):
    points = [(cx, cz)]
    for sx, sz in ((-1, -1), (1, -1), (1, 1), (-1, 1), (0, -1), (0, 1), (-1, 0), (1, 0)):
        ox, oz = turn(yaw, sx * w / 2, sz * d / 2)
        points.append((cx + ox, cz + oz))
    return points


def sight_height(samples, points):
    """The greatest height of something over these ground points that hides no road from the chase camera."""
    allowed = 1e9
    for sx, sz in samples:
        for px, pz in points:
            dx, dz = px - sx, pz - sz
            along = dx * CAMERA_BACK[0] + dz * CAMERA_BACK[1]
            if along <= 0 or along > 60:
                continue
            if abs(dx * CAMERA_BACK[1] - dz * CAMERA_BACK[0]) < SIGHT_WIDTH:
                allowed = min(allowed, SIGHT_SLOPE * along - 1.0)
    return allowed


def apart(taken, cx, cz, radius):
    return all(math.hypot(cx - x, cz - z) >= radius + rr for x, z, rr in taken)


def city_blocks(frames, samples, rng):
    """Buildings in rows along both sides of every road, turned with it, the nearer row lower."""
    nodes, taken = [], []
    for (x, z), heading in frames:
        for side in (-1, 1):
            for row, (depth_range, height_range) in enumerate((((8, 12), (8, 22)), ((10, 16), (18, 48)))):
                w, d = rng.uniform(9, 15), rng.uniform(*depth_range)
                # The nearer row leaves the pavement's lamps and hydrants standing in front of it.
                lateral = side * (CLEAR + 4 + row * 15 + d / 2)
                ox, oz = turn(heading, lateral, 0)
                cx, cz = x + ox, z + oz
                radius = math.hypot(w, d) / 2
                if not apart(taken, cx, cz, radius) or not footprint_clear(samples, cx, cz, heading, d, w):
                    continue
                height = min(rng.uniform(*height_range), sight_height(samples, corners(cx, cz, heading, d, w)))
                if height < 6:
                    continue
                taken.append((cx, cz, radius))
                kind = "Low" if height < 14 else "Mid" if height < 30 else "Tall"
                material = rng.choice(["BuildingSand", "BuildingBrick", "BuildingGrey", "BuildingBlue"])
                nodes.append(shape("Building", "Scenery/Meshes/Building " + kind, material, (cx, 0, cz), heading,
                                   (d, height, w), collider=True))
    return nodes


def moon_base(frames, samples, rng, area):
    """Craters pitted in the dust, white domes of the base joined by tubes, landing pads, and the Earth low in
    the black sky."""
    nodes, taken = [], []
    x0, z0, width, depth = area
    for k in range(60):
        cx, cz = rng.uniform(x0 - 60, x0 + width + 60), rng.uniform(z0 - 60, z0 + depth + 60)
        size = rng.uniform(8, 26)
        if not apart(taken, cx, cz, size * 0.65) or clearance(samples, cx, cz) < CLEAR + size * 0.65:
            continue
        taken.append((cx, cz, size * 0.65))
        # Flat discs just under the road's level: the rim ring, then the darker floor.
        nodes.append(shape("CraterRim", CYLINDER, "CraterRim", (cx, FLAT, cz), 0,
                           (size * 1.25, 0.001, size * 1.25), shadows=False))
        nodes.append(shape("Crater", CYLINDER, "Crater", (cx, 2 * FLAT, cz), 0,
                           (size, 0.001, size), shadows=False))
    domes = []
    for (x, z), heading in frames[::3]:
        side = rng.choice((-1, 1))
        size = rng.uniform(12, 22)
        ox, oz = turn(heading, side * (CLEAR + 6 + size / 2), 0)
        cx, cz = x + ox, z + oz
        if not apart(taken, cx, cz, size / 2 + 2) or clearance(samples, cx, cz) < CLEAR + size / 2:
            continue
        if sight_height(samples, corners(cx, cz, 0, size * 0.7, size * 0.7)) < size * 0.3:
            continue
        taken.append((cx, cz, size / 2 + 2))
        domes.append((cx, cz, size))
        nodes.append(shape("Dome", SPHERE, "Dome", (cx, 0, cz), 0, (size, size * 0.6, size),
                           collider=False))
    for (ax, az, sa), (bx, bz, sb) in zip(domes, domes[1:]):
        length = math.hypot(bx - ax, bz - az)
        if length > 60:
            continue
        mx, mz = (ax + bx) / 2, (az + bz) / 2
        yaw = math.degrees(math.atan2(bx - ax, bz - az))
        if footprint_clear(samples, mx, mz, yaw, 2.4, length - (sa + sb) / 2, CLEAR):
            nodes.append(shape("Tube", CUBE, "Concrete", (mx, 0.9, mz), yaw, (2.4, 1.8, length)))
    for (x, z), heading in frames[1::7]:
        ox, oz = turn(heading, -(CLEAR + 14), 0)
        cx, cz = x + ox, z + oz
        if apart(taken, cx, cz, 11) and clearance(samples, cx, cz) >= CLEAR + 10:
            taken.append((cx, cz, 11))
            nodes.append(shape("LandingPad", CYLINDER, "Pad", (cx, 0.05, cz), 0, (18, 0.05, 18)))
    cx, cz = x0 + width / 2, z0 + depth / 2
    nodes.append(shape("Earth", SPHERE, "Earth", (cx + 320, 250, cz + 640), 0, (120, 120, 120),
                       shadows=False))
    return nodes


def coast(frames, samples, rng, area, harbour):
    """The sea beyond the track's east side, boats on it and a lighthouse on the shore; the harbour adds
    stacks of containers and cranes along its quay."""
    x0, z0, width, depth = area
    shore = max(sx for sx, _ in samples) + CLEAR + 12
    nodes = [shape("Sea", PLANE, "Sea", (shore + 600, FLAT, z0 + depth / 2), 0,
                   (120, 1, 240), shadows=False)]
    for k in range(6):
        bx, bz = shore + rng.uniform(40, 300), rng.uniform(z0 - 100, z0 + depth + 100)
        nodes.append(shape("Boat", CUBE, "Boat", (bx, 0.4, bz), rng.uniform(0, 180),
                           (3, 1.6, 9)))
    lz = z0 + depth * 0.8
    nodes.append(shape("Lighthouse", CYLINDER, "Lighthouse", (shore + 8, 9, lz), 0, (4, 9, 4)))
    nodes.append(shape("LighthouseBand", CYLINDER, "LighthouseBand", (shore + 8, 14, lz), 0,
                       (4.2, 1, 4.2)))
    if harbour:
        taken = []
        for (x, z), heading in frames:
            for side in (-1, 1):
                ox, oz = turn(heading, side * (CLEAR + 7), 0)
                cx, cz = x + ox, z + oz
                if not apart(taken, cx, cz, 7.5) or not footprint_clear(samples, cx, cz, heading, 5, CONTAINER[1]):
                    continue
                room = sight_height(samples, corners(cx, cz, heading, 5, CONTAINER[1]))
                if room < CONTAINER[0]:
                    continue
                taken.append((cx, cz, 7.5))
                if rng.random() < 0.25 and room > 20:
                    nodes.append(crane(cx, cz, heading))
                else:
                    levels = min(rng.randint(1, 4), int(room // CONTAINER[0]))
                    nodes.append(shape("Containers", "Scenery/Meshes/Containers %d" % levels, "Container",
                                       (cx, 0, cz), heading, (5, CONTAINER[0] * levels, CONTAINER[1]), collider=True))
    return nodes


def crane(cx, cz, heading):
    legs = [shape("Leg", CUBE, "Crane", (sx, 9, sz), 0, (0.8, 18, 0.8))
            for sx, sz in ((-2.5, -2.5), (2.5, -2.5), (-2.5, 2.5), (2.5, 2.5))]
    beam = shape("Boom", CUBE, "Crane", (0, 18.5, 6), 0, (1.4, 1.4, 22))
    return {"name": "Crane", "transform": {"position": [r(cx), 0, r(cz)], "rotation": [0, r(heading % 360), 0]},
            "children": legs + [beam]}


def river(samples, forks):
    """Water in the island between a fork's two branches, as long and wide as stays clear of both."""
    nodes = []
    for (fx, fz), yaw, length in forks:
        best = None
        for w in (28, 24, 20, 16, 12, 8):
            for d in range(int(length), 10, -4):
                cx, cz = turn(yaw, 0, length / 2)
                # Clear of the trees and bushes beside the branches too.
                if footprint_clear(samples, fx + cx, fz + cz, yaw, w, d, WIDTH / 2 + 6.5):
                    best = (w, d)
                    break
            if best:
                break
        if best:
            cx, cz = turn(yaw, 0, length / 2)
            nodes.append(shape("River", PLANE, "River", (fx + cx, FLAT, fz + cz), yaw,
                               (best[0] / 10, 1, best[1] / 10), shadows=False))
    return nodes


def scenery(name, frames, samples, area, forks):
    """The scenery objects of a campaign track, or none."""
    rng = random.Random(name)
    nodes = []
    if name in CITY_BLOCKS:
        nodes += city_blocks(frames, samples, rng)
    if TRACK_DRESSING.get(name) == "moon":
        nodes += moon_base(frames, samples, rng, area)
    if TRACK_DRESSING.get(name) == "coast":
        nodes += coast(frames, samples, rng, area, name in HARBOUR)
    if name in RIVER:
        nodes += river(samples, forks)
    return nodes
