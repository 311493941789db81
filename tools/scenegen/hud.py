"""The gameplay screen: the HUD (stick, attack, jump and pause buttons, level clock, minimap,
bone counter), the objective and house-selection panels, the bone-stats, pause, completion
and failure dialogs, the blood overlay, the two ending images and the native-ad panel."""

from levels import LEVELS
from nodes import comp
from ui import (BOTTOM, BOTTOM_LEFT, BOTTOM_RIGHT, CENTER, DARK, DIM, GREEN, LEFT, MIDDLE_LEFT,
                RED, TOP, TOP_LEFT, TOP_RIGHT, button, canvas, dialog, image, label,
                native_ad_panel, node, sliced, text)

FROM_TOP, FROM_BELOW = 3, 4  # tweens kinds
GM = "GameManager"


def _controls():
    # Hidden until play starts; the stick stays put where the left thumb rests.
    stick = node("Joystick", BOTTOM_LEFT, (280, 260), (420, 420),
                 [comp("Joystick", kind=0, handleRange=1.0, deadZone=0.05)], [
                     node("Background", CENTER, (0, 0), (300, 300), [image("StickRing")], [
                         node("Handle", CENTER, (0, 0), (130, 130), [image("StickKnob")]),
                     ]),
                 ])
    return node("Controls", stretch=True, active=False, children=[
        stick,
        button("AttackButton", GM, "OnJumpAttack", BOTTOM_RIGHT, (-230, 210), (230, 230),
               sprite="IconAttack", color=RED),
        button("JumpButton", GM, "OnJump", BOTTOM_RIGHT, (-480, 130), (170, 170),
               sprite="IconJump"),
        button("PauseButton", GM, "OnPauseButtonClick", TOP_RIGHT, (-90, -90), (120, 120),
               sprite="IconPause"),
        label("KeysHint", "WASD / arrows move   Shift walks   C crouches   Space jumps   "
              "F attacks   P pauses", BOTTOM, (0, 30), (1300, 50), 26, [1, 1, 1, 0.8]),
        label("TouchHint", "Drag the stick to run   Tap the claws to pounce   Tap the arrows "
              "to jump", BOTTOM, (0, 40), (1100, 60), 32, [1, 1, 1, 0.9], active=False),
        _goal_counter(),
    ], components=[comp("ControlHints", keysHint="Canvas/HUD/Controls/KeysHint",
                        touchHint="Canvas/HUD/Controls/TouchHint")])


def _goal_counter():
    """The count towards the goal, under the minimap (the ad banner takes the top middle)."""
    names, counts, meat = [], [], []
    for level in LEVELS:
        if level.home_goal:
            names.append("Meat")
            counts.append(3)
            meat.append(level.number)
        elif level.animals:
            names.append(level.animals[0])
            counts.append(len(level.animals))
        elif level.humans:
            names.append("Poachers")
            counts.append(level.humans)
        else:
            names.append("")
            counts.append(0)
    return node("GoalCounter", TOP_LEFT, (170, -375), (280, 80), [
        image(None, DARK),
        comp("GoalProgress", label="Canvas/HUD/Controls/GoalCounter/Count", goalNames=names,
             goalCounts=counts, meatLevels=meat),
    ], [label("Count", "", CENTER, (0, 0), (260, 70), 44)])


def _hud():
    limits = [float(level.seconds) for level in LEVELS]
    return node("HUD", stretch=True, children=[
        _controls(),
        # The clock counts while it is shown: from the start of play to the ending's hiding.
        node("TimeDisplay", TOP_RIGHT, (-330, -90), (300, 110),
             [image(None, DIM), text("0 : 00", 72), comp("TimeTrialScript", leveltime=limits)],
             active=False),
        node("MiniMap", TOP_LEFT, (170, -170), (280, 280),
             [image("MinimapFrame", [1, 1, 1, 0.8]), comp("Minimap", target="Tiger", range=60.0)],
             active=False),
        # The bone hunt's counter: the count's parent is the panel shown on level 3.
        node("BoneCounter", TOP_LEFT, (460, -80), (220, 100), [image(None, DARK)], [
            node("Icon", LEFT, (50, 0), (80, 80), [image("IconBone")]),
            label("Count", "0", LEFT, (150, 0), (120, 90), 64, align=MIDDLE_LEFT),
        ], active=False),
    ])




def _objective():
    lines = [level.objective for level in LEVELS]
    return dialog("ObjectiveDialog", (780, 360), [
        label("Title", "OBJECTIVE", TOP, (0, -45), (700, 70), 50, [1, 0.75, 0.3, 1]),
        label("ObjectiveText", lines[0], CENTER, (0, 15), (720, 150), 38,
              extra=[comp("ObjectiveText", objectiveText=lines)]),
        button("OkButton", GM, "OkButtonSetup", BOTTOM, (0, 75), (260, 100), "OK", color=GREEN,
               closes=["Canvas/ObjectiveDialog"]),
    ], active=True, slide=FROM_BELOW)


def _house_selection():
    return dialog("HouseSelection", (780, 360), [
        label("Title", "BONE HUNT", TOP, (0, -45), (700, 70), 50, [1, 0.75, 0.3, 1]),
        label("Message", "Bones gathered so far:", CENTER, (-90, 45), (520, 70), 38),
        label("TotalBones", "0", CENTER, (250, 45), (160, 70), 50),
        label("Homes", "Homes open at 5, 15 and 25 bones.", CENTER, (0, -25), (720, 60), 32),
        button("StartButton", GM, "ActiveControlsDirect", BOTTOM, (0, 75), (260, 100), "START",
               color=GREEN, closes=["Canvas/HouseSelection"]),
    ], slide=FROM_TOP)


