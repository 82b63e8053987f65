#!/usr/bin/env python3
"""Writes the race scenes under content/scenes/: the five quick-race themes, whose track the generator lays
at load time, and the campaign tracks, laid here from the road pieces of tools/make_road_elements.py into
closed circuits with their waypoint graph.

A circuit is written as half a lap that turns through 180 degrees, driven twice: the second half retraces
the first turned about, so the lap closes exactly whatever the half holds. The script refuses a layout
whose road runs into itself.
    python3 tools/make_track_scenes.py           write the files
    python3 tools/make_track_scenes.py --check   exit 1 when a committed file differs from what this makes
"""
import json
import math
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
OUT = os.path.join(ROOT, "scenes")
PIECES = os.path.join(ROOT, "RoadElements", "Prefabs")
LENGTH = 20.0
WIDTH = 12.0
TURN = 45.0
RISE = 4.0
TILE = 660.0
ROAD_LAYER = 9
SPAWNS = 6
SUNNY, RAIN, SNOW = 100, 80, 60
RED, GREEN, BLUE, ALPHA = 0, 1, 2, 3

CHECK = "--check" in sys.argv[1:]
STALE = []


def write(name, document):
    full = os.path.join(OUT, name + ".json")
    text = json.dumps(document, indent=1) + "\n"
    if CHECK:
        try:
            with open(full, encoding="utf-8") as f:
                if f.read() == text:
                    return
        except OSError:
            pass
        STALE.append(full)
        return
    os.makedirs(OUT, exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        f.write(text)


def r(v):
    v = round(v, 4)
    return 0.0 if v == 0 else v


def vec(v):
    return [r(c) for c in v]


def rotate(yaw, local):
    """Euler(0, yaw, 0) applied to a local point: heading 0 is +z, a positive yaw turns towards +x."""
    a = math.radians(yaw)
    x, y, z = local
    return (x * math.cos(a) + z * math.sin(a), y, -x * math.sin(a) + z * math.cos(a))


def add(a, b):
    return tuple(p + q for p, q in zip(a, b))


def piece_markers(name):
    """The local positions of a piece's "Waypoint_" markers, read from its template."""
    with open(os.path.join(PIECES, name + ".template.json"), encoding="utf-8") as f:
        template = json.load(f)
    markers = {c["name"]: c["transform"]["position"] for c in template["children"] if c["name"].startswith("Waypoint_")}
    return [markers["Waypoint_%d" % k] for k in range(1, len(markers) + 1)]


# ---- shared scene objects ------------------------------------------------------------------------------

def surface(channel, traction, viscosity, skid):
    return {"roadChanel": channel, "traction": traction, "viscosity": viscosity, "skidmarksColor": skid}


SURFACES = {
    # asphalt, grass, sand, ice by colour channel; snow and sand themes grip less on the road itself
    "tarmac": surface(RED, 1.0, 1.0, "#1A1A1AB0"),
    "gravel": surface(RED, 0.9, 1.1, "#4A3B2AA0"),
    "snow": surface(RED, 0.85, 1.0, "#B0B8C080"),
    "sand": surface(RED, 0.8, 1.2, "#8A6A40A0"),
}


def level_info(weather, road, area=None):
    fields = {"levelRect": [r(v) for v in area]} if area else {}
    return {"type": "LevelInfo", "fields": dict(fields, **{
        "wather": weather,
        "redChanelSurface": SURFACES[road],
        "greenChanelSurface": surface(GREEN, 0.7, 1.5, "#2E4A1E90"),
        "blueChanelSurface": surface(BLUE, 0.6, 2.0, "#6A5030A0"),
        "alphaChanelSurface": surface(ALPHA, 0.3, 0.8, "#00000000"),
    })}


def spawn_points(start, yaw):
    """Two abreast behind the start line, staggered, facing along the start run, half a unit above the road
    (the start waypoint already is)."""
    slots = []
    for i in range(SPAWNS):
        local = (-3.0 if i % 2 == 0 else 3.0, 0.0, -8.0 - 6.0 * i)
        slots.append({"name": "SpawnPoint_%d" % (i + 1),
                      "transform": {"position": vec(add(start, rotate(yaw, local))), "rotation": [0, r(yaw), 0]}})
    return {"name": "SpawnPoints", "children": slots}


def world_objects(start, yaw, light_angle, sky):
    camera_at = add(start, rotate(yaw, (0, 6, -60)))
    return [
        {"name": "Directional Light", "transform": {"rotation": [50, light_angle, 0]},
         "components": [{"type": "Light", "fields": {"type": 0, "color": "#FFF4E0FF", "intensity": 1.0,
                                                     "shadows": 2}}]},
        {"name": "Main Camera", "tag": "MainCamera",
         "transform": {"position": vec(camera_at), "rotation": [8, r(yaw), 0]},
         "components": [{"type": "Camera", "fields": {"fieldOfView": 60, "nearClipPlane": 0.3,
                                                      "farClipPlane": 1000, "clearFlags": 1,
                                                      "backgroundColor": sky}},
                        {"type": "CameraControl"}]},
        {"name": "Environment", "components": [{"type": "Environment"}]},
        # Wrecked cars shed their voxels into this pool.
        {"name": "VehicleParticleManager", "components": [{"type": "VehicleParticleManager"}]},
        {"template": "sounds/SoundPlayer", "name": "SoundPlayer"},
    ]


def race_components():
    """What the race set-up reads on "Level": the controller, the referee and the race level's wiring."""
    return [{"type": "Velmora"}, {"type": "RaceManager"},
            {"type": "LevelRace", "fields": {
                "spawnPoints": [{"ref": "Level/SpawnPoints/SpawnPoint_%d" % (i + 1)} for i in range(SPAWNS)],
                "levelTransform": {"ref": "Level"},
                "graphPath": {"ref": "Level/Path"}}},
            {"type": "ControlController"}]


def game_menu():
    """The race screens under "GameMenu/Panel", where the menu looks them up."""
    screens = [{"template": "templates/RaceScreens/" + n, "name": n}
               for n in ("RaceHUD", "PausePanel", "NotificationToast")]
    screens += [{"name": n} for n in ("TutorialToast", "ResultBanner", "ResultProfit", "ResultTable")]
    return {"name": "GameMenu", "components": [{"type": "GameMenu"}],
            "children": [{"name": "Panel", "children": screens}]}


def ground_tiles(points):
    """The generator's rule: each piece's cell and its eight neighbours, a tile per cell."""
    cells = []
    for x, _, z in points:
        cx, cz = round(x / TILE) * TILE, round(z / TILE) * TILE
        for dx in (-1, 0, 1):
            for dz in (-1, 0, 1):
                cell = (cx + dx * TILE, cz + dz * TILE)
                if cell not in cells:
                    cells.append(cell)
    return [{"template": "RoadElements/Prefabs/Ground Tile", "name": "Ground Tile",
             "transform": {"position": [r(x), -0.01, r(z)]}} for x, z in cells]


# ---- quick-race themes ---------------------------------------------------------------------------------

THEMES = [
    # name, piece weights, obstacle chance, weather, road surface, light angle, sky
    ("01-beginners", [("Road", 10), ("Road Left", 2), ("Road Right", 2)], 0.15, SUNNY, "tarmac", -30,
     "#87B8E8FF"),
    ("02-derby", [("Road", 6), ("Road Left", 4), ("Road Right", 4), ("Road Bridge Up", 1)], 0.4, RAIN, "gravel",
     20, "#8A96A0FF"),
    ("03-twenty_century", [("Road", 8), ("Road Left", 3), ("Road Right", 3), ("Road Bridge Up", 2)], 0.25, SUNNY,
     "tarmac", -60, "#A8C4DCFF"),
    ("04-winter_olympics", [("Road", 8), ("Road Left", 3), ("Road Right", 3), ("Road Bridge Up", 1)], 0.2, SNOW,
     "snow", 40, "#D8E4ECFF"),
    ("05-paris_dakar", [("Road", 6), ("Road Left", 5), ("Road Right", 5), ("Road Bridge Up", 2)], 0.35, SUNNY,
     "sand", -10, "#E8D4A8FF"),
]
# Every generated track starts at the origin heading +z: five blank pieces, then the start line.
GENERATED_START = (0.0, 0.5, 5 * LENGTH)


def theme_scene(name, weights, obstacles, weather, road, light_angle, sky):
    generator = {"type": "TrackGenerator", "fields": {
        "_rule": {"factory": {"asset": "RoadElements/Summer"}},
        "_modificatorRule": {"factory": {"asset": "RoadElements/Modificators"},
                             "_frequencies": [{"name": "Ramp", "frequency": 1}, {"name": "Speed Pad", "frequency": 2}]},
        "_obstacleRule": {"factory": {"asset": "RoadElements/Obstacles"}, "_probability": obstacles,
                          "_frequencies": [{"name": "Barrel", "frequency": 2}, {"name": "Cone", "frequency": 1}]},
        "_frequencies": [{"name": n, "frequency": f} for n, f in weights],
        "_pathBuilder": {"ref": "Level"},
        "_baseContainer": {"ref": "Level/Ground"},
        "_container": {"ref": "Level/Track"},
        "_basePatchPrefab": {"asset": "RoadElements/Prefabs/Ground Tile"}}}
    level = {"name": "Level",
             "components": [{"type": "PathBuilder"}, generator, level_info(weather, road)] + race_components(),
             "children": [
                 {"name": "Track"},
                 {"name": "Path", "components": [{"type": "GraphPath", "fields": {"Priority": 0}}]},
                 {"name": "Ground"},
                 spawn_points(GENERATED_START, 0.0),
                 game_menu()]}
    return {"objects": [level] + world_objects(GENERATED_START, 0.0, light_angle, sky)}


# ---- campaign circuits ---------------------------------------------------------------------------------

STRAIGHT = {"S": "Road", "U": "Road Bridge Up", "B": "Road Bridge", "D": "Road Bridge End"}
CURVE = {"R": ("Road Right", TURN), "L": ("Road Left", -TURN)}

# Half laps: S straight, R and L curves of 45 degrees, "U B.. D" a raised stretch. Each turns through +-180.
# The lap begins with the start line on the first piece; the half must end on a straight run long enough for
# the grid behind the line.
TRACKS = [
    ("01-tutorial", "SSSS RR SS RR SSSS", SUNNY, "tarmac"),
    ("02-green_valley", "SSSSS RR SSS LR RR SSSS", SUNNY, "tarmac"),
    ("03-sunny_coast", "SSSS R SS R SSSS R S R SSSS", SUNNY, "tarmac"),
    ("04-old_mill", "SSS RR S UBBD S RR SSSS", SUNNY, "tarmac"),
    ("05-farm_road", "SSSS RRR L S RR SSSS", SUNNY, "gravel"),
    ("06-river_bend", "SSSSS RR SS LL RR RR SSS", RAIN, "tarmac"),
    ("07-dune_run", "SSSS LL SSS LL SSSS", SUNNY, "sand"),
    ("08-canyon", "SSS L SS L SS RL LL SSSS", SUNNY, "sand"),
    ("09-oasis", "SSSSS RR UBD SS RR SSSS", SUNNY, "sand"),
    ("10-sandstorm", "SSSS RRRR SS LR SSSS", RAIN, "sand"),
    ("11-mesa", "SSS UBBBD S LL SSSS LL SSS", SUNNY, "sand"),
    ("12-frozen_lake", "SSSS RR SSSSS RR SSSS", SNOW, "snow"),
    ("13-pine_forest", "SSSS R S R S RL R S R SSSS", SNOW, "snow"),
    ("14-ice_cave", "SSSSS LL SS UBBD LL SSSS", SNOW, "snow"),
    ("15-snow_pass", "SSS RR LL RR RR SSSS", SNOW, "snow"),
    ("16-glacier", "SSSSSS L SS L SS L SS L SSSS", SNOW, "snow"),
    ("17-harbour", "SSSS RR SSSSSS RR SSS", RAIN, "tarmac"),
    ("18-downtown", "SSS RR S LL S RR S RR SSSS", SUNNY, "tarmac"),
    ("19-railway_yard", "SSSS UBBBBD SS RR SS RR SSSS", RAIN, "gravel"),
    ("20-factory", "SSS LL S RR S LL SS LL SSSS", SUNNY, "gravel"),
    ("21-moon_base", "SSSSS R S R UBD R S R SSSS", SUNNY, "gravel"),
]


def lay(tokens):
    """Places the pieces of a lap: name, position, heading and the world positions of its markers."""
    placed, position, yaw = [], (0.0, 0.0, 0.0), 0.0
    for i, t in enumerate(tokens):
        if t in CURVE:
            name, turn = CURVE[t]
            a = math.radians(abs(turn))
            radius = LENGTH / a
            end = (math.copysign(radius * (1 - math.cos(a)), turn), 0.0, radius * math.sin(a))
        else:
            name, turn = STRAIGHT[t], 0.0
            end = (0.0, RISE if t == "U" else -RISE if t == "D" else 0.0, LENGTH)
        if i == 0:
            name = "Road Start"
        markers = [add(position, rotate(yaw, m)) for m in piece_markers(name)]
        centre = [add(position, rotate(yaw, (end[0] * f * f, end[1] * f, end[2] * f))) for f in (0.25, 0.5, 0.75)]
        placed.append({"name": name, "position": position, "yaw": yaw, "markers": markers, "centre": centre})
        position = add(position, rotate(yaw, end))
        yaw = yaw + turn
    return placed, position, yaw


def check_circuit(name, placed, end, yaw):
    if max(abs(c) for c in end) > 1e-6 or abs(math.remainder(yaw, 360)) > 1e-6:
        raise SystemExit("%s does not close: ends at %s heading %s" % (name, end, yaw))
    if placed[0]["position"][1] != 0 or any(p["position"][1] < 0 for p in placed):
        raise SystemExit("%s dips below the ground" % name)
    n = len(placed)
    for i in range(n):
        for j in range(i + 2, n):
            if i == 0 and j == n - 1:
                continue
            for a in placed[i]["centre"]:
                for b in placed[j]["centre"]:
                    if abs(a[1] - b[1]) < RISE and math.hypot(a[0] - b[0], a[2] - b[2]) < WIDTH + 4:
                        raise SystemExit("%s: pieces %d and %d overlap" % (name, i, j))
    for p in placed[-3:]:
        if p["name"] != "Road" or p["yaw"] % 360 != 0:
            raise SystemExit("%s: the grid needs three straight pieces before the line" % name)


def campaign_scene(name, half, weather, road):
    tokens = half.replace(" ", "") * 2
    placed, end, yaw = lay(tokens)
    check_circuit(name, placed, end, yaw)

    pieces = [{"template": "RoadElements/Prefabs/" + p["name"], "name": p["name"],
               "transform": {"position": vec(p["position"]), "rotation": [0, r(p["yaw"] % 360), 0]}}
              for p in placed]
    markers = [m for p in placed for m in p["markers"]]
    waypoints = []
    for k, m in enumerate(markers, start=1):
        following = k % len(markers) + 1
        fields = {"NextWaypoints": [{"ref": "Level/Path/Waypoint_%d" % following}]}
        if k == 1:
            fields["IsStart"] = True
        waypoints.append({"name": "Waypoint_%d" % k, "transform": {"position": vec(m)},
                          "components": [{"type": "Waypoint", "fields": fields}]})
    start = markers[0]
    xs = [p[0] for c in placed for p in c["centre"]]
    zs = [p[2] for c in placed for p in c["centre"]]
    margin = 40.0
    area = (min(xs) - margin, min(zs) - margin, max(xs) - min(xs) + 2 * margin, max(zs) - min(zs) + 2 * margin)
    level = {"name": "Level",
             "components": [{"type": "PathBuilder"}, level_info(weather, road, area)] + race_components(),
             "children": [
                 {"name": "Track", "children": pieces},
                 {"name": "Path", "components": [{"type": "GraphPath", "fields": {"Priority": 0}}],
                  "children": waypoints},
                 {"name": "Ground", "children": ground_tiles([p["position"] for p in placed])},
                 spawn_points(start, 0.0),
                 game_menu()]}
    sky = {SUNNY: "#87B8E8FF", RAIN: "#8A96A0FF", SNOW: "#D8E4ECFF"}[weather]
    return {"objects": [level] + world_objects(start, 0.0, -30, sky)}


def main():
    with open(os.path.join(ROOT, "DB.json"), encoding="utf-8") as f:
        db = json.load(f)
    wanted = [t["scene_name"] for c in db["compaings"] for cup in c["cups"] for t in cup["tracks"]]
    layouts = {name: (half, weather, road) for name, half, weather, road in TRACKS}
    missing = [n for n in wanted if n not in layouts]
    if missing:
        raise SystemExit("no layout for " + ", ".join(missing))
    for theme in THEMES:
        write(theme[0], theme_scene(*theme))
    for name in wanted:
        write(name, campaign_scene(name, *layouts[name]))


if __name__ == "__main__":
    main()
    if STALE:
        print("out of date:\n  " + "\n  ".join(os.path.relpath(p, ROOT) for p in STALE))
        sys.exit(1)
