#!/usr/bin/env python3
"""Writes data/levels/*.json: the two environment layouts and the thirty levels.

The levels are laid out here with a few drawing helpers (bays, parked rows, arcs, the reversing
and parallel-parking manoeuvres), so a change to the lot or the streets moves every level that
uses it. Run it from the repository root; the unit tests check what it wrote (every level loads,
its route reaches every marker in order and keeps clear of parked cars and buildings).
With --check it writes into a temporary folder instead and fails, naming the files, when what
it writes differs from data/levels: a hand edit to the JSON, or a script change whose levels
were not written and committed.
"""
import argparse
import filecmp
import json
import math
import os
import random
import sys
import tempfile

OUT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "levels"))

# ---------------------------------------------------------------------------------------------
# Parking lot: asphalt x 0..120, z 0..110. Aisles 8 m wide run along X; bays 3.0 x 5.8 in
# back-to-back rows; a 16 m road along the north kerb for parallel parking.
BAY_W, BAY_D = 3.0, 5.8
BAY_X0 = 15.2          # west edge of the first bay in each row
BAY_COUNT = 30
AISLE_HALF = 4.0
A0, A1, A2, A3, A4 = 5.3, 24.9, 44.5, 64.1, 83.7   # aisle centre lines
WEST_X, EAST_X = 7.5, 112.5                        # the lanes along the lot's two ends
LOT_Z = 110.0
# Row name -> (centre z, the aisle it opens onto, +1 when the row lies north of that aisle)
ROWS = {}
for _name, _aisle, _side in (("R0n", A0, 1), ("R1s", A1, -1), ("R1n", A1, 1), ("R2s", A2, -1), ("R2n", A2, 1),
                             ("R3s", A3, -1), ("R3n", A3, 1), ("R4s", A4, -1), ("R4n", A4, 1)):
    ROWS[_name] = (round(_aisle + _side * (AISLE_HALF + BAY_D / 2), 2), _aisle, _side)
KERB_Z = LOT_Z        # the north kerb; cars park parallel against it
PARALLEL_Z = 108.8    # centre line of cars parked at the north kerb
NORTH_LANE = 106.0    # where a car drives to park at the north kerb

PARKED_MODELS = ["hatchback", "saloon", "van", "saloon", "hatchback", "bettles", "pontiac", "mustank"]
PALETTE = [[200, 30, 30], [30, 60, 160], [240, 240, 240], [30, 30, 30], [120, 120, 130], [20, 110, 60],
           [230, 190, 40], [150, 70, 20], [90, 160, 210], [170, 170, 175]]


def bay_x(k):
    return BAY_X0 + BAY_W * (k + 0.5)


def r2(v):
    return round(v, 2)


def vec(x, y, z):
    return [r2(x), r2(y), r2(z)]


class Level:
    def __init__(self, number, title, env, minutes, start, yaw, seed=None):
        self.d = {"environment": env, "title": title, "LevelTime": minutes,
                  "start": {"position": vec(start[0], 0, start[1]), "yaw": yaw},
                  "markers": [], "parkedCars": [], "computerCars": [], "zones": [], "vehicles": [],
                  "props": [], "route": []}
        self.number = number
        self.rng = random.Random(seed if seed is not None else number * 7919)
        self.path = Path(start, yaw)

    def marker(self, x, z, yaw, w, l):
        self.d["markers"].append({"position": vec(x, 0, z), "yaw": yaw, "size": [w, l]})

    def parked(self, x, z, yaw, model=None, color=None):
        model = model or self.rng.choice(PARKED_MODELS)
        color = color or self.rng.choice(PALETTE)
        self.d["parkedCars"].append({"model": model, "color": color, "position": vec(x, 0, z), "yaw": yaw})

    def vehicle(self, model, x, z, yaw, color):
        self.d["vehicles"].append({"model": model, "color": color, "position": vec(x, 0, z), "yaw": yaw})

    def prop(self, kind, x, z, yaw=0, size=None):
        p = {"kind": kind, "position": vec(x, 0, z), "yaw": yaw}
        if size:
            p["size"] = size
        self.d["props"].append(p)

    def zone(self, tag, x, z, w, l, yaw=0):
        self.d["zones"].append({"tag": tag, "position": vec(x, 0, z), "yaw": yaw, "size": [w, 3, l]})

    def computer(self, model, color, pos, yaw, target, release, stop=True):
        self.d["computerCars"].append({
            "model": model, "color": color, "position": vec(pos[0], 0, pos[1]), "yaw": yaw,
            "target": vec(target[0], 0, target[1]), "targetYaw": yaw, "stopAtTarget": stop,
            "release": {"position": vec(release[0], 0, release[1]), "size": [release[2], 3, release[3]]}})

    def fill_row(self, row, ks, nose_in=True):
        """Parks cars in the bays `ks` of a row, nose in (facing away from its aisle) or out."""
        z, _, side = ROWS[row]
        yaw = 0 if (side > 0) == nose_in else 180
        for k in ks:
            self.parked(bay_x(k) + self.rng.uniform(-0.12, 0.12), z + side * self.rng.uniform(0.0, 0.25), yaw)

    def lot_cones(self, x0, x1, z, step):
        x = x0
        while x <= x1 + 1e-6:
            self.prop("cone", x, z)
            x += step

    def save(self, out):
        self.d["route"] = self.path.points()
        with open(os.path.join(out, "level%02d.json" % self.number), "w") as f:
            f.write(dump(self.d))


