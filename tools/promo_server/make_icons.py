#!/usr/bin/env python3
"""Draws the sample server's game icons (256x256 PNGs) into sample/creatives."""
import math
import os
import struct
import zlib

SIZE = 256
HERE = os.path.dirname(os.path.abspath(__file__))


def png(path, pixels):
    raw = b"".join(b"\x00" + bytes(row) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


def mix(a, b, t):
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(3))


def rounded_inside(x, y, r=44):
    cx = min(max(x, r), SIZE - 1 - r)
    cy = min(max(y, r), SIZE - 1 - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def star(x, y, cx, cy, outer, inner, points=5):
    a = math.atan2(y - cy, x - cx) + math.pi / 2
    d = math.hypot(x - cx, y - cy)
    seg = 2 * math.pi / points
    t = abs(((a % seg) / seg) * 2 - 1)
    return d <= inner + (outer - inner) * t


def icon(top, bottom, shape, fg):
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            if not rounded_inside(x, y):
                row += [0, 0, 0, 0]
                continue
            c = mix(top, bottom, y / SIZE)
            if shape(x, y):
                c = fg
            elif shape(x - 6, y - 8):  # drop shadow
                c = mix(c, (0, 0, 0), 0.35)
            row += [*c, 255]
        rows.append(row)
    return rows


ICONS = {
    "sky_kingdom.png": ((90, 170, 255), (40, 80, 200), lambda x, y: star(x, y, 128, 132, 92, 40), (255, 214, 64)),
    "ruby_dash.png": ((255, 120, 120), (170, 20, 60), lambda x, y: abs(x - 128) + abs(y - 128) * 0.8 <= 80, (255, 240, 245)),
    "leaf_farm.png": ((140, 220, 110), (40, 140, 60), lambda x, y: (x - 110) ** 2 + (y - 120) ** 2 <= 62 ** 2 and (x - 150) ** 2 + (y - 140) ** 2 <= 62 ** 2, (250, 255, 230)),
    "moon_puzzle.png": ((120, 90, 200), (30, 20, 80), lambda x, y: (x - 128) ** 2 + (y - 128) ** 2 <= 76 ** 2 and (x - 160) ** 2 + (y - 108) ** 2 > 64 ** 2, (255, 245, 200)),
    "orange_race.png": ((255, 190, 90), (230, 100, 20), lambda x, y: (x - 128) ** 2 + (y - 128) ** 2 <= 80 ** 2 and not (x - 128) ** 2 + (y - 128) ** 2 <= 40 ** 2, (60, 40, 30)),
}

if __name__ == "__main__":
    out = os.path.join(HERE, "sample", "creatives")
    os.makedirs(out, exist_ok=True)
    for name, (top, bottom, shape, fg) in ICONS.items():
        png(os.path.join(out, name), icon(top, bottom, shape, fg))
        print(name)
