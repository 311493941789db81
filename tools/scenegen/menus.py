"""The three menu screens: main menu (with the two managers that live for the whole run),
level selection and tiger selection with the shop."""

from nodes import comp, model, obj, scene
from ui import (BOTTOM, BOTTOM_LEFT, BOTTOM_RIGHT, CENTER, DARK, GREEN, LEFT, MIDDLE_LEFT,
                ORANGE, RED, RIGHT, TOP, TOP_LEFT, TOP_RIGHT, button, canvas, click_sound, dialog,
                image, label, loading_screen, native_ad_panel, native_ads, node)

# tweens kinds (game/frontend/tweens.h)
SLIDE_LEFT, SLIDE_RIGHT, FROM_TOP, FROM_BELOW = 1, 2, 3, 4

# Seconds from a choice to the next screen (level and tiger selection wait the same).
LOAD_WAIT = 4.0

# Prices of tigers 2, 3 and 4: a new player earns 500 a level, so the white tiger comes after
# two levels, the golden one after five and the dark one after ten (sooner with videos).
TIGER_PRICES = [1000, 2500, 5000]
TIGER_TEXTURES = ["TigerClassic", "TigerWhite", "TigerGolden", "TigerDark"]
TIGER_INFO = [
    ("Bengal Tiger", "Fast and fierce: the classic hunter of the jungle."),
    ("White Tiger", "Rare and silent, it moves like snow over the grass."),
    ("Golden Tiger", "Its coat shines in the sun; no prey forgets it."),
    ("Shadow Tiger", "Dark as the night forest, it strikes unseen."),
]


def camera(position=(0, 2, -10)):
    return obj("Main Camera", position, tag="MainCamera", rotation=(8, 0, 0))


# --- Main menu -----------------------------------------------------------------------------


def _managers():
    """Both managers survive scene loads, so the first scene makes them. The ad manager's
    loading overlay is a child with its own canvas: it goes along across loads, and it is not
    the manager's own object, which must stay active while the overlay comes and goes."""
    # Its word sits low, clear of the end-of-level banner in the upper middle.
    overlay = obj("AdLoadingOverlay", components=[
        comp("Canvas", referenceWidth=1920, referenceHeight=1080, matchWidthOrHeight=1.0)
    ], children=[
        node("Shade", stretch=True, components=[image(None, [0, 0, 0, 0.8])]),
        label("Message", "Loading...", BOTTOM, (0, 260), (800, 120), 64),
    ], active=False)
    ads = obj("ISMediationManager", components=[
        comp("ISMediationManager", loadingObj="ISMediationManager/AdLoadingOverlay")
    ], children=[overlay])
    music = obj("SoundManager", components=[
        comp("AudioSource", clip="menumusic", playOnAwake=False, volume=0.6, music=True),
        comp("SoundManager", GP="SoundManager/GameplayMusic"),
    ], children=[
        obj("GameplayMusic", components=[
            comp("AudioSource", clip="gameplaymusic", playOnAwake=False, volume=0.6, music=True)
        ])
    ])
    return [ads, music]


def _toggle(name, operation, y, sprite, muted):
    # The muted icon (child 0) covers the button while the sound or music is off; both are on
    # at first.
    return button(name, "MainMenu", operation, TOP, (0, y), (120, 120), sprite=sprite,
                  children=[node("Icon", CENTER, (0, 0), (120, 120), [image(muted)],
                                 active=False)])


