"""The menu pages. Positions are in the 1280x720 reference canvas; the page animations move
some parts from and to fixed anchored positions, and the layout below is built around them."""

import options_page  # noqa: E402
from ui import (BLUE, DARK_TEXT, DIM, GREEN, ORANGE, PANEL, PANEL_LIGHT, PURPLE, RED, WHITE, YELLOW, blocker, button,
                dynamic_text, icon, image, label, obj, panel, pill_button, rect, round_button, text_component)

M = "MenuCanvas"


def page_root(name, children, components=None, active=False):
    comps = [rect("stretch")] + (components or [])
    return obj(name, comps, children, active=active)


def header(text, y=-46):
    return label("Header", text, rect("top", (0, y), (620, 70)), size=48, color=YELLOW, outline=3, best_fit=True,
                 min_size=24, wrap=False)


BACK_WIDTH = 210


def back_button(slide_end_x=None):
    """Every page's way back, in the top-left corner from 24 to 24 + BACK_WIDTH. A button that
    slides in by its right edge ends at anchored x `slide_end_x`; its anchor sits where that puts
    the edge."""
    if slide_end_x is not None:
        anchor_x = (24 + BACK_WIDTH - slide_end_x) / 1280
        rt = rect(None, (slide_end_x, -24), (BACK_WIDTH, 80), pivot=(1, 1), amin=(anchor_x, 1), amax=(anchor_x, 1))
    else:
        rt = rect("top-left", (24, -24), (BACK_WIDTH, 80), pivot=(0, 1))
    return pill_button("Back", "Back", rt, BLUE, "ui:icon-back", size=32)


# ---- main menu ----

PLAY_HOLDER_WIDTH = 380
# The play button slides 376 left from anchored x 300 and must end centred in its holder, whose
# mask hides it until it slides in.
PLAY_ANCHOR_X = 0.5 + 76 / PLAY_HOLDER_WIDTH


MENU_ROW_PITCH = 164


def main_menu():
    title = obj("Title", [rect("center", (0, 50), (900, 206))], [
        label("TitleText", "HAULER", rect("top", (0, 0), (900, 148), pivot=(0.5, 1)), translate=False, size=124,
              color=YELLOW, outline=5, wrap=False),
        label("Subtitle", "Truck Parking", rect("bottom", (0, 4), (900, 56), pivot=(0.5, 0)), size=42, outline=3,
              best_fit=True, min_size=20, wrap=False),
    ])
    play = pill_button("Play", "PLAY", rect(None, (300, -83), (320, 110), amin=(PLAY_ANCHOR_X, 0.5),
                                           amax=(PLAY_ANCHOR_X, 0.5)), GREEN, "ui:icon-play", size=54)
    holder = obj("PlayHolder", [rect("center", (0, -40), (PLAY_HOLDER_WIDTH, 300)), {"type": "RectMask"}], [play])
    specs = [("Settings", "ui:icon-gear", "Settings", BLUE), ("LB", "ui:icon-trophy", "Leaderboard", PURPLE),
             ("Ach", "ui:icon-star", "Achievements", PURPLE), ("SignIn", "ui:icon-play", "Sign In", GREEN),
             ("FreeCash", "ui:icon-video", "Free Coins", ORANGE), ("MoreGames", "ui:icon-plus", "More Games", BLUE),
             ("Rate", "ui:icon-like", "Rate Us", RED)]
    # The captions sit just under their buttons, well above the screen's edge, with a gap between
    # neighbours; the row shares one caption size.
    row = []
    for i, (name, sprite, caption, color) in enumerate(specs):
        x = (i - (len(specs) - 1) / 2) * MENU_ROW_PITCH
        row.append(round_button(name, sprite, rect("bottom", (x, 68), (88, 88), pivot=(0.5, 0)), color, caption,
                                caption_size=20, caption_width=MENU_ROW_PITCH - 14, group="menu-captions"))
    shade = obj("BottomShade", [rect("stretch-bottom", size=(0, 250)), image("ui:gradient", [0, 0, 0, 0.0], sliced=False)])
    components = [{"type": "MenuAnimationHandler", "obj_Camera": "MenuCamera", "obj_Title": "./Title",
                   "obj_Play": "./PlayHolder/Play", "obj_ScalingButtons": [f"./{s[0]}" for s in specs],
                   "obj_TopBarMovement": ["TopCanvas/CoinShop"]}]
    return page_root("MainMenu", [shade, title, holder] + row + [gif_ad_panel()], components)


