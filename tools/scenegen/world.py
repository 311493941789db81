"""The gameplay world's scenery: the ground, the water volumes the tiger swims in, trees and
rocks as obstacles, the boulders that bound it and the homes."""

import math
import random

import endings
import terrain
from levels import BONE_AREA, BONE_COUNT, HOME_SCENE, HOMES, LEVELS
from nodes import comp, model, obj

TREE_MODELS = ["tree_pine", "tree_broadleaf", "tree_palm"]
# The crowns the follow camera keeps out of and never looks through, as the trees are drawn
# (game/art/PlantModels.cpp): upright cut cones in the tree's frame, (centre, radius at the
# bottom, radius at the top, height). A pine's are its three tiers; a broadleaf's, slices of
# the round of its clumps of leaves. They are view blockers, not colliders: characters, sight
# lines and the navigation mesh pass under them. A palm's fronds are above any view of the tiger.
CROWNS = {
    "tree_pine": [((0, 2.535, 0), 1.885, 0, 2.21), ((0, 3.705, 0), 1.495, 0, 1.95),
                  ((0, 4.81, 0), 1.04, 0, 1.82)],
    "tree_broadleaf": [((0, 2.95, 0), 1.44, 2.36, 0.3), ((0, 3.35, 0), 2.36, 2.98, 0.5),
                       ((0, 4.1, 0), 2.98, 3.17, 1.0), ((0, 5.1, 0), 3.17, 2.19, 1.0),
                       ((0, 6.3, 0), 2.19, 0.97, 1.4)],
    "tree_palm": [],
}
HOME_MODELS = ["home_den", "home_hut", "home_lodge"]
TREES = 150
ROCKS = 60
SPACING = 4.5  # between two pieces of scenery
INNER = 84.0  # scenery stays inside this square, clear of the boulders at the edge


def swim_volume(name, centre, size, yaw=0.0):
    """Water: a trigger tagged "Swimm" from the bed up to just under the bank, and the surface
    drawn on its top."""
    cx, cz = centre
    return obj(name, (cx, terrain.WATER_TOP / 2, cz), tag="Swimm", rotation=(0, yaw, 0),
               components=[comp("BoxCollider", isTrigger=True,
                                size=[size[0], terrain.WATER_TOP, size[1]]),
                           comp("WaterSurface", extent=[size[0], size[1]],
                                level=terrain.WATER_TOP / 2)])


def water():
    segments = []
    step = 20.0
    z = -100.0
    i = 1
    while z < 100.0:
        z2 = min(100.0, z + step)
        x1, x2 = terrain.river_x(z), terrain.river_x(z2)
        length = math.hypot(x2 - x1, z2 - z) + 2.0  # overlap the next piece at the bends
        yaw = math.degrees(math.atan2(x2 - x1, z2 - z))
        segments.append(swim_volume(f"River{i:02d}", ((x1 + x2) / 2, (z + z2) / 2),
                                    (7.0, length), yaw))
        z = z2
        i += 1
    lx, lz, _, _ = terrain.LAKE
    return obj("Water", children=[
        obj("River", children=segments),
        obj("Lake", children=[swim_volume("LakeWater", (lx, lz), (26.0, 26.0))]),
    ])


def kept_clear(bones):
    """Places scenery keeps away from, with how far: where levels are played and walked."""
    clear = [(HOME_SCENE, 10.0)] + [(h, 9.0) for h in HOMES] + [(b, 4.0) for b in bones]
    clear += endings.kept_clear()
    for level in LEVELS:
        clear.append((level.start, 8.0))
        if level.zone:
            clear.append((level.zone, 22.0))
        if level.partner:
            clear.append((level.partner, 10.0))
        if level.home_goal:
            clear.append((level.home_goal, 10.0))
    return clear


def _free_spots(ground, rng, count, taken, clear):
    spots = []
    tries = 0
    while len(spots) < count and tries < count * 200:
        tries += 1
        x, z = rng.uniform(-INNER, INNER), rng.uniform(-INNER, INNER)
        if ground.in_water(x, z) or abs(x - terrain.river_x(z)) < terrain.RIVER_HALF_WIDTH + 3:
            continue
        if any(math.hypot(x - cx, z - cz) < r for (cx, cz), r in clear):
            continue
        if any(math.hypot(x - tx, z - tz) < SPACING for tx, tz in taken):
            continue
        taken.append((x, z))
        spots.append((x, z))
    return spots


