#!/usr/bin/env python3
"""Writes the car templates content/Cars/<name>.template.json, their garage models
content/Cars/ForGarage/<name>.template.json and their debris templates from the voxel shapes below. Run from
anywhere; the output is committed and loaded by the game like any template.
With --check it writes nothing and lists the committed files that differ from what it would write.

A shape is built on the body grid of 8 (x, left to right) x 6 (y, up) x 10 (z, back to front) cells of half a
unit; every cube sits at its cell centre 0.5 + 0.5k in the space of "Body_vis".
Every cube adds to the car's weight, its mass in the race and its share of the garage's weight bar, which is
scaled for 55 (the heaviest car there); the bigger bodies are hollow where no one looks.
"""
import json
import sys

import contentlib

X, Y, Z = 8, 6, 10
NEIGHBOURS = ((1, 0, 0), (-1, 0, 0), (0, 1, 0), (0, -1, 0), (0, 0, 1), (0, 0, -1))

RGB = {
    "Red": "#DB2924", "White": "#F2F2F2", "Black": "#1F1F21", "Yellow": "#FAD129", "Blue": "#2E61DB",
    "Green": "#38B347", "Orange": "#FA851F", "Silver": "#B3B8BF", "Brown": "#85542E", "Pink": "#F58CB3",
    "Cyan": "#4DCCE6", "Violet": "#8C4DCC", "DarkGreen": "#1F662E", "Lime": "#99E633",
}
CUBE_MESH = "Vehicles/Meshes/Cube"
WHEEL_MESH = "Vehicles/Meshes/Wheel"


def looks(mesh, colour):
    """The mesh and the colour material an object is drawn with."""
    return [{"type": "MeshFilter", "fields": {"mesh": {"asset": mesh, "type": "Mesh"}}},
            {"type": "MeshRenderer", "fields": {"materials": [{"asset": "Vehicles/Materials/" + colour, "type": "Material"}]}}]


COLOURS = {
    "R": "Red", "W": "White", "K": "Black", "Y": "Yellow", "B": "Blue", "G": "Green", "O": "Orange",
    "S": "Silver", "N": "Brown", "P": "Pink", "C": "Cyan", "V": "Violet", "D": "DarkGreen", "L": "Lime",
}


class Shape:
    def __init__(self):
        self.cells = {}

    def box(self, x0, x1, y0, y1, z0, z1, c):
        """Fills the cells x0..x1, y0..y1, z0..z1 (inclusive) with colour key c."""
        for x in range(x0, x1 + 1):
            for y in range(y0, y1 + 1):
                for z in range(z0, z1 + 1):
                    if not (0 <= x < X and 0 <= y < Y and 0 <= z < Z):
                        raise ValueError(f"cell {(x, y, z)} is outside the grid")
                    self.cells[(x, y, z)] = c
        return self

    def mirror_box(self, x0, x1, y0, y1, z0, z1, c):
        """A box and its mirror image across the car's middle."""
        self.box(x0, x1, y0, y1, z0, z1, c)
        return self.box(X - 1 - x1, X - 1 - x0, y0, y1, z0, z1, c)

    def clear(self, x0, x1, y0, y1, z0, z1):
        for k in [k for k in self.cells if x0 <= k[0] <= x1 and y0 <= k[1] <= y1 and z0 <= k[2] <= z1]:
            del self.cells[k]
        return self

    def mirror_clear(self, x0, x1, y0, y1, z0, z1):
        self.clear(x0, x1, y0, y1, z0, z1)
        return self.clear(X - 1 - x1, X - 1 - x0, y0, y1, z0, z1)

    def hollow(self, underside=True):
        """Drops the cubes no one sees: those that touch no air open to the outside. Every cube weighs, and a
        filled block would make the body far heavier than it looks. With underside False the road side counts as
        unseen, so a floor keeps only its rim."""
        low = -1 if underside else 0
        air, todo = set(), [(-1, Y, -1)]
        while todo:
            p = todo.pop()
            if p in air or p in self.cells or not (-1 <= p[0] <= X and low <= p[1] <= Y and -1 <= p[2] <= Z):
                continue
            air.add(p)
            todo += [(p[0] + dx, p[1] + dy, p[2] + dz) for dx, dy, dz in NEIGHBOURS]
        self.cells = {k: c for k, c in self.cells.items()
                      if any((k[0] + dx, k[1] + dy, k[2] + dz) in air for dx, dy, dz in NEIGHBOURS)}
        return self

    def wheel_arches(self, rear=(1, 2), front=(7, 8)):
        """Opens the lowest row of the body's sides over the rear and front wheels (z ranges, inclusive)."""
        for z0, z1 in (rear, front):
            self.mirror_clear(1, 1, 0, 0, z0, z1)
        return self


