#!/usr/bin/env python3
"""Generates every walking figure of the game from one animal rig: the SVG parts under
assets/Textures/Figures/<name>/ and the skeletons under assets/Skeletons/. Run it again after a
change; the outputs are committed.

    python3 tools/figures/figures.py
"""

import math

import parts
from palette import *
from rig import Anim, Skeleton, wave

HIP = 34          # hip height above the floor; the leg's sole is this far below the hip
STRIDE = 14       # half the foot's travel during one stance
WALK = 0.8        # seconds per walk cycle: 2 * 2 * STRIDE px per cycle = 70 px/s = 0.7 units/s
IDLE = 2.0
ARM_REST = 6

# ------------------------------------------------------------------ animals

SPECIES = {
    "rabbit": dict(fur=CREAM, dark=SAND_DARK, belly=WHITE, ears="long", tail="puff",
                   tail_col=WHITE, muzzle="button", nose=BLUSH, ear_inner=BLUSH, foot=SAND_DARK),
    "bear": dict(fur=WOOD, dark=WOOD_DARK, belly=WOOD_LIGHT, ears="round", ear_inner=WOOD_LIGHT,
                 tail="short", muzzle="round", muzzle_col=SAND, head_r=29, body_w=27),
    "fox": dict(fur=SUN_DARK, dark=WOOD, belly=CREAM, ears="pointy", ear_tips=True,
                ear_inner=CREAM, tail="bushy", muzzle="pointy", muzzle_col=CREAM, foot=INK_SOFT),
    "squirrel": dict(fur=WOOD_LIGHT, dark=WOOD, belly=CREAM, ears="tuft", ear_inner=BLUSH,
                     tail="huge_curl", muzzle="button", head_r=26),
    "cat": dict(fur=STONE, dark=STONE_DARK, belly=CREAM, ears="pointy", ear_inner=BLUSH,
                tail="thin_long", muzzle="button", nose=BLUSH, whiskers=True,
                face_marks="stripes"),
    "pig": dict(fur=BLUSH, dark=BERRY, belly=CREAM, ears="small_pointy", ear_inner=CREAM,
                tail="curl", muzzle="snout", muzzle_col=BLUSH, foot=WOOD_LIGHT, paw=CREAM, head_r=29,
                head_wide=1.08, body_w=28, cheeks=False),
    "panda": dict(fur=CREAM, dark=SAND_DARK, belly=WHITE, ears="round", ear_inner=INK_SOFT,
                  ear_col=INK, tail="short", muzzle="round", muzzle_col=WHITE,
                  face_marks="patches", eye_ring=True, arm_col=INK, leg_col=INK, foot=INK,
                  head_r=30, body_w=27),
    "hedgehog": dict(fur=SAND, dark=SAND_DARK, belly=CREAM, spikes=WOOD_DARK, ears="tiny",
                     ear_inner=BLUSH, tail="none", muzzle="button", head_back="spikes",
                     head_r=26, foot=WOOD),
    "elephant": dict(fur=SKY, dark=SKY_DARK, belly=MINT_LIGHT, ears="elephant", ear_inner=BLUSH,
                     tail="tuft", muzzle="trunk", head_r=30, head_wide=1.05, body_w=30,
                     scale=1.06),
    "monkey": dict(fur=WOOD_DARK, dark=INK_SOFT, belly=SAND, ears="side", ear_inner=SAND,
                   tail="thin_long", muzzle="button", face_marks="face_patch", face=SAND,
                   paw=SAND, foot=SAND_DARK),
    "penguin": dict(fur=INK, dark=INK, belly=CREAM, ears="none", tail="short",
                    muzzle="beak", face_marks="face_patch", face=CREAM, eye_ring=False,
                    foot=SUN_DARK, arm_col=INK, leg_col=INK, body_w=27, cheeks=True),
    "giraffe": dict(fur=SUN, dark=SUN_DARK, spot=WOOD_LIGHT, belly=CREAM, ears="small_pointy",
                    ear_inner=BLUSH, tail="tuft", muzzle="round", muzzle_col=SAND,
                    head_back="ossicones", face_marks="spots", neck=34, head_r=25,
                    foot=WOOD_DARK, scale=0.92),
    # staff and visitors
    "sheep": dict(fur=SAND, dark=SAND_DARK, wool=CREAM, belly=CREAM, ears="floppy",
                  ear_col=WOOD_LIGHT, tail="puff", muzzle="button", head_back="wool",
                  foot=INK_SOFT),
    "deer": dict(fur=WOOD_LIGHT, dark=WOOD, belly=CREAM, ears="small_pointy", ear_inner=CREAM,
                 tail="puff", muzzle="button", face_marks="spots", spot=CREAM, foot=WOOD_DARK),
    "hamster": dict(fur=SUN_DARK, dark=WOOD, belly=CREAM, ears="round", ear_inner=BLUSH,
                    tail="none", muzzle="button", nose=BLUSH, head_r=29, head_wide=1.08,
                    body_w=27, scale=0.92),
    "dog": dict(fur=WOOD_LIGHT, dark=WOOD, belly=CREAM, ears="floppy", ear_col=WOOD_DARK,
                tail="short", muzzle="pointy", muzzle_col=SAND),
    "mouse": dict(fur=STONE, dark=STONE_DARK, belly=CREAM, ears="big_round", ear_inner=BLUSH,
                  tail="thin_long", tail_col=BLUSH, muzzle="button", nose=BLUSH, whiskers=True,
                  head_r=26, scale=0.92),
    "koala": dict(fur=STONE, dark=STONE_DARK, belly=CREAM, ears="fluffy", ear_inner=CREAM,
                  ear_spread=19, tail="none", muzzle="koala"),
    "beaver": dict(fur=WOOD, dark=WOOD_DARK, belly=WOOD_LIGHT, ears="tiny", ear_inner=WOOD_LIGHT,
                   tail="flat", muzzle="teeth", muzzle_col=SAND),
    "raccoon": dict(fur=STONE, dark=STONE_DARK, belly=CREAM, ears="pointy", ear_inner=CREAM,
                    tail="bushy", tail_tip=INK, muzzle="pointy", muzzle_col=CREAM,
                    face_marks="mask", eye_ring=True, foot=INK_SOFT),
    "wolf": dict(fur=STONE_DARK, dark=INK_SOFT, belly=STONE, ears="pointy", ear_inner=STONE,
                 tail="bushy", tail_tip=STONE, muzzle="pointy", muzzle_col=STONE, body_w=27,
                 foot=INK_SOFT),
    "frog": dict(fur=LEAF, dark=LEAF_DARK, belly=CREAM, ears="none", tail="none",
                 muzzle="frog", head_wide=1.12, head_r=27, body_w=27, eye_ring=True),
    "otter": dict(fur=WOOD, dark=WOOD_DARK, belly=SAND, ears="tiny", ear_inner=SAND,
                  tail="thin_long", muzzle="round", muzzle_col=SAND, whiskers=True),
}

