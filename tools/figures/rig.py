"""Skeleton files: bones, slots, skins and animations, written as docs/figures.md describes."""

import json
import math
import os

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")


def r2(v):
    v = round(v, 2)
    return 0 if v == 0 else v


class Skeleton:
    def __init__(self, name, texture_folder):
        self.name = name
        self.folder = texture_folder  # resource folder of its parts, e.g. Textures/Figures/tuzi
        self.bones = []
        self.slots = []
        self.skins = {"default": {}}
        self.animations = {}

    def bone(self, name, parent=None, x=0, y=0, rotation=0, scale=1):
        b = {"name": name}
        if parent:
            b["parent"] = parent
        for k, v in (("x", x), ("y", y), ("rotation", rotation)):
            if v:
                b[k] = r2(v)
        if scale != 1:
            b["scaleX"] = b["scaleY"] = r2(scale)
        self.bones.append(b)
        return self

    def slot(self, name, bone, attachment=None, color=None):
        s = {"name": name, "bone": bone}
        if attachment:
            s["attachment"] = attachment
        if color:
            s["color"] = color
        self.slots.append(s)
        return self

    def attach(self, slot, name, part, skin="default", image=None, file=None):
        """Writes the part's SVG as `file` (default: the attachment name) unless `image` names
        an existing picture, and adds the attachment."""
        if part is None:
            return self
        if image is None:
            image = f"{self.folder}/{file or name}"
            part.write(os.path.join(ASSETS, image + ".svg"))
        cx, cy = part.centre_up()
        w, h = part.size()
        att = {"image": image, "x": r2(cx), "y": r2(cy), "width": w, "height": h}
        self.skins.setdefault(skin, {}).setdefault(slot, {})[name] = att
        return self

    def has_slot(self, name):
        return any(s["name"] == name for s in self.slots)

    def write(self, path, size):
        doc = {"size": {"width": size[0], "height": size[1]}, "bones": self.bones,
               "slots": self.slots, "skins": {k: v for k, v in self.skins.items() if v or k == "default"},
               "animations": self.animations}
        full = os.path.join(ASSETS, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w") as f:
            json.dump(doc, f, ensure_ascii=False, indent=1)
            f.write("\n")


class Anim:
    """Collects keys; `bones` and `slots` are written as the loader reads them."""

    def __init__(self, duration):
        self.duration = duration
        self.bones = {}
        self.slots = {}

    def rotate(self, bone, keys, curve="smooth"):
        self.bones.setdefault(bone, {})["rotate"] = [
            self._key(t, curve, angle=a) for t, a in keys]
        return self

    def translate(self, bone, keys, curve="smooth"):
        self.bones.setdefault(bone, {})["translate"] = [
            self._key(t, curve, x=x, y=y) for t, x, y in keys]
        return self

    def scale(self, bone, keys, curve="smooth"):
        self.bones.setdefault(bone, {})["scale"] = [
            self._key(t, curve, x=x, y=y) for t, x, y in keys]
        return self

    def attachment(self, slot, keys):
        self.slots.setdefault(slot, {})["attachment"] = [
            {"time": r2(t), "name": n} if n else {"time": r2(t)} for t, n in keys]
        return self

    def color(self, slot, keys, curve="linear"):
        self.slots.setdefault(slot, {})["color"] = [
            self._key(t, curve, color=c) for t, c in keys]
        return self

    @staticmethod
    def _key(t, curve, **values):
        k = {"time": r2(t)}
        for name, v in values.items():
            k[name] = r2(v) if isinstance(v, (int, float)) else v
        if curve != "linear":
            k["curve"] = curve
        return k

    def merged(self, other):
        """A copy with `other`'s timelines added (other wins where both key)."""
        out = Anim(self.duration)
        out.bones = json.loads(json.dumps(self.bones))
        out.slots = json.loads(json.dumps(self.slots))
        for b, t in other.bones.items():
            out.bones.setdefault(b, {}).update(t)
        for s, t in other.slots.items():
            out.slots.setdefault(s, {}).update(t)
        return out

    def to_json(self):
        d = {"duration": r2(self.duration)}
        if self.bones:
            d["bones"] = self.bones
        if self.slots:
            d["slots"] = self.slots
        return d


def wave(t, period, amp, phase=0.0):
    return amp * math.sin(2 * math.pi * (t / period + phase))