def formula(body, nose, wing):
    s = Shape()
    s.box(3, 4, 0, 0, 0, 9, body)          # floor
    s.box(3, 4, 1, 1, 1, 8, body)          # tub
    s.box(3, 4, 1, 1, 9, 9, nose)          # nose tip
    s.box(1, 6, 0, 0, 3, 5, body)          # side pods
    s.box(3, 4, 2, 2, 1, 3, body)          # engine cover
    s.box(1, 6, 2, 2, 0, 0, wing)          # rear wing
    s.box(3, 4, 1, 1, 0, 0, wing)
    s.box(1, 6, 0, 0, 9, 9, wing)          # front wing
    return s


def SHAPES():
    cars = {}
    cars["FormulaOne"] = formula("R", "W", "K")
    cars["FormulaTwo"] = formula("B", "Y", "K")
    retro = Shape().box(3, 4, 0, 1, 0, 9, "D").box(2, 5, 0, 0, 2, 7, "D").box(3, 4, 2, 2, 0, 2, "D")
    retro.box(3, 4, 1, 1, 9, 9, "Y")       # cigar nose with a yellow grille
    cars["FormulaRetro"] = retro
    bug = Shape().box(1, 6, 0, 0, 1, 8, "Y").box(1, 6, 1, 1, 1, 8, "Y").box(2, 5, 2, 2, 2, 7, "Y")
    bug.box(3, 4, 3, 3, 3, 6, "Y").box(2, 5, 2, 2, 6, 6, "C")     # round roof and windscreen
    bug.mirror_box(1, 1, 1, 1, 8, 8, "W")                        # headlamps
    bug.hollow().wheel_arches()
    cars["BugCar"] = bug
    hand = Shape().box(1, 6, 0, 0, 1, 8, "N").mirror_box(1, 1, 1, 1, 1, 8, "N")
    hand.box(2, 5, 1, 1, 1, 1, "N").box(2, 5, 1, 1, 8, 8, "N")   # open wooden deck
    hand.box(3, 4, 1, 2, 4, 5, "K").box(1, 6, 3, 3, 4, 5, "K")   # see-saw pump handle
    cars["Handcart"] = hand
    duck = Shape().box(1, 6, 0, 1, 1, 7, "Y").box(2, 5, 2, 2, 0, 5, "Y")   # body and raised tail
    duck.box(2, 5, 2, 4, 6, 8, "Y").box(3, 4, 3, 3, 9, 9, "O")            # head and beak
    duck.mirror_box(2, 2, 4, 4, 8, 8, "K")                                 # eyes
    duck.hollow(underside=False).wheel_arches((1, 1), (7, 7))
    cars["BathroomDuck"] = duck
    tractor = Shape().box(2, 5, 0, 1, 6, 9, "G").box(3, 4, 2, 2, 6, 9, "G").box(3, 4, 0, 1, 3, 5, "G")  # bonnet
    tractor.mirror_box(1, 1, 0, 1, 0, 2, "G").box(2, 5, 0, 0, 0, 1, "G").box(2, 5, 0, 2, 2, 2, "G")  # mudguards, dash
    tractor.mirror_box(2, 2, 1, 3, 0, 0, "G").mirror_box(2, 2, 3, 3, 2, 2, "G").box(2, 5, 4, 4, 0, 2, "K")  # cab posts
    tractor.box(5, 5, 3, 5, 8, 8, "K")     # exhaust stack
    tractor.hollow(underside=False)
    cars["Tractor"] = tractor
    buggy = Shape().box(1, 6, 0, 0, 0, 9, "O").mirror_box(1, 1, 1, 3, 2, 2, "K").mirror_box(1, 1, 1, 3, 7, 7, "K")
    buggy.box(1, 6, 3, 3, 2, 7, "K").clear(2, 5, 3, 3, 3, 6).box(2, 5, 1, 1, 3, 5, "O")   # roll cage
    cars["Buggy"] = buggy
    wrecker = Shape().box(1, 6, 0, 1, 0, 9, "O").box(2, 5, 2, 3, 7, 8, "O").box(2, 5, 3, 3, 7, 8, "C")
    wrecker.box(3, 4, 2, 4, 2, 2, "S").box(3, 4, 4, 4, 0, 1, "S").box(3, 4, 2, 3, 0, 0, "K")   # crane and hook
    wrecker.hollow(underside=False).wheel_arches()
    cars["Wrecker"] = wrecker
    cart = Shape().box(1, 6, 0, 0, 0, 9, "L").box(3, 4, 1, 1, 2, 4, "K").box(3, 4, 2, 2, 2, 2, "K")
    cart.box(2, 5, 1, 1, 9, 9, "L").box(3, 4, 1, 2, 6, 6, "S")                             # bumper, wheel post
    cars["Cart"] = cart
    sidecar = Shape().box(1, 2, 0, 2, 1, 8, "K").box(1, 2, 3, 3, 7, 8, "S")               # motorcycle
    sidecar.box(4, 6, 0, 1, 2, 7, "R").box(5, 6, 2, 2, 6, 7, "R")                            # the car beside it
    cars["Sidecar"] = sidecar
    bob = Shape().box(2, 5, 0, 1, 0, 9, "B").box(3, 4, 2, 2, 7, 9, "B").box(2, 5, 0, 0, 9, 9, "W")
    bob.clear(3, 4, 1, 1, 1, 6).box(3, 4, 0, 0, 1, 6, "K")                                   # open crew tub
    cars["Bobsleigh"] = bob
    bigfoot = Shape().box(1, 6, 3, 3, 1, 8, "V").box(1, 6, 4, 4, 2, 7, "V")                  # body over bumpers
    bigfoot.box(2, 5, 5, 5, 2, 5, "V").box(2, 5, 5, 5, 6, 6, "C")
    bigfoot.box(3, 4, 2, 2, 1, 8, "K").hollow()                                              # chassis on tall legs
    bigfoot.mirror_clear(1, 1, 3, 3, 1, 1).mirror_clear(1, 1, 3, 3, 8, 8)                    # round bumper ends
    cars["BigFoot"] = bigfoot
    scooter = Shape().box(2, 5, 0, 1, 1, 6, "C").box(3, 4, 2, 2, 1, 4, "K").box(3, 4, 2, 3, 6, 6, "S")
    scooter.mirror_box(1, 2, 0, 0, 7, 9, "S")                                                # front skis
    cars["SnowScooter"] = scooter
    police = Shape().box(1, 6, 0, 1, 0, 9, "W").box(2, 5, 2, 3, 2, 7, "K").box(2, 5, 3, 3, 3, 6, "C")
    police.box(3, 4, 4, 4, 4, 5, "K").box(2, 3, 5, 5, 4, 5, "R").box(4, 5, 5, 5, 4, 5, "B")   # roof bar
    police.hollow(underside=False).wheel_arches()
    cars["Police"] = police
    moto = Shape().box(3, 4, 0, 1, 1, 8, "R").box(3, 4, 2, 2, 2, 6, "K").box(3, 4, 2, 3, 8, 8, "S")
    moto.box(2, 5, 3, 3, 8, 8, "S")                                                          # handlebar
    cars["Motorcycle"] = moto
    truck = Shape().box(2, 5, 1, 4, 0, 6, "S").mirror_clear(2, 2, 1, 1, 0, 6).mirror_clear(2, 2, 4, 4, 0, 6)  # tank
    truck.box(2, 5, 0, 2, 7, 9, "B").box(2, 5, 3, 3, 8, 9, "C").box(2, 5, 3, 3, 7, 7, "B")   # cab
    truck.box(1, 6, 0, 0, 9, 9, "S").box(1, 6, 1, 1, 0, 0, "S").hollow(underside=False)      # bumpers
    cars["Truck"] = truck
    truck1 = Shape().box(1, 6, 0, 1, 0, 5, "N").mirror_box(1, 1, 2, 2, 0, 5, "N").box(1, 6, 2, 2, 0, 0, "N")
    truck1.box(1, 6, 0, 1, 6, 9, "R").box(2, 5, 2, 3, 7, 8, "R").box(2, 5, 3, 3, 7, 8, "C")   # pick-up
    truck1.hollow(underside=False).wheel_arches(rear=(1, 5))                                 # the bed rides high
    cars["Truck1"] = truck1
    carriage = Shape().box(2, 5, 0, 4, 0, 5, "V").box(2, 5, 5, 5, 1, 4, "Y").box(2, 5, 2, 3, 2, 3, "C")  # windows
    carriage.mirror_box(2, 2, 1, 1, 6, 9, "N").mirror_box(1, 1, 3, 3, 5, 5, "Y")           # shafts and lanterns
    carriage.hollow(underside=False)
    cars["Carriage"] = carriage
    horse = Shape().mirror_box(2, 2, 0, 1, 2, 2, "N").mirror_box(2, 2, 0, 1, 6, 6, "N")      # legs
    horse.box(2, 5, 2, 3, 1, 7, "N").box(3, 4, 4, 5, 7, 9, "N").box(3, 4, 3, 3, 0, 0, "K")    # barrel, head, tail
    cars["TrojanHorse"] = horse
    moonb = Shape().box(1, 6, 0, 0, 0, 9, "S").box(2, 5, 1, 1, 3, 6, "W").box(3, 4, 2, 3, 1, 1, "S")
    moonb.box(2, 5, 4, 4, 1, 1, "Y")                                                         # antenna dish
    cars["MoonBuggy"] = moonb
    rover = Shape().box(1, 6, 1, 2, 1, 8, "W").box(2, 5, 3, 3, 2, 6, "Y").box(3, 4, 4, 5, 7, 7, "S")
    rover.box(1, 6, 0, 0, 1, 8, "K").hollow(underside=False)                                  # cameras mast
    cars["MoonRover"] = rover
    saucer = Shape().box(0, 7, 1, 1, 1, 8, "S").box(1, 6, 1, 1, 0, 9, "S").box(2, 5, 0, 0, 2, 7, "S")
    saucer.box(2, 5, 2, 2, 2, 7, "C").box(3, 4, 3, 3, 3, 6, "C").hollow()                     # glass dome
    cars["FlyingSaucer"] = saucer
    maxi = Shape().box(1, 6, 0, 1, 0, 9, "P").box(2, 5, 2, 3, 2, 7, "P").box(2, 5, 3, 3, 3, 6, "C")
    maxi.box(3, 4, 4, 4, 3, 6, "C")                                                          # domed glass roof
    maxi.mirror_box(0, 0, 1, 1, 1, 2, "P").mirror_box(0, 0, 1, 1, 7, 8, "P")                 # wheel flares
    maxi.hollow(underside=False).wheel_arches()
    cars["MaximumCar"] = maxi
    mini = Shape().box(3, 4, 0, 1, 3, 6, "L").box(3, 4, 2, 2, 4, 5, "C")
    cars["MinimumCar"] = mini
    return cars


