"""Drawing of the body parts of the animal rig. Every function returns a Part in part space
(pixels, y down, origin at the joint)."""

import math

from palette import *
from svgpart import Part, fmt, OUTLINE, DETAIL

# Head geometry relative to the neck joint (svg coordinates, y down).
HEAD_CX = 2


def head_centre(sp):
    return HEAD_CX, -sp.get("head_r", 28) + 1


def eye_points(sp):
    cx, cy = head_centre(sp)
    return (cx - 7, cy - 4), (cx + 11, cy - 4)


def tube(part, points, width, fill, outline=INK):
    """An outlined tube along a polyline or quadratic path: outline stroke, then fill stroke."""
    d = points
    part.path(d, None, outline, width + OUTLINE)
    part.path(d, None, fill, width)


def ellipse_band(cx, cy, rx, ry, y0, y1, steps=10):
    """Polygon of the part of an ellipse between y0 and y1 (y down)."""
    y0 = max(y0, cy - ry + 0.01)
    y1 = min(y1, cy + ry - 0.01)
    left, right = [], []
    for i in range(steps + 1):
        y = y0 + (y1 - y0) * i / steps
        half = rx * math.sqrt(max(0.0, 1 - ((y - cy) / ry) ** 2))
        left.append((cx - half, y))
        right.append((cx + half, y))
    pts = right + list(reversed(left))
    return "M" + " L".join(f"{fmt(x)} {fmt(y)}" for x, y in pts) + " Z"


def light(part, cx, cy, rx, ry, opacity=0.45):
    part.ellipse(cx, cy, rx, ry, WHITE, stroke=None, opacity=opacity)


# ---------------------------------------------------------------- head

def head(sp):
    p = Part("head")
    cx, cy = head_centre(sp)
    r = sp.get("head_r", 28)
    fur = sp["fur"]
    back = sp.get("head_back")
    if back == "spikes":
        for i in range(7):
            a = math.radians(35 + i * 30)
            x, y = cx + math.cos(a) * r * 0.9, cy - math.sin(a) * r * 0.9
            tx, ty = cx + math.cos(a) * (r + 14), cy - math.sin(a) * (r + 14)
            nx, ny = -math.sin(a) * 7, -math.cos(a) * 7
            p.path(f"M{fmt(x + nx)} {fmt(y + ny)} L{fmt(tx)} {fmt(ty)} L{fmt(x - nx)} {fmt(y - ny)} Z",
                   sp["spikes"], width=4)
    if back == "wool":
        for i in range(9):
            a = math.radians(20 + i * 20)
            p.circle(cx + math.cos(a) * (r + 1), cy - math.sin(a) * (r + 1), 9, sp["wool"], width=4)
    if back == "ossicones":
        for dx in (-9, 9):
            p.path(f"M{cx + dx - 3} {cy - r + 6} L{cx + dx - 2} {cy - r - 12} L{cx + dx + 2} {cy - r - 12} "
                   f"L{cx + dx + 3} {cy - r + 6} Z", sp["dark"], width=4)
            p.circle(cx + dx, cy - r - 14, 5, sp["dark"], width=4)
    if back == "mane":
        p.circle(cx - 2, cy, r + 8, sp["dark"])
    rx = r * sp.get("head_wide", 1.0)
    p.ellipse(cx, cy, rx, r, fur)
    # shade bottom right, light top left
    p.path(ellipse_band(cx + 2, cy + 1, rx - 4, r - 4, cy + r * 0.45, cy + r), sp["dark"],
           stroke=None, opacity=0.35)
    light(p, cx - r * 0.38, cy - r * 0.45, r * 0.32, r * 0.2)
    (e1x, e1y), (e2x, e2y) = eye_points(sp)
    marks = sp.get("face_marks")
    if marks == "patches":  # panda
        p.ellipse(e1x - 1, e1y + 1, 8, 10, INK, stroke=None, rot=25)
        p.ellipse(e2x + 1, e2y + 1, 8, 10, INK, stroke=None, rot=-25)
    if marks == "mask":  # raccoon
        p.path(f"M{e1x - 12} {e1y - 2} Q{cx + 2} {e1y - 10} {e2x + 12} {e2y - 2} "
               f"Q{e2x + 10} {e2y + 9} {cx + 2} {e1y + 5} Q{e1x - 10} {e1y + 9} {e1x - 12} {e1y - 2} Z",
               INK, stroke=None)
    if marks == "face_patch":  # monkey, penguin, koala
        p.ellipse(cx + 4, cy + 4, r * 0.72, r * 0.66, sp["face"], stroke=INK_SOFT, width=DETAIL)
    if marks == "stripes":  # cat
        for dx in (-6, 0, 6):
            p.path(f"M{cx + dx} {cy - r + 2} L{cx + dx} {cy - r + 9}", None, sp["dark"], 4)
    if marks == "spots":  # giraffe
        for (sx, sy, sr) in ((-14, -8, 4), (-18, 6, 3), (16, -14, 3.5)):
            p.circle(cx + sx, cy + sy, sr, sp["spot"], stroke=None)
    return p