# ------------------------------------------------------------------ figures

PATIENTS = [  # (skeleton name = the patient type's Icon without "guest_", species)
    ("tuzi", "rabbit"), ("xiong", "bear"), ("huli", "fox"), ("songshu", "squirrel"),
    ("mao", "cat"), ("zhu", "pig"), ("xiongmao", "panda"), ("ciwei", "hedgehog"),
    ("daxiang", "elephant"), ("houzi", "monkey"), ("qie", "penguin"),
    ("changjinglu", "giraffe"),
]

STAFF = [
    # name, species, outfit, hat, item (always held), work animations
    ("hushi", "sheep", dict(kind="dress", col=MINT, cross=True, sleeve=MINT), "nurse", None, []),
    ("daozhenyuan", "deer", dict(kind="vest", col=MINT_DARK, trousers=WOOD_DARK, shoes=INK_SOFT),
     "antlers", None, ["shuabao"]),
    ("shouyinyuan", "hamster", dict(kind="apron", col=LEAF, pocket=LEAF_DARK), "visor", None,
     ["shouqian"]),
    ("baoan", "dog", dict(kind="uniform", col=SKY_DARK, badge=True, sleeve=SKY_DARK,
                          trousers=SKY_DARK, shoes=INK), "guard", "baton", ["da"]),
    ("qingjiegong", "mouse", dict(kind="apron", col=SKY, pocket=SKY_DARK), None, "broom",
     ["saodi"]),
    ("qiantai", "koala", dict(kind="dress", col=PLUM, sleeve=PLUM), "bow", None, ["tukouhong"]),
    ("yisheng", "beaver", dict(kind="coat", col=CREAM, trim=MINT, sleeve=CREAM), "mirror", "stetho",
     ["kanzhen"]),
]

