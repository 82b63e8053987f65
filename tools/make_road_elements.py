#!/usr/bin/env python3
"""Writes the road-piece content of the generated tracks under content/RoadElements/: meshes, piece and
decoration templates, piece records, follow-up sequences and the three repositories.

Every piece is authored along local +z from z = 0 and moves the cursor on by its positionModifier, given as
(forward, up, side) in the frame turned by its angleModifier. Run from anywhere; the output is committed.
    python3 tools/make_road_elements.py           write the files
    python3 tools/make_road_elements.py --check   exit 1 when a committed file differs from what this makes
"""
import math

import contentlib
LENGTH = 20.0       # one piece
WIDTH = 12.0        # the road
RISE = 4            # bridge height, in cursor levels (world units)
TURN = 45.0         # degrees of a curve
ROAD_LAYER = 9      # never 0: the cars' ground probe ignores layer 0
SIDE_LAYER = 0      # kerbs stop cars but never count as ground
TILE = 660.0
TILE_SPLIT = 2      # Bullet's rays miss very large boxes at short range, so a tile is several
SLAB = 1.0          # thickness of the road's collision boxes, below the surface
KERB = (0.5, 1.2)   # width and height of the kerbs one sees
KERB_FOOT = 0.2     # how far the kerbs' blocks reach below the road
# The kerbs' colliders reach well above the painted kerb: a car thrown sideways in a tangle or off a crest lands
# against it and slides on instead of sailing over and standing trapped behind the kerb, off the lap.
SIDE_WALL_HEIGHT = 3.5
STRIPE_STEPS = 8    # red and white blocks of a kerb per piece
LINE_WIDTH = 0.3
LINE_LIFT = 0.03    # painted lines sit just above the asphalt
FORK_LENGTH = 2 * LENGTH   # a fork or merge piece: one road splits into two lanes over it
FORK_OFFSET = 9.0   # each lane's centre sideways from the entry's at the split end (an island of 6 between)
FORK_STEPS = 16
DECK = 0.8          # the bridge deck's visible thickness, below the kerbs' foot
PILLAR = 1.0
KERB_RED, KERB_WHITE = [0.85, 0.17, 0.13, 1.0], [0.95, 0.95, 0.93, 1.0]
# Ground by theme; the race scenes pick the tile that matches their road.
GROUNDS = {"Ground Tile": "GroundGrass", "Ground Tile Sand": "GroundSand", "Ground Tile Snow": "GroundSnow",
           "Ground Tile Moon": "GroundMoon", "Ground Tile City": "GroundCity"}
MATERIALS = {
    # The race tints a copy of this shared material per season; the asphalt's grey is in the road mesh's
    # vertex colours, so the tint shades it and an untinted road keeps its grey.
    "RoadMaterial": "#FFFFFFFF",
    "RoadKerb": "#FFFFFFFF",     # the kerb mesh's vertex colours paint the stripes
    "RoadLines": "#F2EFE2FF",
    "GroundGrass": "#6FA84FFF",
    "GroundSand": "#D8BE86FF",
    "GroundSnow": "#D2DCE4FF",
    "GroundMoon": "#8E8C88FF",   # grey dust
    "GroundCity": "#8B8E92FF",   # paving
    "BridgeConcrete": "#A7A39AFF",
    "Ramp": "#F2C230FF",
    "SpeedPad": "#38C8E8FF",
    "Barrel": "#D0452AFF",
    "Cone": "#F28A1EFF",
}

STRAIGHT, ROUND_SMOOTH, CROSS, TRANSITION, BLIND = 0, 1, 3, 4, 5
ANY_DIRECTION, GROUND, BRIDGE, ANY_LEVEL = 7, 1, 2, 3


def write(path, document):
    contentlib.write_json("RoadElements/" + path, document)


def r(v):
    return round(v, 4)


def sideways(line, i, turn):
    """The unit vector (x, z) to the right of the road at point i. The ends take the piece's exact headings, so
    neighbouring pieces share their edges; inside, the chord between the neighbours is the arc's tangent."""
    if i == 0:
        heading = 0.0
    elif i == len(line) - 1:
        heading = math.radians(turn)
    else:
        (x0, z0), (x1, z1) = line[i - 1], line[i + 1]
        heading = math.atan2(x1 - x0, z1 - z0)
    return right_of(heading)


def right_of(heading):
    """The unit vector (x, z) to the right of a heading."""
    return math.cos(heading), -math.sin(heading)


ROAD_GREY = [0.369, 0.376, 0.4, 1.0]