def eyes(sp, closed=False, angry=False):
    p = Part("eyes_closed" if closed else ("eyes_angry" if angry else "eyes_open"))
    (e1x, e1y), (e2x, e2y) = eye_points(sp)
    ring = sp.get("eye_ring", False)
    for i, (x, y) in enumerate(((e1x, e1y), (e2x, e2y))):
        if closed:
            p.path(f"M{x - 5} {y} Q{x} {y + 4} {x + 5} {y}", None, INK if not ring else CREAM, 3)
            continue
        if ring:
            p.circle(x, y, 5.5, CREAM, stroke=None)
        p.ellipse(x + 0.5, y, 4, 4.6, INK, stroke=None)
        p.circle(x + 1.8, y - 1.8, 1.6, WHITE, stroke=None)
        if angry:
            side = -1 if i == 0 else 1
            p.path(f"M{x - 6} {y - 8 - 3 * side} L{x + 6} {y - 8 + 3 * side}", None, INK, 3.5)
    return p


def face(sp, shout=False):
    p = Part("face_shout" if shout else "face")
    cx, cy = head_centre(sp)
    kind = sp.get("muzzle", "button")
    mcol = sp.get("muzzle_col", CREAM)
    mouth_y = cy + 11
    if kind in ("round", "teeth"):
        p.ellipse(cx + 5, cy + 8, 12, 9, mcol, width=3)
        p.ellipse(cx + 5, cy + 3, 5, 3.5, INK, stroke=None)
        mouth_y = cy + 12
    elif kind == "snout":
        p.ellipse(cx + 6, cy + 6, 10, 7, mcol, width=4)
        p.ellipse(cx + 3, cy + 6, 2, 3, INK_SOFT, stroke=None)
        p.ellipse(cx + 9, cy + 6, 2, 3, INK_SOFT, stroke=None)
        mouth_y = cy + 16
    elif kind == "pointy":
        p.path(f"M{cx - 6} {cy + 1} Q{cx + 14} {cy - 5} {cx + 26} {cy + 3} "
               f"Q{cx + 28} {cy + 12} {cx + 14} {cy + 14} Q{cx} {cy + 15} {cx - 6} {cy + 9} Z",
               mcol, width=3)
        p.circle(cx + 25, cy + 4, 4, INK, stroke=None)
        mouth_y = cy + 13
    elif kind == "trunk":
        tube(p, f"M{cx + 6} {cy + 2} Q{cx + 10} {cy + 22} {cx + 20} {cy + 26} "
                f"Q{cx + 28} {cy + 28} {cx + 27} {cy + 20}", 11, sp["fur"])
        p.ellipse(cx - 1, cy + 7, 3, 1.6, INK_SOFT, stroke=None)
        mouth_y = None
    elif kind == "beak":
        p.path(f"M{cx + 2} {cy + 1} Q{cx + 14} {cy + 1} {cx + 22} {cy + 6} Q{cx + 14} {cy + 11} "
               f"{cx + 2} {cy + 10} Z", SUN_DARK, width=3)
        mouth_y = None
    elif kind == "frog":
        mouth_y = None
        p.path(f"M{cx - 14} {cy + 6} Q{cx + 4} {cy + 20} {cx + 22} {cy + 6}", None, INK, 3.5)
        p.circle(cx + 2, cy - 2, 1.5, INK_SOFT, stroke=None)
        p.circle(cx + 8, cy - 2, 1.5, INK_SOFT, stroke=None)
    elif kind == "koala":
        p.ellipse(cx + 5, cy + 3, 6, 8, INK, stroke=None)
        light(p, cx + 3, cy - 1, 2, 2.5, 0.5)
        mouth_y = cy + 14
    else:  # button nose
        p.ellipse(cx + 6, cy + 4, 4, 3, sp.get("nose", INK), stroke=None)
        mouth_y = cy + 10
    if kind == "teeth":
        p.rect(cx + 1, cy + 13, 4, 6, 1.5, CREAM, width=2.5)
        p.rect(cx + 5, cy + 13, 4, 6, 1.5, CREAM, width=2.5)
    if mouth_y is not None:
        mx = cx + (18 if kind == "pointy" else 5)
        if shout:
            p.ellipse(mx, mouth_y + 3, 5, 5.5, BERRY_DARK, width=3)
        else:
            p.path(f"M{mx - 5} {mouth_y - 1} Q{mx - 2.5} {mouth_y + 3} {mx} {mouth_y} "
                   f"Q{mx + 2.5} {mouth_y + 3} {mx + 5} {mouth_y - 1}", None, INK, 3)
    elif shout:
        p.ellipse(cx + 6, cy + 14, 5, 4.5, BERRY_DARK, width=3)
    if sp.get("whiskers"):
        for dy in (-2, 3):
            p.line(cx - 10, cy + 6 + dy, cx - 22, cy + 4 + dy * 2, INK_SOFT, 2.5)
            p.line(cx + 20, cy + 6 + dy, cx + 32, cy + 4 + dy * 2, INK_SOFT, 2.5)
    if sp.get("cheeks", True):
        p.ellipse(cx - 13, cy + 7, 5, 3.5, BLUSH, stroke=None, opacity=0.9)
        p.ellipse(cx + 21, cy + 7, 5, 3.5, BLUSH, stroke=None, opacity=0.9)
    return p


