"""What the content generators in tools/ share: where they write, how a file is written or checked, PNG encoding,
and the small builders of scene objects (UI nodes, rect transforms, labels, buttons, cameras, materials).

Every generator takes the same options:
    --out DIR         write under DIR instead of content/ (inputs are read from DIR when it has them, else content/)
    --check           write nothing; list the files that differ from what is in the output folder, exit 1 if any
    --registry FILE   check every scene and template written against the component types that
                      `velmora --write-registry FILE` lists: an unknown type or field, or a child, component or
                      reference a type declares it needs and the document lacks, fails the generator
                      (default: $VELMORA_REGISTRY when set)
    --allow-problems FILE  known problems that do not fail it, as `velmora --check-content` reads them
Call start() first and finish() last:
    contentlib.start(__doc__)
    contentlib.write_json("scenes/Garage.json", scene)
    contentlib.finish()
"""
import argparse
import json
import os
import re
import struct
import sys
import zlib

CONTENT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content"))


class _Run:
    out = CONTENT
    check = False
    stale = []
    registry = None
    problems = []
    allowed = []


def start(description=None, argv=None):
    """Reads the common options; returns the parsed namespace."""
    parser = argparse.ArgumentParser(description=description, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", default=CONTENT, help="content folder to write (default: content/)")
    parser.add_argument("--check", action="store_true",
                        help="write nothing; exit 1 when a file differs from what this makes")
    parser.add_argument("--registry", default=os.environ.get("VELMORA_REGISTRY"),
                        help="component registry written by `velmora --write-registry` to check documents against")
    parser.add_argument("--allow-problems", help="file of known problems, \"<line, * for any text> | <reason>\"")
    options = parser.parse_args(sys.argv[1:] if argv is None else argv)
    _Run.out = os.path.abspath(options.out)
    _Run.check = options.check
    _Run.stale = []
    _Run.problems = []
    _Run.registry = None
    if options.registry:
        with open(options.registry, encoding="utf-8") as f:
            _Run.registry = Registry(json.load(f))
    _Run.allowed = read_allowed(options.allow_problems) if options.allow_problems else []
    return options


def read_allowed(path):
    """The patterns of an allow-list: '*' stands for any text, nothing else is special."""
    patterns = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if line and not line.startswith("#") and " | " in line:
                pattern = line.rsplit(" | ", 1)[0]
                patterns.append(re.compile(".*".join(re.escape(part) for part in pattern.split("*")) + r"\Z"))
    return patterns


def out_path(path):
    return os.path.join(_Run.out, path)


def source(path):
    """Where to read an input: a file this run's output folder already holds (written by an earlier generator),
    else the committed one."""
    made = out_path(path)
    return made if os.path.exists(made) else os.path.join(CONTENT, path)


def load_json(path):
    with open(source(path), encoding="utf-8") as f:
        return json.load(f)


def write_bytes(path, data):
    full = out_path(path)
    if _Run.check:
        try:
            with open(full, "rb") as f:
                if f.read() == data:
                    return
        except OSError:
            pass
        _Run.stale.append(path)
        return
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "wb") as f:
        f.write(data)


def write_text(path, text):
    write_bytes(path, text.encode("utf-8"))


def write_json(path, document, text=None):
    """Writes a document in the layout every scene, template and data file uses (one-space indent, a closing
    newline) unless its own `text` is given; scenes and templates are checked against the registry first."""
    if _Run.registry is not None:
        _Run.problems += [p for p in _Run.registry.check(path, document)
                          if not any(a.match(p) for a in _Run.allowed)]
    write_text(path, text if text is not None else json.dumps(document, indent=1) + "\n")


def finish():
    """Ends the run: lists what does not keep the registry's contract and, in --check mode, what is out of date;
    exits 1 when there is either."""
    if _Run.problems:
        print("\n".join(_Run.problems), file=sys.stderr)
    if _Run.stale:
        print("out of date:\n  " + "\n  ".join(_Run.stale))
    if _Run.problems or _Run.stale:
        sys.exit(1)