def _main_menu_buttons():
    m = "MainMenu"
    # The bar stands on the settings button, its two toggles above it. It starts closed
    # (folded flat and clear onto the button); its clips unfold it upwards and fold it back.
    setting_bar = node("SettingBar", BOTTOM_RIGHT, (-110, 120), (150, 330),
                       [image(None, [*DARK[:3], 0]),
                        comp("AnimationPlayer", table="settingsbar", playAutomatically=False)],
                       pivot=(0.5, 0), children=[
                           _toggle("SoundButton", "SoundButtonClick", -85, "IconSound",
                                   "IconSoundOff"),
                           _toggle("MusicButton", "MusicButtonClick", -245, "IconMusic",
                                   "IconMusicOff"),
                       ])
    setting_bar["scale"] = [1, 0, 1]
    return obj("MainMenuButtons", components=[
        comp("UiRect", anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0]),
        comp("tweens", buttonTween=FROM_BELOW),
    ], children=[
        # The top banner ad takes the top middle of every screen.
        node("Logo", TOP, (0, -265), (220, 220), [image("Logo")]),
        label("Title", "STRIPES", TOP, (0, -440), (900, 140), 130),
        button("PlayButton", m, "PlayButtonClicked", CENTER, (0, -120), (440, 140), "PLAY",
               color=GREEN),
        button("FreeModeButton", m, "FreeModeClicked", CENTER, (-470, -290), (420, 120),
               "FREE ROAM"),
        button("TimeTrialButton", m, "TimeTrialModeClicked", CENTER, (0, -290), (420, 120),
               "TIME TRIAL"),
        button("ArcadeButton", m, "ArcadeModeClicked", CENTER, (470, -290), (420, 120),
               "ARCADE"),
        button("QuitButton", m, "QuitButtonClicked", BOTTOM_LEFT, (110, 90), (160, 110),
               "QUIT", color=RED),
        button("RateButton", m, "ShowRateDialog", BOTTOM_LEFT, (300, 90), (160, 110), "RATE"),
        button("MoreAppsButton", m, "MoreAppsButtonClicked", BOTTOM_LEFT, (490, 90),
               (160, 110), "MORE"),
        button("SettingsButton", m, "SettingButtonClicked", BOTTOM_RIGHT, (-110, 90),
               (130, 130), sprite="IconSettings"),
        setting_bar,
    ])


def _rate_dialog():
    m = "MainMenu"
    return dialog("RateUsDialog", (900, 520), [
        label("Message", "Enjoying Stripes? Tell the world with a rating!", TOP, (0, -130),
              (820, 160), 48),
        button("LikeButton", m, "LikeButtonClicked", BOTTOM, (-200, 100), (340, 120),
               "RATE NOW", color=GREEN),
        button("LaterButton", m, "LaterButtonClicked", BOTTOM, (200, 100), (340, 120), "LATER"),
    ], slide=FROM_TOP)


def _exit_dialog():
    m = "MainMenu"
    return dialog("ExitDialog", (900, 480), [
        label("Message", "Leave the jungle already?", TOP, (0, -130), (820, 140), 56),
        button("YesButton", m, "YesButtonClicked", BOTTOM, (-200, 100), (340, 120), "YES",
               color=RED),
        button("NoButton", m, "NoButtonClicked", BOTTOM, (200, 100), (340, 120), "NO",
               color=GREEN),
    ], slide=FROM_BELOW)


def _privacy_notice():
    # Drawn last, over everything; the script's object stays active, its panel is child 0.
    p = "Canvas/PrivacyNotice"
    # Tall enough to cover the menu's buttons behind it.
    panel = dialog("NoticePanel", (1440, 780), [
        label("Title", "Your privacy", TOP, (0, -90), (1200, 100), 60),
        label("Message", "We use your device's advertising identifier to show ads and count "
              "how levels are played. Read the policy to learn more.", TOP, (0, -300),
              (1140, 220), 40),
        button("PrivacyButton", p, "PrivacyButtonClick", BOTTOM, (-250, 90), (420, 120),
               "PRIVACY POLICY"),
        button("AcceptButton", p, "AcceptButtonClick", BOTTOM, (250, 90), (420, 120), "ACCEPT",
               color=GREEN),
    ])
    return obj("PrivacyNotice", components=[
        comp("UiRect", anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0]),
        comp("PrivacyPolicyHandlerScript"),
    ], children=[panel])


