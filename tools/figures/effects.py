#!/usr/bin/env python3
"""Generates the animated effects, the animated facilities and the comic pages as skeletons:
assets/Skeletons/Effects/, assets/Skeletons/Facilities/, assets/Skeletons/Comic/ with their
parts under assets/Textures/Figures/<name>/.

    python3 tools/figures/effects.py
"""

import math

from palette import *
from rig import Anim, Skeleton
from svgpart import Part, fmt

WHITE_A = "#FFFFFFFF"
CLEAR = "#FFFFFF00"


def star(name, r, fill, inner=0.45):
    p = Part(name)
    pts = []
    for i in range(10):
        a = math.radians(-90 + i * 36)
        rr = r if i % 2 == 0 else r * inner
        pts.append((math.cos(a) * rr, math.sin(a) * rr))
    p.path("M" + " L".join(f"{fmt(x)} {fmt(y)}" for x, y in pts) + " Z", fill, width=4)
    return p


def sparkle(name, r, fill=SUN):
    p = Part(name)
    q = r * 0.22
    p.path(f"M0 {-r} Q{q} {-q} {r} 0 Q{q} {q} 0 {r} Q{-q} {q} {-r} 0 Q{-q} {-q} 0 {-r} Z",
           fill, width=3)
    return p


def heart(name, s, fill=BERRY):
    p = Part(name)
    p.path(f"M0 {fmt(s * 0.9)} Q{fmt(-s * 1.2)} {fmt(s * 0.1)} {fmt(-s * 0.7)} {fmt(-s * 0.5)} "
           f"Q{fmt(-s * 0.3)} {fmt(-s * 0.9)} 0 {fmt(-s * 0.35)} Q{fmt(s * 0.3)} {fmt(-s * 0.9)} "
           f"{fmt(s * 0.7)} {fmt(-s * 0.5)} Q{fmt(s * 1.2)} {fmt(s * 0.1)} 0 {fmt(s * 0.9)} Z",
           fill, width=4)
    return p


def ring(name, r, stroke=SUN, width=8):
    p = Part(name)
    p.circle(0, 0, r, None, stroke=stroke, width=width)
    return p


def puff(name, r, fill=CREAM):  # overlapping outlines drawn first, fills over them
    p = Part(name)
    blobs = ((-r * 0.45, r * 0.1, r * 0.62), (r * 0.45, r * 0.15, r * 0.55), (0, -r * 0.25, r * 0.7))
    for x, y, rr in blobs:
        p.circle(x, y, rr, fill, width=6)
    for x, y, rr in blobs:
        p.circle(x, y, rr, fill, stroke=None)
    return p


def arc_wave(name, r):
    p = Part(name)
    a = math.radians(40)
    x, y = math.cos(a) * r, math.sin(a) * r
    p.path(f"M{fmt(x)} {fmt(-y)} Q{fmt(r * 1.35)} 0 {fmt(x)} {fmt(y)}", None, INK, 12)
    p.path(f"M{fmt(x)} {fmt(-y)} Q{fmt(r * 1.35)} 0 {fmt(x)} {fmt(y)}", None, SUN, 6)
    return p


def megaphone():
    p = Part("megaphone")
    p.path("M-34 -12 L10 -34 Q16 0 10 34 L-34 12 Z", BERRY)
    p.path("M-30 -8 L6 -26 L6 -16 L-30 -2 Z", WHITE, stroke=None, opacity=0.4)
    p.ellipse(12, 0, 8, 34, SUN)
    p.rect(-46, -12, 14, 24, 6, WOOD)
    p.rect(-30, 10, 10, 22, 5, WOOD_DARK, width=5)
    return p


def leaflet(name, fill, mark):
    p = Part(name)
    p.rect(-14, -18, 28, 36, 4, CREAM, width=4)
    p.rect(-9, -12, 18, 10, 2, fill, stroke=None)
    p.line(-9, 4, 9, 4, INK_SOFT, 3)
    p.line(-9, 10, 5, 10, INK_SOFT, 3)
    if mark == "cross":
        p.rect(-1.5, -11, 3, 8, 1, BERRY, stroke=None)
        p.rect(-4, -8.5, 8, 3, 1, BERRY, stroke=None)
    return p