# Wheels per car: (x, y, z) in car space and the wheel's scale; cars that slide or hover have none.
def wheels(name):
    none = {"Bobsleigh", "FlyingSaucer", "SnowScooter", "Handcart", "TrojanHorse"}
    if name in none:
        return []
    if name in ("Motorcycle",):
        return [((0, 0.4, 1.6), 0.8), ((0, 0.4, -1.6), 0.8)]
    if name == "Sidecar":
        return [((-0.75, 0.4, 1.6), 0.8), ((-0.75, 0.4, -1.6), 0.8), ((1.4, 0.35, 0.0), 0.7)]
    if name == "BigFoot":
        return [((sx * 1.9, 0.9, sz * 1.5), 1.8) for sz in (1, -1) for sx in (-1, 1)]
    if name == "Tractor":
        return [((-2.0, 0.45, 1.9), 0.9), ((2.0, 0.45, 1.9), 0.9), ((-2.3, 0.8, -1.5), 1.6), ((2.3, 0.8, -1.5), 1.6)]
    if name == "MinimumCar":
        return [((sx * 0.7, 0.25, sz * 0.6), 0.5) for sz in (1, -1) for sx in (-1, 1)]
    if name == "MaximumCar":
        return [((sx * 2.2, 0.6, sz * 1.8), 1.2) for sz in (1, -1) for sx in (-1, 1)]
    size = 1.0 if name in ("Truck", "Truck1", "Wrecker") else 0.8
    return [((sx * 2.0, size / 2, sz * 1.7), size) for sz in (1, -1) for sx in (-1, 1)]


