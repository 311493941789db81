"""LevelObjectives: one child per level, holding what that level is played with. Only the
played level's child is shown (when play starts), so each level's characters wake, wander
and count kills on their own."""

import math
import random

import characters
import endings
from levels import LEVELS
from nodes import comp, model, obj

TARGETS = 6
TARGET_RADIUS = 8.0  # the ring of navigation targets around a zone's middle
ROOT = "LevelObjectives"


def _on_ground(ground, at, lift=0.0):
    x, z = at
    return (x, ground.height(x, z) + lift, z)


def _ring(centre, radius, count, turn=0.0):
    cx, cz = centre
    return [(cx + radius * math.cos(turn + 2 * math.pi * i / count),
             cz + radius * math.sin(turn + 2 * math.pi * i / count)) for i in range(count)]


def _targets(ground, level):
    return obj("Targets", children=[
        obj(f"Target{i + 1}", _on_ground(ground, at))
        for i, at in enumerate(_ring(level.zone, TARGET_RADIUS, TARGETS, 0.3))
    ])


def _characters(ground, level, rng):
    base = f"{ROOT}/Level{level.number}"
    targets = [f"{base}/Targets/Target{i + 1}" for i in range(TARGETS)]
    count = len(level.animals) or level.humans
    spots = _ring(level.zone, 3.5, count, rng.uniform(0, math.pi))
    if level.animals:
        group = "Animals"
        members = [characters.animal(f"{base}/{group}/{species}{i + 1}", species,
                                     _on_ground(ground, spots[i]), rng.uniform(0, 360), targets,
                                     running=i == 0)
                   for i, species in enumerate(level.animals)]
    else:
        group = "Humans"
        members = [characters.human(f"{base}/{group}/Poacher{i + 1}",
                                    _on_ground(ground, spots[i]), rng.uniform(0, 360), targets)
                   for i in range(level.humans)]
    return obj(group, children=members)


def _home_goal(ground, level):
    """The den the meat goes to (shown after the third piece), and the scene of the tiger at
    home with the meat."""
    at = _on_ground(ground, level.home_goal)
    return [obj("HomeGoal", at, active=False, children=endings.den()),
            endings.home_with_meat(at)]


def _bones(ground, spots):
    # Hidden at load; the bone manager shows ten of them at random when the hunt starts.
    bones = [obj(f"Bone{i + 1:02d}", _on_ground(ground, at), tag="Bone", active=False,
                 components=[
                     comp("BoxCollider", isTrigger=True, center=[0, 0.5, 0], size=[1.2, 1.0, 1.2]),
                     comp("MinimapMarker", icon="MarkerBone", color=[1, 1, 0.9], size=18),
                     model("bone"),
                     comp("Turntable", degreesPerSecond=90.0),  # a turning pickup catches the eye
                 ]) for i, at in enumerate(spots)]
    return obj("BoneManager", components=[comp("BoneManager")], children=bones)


def _partner(ground, level):
    at = _on_ground(ground, level.partner)
    return [characters.partner(at), endings.partner_ending(at)]


def level_objectives(ground, bone_spots):
    rng = random.Random(11)
    children = []
    for level in LEVELS:
        content = []
        if level.zone:
            content += [_targets(ground, level), _characters(ground, level, rng)]
        if level.partner:
            content += _partner(ground, level)
        if level.bones:
            content.append(_bones(ground, bone_spots))
        if level.home_goal:
            content += _home_goal(ground, level)
        children.append(obj(f"Level{level.number}", active=False, children=content))
    return obj(ROOT, children=children)


def start_points(ground):
    return obj("StartPoints", children=[
        obj(f"Level{level.number}", _on_ground(ground, level.start, 0.3)) for level in LEVELS
    ])