def signboard():
    p = Part("zhaopai")
    p.rect(-40, -26, 80, 44, 10, WOOD_LIGHT)
    p.rect(-32, -18, 64, 28, 6, CREAM, width=3)
    p.rect(-3, -14, 6, 20, 2, BERRY, stroke=None)
    p.rect(-10, -7, 20, 6, 2, BERRY, stroke=None)
    p.line(-28, 18, -28, 40, INK, 6)
    p.line(28, 18, 28, 40, INK, 6)
    return p


def tv():
    p = Part("dianshi")
    p.rect(-40, -28, 80, 56, 12, SKY_DARK)
    p.rect(-32, -20, 64, 40, 6, MINT_LIGHT, width=3)
    p.circle(0, 0, 10, BERRY, width=3)
    p.path("M-14 -28 L-24 -44 M14 -28 L24 -44", None, INK, 5)
    return p


def network():
    p = Part("wangluo")
    for r in (14, 26, 38):
        p.path(f"M{-r} {-r * 0.2} Q0 {-r * 1.2} {r} {-r * 0.2}", None, INK, 12)
        p.path(f"M{-r} {-r * 0.2} Q0 {-r * 1.2} {r} {-r * 0.2}", None, SKY, 6)
    p.circle(0, 10, 8, SKY_DARK, width=5)
    return p


def fade_keys(t0, t1, t2, t3):
    return [(0, CLEAR), (t0, CLEAR), (t1, WHITE_A), (t2, WHITE_A), (t3, CLEAR)]


# ------------------------------------------------------------------ effects


def publicity():
    sk = Skeleton("fx_xuanchuan", "Textures/Figures/fx_xuanchuan")
    sk.bone("root").bone("horn", "root", y=60)
    for i in range(3):
        sk.bone(f"wave{i}", "horn", x=18)
    for i in range(4):
        sk.bone(f"heart{i}", "root", x=-30 + i * 22, y=90)
    for i in range(3):
        sk.slot(f"wave{i}", f"wave{i}", "wave")
    sk.slot("horn", "horn", "megaphone")
    for i in range(4):
        sk.slot(f"heart{i}", f"heart{i}", "heart" if i % 2 == 0 else "star", color=CLEAR)
    for i in range(3):
        sk.attach(f"wave{i}", "wave", arc_wave("wave", 22 + i * 16))
    sk.attach("horn", "megaphone", megaphone())
    for i in range(4):
        sk.attach(f"heart{i}", "heart", heart("heart", 12))
        sk.attach(f"heart{i}", "star", star("star", 13, SUN))

    appear = Anim(0.4)
    appear.scale("horn", [(0, 0, 0), (0.25, 1.2, 1.2), (0.4, 1, 1)])
    appear.rotate("horn", [(0, -30), (0.25, 8), (0.4, 0)])
    for i in range(3):
        appear.color(f"wave{i}", [(0, CLEAR), (0.4, CLEAR)])
    loop = Anim(1.2)
    loop.rotate("horn", [(0, 0), (0.3, 6), (0.6, 0), (0.9, 6), (1.2, 0)])
    loop.scale("horn", [(0, 1, 1), (0.15, 1.08, 1.08), (0.6, 1, 1), (0.75, 1.08, 1.08), (1.2, 1, 1)])
    for i in range(3):
        t0 = i * 0.2
        loop.scale(f"wave{i}", [(0, 0.7, 0.7), (t0, 0.7, 0.7), (t0 + 0.6, 1.3, 1.3), (1.2, 1.3, 1.3)],
                   "linear")
        loop.color(f"wave{i}", fade_keys(t0, t0 + 0.1, t0 + 0.3, t0 + 0.6))
    for i in range(4):
        t0 = i * 0.3
        loop.translate(f"heart{i}", [(0, 0, 0), (t0, 0, 0), (t0 + 0.9, (i - 1.5) * 8, 70)], "linear")
        loop.color(f"heart{i}", fade_keys(t0, t0 + 0.15, t0 + 0.6, t0 + 0.9))
    leave = Anim(0.4)
    leave.scale("horn", [(0, 1, 1), (0.15, 1.15, 1.15), (0.4, 0, 0)])
    leave.rotate("horn", [(0, 0), (0.4, 30)])
    for i in range(3):
        leave.color(f"wave{i}", [(0, CLEAR)])
    sk.animations = {"chuxian": appear.to_json(), "xuanchuan": loop.to_json(),
                     "xiaoshi": leave.to_json()}
    sk.write("Skeletons/Effects/xuanchuan.json", (200, 200))