DRIVER = ["DriverBody", "DriverHead"]
DRIVERLESS = {"FlyingSaucer", "TrojanHorse", "MoonRover"}
# Cube bodies that move their own parts; every other car has the plain DestructibleVehicle.
BODY = {"Tractor": "TractorController", "Cart": "CartController", "Carriage": "CarriageController",
        "FlyingSaucer": "FlyingSaucerController", "SnowScooter": "SnowScooterController",
        "BigFoot": "BigFootController", "Bobsleigh": "BobsleighController"}
SNOW = {"SnowScooter", "BigFoot", "Bobsleigh"}
# Bodies that bob or jolt their driver move it as one piece, head and all.
WHOLE_DRIVER = {"Tractor", "Cart", "Carriage"}
# Bodies of rubber, on tall springs or in low gravity, that squash and hop on every knock.
SPRINGY = {"BathroomDuck", "BigFoot", "MoonBuggy", "MoonRover"}
# Cars that run on a caterpillar track: the belt under the rear of the body and its wheels, (centre, size).
TRACKED = {"SnowScooter": ((0, 0.28, -0.9), (1.4, 0.56, 2.4))}
BELT_MESH = "Vehicles/Meshes/TrackBelt"
BELT_TREAD = 0.3  # world units along the belt for one repeat of its texture
# Two-wheelers keep their wheels, fork and passenger under "Body", held in place by their own component.
TWO_WHEELERS = {"Motorcycle": "MotorcycleController", "Sidecar": "SidecarController"}


