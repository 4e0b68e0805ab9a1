#!/usr/bin/env python3
"""Writes the ad creatives of the desktop ad network: pictures and their index.json.

content/ads/ holds the packaged set the network falls back on; tools/kit-server/files/ads/ holds
the set the kit server publishes at /files/ads/ (other pictures and titles, so a run shows which
set it used). Each picture is a PNG of 640x360: a two-colour gradient with a few bands and
blocks, drawn here with the standard library only. Each set also lists one short video clip
(rewarded ads play it); the clips are encoded by the house-ad generator, which has the video
encoder: build/tools/housegen/hauler-housegen tools/kit-server/files content/ads
Run from anywhere: python3 tools/adgen/make_ad_creatives.py
"""

import json
import os
import struct
import zlib

HERE = os.path.dirname(__file__)
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
W, H = 640, 360

# The clip of each set: (name, title, file, target); the file comes from hauler-housegen.
CLIPS = {
    os.path.join(ROOT, "content", "ads"):
        ("busclip", "City Bus Driver - watch the trailer", "busclip.mp4", "https://www.vantrel.example/citybus"),
    os.path.join(ROOT, "tools", "kit-server", "files", "ads"):
        ("served_clip", "Bus Rush trailer (from the kit server)", "served_clip.mp4", "https://www.vantrel.example/busrush"),
}

SETS = {
    os.path.join(ROOT, "content", "ads"): [
        ("citybus", "City Bus Driver - play free", (30, 90, 200), (120, 200, 255), "https://www.vantrel.example/citybus"),
        ("cargo", "Cargo Ship Simulator", (10, 110, 90), (160, 230, 150), "https://www.vantrel.example/cargo"),
        ("tractor", "Tractor Farm Life", (150, 70, 20), (250, 200, 90), "https://www.vantrel.example/tractor"),
    ],
    os.path.join(ROOT, "tools", "kit-server", "files", "ads"): [
        ("served_racer", "Street Racer (from the kit server)", (120, 20, 120), (250, 120, 200), "https://www.vantrel.example/racer"),
        ("served_crane", "Crane Operator (from the kit server)", (60, 60, 60), (230, 180, 40), "https://www.vantrel.example/crane"),
    ],
}


def png(path, top, bottom, seed):
    rows = []
    for y in range(H):
        t = y / (H - 1)
        base = [int(a + (b - a) * t) for a, b in zip(top, bottom)]
        row = bytearray([0])
        for x in range(W):
            r, g, b = base
            if (x // 80 + seed) % 3 == 0 and 120 < y < 240:
                r, g, b = 255 - r // 2, 255 - g // 2, 255 - b // 2
            if (x - 320) ** 2 + (y - 180) ** 2 < 60 ** 2:
                r, g, b = 250, 250, 250
            row += bytes((r, g, b))
        rows.append(bytes(row))
    raw = zlib.compress(b"".join(rows), 9)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", raw))
        f.write(chunk(b"IEND", b""))


def main():
    for folder, creatives in SETS.items():
        os.makedirs(folder, exist_ok=True)
        index = {"creatives": []}
        for seed, (name, title, top, bottom, target) in enumerate(creatives):
            picture = name + ".png"
            png(os.path.join(folder, picture), top, bottom, seed)
            index["creatives"].append({"name": name, "title": title, "picture": picture, "target": target})
        name, title, clip, target = CLIPS[folder]
        index["creatives"].append({"name": name, "title": title, "clip": clip, "target": target})
        with open(os.path.join(folder, "index.json"), "w") as f:
            json.dump(index, f, indent=2)
            f.write("\n")
        print("wrote", folder)


if __name__ == "__main__":
    main()
