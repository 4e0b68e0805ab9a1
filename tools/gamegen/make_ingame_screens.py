#!/usr/bin/env python3
"""Writes content/prefabs/ui/InGameScreens.json: the screens over a running level.

The canvas root carries InGameUIHandler, so every in-game button finds it by walking up; the
level-clear popup carries its own LevelClear. Positions are in the 1280x720 reference canvas
(origin at the centre for centre anchors). The result screens' entry sequences move parts from
and to fixed anchored positions (top-bar items from x 400 by -506, buttons from x 350 by the
amounts in SLIDES); the anchors below are chosen so that every part starts off screen and ends
in its place. Run from anywhere: python3 tools/gamegen/make_ingame_screens.py
"""

import json
import os
import sys

HERE = os.path.dirname(__file__)
sys.path.insert(0, os.path.join(HERE, "..", "menugen"))

from ui import (BLUE, DIM, GREEN, ORANGE, PANEL, PANEL_LIGHT, PILL_ICON, PILL_ICON_LEFT, PURPLE, RED, WHITE,  # noqa: E402
                YELLOW, image, key, keys, obj, pill_label_rect, rect, text_component)

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
OUT = os.path.join(ROOT, "content", "prefabs", "ui", "InGameScreens.json")
R = "InGameScreens"
GREY = "#5D6D7E"

# The buttons' start (anchored x) and how far each slides left; the right-hand column ends
# centred at COLUMN_X from the canvas centre.
BUTTON_START = 350.0
SLIDES = {"Menu": 319.0, "Retry": 300.0, "MoreGames": 337.5, "Next": 268.0}
COLUMN_X = 480.0
COLUMN_W = 230


# ---- builders ----

def text(name, value, rt, size=30, color=WHITE, translate=False, **kw):
    """A text; with `translate` it follows the language (its key is the English text). Texts that
    the code writes stay without."""
    comps = [rt, text_component(value, size=size, color=color, **kw)]
    if translate:
        comps.append({"type": "UITextObserver", "key": key(value)})
    return obj(name, comps)


def label(name, value, rt, **kw):
    return text(name, value, rt, translate=True, **kw)


def icon(name, sprite, rt, color=WHITE):
    return obj(name, [rt, image(sprite, color, sliced=False)])


def button(name, rt, sprite="ui:pill", color=GREEN, children=None, active=True):
    comps = [rt, image(sprite, color, raycast=True), {"type": "Button"}, {"type": "ButtonClickAnimation"}]
    return obj(name, comps, children, active=active)


def pill(name, caption, rt, color=GREEN, sprite=None, size=32, group=None, wrap=False):
    """A rounded button, its label clear of its icon; the pills of one `group` (a row) share a text size.
    With `wrap` a long label may take two lines rather than shrink."""
    children = []
    if sprite:
        children.append(icon("Icon", sprite, rect("left", (PILL_ICON_LEFT, 0), (PILL_ICON, PILL_ICON), pivot=(0, 0.5))))
    children.append(label("Label", caption, pill_label_rect(bool(sprite)), size=size, outline=1.5, best_fit=True, min_size=14,
                          wrap=wrap, group=group, line_spacing=0.9 if wrap else None))
    return button(name, rt, "ui:pill", color, children)


def caption_rect():
    """Just under a round button."""
    return rect("bottom", (0, -6), (160, 28), pivot=(0.5, 1))


def round_button(name, sprite, rt, color=BLUE, caption=None, group=None):
    children = [icon("Icon", sprite, rect("stretch", size_delta=(-36, -36)))]
    if caption:
        children.append(label("Caption", caption, caption_rect(), size=20, outline=2, best_fit=True, min_size=12, wrap=False,
                              group=group))
    return button(name, rt, "ui:circle", color, children)


def panel(name, rt, color=PANEL_LIGHT, children=None):
    return obj(name, [rt, image("ui:rounded", color)], children)


def blocker(color=DIM):
    # Larger than the screen: a stretched sprite's outermost texels blend with the atlas around it.
    return obj("Dim", [rect("stretch", size_delta=(240, 240)), image("ui:white", color, sliced=False, raycast=True)])


def title(value, width, y=-18, size=46, color=YELLOW):
    return label("Title", value, rect("top", (0, y), (width, 64), pivot=(0.5, 1)), size=size, color=color, outline=2.5,
                best_fit=True, min_size=20, wrap=False)