def vec(v):
    return [round(float(a), 4) for a in v]


def clip(name):
    return {"asset": "sounds/" + name, "type": "AudioClip"}


def node(name, position=(0, 0, 0), scale=None, components=None, children=None, tag=None, layer=None, rotation=None):
    n = {"name": name, "transform": {"position": vec(position)}}
    if rotation is not None:
        n["transform"]["rotation"] = vec(rotation)
    if scale is not None:
        n["transform"]["scale"] = vec(scale)
    if tag:
        n["tag"] = tag
    if layer is not None:
        n["layer"] = layer
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def car_template(name, shape):
    xs = [k[0] for k in shape.cells]; ys = [k[1] for k in shape.cells]; zs = [k[2] for k in shape.cells]
    # "Body_vis" is placed so that the grid's middle lies on the car's axis, its floor just above the road.
    vis_offset = (-2.25, 0.3, -2.75)
    lo = [vis_offset[0] + 0.5 * min(xs) + 0.25, vis_offset[1] + 0.5 * min(ys) + 0.25, vis_offset[2] + 0.5 * min(zs) + 0.25]
    hi = [vis_offset[0] + 0.5 * max(xs) + 0.75, vis_offset[1] + 0.5 * max(ys) + 0.75, vis_offset[2] + 0.5 * max(zs) + 0.75]
    lo[1] = 0.0  # the collider reaches the road, where the ground probe starts from
    size = [h - l for h, l in zip(hi, lo)]
    centre = [(h + l) / 2 for h, l in zip(hi, lo)]
    cubes = [node("Cube" + COLOURS[c], (0.5 + 0.5 * x, 0.5 + 0.5 * y, 0.5 + 0.5 * z), components=looks(CUBE_MESH, COLOURS[c]))
             for (x, y, z), c in sorted(shape.cells.items(), key=lambda kv: (kv[0][1], kv[0][2], kv[0][0]))]
    top = hi[1]
    if name in DRIVERLESS:
        avatar = []
    elif name in WHOLE_DRIVER:
        avatar = [node("DriverBody", (0, top - 0.1, -0.2), components=looks(CUBE_MESH, "Blue"),
                       children=[node("Head", (0, 0.45, 0), components=looks(CUBE_MESH, "Pink"))])]
        if name == "Carriage":  # the passenger rides behind the coachman
            avatar.append(node("PassengerBody", (0, top - 0.1, -1.4), components=looks(CUBE_MESH, "Violet"),
                               children=[node("Head", (0, 0.45, 0), components=looks(CUBE_MESH, "Pink"))]))
    else:
        avatar = [
            node("DriverBody", (0, top - 0.1, -0.2), components=looks(CUBE_MESH, "Blue")),
            node("DriverHead", (0, top + 0.35, -0.2), components=looks(CUBE_MESH, "Pink")),
        ]
    ws = wheels(name)
    # The cylinder stands on its axis; a quarter turn about z makes it roll along z.
    if name in TWO_WHEELERS:
        names = ["WheelFront", "WheelBackLeft", "WheelBackRight"]
    else:
        names = ["Wheel" + str(i) for i in range(len(ws))]
    # The wheel turns about its own x (rolling) and y (steering); the tyre inside lies on that axle.
    wheel_nodes = [node(names[i], p, (s * 0.4, s, s),
                        children=[node("Tyre", rotation=(0, 0, 90), components=looks(WHEEL_MESH, "Black"))])
                   for i, (p, s) in enumerate(ws)]
    wheel_root = name + ("/Body/" if name in TWO_WHEELERS else "/Suspension/")
    view_wheels = [{"radius": round(s / 2, 3), "isDriveWheel": p[2] > 0, "_transform": {"ref": wheel_root + names[i]}}
                   for i, (p, s) in enumerate(ws)]
    radius = sum(s for _, s in ws) / len(ws) / 2 if ws else 0.5
    emitters = [node("SkidLeft", (lo[0] + 0.3, 0, lo[2] + 0.4)), node("SkidRight", (hi[0] - 0.3, 0, lo[2] + 0.4))]
    body_fields = {"wheelType": "Wheel"}
    if name in SNOW:
        body_fields["snowParticles"] = {"ref": name + "/SnowParticles"}
    body_children = [
        node("Body_vis", vis_offset, children=cubes),
        node("Avatar", children=avatar),
        node("Shadow", (0, 0.02, 0)),
        node("Spotlights", (0, 0.6, hi[2])),
        node("Backlights", (0, 0.6, lo[2])),
    ]
    if name in TRACKED:
        (tx, ty, tz), (sx, sy, sz) = TRACKED[name]
        rollers = [node("Roller%d" % k, (0, 0, z), (sx * 0.5, sy * 0.8, sy * 0.8),
                        children=[node("Tyre", rotation=(0, 0, 90), components=looks(WHEEL_MESH, "Silver"))])
                   for k, z in enumerate((-sz * 0.35, 0.0, sz * 0.35))]
        body_children.append(node("Track", (tx, ty, tz), components=[
            {"type": "MeshFilter", "fields": {"mesh": {"asset": BELT_MESH, "type": "Mesh"}}},
            {"type": "MeshRenderer", "fields": {"materials": [{"asset": "Vehicles/Materials/TrackBelt",
                                                               "type": "Material"}]}},
            {"type": "TrackController", "fields": {"car": {"ref": name, "component": "Car"}}}], children=rollers))
    if name in TWO_WHEELERS:
        body_children += wheel_nodes + [node("Fork", (0, 1.2, 1.4), (0.3, 1.2, 0.3), components=looks(CUBE_MESH, "Silver"))]
        if name == "Sidecar":
            body_children.append(node("Avatar_2", (1.4, top - 0.1, 0.0), components=looks(CUBE_MESH, "Violet")))
        wheel_nodes = []
    body = node("Body", children=body_children,
                components=[{"type": BODY.get(name, "DestructibleVehicle"), "fields": body_fields}])
    extra = []
    if name in SNOW:
        extra.append(node("SnowParticles", (0, 0.1, lo[2]), components=[{"type": "ParticleSystem", "fields": {
            "startLifetime": 0.6, "startSpeed": 2, "startSize": 0.3, "startColor": "#F2F2F2FF", "maxParticles": 60,
            "emissionRate": 40, "shapeRadius": 0.4, "gravityModifier": 0.3, "endSizeMultiplier": 2}}]))
    components = [
        {"type": "Rigidbody", "fields": {"mass": 20}},
        # The body rests on the road it probes; without a slick surface it would brake on it.
        {"type": "BoxCollider", "fields": {"center": vec(centre), "size": vec(size),
                                           "material": {"asset": "Vehicles/CarBody", "type": "PhysicMaterial"}}},
        {"type": "Car", "fields": {"suspensionDist": round(max(radius, 0.5), 3), "curSkidmarkColor": [0.1, 0.1, 0.1, 0.6],
                                   "curSkidmarksMinVelocity": 0.5}},
        # Puts a car that left the road or stalled back on the track.
        {"type": "ReturnToRace"},
        # Wheels, tilt and sounds; it also hands the car the road surface its grip is eased towards.
        {"type": "CarView", "fields": {
            "isMotocycle": name in TWO_WHEELERS, "_wheels": view_wheels,
            "_audioMixer": {"asset": "sounds/Main", "type": "AudioMixer"},
            "engineSoundClip": clip("engine_loop"),
            "lowHitSoundClips": [clip("hit_light_1"), clip("hit_light_2")],
            "hardHitSoundClips": [clip("hit_heavy"), clip("explosion")],
            "boosterActionSoundClip": clip("pickup"), "boosterOilSoundClip": clip("oil_splat"),
            "boosterSpeedDownSoundClip": clip("slow_down"), "boosterSpeedUpSoundClip": clip("nitro_whoosh"),
            "restoreSoundClip": clip("repair"), "restoreFullSoundClip": clip("restore_full")}},
    ]
    if name in TWO_WHEELERS:
        components.append({"type": TWO_WHEELERS[name], "fields": {"clearence": 0}})
    if name in SPRINGY:
        # The body squashes and springs back, hopping a little, on every knock.
        components.append({"type": "ElasticCollisionModifier"})
    return node(name, tag="Car", layer=0, components=components, children=[
        body,
        node("Suspension", children=wheel_nodes),
        node("SkidmarksTransform", children=emitters),
        node("HitSound", components=[{"type": "AudioSource", "fields": {"spatialBlend": 1}}]),
        node("Trigger", components=[{"type": "BoxCollider", "fields": {
            "isTrigger": True, "center": vec(centre), "size": vec([s + 0.4 for s in size])}}]),
    ] + extra)


