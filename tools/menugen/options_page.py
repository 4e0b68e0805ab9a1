"""The options page, opened over the settings page: volumes, display, camera view, the keyboard
layout (remapped by pressing a key) and the gamepad layout. Its buttons report to the page's
own controller (OptionsPage), which also moves a focus frame for the keys and the gamepad."""

from ui import (BLUE, GREEN, ORANGE, PANEL_LIGHT, RED, YELLOW, blocker, button, dynamic_text, icon, image, label,
                obj, panel, pill_button, rect)

PAGE = "MenuCanvas/OptionsPage"
# (row name, caption) of the volume rows, top to bottom.
VOLUMES = [("Master", "Master Volume"), ("Music", "Music Volume"), ("Effects", "Effects Volume")]
# The keyboard actions (OptionsPage and the engine's key layout use these names) and captions.
ACTIONS = [("accelerate", "Accelerate"), ("brake", "Brake / Reverse"), ("left", "Steer Left"), ("right", "Steer Right"),
           ("handbrake", "Handbrake"), ("camera", "Camera View")]
GAMEPAD = "Gamepad: A or right trigger accelerates, X or left trigger brakes, left stick or D-pad steers, B is the handbrake, Back pauses"
DARK = [0.05, 0.07, 0.12, 0.9]


def small(name, caption, x, y, w=64, color=BLUE, size=30):
    return pill_button(name, caption, rect("center", (x, y), (w, 56)), color, size=size, translate=False, handler=PAGE)


def volume_row(name, caption, y):
    bar = obj(f"{name}Bar", [rect("center", (-110, y), (190, 22)), image("ui:pill", DARK)], [
        obj("Fill", [rect("stretch", size_delta=(-6, -6)),
                     image("ui:pill", GREEN, sliced=False, imageType="filled", fillMethod="horizontal", fillAmount=1)])])
    return [label(f"{name}Label", caption, rect("center", (-430, y), (250, 50)), size=26, align="MiddleLeft",
                  best_fit=True, min_size=14, wrap=False),
            small(f"{name}Down", "-", -250, y), bar, small(f"{name}Up", "+", 30, y),
            dynamic_text(f"{name}Value", "100%", rect("center", (112, y), (100, 50)), size=26, wrap=False)]


def choice_row(name, caption, y):
    return [label(f"{name}Label", caption, rect("center", (-430, y), (250, 50)), size=26, align="MiddleLeft",
                  best_fit=True, min_size=14, wrap=False),
            pill_button(name, "", rect("center", (-110, y), (330, 56)), BLUE, size=26, translate=False, handler=PAGE)]


def key_row(action, caption, y):
    return [label(f"Action_{action}", caption, rect("center", (270, y), (200, 44)), size=24, align="MiddleLeft",
                  best_fit=True, min_size=12, wrap=False)] + [
        pill_button(f"Key_{action}_{slot}", "", rect("center", (430 + slot * 105, y), (96, 48)), ORANGE, size=22,
                    translate=False, handler=PAGE) for slot in range(2)]


def options_page():
    rows = []
    for i, (name, caption) in enumerate(VOLUMES):
        rows += volume_row(name, caption, 170 - i * 76)
    rows += choice_row("Display", "Display", 170 - 3 * 76)
    rows += choice_row("CameraView", "Camera View", 170 - 4 * 76)
    rows.append(label("KeysTitle", "Keyboard", rect("center", (380, 220), (400, 44)), size=30, color=YELLOW,
                      best_fit=True, wrap=False))
    for i, (action, caption) in enumerate(ACTIONS):
        rows += key_row(action, caption, 170 - i * 60)
    rows.append(pill_button("ResetKeys", "Reset to defaults", rect("center", (430, -215), (300, 56)), RED, size=24,
                            handler=PAGE))
    rows.append(label("Gamepad", GAMEPAD, rect("bottom", (0, 20), (1140, 64), pivot=(0.5, 0)), size=22,
                      color=[0.85, 0.9, 1, 1], best_fit=True, min_size=12))
    rows.append(dynamic_text("Hint", "", rect("top", (0, -78), (900, 36), pivot=(0.5, 1)), size=24, color=YELLOW,
                             wrap=False))
    # The focus frame sits behind the control the keys and the gamepad act on.
    focus = obj("Focus", [rect("center", (0, 0), (100, 60)), image("ui:pill", [1, 0.82, 0.25, 0.55])])
    box = panel("Box", rect("center", (0, 10), (1200, 640)), PANEL_LIGHT, [
        focus,
        label("Title", "Options", rect("top", (0, -20), (800, 64), pivot=(0.5, 1)), size=44, color=YELLOW, outline=2.5,
              best_fit=True, wrap=False),
        # Top-left: the coin bar above the page covers the top-right corner.
        button("OptionsClose", rect("top-left", (16, -16), (72, 72), pivot=(0, 1)), "ui:circle", RED,
               [icon("Icon", "ui:icon-close", rect("stretch", size_delta=(-38, -38)))], handler=PAGE)] + rows)
    comps = [{"type": "OptionsPage", "obj_Focus": "./Box/Focus", "txt_Hint": "./Box/Hint"}]
    return {"name": "OptionsPage", "components": comps, "children": [blocker(), box], "active": False}


def options_button():
    """The settings page's way in: wired to the options page, which opens itself."""
    # Above the sound row's button, with a gap.
    return pill_button("Options", "Options", rect("top-right", (-24, -18), (200, 68), pivot=(1, 1)), ORANGE,
                       "ui:icon-gear", size=30, handler=PAGE)