def main_menu():
    ui = canvas([
        node("Background", stretch=True, components=[image("MenuBackground")]),
        _main_menu_buttons(),
        _rate_dialog(),
        _exit_dialog(),
        _privacy_notice(),
    ])
    script = obj("MainMenu", components=[
        comp("MainMenuScriptNew", MainMenuButtons="Canvas/MainMenuButtons",
             RateUsDialog="Canvas/RateUsDialog", ExitDialog="Canvas/ExitDialog",
             settingbar="Canvas/MainMenuButtons/SettingBar")
    ])
    return scene([*_managers(), camera(), ui, script, click_sound()])


# --- Level selection -----------------------------------------------------------------------


def _level_buttons():
    # Ten buttons in level order; each has its number at child 0 and its lock at child 1.
    buttons = []
    for i in range(10):
        col, row = i % 5, i // 5
        buttons.append(button(
            f"Level{i + 1}", "LevelSelection", "LevelButtonClicked", CENTER,
            (-520 + 260 * col, 140 - 280 * row), (220, 220), color=ORANGE,
            argument=i, children=[
                label("Number", str(i + 1), CENTER, (0, 10), (200, 160), 96),
                # A badge in the corner, so the number stays readable on a locked tile.
                node("Lock", BOTTOM_RIGHT, (-28, 28), (84, 84), [image("IconLock")]),
            ]))
    return node("Levels", CENTER, (0, -80), (1320, 600), children=buttons)


def level_selection():
    ui = canvas([
        node("Background", stretch=True, components=[image("MenuBackground")]),
        label("Title", "SELECT LEVEL", TOP, (0, -210), (1000, 130), 96,
              extra=[comp("tweens", buttonTween=FROM_TOP)]),
        _level_buttons(),
        button("BackButton", "LevelSelection", "BackButtonClicked", TOP_LEFT, (110, -90),
               (140, 120), sprite="IconBack"),
        button("SelectButton", "LevelSelection", "SelectButtonClicked", BOTTOM_RIGHT,
               (-200, 90), (320, 120), "SELECT", color=GREEN),
        loading_screen(LOAD_WAIT),
        native_ad_panel(),
    ])
    script = obj("LevelSelection", components=[
        comp("LevelSelectionScript", levelLoadDialog="Canvas/Loading",
             levelbackground="Canvas/Background", loading="Canvas/Loading")
    ])
    return scene([camera(), ui, script, native_ads("Canvas/NativeAdPanel"), click_sound()])


# --- Tiger selection and shop --------------------------------------------------------------


def _stage():
    # The shared body model in the middle, and four stage lights around it.
    lights = [obj(f"StageLight{i + 1}", (x, 4, z)) for i, (x, z) in
              enumerate([(-3, -2), (3, -2), (-3, 3), (3, 3)])]
    return obj("Stage", (0, 0, 0), children=[
        obj("TigerModel", (0, 0, 0), rotation=(0, 150, 0),
            components=[model("tiger", material="dogbody"),
                        comp("Turntable", degreesPerSecond=18.0)]),
        *lights,
    ])


def _info_panels():
    panels = []
    for i, (title, line) in enumerate(TIGER_INFO):
        panels.append(node(f"TigerInfo{i + 1}", CENTER, (0, 0), (900, 160), children=[
            label("Name", title, TOP, (0, -30), (900, 70), 56),
            label("Line", line, BOTTOM, (0, 40), (900, 70), 34),
        ], active=i == 0))
    return node("TigerInfo", TOP, (0, -315), (900, 160), children=panels)