# The promoted game's clip card, right of the title (the more-games icon has the left): a 16:9 board (the clip is 16:9), the game's
# name under it and a close control on the corner. The card is hidden by its handler until the
# clip is prepared; a tap on the board or the install button opens the store page.
GIF_BOARD = (288, 162)


def gif_ad_panel():
    w, h = GIF_BOARD
    board = obj("GifAdBoard", [rect("top", (0, -12), (w, h), pivot=(0.5, 1)),
                               {"type": "RawImage"},
                               {"type": "Button"}])
    name = dynamic_text("GifAdGameName", "", rect("bottom-left", (18, 12), (w - 76, 48), pivot=(0, 0)), size=26,
                        align="MiddleLeft", outline=1.5, best_fit=True, min_size=14, wrap=False)
    install = button("GifAdInstall", rect("bottom-right", (-14, 10), (52, 52), pivot=(1, 0)), "ui:circle", GREEN,
                     [icon("Icon", "ui:icon-play", rect("stretch", size_delta=(-22, -22)))])
    close = button("GifAdClose", rect("top-right", (14, 14), (44, 44), pivot=(1, 1)), "ui:circle", RED,
                   [icon("Icon", "ui:icon-close", rect("stretch", size_delta=(-18, -18)))])
    content = obj("GifAdContent", [
        rect("stretch"),
        {"type": "VideoPlayer", "targetTexture": "vantrel_gif_ad", "isLooping": True},
        {"type": "GifAdShowingHandler", "board": "./GifAdBoard", "videoPlayer": ".", "GameName": "./GifAdGameName"},
    ], [board, name, install, close])
    return panel("GifAdPanel", rect("right", (-28, 40), (w + 24, h + 86), pivot=(1, 0.5)), PANEL_LIGHT, [content])


# ---- level selection ----

CARD_SPACING = 235


def level_card(n):
    return obj(f"Card{n}", [rect("center", (0, 50), (250, 300)), image("ui:rounded", WHITE, sliced=False),
                            {"type": "LevelDetails", "levelNo": n, "levelData": f"levels/level{n:02d}.json",
                             "_unlockImg": "ui:rounded", "_lockImg": "ui:panel-lock"}], [
        # Child 0: the number plate, dimmed with the card when locked.
        obj("Plate", [rect("top", (0, -16), (214, 64), pivot=(0.5, 1)), image("ui:pill", ORANGE)], [
            label("Name", "Level", rect("stretch", size_delta=(-16, 0)), size=34, color=DARK_TEXT, best_fit=True,
                  wrap=False)]),
        # Child 1: the badge, shown only while the level is open.
        icon("Badge", "ui:icon-truck", rect("center", (0, -8), (120, 120)), [0.11, 0.16, 0.25, 1]),
        # Low on the card: the locked face's padlock fills its middle.
        dynamic_text("Number", str(n), rect("bottom", (0, 10), (214, 56), pivot=(0.5, 0)), size=50, color=DARK_TEXT,
                     wrap=False),
    ])