# ---------------------------------------------------------------- ears

def ear(sp, front):
    kind = sp.get("ears", "round")
    p = Part("ear_f" if front else "ear_b")
    fur = sp["fur"]
    inner = sp.get("ear_inner", BLUSH)
    if kind == "long":
        p.ellipse(0, -26, 9, 28, fur)
        p.ellipse(1, -24, 4.5, 19, inner, stroke=None)
    elif kind in ("round", "big_round", "tiny", "side"):
        r = {"round": 11, "big_round": 16, "tiny": 7, "side": 10}[kind]
        p.circle(0, -r * 0.55, r, fur)
        p.circle(0.5, -r * 0.5, r * 0.58, inner, stroke=None)
    elif kind == "fluffy":  # koala: big round ears with a tufted rim
        for i in range(8):
            a = math.radians(i * 45)
            p.circle(math.cos(a) * 13, -10 + math.sin(a) * 13, 6, fur, width=4)
        p.circle(0, -10, 15, fur, stroke=None)
        p.circle(0.5, -9, 9, inner, stroke=None)
    elif kind in ("pointy", "small_pointy"):
        s = 1.0 if kind == "pointy" else 0.7
        p.path(f"M{fmt(-10 * s)} {fmt(5 * s)} Q{fmt(-8 * s)} {fmt(-14 * s)} 0 {fmt(-26 * s)} "
               f"Q{fmt(8 * s)} {fmt(-14 * s)} {fmt(10 * s)} {fmt(5 * s)} Z", fur)
        p.path(f"M{fmt(-5 * s)} {fmt(3 * s)} Q{fmt(-4 * s)} {fmt(-9 * s)} 0 {fmt(-17 * s)} "
               f"Q{fmt(4 * s)} {fmt(-9 * s)} {fmt(5 * s)} {fmt(3 * s)} Z", inner, stroke=None)
        if sp.get("ear_tips"):
            p.path(f"M{fmt(-5 * s)} {fmt(-17 * s)} Q0 {fmt(-26 * s)} 0 {fmt(-26 * s)} "
                   f"Q0 {fmt(-26 * s)} {fmt(5 * s)} {fmt(-17 * s)} Z", INK, width=3)
    elif kind == "floppy":
        p.ellipse(3 if front else -3, 14, 9, 17, sp.get("ear_col", sp["dark"]),
                  rot=-12 if front else 12)
    elif kind == "elephant":
        p.ellipse(-4 if not front else 4, 6, 20, 24, fur)
        p.ellipse(-4 if not front else 4, 6, 12, 16, inner, stroke=None)
    elif kind == "tuft":
        p.path("M-9 5 Q-8 -12 0 -24 Q8 -12 9 5 Z", fur)
        p.path("M-2 -22 L0 -34 L3 -22 Z", sp["dark"], width=3)
        p.path("M-4 3 Q-4 -8 0 -15 Q4 -8 4 3 Z", inner, stroke=None)
    else:
        return None
    return p