class Path:
    """The car centre's path, built from straights and arcs, forward or reversing."""

    def __init__(self, start, yaw):
        self.x, self.z = float(start[0]), float(start[1])
        self.yaw = float(yaw)
        self.pts = []

    def _emit(self, reverse):
        self.pts.append({"at": [r2(self.x), r2(self.z)], **({"reverse": True} if reverse else {})})

    def heading(self):
        r = math.radians(self.yaw)
        return math.sin(r), math.cos(r)

    def straight(self, dist, reverse=False, step=2.0):
        hx, hz = self.heading()
        s = -1.0 if reverse else 1.0
        n = max(1, int(math.ceil(dist / step)))
        for i in range(n):
            self.x += s * hx * dist / n
            self.z += s * hz * dist / n
            self._emit(reverse)
        return self

    def to(self, x, z, reverse=False, step=2.0):
        """Straight to a point; the heading becomes that of the motion."""
        dx, dz = x - self.x, z - self.z
        d = math.hypot(dx, dz)
        if d < 1e-6:
            return self
        yaw = math.degrees(math.atan2(dx, dz))
        self.yaw = yaw + 180.0 if reverse else yaw
        return self.straight(d, reverse, step)

    def arc(self, radius, turn, reverse=False, step=1.0):
        """Turns the car's heading by `turn` degrees (+ is clockwise seen from above) on a circle."""
        hx, hz = self.heading()
        mx, mz = (-hx, -hz) if reverse else (hx, hz)
        # The motion direction turns clockwise when the heading does, forward or reversing.
        rx, rz = mz, -mx
        sign = 1.0 if turn > 0 else -1.0
        cx, cz = self.x + sign * radius * rx, self.z + sign * radius * rz
        n = max(2, int(math.ceil(abs(math.radians(turn)) * radius / step)))
        px, pz = self.x - cx, self.z - cz
        for i in range(1, n + 1):
            a = math.radians(turn * i / n)
            c, s = math.cos(a), math.sin(a)
            self.x = cx + px * c + pz * s
            self.z = cz - px * s + pz * c
            self._emit(reverse)
        self.yaw += turn
        return self

    def points(self):
        return self.pts


def dump(d):
    """Compact but readable JSON: one entry per line in the lists."""
    lines = ["{"]
    keys = list(d.keys())
    for i, k in enumerate(keys):
        v = d[k]
        comma = "," if i + 1 < len(keys) else ""
        if isinstance(v, list):
            if not v:
                lines.append('  "%s": []%s' % (k, comma))
                continue
            lines.append('  "%s": [' % k)
            for j, e in enumerate(v):
                lines.append("    " + json.dumps(e) + ("," if j + 1 < len(v) else ""))
            lines.append("  ]" + comma)
        else:
            lines.append('  "%s": %s%s' % (k, json.dumps(v), comma))
    lines.append("}")
    return "\n".join(lines) + "\n"


# ---------------------------------------------------------------------------------------------
# Environment layouts.

FENCE_INSET = 1.0  # the fence stands this far inside the edge of the solid ground


def boundary_fence(ground_min, ground_max):
    """Four solid fences closing the ground, so no car can drive off the edge of the world."""
    (x0, z0), (x1, z1) = ground_min, ground_max
    x0, z0, x1, z1 = x0 + FENCE_INSET, z0 + FENCE_INSET, x1 - FENCE_INSET, z1 - FENCE_INSET
    cx, cz = r2((x0 + x1) / 2), r2((z0 + z1) / 2)
    t = 0.3  # the sides fit between the ends, so the corners touch without overlapping
    return [{"kind": "fence", "position": [cx, 0, z0], "yaw": 0, "size": [r2(x1 - x0), 1.4, t]},
            {"kind": "fence", "position": [cx, 0, z1], "yaw": 0, "size": [r2(x1 - x0), 1.4, t]},
            {"kind": "fence", "position": [x0, 0, cz], "yaw": 90, "size": [r2(z1 - z0 - t), 1.4, t]},
            {"kind": "fence", "position": [x1, 0, cz], "yaw": 90, "size": [r2(z1 - z0 - t), 1.4, t]}]


def parking_lot_environment():
    surfaces = [{"kind": "grass", "position": [60, 0, 56], "yaw": 0, "size": [170, 160]},
                {"kind": "asphalt", "position": [60, 0, LOT_Z / 2], "yaw": 0, "size": [120, LOT_Z]}]
    for name, (z, aisle, side) in ROWS.items():
        # Bays open towards their aisle: yaw 0 opens towards -Z.
        surfaces.append({"kind": "bays", "position": [r2(BAY_X0 + BAY_W * BAY_COUNT / 2), 0, z], "yaw": 0 if side > 0 else 180,
                         "size": [r2(BAY_W * BAY_COUNT), BAY_D], "count": BAY_COUNT})
    surfaces.append({"kind": "line", "position": [60, 0, r2(PARALLEL_Z - 1.3)], "yaw": 0, "size": [104, 0.15]})
    props = []
    for (z, _, side) in ROWS.values():
        if side < 0:  # the seam between back-to-back rows
            for x in (13.9, 106.5):
                props.append({"kind": "lamp", "position": [x, 0, r2(z - BAY_D / 2)], "yaw": 0})
    for x in range(-6, 130, 12):
        props.append({"kind": "tree", "position": [x, 0, -6], "yaw": 0})
    for z in range(6, 110, 12):
        props.append({"kind": "tree", "position": [-6, 0, z], "yaw": 0})
        props.append({"kind": "tree", "position": [126, 0, z], "yaw": 0})
    for i, x in enumerate((18, 52, 88)):
        props.append({"kind": "building", "position": [x, 0, LOT_Z + 12], "yaw": 0, "size": [28, 7 + 2 * i, 12]})
    props.append({"kind": "kerb", "position": [60, 0, LOT_Z], "yaw": 0, "size": [120, 0.15, 0.3]})
    props.append({"kind": "kerb", "position": [60, 0, 0], "yaw": 0, "size": [120, 0.15, 0.3]})
    props.append({"kind": "kerb", "position": [0, 0, LOT_Z / 2], "yaw": 90, "size": [LOT_Z, 0.15, 0.3]})
    props.append({"kind": "kerb", "position": [120, 0, LOT_Z / 2], "yaw": 90, "size": [LOT_Z, 0.15, 0.3]})
    ground_min, ground_max = [-25, -20], [145, 135]
    props += boundary_fence(ground_min, ground_max)
    return {"groundMin": ground_min, "groundMax": ground_max, "surfaces": surfaces, "props": props}


# City: carriageways 12 m wide (two 3.5 m lanes and a 2.5 m parking strip each side), 3.5 m
# pavements, terraced houses behind. Streets along Z at x = 0 and 120, along X at z = 0, 120, 240.
# Traffic keeps left.
ST_HALF = 6.0
PAVE = 3.5
Z_STREETS = [0.0, 120.0]
X_STREETS = [0.0, 120.0, 240.0]
KERB_PARK = ST_HALF - 1.2   # centre of a car parked at a kerb, from the street's centre line