def coin_bar(name="CoinBar"):
    """The coin counter: a top-bar item that slides in from the right to anchored x -106, there its
    right edge; the anchor puts that edge 130 from the screen's right, clear of the HUD's pause
    button. Room for 9,999,999 beside the icon."""
    width, text_left, text_right = 260, 10 + 48 + 8, 14
    anchor_x = 1 + (106 - 130) / 1280
    return panel(name, rect(None, (-106, -20), (width, 66), pivot=(1, 1), amin=(anchor_x, 1), amax=(anchor_x, 1)), PANEL, [
        icon("CoinIcon", "ui:icon-coin", rect("left", (10, 0), (48, 48), pivot=(0, 0.5)), YELLOW),
        obj("CoinText", [rect("stretch", ((text_left - text_right) / 2, 0), size_delta=(-text_left - text_right, 0)),
                         text_component("0", 34, outline=1.5, wrap=False, best_fit=True, min_size=20),
                         {"type": "UpdateCoinCount"}])])


def column_button(name, key, caption, y, color, sprite):
    """A right-hand column button whose anchor makes anchored x 350 start off screen and the slide
    of SLIDES[key] end it at COLUMN_X."""
    final = BUTTON_START - SLIDES[key]
    anchor_x = (640.0 + COLUMN_X - final) / 1280.0
    rt = rect(None, (final, y), (COLUMN_W, 78), amin=(anchor_x, 0.5), amax=(anchor_x, 0.5))
    return pill(name, caption, rt, color, sprite, size=30, group="column")


def page(name, children, components, active=False):
    return obj(name, [rect("stretch"), {"type": "CanvasGroup"}] + components, children, active=active)


def page_animator(scaling, top=()):
    return {"type": "LevelSelectionAnimationHandler", "canvas_BG": ".", "obj_ScalingButtons": list(scaling),
            "obj_TopBarMovement": list(top)}


# ---- instructions ----

def instruction(name, caption, x, y, arrow, width=190, anchor="bottom-left"):
    """A control hint over its control: a label on a dark plate and an arrow towards the control."""
    arrow_y = -52 if arrow == "ui:icon-down" else 52
    return obj(name, [rect(anchor, (x, y), (width, 56), pivot=(0.5, 0.5)), {"type": "CanvasGroup", "interactable": False,
                                                           "blocksRaycasts": False}], [
        obj("Plate", [rect("stretch"), image("ui:pill", [0.05, 0.07, 0.12, 0.86])]),
        label("Label", caption, rect("stretch", size_delta=(-20, -6)), size=26, color=YELLOW, outline=1.5, best_fit=True,
             min_size=12, wrap=False),
        icon("Arrow", arrow, rect("center", (0, arrow_y), (44, 44)), YELLOW)], active=False)


def instructions():
    # Over the HUD's driving buttons (150 wide, centres 111 and 281 from the left, 111 and 281
    # from the right, 111 up) and under the timer at the top (which sits below the in-game
    # banner's 50 px strip).
    return obj("Instructions", [rect("stretch")], [
        instruction("LeftIns", "Steer Left", 111, 250, "ui:icon-down", 160),
        instruction("RightIns", "Steer Right", 281, 250, "ui:icon-down", 160),
        instruction("BreakIns", "Brake", -281, 250, "ui:icon-down", 160, "bottom-right"),
        instruction("AccIns", "Accelerate", -111, 250, "ui:icon-down", 160, "bottom-right"),
        instruction("TimerIns", "Park before the time runs out", 0, -218, "ui:icon-up", 470, "top"),
    ])


# ---- parking guide ----

def parking_guide():
    marker = obj("Marker", [rect("center", (0, 0), (80, 80))], [
        obj("Arrow", [rect("center", (0, 0), (64, 64)), image("ui:icon-up", YELLOW, sliced=False)]),
        obj("Distance", [rect("center", (0, 62), (150, 40)),
                         text_component("", 28, YELLOW, outline=2, wrap=False)]),
    ], active=False)
    return obj("ParkingGuide", [rect("stretch"), {"type": "ParkingGuide", "marker": "./Marker", "arrow": "./Marker/Arrow",
                                                  "distanceText": "./Marker/Distance"}], [marker])


# ---- level-clear popup, pause page, resume offer ----

