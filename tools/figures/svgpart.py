"""Build one SVG figure part in its own coordinates (pixels, y down, origin at the joint the
part turns about) and write it with a tight viewBox. The part's centre, measured from the joint
with y up, is what the skeleton needs to place the image on its bone."""

import math
import os
import re

INK = "#4A3428"
INK_SOFT = "#7A5C48"
OUTLINE = 6  # floor objects and figures
DETAIL = 3

NUMBER = re.compile(r"-?\d+(?:\.\d+)?")


def fmt(v):
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


class Part:
    def __init__(self, name):
        self.name = name
        self.items = []  # svg element texts in part coordinates
        self.defs = []
        self.minx = self.miny = math.inf
        self.maxx = self.maxy = -math.inf

    def _grow(self, x0, y0, x1, y1, pad):
        self.minx = min(self.minx, x0 - pad)
        self.miny = min(self.miny, y0 - pad)
        self.maxx = max(self.maxx, x1 + pad)
        self.maxy = max(self.maxy, y1 + pad)

    @staticmethod
    def _paint(fill, stroke, width, opacity):
        attrs = f' fill="{fill}"' if fill else ' fill="none"'
        if stroke:
            attrs += (f' stroke="{stroke}" stroke-width="{fmt(width)}"'
                      ' stroke-linejoin="round" stroke-linecap="round"')
        if opacity is not None and opacity < 1:
            attrs += f' opacity="{fmt(opacity)}"'
        return attrs

    def _pad(self, stroke, width):
        return width / 2 if stroke else 0

    def circle(self, cx, cy, r, fill, stroke=INK, width=OUTLINE, opacity=None):
        self.items.append(f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}"'
                          + self._paint(fill, stroke, width, opacity) + "/>")
        self._grow(cx - r, cy - r, cx + r, cy + r, self._pad(stroke, width))
        return self

    def ellipse(self, cx, cy, rx, ry, fill, stroke=INK, width=OUTLINE, opacity=None, rot=0):
        t = f' transform="rotate({fmt(rot)} {fmt(cx)} {fmt(cy)})"' if rot else ""
        self.items.append(f'<ellipse cx="{fmt(cx)}" cy="{fmt(cy)}" rx="{fmt(rx)}" ry="{fmt(ry)}"'
                          + t + self._paint(fill, stroke, width, opacity) + "/>")
        r = max(rx, ry) if rot else None
        if r:
            self._grow(cx - r, cy - r, cx + r, cy + r, self._pad(stroke, width))
        else:
            self._grow(cx - rx, cy - ry, cx + rx, cy + ry, self._pad(stroke, width))
        return self

    def rect(self, x, y, w, h, rx, fill, stroke=INK, width=OUTLINE, opacity=None):
        self.items.append(f'<rect x="{fmt(x)}" y="{fmt(y)}" width="{fmt(w)}" height="{fmt(h)}"'
                          f' rx="{fmt(rx)}" ry="{fmt(rx)}"'
                          + self._paint(fill, stroke, width, opacity) + "/>")
        self._grow(x, y, x + w, y + h, self._pad(stroke, width))
        return self

    def path(self, d, fill, stroke=INK, width=OUTLINE, opacity=None):
        """Absolute M/L/Q/C/Z commands only, so every number pair is a point and the control
        points bound the curve."""
        assert not re.search(r"[a-yA-BD-KN-PR-Y]", d.replace("Z", "").replace("z", "")), d
        self.items.append(f'<path d="{d}"' + self._paint(fill, stroke, width, opacity) + "/>")
        nums = [float(n) for n in NUMBER.findall(d)]
        xs, ys = nums[0::2], nums[1::2]
        self._grow(min(xs), min(ys), max(xs), max(ys), self._pad(stroke, width))
        return self

    def line(self, x0, y0, x1, y1, stroke=INK_SOFT, width=DETAIL, opacity=None):
        return self.path(f"M{fmt(x0)} {fmt(y0)} L{fmt(x1)} {fmt(y1)}", None, stroke, width,
                         opacity)

    def bounds(self):
        m = 2
        return (math.floor(self.minx - m), math.floor(self.miny - m),
                math.ceil(self.maxx + m), math.ceil(self.maxy + m))

    def size(self):
        x0, y0, x1, y1 = self.bounds()
        return x1 - x0, y1 - y0

    def centre_up(self):
        """Centre of the image from the joint, y up."""
        x0, y0, x1, y1 = self.bounds()
        return (x0 + x1) / 2, -(y0 + y1) / 2

    def write(self, path):
        x0, y0, x1, y1 = self.bounds()
        w, h = x1 - x0, y1 - y0
        os.makedirs(os.path.dirname(path), exist_ok=True)
        body = "\n    ".join(self.items)
        defs = f"\n  <defs>{''.join(self.defs)}</defs>" if self.defs else ""
        text = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
                f'viewBox="0 0 {w} {h}">{defs}\n'
                f'  <g transform="translate({fmt(-x0)} {fmt(-y0)})">\n    {body}\n  </g>\n</svg>\n')
        with open(path, "w") as f:
            f.write(text)