# ---- the contract with the game's code ----------------------------------------------------------------

TEMPLATE_EXTENSION = ".template.json"


class Registry:
    """The component types the game registers, with their fields and what each needs of the objects around it
    (children by path, components on them and on its own object, reference fields that must be set). Checks
    the components written in a document; those of a template instance are checked in the template's file."""

    def __init__(self, data):
        self.types = data["components"]

    def is_a(self, type_name, wanted):
        info = self.types.get(type_name)
        return type_name == wanted or (info is not None and wanted in info["bases"])

    def check(self, path, document):
        if path.endswith(TEMPLATE_EXTENSION):
            roots = [document]
        elif path.startswith("scenes/") and path.endswith(".json"):
            roots = document.get("objects", [])
        else:
            return []
        self.path = path
        self.problems = []
        self.roots = [self.expand(r) for r in roots]
        for root in self.roots:
            self.walk(root, root["name"])
        return self.problems

    def expand(self, node):
        """A node with its template's children and components merged in, marked as not written here."""
        if "template" not in node:
            return {"name": node.get("name", "GameObject"), "written": node.get("components", []),
                    "components": node.get("components", []),
                    "children": [self.expand(c) for c in node.get("children", [])]}
        template_path = node["template"] + TEMPLATE_EXTENSION
        try:
            template = self.expand(load_json(template_path))
        except OSError:
            self.problems.append("%s: no template '%s'" % (self.path, node["template"]))
            template = {"name": node["template"].split("/")[-1], "components": [], "children": []}
        own = [self.expand(c) for c in node.get("children", [])]
        return {"name": node.get("name", template["name"]), "written": node.get("components", []),
                "components": template["components"] + node.get("components", []),
                "children": template["children"] + own}

    def find(self, node, path):
        for name in path.split("/"):
            node = next((c for c in node["children"] if c["name"] == name), None)
            if node is None:
                return None
        return node

    def find_ref(self, ref):
        names = ref.split("/")
        root = next((r for r in self.roots if r["name"] == names[0]), None)
        return root if root is None or len(names) == 1 else self.find(root, "/".join(names[1:]))

    def carries(self, node, type_name):
        return any(self.is_a(c.get("type"), type_name) for c in node["components"])

    def walk(self, node, where):
        for component in node["written"]:
            self.check_component(node, where, component)
        for child in node["children"]:
            self.walk(child, where + "/" + child["name"])

    def check_component(self, node, where, component):
        type_name = component.get("type")
        info = self.types.get(type_name)
        at = "%s: %s: %s" % (self.path, where, type_name)
        if info is None:
            self.problems.append("%s: unknown component type" % at)
            return
        if info["abstract"]:
            self.problems.append("%s: the type is abstract" % at)
        fields = component.get("fields", {})
        for field in fields:
            if field not in info["fields"]:
                self.problems.append("%s.%s: unknown field" % (at, field))
        for field in info["requiredFields"]:
            if not fields.get(field):
                self.problems.append("%s.%s: must name an object, and it is not set" % (at, field))
        for need in info["requiredComponents"]:
            if not self.carries(node, need):
                self.problems.append("%s: needs a %s on its own object, which has none" % (at, need))
        for child in info["children"]:
            if child["optional"]:
                continue
            start, what = node, "its child '%s'" % child["path"]
            if child["field"]:
                ref = fields.get(child["field"])
                start = self.find_ref(ref["ref"]) if isinstance(ref, dict) and "ref" in ref else None
                if start is None:
                    continue  # an unset field is reported once, above
                what = "the child '%s' of its field '%s'" % (child["path"], child["field"])
            found = self.find(start, child["path"])
            if found is None:
                self.problems.append("%s: needs %s, which is missing" % (at, what))
            elif child["component"] and not self.carries(found, child["component"]):
                self.problems.append("%s: needs a %s on %s, which has none" % (at, child["component"], what))


# ---- pictures ------------------------------------------------------------------------------------------