def city_environment():
    surfaces = [{"kind": "grass", "position": [60, 0, 120], "yaw": 0, "size": [300, 400]}]
    props = []
    x_min, x_max, z_min, z_max = -60.0, 180.0, -60.0, 300.0
    for x in Z_STREETS:
        surfaces.append({"kind": "road", "position": [x, 0, 120], "yaw": 0, "size": [2 * ST_HALF, z_max - z_min]})
    for z in X_STREETS:
        surfaces.append({"kind": "road", "position": [60, 0, z], "yaw": 90, "size": [2 * ST_HALF, x_max - x_min]})
    # Blocks between the streets: pavement round the edge, houses along every frontage.
    xs = [x_min] + Z_STREETS + [x_max]
    zs = [z_min] + X_STREETS + [z_max]
    for i in range(len(xs) - 1):
        for j in range(len(zs) - 1):
            bx0 = xs[i] + (ST_HALF if i > 0 else 0)
            bx1 = xs[i + 1] - (ST_HALF if i + 1 < len(xs) - 1 else 0)
            bz0 = zs[j] + (ST_HALF if j > 0 else 0)
            bz1 = zs[j + 1] - (ST_HALF if j + 1 < len(zs) - 1 else 0)
            if bx1 - bx0 < 12 or bz1 - bz0 < 12:
                continue
            cx, cz, w, l = (bx0 + bx1) / 2, (bz0 + bz1) / 2, bx1 - bx0, bz1 - bz0
            surfaces.append({"kind": "pavement", "position": [r2(cx), 0, r2(cz)], "yaw": 0, "size": [r2(w), r2(l)]})
            # Houses: 10 m deep rows set back behind the pavement, on each side that faces a street.
            hx0, hx1, hz0, hz1 = bx0 + PAVE, bx1 - PAVE, bz0 + PAVE, bz1 - PAVE
            depth = 10.0
            if i > 0:  # faces the street to the west
                props.append({"kind": "house", "position": [r2(hx0 + depth / 2), 0, r2(cz)], "yaw": 90,
                              "size": [r2(hz1 - hz0 - 2 * depth), 9, depth]})
            if i + 1 < len(xs) - 1:
                props.append({"kind": "house", "position": [r2(hx1 - depth / 2), 0, r2(cz)], "yaw": 270,
                              "size": [r2(hz1 - hz0 - 2 * depth), 9, depth]})
            if j > 0:
                props.append({"kind": "house", "position": [r2(cx), 0, r2(hz0 + depth / 2)], "yaw": 0,
                              "size": [r2(hx1 - hx0), 10, depth]})
            if j + 1 < len(zs) - 1:
                props.append({"kind": "house", "position": [r2(cx), 0, r2(hz1 - depth / 2)], "yaw": 180,
                              "size": [r2(hx1 - hx0), 10, depth]})
    for z in X_STREETS:
        for x in Z_STREETS:
            for dz in (-ST_HALF - 1.5, ST_HALF + 1.5):
                surfaces.append({"kind": "crossing", "position": [x, 0, r2(z + dz)], "yaw": 0, "size": [2 * ST_HALF, 2.5]})
    # The tower stands in the block behind the corner terrace, seen over the roofs from the junction.
    props.append({"kind": "clock_tower", "position": [-28, 0, 148], "yaw": 0})
    # Phone boxes between the lamp posts, which stand every 30 m from z = 20.
    for (x, z) in ((-7.6, 60), (7.6, 180), (112.4, 60), (-7.6, 206)):
        props.append({"kind": "phone_box", "position": [x, 0, z], "yaw": 90 if x > 0 else 270})
    for (x, z) in ((7.6, 40), (-7.6, 160)):
        props.append({"kind": "bus_stop", "position": [x, 0, z], "yaw": 90 if x < 0 else 270})
    for z in range(20, 240, 30):
        if z % 120 in (0,):
            continue
        props.append({"kind": "lamp", "position": [-7.0, 0, z], "yaw": 0})
        props.append({"kind": "lamp", "position": [7.0, 0, z], "yaw": 0})
    ground_min, ground_max = [x_min - 20, z_min - 20], [x_max + 20, z_max + 20]
    props += boundary_fence(ground_min, ground_max)
    return {"groundMin": ground_min, "groundMax": ground_max, "surfaces": surfaces, "props": props}


def write_env(out, name, d):
    with open(os.path.join(out, name + ".json"), "w") as f:
        f.write(dump(d))


# ---------------------------------------------------------------------------------------------
# Manoeuvres on the lot. A bay of `row` at index `k`.

def bay_centre(row, k):
    return bay_x(k), ROWS[row][0]


def drive_in_forward(p, row, k, lane_offset=1.8, radius=6.5, depth=0.0):
    """From an aisle heading +X or -X, turn into a bay nose first and stop at its centre."""
    x, z = bay_centre(row, k)
    _, aisle, side = ROWS[row]
    east = math.sin(math.radians(p.yaw)) > 0
    lane = aisle - side * lane_offset  # keep to the far side of the aisle for a wider swing
    entry_x = x - radius if east else x + radius
    p.to(entry_x, lane)
    turn = -90 if (east == (side > 0)) else 90
    p.arc(radius, turn)
    p.to(x, z + side * depth)


def reverse_in(p, row, k, lane_offset=1.4, radius=6.5, overshoot=1.5):
    """Drive along the aisle past the bay, then back into it with one arc: nose towards the aisle."""
    x, z = bay_centre(row, k)
    _, aisle, side = ROWS[row]
    east = math.sin(math.radians(p.yaw)) > 0
    lane = aisle - side * lane_offset
    stop_x = x + radius if east else x - radius
    p.to(stop_x + (overshoot if east else -overshoot), lane)
    p.to(stop_x, lane, reverse=True)  # back onto the arc's start
    # Backing up, the rear swings towards the row: the heading turns away from it.
    turn = 90 if (east == (side > 0)) else -90
    p.arc(radius, turn, reverse=True)
    p.to(x, z, reverse=True)


def parallel_park(p, spot_x, lane_z, kerb_z, east=True, radius=6.2, pull=3.0):
    """Pull up beside the car in front of the gap, then back into the gap in an S of two arcs."""
    d = abs(kerb_z - lane_z)
    theta = math.degrees(math.acos(1 - d / (2 * radius)))
    run = 2 * radius * math.sin(math.radians(theta))
    dirx = 1 if east else -1
    start_x = spot_x + dirx * run
    if pull:
        p.to(start_x + dirx * pull, lane_z)
    p.to(start_x, lane_z, reverse=True)
    kerb_left = (kerb_z > lane_z) == east  # kerb on the driver's left
    first = theta if kerb_left else -theta
    p.arc(radius, first, reverse=True)
    p.arc(radius, -first, reverse=True)
    # Straighten up a touch forward to centre in the gap.
    p.straight(0.6)