def level_selection():
    cards = [level_card(n) for n in range(1, 16)]
    carousel = obj("Carousel", [rect("center", (0, -60), (10, 10)),
                                {"type": "SwipeControl", "clickEdgeToSwitch": False},
                                {"type": "Example3DObjectCharacter", "minXPos": 0, "maxXPos": CARD_SPACING * 14,
                                 "obj": [f"./Card{n}" for n in range(1, 16)],
                                 "objImage": [f"./Card{n}/Plate" for n in range(1, 16)]}], cards)
    viewport = obj("Viewport", [rect("left", (0, -20), (820, 470), pivot=(0, 0.5)), {"type": "RectMask"}], [carousel])
    hint = label("SwipeHint", "Swipe to choose a level", rect("bottom", (-230, 120), (700, 40)), size=26,
                 color=[1, 1, 1, 0.85], outline=1.5, best_fit=True, wrap=False)
    details = panel("Details", rect("right", (-28, -10), (410, 520), pivot=(1, 0.5)), PANEL, [
        # The code fills these from the carousel's card as the page arrives: no placeholder texts.
        dynamic_text("LevelTitle", "", rect("top", (0, -20), (370, 56), pivot=(0.5, 1)), size=36,
                     color=YELLOW, best_fit=True, min_size=18, wrap=False),
        icon("TimeIcon", "ui:icon-timer", rect("top-left", (24, -92), (50, 50)), YELLOW),
        label("TimeLabel", "Time Limit", rect("top-left", (86, -92), (180, 50)), size=28, align="MiddleLeft",
              best_fit=True, wrap=False),
        dynamic_text("LevelTime", "", rect("top-right", (-24, -92), (120, 50)), size=36, align="MiddleRight",
                     wrap=False),
        icon("TruckIcon", "ui:icon-truck", rect("top-left", (24, -170), (50, 50)), ORANGE),
        dynamic_text("TruckReq", "", rect("top-left", (86, -160), (300, 96)), size=24, align="UpperLeft",
                     best_fit=True, min_size=14),
        icon("HintIcon", "ui:icon-info", rect("top-left", (24, -284), (50, 50)), BLUE),
        dynamic_text("Gamehints", "", rect("top-left", (86, -274), (300, 96)), size=24, align="UpperLeft",
                     best_fit=True, min_size=14),
        pill_button("Play", "PLAY", rect("bottom", (0, 26), (300, 96), pivot=(0.5, 0)), GREEN, "ui:icon-play", size=48),
    ])
    more = pill_button("MoreGames", "More Games", rect("bottom-left", (24, 24), (270, 76), pivot=(0, 0)), BLUE,
                       "ui:icon-plus", size=28, group="level-pills")
    free = pill_button("FreeCash", "Free Coins", rect("bottom-left", (312, 24), (270, 76), pivot=(0, 0)), ORANGE,
                       "ui:icon-video", size=28, group="level-pills")
    bg = obj("Background", [rect("stretch"), image("ui:white", [0.03, 0.05, 0.1, 0.5], sliced=False)])
    components = [{"type": "CanvasGroup"},
                  {"type": "LevelSelectionAnimationHandler", "canvas_BG": ".", "obj_BackBtn": "./Back",
                   "obj_PlayBtn": "./Details/Play", "obj_MoreGames": "./MoreGames",
                   "obj_ScalingButtons": ["./Back", "./Details/Play", "./MoreGames", "./FreeCash"],
                   "obj_TopBarMovement": ["TopCanvas/CoinShop"]}]
    return page_root("LevelSelection", [bg, header("Select Level"), viewport, hint, details, back_button(), more, free],
                     components)


# ---- truck selection ----

def stat_row(name, sprite, caption, y, text_name, color):
    return [icon(f"{name}Icon", sprite, rect("top-left", (20, y), (48, 48)), color),
            label(f"{name}Label", caption, rect("top-left", (78, y + 6), (170, 30)), size=22, align="MiddleLeft",
                  color=[0.75, 0.8, 0.9, 1], best_fit=True, wrap=False),
            dynamic_text(text_name, "0", rect("top-left", (78, y - 24), (170, 36)), size=32, align="MiddleLeft",
                         best_fit=True, wrap=False)]