def upgrade():
    sk = Skeleton("fx_upgrade", "Textures/Figures/fx_upgrade")
    sk.bone("root").bone("centre", "root", y=90)
    for b in ("ring", "ring2", "flash"):
        sk.bone(b, "centre")
    n = 8
    for i in range(n):
        sk.bone(f"star{i}", "centre")
    sk.slot("ring", "ring", "ring", color=CLEAR)
    sk.slot("ring2", "ring2", "ring2", color=CLEAR)
    sk.slot("flash", "flash", "flash", color=CLEAR)
    for i in range(n):
        sk.slot(f"star{i}", f"star{i}", "star" if i % 2 == 0 else "sparkle", color=CLEAR)
    sk.attach("ring", "ring", ring("ring", 60))
    sk.attach("ring2", "ring2", ring("ring2", 44, LEAF, 6))
    sk.attach("flash", "flash", sparkle("flash", 46, SUN))
    for i in range(n):
        sk.attach(f"star{i}", "star", star("star", 14, SUN))
        sk.attach(f"star{i}", "sparkle", sparkle("sparkle", 12, CREAM))
    a = Anim(1.0)
    a.scale("ring", [(0, 0.2, 0.2), (0.5, 1.6, 1.6)], "linear")
    a.color("ring", fade_keys(0, 0.05, 0.25, 0.5))
    a.scale("ring2", [(0, 0.2, 0.2), (0.15, 0.2, 0.2), (0.65, 1.8, 1.8)], "linear")
    a.color("ring2", fade_keys(0.15, 0.2, 0.4, 0.65))
    a.scale("flash", [(0, 0.2, 0.2), (0.15, 1.2, 1.2), (0.45, 0.1, 0.1)])
    a.rotate("flash", [(0, 0), (0.45, 90)])
    a.color("flash", fade_keys(0, 0.05, 0.3, 0.45))
    for i in range(n):
        ang = math.radians(i * 360 / n + 20)
        d = 110 if i % 2 == 0 else 80
        t0 = 0.05 + (i % 3) * 0.04
        a.translate(f"star{i}", [(0, 0, 0), (t0, 0, 0), (t0 + 0.6, math.cos(ang) * d,
                                                         math.sin(ang) * d - 20)], "smooth")
        a.rotate(f"star{i}", [(0, 0), (1.0, 180 if i % 2 else -180)], "linear")
        a.color(f"star{i}", fade_keys(t0, t0 + 0.05, t0 + 0.5, min(t0 + 0.85, 1.0)))
    sk.animations = {"animation": a.to_json()}
    sk.write("Skeletons/Effects/upgrade.json", (240, 240))


def litter_clean():
    sk = Skeleton("fx_clean", "Textures/Figures/fx_clean")
    sk.bone("root")
    for i in range(3):
        sk.bone(f"puff{i}", "root", x=(i - 1) * 26, y=14 + (i % 2) * 10)
    for i in range(3):
        sk.bone(f"spark{i}", "root", x=(i - 1) * 30, y=40)
    for i in range(3):
        sk.slot(f"puff{i}", f"puff{i}", "puff", color=CLEAR)
    for i in range(3):
        sk.slot(f"spark{i}", f"spark{i}", "sparkle", color=CLEAR)
    for i in range(3):
        sk.attach(f"puff{i}", "puff", puff("puff", 20, CREAM))
        sk.attach(f"spark{i}", "sparkle", sparkle("sparkle", 12, SUN))
    a = Anim(0.8)
    for i in range(3):
        t0 = i * 0.06
        a.scale(f"puff{i}", [(0, 0.3, 0.3), (t0, 0.3, 0.3), (t0 + 0.5, 1.4, 1.2)])
        a.translate(f"puff{i}", [(0, 0, 0), (t0 + 0.6, (i - 1) * 14, 26)])
        a.color(f"puff{i}", fade_keys(t0, t0 + 0.05, t0 + 0.3, t0 + 0.6))
        s0 = 0.25 + i * 0.08
        a.scale(f"spark{i}", [(0, 0, 0), (s0, 0, 0), (s0 + 0.2, 1.2, 1.2), (s0 + 0.4, 0, 0)])
        a.translate(f"spark{i}", [(0, 0, 0), (s0, 0, 0), (s0 + 0.4, 0, 30)])
        a.color(f"spark{i}", [(0, CLEAR), (s0, WHITE_A)], "stepped")
    sk.animations = {"animation": a.to_json()}
    sk.write("Skeletons/Effects/clean.json", (120, 100))