def parked_row_cars(lvl, row, free, nose_in=True, ks=None):
    ks = [k for k in (ks if ks is not None else range(BAY_COUNT)) if k not in free]
    lvl.fill_row(row, ks, nose_in)


# Cars parked along kerbs are no longer than 4.6 m, so the gaps between them stay as drawn.
KERB_MODELS = ["hatchback", "saloon", "bettles", "saloon", "taxi"]


def kerb_row(lvl, xs, z, yaw):
    for x in xs:
        lvl.parked(x + lvl.rng.uniform(-0.2, 0.2), z, yaw, lvl.rng.choice(KERB_MODELS))


# The first levels' parking pads: larger than the usual 1.4 x 2.4, so a car anywhere in its bay
# counts.
EASY_PAD = (2.4, 3.0)


def back_wall(lvl, row, k0, k1):
    """A low wall along the back of bays k0..k1 of a row: a car driven on stops in its bay."""
    z, _, side = ROWS[row]
    lvl.prop("wall", (bay_x(k0) + bay_x(k1)) / 2, z + side * (BAY_D / 2 + 0.25), 0,
             [r2(BAY_W * (k1 - k0 + 1)), 0.8, 0.3])


# ---------------------------------------------------------------------------------------------
# The basic lot: levels 1-20.

