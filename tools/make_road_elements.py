#!/usr/bin/env python3
"""Writes the road-piece content of the generated tracks under content/RoadElements/: meshes, piece and
decoration templates, piece records, follow-up sequences and the three repositories.

Every piece is authored along local +z from z = 0 and moves the cursor on by its positionModifier, given as
(forward, up, side) in the frame turned by its angleModifier. Run from anywhere; the output is committed.
    python3 tools/make_road_elements.py           write the files
    python3 tools/make_road_elements.py --check   exit 1 when a committed file differs from what this makes
"""
import json
import math
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
OUT = os.path.join(ROOT, "RoadElements")
LENGTH = 20.0       # one piece
WIDTH = 12.0        # the road
RISE = 4            # bridge height, in cursor levels (world units)
TURN = 45.0         # degrees of a curve
ROAD_LAYER = 9      # never 0: the cars' ground probe ignores layer 0
SIDE_LAYER = 0      # kerbs stop cars but never count as ground
TILE = 660.0
TILE_SPLIT = 2      # Bullet's rays miss very large boxes at short range, so a tile is several
SLAB = 1.0          # thickness of the road's collision boxes, below the surface
KERB = (0.5, 1.2)   # width and height of the side walls

STRAIGHT, ROUND_SMOOTH, TRANSITION, BLIND = 0, 1, 4, 5
ANY_DIRECTION, GROUND, BRIDGE, ANY_LEVEL = 7, 1, 2, 3


CHECK = "--check" in sys.argv[1:]
STALE = []


def write_text(full, text):
    if CHECK:
        try:
            with open(full, encoding="utf-8") as f:
                same = f.read() == text
        except OSError:
            same = False
        if not same:
            STALE.append(full)
        return
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        f.write(text)


def write(path, document):
    write_text(os.path.join(OUT, path), json.dumps(document, indent=1) + "\n")


def r(v):
    return round(v, 4)


def strip_mesh(centre_line, heights, width=WIDTH):
    """A flat road band along points (x, z) with a height per point, two triangles per step."""
    vertices, triangles = [], []
    for i, ((x, z), y) in enumerate(zip(centre_line, heights)):
        if i + 1 < len(centre_line):
            nx, nz = centre_line[i + 1]
        else:
            nx, nz = x + (x - centre_line[i - 1][0]), z + (z - centre_line[i - 1][1])
        dx, dz = nx - x, nz - z
        n = math.hypot(dx, dz) or 1.0
        sx, sz = dz / n * width / 2, -dx / n * width / 2
        vertices += [[r(x - sx), r(y), r(z - sz)], [r(x + sx), r(y), r(z + sz)]]
        if i > 0:
            a = 2 * (i - 1)
            triangles += [a, a + 2, a + 1, a + 1, a + 2, a + 3]
    return {"vertices": vertices, "triangles": triangles}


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


def road_colliders(line, heights):
    """A slab under each run of the centre line with a kerb either side. Slabs meet edge to edge with their
    tops on the driven surface; on a curve they reach on just enough to close the wedge at the outer edge."""
    nodes = []
    runs = straight_runs(line, heights)
    turn_step = math.radians(TURN) / (len(line) - 1) if len(runs) > 1 else 0.0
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
            offset = WIDTH / 2 + KERB[0] / 2
            edge = (mid[0] + sign * fz * offset, mid[1], mid[2] - sign * fx * offset)
            nodes.append(box("Kerb%s_%d" % (side, k), SIDE_LAYER, along_up(edge, (KERB[1] - SLAB) / 2),
                             (KERB[0], KERB[1] + SLAB, length + 2 * reach + 0.5), rotation))
    return nodes