def ear_bases(sp):
    cx, cy = head_centre(sp)
    r = sp.get("head_r", 28)
    kind = sp.get("ears", "round")
    if kind in ("side", "elephant"):
        w = r * sp.get("head_wide", 1.0)
        return (cx - w + 3, cy - 2), (cx + w - 3, cy - 2)
    if kind == "floppy":
        return (cx - r + 6, cy - r + 10), (cx + r - 6, cy - r + 10)
    spread = sp.get("ear_spread", 13)
    return (cx - spread, cy - r + 7), (cx + spread + 2, cy - r + 7)


# ---------------------------------------------------------------- tails

def tail(sp):
    kind = sp.get("tail", "short")
    p = Part("tail")
    fur = sp["fur"]
    dark = sp["dark"]
    tip = sp.get("tail_tip", CREAM)
    if kind == "puff":
        p.circle(-6, -2, 9, sp.get("tail_col", CREAM))
    elif kind == "bushy":
        p.path("M0 0 Q-22 4 -30 -16 Q-36 -36 -20 -44 Q-14 -30 -2 -18 Z", fur)
        p.path("M-30 -16 Q-36 -36 -20 -44 Q-22 -32 -26 -24 Z", tip, width=3)
    elif kind == "huge_curl":
        p.path("M2 0 Q-30 6 -34 -26 Q-38 -62 -10 -66 Q8 -66 6 -50 Q-2 -58 -14 -52 "
               "Q-24 -44 -16 -24 Q-10 -10 2 -10 Z", fur)
        p.path("M-30 -30 Q-30 -54 -14 -58", None, sp.get("tail_line", dark), 3)
    elif kind == "thin_long":
        tube(p, "M0 0 Q-18 0 -20 -16 Q-22 -30 -12 -34", 6, sp.get("tail_col", fur))
    elif kind == "curl":
        tube(p, "M0 0 Q-10 2 -12 -6 Q-13 -13 -6 -12 Q-2 -10 -6 -6", 4, fur)
    elif kind == "flat":
        p.ellipse(-14, 2, 15, 7, dark, rot=-10)
        p.line(-22, 0, -6, 4, INK_SOFT, 2.5)
    elif kind == "tuft":
        tube(p, "M0 0 Q-10 4 -14 14", 4, fur)
        p.ellipse(-15, 18, 5, 7, dark, width=4)
    elif kind == "short":
        p.ellipse(-5, 0, 7, 5, fur)
    else:
        return None
    return p


# ---------------------------------------------------------------- body, limbs

