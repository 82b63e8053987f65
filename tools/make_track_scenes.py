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


# The ground around the road, by road surface.
GROUND_TILES = {"tarmac": "Ground Tile", "gravel": "Ground Tile", "sand": "Ground Tile Sand",
                "snow": "Ground Tile Snow"}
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


# The road pieces' flora set by road surface; summer keeps the pieces' own trees.
FLORA_SETS = {"tarmac": "Summer", "gravel": "Summer", "sand": "Desert", "snow": "Winter"}


def world_objects(start, yaw, light_angle, sky, weather=SUNNY, road="tarmac"):
    camera_at = add(start, rotate(yaw, (0, 6, -60)))
    near, far = FOG_RANGES[weather]
    return [
        {"name": "RenderSettings", "components": [{"type": "SceneRenderSettings", "fields": {
            "fog": True, "fogColor": sky, "fogStartDistance": near, "fogEndDistance": far,
            "ambientLight": "#6A7078FF"}}]},
        {"name": "Directional Light", "transform": {"rotation": [50, light_angle, 0]},
         "components": [{"type": "Light", "fields": {"type": 0, "color": "#FFF4E0FF", "intensity": 0.85,
                                                     "shadows": 2}}]},
        {"name": "Main Camera", "tag": "MainCamera",
         "transform": {"position": vec(camera_at), "rotation": [8, r(yaw), 0]},
         "components": [{"type": "Camera", "fields": {"fieldOfView": 60, "nearClipPlane": 0.3,
                                                      "farClipPlane": 1000, "clearFlags": 1,
                                                      "backgroundColor": sky}},
                        {"type": "CameraControl"}]},
        {"name": "Environment", "components": [{"type": "Environment", "fields": {
            "floraDecoration": FLORA_SETS[road]}}]},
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

THEMES = [
    # name, piece weights, obstacle chance, weather, road surface, light angle (0..60 keeps the sides the camera
    # sees in the sun), sky
    ("01-beginners", [("Road", 10), ("Road Left", 2), ("Road Right", 2)], 0.15, SUNNY, "tarmac", 10,
     "#87B8E8FF"),
    ("02-derby", [("Road", 6), ("Road Left", 4), ("Road Right", 4), ("Road Bridge Up", 1)], 0.4, RAIN, "gravel",
     20, "#8A96A0FF"),
    ("03-twenty_century", [("Road", 8), ("Road Left", 3), ("Road Right", 3), ("Road Bridge Up", 2)], 0.25, SUNNY,
     "tarmac", 0, "#A8C4DCFF"),
    ("04-winter_olympics", [("Road", 8), ("Road Left", 3), ("Road Right", 3), ("Road Bridge Up", 1)], 0.2, SNOW,
     "snow", 40, "#D8E4ECFF"),
    ("05-paris_dakar", [("Road", 6), ("Road Left", 5), ("Road Right", 5), ("Road Bridge Up", 2)], 0.35, SUNNY,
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
        "_basePatchPrefab": {"asset": "RoadElements/Prefabs/" + GROUND_TILES[road]}}}
    level = {"name": "Level",
             "components": [{"type": "PathBuilder"}, generator, level_info(weather, road)] + race_components(),
             "children": [
                 {"name": "Track"},
                 {"name": "Path", "components": [{"type": "GraphPath", "fields": {"Priority": 0}}]},
                 {"name": "Ground"},
                 spawn_points(GENERATED_START, 0.0),
                 game_menu()]}
    return {"objects": [level] + world_objects(GENERATED_START, 0.0, light_angle, sky, weather, road)}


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
        placed.append({"name": name, "position": position, "yaw": yaw, "turn": turn, "markers": markers,
                       "centre": centre})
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
                 {"name": "Ground", "children": ground_tiles([p["position"] for p in placed], GROUND_TILES[road])},
                 spawn_points(start, 0.0),
                 minimap_place(placed),
                 game_menu()]}
    taken = {i for i, _ in LESSONS} | set(LESSON_PICKUP_PIECES) if name == "01-tutorial" else set()
    if name == "01-tutorial":
        level["children"].append(tutorials(placed))
    machines = hazards(name, placed, taken)
    level["children"].append(boosters(name, placed, taken))
    level["children"].append({"name": "Hazards", "children": machines + breakables(name, placed, taken)})
    return {"objects": [level] + world_objects(start, 0.0, CAMPAIGN_LIGHT, SKIES[weather], weather, road)}


# ---- track pictures: the results' share card shows "Cups/<season>/<thumbnail>" ----------------------------

THUMB = 256
THUMB_MARGIN = 16
THUMB_GROUND = {"tarmac": (111, 168, 79), "gravel": (140, 150, 90), "sand": (216, 190, 134),
                "snow": (210, 220, 228)}


def thumbnail_frame(placed):
    """The lap's centre line sampled, and the ground the picture covers: its centre and the side of the square,
    in world units."""
    points = [on_piece(p, k / 8.0, 0.0)[0] for p in placed for k in range(8)]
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


def thumbnail(half, road):
    """The lap seen from above, north up, on its ground colour, the start line in white."""
    placed, _, _ = lay(half.replace(" ", "") * 2)
    points, cx, cz, side = thumbnail_frame(placed)
    scale = THUMB / side
    rows = [[THUMB_GROUND[road]] * THUMB for _ in range(THUMB)]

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
    for theme in THEMES:
        write(theme[0], theme_scene(*theme))
    for name in wanted:
        write(name, campaign_scene(name, *layouts[name]))
    for compaing in db["compaings"]:
        for cup in compaing["cups"]:
            for track in cup["tracks"]:
                half, _, road = layouts[track["scene_name"]]
                contentlib.write_bytes("Cups/%s/%s.png" % (cup["name"], track["thumbnail_image"]),
                                       thumbnail(half, road))


if __name__ == "__main__":
    contentlib.start(__doc__)
    main()
    contentlib.finish()