VISITORS = [
    ("xiaotou", "raccoon", dict(kind="stripes", col=INK), "robber", None, ["touqian"]),
    ("yinao", "wolf", dict(kind="vest", col=BERRY_DARK), None, None, ["beida"]),
    ("tuhao", "frog", dict(kind="suit", col=PLUM_DARK, sleeve=PLUM_DARK, chain=True), "tophat",
     None, ["saqian"]),
    ("yiyaodaibiao", "otter", dict(kind="suit", col=SKY_DARK, sleeve=SKY_DARK, trousers=SKY_DARK,
                                   shoes=INK), None, "briefcase", []),
]

# ------------------------------------------------------------------ rig


def build(name, group, species, outfit=None, hat=None, item=None, work=(), patient=False):
    sp = SPECIES[species]
    outfit = outfit or {}
    sk = Skeleton(name, f"Textures/Figures/{name}")
    neck = sp.get("neck", 0)
    sk.bone("root", scale=sp.get("scale", 1))
    sk.bone("hip", "root", y=HIP)
    sk.bone("leg_b", "hip", x=-6)
    sk.bone("leg_f", "hip", x=6)
    sk.bone("body", "hip")
    sk.bone("tail", "body", x=-sp.get("body_w", 25) + 2, y=14)
    sk.bone("arm_b", "body", x=-15, y=38, rotation=-ARM_REST)
    sk.bone("arm_f", "body", x=15, y=37, rotation=ARM_REST)
    sk.bone("item", "arm_f", y=-22)
    sk.bone("head", "body", y=46 + neck)
    (bx, by), (fx, fy) = parts.ear_bases(sp)
    sk.bone("ear_b", "head", x=bx, y=-by)
    sk.bone("ear_f", "head", x=fx, y=-fy)
    for i in range(4):
        sk.bone(f"fx{i}", "root", x=14, y=60)

    floppy_front = False  # every ear hangs behind the head, so none hides the face
    sk.slot("shadow", "root", "shadow")
    sk.slot("tail", "tail", "tail" if sp.get("tail", "short") != "none" else None)
    sk.slot("arm_b", "arm_b", "arm_b")
    sk.slot("leg_b", "leg_b", "leg_b")
    sk.slot("leg_f", "leg_f", "leg_f")
    sk.slot("body", "body", "body")
    if neck:
        sk.slot("neck", "body", "neck")
    has_ears = sp.get("ears") != "none"
    sk.slot("ear_b", "ear_b", "ear_b" if has_ears else None)
    if not floppy_front:
        sk.slot("ear_f", "ear_f", "ear_f" if has_ears else None)
    sk.slot("head", "head", "head")
    if floppy_front:
        sk.slot("ear_f", "ear_f", "ear_f")
    sk.slot("face", "head", "face")
    sk.slot("eyes", "head", "eyes_open")
    sk.slot("scarf", "body")
    sk.slot("hat", "head", "hat_" + hat if hat else None)
    sk.slot("mark", "head")
    sk.slot("arm_f", "arm_f", "arm_f")
    sk.slot("item", "item", "item_" + item if item else None)
    for i in range(4):
        sk.slot(f"fx{i}", f"fx{i}")

    sk.attach("shadow", "shadow", parts.shadow(sp.get("body_w", 25) + 8))
    sk.attach("tail", "tail", parts.tail(sp))
    sk.attach("arm_b", "arm_b", parts.arm(sp, outfit, "arm_b"))
    sk.attach("arm_f", "arm_f", parts.arm(sp, outfit, "arm_f"))
    sk.attach("leg_b", "leg_b", parts.leg(sp, outfit, "leg_b"))
    sk.attach("leg_f", "leg_f", parts.leg(sp, outfit, "leg_f"))
    sk.attach("body", "body", parts.torso(sp, outfit))
    if neck:
        sk.attach("neck", "neck", parts.neck(sp, 46))
    if has_ears:
        sk.attach("ear_b", "ear_b", parts.ear(sp, False))
        sk.attach("ear_f", "ear_f", parts.ear(sp, True))
    sk.attach("head", "head", parts.head(sp))
    sk.attach("face", "face", parts.face(sp))
    sk.attach("eyes", "eyes_open", parts.eyes(sp))
    sk.attach("eyes", "eyes_closed", parts.eyes(sp, closed=True))
    sk.attach("scarf", "scarf", parts.scarf(44))
    hats = {hat} if hat else set()
    if patient:
        hats.add("beanie")
    for h in sorted(hats):
        sk.attach("hat", "hat_" + h, parts.hat(sp, h))
    items = {item} if item else set()
    items |= {"shouqian": {"coin"}, "shuabao": {"flag"}, "tukouhong": {"lipstick"},
              "touqian": {"sack"}}.get(work[0] if work else "", set())
    for it in sorted(items):
        sk.attach("item", "item_" + it, parts.item(it))
    if "beida" in work:
        sk.attach("face", "face_shout", parts.face(sp, shout=True))
        sk.attach("eyes", "eyes_angry", parts.eyes(sp, angry=True))
        sk.attach("mark", "hat_anger", parts.hat(sp, "anger"))
    if "saqian" in work:
        for i in range(4):
            sk.attach(f"fx{i}", "fx_coin", parts.coin_fx())
            sk.attach(f"fx{i}", "fx_bill", parts.bill_fx())

    anims = {"daiji": idle(sp), "zoulu": walk(sp)}
    xin = Anim(0).attachment("scarf", [(0, "scarf")])
    if patient:
        xin.attachment("hat", [(0, "hat_beanie")])
        anims["zuozhe"] = sit()
        anims["qili"] = stand_up()
        anims["zhiliao"] = treated()
    for base in list(anims):
        if base in ("daiji", "zoulu", "zuozhe", "qili"):
            merged = anims[base].merged(xin)
            merged.duration = anims[base].duration
            anims[base + "_xin"] = merged
    for w in work:
        anims[w] = WORK[w]()
    sk.animations = {k: v.to_json() for k, v in anims.items()}
    height = HIP + 46 + neck + 2 * sp.get("head_r", 28) + 8
    sk.write(f"Skeletons/{group}/{name}.json", (90, round(height * sp.get("scale", 1))))
    return sk