def torso(sp, outfit):
    p = Part("body")
    w = sp.get("body_w", 25)
    cx, cy, ry = 0, -22, 29
    p.ellipse(cx, cy, w, ry, sp["fur"])
    p.ellipse(cx + 3, cy + 4, w * 0.62, ry * 0.62, sp.get("belly", CREAM), stroke=None)
    kind = outfit.get("kind")
    col = outfit.get("col")
    if kind in ("uniform", "dress"):
        p.path(ellipse_band(cx, cy, w, ry, cy - 12, cy + ry), col, stroke=None)
        p.path(f"M{cx - 9} {cy - 12} L{cx + 2} {cy - 2} L{cx + 12} {cy - 12}", None, INK_SOFT, 3)
        if outfit.get("cross"):
            p.rect(cx + 10, cy - 4, 3.5, 11, 1, BERRY, stroke=None)
            p.rect(cx + 6.3, cy - 0.3, 11, 3.5, 1, BERRY, stroke=None)
        if outfit.get("badge"):
            p.path(f"M{cx + 12} {cy - 6} L{cx + 15} {cy} L{cx + 12} {cy + 4} L{cx + 9} {cy} Z",
                   SUN, width=2.5)
        p.line(cx - w + 3, cy + 14, cx + w - 3, cy + 14, INK_SOFT, 3)
    elif kind == "coat":
        p.path(ellipse_band(cx, cy, w, ry, cy - 20, cy + ry), col, stroke=None)
        p.path(f"M{cx - 8} {cy - 20} L{cx + 2} {cy + 6} L{cx + 12} {cy - 20}",
               outfit.get("trim", MINT), stroke=INK_SOFT, width=3)
        p.line(cx + 2, cy + 6, cx + 2, cy + ry - 2, INK_SOFT, 3)
        p.rect(cx + 8, cy + 8, 9, 7, 2, col, stroke=INK_SOFT, width=2.5)
    elif kind == "apron":
        p.rect(cx - 12, cy - 6, 26, 30, 7, col, stroke=INK_SOFT, width=3)
        p.rect(cx - 4, cy + 6, 11, 8, 3, outfit.get("pocket", col), stroke=INK_SOFT, width=2.5)
        p.line(cx - 12, cy - 4, cx - 20, cy - 20, INK_SOFT, 3)
        p.line(cx + 14, cy - 4, cx + 20, cy - 20, INK_SOFT, 3)
    elif kind == "vest":
        p.path(ellipse_band(cx, cy, w, ry, cy - 14, cy + ry - 6), col, stroke=None)
        p.path(f"M{cx - 3} {cy - 14} L{cx + 1} {cy + ry - 6} L{cx + 7} {cy - 14} Z",
               sp.get("belly", CREAM), stroke=None)
        p.line(cx - 3, cy - 14, cx + 1, cy + ry - 6, INK_SOFT, 3)
        p.line(cx + 7, cy - 14, cx + 1, cy + ry - 6, INK_SOFT, 3)
    elif kind == "stripes":
        y = cy - 14
        while y < cy + ry:
            p.path(ellipse_band(cx, cy, w, ry, y, y + 6), col, stroke=None)
            y += 12
    elif kind == "suit":
        p.path(ellipse_band(cx, cy, w, ry, cy - 18, cy + ry), col, stroke=None)
        p.path(f"M{cx - 5} {cy - 18} L{cx + 2} {cy + 4} L{cx + 9} {cy - 18} Z", CREAM, stroke=None)
        p.path(f"M{cx + 2} {cy - 16} L{cx + 5} {cy - 8} L{cx + 2} {cy + 2} L{cx - 1} {cy - 8} Z",
               BERRY, width=2.5)
    if outfit.get("chain"):
        p.path(f"M{cx - 14} {cy - 20} Q{cx + 2} {cy + 2} {cx + 18} {cy - 20}", None, SUN_DARK, 4)
        p.circle(cx + 2, cy - 6, 6, SUN, width=3)
    # outline on top of the clothes, lit and shaded
    light(p, cx - w * 0.45, cy - ry * 0.5, w * 0.28, ry * 0.18, 0.4)
    p.ellipse(cx, cy, w, ry, None)
    return p


def arm(sp, outfit, name):
    p = Part(name)
    sleeve = outfit.get("sleeve")
    fur = sp.get("arm_col", sp["fur"])
    p.rect(-6, -4, 12, 25, 6, fur)
    if sleeve:
        p.rect(-6, -4, 12, 15, 6, sleeve)
    p.circle(0, 22, 7, sp.get("paw", sp["dark"] if fur == sp["fur"] else fur))
    return p


def leg(sp, outfit, name):
    p = Part(name)
    trousers = outfit.get("trousers", sp.get("leg_col", sp["fur"]))
    p.rect(-7, -6, 14, 30, 7, trousers)
    p.ellipse(4, 27, 10, 6.5, outfit.get("shoes", sp.get("foot", sp["dark"])))
    light(p, 0, 25, 4, 2, 0.35)
    return p


def neck(sp, base):
    """Drawn on the body bone; `base` is the height of the body's top above the hip."""
    p = Part("neck")
    h = sp["neck"]
    p.rect(-9, -base - h - 6, 18, h + 14, 8, sp["fur"])
    for (sx, sy) in ((-2, -h * 0.7), (3, -h * 0.35), (-3, -h * 0.1)):
        p.circle(sx, sy - base, 3.5, sp.get("spot", sp["dark"]), stroke=None)
    return p