def click_finish():
    """The publicity button's finish burst (in the HUD); its skin picks the medium."""
    sk = Skeleton("fx_clickfinish", "Textures/Figures/fx_clickfinish")
    sk.bone("root").bone("icon", "root").bone("ring", "root")
    n = 6
    for i in range(n):
        sk.bone(f"piece{i}", "root")
    sk.slot("ring", "ring", "ring", color=CLEAR)
    for i in range(n):
        sk.slot(f"piece{i}", f"piece{i}", "piece", color=CLEAR)
    sk.slot("icon", "icon", "icon", color=CLEAR)
    sk.attach("ring", "ring", ring("ring", 50, SUN, 8))
    media = {"chuandan": (leaflet("chuandan", MINT, "cross"), leaflet("piece_chuandan", SKY, "")),
             "zhaopai": (signboard(), star("piece_zhaopai", 12, SUN)),
             "dianshi": (tv(), star("piece_dianshi", 12, SKY)),
             "wangluo": (network(), heart("piece_wangluo", 10))}
    for skin, (icon, piece) in media.items():
        sk.attach("icon", "icon", icon, skin=skin, file=icon.name)
        for i in range(n):
            sk.attach(f"piece{i}", "piece", piece, skin=skin, file=piece.name)
    # the default skin shows the leaflets too
    icon, piece = media["chuandan"]
    sk.attach("icon", "icon", icon, image=f"{sk.folder}/chuandan")
    for i in range(n):
        sk.attach(f"piece{i}", "piece", piece, image=f"{sk.folder}/piece_chuandan")
    a = Anim(1.0)
    a.scale("icon", [(0, 0.2, 0.2), (0.2, 1.25, 1.25), (0.35, 1, 1), (0.8, 1, 1), (1.0, 0.6, 0.6)])
    a.rotate("icon", [(0, -20), (0.2, 6), (0.35, 0)])
    a.color("icon", fade_keys(0, 0.05, 0.8, 1.0))
    a.scale("ring", [(0, 0.3, 0.3), (0.45, 1.5, 1.5)], "linear")
    a.color("ring", fade_keys(0, 0.05, 0.2, 0.45))
    for i in range(n):
        ang = math.radians(90 + (i - (n - 1) / 2) * 28)
        a.translate(f"piece{i}", [(0, 0, 0), (0.15, 0, 0), (0.75, math.cos(ang) * 120,
                                                          math.sin(ang) * 90 + 20)])
        a.rotate(f"piece{i}", [(0, 0), (1.0, -160 if i % 2 else 160)], "linear")
        a.color(f"piece{i}", fade_keys(0.12, 0.18, 0.6, 0.9))
    sk.animations = {"animation": a.to_json()}
    sk.write("Skeletons/Effects/clickfinish.json", (240, 200))


def rest_mark():
    """Shown over a resting staff member: drifting sleep marks."""
    sk = Skeleton("fx_rest", "Textures/Figures/fx_rest")
    sk.bone("root")
    for i in range(3):
        sk.bone(f"z{i}", "root", x=i * 6, y=i * 4)
        sk.slot(f"z{i}", f"z{i}", "z", color=CLEAR)
    p = Part("z")
    p.path("M-8 -8 L8 -8 L-8 8 L8 8", None, INK, 9)
    p.path("M-8 -8 L8 -8 L-8 8 L8 8", None, SKY, 4)
    for i in range(3):
        sk.attach(f"z{i}", "z", p, image=None if i == 0 else f"{sk.folder}/z")
    a = Anim(1.8)
    for i in range(3):
        t0 = i * 0.6
        a.translate(f"z{i}", [(0, 0, 0), (t0, 0, 0), (t0 + 1.2, 14, 34)], "linear")
        a.scale(f"z{i}", [(0, 0.5, 0.5), (t0, 0.5, 0.5), (t0 + 1.2, 1.1, 1.1)], "linear")
        a.color(f"z{i}", fade_keys(t0, t0 + 0.2, t0 + 0.8, min(t0 + 1.2, 1.8)))
    sk.animations = {"animation": a.to_json()}
    sk.write("Skeletons/Effects/rest.json", (60, 80))