# ------------------------------------------------------------------ animations


def blink(a, at):
    a.attachment("eyes", [(0, "eyes_open"), (at, "eyes_closed"), (at + 0.12, "eyes_open")])


def idle(sp):
    a = Anim(IDLE)
    a.scale("body", [(0, 1, 1), (1.0, 1.015, 1.03), (2.0, 1, 1)])
    a.rotate("head", [(0, 0), (0.6, 2.5), (1.4, -1.5), (2.0, 0)])
    a.rotate("arm_f", [(0, 0), (1.0, 3), (2.0, 0)])
    a.rotate("arm_b", [(0, 0), (1.0, -3), (2.0, 0)])
    a.rotate("ear_b", [(0, 0), (0.8, 5), (1.6, -2), (2.0, 0)])
    a.rotate("ear_f", [(0, 0), (0.9, -5), (1.7, 2), (2.0, 0)])
    a.rotate("tail", [(0, 0), (1.0, 10), (2.0, 0)])
    blink(a, 1.5)
    return a


def leg_phase(q):
    """Foot x (forward +) and lift for a leg at phase q of the walk cycle."""
    if q < 0.5:
        return STRIDE - 2 * STRIDE * (q / 0.5), 0.0
    s = (q - 0.5) / 0.5
    return -STRIDE + 2 * STRIDE * (1 - math.cos(math.pi * s)) / 2, 7 * math.sin(math.pi * s)


