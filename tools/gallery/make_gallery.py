#!/usr/bin/env python3
"""Writes the gallery scenes: every picture under assets/Textures (figure parts aside) and
every animation of every skeleton, laid out in cells on portrait pages.

Run from the repository root:  python3 tools/gallery/make_gallery.py
Look at a page:  ACORN_START_SCENE=Gallery1 build/acorn-clinic --headless --seconds 1 \
                 --screenshot /tmp/gallery1.png --window 1080x1920
"""
import json
import os
import re

ROOT = "assets"
COLUMNS = 9
ROWS = 15
CELL = 10.8 / COLUMNS  # world units; the page shows 10.8 x 19.2
TOP = 8.4  # the first row's centre, leaving room for the page title


def view_box(path):
    with open(path, encoding="utf-8") as f:
        head = f.read(2000)
    m = re.search(r'viewBox="([-\d.\s]+)"', head)
    if not m:
        return 100.0, 100.0
    parts = [float(p) for p in m.group(1).split()]
    return parts[2], parts[3]


def pictures():
    found = []
    for folder, _, files in os.walk(os.path.join(ROOT, "Textures")):
        if os.path.join("Textures", "Figures") in folder:
            continue
        for name in sorted(files):
            if name.endswith(".svg"):
                path = os.path.join(folder, name)
                found.append((os.path.relpath(path, ROOT)[:-4], path))
    return sorted(found)


def animations():
    found = []
    for folder, _, files in os.walk(os.path.join(ROOT, "Skeletons")):
        if folder.endswith("Comic"):
            continue  # full-page animations: the comic scene shows them
        for name in sorted(files):
            if not name.endswith(".json"):
                continue
            path = os.path.join(folder, name)
            with open(path, encoding="utf-8") as f:
                data = json.load(f)
            resource = os.path.relpath(path, ROOT)[:-5]
            size = data.get("size", [150, 150])
            for anim in data.get("animations", {}):
                found.append((resource, anim, size))
    return sorted(found)


def cell_position(index):
    col = index % COLUMNS
    row = index // COLUMNS
    return -5.4 + CELL * (col + 0.5), TOP - CELL * row


def title(text):
    return {"name": "title", "position": [0, 9.1, 0],
            "components": [{"type": "TextMesh", "text": text, "fontSize": 40,
                            "color": "#4A3B2C", "boxSize": [10, 0.8]}]}


def camera():
    return {"name": "MainCamera", "position": [0, 0, -10],
            "components": [{"type": "Camera", "orthographicSize": 9.6,
                            "backgroundColor": "#FFF8EC"}]}


def picture_cell(index, resource, path):
    x, y = cell_position(index)
    w, h = view_box(path)
    scale = min(1.0, 0.9 * CELL * 100 / max(w, h, 1))
    # Pivots differ per picture; the sprite's own bounds are centred by the cell's offset.
    return {"name": resource, "position": [x, y - 0.1, 0], "scale": [scale, scale, 1],
            "components": [{"type": "SpriteRenderer", "sprite": resource}]}


def animation_cell(index, resource, anim, size):
    x, y = cell_position(index)
    w, h = (size + [150, 150])[:2] if isinstance(size, list) else (150, 150)
    scale = min(1.0, 0.85 * CELL * 100 / max(w, h, 1))
    return {"name": resource + "#" + anim, "position": [x, y - 0.45 * CELL, 0],
            "scale": [scale, scale, 1],
            "components": [{"type": "SkeletonAnimation", "skeleton": resource,
                            "animation": anim, "loop": True}]}


def pages(cells, label):
    per_page = COLUMNS * ROWS
    for start in range(0, len(cells), per_page):
        yield label + " " + str(start // per_page + 1), cells[start:start + per_page]


def main():
    pics = pictures()
    anims = animations()
    out = []
    for name, chunk in pages(pics, "图片"):
        objects = [camera(), title(name)]
        objects += [picture_cell(i, r, p) for i, (r, p) in enumerate(chunk)]
        out.append(objects)
    for name, chunk in pages(anims, "动画"):
        objects = [camera(), title(name)]
        objects += [animation_cell(i, r, a, s) for i, (r, a, s) in enumerate(chunk)]
        out.append(objects)
    for old in os.listdir(os.path.join(ROOT, "Scenes")):
        if re.fullmatch(r"Gallery\d+\.json", old):
            os.remove(os.path.join(ROOT, "Scenes", old))
    for n, objects in enumerate(out, 1):
        with open(os.path.join(ROOT, "Scenes", "Gallery%d.json" % n), "w", encoding="utf-8") as f:
            json.dump({"objects": objects}, f, ensure_ascii=False, indent=1)
            f.write("\n")
    print("%d pictures and %d animations on %d pages" % (len(pics), len(anims), len(out)))


if __name__ == "__main__":
    main()
