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
import math

import contentlib
from contentlib import canvas_components, node, overlay, png
import track_scenery
from make_road_elements import FORK_LENGTH, FORK_OFFSET, fork_lane
from track_scenery import dressing_of

LENGTH = 20.0
WIDTH = 12.0
TURN = 45.0
RISE = 4.0
TILE = 660.0
ROAD_LAYER = 9
SPAWNS = 6
SUNNY, RAIN, SNOW = 100, 80, 60
RED, GREEN, BLUE, ALPHA = 0, 1, 2, 3


def write(name, document):
    contentlib.write_json("scenes/" + name + ".json", document)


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
    template = contentlib.load_json("RoadElements/Prefabs/" + name + ".template.json")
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


SKIES = {SUNNY: "#87B8E8FF", RAIN: "#8A96A0FF", SNOW: "#D8E4ECFF"}
# The sun's heading: the chase camera looks along +45 degrees, so a sun from behind its left shoulder lights
# every face it sees, each to its own degree, and throws the shadows ahead and to the right.
CAMPAIGN_LIGHT = 20
# Haze from this far out, thicker in bad weather; the chase camera sees 60 to 150 units ahead.
FOG_RANGES = {SUNNY: (110.0, 420.0), RAIN: (70.0, 260.0), SNOW: (80.0, 300.0)}


def level_info(weather, road, area=None):
    fields = {"levelRect": [r(v) for v in area]} if area else {}
    return {"type": "LevelInfo", "fields": dict(fields, **{
        "wather": weather,
        "redChanelSurface": SURFACES[road],
        "greenChanelSurface": surface(GREEN, 0.7, 1.5, "#2E4A1E90"),
        "blueChanelSurface": surface(BLUE, 0.6, 2.0, "#6A5030A0"),
        "alphaChanelSurface": surface(ALPHA, 0.3, 0.8, "#00000000"),
    })}


GRID_LIFT = 0.05  # a car dropped from any higher lands hard enough to shed cubes before the start


def spawn_points(start, yaw):
    """Two abreast behind the start line, staggered, facing along the start run, just clear of the road (the
    start waypoint is half a unit above it)."""
    slots = []
    for i in range(SPAWNS):
        local = (-3.0 if i % 2 == 0 else 3.0, GRID_LIFT - start[1], -8.0 - 6.0 * i)
        slots.append({"name": "SpawnPoint_%d" % (i + 1),
                      "transform": {"position": vec(add(start, rotate(yaw, local))), "rotation": [0, r(yaw), 0]}})
    return {"name": "SpawnPoints", "children": slots}


# Scenes filmed as an old silent picture: their environment runs the camera's grain and scratches with the
# effects setting.
SILENT_PICTURES = {"03-twenty_century"}
# The film's look: grey grain over a sepia picture, a few scratches that jump with each film frame.
FILM_NOISE = {"grainIntensity": 0.22, "grainSize": 2.0, "scratchIntensity": 0.55, "scratchCount": 3,
              "filmFramesPerSecond": 18.0, "flicker": 0.06, "vignette": 0.45, "sepia": "#F0DDB8FF"}


def world_objects(start, yaw, light_angle, sky, weather=SUNNY, look=None, silent=False):
    look = look or dressing_of("", "tarmac")
    sky = look.get("sky", sky)
    camera_at = add(start, rotate(yaw, (0, 6, -60)))
    near, far = FOG_RANGES[weather]
    sun, power = look.get("sun", ("#FFF4E0FF", 0.85))
    camera = [{"type": "Camera", "fields": {"fieldOfView": 60, "nearClipPlane": 0.3, "farClipPlane": 1000,
                                            "clearFlags": 1, "backgroundColor": sky}},
              {"type": "CameraControl"}]
    if silent:
        camera.append({"type": "NoiseAndScratches", "fields": FILM_NOISE})
    return [
        {"name": "RenderSettings", "components": [{"type": "SceneRenderSettings", "fields": {
            "fog": look.get("fog", True), "fogColor": sky, "fogStartDistance": near, "fogEndDistance": far,
            "ambientLight": look.get("ambient", "#6A7078FF")}}]},
        {"name": "Directional Light", "transform": {"rotation": [50, light_angle, 0]},
         "components": [{"type": "Light", "fields": {"type": 0, "color": sun, "intensity": power,
                                                     "shadows": 2}}]},
        {"name": "Main Camera", "tag": "MainCamera",
         "transform": {"position": vec(camera_at), "rotation": [8, r(yaw), 0]},
         "components": camera},
        {"name": "Environment", "components": [{
            "type": "SilentPictureEnvironment" if silent else "Environment",
            "fields": {"floraDecoration": look["flora"]}}]},
        # Wrecked cars shed their voxels into this pool.
        {"name": "VehicleParticleManager", "components": [{"type": "VehicleParticleManager"}]},
        # The marks every skidding car lays, one mesh for the race.
        {"name": "Skidmarks", "components": [{"type": "MeshFilter"},
                                             {"type": "MeshRenderer", "fields": {
                                                 "materials": [{"asset": "Skidmarks", "type": "Material"}],
                                                 "castShadows": False}},
                                             {"type": "Skidmarks"}]},
        {"template": "sounds/SoundPlayer", "name": "SoundPlayer"},
        # The settings' music switch reaches it through the mixer's snapshots.
        {"name": "Music", "components": [{"type": "AudioSource", "fields": {
            "clip": {"asset": "sounds/music_race_loop"}, "loop": True, "playOnAwake": True,
            "outputAudioMixer": {"asset": "sounds/Main"}, "outputAudioMixerGroup": "Master/Music"}}]},
    ]


