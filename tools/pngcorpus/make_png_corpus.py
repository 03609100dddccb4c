#!/usr/bin/env python3
"""Writes the PNG test corpus of the image list's reader into tests/data/png.

Every file is encoded here, independently of the reader under test: a small
zlib-based writer that covers every colour type and bit depth, both interlace
modes and all five row filters (chosen per row from a fixed seed). A second
group is encoded by ImageMagick. For every file ImageMagick (libpng) also
writes the decoded picture as 16-bit big-endian RGBA next to it (<name>.rgba),
which the tests compare pixel for pixel.

Usage: tools/pngcorpus/make_png_corpus.py [output folder]
"""
import os
import random
import struct
import subprocess
import sys
import zlib

WIDTH, HEIGHT = 13, 11
ADAM7 = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)]
CHANNELS = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}
NAMES = {0: "grey", 2: "rgb", 3: "palette", 4: "greyalpha", 6: "rgba"}


def chunk(kind, body):
    data = kind + body
    return struct.pack(">I", len(body)) + data + struct.pack(">I", zlib.crc32(data) & 0xFFFFFFFF)


def sample(x, y, c, depth):
    """A deterministic pattern that reaches both ends of the sample range."""
    top = (1 << depth) - 1
    v = (x * 37 + y * 71 + c * 101 + (x * y) * 13) % (top + 1) if depth <= 8 else \
        (x * 4099 + y * 30011 + c * 12345 + x * y * 977) % 65536
    if (x + y + c) % 7 == 0:
        v = top
    if (x * 3 + y + c) % 11 == 0:
        v = 0
    return v


def pack_row(pixels, depth):
    if depth >= 8:
        fmt = ">H" if depth == 16 else ">B"
        return b"".join(struct.pack(fmt, s) for px in pixels for s in px)
    out, acc, bits = bytearray(), 0, 0
    for px in pixels:
        for s in px:
            acc = (acc << depth) | s
            bits += depth
            if bits == 8:
                out.append(acc)
                acc, bits = 0, 0
    if bits:
        out.append(acc << (8 - bits))
    return bytes(out)


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def filter_row(kind, row, prev, bpp):
    out = bytearray()
    for i, v in enumerate(row):
        a = row[i - bpp] if i >= bpp else 0
        b = prev[i]
        c = prev[i - bpp] if i >= bpp else 0
        pred = [0, a, b, (a + b) // 2, paeth(a, b, c)][kind]
        out.append((v - pred) & 0xFF)
    return bytes([kind]) + bytes(out)


def encode(color_type, depth, interlaced, width=WIDTH, height=HEIGHT, extra=b"", seed=1):
    rnd = random.Random(seed)
    ch = CHANNELS[color_type]
    bpp = max(1, ch * depth // 8)
    passes = ADAM7 if interlaced else [(0, 0, 1, 1)]
    raw = bytearray()
    for x0, y0, dx, dy in passes:
        xs = list(range(x0, width, dx))
        ys = list(range(y0, height, dy))
        if not xs or not ys:
            continue
        prev = bytes(len(pack_row([[0] * ch] * len(xs), depth)))
        for y in ys:
            row = pack_row([[sample(x, y, c, depth) for c in range(ch)] for x in xs], depth)
            raw += filter_row(rnd.randrange(5), row, prev, bpp)
            prev = row
    ihdr = struct.pack(">IIBBBBB", width, height, depth, color_type, 0, 0, 1 if interlaced else 0)
    body = chunk(b"IHDR", ihdr) + extra
    if color_type == 3:
        n = 1 << depth
        body += chunk(b"PLTE", bytes(v for i in range(n) for v in ((i * 53) % 256, (i * 97 + 40) % 256, (255 - i * 29) % 256)))
    body += chunk(b"tEXt", b"Comment\0ancillary chunks are skipped")
    compressed = zlib.compress(bytes(raw), 9)
    half = len(compressed) // 2  # two IDAT chunks: the reader must join them
    body += chunk(b"IDAT", compressed[:half]) + chunk(b"IDAT", compressed[half:])
    return b"\x89PNG\r\n\x1a\n" + body + chunk(b"IEND", b"")


def reference(path):
    subprocess.run(["convert", path, "-depth", "16", "-endian", "MSB", "rgba:" + path[:-4] + ".rgba"], check=True)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../../tests/data/png")
    os.makedirs(out, exist_ok=True)
    depths = {0: [1, 2, 4, 8, 16], 2: [8, 16], 3: [1, 2, 4, 8], 4: [8, 16], 6: [8, 16]}
    written = []
    for color_type, ds in depths.items():
        for depth in ds:
            for interlaced in (False, True):
                name = "%s-%d-%s.png" % (NAMES[color_type], depth, "i" if interlaced else "p")
                data = encode(color_type, depth, interlaced, seed=color_type * 100 + depth * 2 + interlaced)
                written.append((name, data))
    # Small pictures whose interlace passes are partly empty.
    written.append(("tiny-rgba-8-i-1x1.png", encode(6, 8, True, 1, 1)))
    written.append(("tiny-grey-1-i-3x2.png", encode(0, 1, True, 3, 2)))
    written.append(("tiny-palette-2-i-5x9.png", encode(3, 2, True, 5, 9)))
    # Ancillary chunks the reader interprets.
    written.append(("gama-rgb-8-p.png", encode(2, 8, False, extra=chunk(b"gAMA", struct.pack(">I", 100000)))))
    written.append(("trns-grey-8-p.png", encode(0, 8, False, extra=b"")))
    for name, data in written:
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)
    # Chunks that must follow PLTE or carry a sample: built by hand.
    with open(os.path.join(out, "trns-grey-8-p.png"), "wb") as f:
        f.write(insert_after_ihdr(encode(0, 8, False), chunk(b"tRNS", struct.pack(">H", 255)) +
                                  chunk(b"bKGD", struct.pack(">H", 128))))
    with open(os.path.join(out, "trns-rgb-16-p.png"), "wb") as f:
        f.write(insert_after_ihdr(encode(2, 16, False), chunk(b"tRNS", struct.pack(">HHH", 0x1234, 0xFF00, 0x00FF)) +
                                  chunk(b"bKGD", struct.pack(">HHH", 0x8000, 0x4000, 0x2000))))
    with open(os.path.join(out, "trns-palette-4-p.png"), "wb") as f:
        data = encode(3, 4, False)
        at = data.index(b"IDAT") - 4
        f.write(data[:at] + chunk(b"tRNS", bytes([255, 255, 0, 128])) + chunk(b"bKGD", bytes([5])) + data[at:])
    # Encoded by ImageMagick from one of ours.
    src = os.path.join(out, "rgba-8-p.png")
    for kind, args in (("im-png24-i", ["-interlace", "PNG", "PNG24:"]), ("im-png32-p", ["PNG32:"]),
                       ("im-png8-p", ["PNG8:"]), ("im-grey-i", ["-alpha", "off", "-colorspace", "Gray", "-interlace", "PNG", "-define", "png:color-type=0", "PNG:"])):
        target = os.path.join(out, kind + ".png")
        subprocess.run(["convert", src] + args[:-1] + ["-define", "png:exclude-chunks=date,time,gAMA,cHRM,sRGB,bKGD",
                                                         args[-1] + target], check=True)
    for name in sorted(os.listdir(out)):
        if name.endswith(".png") and not name.startswith("gama-"):  # its reference is rgb-8-p
            reference(os.path.join(out, name))


def insert_after_ihdr(data, extra):
    at = 8 + 25
    return data[:at] + extra + data[at:]


if __name__ == "__main__":
    main()
