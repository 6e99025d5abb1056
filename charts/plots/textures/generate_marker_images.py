#!/usr/bin/env python3
"""Writes the scatter marker images next to this script.

Each image is a 512 x 512 RGBA PNG: a white shape, fully opaque, on a fully
transparent background. The edges are hard on purpose: the marker shader
draws only fully opaque texels, so an anti-aliased rim would never show.

Run it again after changing a shape and commit the images it writes; the
build compiles the committed images into the library.
"""

import math
import pathlib
import struct
import zlib

SIZE = 512

# Every shape keeps clear of the image's corners, so a marker never hides
# what lies under the corners of its square.
CIRCLE_RADIUS = 0.47
TRIANGLE_BASE = 0.05   # distance of the base from its edge of the image
TRIANGLE_APEX = 0.95   # distance of the apex from the same edge
TRIANGLE_HALF_BASE = 0.45
CROSS_END = 0.12       # arm ends, inset from the corners
CROSS_HALF_WIDTH = 0.1


def circle(u, v):
    return (u - 0.5) ** 2 + (v - 0.5) ** 2 <= CIRCLE_RADIUS ** 2


def triangle_up(u, v):
    if v < TRIANGLE_BASE or v > TRIANGLE_APEX:
        return False
    half_width = TRIANGLE_HALF_BASE * (TRIANGLE_APEX - v) / (TRIANGLE_APEX - TRIANGLE_BASE)
    return abs(u - 0.5) <= half_width


def triangle_down(u, v):
    return triangle_up(u, 1.0 - v)


def distance_to_segment(u, v, a, b):
    (ax, ay), (bx, by) = a, b
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((u - ax) * dx + (v - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(u - (ax + t * dx), v - (ay + t * dy))


def cross(u, v):
    lo, hi = CROSS_END, 1.0 - CROSS_END
    return (distance_to_segment(u, v, (lo, lo), (hi, hi)) <= CROSS_HALF_WIDTH
            or distance_to_segment(u, v, (lo, hi), (hi, lo)) <= CROSS_HALF_WIDTH)


SHAPES = {
    "circle.png": circle,
    "triangle_up.png": triangle_up,
    "triangle_down.png": triangle_down,
    "cross.png": cross,
}

INSIDE = bytes((255, 255, 255, 255))
# White even where transparent, so filtering at the edge never darkens.
OUTSIDE = bytes((255, 255, 255, 0))


def rows(inside):
    for row in range(SIZE):
        v = 1.0 - (row + 0.5) / SIZE  # image rows run top to bottom, v upwards
        pixels = b"".join(INSIDE if inside((column + 0.5) / SIZE, v) else OUTSIDE for column in range(SIZE))
        yield b"\x00" + pixels  # filter type 0: the row as it is


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png(inside):
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)  # 8-bit RGBA
    image = zlib.compress(b"".join(rows(inside)), 9)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", image) + chunk(b"IEND", b"")


def main():
    folder = pathlib.Path(__file__).resolve().parent
    for name, inside in SHAPES.items():
        (folder / name).write_bytes(png(inside))


if __name__ == "__main__":
    main()