def race_components():
    """What the race set-up reads on "Level": the controller, the referee and the race level's wiring."""
    return [{"type": "Velmora", "fields": {"environment": {"ref": "Environment", "component": "Environment"}}},
            {"type": "RaceManager"},
            {"type": "LevelRace", "fields": {
                "spawnPoints": [{"ref": "Level/SpawnPoints/SpawnPoint_%d" % (i + 1)} for i in range(SPAWNS)],
                "levelTransform": {"ref": "Level"},
                "graphPath": {"ref": "Level/Path"}}},
            {"type": "ControlController", "fields": dict(
                {root: {"ref": HUD + "/Controls/" + root} for root in ("steeringWheel", "swipe", "touch", "joystick")},
                actions=[{"asset": "Sprites/Actions/action_" + b, "type": "Sprite"} for b in BOOSTERS])}]


HUD = "Level/GameMenu/Panel/RaceHUD"
# The nine action boosters, whose icons the booster button shows.
BOOSTERS = ["BombAction", "ElectricRayAction", "EMPAction", "IceBallAction", "MineAction", "RocketAction",
            "RepairAction", "ShieldAction", "SpeedUpAction"]
STANDINGS_ROWS = 6


def game_menu():
    """The race screens under "GameMenu/Panel", where the menu looks them up, and the scene's fade over them.
    The HUD fills the standings page's rows as the racers finish; they show only with that page, never over the
    race."""
    rows = [{"ref": "Level/GameMenu/Panel/ResultTable/Standings/Row_%d" % (i + 1)} for i in range(STANDINGS_ROWS)]
    screens = [{"template": "templates/RaceScreens/RaceHUD", "name": "RaceHUD",
                "overrides": {".": {"RaceView": {"rows": rows}}}}]
    screens += [{"template": "templates/RaceScreens/" + n, "name": n} for n in ("PausePanel", "NotificationToast")]
    screens += [{"template": "templates/RaceScreens/TutorialToast", "name": "TutorialToast"},
                {"name": "ResultBanner"}]
    screens += [{"template": "templates/RaceScreens/" + n, "name": n} for n in ("ResultProfit", "ResultTable")]
    stretch = {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}
    return node("GameMenu", canvas_components() + [{"type": "GameMenu", "fields": {
        "paparazzoPrefab": {"asset": "templates/RaceScreens/WinnerPaparazzo"}}}],
                [node("Panel", [stretch], screens), overlay()])


def ground_tiles(points, tile="Ground Tile"):
    """The generator's rule: each piece's cell and its eight neighbours, a tile per cell."""
    cells = []
    for x, _, z in points:
        cx, cz = round(x / TILE) * TILE, round(z / TILE) * TILE
        for dx in (-1, 0, 1):
            for dz in (-1, 0, 1):
                cell = (cx + dx * TILE, cz + dz * TILE)
                if cell not in cells:
                    cells.append(cell)
    return [{"template": "RoadElements/Prefabs/" + tile, "name": tile,
             "transform": {"position": [r(x), -0.01, r(z)]}} for x, z in cells]


# ---- quick-race themes ---------------------------------------------------------------------------------