# ------------------------------------------------------------------ facilities


def machine():
    """Drug machine: the level pictures of Textures/Scene/zhiyaoji with moving parts."""
    sk = Skeleton("zhiyaoji", "Textures/Figures/zhiyaoji")
    sk.bone("root").bone("body", "root")
    sk.bone("lamp", "body", x=-70, y=200)
    for i in range(3):
        sk.bone(f"steam{i}", "body", x=-30 + i * 30, y=215)
    sk.slot("body", "body", "level1")
    sk.slot("lamp", "lamp", "lamp_idle")
    for i in range(3):
        sk.slot(f"steam{i}", f"steam{i}", "steam", color=CLEAR)
    box = Part("box")
    box.minx, box.miny, box.maxx, box.maxy = -118, -238, 118, -2  # 240 x 240, feet at the bottom
    for level in range(4):
        sk.attach("body", f"level{level + 1}", box, image=f"Textures/Scene/zhiyaoji/{level}")
    on = Part("lamp_on")
    on.circle(0, 0, 8, LEAF, width=4)
    on.circle(-2, -2, 3, WHITE, stroke=None, opacity=0.7)
    off = Part("lamp_idle")
    off.circle(0, 0, 8, SUN, width=4)
    off.circle(-2, -2, 3, WHITE, stroke=None, opacity=0.7)
    sk.attach("lamp", "lamp_on", on)
    sk.attach("lamp", "lamp_idle", off)
    steam = puff("steam", 16, CREAM)
    for i in range(3):
        sk.attach(f"steam{i}", "steam", steam, image=None if i == 0 else f"{sk.folder}/steam")
    anims = {}
    for level in range(1, 5):
        idle = Anim(2.0)
        idle.attachment("body", [(0, f"level{level}")])
        idle.attachment("lamp", [(0, "lamp_idle")])
        idle.scale("body", [(0, 1, 1), (1.0, 1.004, 1.012), (2.0, 1, 1)])
        anims[f"daiji{level}"] = idle
        work = Anim(0.6)
        work.attachment("body", [(0, f"level{level}")])
        work.attachment("lamp", [(0, "lamp_on"), (0.3, "lamp_idle")])
        work.translate("body", [(0, 0, 0), (0.15, 1.5, 0), (0.3, 0, 0), (0.45, -1.5, 0),
                                (0.6, 0, 0)], "linear")
        work.scale("body", [(0, 1, 1), (0.15, 1.01, 0.985), (0.3, 1, 1), (0.45, 1.01, 0.985),
                            (0.6, 1, 1)])
        for i in range(3):
            t0 = i * 0.2
            work.translate(f"steam{i}", [(0, 0, 0), (t0, 0, 0), (min(t0 + 0.45, 0.6), 6, 34)],
                           "linear")
            work.scale(f"steam{i}", [(0, 0.5, 0.5), (t0, 0.5, 0.5),
                                     (min(t0 + 0.45, 0.6), 1.2, 1.2)], "linear")
            work.color(f"steam{i}", fade_keys(t0, t0 + 0.05, t0 + 0.25, min(t0 + 0.45, 0.6)))
        anims[f"shengchan{level}"] = work
    sk.animations = {k: v.to_json() for k, v in anims.items()}
    sk.write("Skeletons/Facilities/zhiyaoji.json", (240, 260))