def truck_selection():
    bands = [obj("TopBand", [rect("stretch-top", size=(0, 130)), image("ui:white", [0, 0, 0, 0.35], sliced=False)]),
             obj("BottomBand", [rect("stretch-bottom", size=(0, 150)), image("ui:white", [0, 0, 0, 0.35], sliced=False)])]
    details = panel("TruckDetails", rect("left", (-275, 90), (260, 240), pivot=(0, 0.5)), PANEL,
                    [label("DetailsTitle", "Truck Details", rect("top", (0, -14), (236, 40), pivot=(0.5, 1)), size=28,
                           color=YELLOW, best_fit=True, wrap=False)]
                    + stat_row("Speed", "ui:icon-gas", "Top Speed", -70, "TruckSpeed", GREEN)
                    + stat_row("Tank", "ui:icon-timer", "Fuel Tank", -160, "TruckCapacity", ORANGE))
    # The back and more-games buttons slide in to anchored x 178 and 205 by their right edges; the
    # free coins button slides to 38 right of its anchor. Their anchors put them where they belong.
    back = back_button(slide_end_x=178)
    more_width = 240
    more_anchor = (24 + more_width - 205) / 1280
    more = pill_button("MoreGames", "More Games", rect(None, (205, 24), (more_width, 76), pivot=(1, 0),
                                                       amin=(more_anchor, 0), amax=(more_anchor, 0)), BLUE, size=28,
                       group="truck-pills")
    free_coins = pill_button("FreeCash", "Free Coins", rect(None, (350, 150), (290, 76), amin=(0.78, 0.5),
                                                            amax=(0.78, 0.5)), ORANGE, "ui:icon-video", size=26,
                             group="truck-pills")
    prev = round_button("Prev", "ui:icon-left", rect("center", (-430, -90), (100, 100)), BLUE)
    nxt = round_button("Next", "ui:icon-right", rect("center", (430, -90), (100, 100)), BLUE)
    lock = obj("Lock", [rect("top", (0, -150), (300, 70), pivot=(0.5, 1))], [
        icon("LockIcon", "ui:icon-lock", rect("left", (30, 0), (64, 64), pivot=(0, 0.5)), YELLOW),
        label("LockText", "Locked", rect("stretch", (40, 0), size_delta=(-80, 0)), size=40, color=YELLOW, outline=2.5,
              best_fit=True, wrap=False)])
    play = pill_button("Play", "PLAY", rect("bottom", (0, 30), (300, 100), pivot=(0.5, 0)), GREEN, "ui:icon-play", size=52)
    # Icon, label and price chip side by side, with a clear gap before the chip.
    buy = obj("Buy", [rect("bottom", (0, 30), (400, 100), pivot=(0.5, 0))], [
        button("BuyTruck", rect("stretch"), "ui:pill", ORANGE, [
            icon("Icon", "ui:icon-cart", rect("left", (20, 0), (48, 48), pivot=(0, 0.5))),
            label("Label", "Buy", rect("left", (80, 0), (140, 70), pivot=(0, 0.5)), size=38, outline=1.5, best_fit=True,
                  min_size=16, wrap=False),
            obj("Price", [rect("right", (-16, 0), (150, 64), pivot=(1, 0.5)), image("ui:pill", [0, 0, 0, 0.3])], [
                icon("CoinIcon", "ui:icon-coin", rect("left", (8, 0), (44, 44), pivot=(0, 0.5)), YELLOW),
                dynamic_text("Cost", "0", rect("stretch", (24, 0), size_delta=(-60, 0)), size=32, best_fit=True,
                             wrap=False)])])],
              active=False)
    countdown = panel("VideoToUnlock", rect("bottom", (0, 24), (380, 112), pivot=(0.5, 0)), PANEL, [
        label("UnlocksIn", "Unlocks in", rect("top", (0, -8), (340, 40), pivot=(0.5, 1)), size=26,
              color=[0.75, 0.8, 0.9, 1], best_fit=True, wrap=False),
        dynamic_text("Timer", "00:00:00", rect("bottom", (0, 8), (340, 56), pivot=(0.5, 0)), size=46, color=YELLOW,
                     wrap=False)])
    countdown["active"] = False
    video = pill_button("VideoPurchase", "+500 Coins", rect("bottom-right", (-24, 124), (290, 72), pivot=(1, 0)), ORANGE,
                        "ui:icon-video", size=26, group="truck-pills")
    share = pill_button("SharePurchase", "Share", rect("bottom", (-300, 36), (200, 76), pivot=(0.5, 0)), BLUE,
                        "ui:icon-share", size=26, active=False, group="truck-pills")
    free_page = pill_button("Free", "Free Cash", rect("bottom-right", (-24, 36), (290, 72), pivot=(1, 0)), PURPLE,
                            "ui:icon-coin", size=26, group="truck-pills")
    restriction = obj("Restriction", [rect("stretch")], [
        blocker(),
        panel("Box", rect("center", (0, 0), (640, 300)), PANEL_LIGHT, [
            icon("Icon", "ui:icon-lock", rect("top", (0, -24), (64, 64), pivot=(0.5, 1)), YELLOW),
            dynamic_text("Message", "", rect("center", (0, 10), (580, 110)), size=30, best_fit=True, min_size=16),
            pill_button("OK", "OK", rect("bottom", (0, 24), (200, 76), pivot=(0.5, 0)), GREEN, size=36)])],
        active=False)
    handler = {"type": "TruckSelectionHandler", "Trucks": [f"World/TruckStage/Rigs/Truck{i}" for i in range(1, 9)],
               "obj_TruckStage": "World/TruckStage", "truckData": "trucks/trucks.json",
               "obj_Next": "./Next", "obj_Prev": "./Prev", "obj_Play": "./Play", "obj_lock": "./Lock", "obj_Buy": "./Buy",
               "txt_TruckCost": "./Buy/BuyTruck/Price/Cost", "obj_VideoToUnlock": "./VideoToUnlock",
               "TimerText": "./VideoToUnlock/Timer", "obj_FbShare": "./SharePurchase",
               "txt_TruckSpeed": "./TruckDetails/TruckSpeed", "txt_TruckCapacity": "./TruckDetails/TruckCapacity",
               "canvas_BG": ".", "obj_ScalingButtons": ["./Prev", "./Next", "./Play", "./Buy", "./VideoPurchase", "./Free"],
               "obj_TopBarMovement": ["TopCanvas/CoinShop"], "obj_Title": "./Header",
               "obj_TruckDetailsUI": "./TruckDetails", "obj_BackBtn": "./Back", "obj_MoreGames": "./MoreGames",
               "obj_FreeCashBtn": "./FreeCash"}
    children = bands + [header("Select Truck"), lock, details, back, more, free_coins, prev, nxt, play, buy, countdown,
                        video, share, free_page, restriction]
    return page_root("TruckSelection", children, [{"type": "CanvasGroup"}, handler])