def raised(up, on, down):
    """The weights of a theme's raised stretches: how often one begins, and once up, how the raised road goes
    on or comes back down (only the bridge pieces are drawn up there)."""
    return [("Road Bridge Up", up), ("Road Bridge", on), ("Road Bridge End", down)]


THEMES = [
    # name, piece weights, obstacle chance, weather, road surface, light angle (0..60 keeps the sides the camera
    # sees in the sun), sky
    ("01-beginners", [("Road", 10), ("Road Left", 2), ("Road Right", 2)], 0.15, SUNNY, "tarmac", 10,
     "#87B8E8FF"),
    ("02-derby", [("Road", 6), ("Road Left", 4), ("Road Right", 4)] + raised(1, 2, 2), 0.4, RAIN, "gravel",
     20, "#8A96A0FF"),
    ("03-twenty_century", [("Road", 8), ("Road Left", 3), ("Road Right", 3)] + raised(2, 3, 2), 0.25, SUNNY,
     "tarmac", 0, "#A8C4DCFF"),
    ("04-winter_olympics", [("Road", 8), ("Road Left", 3), ("Road Right", 3)] + raised(1, 2, 2), 0.2, SNOW,
     "snow", 40, "#D8E4ECFF"),
    ("05-paris_dakar", [("Road", 6), ("Road Left", 5), ("Road Right", 5)] + raised(2, 2, 2), 0.35, SUNNY,
     "sand", 30, "#E8D4A8FF"),
]
# Every generated track starts at the origin heading +z: five blank pieces, then the start line.
GENERATED_START = (0.0, 0.5, 5 * LENGTH)


def theme_scene(name, weights, obstacles, weather, road, light_angle, sky):
    generator = {"type": "TrackGenerator", "fields": {
        "_rule": {"factory": {"asset": "RoadElements/Summer"}},
        "_modificatorRule": {"factory": {"asset": "RoadElements/Modificators"},
                             "_frequencies": [{"name": "Ramp", "frequency": 1}, {"name": "Speed Pad", "frequency": 2}]},
        "_obstacleRule": {"factory": {"asset": "RoadElements/Obstacles"}, "_probability": obstacles,
                          "_frequencies": [{"name": "Barrel", "frequency": 2}, {"name": "Cone", "frequency": 1},
                                           {"name": "MineAction", "frequency": 1}]},
        "_frequencies": [{"name": n, "frequency": f} for n, f in weights],
        "_pathBuilder": {"ref": "Level"},
        "_baseContainer": {"ref": "Level/Ground"},
        "_container": {"ref": "Level/Track"},
        "_basePatchPrefab": {"asset": "RoadElements/Prefabs/" + dressing_of(name, road)["tile"]}}}
    level = {"name": "Level",
             "components": [{"type": "PathBuilder"}, generator, level_info(weather, road)] + race_components(),
             "children": [
                 {"name": "Track"},
                 {"name": "Path", "components": [{"type": "GraphPath", "fields": {"Priority": 0}}]},
                 {"name": "Ground"},
                 spawn_points(GENERATED_START, 0.0),
                 game_menu()]}
    return {"objects": [level] + world_objects(GENERATED_START, 0.0, light_angle, sky, weather, dressing_of(name, road),
                                               name in SILENT_PICTURES)}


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
    ("06-river_bend", "SSSS F RR LL RR RR SSS", RAIN, "tarmac"),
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
    ("18-downtown", "SSS RR F LL RR RR SSSS", SUNNY, "tarmac"),
    ("19-railway_yard", "SSSS UBBBBD SS RR SS RR SSSS", RAIN, "gravel"),
    ("20-factory", "SSS LL S RR S LL SS LL SSSS", SUNNY, "gravel"),
    ("21-moon_base", "SSSSS R S R UBD R S R SSSS", SUNNY, "gravel"),
]


def piece_at(name, position, yaw, turn, end, markers, length=LENGTH):
    return {"name": name, "position": position, "yaw": yaw, "turn": turn, "length": length,
            "markers": [add(position, rotate(yaw, m)) for m in markers],
            "centre": [add(position, rotate(yaw, (end[0] * f * f, end[1] * f, end[2] * f))) for f in (0.25, 0.5, 0.75)]}