# What only a racing car needs: driving, physics, sounds, triggers and skid marks.
RACE_ONLY_CHILDREN = {"SkidmarksTransform", "HitSound", "Trigger", "SnowParticles"}


def garage_template(name, shape):
    """The car as the garage stand, the prize wheel and the feedback stand show it: the racing car's body, driver
    and wheels, nothing that drives. Its body is a plain DestructibleVehicle, whose weight the weight bar reads;
    the wheels stay under "Suspension" so that weight is the racing car's."""
    car = car_template(name, shape)
    children = [c for c in car["children"] if c["name"] not in RACE_ONLY_CHILDREN]
    for child in children:
        if child["name"] == "Body":
            child["components"] = [{"type": "DestructibleVehicle", "fields": {"wheelType": "Wheel"}}]
            # A caterpillar track stands still on the stand: its belt turns with a racing car only.
            for part in child.get("children", []):
                if part["name"] == "Track":
                    part["components"] = [c for c in part["components"] if c["type"] != "TrackController"]
    return node(name, children=children)


def debris(name, size, cube, mesh, colour):
    comps = [{"type": "Rigidbody", "fields": {"mass": 0.45 if cube else 1.0}},
             {"type": "BoxCollider", "fields": {"size": vec(size)}}] + looks(mesh, colour)
    if cube:
        comps.append({"type": "ParticleRigidController"})
    return node(name, components=comps)