def basic_levels():
    levels = []
    gate = 6.0  # width of a gate marker across an aisle

    # 1-3 are short and forgiving, with two minutes each; 4 and 5 bring more markers and
    # neighbours close by.
    # 1: about 20 m straight ahead into a bay whose neighbours stand a bay apart, a metre and
    # more clear of the car on each side. The bay lies in the row beyond the tutorial pose
    # (SceneManagerScript::kTutorialPosition; LevelDesignTest checks it), straight on from it
    # but 26 m away, so the lesson's "hold to drive" leads towards it without reaching it; the
    # start stands 20 m short of it, across the empty bays of the two rows between.
    k1 = 15
    x1, z1 = bay_centre("R3n", k1)
    l = Level(1, "First bay", "parking_lot", 2.0, (x1, z1 - 20), 0)
    l.path.to(x1, z1)
    l.marker(x1, z1, 0, *EASY_PAD)
    z_back = ROWS["R3n"][0] + 0.5  # pulled well into their bays
    for k in (k1 - 1, k1 + 1):
        l.parked(bay_x(k), z_back, 0)
    parked_row_cars(l, "R3n", set(), ks=list(range(8, 12)) + list(range(19, 23)))
    parked_row_cars(l, "R2n", set(), ks=list(range(8, 12)) + list(range(19, 23)))
    back_wall(l, "R3n", k1 - 2, k1 + 2)
    levels.append(l)

    # 2: from a standstill in the aisle, one turn at full lock into a bay with two free bays
    # each side.
    x2, z2 = bay_centre("R2n", 19)
    # The start sits where full lock from a standstill brings the roster's cars into the bay.
    l = Level(2, "Turn in", "parking_lot", 2.0, (x2 - 3.6, A2 - 1.8), 90)
    l.path.arc(5.0, -90).to(x2, z2)
    l.marker(x2, z2, 0, *EASY_PAD)
    parked_row_cars(l, "R2n", {17, 18, 19, 20, 21}, ks=range(13, 26))
    back_wall(l, "R2n", 16, 22)
    levels.append(l)

    # 3: a gate, then a bay across the aisle.
    l = Level(3, "Gate and bay", "parking_lot", 2.0, (WEST_X, 14), 0)
    l.path.to(WEST_X, A2 - 6.5)
    l.marker(WEST_X, 30, 0, gate, 1.5)
    l.path.arc(6.5, 90)
    drive_in_forward(l.path, "R2s", 8)
    l.marker(*bay_centre("R2s", 8), 180, *EASY_PAD)
    parked_row_cars(l, "R2s", {7, 8, 9}, ks=range(3, 15))
    parked_row_cars(l, "R2n", set(), ks=range(6, 11))
    levels.append(l)

    # 4: three markers round the end of a row.
    l = Level(4, "Round the row", "parking_lot", 1.5, (30, A1), 90)
    l.path.to(58, A1)
    l.marker(50, A1, 90, gate, 1.5)
    l.path.to(EAST_X - 7, A1)
    l.path.arc(7, -90).to(EAST_X, A2 - 1.8 - 6.5)
    l.marker(EAST_X, A1 + 10, 0, gate, 1.5)
    l.path.arc(6.5, -90)
    drive_in_forward(l.path, "R2n", 26)
    l.marker(*bay_centre("R2n", 26), 0, 1.4, 2.4)
    parked_row_cars(l, "R2n", {25, 26, 27}, ks=range(20, 30))
    parked_row_cars(l, "R1n", set(), ks=range(21, 28))
    levels.append(l)

    # 5: three markers across the lot, a full row, the last bay tight.
    l = Level(5, "Full row", "parking_lot", 1.5, (EAST_X, 8), 0)
    l.path.to(EAST_X, 18)
    l.marker(EAST_X, 16, 0, gate, 1.5)
    l.path.to(EAST_X, A2 - 6.5)
    l.path.arc(6.5, -90)
    l.path.to(78, A2)
    l.marker(86, A2, 270, gate, 1.5)
    drive_in_forward(l.path, "R2s", 13)
    l.marker(*bay_centre("R2s", 13), 180, 1.4, 2.4)
    parked_row_cars(l, "R2s", {13}, ks=range(8, 19))
    parked_row_cars(l, "R2n", set(), ks=range(10, 16))
    levels.append(l)

    # 6-10: reversing into bays.
    # 6: the first reverse, from a standstill in the aisle at full lock into a bay with two free
    # bays each side and a wall at its back.
    x6, z6 = bay_centre("R2n", 7)
    l = Level(6, "Back it in", "parking_lot", 1.25, (x6 + 6.0, A2 - 1.8), 90)
    l.path.arc(6.5, 90, reverse=True).to(x6, z6, reverse=True)
    l.marker(x6, z6, 180, *EASY_PAD)
    parked_row_cars(l, "R2n", {5, 6, 7, 8, 9}, ks=range(2, 15))
    back_wall(l, "R2n", 4, 10)
    levels.append(l)

    l = Level(7, "Reverse between", "parking_lot", 1.5, (20, A1), 90)
    l.marker(36, A1, 90, gate, 1.5)
    reverse_in(l.path, "R1n", 11)
    l.marker(*bay_centre("R1n", 11), 180, 1.4, 2.4)
    parked_row_cars(l, "R1n", {10, 11, 12}, ks=range(6, 17))
    parked_row_cars(l, "R1s", set(), ks=range(5, 9))
    levels.append(l)

    l = Level(8, "Southern row", "parking_lot", 1.5, (100, A3), 270)
    l.marker(84, A3, 270, gate, 1.5)
    reverse_in(l.path, "R3s", 16)
    l.marker(*bay_centre("R3s", 16), 0, 1.4, 2.4)
    parked_row_cars(l, "R3s", {15, 16, 17}, ks=range(11, 22))
    parked_row_cars(l, "R3n", set(), ks=range(13, 20))
    levels.append(l)

    l = Level(9, "Two rows over", "parking_lot", 2.0, (WEST_X, 10), 0)
    l.path.to(WEST_X, A4 - 6.5)
    l.marker(WEST_X, 60, 0, gate, 1.5)
    l.path.arc(6.5, 90)
    l.marker(26, A4, 90, gate, 1.5)
    reverse_in(l.path, "R4n", 10)
    l.marker(*bay_centre("R4n", 10), 180, 1.4, 2.4)
    parked_row_cars(l, "R4n", {9, 10, 11}, ks=range(5, 16))
    parked_row_cars(l, "R4s", set(), ks=range(6, 13))
    levels.append(l)

    l = Level(10, "Tight reverse", "parking_lot", 2.0, (EAST_X, 96), 180)
    l.path.to(EAST_X, A4 + 6.5)
    l.path.arc(6.5, 90)
    l.marker(92, A4, 270, gate, 1.5)
    reverse_in(l.path, "R4s", 18)
    l.marker(*bay_centre("R4s", 18), 0, 1.4, 2.4)
    parked_row_cars(l, "R4s", {18}, ks=range(13, 24))
    parked_row_cars(l, "R4n", set(), ks=range(16, 21))
    levels.append(l)

    # 11-15: parallel parking at the north kerb, between parked cars; the gaps shrink.
    def kerb_gap(lvl, gap_x, gap_len, east=True, count_before=4, count_after=4, length=4.8):
        yaw = 90 if east else 270
        pitch = length + 1.2
        d = 1 if east else -1  # "after" lies ahead of the driver
        kerb_row(lvl, [gap_x + d * (gap_len / 2 + length / 2 + i * pitch) for i in range(count_after)], PARALLEL_Z, yaw)
        kerb_row(lvl, [gap_x - d * (gap_len / 2 + length / 2 + i * pitch) for i in range(count_before)], PARALLEL_Z, yaw)

    kerb = ((50, 13.8, 1.5), (64, 13.5, 1.75), (78, 13.2, 1.75), (44, 13.0, 2.0), (60, 13.0, 2.0))
    titles = ["First kerb", "Kerb gap", "Shorter gap", "From the east", "Tightest kerb"]
    for n, (gap_x, gap_len, minutes) in enumerate(kerb):
        number = 11 + n
        if n == 0:
            # The first kerb starts from a standstill beside the car ahead of the gap, where two
            # full locks back it in; a fence along the kerb and a road-works barrier at the gap's
            # far end stop a car backed on too far or too steep, so it comes to rest in the spot.
            l = Level(number, titles[n], "parking_lot", minutes, (gap_x + 6.5, NORTH_LANE), 90)
            parallel_park(l.path, gap_x, NORTH_LANE, PARALLEL_Z, east=True)
            kerb_gap(l, gap_x, gap_len, east=True)
            l.prop("fence", gap_x, KERB_Z + 0.3, 0, [gap_len, 1.0, 0.3])
            l.prop("barrier", gap_x - 3.0, PARALLEL_Z, 90)
        elif n < 3:
            l = Level(number, titles[n], "parking_lot", minutes, (10, NORTH_LANE), 90)
            l.marker(gap_x - 18, NORTH_LANE, 90, 3, 1.5)
            parallel_park(l.path, gap_x, NORTH_LANE, PARALLEL_Z, east=True)
            kerb_gap(l, gap_x, gap_len, east=True)
        else:
            l = Level(number, titles[n], "parking_lot", minutes, (EAST_X, 96), 0)
            l.path.to(EAST_X, NORTH_LANE - 6.5)
            l.path.arc(6.5, -90)
            l.marker(gap_x + 20, NORTH_LANE, 270, 3, 1.5)
            parallel_park(l.path, gap_x, NORTH_LANE, PARALLEL_Z, east=False)
            kerb_gap(l, gap_x, gap_len, east=False)
        l.marker(gap_x, PARALLEL_Z, 90, 1.4, 2.4)
        parked_row_cars(l, "R4n", set(), ks=range(4, 28, 4))
        levels.append(l)

    # 16-20: longer routes with computer traffic and tight gaps.
    # 16: down the aisle through its gate to the road-works barrier that closes it, then back
    # round into a bay fenced in on both sides and at its back, so a car backed in a little off
    # line still comes to rest in it; a hatchback comes down the east lane behind the player.
    k16 = 28
    x16, z16 = bay_centre("R2n", k16)
    lane16 = A2 - 1.8
    stop16 = x16 - 6.0  # where the barrier stops the car: full lock backs it into the bay
    l = Level(16, "Traffic in the aisle", "parking_lot", 2.5, (stop16 + 14, lane16), 270)
    l.marker(x16 + 4, A2, 270, gate, 1.5)
    l.path.to(stop16, lane16)
    l.path.arc(6.0, -90, reverse=True).to(x16, z16, reverse=True)
    l.marker(x16, z16, 180, 2.4, 2.4)
    for dz in (-3.0, -1.0, 1.0, 3.0):
        l.prop("barrier", stop16 - 2.6, A2 + dz, 90)
    for dx in (-BAY_W, BAY_W):
        l.prop("fence", x16 + dx, z16, 90, [BAY_D, 1.0, 0.3])
    l.prop("fence", x16, z16 + BAY_D / 2 + 0.25, 0, [2 * BAY_W + 0.3, 1.0, 0.3])
    l.computer("hatchback", [40, 120, 200], (EAST_X, 80), 180, (EAST_X, 2), (EAST_X - 8, A2, 4, 8))
    l.zone("StopAiCar", EAST_X, 4, 8, 4)
    parked_row_cars(l, "R2n", set(range(k16 - 2, k16 + 3)), ks=range(18, 30))
    parked_row_cars(l, "R2s", set(), ks=range(16, 28, 3))
    levels.append(l)

    l = Level(17, "Cone slalom", "parking_lot", 2.0, (20, A3), 90)
    xs = list(range(34, 84, 11))
    for i, x in enumerate(xs):
        l.prop("cone", x, A3 + (2.2 if i % 2 == 0 else -2.2))
    l.path.to(28, A3)
    for i, x in enumerate(xs):
        l.path.to(x + 5.5, A3 - (1.4 if i % 2 == 0 else -1.4))
    l.path.to(92, A3)
    l.marker(90, A3, 90, gate, 1.5)
    reverse_in(l.path, "R3n", 26)
    l.marker(*bay_centre("R3n", 26), 180, 1.4, 2.4)
    parked_row_cars(l, "R3n", {25, 26, 27}, ks=range(18, 30))
    for dz in (-2.6, 0.0, 2.6):  # the aisle is closed behind the start
        l.prop("barrier", 12.5, A3 + dz, 90)
    l.computer("van", [240, 240, 240], (EAST_X, 36), 0, (EAST_X, 100), (60, A3, 6, 6))
    l.zone("StopAiCar", EAST_X, 98, 8, 4)
    levels.append(l)

    l = Level(18, "Across the lot", "parking_lot", 2.5, (EAST_X, A0), 270)
    l.path.to(40, A0)
    l.marker(60, A0, 270, gate, 1.5)
    l.path.to(WEST_X + 6.5, A0)
    l.path.arc(6.5, 90)
    l.path.to(WEST_X, 70)
    l.marker(WEST_X, 50, 0, gate, 1.5)
    l.path.to(WEST_X, A4 - 1.8 - 6.5).arc(6.5, 90)
    l.marker(30, A4 - 1.8, 90, gate, 1.5)
    drive_in_forward(l.path, "R4n", 14)
    l.marker(*bay_centre("R4n", 14), 0, 1.4, 2.4)
    parked_row_cars(l, "R4n", {13, 14, 15}, ks=range(10, 19))
    parked_row_cars(l, "R4s", set(), ks=range(10, 20, 2))
    # The saloon drives off along the next aisle, away from the player's way north.
    l.computer("saloon", [30, 60, 160], (60, A1), 90, (100, A1), (40, A0, 6, 6))
    levels.append(l)

    l = Level(19, "Tight gap, busy lot", "parking_lot", 2.5, (10, NORTH_LANE), 90)
    l.path.to(30, NORTH_LANE)
    l.marker(24, NORTH_LANE, 90, 3, 1.5)
    gap = 60.0
    parallel_park(l.path, gap, NORTH_LANE, PARALLEL_Z, east=True)
    l.marker(gap, PARALLEL_Z, 90, 1.4, 2.4)
    kerb_gap(l, gap, 13.0, east=True, count_before=5, count_after=5)
    parked_row_cars(l, "R4n", set(), ks=range(2, 30, 5))
    l.computer("van", [150, 70, 20], (EAST_X, 60), 0, (EAST_X, 96), (30, NORTH_LANE, 6, 5))
    levels.append(l)

    l = Level(20, "Grand tour", "parking_lot", 4.0, (WEST_X, 4), 0)
    l.path.to(WEST_X, A1 - 6.5).arc(6.5, 90).to(EAST_X - 7, A1)
    l.marker(50, A1, 90, gate, 1.5)
    l.path.arc(7, -90).to(EAST_X, A3 - 6.5).arc(6.5, -90).to(WEST_X + 6.5, A3)
    l.marker(60, A3, 270, gate, 1.5)
    l.path.arc(6.5, 90).to(WEST_X, NORTH_LANE - 6.5).arc(6.5, 90)
    l.marker(WEST_X, 86, 0, gate, 1.5)
    gap = 70.0
    parallel_park(l.path, gap, NORTH_LANE, PARALLEL_Z, east=True)
    l.marker(gap, PARALLEL_Z, 90, 1.4, 2.4)
    kerb_gap(l, gap, 13.0, east=True, count_before=5, count_after=4)
    parked_row_cars(l, "R1n", set(), ks=range(3, 30, 6))
    parked_row_cars(l, "R3s", set(), ks=range(2, 30, 6))
    # The taxi comes down the east lane and is gone before the player turns into it.
    l.computer("taxi", [250, 200, 0], (EAST_X, 62), 180, (EAST_X, 2), (14, A1, 6, 6))
    l.zone("StopAiCar", EAST_X, 4, 8, 4)
    l.computer("hatchback", [20, 110, 60], (60, A2), 90, (100, A2), (EAST_X, 40, 6, 6))
    levels.append(l)
    return levels