def lamp():
    """Ceiling lamp that the player switches: lit and unlit looks per level."""
    sk = Skeleton("diaodeng", "Textures/Figures/diaodeng")
    sk.bone("root").bone("hang", "root", y=100)
    sk.slot("glow", "hang", "glow")
    sk.slot("lamp", "hang", "level1_liang")
    box = Part("box")
    box.minx, box.miny, box.maxx, box.maxy = -70, 0, 70, 200  # hangs from the top edge
    for level in range(3):
        for look in ("liang", "an"):
            sk.attach("lamp", f"level{level + 1}_{look}", box,
                      image=f"Textures/Scene/diaodeng/{level}_{look}")
    glow = Part("glow")
    glow.defs.append('<radialGradient id="g" cx="0.5" cy="0.5" r="0.5">'
                     f'<stop offset="0" stop-color="{SUN}" stop-opacity="0.55"/>'
                     f'<stop offset="1" stop-color="{SUN}" stop-opacity="0"/></radialGradient>')
    glow.items.append('<ellipse cx="0" cy="110" rx="110" ry="90" fill="url(#g)"/>')
    glow._grow(-110, 20, 110, 200, 0)
    sk.attach("glow", "glow", glow)
    anims = {}
    for level in range(1, 4):
        on = Anim(3.0)
        on.attachment("lamp", [(0, f"level{level}_liang")])
        on.attachment("glow", [(0, "glow")])
        on.rotate("hang", [(0, -2), (1.5, 2), (3.0, -2)])
        on.color("glow", [(0, "#FFFFFFFF"), (1.5, "#FFFFFFB0"), (3.0, "#FFFFFFFF")], "smooth")
        anims[f"daiji{level}_liang"] = on
        off = Anim(3.0)
        off.attachment("lamp", [(0, f"level{level}_an")])
        off.attachment("glow", [(0, None)])
        off.rotate("hang", [(0, -1), (1.5, 1), (3.0, -1)])
        anims[f"daiji{level}_an"] = off
    sk.animations = {k: v.to_json() for k, v in anims.items()}
    sk.write("Skeletons/Facilities/diaodeng.json", (140, 200))


# ------------------------------------------------------------------ comic


def comic():
    """The four comic pages over the page layers drawn in Textures/Comic/<n>/ (UI units,
    origin at the page centre)."""
    sk = Skeleton("cg", "Textures/Figures/cg")
    sk.bone("root").bone("bg", "root").bone("actors", "root").bone("fx", "root")
    page = Part("page")
    page.minx, page.miny, page.maxx, page.maxy = -538, -958, 542, 962  # 1080 x 1920 centred
    for layer in ("bg", "actors", "fx"):
        sk.slot(layer, layer, f"{layer}1", color=CLEAR)
        for n in range(1, 5):
            sk.attach(layer, f"{layer}{n}", page, image=f"Textures/Comic/{n}/layer_{layer}")
    # each page: the background fades in and drifts, the actors slide in, the effects pulse
    moves = {1: (-60, 0), 2: (60, 0), 3: (0, -50), 4: (0, 40)}
    anims = {}
    for n in range(1, 5):
        a = Anim(3.0)
        for layer in ("bg", "actors", "fx"):
            a.attachment(layer, [(0, f"{layer}{n}")])
        a.color("bg", [(0, CLEAR), (0.5, WHITE_A), (3.0, WHITE_A)], "smooth")
        a.scale("bg", [(0, 1.06, 1.06), (3.0, 1.0, 1.0)], "smooth")
        dx, dy = moves[n]
        a.color("actors", [(0, CLEAR), (0.4, CLEAR), (1.0, WHITE_A), (3.0, WHITE_A)], "smooth")
        a.translate("actors", [(0, dx, dy), (0.4, dx, dy), (1.3, 0, 0), (2.2, 0, 6), (3.0, 0, 0)])
        a.color("fx", [(0, CLEAR), (1.2, CLEAR), (1.6, WHITE_A), (3.0, WHITE_A)], "smooth")
        a.scale("fx", [(0, 0.96, 0.96), (1.2, 0.96, 0.96), (1.8, 1.02, 1.02), (2.4, 1, 1),
                       (3.0, 1.01, 1.01)])
        anims[str(n)] = a
    sk.animations = {k: v.to_json() for k, v in anims.items()}
    sk.write("Skeletons/Comic/cg.json", (1080, 1920))


def main():
    publicity()
    upgrade()
    litter_clean()
    click_finish()
    rest_mark()
    machine()
    lamp()
    comic()


if __name__ == "__main__":
    main()
