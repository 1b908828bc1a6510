#!/usr/bin/env python3
# Draws the programs' icon, src/platforms/win32/Orthoplot.ico: the surface of orthoplot as a red
# wire mesh on white in parallel projection, at 16, 32 and 48 pixels (32-bit images, lines drawn
# with anti-aliasing). Renew it on purpose with: python3 cmake/MakeIcon.py src/platforms/win32/Orthoplot.ico
import math
import struct
import sys


def surface(x, y):
    return math.cos(4 * x * x + 2 * y * y) * math.exp(-x * x - y * y)


def project(x, y, z, alfa=math.radians(20), beta=math.radians(45)):
    # Turned by alfa about the vertical axis, then seen from beta above the horizon.
    u = x * math.cos(alfa) - y * math.sin(alfa)
    d = x * math.sin(alfa) + y * math.cos(alfa)
    v = z * math.cos(beta) + d * math.sin(beta)
    return u, v


def mesh_lines(lines, samples):
    points = lambda a, b: [(a + (b - a) * i / samples) for i in range(samples + 1)]
    span = [-2.5 + 5 * k / (lines - 1) for k in range(lines)]
    result = []
    for c in span:
        result.append([project(c, y, 2.2 * surface(c, y)) for y in points(-2.5, 2.5)])
        result.append([project(x, c, 2.2 * surface(x, c)) for x in points(-2.5, 2.5)])
    return result


def draw(size):
    coverage = [[0.0] * size for _ in range(size)]
    lines = mesh_lines(4 if size <= 16 else 6 if size <= 32 else 8, 24)
    xs = [p[0] for line in lines for p in line]
    ys = [p[1] for line in lines for p in line]
    margin = 1.5
    scale = (size - 2 * margin) / max(max(xs) - min(xs), max(ys) - min(ys))
    ox = (size - (max(xs) - min(xs)) * scale) / 2
    oy = (size - (max(ys) - min(ys)) * scale) / 2

    def to_pixel(p):
        return ox + (p[0] - min(xs)) * scale, size - (oy + (p[1] - min(ys)) * scale)

    def plot(px, py, amount):
        if 0 <= px < size and 0 <= py < size:
            coverage[py][px] = min(1.0, coverage[py][px] + amount)

    # Each segment sampled finely; each sample shares its ink among the four pixels around it.
    for line in lines:
        for a, b in zip(line, line[1:]):
            (x0, y0), (x1, y1) = to_pixel(a), to_pixel(b)
            steps = max(1, int(4 * math.hypot(x1 - x0, y1 - y0)))
            for i in range(steps):
                t = (i + 0.5) / steps
                x, y = x0 + (x1 - x0) * t - 0.5, y0 + (y1 - y0) * t - 0.5
                fx, fy = math.floor(x), math.floor(y)
                wx, wy = x - fx, y - fy
                ink = 0.8 / 4
                plot(fx, fy, ink * (1 - wx) * (1 - wy))
                plot(fx + 1, fy, ink * wx * (1 - wy))
                plot(fx, fy + 1, ink * (1 - wx) * wy)
                plot(fx + 1, fy + 1, ink * wx * wy)
    pixels = []
    for row in range(size):
        for col in range(size):
            edge = row in (0, size - 1) or col in (0, size - 1)
            if edge:
                pixels.append((160, 160, 160))
                continue
            c = coverage[row][col]
            pixels.append((255, round(255 * (1 - c)), round(255 * (1 - c))))
    return pixels


def icon_image(size):
    pixels = draw(size)
    header = struct.pack('<IiiHHIIiiII', 40, size, 2 * size, 1, 32, 0, 0, 0, 0, 0, 0)
    rows = b''
    for row in reversed(range(size)):  # bottom row first
        for col in range(size):
            r, g, b = pixels[row * size + col]
            rows += bytes((b, g, r, 255))
    mask_row = ((size + 31) // 32) * 4
    return header + rows + bytes(mask_row * size)


def main(path):
    sizes = [16, 32, 48]
    images = [icon_image(s) for s in sizes]
    out = struct.pack('<HHH', 0, 1, len(sizes))
    offset = 6 + 16 * len(sizes)
    for size, image in zip(sizes, images):
        out += struct.pack('<BBBBHHII', size, size, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    out += b''.join(images)
    with open(path, 'wb') as f:
        f.write(out)


main(sys.argv[1])