def level_clear_popup():
    """Beside the parked truck, which the parking camera shows in the middle: the player sees where
    they parked while they choose. The screen behind is only lightly dimmed."""
    box = panel("Box", rect("left", (20, 10), (560, 340), pivot=(0, 0.5)), PANEL_LIGHT, [
        title("LEVEL CLEAR!", 520, size=42),
        icon("Coin", "ui:icon-coin", rect("center", (-180, 36), (64, 64)), YELLOW),
        label("Offer", "Watch a video for +500 coins", rect("center", (40, 36), (340, 96)), size=28, best_fit=True,
             min_size=14),
        pill("PlayVideo", "Watch Video", rect("bottom", (-131, 26), (270, 80), pivot=(0.5, 0)), ORANGE, "ui:icon-video",
             28, "clear-buttons"),
        pill("NoThanks", "No Thanks", rect("bottom", (137, 26), (246, 80), pivot=(0.5, 0)), GREY, None, 28, "clear-buttons")])
    return obj("LevelClearPopup", [rect("stretch"), {"type": "LevelClear"}], [blocker([0, 0, 0, 0.18]), box], active=False)


def pause_page():
    box = panel("Box", rect("center", (0, -10), (640, 500)), PANEL_LIGHT, [
        title("PAUSED", 560),
        pill("Resume", "Resume", rect("center", (0, 110), (320, 90)), GREEN, "ui:icon-play", 40),
        round_button("Retry", "ui:icon-retry", rect("center", (-170, -10), (100, 100)), ORANGE, "Retry", "pause-captions"),
        round_button("Back", "ui:icon-home", rect("center", (0, -10), (100, 100)), BLUE, "Menu", "pause-captions"),
        obj("Sounds", [rect("center", (170, -10), (100, 100)), image("ui:circle", PURPLE, sliced=False, raycast=True),
                       {"type": "Button"}, {"type": "ButtonClickAnimation"}], [
            icon("Icon", "ui:icon-sound-on", rect("stretch", size_delta=(-36, -36))),
            text("SoundText", "Sound On", caption_rect(), size=20, outline=2, best_fit=True, min_size=12, wrap=False,
                 group="pause-captions")]),
        pill("FreeCash", "Free Coins", rect("bottom", (-150, 30), (280, 76), pivot=(0.5, 0)), ORANGE, "ui:icon-video", 28,
             "pause-pills"),
        pill("MoreGames", "More Games", rect("bottom", (150, 30), (280, 76), pivot=(0.5, 0)), BLUE, "ui:icon-plus", 28,
             "pause-pills")])
    scaling = [f"./Box/{n}" for n in ("Resume", "Retry", "Back", "Sounds", "FreeCash", "MoreGames")]
    return page("PausePage", [blocker(), box, coin_bar()], [page_animator(scaling, ["./CoinBar"])])


def resume_page():
    box = panel("Box", rect("center", (0, 0), (640, 380)), PANEL_LIGHT, [
        title("CONTINUE?", 560),
        label("Caption", "Watch a video and drive on", rect("center", (0, 72), (560, 44)), size=28, best_fit=True,
             min_size=14, wrap=False),
        text("ResumeDescription", "", rect("center", (0, 14), (560, 64)), size=46, color=YELLOW, outline=2, wrap=False),
        pill("ResumeVideo", "Continue", rect("bottom", (-140, 30), (270, 84), pivot=(0.5, 0)), GREEN, "ui:icon-video", 30,
             "resume-buttons"),
        pill("ResumeCancel", "No Thanks", rect("bottom", (140, 30), (250, 84), pivot=(0.5, 0)), GREY, None, 30,
             "resume-buttons")])
    return page("ResumePage", [blocker(), box], [page_animator(["./Box/ResumeVideo", "./Box/ResumeCancel"])])


# ---- result screens ----

def result_panel(heading, heading_color, extra=(), height=260, rows_y=0):
    rows = [
        label("TimeCaption", "Time", rect("center", (-150, rows_y + 40), (200, 50)), size=32, align="MiddleLeft", wrap=False),
        icon("TimeIcon", "ui:icon-timer", rect("center", (30, rows_y + 40), (48, 48)), YELLOW),
        text("TimeVal", "00:00", rect("center", (150, rows_y + 40), (170, 56)), size=40, align="MiddleLeft", outline=1.5,
             wrap=False),
        label("RewardCaption", "Reward", rect("center", (-150, rows_y - 40), (200, 50)), size=32, align="MiddleLeft",
             wrap=False),
        icon("RewardIcon", "ui:icon-coin", rect("center", (30, rows_y - 40), (48, 48)), YELLOW),
        text("RewardVal", "0", rect("center", (150, rows_y - 40), (170, 56)), size=40, color=YELLOW, align="MiddleLeft",
             outline=1.5, wrap=False),
    ] + list(extra)
    return [
        label("Heading", heading, rect("center", (-110, 226), (640, 80)), size=60, color=heading_color, outline=3,
             best_fit=True, min_size=24, wrap=False),
        panel("Panel", rect("center", (-110, 20 if height == 260 else 0), (600, height)), PANEL_LIGHT, rows),
    ]