def shadow(width):
    p = Part("shadow")
    p.ellipse(0, 0, width, 7, INK, stroke=None, opacity=0.18)
    return p


def scarf(base):
    """Drawn on the body bone around the neck, `base` px above the hip."""
    p = Part("scarf")
    y = -base
    p.path(f"M-20 {y - 4} Q2 {y + 6} 22 {y - 4} Q24 {y + 2} 22 {y + 6} Q2 {y + 14} -20 {y + 6} "
           f"Q-22 {y + 1} -20 {y - 4} Z", BERRY)
    p.path(f"M10 {y + 6} L16 {y + 26} L8 {y + 28} L4 {y + 8} Z", BERRY)
    p.line(-10, y + 3, -6, y + 7, BERRY_DARK, 3)
    p.line(0, y + 5, 4, y + 9, BERRY_DARK, 3)
    return p


# ---------------------------------------------------------------- hats (head space)

def hat(sp, kind):
    p = Part("hat_" + kind)
    cx, cy = head_centre(sp)
    r = sp.get("head_r", 28)
    top = cy - r
    if kind == "beanie":
        p.path(ellipse_band(cx, cy, r + 2, r + 2, top - 2, top + 15), MINT)
        p.rect(cx - r + 1, top + 11, 2 * r - 2, 7, 3.5, MINT_DARK, width=4)
        p.circle(cx, top - 4, 6, CREAM, width=4)
    elif kind == "nurse":
        p.path(f"M{cx - 18} {top + 8} L{cx - 14} {top - 8} L{cx + 14} {top - 8} L{cx + 18} {top + 8} "
               f"Q{cx} {top + 4} {cx - 18} {top + 8} Z", CREAM, width=4)
        p.rect(cx - 1.8, top - 6, 3.6, 10, 1, BERRY, stroke=None)
        p.rect(cx - 5, top - 2.8, 10, 3.6, 1, BERRY, stroke=None)
    elif kind == "guard":
        p.path(f"M{cx - r + 2} {top + 10} Q{cx - r} {top - 10} {cx} {top - 12} "
               f"Q{cx + r} {top - 10} {cx + r - 2} {top + 10} Z", SKY_DARK, width=4)
        p.path(f"M{cx + 4} {top + 10} Q{cx + 22} {top + 6} {cx + r + 8} {top + 14} "
               f"Q{cx + 20} {top + 16} {cx + 4} {top + 14} Z", INK_SOFT, width=3)
        p.circle(cx + 2, top - 1, 4.5, SUN, width=2.5)
    elif kind == "visor":
        p.rect(cx - r + 4, top + 8, 2 * r - 8, 7, 3.5, SUN_DARK, width=4)
        p.path(f"M{cx + 6} {top + 10} Q{cx + 24} {top + 8} {cx + r + 10} {top + 16} "
               f"Q{cx + 20} {top + 18} {cx + 6} {top + 16} Z", SUN, width=3)
    elif kind == "mirror":
        p.path(f"M{cx - r + 3} {top + 16} Q{cx} {top - 2} {cx + r - 3} {top + 16}", None, INK_SOFT, 4)
        p.circle(cx + 6, top + 7, 7, STONE, width=4)
        p.circle(cx + 6, top + 7, 3, CREAM, stroke=None)
    elif kind == "tophat":
        p.rect(cx - 16, top - 26, 32, 28, 4, INK, width=4)
        p.rect(cx - 16, top - 6, 32, 6, 1, SUN, stroke=None)
        p.ellipse(cx, top + 2, 24, 5, INK, width=4)
    elif kind == "bow":
        p.path(f"M{cx + 12} {top + 6} L{cx} {top - 4} L{cx + 2} {top + 12} Z", BERRY, width=3.5)
        p.path(f"M{cx + 12} {top + 6} L{cx + 24} {top - 2} L{cx + 22} {top + 14} Z", BERRY, width=3.5)
        p.circle(cx + 12, top + 6, 3.5, BERRY_DARK, width=3)
    elif kind == "robber":
        p.path(ellipse_band(cx, cy, r + 2, r + 2, top - 2, top + 14), INK_SOFT)
        p.rect(cx - r + 2, top + 10, 2 * r - 4, 6, 3, INK, width=3)
    elif kind == "antlers":
        for side in (-1, 1):
            x = cx + side * 10
            p.path(f"M{x} {top + 6} L{x + side * 4} {top - 14} L{x + side * 12} {top - 24}", None,
                   INK, 9)
            p.path(f"M{x} {top + 6} L{x + side * 4} {top - 14} L{x + side * 12} {top - 24}", None,
                   WOOD_DARK, 4)
            p.path(f"M{x + side * 4} {top - 12} L{x - side * 4} {top - 22}", None, INK, 9)
            p.path(f"M{x + side * 4} {top - 12} L{x - side * 4} {top - 22}", None, WOOD_DARK, 4)
    elif kind == "anger":
        x, y = cx + r - 4, top + 4
        for (dx, dy, rot) in ((0, -6, 0), (6, 0, 90), (0, 6, 180), (-6, 0, 270)):
            a = math.radians(rot)
            p.path(f"M{fmt(x + dx - 3 * math.cos(a))} {fmt(y + dy - 3 * math.sin(a))} "
                   f"Q{fmt(x + dx * 0.3)} {fmt(y + dy * 0.3)} "
                   f"{fmt(x + dx + 3 * math.cos(a))} {fmt(y + dy + 3 * math.sin(a))}", None, BERRY, 4)
    return p