# ---- popups and small pages ----

def popup_page(name, title, box_size, children, scaling, extra_components=None):
    # The title keeps clear of a back button in the top-left corner and a close button top-right.
    corner = 2 * (24 + BACK_WIDTH + 16) if any(c.get("name") in ("Back", "Close") for c in children) else 120
    box = panel("Box", rect("center", (0, 0), box_size), PANEL_LIGHT, [
        label("Title", title, rect("top", (0, -20), (box_size[0] - corner, 64), pivot=(0.5, 1)), size=44, color=YELLOW,
              outline=2.5, best_fit=True, min_size=20, wrap=False)] + children)
    comps = [{"type": "CanvasGroup"},
             {"type": "LevelSelectionAnimationHandler", "canvas_BG": ".", "obj_ScalingButtons": scaling,
              "obj_TopBarMovement": []}] + (extra_components or [])
    return page_root(name, [blocker(), box], comps)


def offer(name, sprite, title, reward, x, y, color, page, w=250, h=230):
    """A tile of the shop and free cash pages: an icon, what to do and what it pays. The tiles of
    a page share their text sizes."""
    return button(name, rect("center", (x, y), (w, h)), "ui:rounded", color, [
        icon("Icon", sprite, rect("top", (0, -18), (86, 86), pivot=(0.5, 1))),
        label("What", title, rect("center", (0, -28), (w - 20, 64)), size=24, outline=1.5, best_fit=True, min_size=12,
              line_spacing=0.9, group=page + "-what"),
        label("Reward", reward, rect("bottom", (0, 14), (w - 24, 36), pivot=(0.5, 0)), size=26, color=YELLOW, outline=2,
              best_fit=True, wrap=False, group=page + "-reward"),
    ])


