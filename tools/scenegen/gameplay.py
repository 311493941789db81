"""The one gameplay scene that serves all ten levels."""

import characters
import endings
import world
from hud import PATHS, gameplay_canvas
from levels import LEVELS
from nodes import comp, obj, scene
from objectives import level_objectives, start_points
from ui import native_ads


def _level_path(number, name):
    return f"LevelObjectives/Level{number}/{name}"


def _tiger_wiring():
    meat_levels = [level.number for level in LEVELS if level.home_goal]
    partner_level = next(level.number for level in LEVELS if level.partner)
    p = PATHS
    return dict(
        StartPointsLevels=[f"StartPoints/Level{level.number}" for level in LEVELS],
        joystick=p["joystick"], Controls=p["Controls"], MiniMap=p["MiniMap"],
        TimeGameObject=p["TimeGameObject"], houseSelection=p["houseSelection"],
        bonesCounterText=p["bonesCounterText"], totalBonesCollected=p["totalBonesCollected"],
        BonesStatsScenerio=p["BonesStatsScenerio"],
        BonesCollectedUpdated=p["BonesCollectedUpdated"],
        TotalBonesAfterUpdation=p["TotalBonesAfterUpdation"], StatusForHomes=p["StatusForHomes"],
        HomeReachPoint=_level_path(meat_levels[0], "HomeGoal"),
        HomeReachPoint1=_level_path(meat_levels[1], "HomeGoal"),
        HomeReachPoint2=_level_path(meat_levels[2], "HomeGoal"),
        HouseActiveScene="HouseActiveScene",
        HouseActiveSceneWithMeat=_level_path(meat_levels[0], "HomeWithMeat"),
        HouseActiveSceneWithMeat2=_level_path(meat_levels[1], "HomeWithMeat"),
        HouseActiveSceneWithMeat3=_level_path(meat_levels[2], "HomeWithMeat"),
        HomesToActive=[f"Homes/Home{i + 1}" for i in range(3)],
        animator="Tiger", bloodeffect=p["bloodeffect"],
        level2endingScene=_level_path(partner_level, "PartnerEnding"),
        LevelObjectives="LevelObjectives", attacksound="attack", thingsgather="pickup",
        particles="PickupEffect", attackstarted=False, boneCounter=0,
        meat="Tiger/CarriedMeat")


def _managers():
    p = PATHS
    level = obj("GameManager", components=[
        comp("AudioSource", playOnAwake=False),
        comp("GameManager", pauseDialog=p["pauseDialog"], gamefailDialog=p["gamefailDialog"],
             gamecompleteDialog=p["gamecompleteDialog"], levelfailed=p["levelfailed"],
             levelComplete=p["levelComplete"], levelfailedSound="levelfailed",
             levelCompleteSound="levelcomplete", adSource="GameManager",
             tigers=[f"Tiger/{skin}" for skin in characters.TIGER_SKINS]),
    ])
    # GameEndingCalled is the relay scene data binds to complete a level (a button, a clip's
    # event); it stands ready here.
    return [level, obj("GameConstant", components=[comp("GameConstant")]),
            obj("GameEndingCalled", components=[comp("GameEndingCalled")])]


def _camera():
    return obj("Main Camera", (0, 6, -14), tag="MainCamera", rotation=(15, 0, 0), components=[
        # The tiger about a fifth of the screen high, the horizon in the upper third.
        comp("FollowCamera", target="Tiger", distance=6.0, height=2.7, damping=4.0,
             lookAtHeight=1.1, turnDamping=2.0, clearance=0.3, returnSpeed=2.0)
    ])


def gameplay(ground):
    bones = world.bone_spots(ground)
    first_start = start_points(ground)["children"][0]["position"]
    return scene([
        world.ground_object(),
        world.water(),
        *world.scenery(ground, bones),
        world.edge(ground),
        start_points(ground),
        world.homes(ground),
        endings.home_scene(ground),
        level_objectives(ground, bones),
        characters.tiger(first_start, _tiger_wiring()),
        *_managers(),
        _camera(),
        obj("PickupEffect", active=False, children=[obj("Sparkles")]),
        gameplay_canvas(),
        native_ads("Canvas/NativeAdPanel"),
    ])
