#!/usr/bin/env python3
"""Renders the built image files through the game's palette into PNGs for a person to look at.

    scripts/preview_images.py DATA_DIR OUT_DIR [SCALE]

Writes tiles.png (the tile set), one PNG per picture, and screen mock-ups (command grid, a
market, the title) at SCALE times (3 unless told).
"""
import pathlib
import random
import re
import struct
import sys
import zlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
TILES = ["blank_t", "star_t", "rock_t", "moon_t", "plan_t", "stat_t", "ship_t", "rock2_t",
         "heal_t", "enemy1_t", "shd_t", "arm_t", "cre_t", "pwr_t", "fue_t", "foo_t", "amm_t",
         "expl_t"]
PICTURES = ["station", "moonbase", "planet", "shippic", "gameover", "cargobay", "crew",
            "driftlogo", "back_t"]


def palette():
    text = (ROOT / "toolkit" / "palette.cpp").read_text()
    triples = re.findall(r"\{(\d+), (\d+), (\d+)\}", text)[:256]
    return [tuple((int(v) * 255 + 31) // 63 for v in t) for t in triples]


def read_img(path):
    data = path.read_bytes()
    n = struct.unpack_from("<H", data, 5)[0]
    w8, h = struct.unpack_from("<HH", data, 7)
    w = w8 // 8
    assert data[0] == 0xFD and n == 4 + w * h, path
    return w, h, list(data[11:11 + w * h])


class Screen:
    def __init__(self, w, h, fill=0):
        self.w, self.h = w, h
        self.px = [fill] * (w * h)

    def put(self, img, x, y):
        w, h, px = img
        for j in range(h):
            for i in range(w):
                if 0 <= x + i < self.w and 0 <= y + j < self.h:
                    self.px[(y + j) * self.w + x + i] = px[j * w + i]

    def box(self, x1, y1, x2, y2, c, fill=False):
        for y in range(y1, y2 + 1):
            for x in range(x1, x2 + 1):
                if fill or x in (x1, x2) or y in (y1, y2):
                    self.px[y * self.w + x] = c

    def save(self, path, pal, scale):
        rows = []
        for y in range(self.h):
            row = bytearray([0])
            line = bytearray()
            for x in range(self.w):
                line += bytes(pal[self.px[y * self.w + x]]) * scale
            row += line
            rows.extend([bytes(row)] * scale)
        raw = b"".join(rows)

        def chunk(kind, body):
            out = struct.pack(">I", len(body)) + kind + body
            return out + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
        head = struct.pack(">IIBBBBB", self.w * scale, self.h * scale, 8, 2, 0, 0, 0)
        path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", head) +
                         chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def centre_with_background(images):
    s = Screen(320, 200)
    s.box(75, 10, 253, 190, 22)
    for i in range(0, 171, 10):
        s.put(images["back_t"], 75, 11 + i)
    return s


def main():
    data, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    scale = int(sys.argv[3]) if len(sys.argv) > 3 else 3
    out.mkdir(parents=True, exist_ok=True)
    pal = palette()
    images = {p.stem: read_img(p) for p in data.glob("*.img")}

    # The tiles apart on grey, then side by side on black as the sector grid shows them.
    sheet = Screen(6 * 18 + 1, 3 * 18 + 1 + 20, 21)
    for k, name in enumerate(TILES):
        sheet.put(images[name], 1 + (k % 6) * 18, 1 + (k // 6) * 18)
    sheet.box(0, 55, sheet.w - 1, sheet.h - 1, 0, fill=True)
    for k, name in enumerate(TILES[:7]):
        sheet.put(images[name], 1 + k * 15, 58)
    sheet.save(out / "tiles.png", pal, scale * 2)

    for name in PICTURES:
        w, h, _ = images[name]
        s = Screen(w, h)
        s.put(images[name], 0, 0)
        s.save(out / f"{name}.png", pal, scale)

    rng = random.Random(7)
    grid = centre_with_background(images)
    kinds = ["blank_t"] * 5 + ["star_t"] * 3 + ["rock_t", "rock2_t", "moon_t", "plan_t",
                                                  "stat_t", "enemy1_t"]
    for row in range(1, 11):
        for col in range(1, 11):
            grid.put(images[rng.choice(kinds)], 75 + 15 * col, 10 + 15 * row)
    grid.put(images["ship_t"], 75 + 15 * 5, 10 + 15 * 5)
    grid.save(out / "mock_command.png", pal, scale)

    market = centre_with_background(images)
    market.put(images["station"], 85, 30)
    for y, name in [(98, "fue_t"), (113, "foo_t"), (128, "rock2_t"), (143, "amm_t"),
                    (175, "cre_t")]:
        market.put(images[name], 80, y)
    market.save(out / "mock_market.png", pal, scale)

    title = Screen(320, 200)
    title.put(images["driftlogo"], 72, 28)
    title.box(72, 121, 129, 129, 7)
    title.box(130, 121, 194, 129, 7)
    title.box(195, 121, 250, 129, 7)
    title.save(out / "mock_title.png", pal, scale)


if __name__ == "__main__":
    main()