def coin_shop():
    # The box holds the title row and the tiles, with the same margin below as at the sides.
    offers = [offer("FreeVideo", "ui:icon-video", "Watch a Video", "+500 Coins", -290, -40, ORANGE, "shop"),
              offer("FreeCash", "ui:icon-coin", "Free Coins", "+500 Coins", 0, -40, GREEN, "shop"),
              offer("MoreGames", "ui:icon-plus", "More Games", "Play More", 290, -40, BLUE, "shop")]
    return popup_page("CoinShop", "Coin Shop", (920, 390), offers + [back_button()],
                      ["./Box/FreeVideo", "./Box/FreeCash", "./Box/MoreGames", "./Box/Back"])


def free_cash_page():
    specs = [("FreeCashLike", "ui:icon-like", "Like us on Facebook", BLUE),
             ("FreeCashInsta", "ui:icon-share", "Follow us on Instagram", PURPLE),
             ("FreeCashTweet", "ui:icon-share", "Follow us on Twitter", "#1DA1F2"),
             ("FreeCashYoutube", "ui:icon-play", "Subscribe on YouTube", RED)]
    tiles = [offer(n, s, t, "+Coins", -369 + i * 246, 20, c, "free", w=232, h=236) for i, (n, s, t, c) in enumerate(specs)]
    tiles += [pill_button("FreeCashVideo", "Watch Video", rect("bottom", (-300, 28), (280, 76), pivot=(0.5, 0)), ORANGE,
                          "ui:icon-video", size=26, group="free-pills"),
              pill_button("FreeCash", "Free Coins", rect("bottom", (0, 28), (280, 76), pivot=(0.5, 0)), GREEN,
                          "ui:icon-coin", size=26, group="free-pills"),
              pill_button("MoreGames", "More Games", rect("bottom", (300, 28), (280, 76), pivot=(0.5, 0)), BLUE,
                          "ui:icon-plus", size=26, group="free-pills"),
              back_button()]
    scaling = [f"./Box/{n}" for n in ("FreeCashLike", "FreeCashInsta", "FreeCashTweet", "FreeCashYoutube",
                                       "FreeCashVideo", "FreeCash", "MoreGames", "Back")]
    return popup_page("FreeCashPage", "Free Cash", (1040, 540), tiles, scaling)


def settings_page():
    rows = [
        icon("SoundIcon", "ui:icon-sound-on", rect("center", (-300, 135), (64, 64)), YELLOW),
        dynamic_text("SoundText", "Sound On", rect("center", (-70, 135), (340, 60)), size=34, align="MiddleLeft",
                     best_fit=True, wrap=False, group="settings-labels"),
        pill_button("Sounds", "Switch", rect("center", (240, 135), (200, 72)), GREEN, size=30, group="settings-buttons"),
        icon("LanguageIcon", "ui:icon-flag", rect("center", (-300, 50), (60, 60)), YELLOW),
        obj("LanguageDropdown", [rect("center", (-70, 50), (300, 64)), image("ui:pill", [0.05, 0.07, 0.12, 0.9], raycast=True),
                                 {"type": "Dropdown", "caption": "./Caption", "fontSize": 26, "itemHeight": 42,
                                  "options": [native for _, native in LANGUAGES]},
                                 {"type": "SelectLanguageHandler"}],
            [dynamic_text("Caption", "English", rect("stretch", size_delta=(-24, 0)), size=26, wrap=False)]),
        pill_button("Language", "Language", rect("center", (240, 50), (200, 72)), BLUE, size=30,
                    handler="MenuCanvas/LanguagePage", group="settings-buttons"),
        icon("PrivacyIcon", "ui:icon-info", rect("center", (-300, -35), (60, 60)), YELLOW),
        label("PrivacyText", "Privacy Policy", rect("center", (-70, -35), (340, 60)), size=34, align="MiddleLeft",
              best_fit=True, wrap=False, group="settings-labels"),
        pill_button("Privacy", "Open", rect("center", (240, -35), (200, 72)), BLUE, size=30, group="settings-buttons"),
        # "What we send" opens the kit's page of analytics events; the kit hooks the button itself.
        icon("UsageIcon", "ui:icon-info", rect("center", (-300, -120), (60, 60)), YELLOW),
        label("UsageText", "What we send", rect("center", (-70, -120), (340, 60)), size=34, align="MiddleLeft",
              best_fit=True, wrap=False, group="settings-labels"),
        pill_button("WhatWeSend", "Show", rect("center", (240, -120), (200, 72)), BLUE, size=30, reportName=False,
                    group="settings-buttons"),
        pill_button("FreeCash", "Free Coins", rect("bottom", (-150, 26), (280, 72), pivot=(0.5, 0)), ORANGE,
                    "ui:icon-video", size=28, group="settings-pills"),
        pill_button("MoreGames", "More Games", rect("bottom", (150, 26), (280, 72), pivot=(0.5, 0)), BLUE, "ui:icon-plus",
                    size=28, group="settings-pills"),
        back_button(),
        options_page.options_button(),
    ]
    scaling = [f"./Box/{n}" for n in ("Sounds", "Language", "Privacy", "FreeCash", "MoreGames", "Back", "Options")]
    page = popup_page("Settings", "Settings", (840, 530), rows, scaling)
    page["components"][2]["obj_TopBarMovement"] = ["TopCanvas/CoinShop"]
    return page


