#!/usr/bin/env python3
"""Writes the standings-row pictures content/Vehicles/<car>.png: each car of content/cars.json drawn from its own
cubes and colours (the shapes of tools/voxel_cars.py), seen from the front left and above, wheels included.
Plain Python (zlib), no imaging library.
    python3 tools/make_car_pictures.py           write the files
    python3 tools/make_car_pictures.py --check   exit 1 when a committed file differs from what this makes
"""
import contentlib
from contentlib import inside_polygon, png
import voxel_cars

W, H = 112, 72
MARGIN = 3
SAMPLES = 3
# Light from above and the front: the faces one sees, each to its own degree.
SHADE = {"top": 1.0, "front": 0.82, "side": 0.64}
OUTLINE = (20, 24, 30)


def rgb(hex_colour):
    h = hex_colour.lstrip("#")
    return tuple(int(h[k:k + 2], 16) for k in (0, 2, 4))


def cells_with_wheels(name, shape):
    """The body's cells and the wheels as discs of black cells, in grid units (a cube is one unit)."""
    cells = dict(shape.cells)
    origin = (-2.25, 0.3, -2.75)  # where "Body_vis" puts cell 0
    for (px, py, pz), size in voxel_cars.wheels(name):
        gx = round((px - origin[0] - 0.25) / 0.5)
        gy, gz = (py - origin[1] - 0.25) / 0.5, (pz - origin[2] - 0.25) / 0.5
        radius = size  # half the wheel's size in units is its size in cells
        for y in range(int(gy - radius) - 1, int(gy + radius) + 2):
            for z in range(int(gz - radius) - 1, int(gz + radius) + 2):
                if (y - gy) ** 2 + (z - gz) ** 2 <= radius * radius and (gx, y, z) not in cells:
                    near_axle = (y - gy) ** 2 + (z - gz) ** 2 <= (radius * 0.45) ** 2
                    cells[(gx, y, z)] = "S" if near_axle else "K"
    return cells


def project(a, b, y):
    """Front (a = z) runs to the lower right, the car's left (b = -x) to the lower left, up is up."""
    return (a - b) * 1.0, (a + b) * 0.5 - y * 1.15


def faces(cells):
    """The visible faces of every cube, far ones first, as (corners in picture units, colour)."""
    out = []
    for (x, y, z), key in sorted(cells.items(), key=lambda kv: (kv[0][2] - kv[0][0] + kv[0][1], kv[0][1])):
        a, b = z, -x
        base = rgb(voxel_cars.RGB[voxel_cars.COLOURS[key]])

        def shaded(kind):
            return tuple(min(255, int(c * SHADE[kind])) for c in base)
        if (x, y + 1, z) not in cells:
            out.append(([project(a, b, y + 1), project(a + 1, b, y + 1), project(a + 1, b + 1, y + 1),
                         project(a, b + 1, y + 1)], shaded("top")))
        if (x, y, z + 1) not in cells:
            out.append(([project(a + 1, b, y), project(a + 1, b + 1, y), project(a + 1, b + 1, y + 1),
                         project(a + 1, b, y + 1)], shaded("front")))
        if (x - 1, y, z) not in cells:
            out.append(([project(a, b + 1, y), project(a + 1, b + 1, y), project(a + 1, b + 1, y + 1),
                         project(a, b + 1, y + 1)], shaded("side")))
    return out


def picture(name, shape):
    polys = faces(cells_with_wheels(name, shape))
    xs = [p[0] for corners, _ in polys for p in corners]
    ys = [p[1] for corners, _ in polys for p in corners]
    scale = min((W - 2 * MARGIN) / (max(xs) - min(xs)), (H - 2 * MARGIN) / (max(ys) - min(ys)))
    ox = (W - (max(xs) - min(xs)) * scale) / 2 - min(xs) * scale
    oy = (H - (max(ys) - min(ys)) * scale) / 2 - min(ys) * scale
    n_w, n_h = W * SAMPLES, H * SAMPLES
    fine = [[None] * n_w for _ in range(n_h)]
    for corners, colour in polys:
        pts = [((px * scale + ox) * SAMPLES, (py * scale + oy) * SAMPLES) for px, py in corners]
        x0, x1 = max(0, int(min(p[0] for p in pts))), min(n_w, int(max(p[0] for p in pts)) + 1)
        y0, y1 = max(0, int(min(p[1] for p in pts))), min(n_h, int(max(p[1] for p in pts)) + 1)
        for j in range(y0, y1):
            for i in range(x0, x1):
                if inside_polygon(pts, i + 0.5, j + 0.5):
                    fine[j][i] = colour
    # A dark rim round the car keeps it apart from the row behind it.
    rim = [[fine[j][i] if fine[j][i] is not None else
            (OUTLINE if any(0 <= j + dj < n_h and 0 <= i + di < n_w and fine[j + dj][i + di] is not None
                            for dj in (-2, 0, 2) for di in (-2, 0, 2)) else None)
            for i in range(n_w)] for j in range(n_h)]
    rows = []
    for j in range(H):
        row = []
        for i in range(W):
            acc, count = [0, 0, 0], 0
            for dj in range(SAMPLES):
                for di in range(SAMPLES):
                    c = rim[j * SAMPLES + dj][i * SAMPLES + di]
                    if c is not None:
                        acc = [acc[k] + c[k] for k in range(3)]
                        count += 1
            if count:
                row.append(tuple(acc[k] // count for k in range(3)) + (255 * count // (SAMPLES * SAMPLES),))
            else:
                row.append((0, 0, 0, 0))
        rows.append(row)
    return png(rows)


def main():
    shapes = voxel_cars.SHAPES()
    for car in contentlib.load_json("cars.json")["carsSlots"]:
        name = car["name"]
        if name not in shapes:
            raise SystemExit("no cube shape for car '%s'" % name)
        contentlib.write_bytes("Vehicles/" + name + ".png", picture(name, shapes[name]))


if __name__ == "__main__":
    contentlib.start(__doc__)
    main()
    contentlib.finish()