def png(rows):
    """An 8-bit PNG from rows of RGB or RGBA tuples (all rows one length)."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    colour_type = 6 if len(rows[0][0]) == 4 else 2
    raw = b"".join(b"\0" + bytes(c for p in row for c in p) for row in rows)
    header = struct.pack(">IIBBBBB", len(rows[0]), len(rows), 8, colour_type, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def inside_polygon(points, u, v):
    """Whether the point (u, v) lies inside the polygon of (x, y) corners (even-odd rule)."""
    hit = False
    for k in range(len(points)):
        (ax, ay), (bx, by) = points[k], points[k - 1]
        if (ay > v) != (by > v) and u < (bx - ax) * (v - ay) / (by - ay) + ax:
            hit = not hit
    return hit


# ---- UI objects ----------------------------------------------------------------------------------------

PANEL = "#22364CF2"
BUTTON = "#2B3E52FF"
ACCENT = "#FFD23FFF"
GREEN = "#3DBE6BFF"
WHITE = "#FFFFFFFF"
GREY = "#B8C4D0FF"


def rect(amin=(0.5, 0.5), amax=None, pos=(0, 0), size=(100, 100), pivot=None):
    """A rect transform; anchorMax defaults to anchorMin (a fixed-size box around one anchor)."""
    f = {"anchorMin": list(amin), "anchorMax": list(amax or amin), "anchoredPosition": list(pos),
         "sizeDelta": list(size)}
    if pivot:
        f["pivot"] = list(pivot)
    return {"type": "RectTransform", "fields": f}


def full():
    """A rect transform that fills its parent."""
    return rect((0, 0), (1, 1), (0, 0), (0, 0))


def node(name, comps, children=None, active=True):
    n = {"name": name, "components": comps}
    if not active:
        n["active"] = False
    if children:
        n["children"] = children
    return n


def ref(path, component=None):
    """A reference to an object of the same file by its path, or to one of its components."""
    r = {"ref": path}
    if component:
        r["component"] = component
    return r


def image(color, raycast=True, sprite=None):
    """An image; `sprite` names a picture under Sprites/ ("Menus/Coin")."""
    f = {"color": color}
    if not raycast:
        f["raycastTarget"] = False
    if sprite:
        f["sprite"] = {"asset": "Sprites/" + sprite, "type": "Sprite"}
    return {"type": "Image", "fields": f}


def picture(name, r, sprite, active=True):
    """A picture under Sprites/ shown in its own colours, never in the way of a tap."""
    return node(name, [r, image(WHITE, False, sprite)], active=active)


def text(value="", size=40, color=WHITE, align=4, key=None, fit=False):
    """A text component, and its localiser when a locale key is given. With `fit` the text shrinks (down to two
    fifths of its size) until every word fits its box whole."""
    fields = {"text": value, "fontSize": size, "alignment": align, "color": color}
    if fit:
        fields.update({"resizeTextForBestFit": True, "resizeTextMinSize": max(12, size * 2 // 5),
                       "resizeTextMaxSize": size})
    comps = [{"type": "Text", "fields": fields}]
    if key:
        comps.append({"type": "TextLocalizer", "fields": {"LocaleKey": key}})
    return comps


def label(name="Label", value="", size=40, color=WHITE, align=4, key=None, r=None, fit=False):
    return node(name, [r or full()] + text(value, size, color, align, key, fit))


def fitted_label(*args, **kwargs):
    """A label that shrinks to fit its box: the seven languages' words differ in length threefold."""
    return label(*args, fit=True, **kwargs)


def on_click(target, handler):
    return {"type": "Button", "fields": {"onClick": [{"target": {"ref": target}, "handler": handler}]}}


def button(name, r, handler, target, color=BUTTON, children=None, active=True, extra=None):
    return node(name, [r, image(color), on_click(target, handler)] + (extra or []), children, active)


def plain_button(name, r, color=BUTTON, children=None, active=True):
    return node(name, [r, image(color), {"type": "Button"}], children, active)