def level_fail():
    # Why the level failed, written by the code in the player's language, above the rows.
    reason = text("FailReason", "", rect("center", (0, 95), (560, 44)), size=30, color=YELLOW, outline=1.5,
                  best_fit=True, min_size=14, wrap=False)
    body = result_panel("LEVEL FAILED", RED, [reason])
    buttons = [
        pill("FreeCash", "Free Coins", rect("center", (-110, -190), (280, 80)), ORANGE, "ui:icon-video", 30),
        # Retry does not slide: it scales in at the top of the column.
        pill("Retry", "Retry", rect("center", (COLUMN_X, 130), (COLUMN_W, 78)), GREEN, "ui:icon-retry", 30, "column"),
        column_button("Back", "Menu", "Menu", 30, BLUE, "ui:icon-home"),
        column_button("MoreGames", "MoreGames", "More", -70, PURPLE, "ui:icon-plus"),
    ]
    handler = {"type": "LevelFailAnimationHandler", "canvas_BG": ".", "obj_ScalingButtons": ["./Heading", "./Panel",
                                                                                             "./FreeCash"],
               "obj_TopBarMovement": ["./CoinBar"], "obj_MenuBtn": "./Back", "obj_RetryBtn": "./Retry",
               "obj_MoreGames": "./MoreGames", "txt_TimeVal": "./Panel/TimeVal", "txt_RewardVal": "./Panel/RewardVal",
               "txt_FailReason": "./Panel/FailReason"}
    return page("LevelFail", [blocker()] + body + buttons + [coin_bar()], [handler])


def small_popup(name, heading, message_name, message, yes, no, scaling, translate_message=True):
    # The rate and share messages come from the remote configuration: the code writes them.
    box = panel("Box", rect("center", (0, 0), (660, 360)), PANEL_LIGHT, [
        title(heading, 580),
        text(message_name, message, rect("center", (0, 30), (580, 110)), size=30, best_fit=True, min_size=14,
             translate=translate_message)] + yes + no)
    return page(name, [blocker(), box], [page_animator(scaling)])


def complete_popups():
    rate = small_popup("RatePopup", "RATE US", "RateDes", "Enjoying the game? Rate us 5 stars!",
                       [pill("RateYes", "Rate Now", rect("bottom", (-140, 28), (240, 80), pivot=(0.5, 0)), GREEN,
                             "ui:icon-star", 30, "rate-buttons")],
                       [pill("RateNo", "Later", rect("bottom", (140, 28), (220, 80), pivot=(0.5, 0)), GREY, None, 30,
                             "rate-buttons")],
                       ["./Box/RateYes", "./Box/RateNo"], translate_message=False)
    share = small_popup("SharePopup", "SHARE", "ShareDes", "Share the game with your friends!",
                        [pill("ShareYes", "Share", rect("bottom", (-140, 28), (240, 80), pivot=(0.5, 0)), BLUE,
                              "ui:icon-share", 30, "share-buttons")],
                        [pill("ShareNo", "Later", rect("bottom", (140, 28), (220, 80), pivot=(0.5, 0)), GREY, None, 30,
                              "share-buttons")],
                        ["./Box/ShareYes", "./Box/ShareNo"], translate_message=False)
    truck = small_popup("SecondTruckPopup", "NEW TRUCK!", "TruckDes", "Your second truck is ready. Claim it now!",
                        [pill("T2ndVehicleClaimed", "Claim", rect("bottom", (0, 28), (260, 80), pivot=(0.5, 0)), GREEN,
                              "ui:icon-truck", 32)], [], ["./Box/T2ndVehicleClaimed"])
    return [rate, share, truck]


def watch_replay_button():
    """Plays the run just driven again; it reports to its own component, not the screens' controller."""
    # Alone under the column, and long in some languages ("Wiederholung ansehen"): no icon, and two
    # lines rather than a tiny one.
    b = pill("WatchReplay", "Watch replay", rect("center", (COLUMN_X, -225), (240, 80)), BLUE, None, 26, wrap=True)
    b["components"].append({"type": "WatchReplayButton"})
    return b