def walk(sp):
    a = Anim(WALK)
    n = 16
    keys = {k: [] for k in ("leg_f", "leg_b", "leg_f_t", "leg_b_t", "hip", "arm_f", "arm_b",
                            "head", "ear_b", "ear_f", "tail")}
    for i in range(n + 1):
        p = i / n
        t = WALK * p
        angles = {}
        hip = 0.0
        for legname, phase in (("leg_f", 0.0), ("leg_b", 0.5)):
            q = (p + phase) % 1.0
            x, lift = leg_phase(q)
            ang = math.degrees(math.asin(x / HIP))
            angles[legname] = ang
            keys[legname].append((t, ang))
            keys[legname + "_t"].append((t, 0, lift))
            if q < 0.5:
                hip = HIP * math.cos(math.radians(ang)) - HIP
        keys["hip"].append((t, 0, hip))
        keys["arm_f"].append((t, 0.8 * angles["leg_b"]))
        keys["arm_b"].append((t, 0.8 * angles["leg_f"]))
        keys["head"].append((t, wave(t, WALK / 2, 1.5)))
        keys["ear_b"].append((t, wave(t, WALK / 2, 5, 0.3)))
        keys["ear_f"].append((t, wave(t, WALK / 2, -5, 0.3)))
        keys["tail"].append((t, wave(t, WALK, 10)))
    for legname in ("leg_f", "leg_b"):
        a.rotate(legname, keys[legname], "linear")
        a.translate(legname, keys[legname + "_t"], "linear")
    a.translate("hip", keys["hip"], "linear")
    a.rotate("body", [(0, -3), (WALK, -3)])
    for b in ("arm_f", "arm_b", "head", "ear_b", "ear_f", "tail"):
        a.rotate(b, keys[b], "linear")
    return a


def sit():
    a = Anim(IDLE)
    a.translate("hip", [(0, 0, -14), (IDLE, 0, -14)])
    a.rotate("leg_f", [(0, 70), (IDLE, 70)])
    a.rotate("leg_b", [(0, 64), (IDLE, 64)])
    a.rotate("arm_f", [(0, 20), (1.0, 23), (IDLE, 20)])
    a.rotate("arm_b", [(0, 12), (IDLE, 12)])
    a.scale("body", [(0, 1, 1), (1.0, 1.015, 1.03), (IDLE, 1, 1)])
    a.rotate("head", [(0, 0), (1.0, 2), (IDLE, 0)])
    blink(a, 1.2)
    return a


def stand_up():
    a = Anim(0.5)
    a.translate("hip", [(0, 0, -14), (0.35, 0, 2), (0.5, 0, 0)])
    a.rotate("leg_f", [(0, 70), (0.35, 0)])
    a.rotate("leg_b", [(0, 64), (0.35, 0)])
    a.rotate("body", [(0, 0), (0.2, -12), (0.5, 0)])
    a.rotate("arm_f", [(0, 20), (0.3, -10), (0.5, 0)])
    a.rotate("arm_b", [(0, 12), (0.3, 10), (0.5, 0)])
    return a


def treated():
    a = Anim(1.0)
    a.rotate("body", [(0, 0), (0.25, 2), (0.5, -2), (0.75, 2), (1.0, 0)])
    a.rotate("head", [(0, 0), (0.5, -6), (1.0, 0)])
    a.rotate("ear_b", [(0, 0), (0.5, -12), (1.0, 0)])
    a.rotate("ear_f", [(0, 0), (0.5, -12), (1.0, 0)])
    a.attachment("eyes", [(0, "eyes_closed"), (0.8, "eyes_open")])
    return a


def collect():  # cashier picks a coin off the floor
    a = Anim(1.0)
    a.rotate("body", [(0, 0), (0.3, -28), (0.6, -28), (0.9, 0)])
    a.translate("hip", [(0, 0, 0), (0.3, 0, -5), (0.6, 0, -5), (0.9, 0, 0)])
    a.rotate("leg_f", [(0, 0), (0.3, 18), (0.6, 18), (0.9, 0)])
    a.rotate("leg_b", [(0, 0), (0.3, 10), (0.6, 10), (0.9, 0)])
    a.rotate("arm_f", [(0, 0), (0.3, 60), (0.6, 60), (0.85, 120), (1.0, 0)])
    a.rotate("arm_b", [(0, 0), (0.3, 50), (0.6, 50), (0.9, 0)])
    a.rotate("head", [(0, 0), (0.3, 14), (0.6, 14), (0.9, 0)])
    a.attachment("item", [(0, None), (0.45, "item_coin"), (1.0, None)])
    a.attachment("eyes", [(0, "eyes_open"), (0.82, "eyes_closed"), (0.98, "eyes_open")])
    return a