def lay_run(tokens, position, yaw, first_name=None):
    """Places a run of pieces from a cursor; returns them and the cursor after the last."""
    placed = []
    for i, t in enumerate(tokens):
        if t in CURVE:
            name, turn = CURVE[t]
            a = math.radians(abs(turn))
            radius = LENGTH / a
            end = (math.copysign(radius * (1 - math.cos(a)), turn), 0.0, radius * math.sin(a))
        else:
            name, turn = STRAIGHT[t], 0.0
            end = (0.0, RISE if t == "U" else -RISE if t == "D" else 0.0, LENGTH)
        if i == 0 and first_name:
            name = first_name
        placed.append(piece_at(name, position, yaw, turn, end, piece_markers(name)))
        position = add(position, rotate(yaw, end))
        yaw = yaw + turn
    return placed, position, yaw


# Forks, where the half lap holds an "F": (the main branch's side, -1 the left lane and 1 the right; the main
# branch; the other branch). Both branches leave their lane and come back to it, so they meet at the merge.
FORKS = {
    "06-river_bend": (-1, "LRSRL", "RLSLR"),          # either way round the river's island
    "18-downtown": (1, "RLSSSLR", "LRUBDRL"),         # the avenue, or over the flyover
}


def lay(tokens, fork=None):
    """Places the pieces of a lap: name, position, heading and the world positions of its markers. Each "F" of
    the tokens is a fork (main side, main branch, other branch): a fork piece, the main branch on the main
    side's lane, a merge piece; the other branch is listed in the fork piece's "branch" with its own markers,
    from the fork's lane markers on its side to the merge's."""
    placed, position, yaw = [], (0.0, 0.0, 0.0), 0.0
    i = 0
    for t in tokens:
        if t != "F":
            run, position, yaw = lay_run(t, position, yaw, "Road Start" if i == 0 else None)
            placed += run
            i += 1
            continue
        main_side, main, other = fork
        sides = {main_side: "main", -main_side: "other"}
        fork_piece = piece_at("Road Fork", position, yaw, 0.0, (0.0, 0.0, FORK_LENGTH),
                              piece_markers("Road Fork"), FORK_LENGTH)
        runs, ends = {}, {}
        for side, role in sides.items():
            lane = add(position, rotate(yaw, (side * FORK_OFFSET, 0.0, FORK_LENGTH)))
            runs[role], ends[side], end_yaw = lay_run(main if role == "main" else other, lane, yaw)
            if abs(math.remainder(end_yaw - yaw, 360)) > 1e-6:
                raise SystemExit("a fork's branch does not end in the fork's heading")
        # The merge takes each branch where it ends, on its own side's lane.
        along = rotate(-yaw, tuple(e - p for e, p in zip(ends[main_side], position)))[2]
        join = add(position, rotate(yaw, (0.0, 0.0, along)))
        for side, end in ends.items():
            lane = add(join, rotate(yaw, (side * FORK_OFFSET, 0.0, 0.0)))
            if max(abs(a - b) for a, b in zip(lane, end)) > 1e-6:
                raise SystemExit("a fork's branch ends at %s, not at its lane of the merge %s" % (end, lane))
        merge_piece = piece_at("Road Merge", join, yaw, 0.0, (0.0, 0.0, FORK_LENGTH),
                               piece_markers("Road Merge"), FORK_LENGTH)
        name = {-1: "Left", 1: "Right"}

        def lane_markers(piece, kind, side):
            return [add(piece["position"], rotate(yaw, m)) for m in lane_points(kind, name[side])]
        fork_piece["markers"] += lane_markers(fork_piece, "Road Fork", main_side)
        merge_piece["markers"] = lane_markers(merge_piece, "Road Merge", main_side) + merge_piece["markers"]
        fork_piece["branch"] = {"pieces": runs["other"],
                                "markers": lane_markers(fork_piece, "Road Fork", -main_side)
                                + [m for p in runs["other"] for m in p["markers"]]
                                + lane_markers(merge_piece, "Road Merge", -main_side)}
        placed += [fork_piece] + runs["main"] + [merge_piece]
        position = add(join, rotate(yaw, (0.0, 0.0, FORK_LENGTH)))
    return placed, position, yaw


def lane_points(piece, side):
    """The lane markers of a fork or merge piece on one side ("Left" or "Right"), in driving order."""
    template = contentlib.load_json("RoadElements/Prefabs/" + piece + ".template.json")
    found = {c["name"]: c["transform"]["position"] for c in template["children"] if c["name"].startswith("Lane" + side)}
    return [found["Lane%s_%d" % (side, k)] for k in range(1, len(found) + 1)]


def all_pieces(placed):
    """The lap's pieces and the other branches' pieces."""
    return placed + [q for p in placed if "branch" in p for q in p["branch"]["pieces"]]


