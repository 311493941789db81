"""The scenes that end a level and the view each is seen from: the partner's (level 2), the
tiger at home with the meat (levels 4, 7, 10) and the tiger before its new home (level 3).
Each scene carries a "View" with a CameraShot, which takes the follow camera there when the
scene shows; scenery keeps out of the line from each view to what it frames."""

import math

import characters
from levels import HOME_SCENE, LEVELS
from nodes import comp, model, obj

# The den of a home goal, in front of the goal's place, facing +Z (its door toward the tiger
# arriving), and its doorway: game/art's den mound reaches 2.3 m forward, its mouth 2.2.
DEN_Z = 3.0
DOOR_Z = DEN_Z + 2.2

# Views: (where the camera stands, the point it looks at), in the scene's own frame.
PARTNER_VIEW = ((3.8, 3.6, -6.2), (0.2, 0.5, 0.2))
HOME_WITH_MEAT_VIEW = ((2.8, 2.9, 11.5), (0.0, 0.9, 5.4))
HOME_VIEW = ((0.0, 3.6, -7.5), (0.0, 1.8, 9.0))


def _view(shot):
    (px, py, pz), (lx, ly, lz) = shot
    return obj("View", (px, py, pz), components=[
        comp("CameraShot", lookAt=[lx - px, ly - py, lz - pz])])


def partner_ending(at):
    """Shown beside the tigress once the tiger reaches her: her cubs come out to meet it."""
    return obj("PartnerEnding", at, active=False, children=[
        obj("Cub1", (1.5, 0, -0.7), rotation=(0, 230, 0), scale=(0.45, 0.45, 0.45),
            components=[model("tigress")]),
        obj("Cub2", (1.4, 0, 0.7), rotation=(0, 300, 0), scale=(0.4, 0.4, 0.4),
            components=[model("tigress")]),
        _view(PARTNER_VIEW),
    ])


def den():
    """The den of a home goal: solid, with its "House" volume at the door."""
    return [
        obj("House", (0, 0, DOOR_Z), tag="House", components=[
            characters.goal_volume(0.85, 0.05),
            comp("MinimapMarker", icon="MarkerHome", color=[0.3, 1, 0.3], size=28),
        ]),
        obj("Den", (0, 0, DEN_Z), components=[
            comp("BoxCollider", center=[0, 1.0, 0], size=[5.2, 2.0, 4.4]),
            model("home_den"),
        ]),
    ]


def home_with_meat(at):
    """The tiger at its den's door with the meat it carried home."""
    return obj("HomeWithMeat", at, active=False, children=[
        obj("Den", (0, 0, DEN_Z), components=[model("home_den")]),
        obj("MeatPile", (1.0, 0, DOOR_Z + 0.8), components=[model("meat")]),
        obj("Tiger", (-0.9, 0, DOOR_Z + 1.0), rotation=(0, 30, 0), components=[model("tiger")]),
        _view(HOME_WITH_MEAT_VIEW),
    ])


def home_scene(ground):
    """Where the tiger is put at the end of the bone hunt, facing the village (+Z) where the
    homes stand, and what shows when the player confirms: its family beside it."""
    x, z = HOME_SCENE
    return obj("HouseActiveScene", (x, ground.height(x, z) + 0.3, z), active=False, children=[
        obj("Family", (1.6, 0, 0.8), rotation=(0, 300, 0), components=[model("tigress")]),
        obj("Cub", (-1.3, 0, 1.0), rotation=(0, 40, 0), scale=(0.45, 0.45, 0.45),
            components=[model("tigress")]),
        _view(HOME_VIEW),
    ])


def _line(origin, shot, radius=4.5):
    """Places along a view's line of sight, for scenery to keep clear of."""
    ox, oz = origin
    (px, _, pz), (lx, _, lz) = shot
    length = math.hypot(lx - px, lz - pz)
    steps = max(1, int(length / 2.0))
    return [((ox + px + (lx - px) * i / steps, oz + pz + (lz - pz) * i / steps), radius)
            for i in range(steps + 1)]


def kept_clear():
    clear = _line(HOME_SCENE, HOME_VIEW)
    for level in LEVELS:
        if level.partner:
            clear += _line(level.partner, PARTNER_VIEW)
        if level.home_goal:
            clear += _line(level.home_goal, HOME_WITH_MEAT_VIEW)
    return clear
