#!/usr/bin/env python3
"""Writes content/levels/levelNN.json from the hand-made routes below.

Each level is a list of legs; a leg is the route (ground points [x, z]) from the previous stop to
its end point. Roads follow the routes (the game builds them); this script places the rest:
end point poses, reset points along the way, water and hills straight ahead of corners (where a
careless driver meets them) and beside long straights, buildings, trees and fences clear of the
roads. Scenery is seeded per level, so the output only changes when this file does.

Allowances: `--times times.json` ({"N": [leg seconds, ...]}, measured autopilot driving times)
(with the level's required truck) sets each leg's allowance to time / share, rounded up to 5 s for
the first levels and to whole seconds from level 6; without it the current files' allowances are
kept.
"""
import argparse
import json
import math
import os
import random

ROUTES = {
    1: [[(0, 0), (0, 140), (100, 140)]],
    2: [[(0, 0), (0, 120), (-90, 120), (-90, 240)]],
    3: [[(0, 0), (0, 100), (80, 100), (80, 220), (-40, 220)]],
    4: [[(0, 0), (0, 130), (110, 130)], [(200, 130), (200, 260), (120, 260)]],
    5: [[(0, 0), (0, 90), (-70, 160), (-70, 260)], [(-70, 340), (60, 340), (60, 230)]],
    6: [[(0, 0), (0, 150), (120, 150), (120, 60)], [(120, -20), (220, -20), (220, 180)]],
    7: [[(0, 0), (0, 200), (150, 200), (150, 320)], [(150, 420), (-50, 420), (-50, 260), (-150, 260)]],
    8: [[(0, 0), (0, 120), (90, 120)], [(200, 120), (200, 0), (300, 0)],
        [(400, 0), (400, 2100), (300, 2200), (150, 2200)]],
    9: [[(0, 0), (0, 160), (-120, 160), (-120, 260)], [(-120, 360), (60, 360), (60, 260)],
        [(60, 180), (1460, 180), (1460, 380), (1560, 380)]],
    10: [[(0, 0), (0, 140), (100, 240), (100, 330)], [(100, 420), (-60, 420), (-60, 300), (-160, 300)],
         [(-240, 300), (-240, -1200), (-100, -1200), (-100, -1280)]],
    11: [[(0, 0), (0, 220), (130, 220), (130, 120)], [(130, 40), (260, 40), (260, 250), (360, 250)],
         [(460, 250), (460, 1300), (200, 1300), (200, 1220)]],
    12: [[(0, 0), (0, 120), (120, 240), (260, 240)], [(360, 240), (360, 80), (200, 80), (200, -40)],
         [(200, -120), (-1000, -120), (-1000, 100), (-1080, 100)]],
    13: [[(0, 0), (0, 150), (100, 150)], [(220, 150), (220, 300), (100, 300)],
         [(-40, 300), (-40, 420), (160, 420), (160, 520)], [(160, 620), (-1020, 620), (-1020, 480), (-1120, 480)]],
    14: [[(0, 0), (0, 180), (-100, 280), (-100, 380)], [(-100, 480), (100, 480), (100, 360)],
         [(100, 260), (240, 260), (240, 420), (360, 420)], [(460, 420), (460, -740), (300, -740), (300, -860), (180, -860)]],
    15: [[(0, 0), (0, 200), (140, 200), (140, 320)], [(140, 440), (-60, 440), (-60, 560), (-200, 560)],
         [(-300, 560), (-300, 300), (-160, 300), (-160, 160)],
         [(-160, 60), (-880, 60), (-880, -100), (-200, -100), (-200, -20)]],
}
ORDINAL = {1: "1st", 2: "2nd", 3: "3rd"}
RESETTER_AHEAD = 2.5
BUILDING_COLOURS = ["#B0BEC5", "#D7CCC8", "#FFCC80", "#C5E1A5", "#90A4AE", "#F8BBD0", "#BCAAA4", "#FFF59D"]


def truck_for(level):
    return 8 if level == 15 else (level + 1) // 2


def heading(a, b):
    return math.degrees(math.atan2(b[0] - a[0], b[1] - a[1]))


def unit(a, b):
    d = math.dist(a, b)
    return ((b[0] - a[0]) / d, (b[1] - a[1]) / d)


def seg_dist(p, a, b):
    ax, az = a
    bx, bz = b
    dx, dz = bx - ax, bz - az
    t = max(0.0, min(1.0, ((p[0] - ax) * dx + (p[1] - az) * dz) / (dx * dx + dz * dz)))
    return math.dist(p, (ax + dx * t, az + dz * t))