def canvas_components():
    """A screen canvas laid out for 1920 x 1080 that scales with the window's height."""
    return [{"type": "RectTransform"}, {"type": "Canvas"},
            {"type": "CanvasScaler", "fields": {"uiScaleMode": 1, "referenceResolution": [1920, 1080],
                                                "matchWidthOrHeight": 1}}]


def canvas(name, children, comps=None):
    return node(name, canvas_components() + (comps or []), children)


def overlay():
    """The scene's full-screen fade, authored opaque and on top of everything."""
    return node("ScreenOverlay", [full(), image("#000000FF"), {"type": "ScreenOverlay"}])


# ---- scene objects -------------------------------------------------------------------------------------

def camera_component(colour="#2E4A66FF"):
    return {"type": "Camera", "fields": {"fieldOfView": 40, "nearClipPlane": 0.3, "farClipPlane": 200,
                                         "clearFlags": 1, "backgroundColor": colour}}


def light_component():
    return {"type": "Light", "fields": {"type": 0, "color": "#FFF4E0FF", "intensity": 1.0}}


def sound_player(children=None):
    """The scene's sound effects, an instance of the shared template."""
    n = {"template": "sounds/SoundPlayer", "name": "SoundPlayer"}
    if children:
        n["children"] = children
    return n


def material(colour):
    """A plain coloured material."""
    return {"shader": "Standard", "colors": {"_Color": colour}}


def snapshot_camera(name, position=(0, 0, 0), rotation=(0, 0, 0), fov=30, far=200, children=None):
    """One camera of a share-picture rig: switched off until the rig picks it, drawn only into the picture."""
    cam = {"type": "Camera", "fields": {"fieldOfView": fov, "nearClipPlane": 0.3, "farClipPlane": far,
                                        "clearFlags": 1, "backgroundColor": "#2E4A66FF", "depth": 10}}
    return node(name, [cam], children, active=False) | {
        "transform": {"position": list(position), "rotation": list(rotation)}}


CUBE = {"asset": "Vehicles/Meshes/Cube", "type": "Mesh"}
CYLINDER = {"asset": "Vehicles/Meshes/Wheel", "type": "Mesh"}


def box(name, position, scale, mat, mesh=CUBE, rotation=None, extra=None, active=True):
    """A drawn mesh: the half-unit cube of the car bodies, or the cylinder (radius 0.5, height 2)."""
    t = {"position": position, "scale": scale}
    if rotation:
        t["rotation"] = rotation
    n = {"name": name, "transform": t,
         "components": [{"type": "MeshFilter", "fields": {"mesh": mesh}},
                        {"type": "MeshRenderer", "fields": {"materials": [{"asset": mat}]}}] + (extra or [])}
    if not active:
        n["active"] = False
    return n


def debug_overlays():
    """The frame-rate and statistics overlays on a canvas above every other. Put it first in a scene with a
    scene controller, which switches both off when it is created (the debug console's switches bring them back)."""
    return node("DebugCanvas", [{"type": "RectTransform"}, {"type": "Canvas", "fields": {"sortingOrder": 100}},
                                canvas_components()[2]], [
        node("FPSDisplay", [rect((0, 1), pos=(110, -150), size=(200, 50)),
                            {"type": "Text", "fields": {"text": "", "fontSize": 34, "alignment": 3, "color": WHITE,
                                                        "raycastTarget": False}},
                            {"type": "FPSDisplay"}]),
        node("Stats", [rect((0, 1), pos=(210, -210), size=(400, 40), pivot=(0.5, 1)),
                       {"type": "VerticalLayoutGroup", "fields": {"childControlWidth": True, "childControlHeight": False,
                                                                  "childForceExpandWidth": True,
                                                                  "childForceExpandHeight": False}},
                       {"type": "Stats", "fields": {"showCommonInfo": True}}], [
            node("ItemRenderer", [rect(size=(400, 36))], [
                node("Text", [full(), {"type": "Text", "fields": {"text": "", "fontSize": 26, "alignment": 3,
                                                                  "color": WHITE, "raycastTarget": False}}])])]),
    ])
