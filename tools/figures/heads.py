#!/usr/bin/env python3
"""Draws the staff heads of the picture catalogue from the staff figures themselves: the parts
on a figure's head bone (ears, head, face, open eyes, hat) in their setup pose, framed square,
so that a row of the staff tab shows the animal that walks the floor.

    python3 tools/figures/heads.py
"""

import json
import math
import pathlib
import re

ROOT = pathlib.Path(__file__).resolve().parents[2]
ASSETS = ROOT / "assets"
# Catalogue position (staff group / 100 - 1) -> figure.
STAFF = ["hushi", "daozhenyuan", "shouyinyuan", "baoan", "qingjiegong"]
SIZE = 128
PAD = 4


def mul(a, b):
    return [a[0] * b[0] + a[2] * b[1], a[1] * b[0] + a[3] * b[1],
            a[0] * b[2] + a[2] * b[3], a[1] * b[2] + a[3] * b[3],
            a[0] * b[4] + a[2] * b[5] + a[4], a[1] * b[4] + a[3] * b[5] + a[5]]


def local(x=0.0, y=0.0, rotation=0.0):
    c, s = math.cos(math.radians(rotation)), math.sin(math.radians(rotation))
    return [c, s, -s, c, x, y]


def apply(m, x, y):
    return m[0] * x + m[2] * y + m[4], m[1] * x + m[3] * y + m[5]


def inner(svg_path):
    text = svg_path.read_text(encoding="utf-8")
    return re.sub(r"^\s*<svg[^>]*>|</svg>\s*$", "", text.strip())


def head_of(name):
    skeleton = json.loads((ASSETS / "Skeletons/Staff" / f"{name}.json").read_text())
    bones = {b["name"]: b for b in skeleton["bones"]}

    def under_head(bone):
        while bone is not None:
            if bone == "head":
                return True
            bone = bones[bone].get("parent")
        return False

    def world(bone):  # relative to the head bone, y up
        if bone == "head":
            return local()
        b = bones[bone]
        return mul(world(b["parent"]), local(b.get("x", 0), b.get("y", 0), b.get("rotation", 0)))

    skin = skeleton["skins"]["default"]
    pieces, xs, ys = [], [], []
    for slot in skeleton["slots"]:
        attachment = slot.get("attachment")
        if attachment is None or not under_head(slot["bone"]):
            continue
        if attachment.startswith("eyes_") and attachment != "eyes_open":
            continue
        a = skin[slot["name"]][attachment]
        w, h = a["width"], a["height"]
        m = mul(world(slot["bone"]), local(a.get("x", 0), a.get("y", 0), a.get("rotation", 0)))
        for cx, cy in ((-w / 2, -h / 2), (w / 2, -h / 2), (w / 2, h / 2), (-w / 2, h / 2)):
            x, y = apply(m, cx, cy)
            xs.append(x)
            ys.append(y)
        # The part is drawn y down inside a y-up placement.
        transform = "matrix({:.4f} {:.4f} {:.4f} {:.4f} {:.2f} {:.2f})".format(*m)
        part = inner(ASSETS / f"{a['image']}.svg")
        pieces.append(f'<g transform="{transform} scale(1 -1) translate({-w / 2:.2f} {-h / 2:.2f})">'
                      f"{part}</g>")
    x0, x1, y0, y1 = min(xs), max(xs), min(ys), max(ys)
    side = max(x1 - x0, y1 - y0) + 2 * PAD
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    # The picture's own size is its view box: the frame is scaled into it.
    k = SIZE / side
    frame = f"scale({k:.4f}) translate({side / 2 - cx:.2f} {side / 2 + cy:.2f}) scale(1 -1)"
    body = "".join(pieces)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" '
            f'viewBox="0 0 {SIZE} {SIZE}">\n<g transform="{frame}">{body}</g>\n</svg>\n')


def main():
    out = ASSETS / "Textures/Catalogue/EmployeeHeads"
    for index, name in enumerate(STAFF):
        (out / f"head_{index}.svg").write_text(head_of(name), encoding="utf-8")


if __name__ == "__main__":
    main()