def strip_mesh(centre_line, heights, turn=0.0, width=WIDTH):
    """A flat road band along points (x, z) with a height per point, two triangles per step, painted grey."""
    vertices, triangles = [], []
    for i, ((x, z), y) in enumerate(zip(centre_line, heights)):
        rx, rz = sideways(centre_line, i, turn)
        sx, sz = rx * width / 2, rz * width / 2
        vertices += [[r(x - sx), r(y), r(z - sz)], [r(x + sx), r(y), r(z + sz)]]
        if i > 0:
            a = 2 * (i - 1)
            triangles += [a, a + 2, a + 1, a + 1, a + 2, a + 3]
    return {"vertices": vertices, "triangles": triangles, "colors": [ROAD_GREY] * len(vertices)}


class MeshBuilder:
    """Flat-shaded quads with a colour each; a quad's corners may come in either turning order."""

    def __init__(self):
        self.vertices, self.normals, self.colors, self.triangles = [], [], [], []

    def quad(self, corners, outward, color=None):
        a, b, c = corners[0], corners[1], corners[2]
        u = [b[k] - a[k] for k in range(3)]
        v = [c[k] - a[k] for k in range(3)]
        normal = [u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]]
        if sum(n * o for n, o in zip(normal, outward)) < 0:
            corners = list(reversed(corners))
            normal = [-n for n in normal]
        length = math.sqrt(sum(n * n for n in normal)) or 1.0
        base = len(self.vertices)
        for p in corners:
            self.vertices.append([r(c) for c in p])
            self.normals.append([r(n / length) for n in normal])
            if color is not None:
                self.colors.append(color)
        self.triangles += [base, base + 1, base + 2, base, base + 2, base + 3]

    def document(self):
        doc = {"vertices": self.vertices, "normals": self.normals, "triangles": self.triangles}
        if self.colors:
            doc["colors"] = self.colors
        return doc


def band_corners(line, heights, turn, i, offset, width, lift):
    """The four corners of the band from `offset` to `offset + width` (to the right of the centre line) over the
    step from point i to i + 1, raised by `lift`."""
    corners = []
    for k, across in ((i, offset), (i + 1, offset), (i + 1, offset + width), (i, offset + width)):
        rx, rz = sideways(line, k, turn)
        (x, z), y = line[k], heights[k]
        corners.append((x + rx * across, y + lift, z + rz * across))
    return corners


BOTH_EDGES = ((-1, 0, None), (1, 0, None))


def kerb_mesh(line, heights, turn, edges=BOTH_EDGES, mesh=None):
    """Red and white blocks along the edges over the side walls' colliders: top, road side and outer side. An
    edge is (side, first step, step to stop before or None for the end): side -1 is the left, 1 the right."""
    mesh = mesh or MeshBuilder()
    bottom = -KERB_FOOT
    for side, first, stop in edges:
        inner = side * WIDTH / 2
        outer = side * (WIDTH / 2 + KERB[0])
        for i in range(first, len(line) - 1 if stop is None else stop):
            color = KERB_RED if i % 2 == 0 else KERB_WHITE
            top = band_corners(line, heights, turn, i, inner, outer - inner, KERB[1])
            low = band_corners(line, heights, turn, i, inner, outer - inner, bottom)
            mesh.quad(top, (0, 1, 0), color)
            rx, rz = sideways(line, i, turn)
            # corners 0, 1 lie on the inner edge and 2, 3 on the outer one
            mesh.quad([low[0], low[1], top[1], top[0]], (-side * rx, 0, -side * rz), color)
            mesh.quad([low[3], low[2], top[2], top[3]], (side * rx, 0, side * rz), color)
    return mesh


def lines_mesh(line, heights, turn, edges=BOTH_EDGES, mesh=None):
    """The painted lines: a dashed centre line and a solid line along each edge (as for the kerbs)."""
    mesh = mesh or MeshBuilder()
    edge = WIDTH / 2 - 0.6
    for i in range(len(line) - 1):
        if i % 2 == 0:
            mesh.quad(band_corners(line, heights, turn, i, -LINE_WIDTH / 2, LINE_WIDTH, LINE_LIFT), (0, 1, 0))
        for side, first, stop in edges:
            if first <= i < (len(line) - 1 if stop is None else stop):
                mesh.quad(band_corners(line, heights, turn, i, side * edge - LINE_WIDTH / 2, LINE_WIDTH, LINE_LIFT),
                          (0, 1, 0))
    return mesh


def arc(turn, steps=6):
    """Centre line of a curve of length LENGTH turning `turn` degrees (positive to the right, towards +x)."""
    if turn == 0:
        return [(0.0, LENGTH * i / steps) for i in range(steps + 1)]
    a = math.radians(abs(turn))
    radius = LENGTH / a
    sign = 1 if turn > 0 else -1
    return [(sign * radius * (1 - math.cos(a * i / steps)), radius * math.sin(a * i / steps)) for i in range(steps + 1)]