# ---------------------------------------------------------------- items (hand space: y along arm)

def item(kind):
    p = Part("item_" + kind)
    if kind == "broom":
        tube(p, "M-1 -16 L1 28", 5, WOOD)
        p.path("M-9 28 L11 28 L17 46 Q1 50 -15 46 Z", SUN, width=5)
        p.line(-5, 33, -8, 44, SUN_DARK, 3)
        p.line(1, 33, 1, 46, SUN_DARK, 3)
        p.line(7, 33, 10, 44, SUN_DARK, 3)
    elif kind == "coin":
        p.circle(0, 6, 8, SUN, width=4)
        p.path("M-3 6 Q0 0 3 6 Q0 10 -3 6 Z", SUN_DARK, stroke=None)
    elif kind == "baton":
        tube(p, "M0 2 L0 36", 6, STONE_DARK)
        p.circle(0, 37, 4, INK_SOFT, width=3)
    elif kind == "flag":
        tube(p, "M0 -4 L0 46", 4, WOOD)
        p.path("M2 28 L30 34 L2 46 Z", MINT, width=4)
        p.rect(11, 33, 3, 8, 1, BERRY, stroke=None)
        p.rect(8.5, 35.5, 8, 3, 1, BERRY, stroke=None)
    elif kind == "lipstick":
        p.rect(-3.5, -14, 7, 12, 2, SUN_DARK, width=3)
        p.path("M-3.5 -14 L-3.5 -20 L3.5 -24 L3.5 -14 Z", BERRY, width=3)
    elif kind == "stetho":
        tube(p, "M0 0 Q-6 10 2 18", 3, STONE_DARK)
        p.circle(3, 20, 6, STONE, width=4)
    elif kind == "sack":
        p.path("M-14 4 Q-20 30 0 32 Q20 30 14 4 Q0 -2 -14 4 Z", SAND_DARK)
        p.path("M-6 2 L0 -6 L6 2", None, INK, 4)
        p.circle(0, 18, 5, SUN, width=3)
    elif kind == "briefcase":
        p.rect(-14, 6, 28, 20, 4, WOOD_DARK, width=5)
        p.path("M-5 6 L-5 2 L5 2 L5 6", None, INK, 4)
        p.line(-14, 14, 14, 14, INK_SOFT, 3)
    elif kind == "money":
        p.rect(-10, -2, 20, 12, 2, LEAF, width=3)
        p.circle(0, 4, 3, LEAF_DARK, stroke=None)
    return p


def coin_fx():
    p = Part("fx_coin")
    p.circle(0, 0, 8, SUN, width=4)
    p.path("M-3 0 Q0 -6 3 0 Q0 4 -3 0 Z", SUN_DARK, stroke=None)
    return p


def bill_fx():
    p = Part("fx_bill")
    p.rect(-12, -7, 24, 14, 2, LEAF, width=3)
    p.circle(0, 0, 3.5, LEAF_DARK, stroke=None)
    return p
