"""UI building blocks: rectangles anchored to their parent (engine/ui/UiRect.h), images, texts,
buttons bound to operations by name, dialogs.

Every canvas is laid out for a height of 1080 units and matches the screen's height, so its
width is 1920 on a 16:9 screen and 2340 on a 19.5:9 one: things at the sides are anchored to
the sides, everything else to the centre, and nothing is wider than 1920."""

from nodes import comp, obj

CANVAS_WIDTH = 1920
CANVAS_HEIGHT = 1080

# Anchor points: (x, y) fractions of the parent, 0,0 bottom-left.
CENTER = (0.5, 0.5)
TOP = (0.5, 1.0)
BOTTOM = (0.5, 0.0)
LEFT = (0.0, 0.5)
RIGHT = (1.0, 0.5)
TOP_LEFT = (0.0, 1.0)
TOP_RIGHT = (1.0, 1.0)
BOTTOM_LEFT = (0.0, 0.0)
BOTTOM_RIGHT = (1.0, 0.0)

WHITE = [1, 1, 1, 1]
DARK = [0.08, 0.07, 0.06, 0.92]
DIM = [0, 0, 0, 0.55]
ORANGE = [0.96, 0.55, 0.12, 1]
GREEN = [0.3, 0.7, 0.3, 1]
RED = [0.8, 0.25, 0.2, 1]
CREAM = [1, 0.95, 0.85, 1]

# TextAlignment (engine/ui/Text.h)
MIDDLE_CENTER = 4
MIDDLE_LEFT = 3


def rect(anchor=CENTER, position=(0, 0), size=(100, 100), pivot=None, stretch=False):
    if stretch:
        return comp("UiRect", anchorMin=[0, 0], anchorMax=[1, 1], anchoredPosition=[0, 0],
                    sizeDelta=[0, 0])
    return comp("UiRect", anchorMin=list(anchor), anchorMax=list(anchor),
                pivot=list(pivot) if pivot else None, anchoredPosition=list(position),
                sizeDelta=list(size))


def node(name, anchor=CENTER, position=(0, 0), size=(100, 100), components=(), children=(),
         active=None, stretch=False, pivot=None):
    return obj(name, components=[rect(anchor, position, size, pivot, stretch), *components],
               children=children, active=active)


def image(sprite=None, color=None, enabled=None):
    return comp("Image", sprite=sprite, color=color, enabled=enabled)


def sliced(sprite, pixels, units, color=None, **fields):
    """An image drawn in nine slices: `pixels` of the sprite on each side are its rim, drawn
    `units` thick at any size, so a wide panel keeps crisp corners (engine/ui/Image.h)."""
    return comp("Image", sprite=sprite, color=color or WHITE, slicePixels=pixels,
                sliceUnits=units, **fields)


# The rims of the panel and button pictures (256 pixels square) and how thick they show.
PANEL_RIM = (64, 56)
FACE_RIM = (64, 36)


def text(value, size=48, color=None, align=MIDDLE_CENTER):
    return comp("Text", text=value, fontSize=size, color=color or CREAM, alignment=align)


def label(name, value, anchor=CENTER, position=(0, 0), size=(600, 100), font=48, color=None,
          align=MIDDLE_CENTER, extra=(), active=None):
    return node(name, anchor, position, size, [text(value, font, color, align), *extra],
                active=active)


# Button faces by colour, for buttons that show a caption rather than an icon.
FACES = {tuple(ORANGE): "OrangeButton", tuple(GREEN): "GreenButton", tuple(RED): "RedButton"}


# The key that presses a button bound to an operation, so the game plays from the keyboard too.
SHORTCUTS = {
    "PlayButtonClicked": "Enter", "AcceptButtonClick": "Enter",
    "YesButtonClicked": "Y", "NoButtonClicked": "N",
    "LikeButtonClicked": "Y", "LaterButtonClicked": "N",
    "BackButtonClicked": "Backspace", "SelectButtonClicked": "Enter",
    "LeftButtonClicked": "Left", "RightButtonClicked": "Right", "BuyButtonClicked": "B",
    "YesButtonClickedBuyDialog": "Y", "NoButtonClickedBuyDialog": "N",
    "OkButtonNotEnoughCash": "Enter", "ShowRewardedAd": "V",
    "OkButtonSetup": "Enter", "ActiveControlsDirect": "Enter",
    "ActiveHouseEndingScenerio": "Enter", "OnJumpAttack": "F",
    "OnPauseButtonClick": "P", "OnResumeButtonClick": "P", "OnNextButtonClick": "Enter",
    "OnRestartButtonClick": "R", "OnMainMenuButtonClick": "M",
}


def shortcut(operation, argument):
    if operation == "LevelButtonClicked":
        return "Digit%d" % ((argument + 1) % 10)  # levels 1 to 9, then 0 for level 10
    return SHORTCUTS.get(operation)