def sweep():  # cleaner's broom strokes
    a = Anim(1.2)
    keys, body = [], []
    for i in range(7):
        t = 1.2 * i / 6
        keys.append((t, 28 if i % 2 == 0 else -6))
        body.append((t, -6 if i % 2 == 0 else -10))
    keys[0] = (0, 0)
    keys[-1] = (1.2, 0)
    body[0] = (0, 0)
    body[-1] = (1.2, 0)
    a.rotate("arm_f", keys)
    a.rotate("arm_b", [(t, v * 0.7) for t, v in keys])
    a.rotate("body", body)
    a.rotate("head", [(0, 0), (0.3, 8), (0.9, 8), (1.2, 0)])
    a.rotate("tail", [(0, 0), (0.4, 18), (0.8, -10), (1.2, 0)])
    return a


def strike():  # guard's blow with the baton
    a = Anim(0.6)
    a.rotate("arm_f", [(0, 0), (0.2, -115), (0.32, 80), (0.45, 70), (0.6, 0)])
    a.rotate("body", [(0, 0), (0.2, 6), (0.32, -14), (0.45, -12), (0.6, 0)])
    a.rotate("arm_b", [(0, 0), (0.2, 20), (0.32, -30), (0.6, 0)])
    a.rotate("head", [(0, 0), (0.2, 6), (0.32, -6), (0.6, 0)])
    a.translate("hip", [(0, 0, 0), (0.32, 4, -2), (0.6, 0, 0)])
    a.attachment("eyes", [(0, "eyes_open"), (0.26, "eyes_closed"), (0.4, "eyes_open")])
    return a


def flag_wave():  # triage guide waves patients over
    a = Anim(1.2)
    a.rotate("arm_f", [(0, 150), (0.3, 170), (0.6, 140), (0.9, 170), (1.2, 150)])
    a.rotate("arm_b", [(0, 0), (0.6, -8), (1.2, 0)])
    a.rotate("body", [(0, 0), (0.3, 3), (0.6, -2), (0.9, 3), (1.2, 0)])
    a.rotate("head", [(0, 4), (0.6, -2), (1.2, 4)])
    a.translate("hip", [(0, 0, 0), (0.3, 0, 2), (0.6, 0, 0), (0.9, 0, 2), (1.2, 0, 0)])
    a.attachment("item", [(0, "item_flag")])
    return a


def lipstick():  # receptionist
    a = Anim(2.0)
    a.rotate("arm_f", [(0, 0), (0.4, 158), (0.7, 150), (1.0, 162), (1.3, 150), (1.6, 158),
                       (2.0, 0)])
    a.rotate("head", [(0, 0), (0.4, 6), (1.6, 6), (2.0, 0)])
    a.rotate("arm_b", [(0, 0), (0.4, -10), (1.6, -10), (2.0, 0)])
    a.attachment("item", [(0, None), (0.2, "item_lipstick"), (1.85, None)])
    a.attachment("eyes", [(0, "eyes_open"), (0.5, "eyes_closed"), (1.55, "eyes_open")])
    return a


def examine():  # doctor listens with the stethoscope
    a = Anim(1.6)
    a.rotate("arm_f", [(0, 70), (0.4, 84), (0.8, 70), (1.2, 84), (1.6, 70)])
    a.rotate("arm_b", [(0, 10), (0.8, 30), (1.6, 10)])
    a.rotate("head", [(0, -6), (0.4, -2), (0.8, -6), (1.2, -2), (1.6, -6)])
    a.rotate("body", [(0, -6), (0.8, -8), (1.6, -6)])
    blink(a, 1.1)
    return a