# The city: levels 21-30. Traffic keeps left. On a street along Z at x = X: northbound lane
# centre X - 1.9 and kerb X - KERB_PARK, southbound X + 1.9 and X + KERB_PARK. On a street along
# X at z = Z: eastbound Z + 1.9 (kerb Z + KERB_PARK), westbound Z - 1.9 (kerb Z - KERB_PARK).

LANE = 1.9


def kerb_cars(lvl, fixed, positions, yaw, axis="z"):
    for s in positions:
        model = lvl.rng.choice(KERB_MODELS)
        if axis == "z":
            lvl.parked(fixed, s + lvl.rng.uniform(-0.2, 0.2), yaw, model)
        else:
            lvl.parked(s + lvl.rng.uniform(-0.2, 0.2), fixed, yaw, model)


def gap_cars_z(lvl, gap_z, gap_len, kerb_x, yaw, before=3, after=3, length=4.8):
    """Cars at a kerb along Z round a gap; `before` lie behind the driver coming up the street."""
    pitch = length + 1.3
    d = 1 if yaw == 0 else -1
    kerb_cars(lvl, kerb_x, [gap_z + d * (gap_len / 2 + length / 2 + i * pitch) for i in range(after)], yaw)
    kerb_cars(lvl, kerb_x, [gap_z - d * (gap_len / 2 + length / 2 + i * pitch) for i in range(before)], yaw)


