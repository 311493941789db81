"""The ten levels: where the tiger starts, where each level's animals, humans, partner, bones
and home goal are, the objective line and the time limit.

Places are (x, z) on the map of terrain.py. A zone is where a level's characters wander: a
flat, open patch whose navigation targets ring its centre. Time limits are fair: a player
who goes straight for the objective needs well under half of them."""

from dataclasses import dataclass, field


@dataclass
class Level:
    number: int
    start: tuple
    objective: str
    seconds: float
    zone: tuple = None  # centre of the characters' patch
    animals: list = field(default_factory=list)  # species, one entry per animal
    humans: int = 0
    partner: tuple = None
    home_goal: tuple = None  # levels 4, 7, 10: where the meat is carried
    bones: bool = False


LEVELS = [
    Level(1, (0, -8), "Hunt down the two deer grazing on the meadow.", 90,
          zone=(8, 20), animals=["Deer", "Deer"]),
    Level(2, (20, 0), "Your partner waits across the river. Swim over and find her.", 75,
          partner=(70, 22)),
    Level(3, (-12, -22), "Collect as many bones as you can before the time runs out. "
          "5, 15 and 25 bones in all unlock a home.", 75, bones=True),
    Level(4, (-4, 6), "Hunt the deer, gather three pieces of meat and carry them home.", 180,
          zone=(-22, 22), animals=["Deer", "Deer", "Deer"], home_goal=(-32, -24)),
    Level(5, (6, -12), "Two poachers are in the forest. Stop them both.", 150,
          zone=(20, -32), humans=2),
    Level(6, (-36, -6), "Three wild boars roam the western meadow. Hunt them all.", 120,
          zone=(-62, -12), animals=["Boar", "Boar", "Boar"]),
    Level(7, (2, 28), "Hunt the boars, gather three pieces of meat and bring them to your "
          "den.", 180, zone=(22, 48), animals=["Boar", "Boar", "Boar"], home_goal=(-4, 62)),
    Level(8, (-4, 42), "Three poachers set traps north of the lake. Stop all of them.", 180,
          zone=(-16, 70), humans=3),
    Level(9, (-44, 4), "Buffaloes gather by the lake. Hunt three of them.", 120,
          zone=(-68, 24), animals=["Buffalo", "Buffalo", "Buffalo"]),
    Level(10, (28, -8), "The last hunt: take meat from the herd across the river and carry "
          "three pieces home.", 210, zone=(72, -18),
          animals=["Buffalo", "Deer", "Buffalo", "Deer"], home_goal=(28, -46)),
]

# The three homes the bone hunt unlocks, in a village south of the meadow, and the scene of
# the tiger at home that ends the hunt.
HOMES = [(-16, -62), (0, -64), (16, -62)]
HOME_SCENE = (0, -76)

# Where the level-3 bones may lie: around the hunt's start, clear of the homes.
BONE_AREA = ((-12, -16), 34.0)
BONE_COUNT = 24