class Level:
    def __init__(self, n):
        self.n = n
        self.rng = random.Random(1000 + n)
        self.width = 12.0 if n <= 4 else (11.0 if n <= 10 else 10.0)
        self.legs = ROUTES[n]
        self.start = self.legs[0][0]
        self.segments = []      # every road segment
        self.paths = []         # per leg: full polyline from the previous stop
        prev = self.start
        self.ends = []
        for leg in self.legs:
            line = [prev] + [p for p in leg if p != prev]
            if line[0] == line[1]:
                line = line[1:]
            self.paths.append(line)
            for a, b in zip(line, line[1:]):
                self.segments.append((a, b))
            h = heading(line[-2], line[-1])
            u = unit(line[-2], line[-1])
            end = line[-1]
            resetter = (end[0] + u[0] * RESETTER_AHEAD, end[1] + u[1] * RESETTER_AHEAD)
            self.ends.append((end, h, resetter))
            prev = resetter
        self.blocked = []       # (centre, radius) of everything placed so far

    def road_clear(self, p, radius):
        return all(seg_dist(p, a, b) > self.width / 2 + radius for a, b in self.segments)

    def free(self, p, radius, margin=2.0):
        if not self.road_clear(p, radius + margin):
            return False
        return all(math.dist(p, c) > r + radius + margin for c, r in self.blocked)

    def block(self, p, radius):
        self.blocked.append((p, radius))

    def endpoints_json(self):
        out = []
        for i, (end, h, resetter) in enumerate(self.ends):
            route = [list(p) for p in self.legs[i]]
            out.append({"position": list(end), "heading": round(h, 1),
                        "resetter": {"position": [round(resetter[0], 2), round(resetter[1], 2)], "heading": round(h, 1)},
                        "route": route})
            self.block(end, 14.0)
        return out

    def reset_points(self):
        out = []
        for line in self.paths:
            for a, b in zip(line, line[1:]):
                length = math.dist(a, b)
                u = unit(a, b)
                s = 45.0
                while s < length - 25.0:
                    p = (a[0] + u[0] * s, a[1] + u[1] * s)
                    out.append({"position": [round(p[0], 1), round(p[1], 1)], "heading": round(heading(a, b), 1),
                                "width": self.width + 6})
                    s += 140.0
        return out

    def hazard(self, centre, radius, kind, water, hills):
        if not self.free(centre, radius, 1.0):
            return False
        if any(math.dist(centre, e) < radius + 25 for e, _, _ in self.ends):
            return False
        self.block(centre, radius)
        if kind == "water":
            side = radius * 2 / math.sqrt(2)
            water.append({"position": [round(centre[0], 1), round(centre[1], 1)], "size": [round(side * 1.2, 1), round(side, 1)]})
        else:
            hills.append({"position": [round(centre[0], 1), round(centre[1], 1)],
                          "size": [round(radius * 2, 1), round(5 + self.rng.random() * 4, 1), round(radius * 2, 1)]})
        return True

    def hazards(self):
        water, hills = [], []
        kinds = ["water", "hills"]
        k = self.n % 2
        for line in self.paths:
            # Straight ahead of every corner.
            for a, v, b in zip(line, line[1:], line[2:]):
                u = unit(a, v)
                radius = 12.0
                centre = (v[0] + u[0] * (self.width / 2 + 4 + radius), v[1] + u[1] * (self.width / 2 + 4 + radius))
                if self.hazard(centre, radius, kinds[k], water, hills):
                    k ^= 1
            # Beside long straights, on later levels.
            if self.n >= 4:
                for a, b in zip(line, line[1:]):
                    length = math.dist(a, b)
                    if length < 110:
                        continue
                    u = unit(a, b)
                    side = 1 if self.rng.random() < 0.5 else -1
                    nx, nz = u[1] * side, -u[0] * side
                    radius = 9.0
                    s = length * 0.5
                    off = self.width / 2 + 3 + radius
                    centre = (a[0] + u[0] * s + nx * off, a[1] + u[1] * s + nz * off)
                    if self.hazard(centre, radius, kinds[k], water, hills):
                        k ^= 1
        return water, hills

    def buildings(self):
        out = []
        for a, b in self.segments:
            length = math.dist(a, b)
            u = unit(a, b)
            h = heading(a, b)
            for side in (1, -1):
                nx, nz = u[1] * side, -u[0] * side
                s = 22.0
                while s < length - 22.0:
                    w = self.rng.uniform(10, 16)
                    d = self.rng.uniform(9, 14)
                    tall = self.rng.uniform(6, 18)
                    off = self.width / 2 + 7 + d / 2
                    c = (a[0] + u[0] * s + nx * off, a[1] + u[1] * s + nz * off)
                    radius = math.hypot(w, d) / 2
                    if self.rng.random() < 0.55 and self.free(c, radius, 3.0):
                        self.block(c, radius)
                        out.append({"position": [round(c[0], 1), round(c[1], 1)],
                                    "size": [round(d, 1), round(tall, 1), round(w, 1)], "heading": round(h, 1),
                                    "color": self.rng.choice(BUILDING_COLOURS)})
                    s += w + self.rng.uniform(8, 20)
        return out[:28]

    def fences(self):
        out = []
        if self.n < 3:
            return out
        for i, (a, b) in enumerate(self.segments):
            length = math.dist(a, b)
            if length < 80:
                continue
            u = unit(a, b)
            side = 1 if i % 2 == 0 else -1
            nx, nz = u[1] * side, -u[0] * side
            off = self.width / 2 + 2.5
            s = 25.0
            while s + 20 < length - 25.0:
                p0 = (a[0] + u[0] * s + nx * off, a[1] + u[1] * s + nz * off)
                p1 = (a[0] + u[0] * (s + 18) + nx * off, a[1] + u[1] * (s + 18) + nz * off)
                mid = ((p0[0] + p1[0]) / 2, (p0[1] + p1[1]) / 2)
                if self.road_clear(p0, 1.0) and self.road_clear(p1, 1.0) and \
                        all(math.dist(mid, c) > r + 10 for c, r in self.blocked):
                    out.append({"from": [round(p0[0], 1), round(p0[1], 1)], "to": [round(p1[0], 1), round(p1[1], 1)]})
                s += 22.0
        return out[:14]

    def bounds(self):
        xs = [p[0] for a, b in self.segments for p in (a, b)]
        zs = [p[1] for a, b in self.segments for p in (a, b)]
        return min(xs) - 90, max(xs) + 90, min(zs) - 90, max(zs) + 90

    def trees(self):
        x0, x1, z0, z1 = self.bounds()
        out = []
        tries = 0
        while len(out) < 36 and tries < 3000:
            tries += 1
            p = (self.rng.uniform(x0 + 10, x1 - 10), self.rng.uniform(z0 + 10, z1 - 10))
            if self.free(p, 2.0, 4.0):
                self.block(p, 2.0)
                out.append([round(p[0], 1), round(p[1], 1)])
        return out

    def document(self, allowances):
        x0, x1, z0, z1 = self.bounds()
        ends = self.endpoints_json()
        water, hills = self.hazards()
        doc = {
            "level": self.n,
            "truckReq": truck_for(self.n),
            "truckReqString": ORDINAL.get(truck_for(self.n), "%dth" % truck_for(self.n)),
            "TimeToComplete": sum(allowances),
            "ground": {"center": [(x0 + x1) / 2, (z0 + z1) / 2], "size": [x1 - x0, z1 - z0]},
            "start": {"position": list(self.start), "heading": round(heading(self.paths[0][0], self.paths[0][1]), 1)},
            "roadWidth": self.width,
            "i_TotalEndPoints": len(ends),
            "i_TimeArrarForLevels": allowances,
            "endPoints": ends,
            "resetPoints": self.reset_points(),
            "water": water,
            "hills": hills,
            "buildings": self.buildings(),
            "fences": self.fences(),
        }
        doc["trees"] = self.trees()
        return doc