def gap_cars_x(lvl, gap_x, gap_len, kerb_z, yaw, before=3, after=3, length=4.8):
    pitch = length + 1.3
    d = 1 if yaw == 90 else -1
    kerb_cars(lvl, kerb_z, [gap_x + d * (gap_len / 2 + length / 2 + i * pitch) for i in range(after)], yaw, axis="x")
    kerb_cars(lvl, kerb_z, [gap_x - d * (gap_len / 2 + length / 2 + i * pitch) for i in range(before)], yaw, axis="x")


def city_levels():
    levels = []
    nb, nb_kerb = -LANE, -KERB_PARK          # the high street, x = 0
    red, black = [200, 16, 16], [20, 20, 20]

    # 21: up the high street along the parking strip into a long kerbside gap, nose first. The
    # pad fills the gap's front half and a road-works barrier closes it, so a car driven on stops
    # in the spot; the strip behind it is clear, so no swerve is needed to get there.
    l = Level(21, "High Street", "city", 1.25, (nb_kerb, 32), 0)
    l.marker(nb_kerb, 50, 0, 2.4, 1.5)
    l.path.to(nb_kerb, 96)
    l.marker(nb_kerb, 96, 0, 2.0, 4.0)
    gap_cars_z(l, 88, 26, nb_kerb, 0, before=0)
    l.prop("barrier", nb_kerb, 100.6, 0)
    l.vehicle("bus", KERB_PARK, 40, 180, red)
    levels.append(l)

    # 22: reverse parallel park behind a bus at its stop.
    l = Level(22, "Behind the bus", "city", 1.5, (nb, 20), 0)
    l.path.to(nb, 60)
    l.marker(nb, 50, 0, 3.2, 1.5)
    gz = 84.0
    parallel_park_z(l.path, gz, nb, nb_kerb)
    l.marker(nb_kerb, gz, 0, 1.4, 2.4)
    gap_cars_z(l, gz, 13.4, nb_kerb, 0, before=4, after=0)
    l.vehicle("bus", nb_kerb - 0.05, gz + 6.0 + 0.6 + 5.75, 0, red)
    l.vehicle("taxi", KERB_PARK, 70, 180, black)
    levels.append(l)

    # 23: left at the junction, park on the cross street.
    l = Level(23, "Left at the junction", "city", 1.75, (nb, 40), 0)
    l.path.to(nb, 120 - 9.9)
    l.marker(nb, 95, 0, 3.2, 1.5)
    l.path.arc(8.0, -90)
    l.marker(-26, 120 - LANE, 270, 3.2, 1.5)
    parallel_park(l.path, -50, 120 - LANE, 120 - KERB_PARK, east=False)
    l.marker(-50, 120 - KERB_PARK, 270, 1.4, 2.4)
    gap_cars_x(l, -50, 13.4, 120 - KERB_PARK, 270)
    l.vehicle("taxi", KERB_PARK, 70, 180, black)
    levels.append(l)

    # 24: straight over a junction that a taxi crosses.
    l = Level(24, "Mind the taxi", "city", 2.0, (nb, 40), 0)
    l.path.to(nb, 150)
    l.marker(nb, 90, 0, 3.2, 1.5)
    l.marker(nb, 140, 0, 3.2, 1.5)
    gz = 180.0
    parallel_park_z(l.path, gz, nb, nb_kerb)
    l.marker(nb_kerb, gz, 0, 1.4, 2.4)
    gap_cars_z(l, gz, 13.0, nb_kerb, 0)
    l.computer("taxi", black, (-28, 120 + LANE), 90, (50, 120 + LANE), (nb, 58, 6, 6))
    l.zone("StopAiCar", 50, 120 + LANE, 4, 4)
    levels.append(l)

    # 25: right turn across the far lane, then park on the cross street.
    l = Level(25, "Right turn", "city", 2.0, (nb, 30), 0)
    l.path.to(nb, 120 - 10.1)
    l.marker(nb, 100, 0, 3.2, 1.5)
    l.path.arc(12.0, 90)
    l.marker(24, 120 + LANE, 90, 3.2, 1.5)
    parallel_park(l.path, 60, 120 + LANE, 120 + KERB_PARK, east=True)
    l.marker(60, 120 + KERB_PARK, 90, 1.4, 2.4)
    gap_cars_x(l, 60, 13.0, 120 + KERB_PARK, 90)
    l.vehicle("bus", KERB_PARK, 150, 180, red)
    l.vehicle("bus", 90, 120 - KERB_PARK, 270, red)
    levels.append(l)

    # 26: through two junctions with traffic on both, left at the third.
    l = Level(26, "Two junctions", "city", 3.5, (nb, -40), 0)
    l.path.to(nb, 240 - 9.9)
    l.marker(nb, 60, 0, 3.2, 1.5)
    l.marker(nb, 180, 0, 3.2, 1.5)
    l.path.arc(8.0, -90)
    gx = -40.0
    parallel_park(l.path, gx, 240 - LANE, 240 - KERB_PARK, east=False)
    l.marker(gx, 240 - KERB_PARK, 270, 1.4, 2.4)
    gap_cars_x(l, gx, 13.0, 240 - KERB_PARK, 270)
    l.computer("taxi", black, (-26, LANE), 90, (50, LANE), (nb, -38, 6, 6))
    l.zone("StopAiCar", 50, LANE, 4, 4)
    l.computer("saloon", [170, 170, 175], (30, 120 - LANE), 270, (-50, 120 - LANE), (nb, 62, 6, 6))
    l.zone("StopAiCar", -50, 120 - LANE, 4, 4)
    levels.append(l)

    # 27: round the block: right, right again, park on the far street.
    l = Level(27, "Round the block", "city", 3.5, (nb, 20), 0)
    l.path.to(nb, 120 - 10.1).arc(12.0, 90)
    l.marker(nb, 80, 0, 3.2, 1.5)
    l.path.to(120 - 6.1, 120 + LANE)
    l.marker(60, 120 + LANE, 90, 3.2, 1.5)
    l.path.arc(8.0, 90)
    l.marker(120 + LANE, 90, 180, 3.2, 1.5)
    parallel_park_z(l.path, 40, 120 + LANE, 120 + KERB_PARK, north=False)
    l.marker(120 + KERB_PARK, 40, 180, 1.4, 2.4)
    gap_cars_z(l, 40, 13.0, 120 + KERB_PARK, 180)
    l.computer("taxi", black, (120 - LANE, 20), 0, (120 - LANE, 100), (40, 120 + LANE, 6, 6))
    l.zone("StopAiCar", 120 - LANE, 100, 4, 4)
    levels.append(l)

    # 28: a long street of parked cars and buses on both sides, over two junctions to road works
    # that close the lane beside the car ahead of a kerbside gap; from there the car backs into
    # the gap, where a railing along the pavement and a barrier at the gap's end stop it.
    gz = 170.0
    stop28 = gz + 7.0  # just past where the route's tighter arcs begin
    l = Level(28, "Bus route", "city", 2.5, (nb, -40), 0)
    l.path.to(nb, stop28)
    l.marker(nb, 20, 0, 3.2, 1.5)
    l.marker(nb, 100, 0, 3.2, 1.5)
    parallel_park_z(l.path, gz, nb, nb_kerb, radius=4.8, pull=0)
    l.marker(nb_kerb, gz, 0, 1.4, 2.4)
    gap_cars_z(l, gz, 12.6, nb_kerb, 0, before=4, after=2)
    kerb_cars(l, KERB_PARK, [24 + 6 * i for i in range(5)], 180)
    l.vehicle("bus", KERB_PARK, 80, 180, red)
    l.vehicle("bus", KERB_PARK, 150, 180, red)
    for z in (100, 103, 106, 109):  # roadworks in the far parking strip
        l.prop("barrier", KERB_PARK, z, 0)
    for x in (-1.0, -3.0):  # and in the near lane
        l.prop("barrier", x, stop28 + 2.6, 0)
    l.prop("fence", -ST_HALF - 0.3, gz, 90, [12.6, 1.0, 0.3])
    l.prop("barrier", nb_kerb, gz - 3.0, 0)
    l.vehicle("taxi", nb_kerb, 40, 0, black)
    l.vehicle("taxi", nb_kerb, 60, 0, black)
    levels.append(l)

    # 29: a junction with traffic, left at the next, a tight gap.
    l = Level(29, "Rush hour", "city", 3.0, (nb, -50), 0)
    l.path.to(nb, 120 - 9.9)
    l.marker(nb, 40, 0, 3.2, 1.5)
    l.path.arc(8.0, -90)
    l.marker(-20, 120 - LANE, 270, 3.2, 1.5)
    parallel_park(l.path, -45, 120 - LANE, 120 - KERB_PARK, east=False)
    l.marker(-45, 120 - KERB_PARK, 270, 1.4, 2.4)
    gap_cars_x(l, -45, 13.0, 120 - KERB_PARK, 270)
    l.computer("taxi", black, (-14, LANE), 90, (50, LANE), (nb, -48, 6, 6))
    l.zone("StopAiCar", 50, LANE, 4, 4)
    l.computer("hatchback", [200, 30, 30], (-60, 120 + LANE), 90, (50, 120 + LANE), (nb, 50, 6, 6))
    l.zone("StopAiCar", 50, 120 + LANE, 4, 4)
    l.vehicle("bus", KERB_PARK, 60, 180, red)
    levels.append(l)

    # 30: the long way round: three junctions, five markers, the tightest kerb.
    l = Level(30, "Grand tour of London", "city", 4.0, (nb, -12), 0)
    l.path.to(nb, 120 - 10.1).arc(12.0, 90)
    l.marker(nb, 50, 0, 3.2, 1.5)
    l.path.to(120 - 9.9, 120 + LANE)
    l.marker(70, 120 + LANE, 90, 3.2, 1.5)
    l.path.arc(8.0, -90)
    l.path.to(120 - LANE, 240 - 9.9)
    l.marker(120 - LANE, 180, 0, 3.2, 1.5)
    l.path.arc(8.0, -90)
    l.marker(90, 240 - LANE, 270, 3.2, 1.5)
    parallel_park(l.path, 40, 240 - LANE, 240 - KERB_PARK, east=False)
    l.marker(40, 240 - KERB_PARK, 270, 1.4, 2.4)
    gap_cars_x(l, 40, 13.0, 240 - KERB_PARK, 270, before=3, after=4)
    l.computer("hatchback", [30, 60, 160], (150, 240 + LANE), 270, (60, 240 + LANE), (120 - LANE, 150, 6, 6))
    l.vehicle("bus", 120 + KERB_PARK, 170, 180, red)
    l.vehicle("bus", KERB_PARK, 60, 180, red)
    levels.append(l)
    return levels