def _shop_dialogs():
    s = "TigerSelection"
    buy = dialog("BuyDialog", (900, 480), [
        label("Message", "Buy this tiger?", TOP, (0, -130), (820, 140), 60),
        button("YesButton", s, "YesButtonClickedBuyDialog", BOTTOM, (-200, 100), (340, 120),
               "BUY", color=GREEN),
        button("NoButton", s, "NoButtonClickedBuyDialog", BOTTOM, (200, 100), (340, 120),
               "NO"),
    ], slide=FROM_TOP)
    poor = dialog("NotEnoughCashDialog", (1000, 480), [
        label("Message", "Not enough cash! Finish levels or watch a video to earn more.", TOP,
              (0, -140), (920, 180), 48),
        button("OkButton", s, "OkButtonNotEnoughCash", BOTTOM, (0, 100), (340, 120), "OK"),
    ], slide=FROM_TOP)
    return [buy, poor]


def tiger_selection():
    s = "TigerSelection"
    ui = canvas([
        # Narrow enough to end short of the cash box on a 16:9 screen.
        node("HeaderBand", TOP, (0, -265), (1040, 250), [image(None, [0, 0, 0, 0.45])]),
        label("Title", "CHOOSE YOUR TIGER", TOP, (0, -195), (1200, 110), 80),
        _info_panels(),
        node("CashPanel", TOP_RIGHT, (-220, -90), (380, 110), [image(None, DARK)], [
            node("CashIcon", LEFT, (55, 0), (80, 80), [image("IconCash")]),
            label("CashText", " 0", RIGHT, (-150, 0), (260, 100), 56, align=MIDDLE_LEFT),
        ]),
        button("LeftButton", s, "LeftButtonClicked", LEFT, (160, 0), (170, 170),
               sprite="IconArrowLeft", active=False),
        button("RightButton", s, "RightButtonClicked", RIGHT, (-160, 0), (170, 170),
               sprite="IconArrowRight"),
        button("BuyButton", s, "BuyButtonClicked", BOTTOM, (0, 90), (360, 110), "BUY",
               color=GREEN, active=False),
        button("VideoButton", s, "ShowRewardedAd", BOTTOM_LEFT, (220, 100), (340, 120),
               "+500 VIDEO", active=False),
        button("SelectButton", s, "SelectButtonClicked", BOTTOM_RIGHT, (-220, 100), (360, 130),
               "SELECT", color=GREEN),
        button("BackButton", s, "BackButtonClicked", TOP_LEFT, (110, -90), (140, 120),
               sprite="IconBack"),
        *_shop_dialogs(),
        # Below the tiger's paws and after the dialogs, so the buy dialog leaves the price in
        # sight; the lock stands beside the price it is about.
        # Dark: the shop's backdrop is a pale sky, where cream would fade.
        label("PriceText", "", BOTTOM, (0, 210), (400, 80), 60, color=DARK),
        node("Locked", BOTTOM, (-250, 210), (90, 90), [image("IconLock")], active=False),
        loading_screen(LOAD_WAIT),
        native_ad_panel(),
    ])
    info = "Canvas/TigerInfo"
    script = obj(s, components=[
        comp("BusSelectionScriptNew", cashText="Canvas/CashPanel/CashText",
             BuyButton="Canvas/BuyButton", Locked="Canvas/Locked", busPrices=TIGER_PRICES,
             BusPriceText="Canvas/PriceText", BuyDialog="Canvas/BuyDialog",
             NotEnoughCashDialog="Canvas/NotEnoughCashDialog", leftButton="Canvas/LeftButton",
             rightButton="Canvas/RightButton", VideoButton="Canvas/VideoButton",
             mainBody="Stage/TigerModel", Bus5="Stage/StageLight1", Bus6="Stage/StageLight2",
             Bus7="Stage/StageLight3", Bus8="Stage/StageLight4", busInfo5=f"{info}/TigerInfo1",
             busInfo6=f"{info}/TigerInfo2", busInfo7=f"{info}/TigerInfo3",
             busInfo8=f"{info}/TigerInfo4", dogbody="dogbody", dogTextures=TIGER_TEXTURES,
             Cam="Main Camera")
    ])
    return scene([camera((0, 1.4, -3.8)), _stage(), ui, script, native_ads("Canvas/NativeAdPanel"),
                  click_sound()])