def button(name, target, operation, anchor=CENTER, position=(0, 0), size=(360, 120),
           caption=None, sprite=None, color=None, argument=None, children=(), active=None,
           extra=(), closes=()):
    """A button bound to `operation` on the behaviours of the object at path `target`: an icon
    (`sprite`), or a face of `color` with a caption. The caption is a child after the given
    children, so child indices that the game reads (an icon at 0, a lock at 1) stay where the
    caller put them. `closes` lists the paths of objects the press hides once its operation
    has run (the dialog it belongs to)."""
    kids = list(children)
    if caption is not None:
        kids.append(node("Caption", stretch=True, components=[text(caption, 44)]))
    look = image(sprite, WHITE) if sprite else sliced(FACES[tuple(color or ORANGE)], *FACE_RIM)
    return node(name, anchor, position, size,
                [look, comp("Button", target=target, operation=operation, argument=argument,
                            deactivate=list(closes) or None,
                            shortcut=shortcut(operation, argument)),
                 *extra], kids, active)


DIM_IN = 0.4  # seconds the dimming under a sliding dialog takes to fade in


def dim_clips():
    """The clip table (animation/dim.json) that fades a dialog's dimming in to DIM."""
    return {"clips": {"DimIn": {"length": DIM_IN,
                                "tracks": {"alpha": [[0, 0], [DIM_IN, DIM[3]]]}}}}


def blocker(fade=False):
    """A dimmed full-screen catch-all under a dialog: a button with no operation takes the
    presses that miss the dialog's own buttons, so the screen behind cannot be pressed. With
    `fade` the dimming fades in each time it is shown."""
    fading = [comp("AnimationPlayer", table="dim", defaultClip="DimIn")] if fade else []
    return node("Blocker", stretch=True, components=[image(None, DIM), comp("Button"), *fading])


def dialog(name, size, children, active=False, slide=None, modal=True, anchor=CENTER,
           position=(0, 0)):
    """A panel over the whole screen (dimmed and closed to presses behind it when modal);
    `slide` is a tweens kind (0 to 4) when the panel slides in, while the dimming stays over
    the whole screen and fades in."""
    extra = [comp("tweens", buttonTween=slide)] if slide is not None else []
    panel = node("Panel", anchor, position, size, [sliced("DialogPanel", *PANEL_RIM), *extra],
                 children)
    kids = [blocker(fade=slide is not None), panel] if modal else [panel]
    return obj(name, components=[rect(stretch=True)], children=kids, active=active)


def canvas(children, name="Canvas"):
    return obj(name, components=[
        comp("Canvas", referenceWidth=CANVAS_WIDTH, referenceHeight=CANVAS_HEIGHT,
             matchWidthOrHeight=1.0)
    ], children=children)


def native_ad_panel(anchor=RIGHT, position=(-330, -40), name="NativeAdPanel"):
    """The native ad's panel (460 x 700), hidden until an ad is wanted; the call-to-action is a
    button that only takes the press (the ad client registers it) and holds the action text."""
    return node(name, anchor, position, (460, 700), [image(None, [0.95, 0.95, 0.95, 1])], [
        node("Picture", TOP, (0, -200), (420, 260), [comp("RawImage")]),
        node("AdChoices", TOP_RIGHT, (-30, -30), (40, 40), [comp("RawImage")]),
        label("Headline", "", TOP, (0, -380), (420, 70), 38, [0.1, 0.1, 0.1, 1]),
        label("Body", "", TOP, (0, -480), (420, 120), 28, [0.2, 0.2, 0.2, 1]),
        # As tall as the menus' buttons: a flatter one squeezes its nine-slice face.
        node("CallToAction", BOTTOM, (0, 75), (360, 110),
             [sliced("GreenButton", *FACE_RIM), comp("Button")],
             [label("Label", "", CENTER, (0, 0), (340, 80), 38)]),
    ], active=False)


def native_ads(panel_path):
    """The object that fetches native ads and shows them on the panel (not the panel itself,
    whose per-frame hiding must not stop the fetching)."""
    p = panel_path
    return obj("NativeAds", components=[
        comp("NativeAdsScript", body=f"{p}/Picture", adchoiceImage=f"{p}/AdChoices",
             Headlilne=f"{p}/Headline", BodyText=f"{p}/Body",
             actionText=f"{p}/CallToAction/Label", NativeAdObj=p)
    ])


def loading_screen(seconds, name="Loading"):
    """The full-screen picture a screen switches on while the next one loads (only its enabled
    flag is switched), saying so, with a bar that fills over the `seconds` of the wait."""
    bar = node("Bar", BOTTOM, (0, 170), (700, 44), [image(None, [0, 0, 0, 0.6])], [
        node("Fill", stretch=True, components=[image(None, ORANGE),
                                               comp("LoadingBar", seconds=seconds)]),
    ])
    return node(name, stretch=True,
                components=[comp("Image", sprite="LoadingScreen", color=WHITE, enabled=False,
                                 childrenFollow=True)],
                children=[label("Message", "Loading\u2026", BOTTOM, (0, 270), (800, 120), 72),
                          bar])


def click_sound():
    """The active "buttonclick" object the menus find by name for their click."""
    return obj("buttonclick", components=[comp("AudioSource", clip="buttonclick",
                                               playOnAwake=False)])
