#!/usr/bin/env python3
"""Draws the exception box's button images, its big icon and the "please wait" box's hourglass: 32-bit bitmaps
with alpha (16x16, the icon and the hourglass 32x32), written as BMP files whose resource form is the 40-byte
header and the pixels. Shapes are drawn at 4x4 samples a pixel and layered front to back, so that edges are
smooth in the alpha channel.

    python3 tools/zeimages.py report/res
"""
import math
import os
import struct
import sys

SAMPLES = 4


def inside_circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def inside_ring(cx, cy, r_out, r_in, gap_from=None, gap_to=None):
    def test(x, y):
        d2 = (x - cx) ** 2 + (y - cy) ** 2
        if not r_in * r_in <= d2 <= r_out * r_out:
            return False
        if gap_from is None:
            return True
        angle = math.degrees(math.atan2(cy - y, x - cx)) % 360
        return not (gap_from <= angle <= gap_to)
    return test


def inside_rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def inside_polygon(points):
    def test(x, y):
        result = False
        j = len(points) - 1
        for i, (xi, yi) in enumerate(points):
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                result = not result
            j = i
        return result
    return test


def inside_segment(x0, y0, x1, y1, half_width):
    def test(x, y):
        dx, dy = x1 - x0, y1 - y0
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy)))
        px, py = x0 + t * dx, y0 + t * dy
        return (x - px) ** 2 + (y - py) ** 2 <= half_width * half_width
    return test


def vertical(top, bottom, y0, y1):
    """A colour running from `top` at y0 to `bottom` at y1."""
    def colour(x, y):
        t = max(0.0, min(1.0, (y - y0) / (y1 - y0)))
        return tuple(a + (b - a) * t for a, b in zip(top, bottom))
    return colour


def solid(rgb):
    return lambda x, y: rgb


def render(size, layers):
    """layers: (shape test, colour function) pairs, the first one on top. Gives rows of (r, g, b, a), top first."""
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            r = g = b = a = 0.0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = px + (sx + 0.5) / SAMPLES
                    y = py + (sy + 0.5) / SAMPLES
                    for test, colour in layers:
                        if test(x, y):
                            cr, cg, cb = colour(x, y)
                            r, g, b, a = r + cr, g + cg, b + cb, a + 1
                            break
            n = SAMPLES * SAMPLES
            if a:
                # Straight (not premultiplied) colour: the box blends with alpha itself.
                row.append((round(r / a), round(g / a), round(b / a), round(255 * a / n)))
            else:
                row.append((0, 0, 0, 0))
        rows.append(row)
    return rows


def write_bmp(path, rows):
    size = len(rows)
    pixels = bytearray()
    for row in reversed(rows):  # bottom-up, as a BMP with a positive height
        for r, g, b, a in row:
            pixels += bytes((b, g, r, a))
    header = struct.pack("<IiiHHIIiiII", 40, size, size, 1, 32, 0, len(pixels), 3780, 3780, 0, 0)
    with open(path, "wb") as out:
        out.write(b"BM" + struct.pack("<IHHI", 14 + len(header) + len(pixels), 0, 0, 14 + len(header)))
        out.write(header)
        out.write(pixels)


DARK = (40, 40, 40)
WHITE = (255, 255, 255)