def check_circuit(name, placed, end, yaw):
    if max(abs(c) for c in end) > 1e-6 or abs(math.remainder(yaw, 360)) > 1e-6:
        raise SystemExit("%s does not close: ends at %s heading %s" % (name, end, yaw))
    if placed[0]["position"][1] != 0 or any(p["position"][1] < 0 for p in placed):
        raise SystemExit("%s dips below the ground" % name)
    n = len(placed)
    pieces = all_pieces(placed)
    # Pieces that join each other: along the lap, and along each other branch from its fork to its merge.
    joined = {(i, (i + 1) % n) for i in range(n)}
    for i, p in enumerate(placed):
        if "branch" in p:
            chain = [i] + [pieces.index(q) for q in p["branch"]["pieces"]]
            chain.append(next(k for k in range(i + 1, n) if placed[k]["name"] == "Road Merge"))
            joined |= set(zip(chain, chain[1:]))
    for i in range(len(pieces)):
        for j in range(i + 1, len(pieces)):
            if (i, j) in joined or (j, i) in joined:
                continue
            for a in pieces[i]["centre"]:
                for b in pieces[j]["centre"]:
                    if abs(a[1] - b[1]) < RISE and math.hypot(a[0] - b[0], a[2] - b[2]) < WIDTH + 4:
                        raise SystemExit("%s: pieces %d and %d overlap" % (name, i, j))
    for p in placed[-3:]:
        if p["name"] != "Road" or p["yaw"] % 360 != 0:
            raise SystemExit("%s: the grid needs three straight pieces before the line" % name)


# ---- things on the lap: lessons, pads, caps and hazards ---------------------------------------------------

FLAT = ("Road", "Road Left", "Road Right")
HALF_WIDTH = WIDTH / 2
# The grid runs back over the last pieces; nothing is placed there or on the start piece.
GRID_PIECES = 4


def on_piece(p, f, lateral, height=0.0):
    """World position and heading at share f along a flat piece, `lateral` units right of its centre line."""
    turn = p["turn"]
    if turn:
        radius = LENGTH / math.radians(abs(turn))
        a = math.radians(abs(turn)) * f
        local = (math.copysign(radius * (1 - math.cos(a)), turn), 0.0, radius * math.sin(a))
    else:
        local = (0.0, 0.0, LENGTH * f)
    heading = p["yaw"] + turn * f
    return add(add(p["position"], rotate(p["yaw"], local)), rotate(heading, (lateral, height, 0.0))), heading


def put(template, name, p, f, lateral, turn_by=0.0, **node):
    point, heading = on_piece(p, f, lateral)
    return dict({"template": template, "name": name,
                 "transform": {"position": vec(point), "rotation": [0, r((heading + turn_by) % 360), 0]}}, **node)


def free_pieces(placed, taken, straight=False):
    return [i for i in range(2, len(placed) - GRID_PIECES)
            if placed[i]["name"] in FLAT and i not in taken and (not straight or placed[i]["turn"] == 0)]


def spread(candidates, count, n):
    """`count` of the candidate pieces, each the nearest to one of evenly spaced points round the lap."""
    picks = []
    for k in range(count):
        left = [c for c in candidates if c not in picks]
        if not left:
            break
        picks.append(min(left, key=lambda c: abs(c - (k + 0.5) * n / count)))
    return picks


# The tutorial lap's lessons, by piece: the booster lesson comes right after a row of pick-up pads.
LESSONS = [(1, "InputTutorial"), (3, "NitroTutorial"), (7, "CrashTutorial"), (11, "RepairTutorial"),
           (14, "BoosterActionTutorial")]
LESSON_PICKUP_PIECES = (12, 13)
CONTROLS = {"ref": "Level", "component": "ControlController"}


def tutorials(placed):
    lessons = []
    for index, kind in LESSONS:
        point, heading = on_piece(placed[index], 0.5, 0.0)
        fields = {"_inputController": CONTROLS} if kind in ("InputTutorial", "BoosterActionTutorial") else {}
        lessons.append({"name": kind, "transform": {"position": vec(point), "rotation": [0, r(heading % 360), 0]},
                        "components": [{"type": "BoxCollider", "fields": {
                                           "isTrigger": True, "center": [0, 2, 0], "size": [WIDTH, 4, 2]}},
                                       {"type": kind, "fields": fields}]})
    return {"name": "Tutorials", "children": lessons}


PAD = "templates/Boosters/"