def _bones_stats():
    return dialog("BonesStats", (900, 560), [
        label("Title", "TIME IS UP", TOP, (0, -60), (800, 80), 60, [1, 0.75, 0.3, 1]),
        label("CollectedLabel", "Bones this hunt:", CENTER, (-120, 120), (520, 70), 44),
        label("BonesCollected", "0", CENTER, (270, 120), (160, 70), 52),
        label("TotalLabel", "Bones in all:", CENTER, (-120, 40), (520, 70), 44),
        label("TotalBones", "0", CENTER, (270, 40), (160, 70), 52),
        label("Status", "", CENTER, (0, -60), (840, 90), 38),
        # The panel goes as it is confirmed, so the new home's scene behind it comes into view.
        button("ContinueButton", "Tiger", "ActiveHouseEndingScenerio", BOTTOM, (0, 80),
               (340, 110), "CONTINUE", color=GREEN, closes=["Canvas/BonesStats"]),
    ], slide=FROM_TOP)


def _end_buttons(with_next):
    row = [("RestartButton", "OnRestartButtonClick", "RESTART", None),
           ("MainMenuButton", "OnMainMenuButtonClick", "MENU", None)]
    if with_next:
        row.append(("NextButton", "OnNextButtonClick", "NEXT", GREEN))
    # Inside the panel's rim (900 wide, its rim 56): three of 240 fill 780 with gaps of 30.
    xs = {2: [-170, 170], 3: [-270, 0, 270]}[len(row)]
    return [button(name, GM, op, BOTTOM, (x, 90), (240, 110), caption, color=color)
            for (name, op, caption, color), x in zip(row, xs)]


def _dialogs():
    # At most 900 wide, so the native-ad panel at the left side never covers their buttons.
    pause = dialog("PauseDialog", (900, 520), [
        label("Title", "PAUSED", TOP, (0, -90), (800, 110), 80),
        button("ResumeButton", GM, "OnResumeButtonClick", CENTER, (0, 20), (400, 120), "RESUME",
               color=GREEN),
        *_end_buttons(False),
    ])
    complete = dialog("CompleteDialog", (900, 560), [
        label("Title", "LEVEL COMPLETE", TOP, (0, -90), (840, 110), 76, [1, 0.8, 0.3, 1]),
        label("RewardLabel", "Reward", CENTER, (-120, 40), (400, 90), 52),
        node("CashIcon", CENTER, (90, 40), (80, 80), [image("IconCash")]),
        label("RewardText", "0", CENTER, (265, 40), (220, 90), 60, align=MIDDLE_LEFT),
        *_end_buttons(True),
    ], slide=FROM_TOP)
    fail = dialog("FailDialog", (900, 480), [
        label("Title", "LEVEL FAILED", TOP, (0, -90), (800, 110), 80, [1, 0.4, 0.3, 1]),
        label("Message", "Try again?", CENTER, (0, 20), (800, 90), 48),
        *_end_buttons(False),
    ], slide=FROM_TOP)
    return [pause, complete, fail]


def _banner(name, sprite, caption):
    # Only the image's enabled flag is switched, so its caption follows the image. It hangs
    # under the top ad, above the middle of the screen where each ending's view puts its scene.
    return node(name, TOP, (0, -220), (900, 170),
                [sliced(sprite, 48, 60, enabled=False, childrenFollow=True)],
                [label("Caption", caption, CENTER, (0, 0), (780, 110), 64)])


def gameplay_canvas():
    return canvas([
        _hud(),
        node("BloodOverlay", stretch=True, components=[image("BloodSplatter", enabled=False)]),
        _banner("LevelCompleteImage", "LevelCompleteBanner", "LEVEL COMPLETE!"),
        _banner("LevelFailedImage", "LevelFailedBanner", "LEVEL FAILED"),
        _objective(),
        _house_selection(),
        _bones_stats(),
        *_dialogs(),
        native_ad_panel(LEFT, (250, -20)),
    ])


PATHS = {
    "joystick": "Canvas/HUD/Controls/Joystick",
    "Controls": "Canvas/HUD/Controls",
    "MiniMap": "Canvas/HUD/MiniMap",
    "TimeGameObject": "Canvas/HUD/TimeDisplay",
    "houseSelection": "Canvas/HouseSelection",
    "bonesCounterText": "Canvas/HUD/BoneCounter/Count",
    "totalBonesCollected": "Canvas/HouseSelection/Panel/TotalBones",
    "BonesStatsScenerio": "Canvas/BonesStats",
    "BonesCollectedUpdated": "Canvas/BonesStats/Panel/BonesCollected",
    "TotalBonesAfterUpdation": "Canvas/BonesStats/Panel/TotalBones",
    "StatusForHomes": "Canvas/BonesStats/Panel/Status",
    "bloodeffect": "Canvas/BloodOverlay",
    "pauseDialog": "Canvas/PauseDialog",
    "gamefailDialog": "Canvas/FailDialog",
    "gamecompleteDialog": "Canvas/CompleteDialog",
    "levelfailed": "Canvas/LevelFailedImage",
    "levelComplete": "Canvas/LevelCompleteImage",
}
