#!/usr/bin/env python3
"""Draws the small images of the category tree and the bookmark list as 16x16 PNG files.

Run from this folder; the PNG files it writes are committed, so the build needs no Python.
"""
import math
import struct
import zlib

SIZE = 16
SS = 4  # supersampling per axis


def png(path, pixels):
    raw = b"".join(b"\x00" + bytes(v for px in row for v in px) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def render(layers):
    """layers: list of (inside(x, y) -> bool, (r, g, b)) painted in order."""
    img = []
    for py in range(SIZE):
        row = []
        for px in range(SIZE):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SS):
                for sx in range(SS):
                    x = px + (sx + 0.5) / SS
                    y = py + (sy + 0.5) / SS
                    col = None
                    for inside, rgb in layers:
                        if inside(x, y):
                            col = rgb
                    if col is not None:
                        acc[0] += col[0]
                        acc[1] += col[1]
                        acc[2] += col[2]
                        acc[3] += 1
            n = SS * SS
            a = acc[3]
            if a == 0:
                row.append((0, 0, 0, 0))
            else:
                row.append((round(acc[0] / a), round(acc[1] / a), round(acc[2] / a), round(255 * a / n)))
        img.append(row)
    return img


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def polygon(points):
    def inside(x, y):
        hit = False
        j = len(points) - 1
        for i in range(len(points)):
            xi, yi = points[i]
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                hit = not hit
            j = i
        return hit
    return inside


def star(cx, cy, r_out, r_in):
    pts = []
    for k in range(10):
        ang = -math.pi / 2 + k * math.pi / 5
        r = r_out if k % 2 == 0 else r_in
        pts.append((cx + r * math.cos(ang), cy + r * math.sin(ang)))
    return polygon(pts)


def rating(n):
    # n filled bars of rising height out of five
    layers = []
    for i in range(5):
        x0 = 1 + i * 3
        top = 12 - i * 2.4
        colour = (230, 160, 20) if i < n else (215, 215, 215)
        layers.append((rect(x0, top, x0 + 2, 14.5), colour))
    return layers


def status(colour, mark):
    layers = [(circle(8, 8, 7), (90, 90, 90)), (circle(8, 8, 6), colour)]
    if mark == "tick":
        layers.append((polygon([(4, 8), (5.5, 6.5), (7, 8.5), (11, 4.5), (12.5, 6), (7, 11.5)]), (255, 255, 255)))
    elif mark == "dash":
        layers.append((rect(4, 7, 12, 9), (255, 255, 255)))
    elif mark == "bang":
        layers.append((rect(7, 3.5, 9, 9), (255, 255, 255)))
        layers.append((rect(7, 10.5, 9, 12.5), (255, 255, 255)))
    elif mark == "clock":
        layers.append((rect(7.3, 3.5, 8.7, 8.7), (255, 255, 255)))
        layers.append((rect(7.3, 7.3, 11.5, 8.7), (255, 255, 255)))
    return layers


def folder(colour):
    dark = tuple(max(0, c - 60) for c in colour)
    return [
        (polygon([(1, 3), (6, 3), (7.5, 5), (15, 5), (15, 14), (1, 14)]), dark),
        (polygon([(1.8, 6.2), (14.2, 6.2), (14.2, 13.2), (1.8, 13.2)]), colour),
    ]


def bookmark():
    return [
        (polygon([(3, 1), (10, 1), (13, 4), (13, 15), (3, 15)]), (60, 90, 150)),
        (polygon([(4, 2), (9.5, 2), (12, 4.5), (12, 14), (4, 14)]), (250, 250, 255)),
        (polygon([(9.5, 2), (12, 4.5), (9.5, 4.5)]), (180, 190, 220)),
        (star(8, 9, 3.6, 1.5), (40, 110, 210)),
    ]


def marker():
    return [(polygon([(4, 3), (12, 8), (4, 13)]), (40, 90, 200))]


def main():
    for n in range(1, 6):
        png(f"rating_{n}.png", render(rating(n)))
    png("status_checking.png", render(status((60, 120, 220), "clock")))
    png("status_noanswer.png", render(status((170, 170, 170), "dash")))
    png("status_ok.png", render(status((40, 170, 60), "tick")))
    png("status_other.png", render(status((235, 140, 20), "bang")))
    png("bookmark.png", render(bookmark()))
    png("marker.png", render(marker()))
    colours = [(240, 200, 80), (110, 160, 230), (120, 200, 110), (230, 110, 100),
               (180, 130, 220), (240, 150, 60), (100, 200, 200), (200, 200, 200),
               (230, 140, 190), (150, 120, 90), (90, 90, 100), (250, 230, 120)]
    for i, c in enumerate(colours):
        png(f"category_{i:02d}.png", render(folder(c)))


if __name__ == "__main__":
    main()