TIGHT_FROM = 6
TIGHT_SHARE = 0.79


def share_for(level):
    # The autopilot's share of each allowance with the level's required truck: generous early;
    # from TIGHT_FROM on 79 %, so at least 20 % is left with a little room for the physics to
    # change, and the long straight of the last leg (where top speed counts) is too long for the
    # slowest truck from level 8 on.
    return TIGHT_SHARE if level >= TIGHT_FROM else 0.52 + 0.14 * (level - 1) / 14


def allowance(level, seconds):
    if level >= TIGHT_FROM:
        return int(math.ceil(seconds / share_for(level)))
    return int(math.ceil(seconds / share_for(level) / 5.0) * 5)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", default=os.path.join(os.path.dirname(__file__), "..", "..", "content", "levels"))
    ap.add_argument("--times", help="measured autopilot seconds per leg")
    ap.add_argument("--open", action="store_true", help="huge allowances, for measuring")
    args = ap.parse_args()
    times = json.load(open(args.times)) if args.times else {}
    for n in ROUTES:
        path = os.path.join(args.out, "level%02d.json" % n)
        legs = len(ROUTES[n])
        if args.open:
            allowances = [999] * legs
        elif str(n) in times:
            allowances = [allowance(n, t) for t in times[str(n)]]
        else:
            allowances = json.load(open(path))["i_TimeArrarForLevels"]
        doc = Level(n).document(allowances)
        with open(path, "w") as f:
            f.write(json.dumps(doc, indent=1) + "\n")


if __name__ == "__main__":
    main()