def dumps(value, depth=0):
    """JSON with one line for every value that fits, so a cube is one line."""
    flat = json.dumps(value)
    if len(flat) + 2 * depth <= 110 or not isinstance(value, (dict, list)):
        return flat
    pad, inner = "  " * depth, "  " * (depth + 1)
    if isinstance(value, dict):
        items = [f"{inner}{json.dumps(k)}: {dumps(v, depth + 1)}" for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    return "[\n" + ",\n".join(inner + dumps(v, depth + 1) for v in value) + "\n" + pad + "]"


def half_cube():
    """A cube of half a unit, each face's triangles turning their front the way its normal points."""
    def cross(a, b):
        return [a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]]
    verts, normals, uv, tris = [], [], [], []
    for n in ([1, 0, 0], [-1, 0, 0], [0, 1, 0], [0, -1, 0], [0, 0, 1], [0, 0, -1]):
        up = [0, 0, 1] if abs(n[1]) > 0.5 else [0, 1, 0]
        right = cross(up, [-a for a in n])
        c = [a * 0.25 for a in n]
        u = [a * 0.25 for a in right]
        w = [a * 0.25 for a in up]
        base = len(verts)
        for su, sw, t in ((-1, -1, [0, 0]), (-1, 1, [0, 1]), (1, 1, [1, 1]), (1, -1, [1, 0])):
            verts.append([c[i] + su * u[i] + sw * w[i] for i in range(3)])
            normals.append(n)
            uv.append(t)
        for a, b, d in ((0, 1, 2), (0, 2, 3)):
            pa, pb, pd = verts[base + a], verts[base + b], verts[base + d]
            face = cross([pb[i] - pa[i] for i in range(3)], [pd[i] - pa[i] for i in range(3)])
            if sum(face[i] * n[i] for i in range(3)) < 0:
                b, d = d, b
            tris += [base + a, base + b, base + d]
    return {"vertices": verts, "normals": normals, "uv": uv, "triangles": tris}