def level_complete():
    shares = [round_button("Like", "ui:icon-like", rect("center", (-180, -105), (64, 64)), BLUE),
              round_button("WhatsApp", "ui:icon-share", rect("center", (-100, -105), (64, 64)), GREEN),
              round_button("Share", "ui:icon-share", rect("center", (-20, -105), (64, 64)), BLUE),
              round_button("NativeShare", "ui:icon-share", rect("center", (60, -105), (64, 64)), PURPLE)]
    body = result_panel("LEVEL COMPLETE!", YELLOW, [
        label("ShareCaption", "Share", rect("center", (185, -105), (170, 40)), size=24, align="MiddleLeft", wrap=False,
              best_fit=True, min_size=14)]
        + shares, height=330, rows_y=45)
    buttons = [
        pill("2X", "2X Reward", rect("center", (-260, -225), (280, 80)), ORANGE, "ui:icon-video", 30, "complete-pills"),
        pill("FreeCash", "Free Coins", rect("center", (40, -225), (280, 80)), GREEN, "ui:icon-coin", 30, "complete-pills"),
        column_button("Next", "Next", "Next", 170, GREEN, "ui:icon-play"),
        column_button("Retry", "Retry", "Retry", 70, ORANGE, "ui:icon-retry"),
        column_button("Back", "Menu", "Menu", -30, BLUE, "ui:icon-home"),
        column_button("MoreGames", "MoreGames", "More", -130, PURPLE, "ui:icon-plus"),
        watch_replay_button(),
    ]
    scaling = ["./Heading", "./Panel", "./2X", "./FreeCash"] + [f"./Panel/{n}" for n in
                                                                 ("Like", "WhatsApp", "Share", "NativeShare")]
    handler = {"type": "LevelCompleteAnimationHandler", "canvas_BG": ".", "obj_ScalingButtons": scaling,
               "obj_TopBarMovement": ["./CoinBar"], "obj_MenuBtn": "./Back", "obj_NextBtn": "./Next",
               "obj_RetryBtn": "./Retry", "obj_MoreGames": "./MoreGames", "obj_2XBtn": "./2X",
               "txt_TimeVal": "./Panel/TimeVal", "txt_RewardVal": "./Panel/RewardVal"}
    return page("LevelComplete", [blocker()] + body + buttons + [coin_bar()] + complete_popups(), [handler])


# ---- the canvas ----

def sound_toggle():
    return {"type": "SoundToggle", "txt_SoundsText": f"{R}/PausePage/Box/Sounds/SoundText",
            "Img_Sound": f"{R}/PausePage/Box/Sounds/Icon"}


def controller():
    lc = f"{R}/LevelComplete"
    return {
        "type": "InGameUIHandler",
        "obj_LevelFail": f"{R}/LevelFail", "obj_LevelComplete": lc, "obj_Pause": f"{R}/PausePage",
        "obj_Resume": f"{R}/ResumePage", "Obj_LevelClearPopup": f"{R}/LevelClearPopup", "obj_InGame": "GameHUD",
        "obj_Rate": f"{lc}/RatePopup", "obj_Share": f"{lc}/SharePopup", "obj_2ndvehicleUnlockPopup": f"{lc}/SecondTruckPopup",
        "txt_RateDes": f"{lc}/RatePopup/Box/RateDes", "txt_ShareDes": f"{lc}/SharePopup/Box/ShareDes",
        "txt_ResumeDescrption": f"{R}/ResumePage/Box/ResumeDescription",
        # The resume offer after a time-out; "{0}" is the seconds it gives back.
        "timerResumeText": "Get extra {0}secs",
        "obj_AccIns": f"{R}/Instructions/AccIns", "obj_BreakIns": f"{R}/Instructions/BreakIns",
        "obj_LeftIns": f"{R}/Instructions/LeftIns", "obj_RightIns": f"{R}/Instructions/RightIns",
        "obj_TimerIns": f"{R}/Instructions/TimerIns",
    }


def screens():
    # Later siblings draw on top: the fail screen covers a declined resume offer.
    return {"object": {
        "name": R,
        "components": [{"type": "Canvas", "sortingOrder": 10}, sound_toggle(), controller()],
        "children": [
            obj("Achievements", [{"type": "AchievementsHandler"}]),
            parking_guide(),
            instructions(),
            level_clear_popup(),
            pause_page(),
            resume_page(),
            level_fail(),
            level_complete(),
        ]}}


def main():
    with open(OUT, "w") as f:
        json.dump(screens(), f, indent=1, ensure_ascii=False)
        f.write("\n")
    print("wrote", os.path.relpath(OUT, ROOT))
    # The language table must hold every text that follows the language (make_language_table.py).
    with open(os.path.join(HERE, "texts.txt"), "w", encoding="utf-8") as f:
        f.write("\n".join(keys) + "\n")


if __name__ == "__main__":
    main()