def images():
    blue = vertical((96, 160, 235), (30, 90, 180), 1, 15)
    green = vertical((110, 200, 90), (40, 140, 40), 1, 15)
    red = vertical((240, 100, 90), (190, 30, 30), 1, 15)
    orange = vertical((250, 190, 80), (215, 120, 20), 1, 15)
    grey = vertical((200, 200, 200), (140, 140, 140), 1, 15)
    edge = solid((60, 60, 70))
    yield "zeisend", 16, [  # an envelope
        (inside_segment(2, 4.5, 8, 9.5, 0.6), edge), (inside_segment(14, 4.5, 8, 9.5, 0.6), edge),
        (inside_rect(2.5, 4.5, 13.5, 12.5), vertical((255, 255, 240), (225, 225, 205), 4, 13)),
        (inside_rect(1.5, 3.5, 14.5, 13.5), edge)]
    yield "zeisave", 16, [  # a disk
        (inside_rect(5, 10, 11, 14), solid((230, 230, 230))),
        (inside_rect(4.5, 2, 11.5, 6.5), solid((245, 245, 245))),
        (inside_rect(1.5, 1.5, 14.5, 14.5), blue), (inside_rect(1, 1, 15, 15), edge)]
    yield "zeiprint", 16, [  # a printer with a sheet
        (inside_rect(4.5, 1.5, 11.5, 6), solid((255, 255, 255))),
        (inside_rect(3.5, 0.5, 12.5, 6), edge),
        (inside_rect(4.5, 10, 11.5, 15), solid((255, 255, 255))),
        (inside_rect(3.5, 9.5, 12.5, 15.5), edge),
        (inside_rect(1.5, 6, 14.5, 12), grey), (inside_rect(0.5, 5.5, 15.5, 12.5), edge)]
    yield "zeishow", 16, [  # a sheet of text with a magnifier
        (inside_circle(10, 10, 2.6), solid((220, 235, 255))),
        (inside_circle(10, 10, 3.8), solid((40, 70, 140))),
        (inside_segment(12.5, 12.5, 15, 15, 1.2), solid((40, 70, 140))),
        (inside_rect(4, 4, 10, 4.9), solid((120, 120, 130))), (inside_rect(4, 6.5, 8, 7.4), solid((120, 120, 130))),
        (inside_rect(2.5, 1.5, 11.5, 14.5), solid((255, 255, 255))), (inside_rect(1.5, 0.5, 12.5, 15.5), edge)]
    yield "zeicontinue", 16, [  # a play arrow
        (inside_polygon([(5, 3), (13.5, 8), (5, 13)]), green),
        (inside_polygon([(3.6, 1), (15.3, 8), (3.6, 15)]), solid((30, 100, 30)))]
    yield "zeirestart", 16, [  # a circling arrow
        (inside_polygon([(9.2, 0.3), (14.8, 3.2), (9.8, 7)]), orange),
        (inside_ring(8, 8.5, 6.4, 3.6, 15, 75), orange)]
    yield "zeiclose", 16, [  # a red disc with a white cross
        (inside_segment(5.2, 5.2, 10.8, 10.8, 1.1), solid(WHITE)),
        (inside_segment(10.8, 5.2, 5.2, 10.8, 1.1), solid(WHITE)),
        (inside_circle(8, 8, 6.7), red), (inside_circle(8, 8, 7.5), solid((140, 20, 20)))]
    yield "zeicantcontinue", 16, [  # the play arrow crossed out, in grey
        (inside_segment(2.5, 13.5, 13.5, 2.5, 1.0), solid((200, 40, 40))),
        (inside_polygon([(5, 3), (13.5, 8), (5, 13)]), grey),
        (inside_polygon([(3.6, 1), (15.3, 8), (3.6, 15)]), solid((110, 110, 110)))]
    big_red = vertical((245, 110, 95), (175, 25, 25), 2, 30)
    yield "zeibig", 32, [  # the error sign: a shaded red disc with a white cross
        (inside_segment(11, 11, 21, 21, 2.1), solid(WHITE)),
        (inside_segment(21, 11, 11, 21, 2.1), solid(WHITE)),
        (inside_circle(16, 16, 13.6), big_red), (inside_circle(16, 16, 15), solid((130, 15, 15)))]
    sand = vertical((250, 215, 120), (215, 160, 50), 10, 28)
    glass = solid((225, 238, 250))
    wood = vertical((170, 110, 60), (110, 65, 30), 2, 30)
    yield "zeiplwait", 32, [  # an hourglass with its sand running down
        (inside_polygon([(13, 24), (19, 24), (22.5, 27.5), (9.5, 27.5)]), sand),
        (inside_segment(16, 15, 16, 25, 0.8), sand),
        (inside_polygon([(11.5, 9), (20.5, 9), (16.5, 14.5), (15.5, 14.5)]), sand),
        (inside_polygon([(8.5, 5), (23.5, 5), (17.2, 16), (23.5, 27), (8.5, 27), (14.8, 16)]), glass),
        (inside_polygon([(7.2, 4.4), (24.8, 4.4), (18.4, 16), (24.8, 27.6), (7.2, 27.6), (13.6, 16)]),
         solid((70, 90, 120))),
        (inside_rect(5, 1.5, 27, 4.5), wood), (inside_rect(5, 27.5, 27, 30.5), wood)]


def main():
    directory = sys.argv[1] if len(sys.argv) > 1 else "."
    os.makedirs(directory, exist_ok=True)
    for name, size, layers in images():
        write_bmp(os.path.join(directory, name + ".bmp"), render(size, layers))


if __name__ == "__main__":
    main()
