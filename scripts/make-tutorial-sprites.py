#!/usr/bin/env python3
"""Draws the tutorial hand's three poses as PNGs (white glove, dark outline, soft edges).

The fingertip sits at 20% of the width and 10% from the top of each picture: the hand
image's pivot, so the tip lands on what the hand points at. Run from the tree root:
    python3 scripts/make-tutorial-sprites.py
"""
import math
import struct
import zlib

W, H = 160, 200
OUT = "assets/prefabs/ui/tutorial/sprites/"


def capsule(px, py, ax, ay, bx, by, r):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy) - r


def rounded_box(px, py, x0, y0, x1, y1, r):
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - r, (y1 - y0) / 2 - r
    qx, qy = abs(px - cx) - hx, abs(py - cy) - hy
    return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r


def hand(px, py, dx, dy, s):
    # In the hand's own frame: tip at (32, 20), pointing up.
    x, y = (px - dx - 32) / s + 32, (py - dy - 20) / s + 20
    d = capsule(x, y, 32, 36, 32, 110, 16)
    d = min(d, rounded_box(x, y, 28, 88, 138, 192, 30))
    for fx in (66, 94, 120):
        d = min(d, capsule(x, y, fx, 96, fx, 120, 14))
    d = min(d, capsule(x, y, 30, 150, 8, 124, 13))
    return d * s


def draw(name, dx=0.0, dy=0.0, s=1.0, ring=False):
    rows = []
    for py in range(H):
        row = bytearray([0])
        for px in range(W):
            d = hand(px + 0.5, py + 0.5, dx, dy, s)
            r = g = b = 0.0
            a = 0.0
            if ring:
                rd = abs(math.hypot(px + 0.5 - 32, py + 0.5 - 20) - 22) - 4
                ra = max(0.0, min(1.0, 0.5 - rd)) * 0.8
                r, g, b, a = 1.0, 0.85, 0.3, ra
            outline = max(0.0, min(1.0, 0.5 - d))            # inside the outline's outer edge
            fill = max(0.0, min(1.0, 0.5 - (d + 5)))          # 5 px in: the glove
            if outline > 0:
                col = (1.0, 1.0, 1.0) if fill > 0 else (0.12, 0.17, 0.24)
                if 0 < fill < 1:
                    col = tuple(fill * w + (1 - fill) * o for w, o in zip((1.0, 1.0, 1.0), (0.12, 0.17, 0.24)))
                r = col[0] * outline + r * (1 - outline)
                g = col[1] * outline + g * (1 - outline)
                b = col[2] * outline + b * (1 - outline)
                a = outline + a * (1 - outline)
            row += bytes([int(r * 255 + 0.5), int(g * 255 + 0.5), int(b * 255 + 0.5), int(a * 255 + 0.5)])
        rows.append(bytes(row))

    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b"")
    with open(OUT + name, "wb") as f:
        f.write(png)


draw("HandPointing.png")
draw("HandPressing.png", s=0.92, ring=True)
draw("HandUp.png", dx=6, dy=8)
