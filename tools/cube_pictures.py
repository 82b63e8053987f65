"""Draws pictures of cube models, in the look of the game's cars: unit cubes seen from above at an angle, each
face shaded by a fixed light and edged a little darker. Plain Python, no imaging library.

    canvas = Picture(w, h, background)      # background: None (clear) or a function (x, y) -> (r, g, b, a)
    canvas.draw(cubes, yaw, pitch, box)      # cubes: {(x, y, z): (r, g, b)}; box: (x0, y0, x1, y1) to fit into
    data = canvas.png()
"""
import math

import contentlib

SS = 2  # supersampling: each output pixel is the mean of SS x SS samples
LIGHT = (-0.45, 0.8, -0.4)
FACES = [  # normal, the four corners of the face of the unit cube at the origin
    ((1, 0, 0), [(1, 0, 0), (1, 1, 0), (1, 1, 1), (1, 0, 1)]),
    ((-1, 0, 0), [(0, 0, 0), (0, 0, 1), (0, 1, 1), (0, 1, 0)]),
    ((0, 1, 0), [(0, 1, 0), (0, 1, 1), (1, 1, 1), (1, 1, 0)]),
    ((0, -1, 0), [(0, 0, 0), (1, 0, 0), (1, 0, 1), (0, 0, 1)]),
    ((0, 0, 1), [(0, 0, 1), (1, 0, 1), (1, 1, 1), (0, 1, 1)]),
    ((0, 0, -1), [(0, 0, 0), (0, 1, 0), (1, 1, 0), (1, 0, 0)]),
]


def hex_rgb(text):
    text = text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))


def _norm(v):
    n = math.sqrt(sum(a * a for a in v))
    return tuple(a / n for a in v)


class Picture:
    def __init__(self, width, height, background=None):
        self.w, self.h = width, height
        self.sw, self.sh = width * SS, height * SS
        self.buf = bytearray(self.sw * self.sh * 4)
        if background is not None:
            for y in range(self.sh):
                row = bytearray()
                for x in range(self.w):
                    row += bytes(background(x, y // SS)) * SS
                self.buf[y * self.sw * 4:(y + 1) * self.sw * 4] = row

    def fill(self, points, rgba):
        """Fills a convex polygon given in sample coordinates (y down)."""
        ys = [p[1] for p in points]
        y0, y1 = max(0, int(math.ceil(min(ys) - 0.5))), min(self.sh - 1, int(math.floor(max(ys) - 0.5)))
        colour = bytes(rgba)
        n = len(points)
        for y in range(y0, y1 + 1):
            yc = y + 0.5
            xs = []
            for i in range(n):
                (ax, ay), (bx, by) = points[i], points[(i + 1) % n]
                if (ay <= yc < by) or (by <= yc < ay):
                    xs.append(ax + (yc - ay) * (bx - ax) / (by - ay))
            if len(xs) < 2:
                continue
            x0 = max(0, int(math.ceil(min(xs) - 0.5)))
            x1 = min(self.sw - 1, int(math.floor(max(xs) - 0.5)))
            if x1 < x0:
                continue
            start = (y * self.sw + x0) * 4
            self.buf[start:start + (x1 - x0 + 1) * 4] = colour * (x1 - x0 + 1)

    def rect(self, x0, y0, x1, y1, rgba):
        """A rectangle in output pixels."""
        self.fill([(x0 * SS, y0 * SS), (x1 * SS, y0 * SS), (x1 * SS, y1 * SS), (x0 * SS, y1 * SS)], rgba)

    def draw(self, cubes, yaw=35.0, pitch=30.0, box=None, edge=0.7):
        """Draws the cubes (cell -> rgb) fitted into `box` (output pixels; the whole picture by default)."""
        if not cubes:
            return
        cy, sy = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
        cp, sp = math.cos(math.radians(pitch)), math.sin(math.radians(pitch))

        def view(p):
            x, y, z = p
            # Turn about y, then look down on it from `pitch` degrees: screen x right, screen y up, depth away.
            rx, rz = x * cy - z * sy, x * sy + z * cy
            ry, rz2 = y * cp + rz * sp, -y * sp + rz * cp
            return rx, ry, rz2

        towards = (0.0, 0.0, -1.0)
        light = _norm(LIGHT)
        faces = []
        for (x, y, z), rgb in cubes.items():
            for normal, corners in FACES:
                if (x + normal[0], y + normal[1], z + normal[2]) in cubes:
                    continue
                n = view(normal)
                if n[0] * towards[0] + n[1] * towards[1] + n[2] * towards[2] <= 1e-6:
                    continue
                pts = [view((x + a, y + b, z + c)) for a, b, c in corners]
                depth = sum(p[2] for p in pts) / 4
                shade = 0.55 + 0.45 * max(0.0, normal[0] * light[0] + normal[1] * light[1] + normal[2] * light[2])
                faces.append((depth, pts, tuple(min(255, int(c * shade)) for c in rgb)))
        xs = [p[0] for _, pts, _ in faces for p in pts]
        ys = [p[1] for _, pts, _ in faces for p in pts]
        bx0, by0, bx1, by1 = box or (0, 0, self.w, self.h)
        scale = min((bx1 - bx0) / (max(xs) - min(xs)), (by1 - by0) / (max(ys) - min(ys))) * SS
        ox = (bx0 + bx1) / 2 * SS - (max(xs) + min(xs)) / 2 * scale
        oy = (by0 + by1) / 2 * SS + (max(ys) + min(ys)) / 2 * scale
        inset = min(0.09, edge * SS / scale) if scale > 0 else 0
        for depth, pts, rgb in sorted(faces, key=lambda f: -f[0]):
            screen = [(ox + p[0] * scale, oy - p[1] * scale) for p in pts]
            self.fill(screen, tuple(int(c * 0.62) for c in rgb) + (255,))
            cx = sum(p[0] for p in screen) / 4
            cyy = sum(p[1] for p in screen) / 4
            inner = [(cx + (px - cx) * (1 - 2 * inset), cyy + (py - cyy) * (1 - 2 * inset)) for px, py in screen]
            self.fill(inner, rgb + (255,))

    def png(self):
        """The picture, each pixel the mean of its samples weighted by their cover."""
        rows = []
        for y in range(self.h):
            row = []
            for x in range(self.w):
                acc = [0, 0, 0, 0]
                for j in range(SS):
                    base = ((y * SS + j) * self.sw + x * SS) * 4
                    for i in range(SS):
                        k = base + i * 4
                        a = self.buf[k + 3]
                        acc[0] += self.buf[k] * a
                        acc[1] += self.buf[k + 1] * a
                        acc[2] += self.buf[k + 2] * a
                        acc[3] += a
                if acc[3]:
                    row.append((acc[0] // acc[3], acc[1] // acc[3], acc[2] // acc[3], acc[3] // (SS * SS)))
                else:
                    row.append((0, 0, 0, 0))
            rows.append(row)
        return contentlib.png(rows)


def gradient(top, bottom, height):
    """A vertical gradient background, opaque."""
    def colour(_x, y):
        t = y / max(1, height - 1)
        return tuple(int(top[i] + (bottom[i] - top[i]) * t) for i in range(3)) + (255,)
    return colour