BONUS = [500, 1000, 1500, 3000, 5000, 7500]


def daily_bonus():
    tiles = []
    for i, coins in enumerate(BONUS):
        x = (i - 2.5) * 132
        tiles.append(obj(f"Day{i + 1}", [rect("center", (x, 40), (118, 170)), image("ui:rounded", ORANGE)], [
            # Child 0: the highlight of the streak day, shown whether or not it is claimed yet: a
            # frame round the tile, clear of its texts.
            obj("Highlight", [rect("stretch", size_delta=(14, 14)), image("ui:frame", YELLOW, sliced=True)], active=False),
            label("DayText", f"Day {i + 1}" if i < 5 else "Day 6+", rect("top", (0, -8), (110, 34), pivot=(0.5, 1)),
                  size=24, outline=1.5, best_fit=True, wrap=False, group="bonus-days"),
            icon("Coin", "ui:icon-coin", rect("center", (0, 2), (60, 60)), YELLOW),
            dynamic_text("Amount", str(coins), rect("bottom", (0, 10), (110, 36), pivot=(0.5, 0)), size=28, outline=1.5,
                         wrap=False)]))
    row = panel("Row", rect("center", (0, 40), (820, 196)), [0, 0, 0, 0.25])
    body = [row] + tiles + [
        dynamic_text("Countdown", "", rect("center", (0, -92), (600, 60)), size=23, color=[0.85, 0.9, 1, 1],
                     line_spacing=0.95),
        pill_button("Claim", "Claim", rect("bottom", (0, 26), (280, 80), pivot=(0.5, 0)), GREEN, "ui:icon-coin", size=38),
        round_button("Close", "ui:icon-close", rect("top-right", (-16, -16), (72, 72), pivot=(1, 1)), RED)]
    ui = {"type": "DailyBonusUIHandler", "_TodayButton": [f"./Box/Day{i}" for i in range(1, 7)],
          "_ClaimBonusTimer": "./Box/Countdown"}
    # Claim pays from the moment the popup shows, so its way out is there from the start too: the
    # close button is not among the parts that scale in.
    return popup_page("DailyBonus", "Daily Bonus", (900, 560), body, ["./Box/Claim"], [ui])


def rate1():
    body = [label("Question", "Do you enjoy driving these trucks?", rect("center", (0, 20), (560, 90)), size=30,
                  best_fit=True, min_size=16),
            pill_button("RateYes", "Yes!", rect("bottom", (-130, 26), (220, 80), pivot=(0.5, 0)), GREEN, size=32,
                        group="rate1"),
            pill_button("RateNo", "Not really", rect("bottom", (130, 26), (220, 80), pivot=(0.5, 0)), RED, size=32,
                        group="rate1")]
    return popup_page("Rate1", "Rate Us", (640, 340), body, ["./Box/RateYes", "./Box/RateNo"])


