#!/usr/bin/env python3
"""Draws the picture of the two "reset" buttons: a 16-colour bitmap of 36 x 18
holding two 18 x 18 images side by side. The left one shows two curved green
arrows with dark-blue edges that follow each other around a circle (start
over); the right one is the same sign for the disabled state, in grey with a
white shadow. The bottom-left pixel's colour, olive, is drawn transparent.

Usage: draw_reset.py OUT.bmp
"""
import math
import struct
import sys

OLIVE, DARK_BLUE, GREEN, GREY, WHITE = 0, 1, 2, 3, 4
PALETTE = [(0x80, 0x80, 0x00), (0x00, 0x00, 0x80), (0x00, 0xC0, 0x00), (0x80, 0x80, 0x80), (0xFF, 0xFF, 0xFF)]
PALETTE += [(0, 0, 0)] * (16 - len(PALETTE))
SIDE = 18


def in_arrows(x, y):
    """Whether the pixel centre lies on one of the two arrows."""
    dx, dy = x + 0.5 - 9, y + 0.5 - 9
    r = math.hypot(dx, dy)
    angle = math.degrees(math.atan2(-dy, dx)) % 360
    for start in (30, 210):  # each arrow runs counter-clockwise from start
        end = start + 110
        if start <= angle <= end and 4.2 <= r <= 7.2:
            return True
        head = angle - end
        if 0 <= head <= 38 and abs(r - 5.7) <= 3.8 * (1 - head / 38):
            return True
    return False


def draw():
    shape = [[in_arrows(x, y) for x in range(SIDE)] for y in range(SIDE)]
    pixels = [[OLIVE] * (2 * SIDE) for _ in range(SIDE)]
    for y in range(SIDE):
        for x in range(SIDE):
            if not shape[y][x]:
                continue
            edge = any(not (0 <= x + ex < SIDE and 0 <= y + ey < SIDE and shape[y + ey][x + ex])
                       for ex, ey in ((1, 0), (-1, 0), (0, 1), (0, -1)))
            pixels[y][x] = DARK_BLUE if edge else GREEN
            # Disabled image: white shadow one pixel down-right, grey sign.
            if x + 1 < SIDE and y + 1 < SIDE:
                pixels[y + 1][SIDE + x + 1] = WHITE
    for y in range(SIDE):
        for x in range(SIDE):
            if shape[y][x]:
                pixels[y][SIDE + x] = GREY
    pixels[SIDE - 1][0] = OLIVE  # the transparent colour's pixel
    return pixels


def write_bmp(path, pixels):
    width, height = len(pixels[0]), len(pixels)
    row_bytes = ((width + 1) // 2 + 3) // 4 * 4
    image = bytearray()
    for row in reversed(pixels):  # bottom-up
        packed = bytearray()
        for x in range(0, width, 2):
            high = row[x]
            low = row[x + 1] if x + 1 < width else 0
            packed.append(high << 4 | low)
        image += packed + bytes(row_bytes - len(packed))
    palette = b''.join(struct.pack('<BBBB', b, g, r, 0) for r, g, b in PALETTE)
    offset = 14 + 40 + len(palette)
    header = struct.pack('<2sIHHI', b'BM', offset + len(image), 0, 0, offset)
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 4, 0, len(image), 3780, 3780, 16, 0)
    with open(path, 'wb') as out:
        out.write(header + info + palette + image)


if __name__ == '__main__':
    write_bmp(sys.argv[1], draw())