def parallel_park_z(p, spot_z, lane_x, kerb_x, north=True, **arcs):
    """Parallel parking on a street along Z, travelling north (+Z) or south."""
    # Work in a frame where the street runs along +X: swap axes through a temporary path.
    q = Path((p.z if north else -p.z, p.x if north else -p.x), 90)
    q.pts = []
    parallel_park(q, spot_z if north else -spot_z, lane_x if north else -lane_x, kerb_x if north else -kerb_x, east=True,
                  **arcs)
    for pt in q.pts:
        a, b = pt["at"]
        pt["at"] = [r2(b), r2(a)] if north else [r2(-b), r2(-a)]
        p.pts.append(pt)
    last = p.pts[-1]["at"]
    p.x, p.z = last
    p.yaw = 0 if north else 180


def write_all(out):
    os.makedirs(out, exist_ok=True)
    write_env(out, "parking_lot", parking_lot_environment())
    write_env(out, "city", city_environment())
    for l in basic_levels() + city_levels():
        l.save(out)


def differences(written, shipped):
    """Files that differ, are missing or are not the script's: everything in data/levels but its
    README is written here, so anything else there is a stray."""
    ours = set(os.listdir(written))
    theirs = set(os.listdir(shipped)) - {"README.md"}
    cmp = filecmp.dircmp(written, shipped)
    return ([name + ": differs" for name in sorted(cmp.diff_files + cmp.funny_files)] +
            [name + ": missing" for name in sorted(ours - theirs)] +
            [name + ": not written by this script" for name in sorted(theirs - ours)])


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true",
                        help="write into a temporary folder and fail when data/levels differs")
    parser.add_argument("--levels", default=OUT, help="the level folder (default: data/levels)")
    args = parser.parse_args()
    if not args.check:
        write_all(args.levels)
        return 0
    with tempfile.TemporaryDirectory() as written:
        write_all(written)
        found = differences(written, args.levels)
    for line in found:
        print("%s/%s" % (args.levels, line), file=sys.stderr)
    if found:
        print("run scripts/design-levels.py and commit what it writes", file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