def rate2():
    stars = [icon(f"Star{i}", "ui:icon-star", rect("center", ((i - 2) * 62, 40), (56, 56)), YELLOW) for i in range(5)]
    body = stars + [
        label("Ask", "Please rate us 5 stars", rect("center", (0, -24), (560, 56)), size=30, best_fit=True, min_size=16),
        pill_button("RateNow", "Rate Now", rect("bottom", (-130, 24), (220, 80), pivot=(0.5, 0)), GREEN, size=32,
                    group="rate2"),
        pill_button("RateLater", "Later", rect("bottom", (130, 24), (220, 80), pivot=(0.5, 0)), BLUE, size=32,
                    group="rate2")]
    return popup_page("Rate2", "Thank You!", (640, 360), body, ["./Box/RateNow", "./Box/RateLater"])


LANGUAGES = [("English", "English"), ("Spanish", "Español"), ("French", "Français"), ("German", "Deutsch"),
             ("Portuguese", "Português"), ("Russian", "Русский"), ("Italian", "Italiano"), ("Turkish", "Türkçe")]


def language_page():
    tiles = []
    for i, (name, native) in enumerate(LANGUAGES):
        x, y = (i % 4 - 1.5) * 200, 50 - (i // 4) * 110
        tiles.append(button(name, rect("center", (x, y), (184, 90)), "ui:rounded", WHITE, [
            label("Label", native, rect("stretch", size_delta=(-16, 0)), translate=False, size=30, outline=1.5,
                  best_fit=True, wrap=False, group="language-tiles")]))
    # The box holds the title row and the two rows of tiles, with the side margin below them.
    board = obj("Board", [rect("center", (0, -30), (800, 240))], tiles)
    box = panel("Box", rect("center", (0, 0), (880, 350)), PANEL_LIGHT, [
        label("Title", "Select Language", rect("top", (0, -20), (760, 64), pivot=(0.5, 1)), size=44, color=YELLOW,
              outline=2.5, best_fit=True, wrap=False),
        board,
        round_button("LanguageClose", "ui:icon-close", rect("top-right", (-16, -16), (72, 72), pivot=(1, 1)), RED)])
    comps = [{"type": "LanguageSelection", "Board": "./Box/Board", "normaltx": "ui:rounded", "hilighttx": "ui:rounded",
              "normalColor": [0.23, 0.28, 0.4, 1], "hilightColor": ORANGE}]
    return page_root("LanguagePage", [blocker(), box], comps)


COIN_BAR_WIDTH = 312
# The bar slides in to anchored x -106 from the screen's right edge (where its pivot goes); the
# pivot sits 86 in from the bar's right end, so that end stops 20 from the screen's right on
# screens of any width, and the wide bar keeps clear of the page titles.
COIN_BAR_PIVOT_X = 1 - (106 - 20) / COIN_BAR_WIDTH


def coin_bar():
    """The coin counter: icon, balance (up to 9,999,999 at full size) and the plus button, apart."""
    plus = obj("PlusButton", [rect("right", (-6, 0), (60, 60), pivot=(1, 0.5)), image("ui:circle", GREEN)], [
        icon("PlusIcon", "ui:icon-plus", rect("stretch", size_delta=(-22, -22)))])
    text_left, text_right = 10 + 54 + 6, 6 + 60 + 4
    return button("CoinShop", rect(None, (-106, -22), (COIN_BAR_WIDTH, 72), pivot=(COIN_BAR_PIVOT_X, 1), amin=(1, 1),
                                   amax=(1, 1)), "ui:pill", PANEL, [
        icon("CoinIcon", "ui:icon-coin", rect("left", (10, 0), (54, 54), pivot=(0, 0.5)), YELLOW),
        obj("CoinText", [rect("stretch", ((text_left - text_right) / 2, 0), size_delta=(-text_left - text_right, 0)),
                         text_component("100", 34, outline=1.5, wrap=False, best_fit=True, min_size=20),
                         {"type": "UpdateCoinCount"}]),
        plus])