def boosters(name, placed, taken):
    """Rows of action pads, speed-up and repair pads and one lane of caps, spread round the lap."""
    items = []
    if name == "01-tutorial":
        # Two rows of three abreast cover the road: the opponents ahead spend a row as they pass, and the
        # other has recharged by the time the player comes, so the lesson after them finds a booster to fire.
        for piece in LESSON_PICKUP_PIECES:
            items += [put(PAD + "BoosterAction", "BoosterAction", placed[piece], 0.5, x) for x in (-4, 0, 4)]
    n = len(placed)
    picks = spread(free_pieces(placed, taken), 6, n)
    roles = ["action", "speed", "caps", "action", "repair", "speed"]
    for k, (i, role) in enumerate(zip(picks, roles)):
        side = 3.0 if k % 2 == 0 else -3.0
        p = placed[i]
        if role == "action":
            items += [put(PAD + "BoosterAction", "BoosterAction", p, 0.5, x) for x in (-3, 3)]
        elif role == "speed":
            items.append(put(PAD + "BoosterSpeedUp", "BoosterSpeedUp", p, 0.5, side))
        elif role == "repair":
            items.append(put(PAD + "BoosterRepair", "BoosterRepair", p, 0.5, side))
        else:
            items += [put(PAD + "CollectableCap", "CollectableCap", p, f, side) for f in (0.1, 0.3, 0.5, 0.7, 0.9)]
        taken.add(i)
    if name != "01-tutorial":
        # A slow-down pad and an oil slick in one lane each; the other lane drives round them.
        for k, i in enumerate(spread(free_pieces(placed, taken), 2, n)):
            kind = "BoosterSpeedDown" if k == 0 else "OilSlick"
            items.append(put(PAD + kind, kind, placed[i], 0.5, -3.0 if k == 0 else 3.0))
            taken.add(i)
    return {"name": "Boosters", "children": items}


HAZARD = "templates/Hazards/"
# A blade's centre stands this far inside the road edge: with its reach of 1.6 it cuts into the outer lane.
SAW_INSET = 1.2
SNOW_TRACKS = {"12-frozen_lake", "13-pine_forest", "14-ice_cave", "15-snow_pass", "16-glacier"}
# The rail oval, 120 x 60, lies across the far straight of the railway yard, well clear of the grid; its trains
# start off the road.
RAILWAY_AT = {"19-railway_yard": (91.0, 0.0, 170.0)}


def railway_pieces(placed, at):
    """The pieces the oval passes over or near, kept clear of pads and crates."""
    near = []
    for i, p in enumerate(placed):
        for c in p["centre"]:
            dx, dz = (c[0] - at[0]) / 60.0, (c[2] - at[2]) / 30.0
            if abs(math.hypot(dx, dz) - 1) < 0.5:
                near.append(i)
                break
    return near


def factory_hazards(placed, taken):
    """The factory's machines: the barrier and bumps across a straight leave a way through; the blades, the rail
    and the piston stand so that they reach the lane next to them and leave the other one clear."""
    items = []
    n = len(placed)
    straights = spread(free_pieces(placed, taken, straight=True), 2, n)
    for i, kind in zip(straights, ("Barrier", "SpeedBumps")):
        items.append(put(HAZARD + kind, kind, placed[i], 0.5, 0.0))
        taken.add(i)
    beside = spread(free_pieces(placed, taken), 6, n)
    layout = [
        ("SawBlade", 0.5, HALF_WIDTH - SAW_INSET, 0.0),     # spins in the outer lane
        ("Saw", 0.1, -(HALF_WIDTH - SAW_INSET), 0.0),       # its rail runs along the lane by the edge
        ("Piston", 0.5, -(HALF_WIDTH + 4.0), 90.0),         # the ram strokes out into the outer lane
        ("Propeller", 0.5, HALF_WIDTH + 3.0, -90.0),        # blows across the road towards itself
        ("RocketLauncher", 0.5, HALF_WIDTH + 5.0, 0.0),
        ("SawBlade", 0.5, -(HALF_WIDTH - SAW_INSET), 0.0),
    ]
    for i, (kind, f, lateral, turn_by) in zip(beside, layout):
        items.append(put(HAZARD + kind, kind, placed[i], f, lateral, turn_by))
        taken.add(i)
    return items


def hazards(name, placed, taken):
    """The track's machines, placed before the pads so these keep clear of them."""
    items = []
    if name in RAILWAY_AT:
        at = RAILWAY_AT[name]
        items.append({"template": HAZARD + "Railway", "name": "Railway", "transform": {"position": vec(at)}})
        taken.update(railway_pieces(placed, at))
    if name == "20-factory":
        items += factory_hazards(placed, taken)
    return items


