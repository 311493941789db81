"""The tiger and the characters it meets: wild animals, humans and the partner."""

from nodes import comp, model, obj

ROUTINE_LAYER = 22  # characters whose near-target routine acts

# Clip names by index, as each kind's behaviour plays them (game/npc): animals 0 idle, 1 walk,
# 2 run, 3 hit, 4 death, 5 jump attack, 6 roar; humans 0 idle and walk, 1 hit, 2 run and
# death (3 and 4 are never played), 5 jump attack, 6 shout.
ANIMAL_CLIPS = ["Idle", "Walk", "Run", "Hit", "Death", "JumpAttack", "Roar"]
HUMAN_CLIPS = ["Walk", "Hit", "Death", "Idle", "Run", "Attack", "Shout"]

# AnimalAnimationState (game/npc/NpcAI.h)
WALK, RUN = 1, 2


class Species:
    def __init__(self, radius, height, speed, roar, near):
        self.radius, self.height, self.speed = radius, height, speed
        self.roar, self.near = roar, near


SPECIES = {
    "Deer": Species(0.4, 1.3, 2.6, "deercall", "snort"),
    "Boar": Species(0.45, 1.0, 2.4, "boargrunt", "snort"),
    "Buffalo": Species(0.55, 1.6, 2.0, "buffalobellow", "snort"),
}

TIGER_SKINS = ["TigerClassic", "TigerWhite", "TigerGolden", "TigerDark"]
TIGER_RADIUS = 0.35
# The tiger as drawn (game/art's feline at scale 1): half its width, and how far its nose and
# its rump reach in front of and behind its middle.
TIGER_HALF_WIDTH = 0.3
TIGER_NOSE = 1.15
TIGER_RUMP = 0.75
TIGRESS_SCALE = 0.88
GOAL_MARGIN = 0.2


def _marker(icon, color):
    return comp("MinimapMarker", icon=icon, color=color, size=22)


def animal(path, species_name, position, yaw, targets, running):
    """A wild animal: tag "Enemy" for the tiger's hit box, a kinematic body that its agent
    carries, sight rays from its "RaycastPoint" inside its own body."""
    s = SPECIES[species_name]
    return obj(path.rsplit("/", 1)[-1], position, tag="Enemy", layer=ROUTINE_LAYER,
               rotation=(0, yaw, 0), components=[
                   comp("RigidBody", mass=80.0, isKinematic=True, useGravity=False,
                        freezeRotation=True),
                   comp("CapsuleCollider", center=[0, s.height / 2, 0], radius=s.radius,
                        height=s.height),
                   comp("NavAgent", speed=s.speed, angularSpeed=240.0, acceleration=8.0),
                   comp("AnimationPlayer", table="animal", defaultClip="Idle"),
                   comp("AudioSource", clip=s.near, playOnAwake=False),
                   _marker("MarkerAnimal", [1, 0.3, 0.2]),
                   comp("AnimalAIUpdated", animalTargetForNevMesh=targets,
                        animations_name=ANIMAL_CLIPS, animalAnimationState=RUN if running else
                        WALK, startpointforRaycast=f"{path}/RaycastPoint",
                        animationSounds=[s.roar, "animalhurt", "hoofs"]),
                   model(species_name.lower()),
               ], children=[obj("RaycastPoint", (0, s.height * 0.55, 0))])


def human(path, position, yaw, targets):
    """A poacher: tag "Human" for the tiger's body contact; no body of its own, its collider
    follows it as its agent walks."""
    return obj(path.rsplit("/", 1)[-1], position, tag="Human", layer=ROUTINE_LAYER,
               rotation=(0, yaw, 0), components=[
                   comp("CapsuleCollider", center=[0, 0.9, 0], radius=0.35, height=1.8),
                   comp("NavAgent", speed=1.8, angularSpeed=200.0, acceleration=6.0),
                   comp("AnimationPlayer", table="human", defaultClip="Walk"),
                   comp("AudioSource", clip="gasp", playOnAwake=False),
                   _marker("MarkerHuman", [1, 0.8, 0.2]),
                   comp("HumanAI", animalTargetForNevMesh=targets, animations_name=HUMAN_CLIPS,
                        animalAnimationState=WALK, startpointforRaycast=f"{path}/RaycastPoint",
                        animationSounds=["shout", "humanhurt", "footsteps"]),
                   model("hunter"),
               ], children=[obj("RaycastPoint", (0, 1.2, 0))])


def goal_volume(half_width, half_length, middle=0.0):
    """The trigger of a goal (the partner, the den's door) for a thing of that size as drawn,
    in the goal's own frame, a hand's width larger: the tiger's body box carries its nose, so
    this fires as the tiger touches the goal from any side, and not before."""
    reach = GOAL_MARGIN
    return comp("BoxCollider", isTrigger=True, center=[0, 0.75, middle],
                size=[2 * (half_width + reach), 1.5, 2 * (half_length + reach)])


def partner(position):
    """The tigress of level 2: solid, so nothing walks into her, with her "Partner" volume. She
    only stands idle, so her clip table holds nothing else (the tiger's attack clip would send
    an event that no behaviour of hers takes)."""
    s = TIGRESS_SCALE
    half_width, front, back = TIGER_HALF_WIDTH * s, TIGER_NOSE * s, TIGER_RUMP * s
    middle = (front - back) / 2
    return obj("Tigress", position, rotation=(0, 200, 0), components=[
        comp("BoxCollider", center=[0, 0.45, middle], size=[2 * half_width, 0.9, front + back]),
        comp("AnimationPlayer", table="tigress", defaultClip="Idle"),
        _marker("MarkerPartner", [1, 0.5, 0.8]),
        model("tigress"),
    ], children=[
        obj("Partner", tag="Partner", components=[
            goal_volume(half_width, (front + back) / 2, middle)]),
    ])


def tiger(position, wiring):
    """The player's tiger: held by a kinematic body until play starts, with the attack hit box
    in front, the four skins (the level shows the selected one) and the meat it carries."""
    return obj("Tiger", position, tag="Player", components=[
        comp("RigidBody", mass=120.0, isKinematic=True, freezeRotation=True),
        comp("CapsuleCollider", center=[0, 0.75, 0], radius=TIGER_RADIUS, height=1.5),
        comp("CharacterMotor", walkSpeed=2.5, runSpeed=7.0, jumpPower=6.0, movingTurnSpeed=150.0,
             stationaryTurnSpeed=100.0, turnAcceleration=1200.0),
        comp("Animator", controller="tigerAnimator"),
        comp("AudioSource", playOnAwake=False),
        _marker("MarkerPlayer", [0.3, 0.9, 1]),
        comp("ThirdPersonUserControl", **wiring),
    ], children=[
        # Its head and rump reach well past the capsule: this keeps others out of them. It
        # rides high, so slopes meet the capsule first.
        obj("Body", tag="Player", components=[
            comp("BoxCollider", center=[0, 0.8, (TIGER_NOSE - TIGER_RUMP) / 2],
                 size=[2 * TIGER_HALF_WIDTH, 0.5, TIGER_NOSE + TIGER_RUMP - 0.1]),
        ]),
        obj("HitBox", (0, 0.7, 0.9), components=[
            comp("BoxCollider", isTrigger=True, size=[1.0, 1.0, 1.0]),
            comp("AttackingHandler"),
        ]),
        *[obj(skin, active=i == 0, components=[model("tiger", texture=skin)])
          for i, skin in enumerate(TIGER_SKINS)],
        obj("CarriedMeat", (0, 0.9, 0.7), active=False, components=[model("meat")]),
    ])
