"""The more-games promotion of the menu: the icon of one promoted game on the main menu, and the
full-screen carousel it opens (one page per promoted game, made by code from the page template,
arrows, dots and a close button). The kit's SliderMenuAdHandler and SliderView_Vantrel drive them;
the objects keep the names those components and the tests use.
"""

from ui import (BLUE, DIM, GREEN, PANEL, RED, WHITE, YELLOW, button, image, label, obj, pill_button, rect,
                round_button)

CANVAS = "MoreGamesCanvas"
DOTS = 10
DOT_SIZE = 22


def menu_icon():
    """The main menu's icon, left of the title (the clip card is on its right): a white tile with
    the promoted game's icon and a caption under it. Hidden until the kit has a recorded set with a
    game that is not installed."""
    picture = obj("Picture", [rect("stretch", size_delta=(-16, -16)), {"type": "RawImage", "raycastTarget": False}])
    caption = label("Caption", "More Games", rect("bottom", (0, -6), (190, 30), pivot=(0.5, 1)), size=22, outline=2,
                    best_fit=True, min_size=12, wrap=False)
    return button("SliderMenuAdIcon", rect("left", (48, 40), (132, 132), pivot=(0, 0.5)), "ui:rounded", WHITE,
                  [picture, caption], active=False, handler=CANVAS)


def page_template():
    """One carousel page, a screen wide: the game's picture in a frame and its store button."""
    picture = obj("Picture", [rect("stretch", size_delta=(-20, -20)), {"type": "RawImage", "raycastTarget": False}],
                  active=False)
    frame = obj("Frame", [rect("center", (0, 45), (800, 450)), image("ui:rounded", PANEL)], [picture])
    store = pill_button("DownloadNow", "Open", rect("center", (0, -250), (300, 84)), GREEN, "ui:icon-down", size=36)
    return obj("Page", [rect(None, (0, 0), (1280, 720), amin=(0, 0.5), amax=(0, 0.5), pivot=(0, 0.5))], [frame, store])


def carousel():
    content = obj("Content", [rect(None, (0, 0), (1280, 720), amin=(0, 0.5), amax=(0, 0.5), pivot=(0, 0.5))])
    view = obj("ScrollView", [rect("stretch"), {"type": "RectMask"}], [content])
    dots = obj("Dots", [rect("bottom", (0, 24), (DOTS * 40, DOT_SIZE), pivot=(0.5, 0))], [
        obj(f"Dot{k}", [rect("center", (0, 0), (DOT_SIZE, DOT_SIZE)), image("ui:ring", YELLOW, sliced=False)],
            active=False) for k in range(DOTS)])
    title = label("Title", "More Games", rect("top", (0, -14), (700, 60), pivot=(0.5, 1)), size=46, color=YELLOW,
                  outline=3, best_fit=True, min_size=20, wrap=False)
    arrows = [round_button("Left", "ui:icon-left", rect("left", (24, 30), (96, 96), pivot=(0, 0.5)), BLUE),
              round_button("Right", "ui:icon-right", rect("right", (-24, 30), (96, 96), pivot=(1, 0.5)), BLUE)]
    close = round_button("SliderClose", "ui:icon-close", rect("top-right", (-20, -20), (80, 80), pivot=(1, 1)), RED)
    back = obj("Dim", [rect("stretch"), image("ui:white", DIM[:3] + [0.92], sliced=False, raycast=True)])
    slider = {"type": "SliderView_Vantrel", "Content": "./ScrollView/Content", "ScrollView": "./ScrollView",
              "CanvasScaler": CANVAS, "ItemTemplate": page_template(), "CheckedImage": "ui:circle",
              "UnCheckedImage": "ui:ring", "dotSpacing": 40}
    return obj("SliderMenuAd", [rect("stretch"), slider], [back, view, title, dots] + arrows + [close], active=False)


def more_games_canvas():
    handler = {"type": "SliderMenuAdHandler", "SliderMenuAd": "./SliderMenuAd",
               "SliderMenuAdIcon": "MenuCanvas/MainMenu/SliderMenuAdIcon",
               "Dots": [f"./SliderMenuAd/Dots/Dot{k}" for k in range(DOTS)]}
    return obj(CANVAS, [{"type": "Canvas", "sortingOrder": 30}, handler], [carousel()])