def belt_mesh(size):
    """The track's belt: a box whose long faces carry the tread texture along the car, so shifting the texture
    moves the belt."""
    hx, hy, hz = (a / 2 for a in size)
    repeats = size[2] / BELT_TREAD
    verts, normals, uv, tris = [], [], [], []

    def face(corners, n, along):
        base = len(verts)
        for p, t in zip(corners, ((0, 0), (along, 0), (along, 1), (0, 1))):
            verts.append([round(c, 4) for c in p])
            normals.append(n)
            uv.append([round(t[0], 4), t[1]])
        for a, b, c in ((0, 1, 2), (0, 2, 3)):
            pa, pb, pc = (corners[k] for k in (a, b, c))
            u = [pb[i] - pa[i] for i in range(3)]
            w = [pc[i] - pa[i] for i in range(3)]
            cross = [u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]]
            # The same turning order as the cube's faces: front where the normal points.
            if sum(cross[i] * n[i] for i in range(3)) < 0:
                b, c = c, b
            tris.extend([base + a, base + b, base + c])

    face([(-hx, hy, -hz), (-hx, hy, hz), (hx, hy, hz), (hx, hy, -hz)], [0, 1, 0], repeats)
    face([(-hx, -hy, -hz), (hx, -hy, -hz), (hx, -hy, hz), (-hx, -hy, hz)], [0, -1, 0], repeats)
    face([(hx, -hy, -hz), (hx, hy, -hz), (hx, hy, hz), (hx, -hy, hz)], [1, 0, 0], repeats)
    face([(-hx, -hy, -hz), (-hx, -hy, hz), (-hx, hy, hz), (-hx, hy, -hz)], [-1, 0, 0], repeats)
    face([(-hx, -hy, hz), (hx, -hy, hz), (hx, hy, hz), (-hx, hy, hz)], [0, 0, 1], 1)
    face([(-hx, -hy, -hz), (-hx, hy, -hz), (hx, hy, -hz), (hx, -hy, -hz)], [0, 0, -1], 1)
    return {"vertices": verts, "normals": normals, "uv": uv, "triangles": tris}


def belt_texture():
    """Dark rubber with a lighter cleat across it: one repeat of the tread."""
    rows = []
    for y in range(16):
        row = []
        for x in range(32):
            cleat = 10 <= x < 16
            edge = y in (0, 15)
            row.append((70, 72, 78) if cleat else (38, 40, 44) if not edge else (28, 29, 32))
        rows.append(row)
    return contentlib.png(rows)


def write_file(path, doc):
    contentlib.write_json(path, doc, dumps(doc) + "\n")


def write(path, doc):
    write_file(path + ".template.json", doc)


def main():
    cars = SHAPES()
    if len(cars) != 25:
        sys.exit(f"expected 25 cars, have {len(cars)}")
    used = set()
    for name, shape in cars.items():
        write("Cars/" + name, car_template(name, shape))
        write("Cars/ForGarage/" + name, garage_template(name, shape))
        used.update(shape.cells.values())
    for key in sorted(used):
        write("Vehicles/Cube" + COLOURS[key], debris("Cube" + COLOURS[key], (0.5, 0.5, 0.5), True, CUBE_MESH, COLOURS[key]))
    write("Vehicles/DriverBody", debris("DriverBody", (0.5, 0.5, 0.5), False, CUBE_MESH, "Blue"))
    write("Vehicles/DriverHead", debris("DriverHead", (0.5, 0.5, 0.5), False, CUBE_MESH, "Pink"))
    write("Vehicles/PassengerBody", debris("PassengerBody", (0.5, 0.5, 0.5), False, CUBE_MESH, "Violet"))
    write("Suspensions/Wheel", debris("Wheel", (0.4, 1.0, 1.0), False, WHEEL_MESH, "Black"))
    for colour, html in RGB.items():
        write_file("Vehicles/Materials/" + colour + ".material.json", contentlib.material(html + "FF"))
    write_file("Vehicles/CarBody.physicmaterial.json",
               {"dynamicFriction": 0, "staticFriction": 0, "bounciness": 0, "frictionCombine": "Minimum"})
    write_file(CUBE_MESH + ".mesh.json", half_cube())
    write_file(WHEEL_MESH + ".mesh.json", {"primitive": "Cylinder"})
    for (_, size) in TRACKED.values():
        write_file(BELT_MESH + ".mesh.json", belt_mesh(size))
    contentlib.write_bytes("Vehicles/TrackBelt.png", belt_texture())
    write_file("Vehicles/Materials/TrackBelt.material.json",
               {"shader": "Standard", "colors": {"_Color": "#FFFFFFFF"},
                "textures": {"_MainTex": {"texture": "Vehicles/TrackBelt"}}})
    print(f"{len(cars)} cars, {len(used)} cube colours")


if __name__ == "__main__":
    contentlib.start(__doc__)
    main()
    contentlib.finish()