def piece_template(name, kind, mesh, line, heights, markers):
    children = [{
        "name": "RoadSurface", "layer": ROAD_LAYER,
        "components": [
            {"type": "MeshFilter", "fields": {"mesh": {"asset": "RoadElements/Meshes/" + mesh}}},
            {"type": "MeshRenderer", "fields": {"materials": [{"asset": "RoadMaterial"}]}},
        ],
        "children": road_colliders(line, heights),
    }]
    for k, (x, z) in enumerate(marker_points(line, markers), start=1):
        y = heights[line.index((x, z))]
        children.append({"name": "Waypoint_%d" % k, "transform": {"position": [r(x), r(y + 0.5), r(z)]}})
    return {"name": name, "layer": ROAD_LAYER,
            "components": [{"type": "RoadElement", "fields": {"type": kind}}],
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
              "Road Left": strip_mesh(arc(-TURN), flat), "Road Right": strip_mesh(arc(TURN), flat),
              "Wall": {"primitive": "Cube"}, "Ground Tile": {"primitive": "Plane"}}
    for name, mesh in meshes.items():
        write("Meshes/%s.mesh.json" % name, mesh)

    pieces = [
        # name, kind, mesh, centre line, heights, markers, record options
        ("Road Blind Start Blank", BLIND, "Road", straight, flat, 0, dict(decorated=False)),
        ("Road Blank", STRAIGHT, "Road", straight, flat, 0, dict(decorated=False)),
        ("Road Start", STRAIGHT, "Road", straight, flat, 1, dict(decorated=False)),
        ("Road", STRAIGHT, "Road", straight, flat, 2, {}),
        ("Road Left", ROUND_SMOOTH, "Road Left", arc(-TURN), flat, 2,
         dict(angle_modifier=-TURN, position=turned_modifier(-TURN, arc(-TURN)[-1]))),
        ("Road Right", ROUND_SMOOTH, "Road Right", arc(TURN), flat, 2,
         dict(angle_modifier=TURN, position=turned_modifier(TURN, arc(TURN)[-1]))),
        ("Road Bridge Up", TRANSITION, "Road Up", straight, up, 2,
         dict(level=GROUND, level_modifier=RISE, presets=("Bridge Short", "Bridge Long"))),
        ("Road Bridge", STRAIGHT, "Road", straight, flat, 2, dict(level=BRIDGE)),
        ("Road Bridge End", TRANSITION, "Road Down", straight, down, 2, dict(level=BRIDGE, level_modifier=-RISE)),
        ("Road Blind End Blank", BLIND, "Road", straight, flat, 0, dict(decorated=False)),
    ]
    names = []
    for name, kind, mesh, line, heights, markers, options in pieces:
        template = piece_template(name, kind, mesh, line, heights, markers)
        if kind == BLIND:
            z = 0.0 if "Start" in name else LENGTH
            template["children"].append({
                "name": "Wall", "layer": ROAD_LAYER,
                "transform": {"position": [0, 1, z], "scale": [WIDTH, 2, 1]},
                "components": [{"type": "MeshFilter", "fields": {"mesh": {"asset": "RoadElements/Meshes/Wall"}}},
                               {"type": "MeshRenderer"}, {"type": "BoxCollider"}]})
        write("Prefabs/%s.template.json" % name, template)
        write("Records/%s.roadelement.json" % name, record(name, **options))
        names.append(name)

    write("Secuences/Bridge Short.secuence.json", {"_presets": ["Road Bridge"]})
    write("Secuences/Bridge Long.secuence.json", {"_presets": ["Road Bridge", "Road Bridge", "Road Bridge"]})
    write("Summer.constructorfactory.json", {"_presets": [{"asset": "RoadElements/Records/" + n} for n in names]})

    decorations = {
        "Modificators": {"Ramp": ("Road Up", [0.5, 0.5, 0.3]), "Speed Pad": ("Road", [0.4, 1, 0.2])},
        "Obstacles": {"Barrel": ("Wall", [1, 1.2, 1]), "Cone": ("Wall", [0.6, 0.8, 0.6])},
    }
    for folder, items in decorations.items():
        for name, (mesh, scale) in items.items():
            write("%s/%s.template.json" % (folder, name), {
                "name": name, "layer": ROAD_LAYER, "transform": {"scale": scale},
                "components": [{"type": "MeshFilter", "fields": {"mesh": {"asset": "RoadElements/Meshes/" + mesh}}},
                               {"type": "MeshRenderer"}]})
        write("%s.prefabfactory.json" % folder,
              {"_presets": [{"asset": "RoadElements/%s/%s" % (folder, n)} for n in items]})

    # The tile's top is at its local 0; the mesh child carries the scale so the collision boxes need none.
    part = TILE / TILE_SPLIT
    parts = [box("Collider_%d" % (k + 1), ROAD_LAYER,
                 (-TILE / 2 + part * (k % TILE_SPLIT + 0.5), -SLAB / 2, -TILE / 2 + part * (k // TILE_SPLIT + 0.5)),
                 (part, SLAB, part)) for k in range(TILE_SPLIT * TILE_SPLIT)]
    write("Prefabs/Ground Tile.template.json", {
        "name": "Ground Tile", "layer": ROAD_LAYER,
        "children": [{"name": "Mesh", "layer": ROAD_LAYER, "transform": {"scale": [TILE / 10, 1, TILE / 10]},
                      "components": [
                          {"type": "MeshFilter", "fields": {"mesh": {"asset": "RoadElements/Meshes/Ground Tile"}}},
                          {"type": "MeshRenderer"}]}] + parts})

    # The race tints a copy of this shared material per season.
    material = {"shader": "Standard", "colors": {"_Color": "#8A8A8AFF"}}
    write_text(os.path.join(ROOT, "RoadMaterial.material.json"), json.dumps(material, indent=1) + "\n")


if __name__ == "__main__":
    main()
    if STALE:
        print("out of date:\n  " + "\n  ".join(os.path.relpath(p, ROOT) for p in STALE))
        sys.exit(1)
