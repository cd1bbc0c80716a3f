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
    elif mark == "cross":
        layers.append((polygon([(4.5, 5.9), (5.9, 4.5), (11.5, 10.1), (10.1, 11.5)]), (255, 255, 255)))
        layers.append((polygon([(10.1, 4.5), (11.5, 5.9), (5.9, 11.5), (4.5, 10.1)]), (255, 255, 255)))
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


def ring(cx, cy, rx, ry, width):
    def inside(x, y):
        outer = ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1
        inner = ((x - cx) / (rx - width)) ** 2 + ((y - cy) / (ry - width)) ** 2 <= 1
        return outer and not inner
    return inside


def rotated(inside, cx, cy, angle):
    c, s = math.cos(-angle), math.sin(-angle)
    return lambda x, y: inside(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c)


def tool_marked():
    # A list whose middle row is highlighted, as the marked bookmarks stand out.
    return [
        (rect(1.5, 1.5, 14.5, 14.5), (110, 110, 120)),
        (rect(2.5, 2.5, 13.5, 13.5), (255, 255, 255)),
        (rect(4, 4.5, 12, 5.7), (160, 160, 170)),
        (rect(3, 6.8, 13, 9.4), (255, 215, 40)),
        (rect(4, 7.5, 12, 8.7), (200, 30, 30)),
        (rect(4, 10.7, 12, 11.9), (160, 160, 170)),
    ]


def tool_check_links():
    # Two chain links and a tick: the addresses are tried.
    blue = (50, 100, 190)
    return [
        (rotated(ring(5.5, 6, 4.2, 2.6, 1.4), 5.5, 6, -math.pi / 4), blue),
        (rotated(ring(9.5, 6, 4.2, 2.6, 1.4), 9.5, 6, -math.pi / 4), blue),
        (polygon([(7, 12), (8.6, 10.4), (10.3, 12.1), (14, 8.4), (15.6, 10), (10.3, 15.3)]), (255, 255, 255)),
        (polygon([(7.9, 12), (8.6, 11.3), (10.3, 13), (14, 9.3), (14.7, 10), (10.3, 14.4)]), (40, 160, 60)),
    ]


def tool_mail():
    # An envelope.
    return [
        (rect(1.5, 3.5, 14.5, 12.5), (90, 100, 130)),
        (rect(2.5, 4.5, 13.5, 11.5), (250, 250, 255)),
        (polygon([(2.5, 4.5), (13.5, 4.5), (8, 9.3)]), (200, 205, 225)),
        (polygon([(2.5, 4.5), (3.3, 4.5), (8, 8.6), (12.7, 4.5), (13.5, 4.5), (8, 9.6)]), (90, 100, 130)),
    ]


def tool_snapshot():
    # A camera.
    dark = (70, 75, 90)
    return [
        (rect(5, 3, 10, 5), dark),
        (rect(1.5, 4.5, 14.5, 13), dark),
        (rect(2.5, 5.5, 13.5, 12), (150, 160, 180)),
        (circle(8, 8.8, 3.2), dark),
        (circle(8, 8.8, 2.2), (90, 150, 220)),
        (rect(11.2, 6.2, 12.8, 7.2), (255, 230, 120)),
    ]


def tool_home_page():
    # A house with a pencil: sets the start page.
    blue = (60, 100, 170)
    return [
        (polygon([(1, 8), (7, 2), (13, 8), (11.5, 8), (11.5, 14), (2.5, 14), (2.5, 8)]), blue),
        (polygon([(3.5, 8.3), (7, 4.8), (10.5, 8.3), (10.5, 13), (3.5, 13)]), (240, 245, 255)),
        (rect(5.5, 9.5, 8.5, 13), blue),
        (polygon([(9, 14.8), (9.4, 12.6), (14, 8), (15.8, 9.8), (11.2, 14.4)]), (235, 140, 30)),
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
    png("status_failed.png", render(status((210, 50, 40), "cross")))
    png("bookmark.png", render(bookmark()))
    png("marker.png", render(marker()))
    png("tool_marked.png", render(tool_marked()))
    png("tool_check_links.png", render(tool_check_links()))
    png("tool_mail.png", render(tool_mail()))
    png("tool_snapshot.png", render(tool_snapshot()))
    png("tool_home_page.png", render(tool_home_page()))
    colours = [(240, 200, 80), (110, 160, 230), (120, 200, 110), (230, 110, 100),
               (180, 130, 220), (240, 150, 60), (100, 200, 200), (200, 200, 200),
               (230, 140, 190), (150, 120, 90), (90, 90, 100), (250, 230, 120)]
    for i, c in enumerate(colours):
        png(f"category_{i:02d}.png", render(folder(c)))


if __name__ == "__main__":
    main()