def breakables(name, placed, taken):
    """Crates, or snowmen on the snow tracks, at the road's edge, where a car cutting a corner smashes them."""
    items = []
    kind = "Snowman" if name in SNOW_TRACKS else "Crate"
    count = 5 if name in SNOW_TRACKS else 3
    for k, i in enumerate(spread(free_pieces(placed, taken), count, len(placed))):
        side = HALF_WIDTH - 1.5 if k % 2 == 0 else -(HALF_WIDTH - 1.5)
        items.append(put(HAZARD + kind, kind, placed[i], 0.5, side))
    return items


def graph(placed):
    """The lap's waypoints in driving order, each leading to the next and the last back to the start, then each
    other branch's: its fork waypoint leads to the main branch first and to the other second, and the other
    branch's last leads to its merge waypoint."""
    lap = [m for p in placed for m in p["markers"]]
    following = {k: [k % len(lap) + 1] for k in range(1, len(lap) + 1)}
    # Each piece's first waypoint number; a fork's is its fork waypoint, a merge's last its merge waypoint.
    first, count = [], 0
    for p in placed:
        first.append(count + 1)
        count += len(p["markers"])
    points = list(lap)
    for i, p in enumerate(placed):
        if "branch" not in p:
            continue
        m = next(k for k in range(i + 1, len(placed)) if placed[k]["name"] == "Road Merge")
        merge = first[m] + len(placed[m]["markers"]) - 1
        begin = len(points) + 1
        points += p["branch"]["markers"]
        following[first[i]].append(begin)
        for k in range(begin, len(points)):
            following[k] = [k + 1]
        following[len(points)] = [merge]
    nodes = []
    for k, m in enumerate(points, start=1):
        fields = {"NextWaypoints": [{"ref": "Level/Path/Waypoint_%d" % n} for n in following[k]]}
        if k == 1:
            fields["IsStart"] = True
        nodes.append({"name": "Waypoint_%d" % k, "transform": {"position": vec(m)},
                      "components": [{"type": "Waypoint", "fields": fields}]})
    return nodes


def campaign_scene(name, half, weather, road):
    tokens = half.replace(" ", "") * 2
    placed, end, yaw = lay(tokens, FORKS.get(name))
    check_circuit(name, placed, end, yaw)

    pieces = [{"template": "RoadElements/Prefabs/" + p["name"], "name": p["name"],
               "transform": {"position": vec(p["position"]), "rotation": [0, r(p["yaw"] % 360), 0]}}
              for p in all_pieces(placed)]
    waypoints = graph(placed)
    start = placed[0]["markers"][0]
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
                 {"name": "Ground", "children": ground_tiles([p["position"] for p in all_pieces(placed)],
                                                             dressing_of(name, road)["tile"])},
                 spawn_points(start, 0.0),
                 minimap_place(placed),
                 game_menu()]}
    taken = {i for i, _ in LESSONS} | set(LESSON_PICKUP_PIECES) if name == "01-tutorial" else set()
    if name == "01-tutorial":
        level["children"].append(tutorials(placed))
    machines = hazards(name, placed, taken)
    level["children"].append(boosters(name, placed, taken))
    level["children"].append({"name": "Hazards", "children": machines + breakables(name, placed, taken)})
    objects = [level] + world_objects(start, 0.0, CAMPAIGN_LIGHT, SKIES[weather], weather, dressing_of(name, road))
    view = scenery(name, placed, area)
    if view:
        objects.append({"name": "Scenery", "children": view})
    return {"objects": objects}


# ---- scenery beside the road ------------------------------------------------------------------------------

def road_line(p, steps=8):
    """Points along a piece's road: its centre line, or both lanes of a fork or merge piece."""
    if p["name"] in ("Road Fork", "Road Merge"):
        return [add(p["position"], rotate(p["yaw"], (x, 0.0, z)))
                for side in (-1, 1) for x, z in fork_lane(side, p["name"] == "Road Merge")]
    return [on_piece(p, k / steps, 0.0)[0] for k in range(steps + 1)]


