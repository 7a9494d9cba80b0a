#!/usr/bin/env python3
"""Draws the game's icons as PNG files: the same picture as icon.svg (a gold sight with a red
centre on a dark tile). Usage: make-icons.py OUT_DIR. icon-192.png has rounded corners;
icon-512.png fills its square, so it also serves where the home screen cuts its own shape."""
import math
import os
import struct
import sys
import zlib

BACKGROUND = (0x1D, 0x23, 0x33)
GOLD = (0xFF, 0xD1, 0x66)
RED = (0xFF, 0x5A, 0x4E)
ARMS = [((32, 8), (32, 20)), ((32, 44), (32, 56)), ((8, 32), (20, 32)), ((44, 32), (56, 32))]


def segment_distance(p, a, b):
    ax, ay = p[0] - a[0], p[1] - a[1]
    bx, by = b[0] - a[0], b[1] - a[1]
    t = max(0.0, min(1.0, (ax * bx + ay * by) / (bx * bx + by * by)))
    return math.hypot(ax - t * bx, ay - t * by)


def inside_tile(x, y, radius):
    # A rounded square over 0..64; radius 0 is the whole square.
    cx, cy = min(max(x, radius), 64 - radius), min(max(y, radius), 64 - radius)
    return math.hypot(x - cx, y - cy) <= radius


def colour_at(x, y, radius):
    """The picture at a point of the 64-unit design, or None outside the tile."""
    if not inside_tile(x, y, radius):
        return None
    d = math.hypot(x - 32, y - 32)
    if d <= 5:
        return RED
    if abs(d - 17) <= 2.5 or min(segment_distance((x, y), a, b) for a, b in ARMS) <= 2.5:
        return GOLD
    return BACKGROUND


def draw(size, radius, samples=4):
    rows = []
    for py in range(size):
        row = bytearray([0])  # filter: none
        for px in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(samples):
                for sx in range(samples):
                    x = (px + (sx + 0.5) / samples) * 64 / size
                    y = (py + (sy + 0.5) / samples) * 64 / size
                    c = colour_at(x, y, radius)
                    if c is not None:
                        acc[0] += c[0]; acc[1] += c[1]; acc[2] += c[2]; acc[3] += 1
            n = samples * samples
            alpha = acc[3] / n
            if acc[3] > 0:
                row += bytes(round(acc[i] / acc[3]) for i in range(3))
            else:
                row += b"\0\0\0"
            row.append(round(alpha * 255))
        rows.append(bytes(row))
    return b"".join(rows)


def png(size, pixels):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(pixels, 9)) + chunk(b"IEND", b""))


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "."
    os.makedirs(out, exist_ok=True)
    for size, radius in ((192, 14), (512, 0)):
        with open(os.path.join(out, "icon-%d.png" % size), "wb") as f:
            f.write(png(size, draw(size, radius, samples=4 if size <= 192 else 2)))


if __name__ == "__main__":
    main()
