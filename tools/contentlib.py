"""What the content generators in tools/ share: where they write, how a file is written or checked, PNG encoding,
and the small builders of scene objects (UI nodes, rect transforms, labels, buttons, cameras, materials).

Every generator takes the same options:
    --out DIR         write under DIR instead of content/ (inputs are read from DIR when it has them, else content/)
    --check           write nothing; list the files that differ from what is in the output folder, exit 1 if any
Call start() first and finish() last:
    contentlib.start(__doc__)
    contentlib.write_json("scenes/Garage.json", scene)
    contentlib.finish()
"""
import argparse
import json
import os
import struct
import sys
import zlib

CONTENT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content"))


class _Run:
    out = CONTENT
    check = False
    stale = []


def start(description=None, argv=None):
    """Reads the common options; returns the parsed namespace."""
    parser = argparse.ArgumentParser(description=description, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", default=CONTENT, help="content folder to write (default: content/)")
    parser.add_argument("--check", action="store_true",
                        help="write nothing; exit 1 when a file differs from what this makes")
    options = parser.parse_args(sys.argv[1:] if argv is None else argv)
    _Run.out = os.path.abspath(options.out)
    _Run.check = options.check
    _Run.stale = []
    return options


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


def write_json(path, document):
    """The layout every scene, template and data file is written in: one-space indent, a closing newline."""
    write_text(path, json.dumps(document, indent=1) + "\n")


def finish():
    """Ends the run: in --check mode lists what is out of date and exits 1 when anything is."""
    if _Run.stale:
        print("out of date:\n  " + "\n  ".join(_Run.stale))
        sys.exit(1)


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


def image(color, raycast=True):
    f = {"color": color}
    if not raycast:
        f["raycastTarget"] = False
    return {"type": "Image", "fields": f}


def text(value="", size=40, color=WHITE, align=4, key=None):
    """A text component, and its localiser when a locale key is given."""
    comps = [{"type": "Text", "fields": {"text": value, "fontSize": size, "alignment": align, "color": color}}]
    if key:
        comps.append({"type": "TextLocalizer", "fields": {"LocaleKey": key}})
    return comps


def label(name="Label", value="", size=40, color=WHITE, align=4, key=None, r=None):
    return node(name, [r or full()] + text(value, size, color, align, key))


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