def scenery(name, placed, area):
    pieces = all_pieces(placed)
    samples = [(q[0], q[2]) for p in pieces for q in road_line(p)]
    frames = []
    for p in pieces:
        if p["name"] not in ("Road Fork", "Road Merge"):
            point, heading = on_piece(p, 0.5, 0.0)
            frames.append(((point[0], point[2]), heading))
    forks = []
    for i, p in enumerate(placed):
        if "branch" in p:
            merge = next(q for q in placed[i + 1:] if q["name"] == "Road Merge")
            length = math.hypot(merge["position"][0] - p["position"][0], merge["position"][2] - p["position"][2])
            forks.append(((p["position"][0], p["position"][2]), p["yaw"], length + FORK_LENGTH))
    return track_scenery.scenery(name, frames, samples, area, forks)


# ---- track pictures: the results' share card shows "Cups/<season>/<thumbnail>" ----------------------------

THUMB = 256
THUMB_MARGIN = 16


def thumbnail_frame(placed):
    """The road's centre lines sampled, and the ground the picture covers: its centre and the side of the
    square, in world units."""
    points = [q for p in all_pieces(placed) for q in road_line(p)]
    xs, zs = [q[0] for q in points], [q[2] for q in points]
    span = max(max(xs) - min(xs), max(zs) - min(zs)) + 2 * WIDTH
    cx, cz = (max(xs) + min(xs)) / 2, (max(zs) + min(zs)) / 2
    return points, cx, cz, span * THUMB / (THUMB - 2 * THUMB_MARGIN)


def minimap_place(placed):
    """The mini-map's area: a square lying on the ground under the track's picture, drawn by nobody. The HUD
    reads car positions in its plane (its local x and y are east and north)."""
    _, cx, cz, side = thumbnail_frame(placed)
    size = side / 10.0  # the plane mesh is 10 units across
    return {"name": "MiniMapPlace", "transform": {"position": [r(cx), 0.0, r(cz)], "rotation": [90, 0, 0],
                                                  "scale": [r(size), r(size), r(size)]},
            "components": [{"type": "MeshFilter", "fields": {"mesh": {"asset": "RoadElements/Meshes/Ground Tile",
                                                                      "type": "Mesh"}}},
                           {"type": "MeshRenderer", "enabled": False}]}


def thumbnail(name, half, road):
    """The lap seen from above, north up, on its ground colour, the start line in white."""
    placed, _, _ = lay(half.replace(" ", "") * 2, FORKS.get(name))
    points, cx, cz, side = thumbnail_frame(placed)
    scale = THUMB / side
    rows = [[dressing_of(name, road)["thumb"]] * THUMB for _ in range(THUMB)]

    def dot(x, z, radius, colour):
        u, v = THUMB / 2 + (x - cx) * scale, THUMB / 2 - (z - cz) * scale
        for j in range(int(v - radius), int(v + radius) + 1):
            for i in range(int(u - radius), int(u + radius) + 1):
                if 0 <= i < THUMB and 0 <= j < THUMB and (i - u) ** 2 + (j - v) ** 2 <= radius * radius:
                    rows[j][i] = colour

    radius = max(2.0, WIDTH / 2 * scale)
    for q in points:
        dot(q[0], q[2], radius + 1, (200, 60, 50))
    for q in points:
        dot(q[0], q[2], radius, (94, 96, 102))
    for x in (-4, -2, 0, 2, 4):
        dot(x, 0.0, 2.0, (255, 255, 255))
    return png(rows)


def main():
    db = contentlib.load_json("DB.json")
    wanted = [t["scene_name"] for c in db["compaings"] for cup in c["cups"] for t in cup["tracks"]]
    layouts = {name: (half, weather, road) for name, half, weather, road in TRACKS}
    missing = [n for n in wanted if n not in layouts]
    if missing:
        raise SystemExit("no layout for " + ", ".join(missing))
    # The skid marks take their colours, see-through, from the marks' vertices.
    contentlib.write_json("Skidmarks.material.json", {"shader": "Transparent", "colors": {"_Color": "#FFFFFFFF"}})
    track_scenery.write_assets()
    for theme in THEMES:
        write(theme[0], theme_scene(*theme))
    for name in wanted:
        write(name, campaign_scene(name, *layouts[name]))
    for compaing in db["compaings"]:
        for cup in compaing["cups"]:
            for track in cup["tracks"]:
                half, _, road = layouts[track["scene_name"]]
                contentlib.write_bytes("Cups/%s/%s.png" % (cup["name"], track["thumbnail_image"]),
                                       thumbnail(track["scene_name"], half, road))


if __name__ == "__main__":
    contentlib.start(__doc__)
    main()
    contentlib.finish()