def steal():  # thief snatches coins into the sack
    a = Anim(1.2)
    a.translate("hip", [(0, 0, 0), (0.3, 0, -8), (0.8, 0, -8), (1.1, 0, 0)])
    a.rotate("leg_f", [(0, 0), (0.3, 24), (0.8, 24), (1.1, 0)])
    a.rotate("leg_b", [(0, 0), (0.3, 14), (0.8, 14), (1.1, 0)])
    a.rotate("body", [(0, 0), (0.3, -30), (0.55, -24), (0.8, -30), (1.1, 0)])
    a.rotate("arm_f", [(0, 0), (0.3, 70), (0.55, 40), (0.8, 70), (1.1, 20), (1.2, 0)])
    a.rotate("arm_b", [(0, 0), (0.3, 60), (0.55, 80), (0.8, 60), (1.1, 0)])
    a.rotate("head", [(0, 0), (0.3, 16), (0.55, 4), (0.8, 16), (1.1, 0)])
    a.attachment("item", [(0, None), (0.25, "item_sack"), (1.15, None)])
    return a


def tantrum():  # troublemaker stamps and shouts
    a = Anim(0.8)
    a.rotate("arm_f", [(0, 105), (0.2, 130), (0.4, 105), (0.6, 130), (0.8, 105)])
    a.rotate("arm_b", [(0, -105), (0.2, -130), (0.4, -105), (0.6, -130), (0.8, -105)])
    a.translate("leg_f", [(0, 0, 0), (0.2, 0, 8), (0.4, 0, 0), (0.8, 0, 0)])
    a.translate("leg_b", [(0, 0, 0), (0.4, 0, 0), (0.6, 0, 8), (0.8, 0, 0)])
    a.translate("hip", [(0, 0, 0), (0.1, 0, 3), (0.3, 0, -1), (0.5, 0, 3), (0.7, 0, -1),
                        (0.8, 0, 0)])
    a.rotate("head", [(0, -4), (0.2, 4), (0.4, -4), (0.6, 4), (0.8, -4)])
    a.attachment("face", [(0, "face_shout")])
    a.attachment("eyes", [(0, "eyes_angry")])
    a.attachment("mark", [(0, "hat_anger")])
    a.scale("head", [(0, 1, 1), (0.2, 1.04, 1.04), (0.4, 1, 1), (0.6, 1.04, 1.04), (0.8, 1, 1)])
    return a


def scatter():  # rich visitor throws money in the air
    a = Anim(0.8)
    a.rotate("arm_f", [(0, 0), (0.15, 40), (0.3, 125), (0.6, 115), (0.8, 0)])
    a.rotate("arm_b", [(0, 0), (0.15, -30), (0.3, -125), (0.6, -115), (0.8, 0)])
    a.rotate("body", [(0, 0), (0.15, -6), (0.3, 6), (0.8, 0)])
    a.translate("hip", [(0, 0, 0), (0.15, 0, -4), (0.3, 0, 6), (0.5, 0, 0), (0.8, 0, 0)])
    a.attachment("eyes", [(0, "eyes_closed"), (0.7, "eyes_open")])
    for i, (dx, top, kind) in enumerate(((-30, 90, "fx_coin"), (-8, 110, "fx_bill"),
                                         (16, 100, "fx_coin"), (36, 80, "fx_bill"))):
        t0 = 0.25 + i * 0.04
        a.attachment(f"fx{i}", [(0, None), (t0, kind), (0.8, None)])
        a.translate(f"fx{i}", [(0, 0, 0), (t0, 0, 10), (t0 + 0.25, dx, top), (0.8, dx * 1.2, top - 30)],
                    "linear")
        a.rotate(f"fx{i}", [(0, 0), (t0, 0), (0.8, 200 if i % 2 else -220)], "linear")
        a.color(f"fx{i}", [(0, "#FFFFFFFF"), (0.6, "#FFFFFFFF"), (0.8, "#FFFFFF00")])
    return a


WORK = {"shouqian": collect, "saodi": sweep, "da": strike, "shuabao": flag_wave,
        "tukouhong": lipstick, "kanzhen": examine, "touqian": steal, "beida": tantrum,
        "saqian": scatter}


def main():
    for name, species in PATIENTS:
        build(name, "Patients", species, patient=True)
    for name, species, outfit, hat, item, work in STAFF:
        build(name, "Staff", species, outfit, hat, item, work)
    for name, species, outfit, hat, item, work in VISITORS:
        build(name, "Visitors", species, outfit, hat, item, work)


if __name__ == "__main__":
    main()