def turned_modifier(turn, end):
    """The (forward, up, side) move in the frame turned by `turn` that ends the cursor at world `end` (x, z)."""
    cx, cz = end[1], end[0]  # the cursor frame exchanges x and z
    a = math.radians(turn)
    return [r(cx * math.cos(a) + cz * math.sin(a)), 0, r(-cx * math.sin(a) + cz * math.cos(a))]


def marker_points(line, count):
    if count == 0:
        return []
    if count == 1:
        return [line[0]]
    # a quarter and three quarters along the piece
    return [line[len(line) // 4], line[3 * len(line) // 4]]


def box(name, layer, centre, size, rotation=None):
    node = {"name": name, "layer": layer, "transform": {"position": [r(c) for c in centre]},
            "components": [{"type": "BoxCollider", "fields": {"size": [r(v) for v in size]}}]}
    if rotation:
        node["transform"]["rotation"] = [r(a) for a in rotation]
    return node


def straight_runs(line, heights):
    """The centre line cut where it turns or changes slope: one slab per run keeps seams few."""
    runs, start = [], 0
    def step(i):
        (x0, z0), (x1, z1) = line[i], line[i + 1]
        return (round(math.atan2(x1 - x0, z1 - z0), 6), round(heights[i + 1] - heights[i], 6))
    for i in range(1, len(line) - 1):
        if step(i) != step(start):
            runs.append((start, i))
            start = i
    runs.append((start, len(line) - 1))
    return runs


# How far a kerb's collider reaches past a joint where the wall turns: enough to close the wedge its road-side face
# leaves at a turn of up to two curve steps, and no more. A longer box stands out of its neighbour's face as a
# tooth that a car sliding along the wall runs into head-on.
KERB_REACH = KERB[0] / 2 * math.tan(math.radians(2 * TURN / 6) / 2) + 0.005
# Where the road only changes slope the walls lie in one plane, and a longer reach closes the notch between them.
KERB_SLOPE_REACH = 0.25


def wall_vertices(line, runs, turn, offset):
    """The corners of a wall `offset` to the right of the centre line (negative: to its left): on each piece end,
    square to the piece's heading there, so neighbouring pieces share it; between two runs, where the two runs'
    offset lines cross."""
    headings = [math.atan2(line[j][0] - line[i][0], line[j][1] - line[i][1]) for i, j in runs]
    vertices = []
    for k in range(len(runs) + 1):
        if k == 0 or k == len(runs):
            end = 0 if k == 0 else len(line) - 1
            (x, z), (rx, rz) = line[end], sideways(line, end, turn)
            vertices.append((x + rx * offset, z + rz * offset))
            continue
        (x, z) = line[runs[k][0]]
        (ax, az), (bx, bz) = right_of(headings[k - 1]), right_of(headings[k])
        miter = offset / (1 + ax * bx + az * bz)
        vertices.append((x + (ax + bx) * miter, z + (az + bz) * miter))
    return vertices


def road_colliders(line, heights, turn=0.0):
    """A slab under each run of the centre line with a kerb either side. Slabs meet edge to edge with their
    tops on the driven surface; on a curve they reach on just enough to close the wedge at the outer edge. The
    kerbs' road-side faces meet flush at every turn of the wall."""
    nodes = []
    runs = straight_runs(line, heights)
    turn_step = math.radians(TURN) / (len(line) - 1) if len(runs) > 1 else 0.0
    walls = {sign: wall_vertices(line, runs, turn, sign * (WIDTH / 2 + KERB[0] / 2)) for sign in (-1, 1)}
    for k, (i, j) in enumerate(runs, start=1):
        (x0, z0), (x1, z1) = line[i], line[j]
        dx, dy, dz = x1 - x0, heights[j] - heights[i], z1 - z0
        flat = math.hypot(dx, dz)
        slope = math.atan2(dy, flat)
        rotation = (-math.degrees(slope), math.degrees(math.atan2(dx, dz)), 0)  # a negative pitch raises +z
        fx, fz = dx / flat, dz / flat
        up = (-fx * math.sin(slope), math.cos(slope), -fz * math.sin(slope))
        mid = ((x0 + x1) / 2, (heights[i] + heights[j]) / 2, (z0 + z1) / 2)

        def along_up(point, distance):
            return tuple(p + u * distance for p, u in zip(point, up))

        length = math.hypot(flat, dy)
        reach = WIDTH * math.tan(turn_step / 2) if dy == 0 else 0.0
        nodes.append(box("Collider_%d" % k, ROAD_LAYER, along_up(mid, -SLAB / 2),
                         (WIDTH, SLAB, length + reach), rotation))
        for side, sign in (("Left", -1), ("Right", 1)):
            (ax, az), (bx, bz) = walls[sign][k - 1], walls[sign][k]
            wall_flat = math.hypot(bx - ax, bz - az)
            edge = ((ax + bx) / 2, mid[1], (az + bz) / 2)
            wall_rotation = (rotation[0], math.degrees(math.atan2(bx - ax, bz - az)), 0)
            wall_reach = KERB_REACH if dy == 0 else KERB_SLOPE_REACH
            nodes.append(box("Kerb%s_%d" % (side, k), SIDE_LAYER, along_up(edge, (SIDE_WALL_HEIGHT - SLAB) / 2),
                             (KERB[0], SIDE_WALL_HEIGHT + SLAB, math.hypot(wall_flat, dy) + 2 * wall_reach),
                             wall_rotation))
    return nodes


def renderer(mesh, material, cast_shadows=True):
    fields = {"materials": [{"asset": material}]}
    if not cast_shadows:
        fields["castShadows"] = False
    return [{"type": "MeshFilter", "fields": {"mesh": {"asset": "RoadElements/Meshes/" + mesh}}},
            {"type": "MeshRenderer", "fields": fields}]


def bridge_supports(line, heights, ground, stations):
    """The deck under a raised road and the pillars that carry it down to `ground` (the piece's local height of
    the ground it stands over) at the given distances along the piece."""
    (x0, z0), (x1, z1) = line[0], line[-1]
    rise = heights[-1] - heights[0]
    slope = math.atan2(rise, z1 - z0)
    up = (0.0, math.cos(slope), -math.sin(slope))
    mid = ((x0 + x1) / 2, (heights[0] + heights[-1]) / 2, (z0 + z1) / 2)
    below = KERB_FOOT + DECK / 2
    deck = {"name": "Deck", "transform": {
                "position": [r(m - u * below) for m, u in zip(mid, up)], "rotation": [r(-math.degrees(slope)), 0, 0],
                "scale": [WIDTH + 2 * KERB[0], DECK, r(math.hypot(z1 - z0, rise))]},
            "components": renderer("Wall", "BridgeConcrete")}
    pillars = []
    for k, z in enumerate(stations, start=1):
        bottom = heights[0] + rise * z / (z1 - z0) - (KERB_FOOT + DECK) / math.cos(slope)
        height = bottom - ground
        for side in (-1, 1):
            pillars.append({"name": "Pillar_%d%s" % (k, "L" if side < 0 else "R"), "transform": {
                "position": [r(side * (WIDTH / 2 - 1.5)), r(ground + height / 2), r(z)],
                "scale": [PILLAR, r(height), PILLAR]}, "components": renderer("Wall", "BridgeConcrete")})
    return [deck, {"name": "Pillars", "children": pillars}]


# The level a piece's road runs at, for the pieces that carry the transition component: the ramps and the
# stretches between them are raised, so they hide any flora and their road throws a shadow on the ground.
LEVEL_BRIDGE = 2


def piece_template(name, kind, mesh, line, heights, markers, level=None, turn=0.0):
    element = {"type": "RoadElement", "fields": {"type": kind}}
    if level is not None:
        element = {"type": "TransitionElement", "fields": {"type": kind, "level": level}}
    children = [{
        # A road flat on the ground would only shade itself; the transition component lets a raised one throw
        # its shadow.
        "name": "RoadSurface", "layer": ROAD_LAYER,
        "components": renderer(mesh, "RoadMaterial", cast_shadows=False),
        "children": road_colliders(line, heights, turn),
    }, {
        "name": "Kerbs", "layer": SIDE_LAYER, "components": renderer(mesh + " Kerbs", "RoadKerb"),
    }, {
        "name": "Lines", "layer": ROAD_LAYER, "components": renderer(mesh + " Lines", "RoadLines", cast_shadows=False),
    }]
    for k, (x, z) in enumerate(marker_points(line, markers), start=1):
        y = heights[line.index((x, z))]
        children.append({"name": "Waypoint_%d" % k, "transform": {"position": [r(x), r(y + 0.5), r(z)]}})
    return {"name": name, "layer": ROAD_LAYER, "components": [element], "children": children}


# Flora beside the decorated pieces: (child name, local position). The piece's own children are the "Summer"
# art; any other set swaps each child for the template "<Set>_<child>".
FLORA = [("Tree", -(WIDTH / 2 + 5), 0.3), ("Bush", WIDTH / 2 + 4, 0.7)]  # name, right of the centre, share along
TRUNK, LEAVES, SHADOW = [0.45, 0.3, 0.18, 1], [0.25, 0.55, 0.2, 1], [0.1, 0.12, 0.1, 0.5]
# Each set's art: per child, the cubes (offset, scale, material) it is built of.
FLORA_SETS = {
    "Summer": {"Tree": [((0, 1.5, 0), (0.6, 3, 0.6), "FloraTrunk"), ((0, 4, 0), (3, 3, 3), "FloraLeaves")],
               "Bush": [((0, 0.6, 0), (2, 1.2, 2), "FloraLeaves")]},
    "Winter": {"Tree": [((0, 1, 0), (0.5, 2, 0.5), "FloraTrunk"), ((0, 3, 0), (3.2, 2, 3.2), "FloraPine"),
                        ((0, 4.6, 0), (2, 1.6, 2), "FloraPine"), ((0, 5.8, 0), (0.9, 1, 0.9), "FloraSnow")],
               "Bush": [((0, 0.4, 0), (1.6, 0.8, 1.6), "FloraSnow")]},
    "Desert": {"Tree": [((0, 2, 0), (0.8, 4, 0.8), "FloraCactus"), ((0.9, 2.4, 0), (1, 0.5, 0.5), "FloraCactus"),
                        ((1.2, 3.1, 0), (0.5, 1.2, 0.5), "FloraCactus")],
               "Bush": [((0, 0.3, 0), (1.4, 0.6, 1.2), "FloraRock")]},
    # A leaning palm with its fronds; a tuft of beach grass on a low dune.
    "Coast": {"Tree": [((0, 1, 0), (0.5, 2, 0.5), "FloraTrunk"), ((0.25, 2.9, 0), (0.45, 2, 0.45), "FloraTrunk"),
                       ((0.6, 4.7, 0), (0.4, 1.8, 0.4), "FloraTrunk"),
                       ((1.6, 5.5, 0), (2.2, 0.25, 0.9), "FloraPalm"), ((-0.4, 5.5, 0), (2.2, 0.25, 0.9), "FloraPalm"),
                       ((0.6, 5.5, 1.0), (0.9, 0.25, 2.2), "FloraPalm"),
                       ((0.6, 5.5, -1.0), (0.9, 0.25, 2.2), "FloraPalm")],
              "Bush": [((0, 0.2, 0), (2.2, 0.4, 1.6), "FloraBeach"), ((0.3, 0.7, 0.1), (0.3, 0.7, 0.3), "FloraLeaves"),
                       ((-0.3, 0.6, -0.2), (0.3, 0.5, 0.3), "FloraLeaves")]},
    # A street lamp and a fire hydrant on the pavement.
    "City": {"Tree": [((0, 2.6, 0), (0.25, 5.2, 0.25), "FloraMetal"), ((0.7, 5.1, 0), (1.6, 0.2, 0.25), "FloraMetal"),
                      ((1.3, 4.95, 0), (0.7, 0.2, 0.45), "FloraLamp")],
             "Bush": [((0, 0.4, 0), (0.45, 0.8, 0.45), "FloraHydrant"), ((0, 0.85, 0), (0.3, 0.15, 0.3), "FloraHydrant"),
                      ((0, 0.5, 0), (0.7, 0.15, 0.18), "FloraHydrant")]},
    # A radio mast with its warning light, and grey rocks in the dust.
    "Moon": {"Tree": [((0, 2.5, 0), (0.3, 5, 0.3), "FloraMetal"), ((0, 0.15, 0), (1.2, 0.3, 1.2), "FloraMetal"),
                      ((0, 4.2, 0), (1.6, 0.15, 1.6), "FloraMetal"), ((0, 5.15, 0), (0.35, 0.3, 0.35), "FloraBeacon")],
             "Bush": [((0, 0.35, 0), (1.6, 0.7, 1.3), "FloraMoonRock"), ((0.9, 0.2, 0.5), (0.7, 0.4, 0.6), "FloraMoonRock")]},
}
FLORA_MATERIALS = {"FloraTrunk": "#73502EFF", "FloraLeaves": "#3F8C33FF", "FloraPine": "#2C5A3AFF",
                   "FloraSnow": "#EEF2F6FF", "FloraCactus": "#4F8A3CFF", "FloraRock": "#9A7F62FF",
                   "FloraPalm": "#4E9A3AFF", "FloraBeach": "#E3CF9CFF", "FloraMetal": "#5D6168FF",
                   "FloraLamp": "#FFF2B8FF", "FloraHydrant": "#C8322AFF", "FloraBeacon": "#FF3B30FF",
                   "FloraMoonRock": "#6E6C69FF"}


def cubes(parts):
    return [{"name": "Part_%d" % (k + 1), "transform": {"position": [r(c) for c in at], "scale": [r(c) for c in size]},
             "components": renderer("Wall", material)} for k, (at, size, material) in enumerate(parts)]


def beside(turn, lateral, f):
    """The local point `lateral` units right of a piece's centre line, share f along it."""
    if turn == 0:
        return (lateral, 0.0, LENGTH * f)
    radius = LENGTH / math.radians(abs(turn))
    a = math.radians(abs(turn)) * f
    x, z = math.copysign(radius * (1 - math.cos(a)), turn), radius * math.sin(a)
    heading = math.radians(turn) * f
    return (x + lateral * math.cos(heading), 0.0, z - lateral * math.sin(heading))


def flora(turn):
    """The piece's "Flora": summer art, each child with the flat "Shadow" a summer scene turns off."""
    children = []
    for child, lateral, f in FLORA:
        at = beside(turn, lateral, f)
        shadow = {"name": "Shadow", "transform": {"position": [0, 0.02, 0], "scale": [3, 0.02, 3]},
                  "components": renderer("Wall", "FloraShadow", cast_shadows=False)}
        children.append({"name": child, "transform": {"position": [r(c) for c in at]},
                         "children": cubes(FLORA_SETS["Summer"][child]) + [shadow]})
    return {"name": "Flora", "children": children}


# ---- forks: one road splits into two lanes, or two lanes join again ----------------------------------------

def smoothstep(t):
    return t * t * (3 - 2 * t)


def fork_lane(side, merge):
    """The centre line of one lane over a fork piece, from the entry (one road) to the split end, where the
    lane runs on `side` x FORK_OFFSET beside the entry's line; a merge piece runs the other way."""
    points = []
    for i in range(FORK_STEPS + 1):
        t = i / FORK_STEPS
        points.append((side * FORK_OFFSET * smoothstep(1 - t if merge else t), FORK_LENGTH * t))
    return points


def lanes_apart(line, side):
    """The steps of the lane on `side` that lie clear of the other lane: its inner edge has crossed the
    entry's centre line."""
    return [i for i, (x, _) in enumerate(line) if side * (x - side * WIDTH / 2 * sideways(line, i, 0)[0]) >= 0]


def edge_boxes(prefix, line, side, steps):
    """A kerb collider over each of the given steps of one edge."""
    nodes = []
    for i in steps:
        (xa, za), (xb, zb) = line[i], line[i + 1]
        ra, rb = sideways(line, i, 0), sideways(line, i + 1, 0)
        offset = side * (WIDTH / 2 + KERB[0] / 2)
        a = (xa + ra[0] * offset, za + ra[1] * offset)
        b = (xb + rb[0] * offset, zb + rb[1] * offset)
        length = math.hypot(b[0] - a[0], b[1] - a[1])
        nodes.append(box("%s_%d" % (prefix, i + 1), SIDE_LAYER,
                         ((a[0] + b[0]) / 2, (SIDE_WALL_HEIGHT - SLAB) / 2, (a[1] + b[1]) / 2),
                         (KERB[0], SIDE_WALL_HEIGHT + SLAB, length + 2 * KERB_REACH),
                         (0, math.degrees(math.atan2(b[0] - a[0], b[1] - a[1])), 0)))
    return nodes


def fork_piece(name, merge):
    """The template and meshes of a fork (or merge) piece. Its markers: "Waypoint_1" on the single road (the
    fork or merge point of the lap's graph) and "Lane" + side + "_" + n along each lane in driving order."""
    flat = [0.0] * (FORK_STEPS + 1)
    surface, kerbs, lines = {"vertices": [], "triangles": [], "colors": []}, MeshBuilder(), MeshBuilder()
    colliders = [box("Collider_1", ROAD_LAYER, (0, -SLAB / 2, FORK_LENGTH / 2),
                     (2 * (FORK_OFFSET + WIDTH / 2 + KERB[0]), SLAB, FORK_LENGTH))]
    markers = [("Waypoint_1", (0.0, FORK_LENGTH - 4 if merge else 4.0))]
    for side, lane_name in ((-1, "Left"), (1, "Right")):
        line = fork_lane(side, merge)
        band = strip_mesh(line, flat)
        base = len(surface["vertices"])
        surface["vertices"] += band["vertices"]
        surface["triangles"] += [base + t for t in band["triangles"]]
        surface["colors"] += band["colors"]
        apart = [i for i in lanes_apart(line, side) if i < FORK_STEPS]
        # Where the lanes overlap, the inner edge runs over the other lane's road: no line there. Where they part,
        # a painted line and the grass between: no wall, so a car pushed into the wrong lane can still cross.
        inner = (-side, min(apart), max(apart) + 1)
        kerb_mesh(line, flat, 0.0, ((side, 0, None),), kerbs)
        lines_mesh(line, flat, 0.0, ((side, 0, None), inner), lines)
        colliders += edge_boxes("Kerb" + lane_name, line, side, range(FORK_STEPS))
        shares = (0.15, 0.5) if merge else (0.5, 0.85)
        for k, share in enumerate(shares, start=1):
            markers.append(("Lane%s_%d" % (lane_name, k), line[round(share * FORK_STEPS)]))
    write("Meshes/%s.mesh.json" % name, surface)
    write("Meshes/%s Kerbs.mesh.json" % name, kerbs.document())
    write("Meshes/%s Lines.mesh.json" % name, lines.document())
    children = [{"name": "RoadSurface", "layer": ROAD_LAYER,
                 "components": renderer(name, "RoadMaterial", cast_shadows=False), "children": colliders},
                {"name": "Kerbs", "layer": SIDE_LAYER, "components": renderer(name + " Kerbs", "RoadKerb")},
                {"name": "Lines", "layer": ROAD_LAYER,
                 "components": renderer(name + " Lines", "RoadLines", cast_shadows=False)}]
    children += [{"name": n, "transform": {"position": [r(x), 0.5, r(z)]}} for n, (x, z) in markers]
    return {"name": name, "layer": ROAD_LAYER, "components": [{"type": "RoadElement", "fields": {"type": CROSS}}],
            "children": children}


def record(name, *, angle_modifier=0.0, position=None, level=ANY_LEVEL, level_modifier=0,
           decorated=True, presets=()):
    return {
        "prefab": {"prefab": {"asset": "RoadElements/Prefabs/" + name}, "localAngle": 0, "localPosition": [0, 0, 0]},
        "angle": ANY_DIRECTION,
        "level": level,
        "levelModifier": level_modifier,
        "angleModifier": angle_modifier,
        "positionModifier": position or [LENGTH, 0, 0],
        "useModificators": decorated,
        "useObstacles": decorated,
        "useWayPoints": True,
        "presets": [{"asset": "RoadElements/Secuences/" + p} for p in presets],
    }


def main():
    straight = arc(0)
    flat = [0.0] * len(straight)
    up = [RISE * i / (len(straight) - 1) for i in range(len(straight))]
    down = [-h for h in up]
    meshes = {"Road": strip_mesh(straight, flat), "Road Up": strip_mesh(straight, up),
              "Road Down": strip_mesh(straight, down),
              "Road Left": strip_mesh(arc(-TURN), flat, -TURN), "Road Right": strip_mesh(arc(TURN), flat, TURN),
              "Wall": {"primitive": "Cube"}, "Ground Tile": {"primitive": "Plane"}}
    fine = arc(0, STRIPE_STEPS)
    level = [0.0] * len(fine)
    rising = [RISE * i / STRIPE_STEPS for i in range(len(fine))]
    shapes = {"Road": (fine, level, 0.0), "Road Up": (fine, rising, 0.0), "Road Down": (fine, [-h for h in rising], 0.0),
              "Road Left": (arc(-TURN, STRIPE_STEPS), level, -TURN), "Road Right": (arc(TURN, STRIPE_STEPS), level, TURN)}
    for shape, (line, heights, turn) in shapes.items():
        meshes[shape + " Kerbs"] = kerb_mesh(line, heights, turn).document()
        meshes[shape + " Lines"] = lines_mesh(line, heights, turn).document()
    for name, mesh in meshes.items():
        write("Meshes/%s.mesh.json" % name, mesh)

    pieces = [
        # name, kind, mesh, centre line, heights, markers, record options
        ("Road Blind Start Blank", BLIND, "Road", straight, flat, 0, dict(decorated=False)),
        ("Road Blank", STRAIGHT, "Road", straight, flat, 0, dict(decorated=False)),
        ("Road Start", STRAIGHT, "Road", straight, flat, 1, dict(decorated=False)),
        # On the ground only: their flora stands beside them, so they never climb onto a bridge.
        ("Road", STRAIGHT, "Road", straight, flat, 2, dict(level=GROUND)),
        ("Road Left", ROUND_SMOOTH, "Road Left", arc(-TURN), flat, 2,
         dict(level=GROUND, angle_modifier=-TURN, position=turned_modifier(-TURN, arc(-TURN)[-1]))),
        ("Road Right", ROUND_SMOOTH, "Road Right", arc(TURN), flat, 2,
         dict(level=GROUND, angle_modifier=TURN, position=turned_modifier(TURN, arc(TURN)[-1]))),
        ("Road Bridge Up", TRANSITION, "Road Up", straight, up, 2,
         dict(level=GROUND, level_modifier=RISE, presets=("Bridge Short", "Bridge Long"))),
        ("Road Bridge", STRAIGHT, "Road", straight, flat, 2, dict(level=BRIDGE)),
        ("Road Bridge End", TRANSITION, "Road Down", straight, down, 2, dict(level=BRIDGE, level_modifier=-RISE)),
        ("Road Blind End Blank", BLIND, "Road", straight, flat, 0, dict(decorated=False)),
    ]
    # The raised pieces: where their pillars stand along them, and their ground's height below the piece.
    supports = {"Road Bridge Up": ((10.0, 17.5), 0.0), "Road Bridge": ((5.0, 15.0), -RISE),
                "Road Bridge End": ((2.5, 10.0), -RISE)}
    names = []
    for name, kind, mesh, line, heights, markers, options in pieces:
        raised = name in supports
        template = piece_template(name, kind, mesh, line, heights, markers, LEVEL_BRIDGE if raised else None,
                                  options.get("angle_modifier", 0.0))
        if raised:
            stations, ground = supports[name]
            template["children"] += bridge_supports(line, heights, ground, stations)
        if kind == BLIND:
            z = 0.0 if "Start" in name else LENGTH
            template["children"].append({
                "name": "Wall", "layer": ROAD_LAYER,
                "transform": {"position": [0, 1, z], "scale": [WIDTH, 2, 1]},
                "components": renderer("Wall", "RoadKerb") + [{"type": "BoxCollider"}]})
        if options.get("decorated", True) and not raised:
            template["children"].append(flora(options.get("angle_modifier", 0.0)))
        write("Prefabs/%s.template.json" % name, template)
        write("Records/%s.roadelement.json" % name, record(name, **options))
        names.append(name)

    write("Secuences/Bridge Short.secuence.json", {"_presets": ["Road Bridge"]})
    write("Secuences/Bridge Long.secuence.json", {"_presets": ["Road Bridge", "Road Bridge", "Road Bridge"]})
    write("Summer.constructorfactory.json", {"_presets": [{"asset": "RoadElements/Records/" + n} for n in names]})
    # The campaign's forks; the generator lays one road and has no records of them.
    for name, merge in (("Road Fork", False), ("Road Merge", True)):
        write("Prefabs/%s.template.json" % name, fork_piece(name, merge))

    decorations = {
        "Modificators": {"Ramp": ("Road Up", [0.5, 0.5, 0.3], "Ramp"),
                         "Speed Pad": ("Road", [0.4, 1, 0.2], "SpeedPad")},
        "Obstacles": {"Barrel": ("Wall", [1, 1.2, 1], "Barrel"), "Cone": ("Wall", [0.6, 0.8, 0.6], "Cone")},
    }
    for folder, items in decorations.items():
        for name, (mesh, scale, material) in items.items():
            document = {"name": name, "layer": ROAD_LAYER, "transform": {"scale": scale},
                        "components": renderer(mesh, material)}
            if name == "Speed Pad":
                # The pad's look and its burst both come from the race's speed-up pad.
                # The generator puts the root at the piece's start; the pad itself sits mid-piece.
                document = {"name": name, "layer": ROAD_LAYER,
                            "children": [{"template": "templates/Boosters/BoosterSpeedUp", "name": "BoosterSpeedUp",
                                          "transform": {"position": [0, 0, LENGTH / 2]}}]}
            write("%s/%s.template.json" % (folder, name), document)
        presets = ["RoadElements/%s/%s" % (folder, n) for n in items]
        if folder == "Obstacles":
            presets.append("BoosterActions/MineAction")  # laid armed by the generator
        write("%s.prefabfactory.json" % folder, {"_presets": [{"asset": a} for a in presets]})

    # Flora sets other than summer, found by name at the content root.
    for decoration, children in FLORA_SETS.items():
        if decoration == "Summer":
            continue
        for child, parts in children.items():
            contentlib.write_json("%s_%s.template.json" % (decoration, child),
                                  {"name": "%s_%s" % (decoration, child), "children": cubes(parts)})

    # The tile's top is at its local 0; the mesh child carries the scale so the collision boxes need none.
    part = TILE / TILE_SPLIT
    parts = [box("Collider_%d" % (k + 1), ROAD_LAYER,
                 (-TILE / 2 + part * (k % TILE_SPLIT + 0.5), -SLAB / 2, -TILE / 2 + part * (k // TILE_SPLIT + 0.5)),
                 (part, SLAB, part)) for k in range(TILE_SPLIT * TILE_SPLIT)]
    for tile, material in GROUNDS.items():
        write("Prefabs/%s.template.json" % tile, {
            "name": tile, "layer": ROAD_LAYER,
            "children": [{"name": "Mesh", "layer": ROAD_LAYER, "transform": {"scale": [TILE / 10, 1, TILE / 10]},
                          "components": renderer("Ground Tile", material, cast_shadows=False)}] + parts})

    for name, color in dict(MATERIALS, FloraShadow="#1A1F1A80", **FLORA_MATERIALS).items():
        contentlib.write_json(name + ".material.json", contentlib.material(color))


if __name__ == "__main__":
    contentlib.start(__doc__)
    main()
    contentlib.finish()