def scenery(ground, bones):
    rng = random.Random(2024)
    clear = kept_clear(bones)
    taken = []
    trees = []
    for i, (x, z) in enumerate(_free_spots(ground, rng, TREES, taken, clear)):
        height = rng.uniform(5.0, 8.0)
        kind = rng.choice(TREE_MODELS)
        trees.append(obj(f"Tree{i + 1:03d}", (x, ground.height(x, z) - 0.2, z),
                         rotation=(0, rng.uniform(0, 360), 0), components=[
                             comp("BoxCollider", center=[0, height / 2, 0],
                                  size=[0.9, height, 0.9]),
                             model(kind),
                             *[comp("ViewBlocker", center=list(c), radius=r, topRadius=top,
                                    height=h) for c, r, top, h in CROWNS[kind]],
                         ]))
    rocks = []
    for i, (x, z) in enumerate(_free_spots(ground, rng, ROCKS, taken, clear)):
        w, h, d = rng.uniform(1.4, 3.0), rng.uniform(0.8, 1.8), rng.uniform(1.4, 3.0)
        rocks.append(obj(f"Rock{i + 1:03d}", (x, ground.height(x, z) - 0.3, z),
                         rotation=(0, rng.uniform(0, 360), 0), components=[
                             comp("BoxCollider", center=[0, h / 2, 0], size=[w, h, d]),
                             model("boulder" if max(w, d) > 2.4 else "rock"),
                         ]))
    return [obj("Forest", children=trees), obj("Rocks", children=rocks)]


EDGE = 87.0  # the boulders that bound the world stand on this square, before the rim rises
EDGE_SPACING = 2.8
EDGE_WALL = 2.0  # the unseen wall behind the boulders starts EDGE out and is this thick


def edge(ground):
    """The world's edge: a wall of boulders the tiger can see and stops against, on flat
    ground before the rim, and unseen walls behind them where a gap or a slope would let it by."""
    rng = random.Random(77)
    boulders = []
    steps = int(2 * EDGE / EDGE_SPACING)
    for side, (dx, dz, ox, oz) in enumerate([(1, 0, 0, EDGE), (1, 0, 0, -EDGE),
                                             (0, 1, EDGE, 0), (0, 1, -EDGE, 0)]):
        for i in range(steps + 1):
            along = -EDGE + i * 2 * EDGE / steps
            x = ox + dx * along + rng.uniform(-0.3, 0.3) * dz
            z = oz + dz * along + rng.uniform(-0.3, 0.3) * dx
            boulders.append(obj(f"Edge{side + 1}{i + 1:02d}", (x, ground.height(x, z) - 0.3, z),
                                rotation=(0, rng.uniform(0, 360), 0), components=[
                                    comp("BoxCollider", center=[0.1, 0.8, 0.1],
                                         size=[2.8, 1.7, 2.4]),
                                    model("boulder"),
                                ]))
    # Boulders turned across the line leave gaps, and on a hill's flank the ground beside them
    # rises: a wall behind the line, through their back halves and from below the deepest
    # ground to above the highest, keeps the tiger on the flat before the rim everywhere.
    line = EDGE + EDGE_WALL / 2
    low, high = -4.0, terrain.MAX_HEIGHT + 24.0
    sides = [("North", (0, line), (terrain.SIZE, EDGE_WALL)),
             ("South", (0, -line), (terrain.SIZE, EDGE_WALL)),
             ("East", (line, 0), (EDGE_WALL, terrain.SIZE)),
             ("West", (-line, 0), (EDGE_WALL, terrain.SIZE))]
    walls = [obj(f"{name}Wall", (x, 0, z), components=[
        comp("BoxCollider", center=[0, (low + high) / 2, 0], size=[w, high - low, d])])
        for name, (x, z), (w, d) in sides]
    return obj("Bounds", children=[obj("Boulders", children=boulders), *walls])


def ground_object():
    ox, oz = terrain.ORIGIN
    return obj("Terrain", (ox, 0, oz), components=[comp("TerrainCollider", terrain="Gameplay")])


def placed(ground, name, at, lift=0.0, **kw):
    x, z = at
    return obj(name, (x, ground.height(x, z) + lift, z), **kw)


def homes(ground):
    """The three homes the bone hunt unlocks; hidden until unlocked (the tiger's start shows
    the stored one)."""
    return obj("Homes", children=[
        placed(ground, f"Home{i + 1}", at, active=False, rotation=(0, 180, 0),
               components=[model(HOME_MODELS[i])])
        for i, at in enumerate(HOMES)
    ])


def bone_spots(ground):
    """Where the bones lie: spread over the bone area on open, dry ground."""
    rng = random.Random(303)
    (cx, cz), radius = BONE_AREA
    spots = []
    while len(spots) < BONE_COUNT:
        a, r = rng.uniform(0, 2 * math.pi), radius * math.sqrt(rng.uniform(0.05, 1.0))
        x, z = cx + r * math.cos(a), cz + r * math.sin(a)
        if ground.in_water(x, z) or ground.unevenness(x, z, 1.5) > 0.6:
            continue
        if any(math.hypot(x - hx, z - hz) < 10 for hx, hz in HOMES):
            continue
        if any(math.hypot(x - sx, z - sz) < 6.0 for sx, sz in spots):
            continue
        spots.append((x, z))
    return spots
