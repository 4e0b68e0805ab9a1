#!/usr/bin/env python3
"""Writes content/scenes/LoginScene.json, the login scene between the first scene and the menu.

The screen: the game's title, a panel with the three ways in (guest, the social network,
Twitter), the two boxes the player ticks to accept the privacy policy and the user agreement,
each with a link to its page, the language button with the language picker, and the sheet shown
while the next scene loads. Every button reports to the LoginSceneCalls on the canvas.
Run from anywhere: python3 tools/menugen/make_login_scene.py
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))

import pages  # noqa: E402
from friends_page import check_box  # noqa: E402
from ui import (BLUE, DIM, GREEN, PANEL, YELLOW, button, icon, image, keys, label, obj, panel, pill_button, rect,  # noqa: E402
                round_button)

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
CONTENT = os.path.join(ROOT, "content")
C = "LoginCanvas"
SOCIAL_BLUE = "#3B5998"
TWITTER_BLUE = "#1DA1F2"
LINK = [1, 0.82, 0.25, 1]


def agreement_row(box_name, link_name, link_text, y):
    """The box, "I agree to the" and the page's link, on one line of the panel."""
    lead = label(f"{box_name}Text", "I agree to the", rect("left", (110, y), (210, 50), pivot=(0, 0.5)), size=26,
                 align="MiddleLeft", best_fit=True, min_size=14, wrap=False, group="agreements")
    link = button(link_name, rect("left", (320, y), (280, 50), pivot=(0, 0.5)), "ui:white", [0, 0, 0, 0], [
        label("Label", link_text, rect("stretch"), size=26, color=LINK, align="MiddleLeft", best_fit=True, min_size=14,
              wrap=False, group="agreements")], bounce=False)
    return [check_box(box_name, rect("left", (40, y), (54, 54), pivot=(0, 0.5))), lead, link]


def login_panel():
    ways = [("Guest", "Play as Guest", GREEN, "ui:icon-play"),
            ("Facebook", "Log in with Facebook", SOCIAL_BLUE, "ui:icon-like"),
            ("Twitter", "Log in with Twitter", TWITTER_BLUE, "ui:icon-share")]
    children = [label("Header", "Sign in to play", rect("top", (0, -18), (560, 60), pivot=(0.5, 1)), size=40,
                      color=YELLOW, outline=2.5, best_fit=True, min_size=20, wrap=False)]
    for i, (name, text, color, sprite) in enumerate(ways):
        children.append(pill_button(name, text, rect("top", (0, -90 - i * 86), (520, 74), pivot=(0.5, 1)), color, sprite,
                                    size=32, group="login-ways"))
    children += agreement_row("PrivacyPolicy", "PrivacyPolicyLink", "Privacy Policy", -125)
    children += agreement_row("UserAgreement", "UserAgreementLink", "User Agreement", -182)
    return panel("Box", rect("center", (0, -40), (640, 480)), PANEL, children)


def loading_sheet():
    return obj("Loading", [rect("stretch"), image("ui:white", DIM, sliced=False, raycast=True)], [
        icon("Truck", "ui:icon-truck", rect("center", (0, 40), (110, 110)), [1, 1, 1, 0.9]),
        label("LoadingText", "Loading", rect("center", (0, -50), (400, 60)), size=40, outline=2, wrap=False)],
        active=False)


def login_scene():
    canvas_components = [{"type": "Canvas", "sortingOrder": 10},
                         {"type": "LoginSceneCalls", "Loading": "./Loading", "privacyPolicyCheckbox": "./Box/PrivacyPolicy",
                          "userAgreementCheckbox": "./Box/UserAgreement", "LanguageSelection": "./LanguagePage"}]
    canvas = obj(C, canvas_components, [
        obj("Background", [rect("stretch"), image("ui:gradient", [0.09, 0.13, 0.22, 1], sliced=False)]),
        label("Title", "HAULER", rect("top", (0, -20), (900, 120), pivot=(0.5, 1)), translate=False, size=104,
              color=YELLOW, outline=5, wrap=False),
        login_panel(),
        round_button("Language", "ui:icon-gear", rect("top-right", (-30, -24), (84, 84), pivot=(1, 1)), BLUE,
                     "Language", caption_size=20),
        pages.language_page(),
        loading_sheet(),
    ])
    cam = {"name": "LoginCamera", "tag": "MainCamera",
           "components": [{"type": "Camera", "backgroundColor": [0.09, 0.13, 0.22, 1]}]}
    return {"objects": [cam, canvas]}


def main():
    path = os.path.join(CONTENT, "scenes", "LoginScene.json")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(login_scene(), f, ensure_ascii=False, indent=1)
        f.write("\n")
    print("wrote", os.path.relpath(path, ROOT))
    with open(os.path.join(os.path.dirname(__file__), "login_texts.txt"), "w", encoding="utf-8") as f:
        f.write("\n".join(keys) + "\n")


if __name__ == "__main__":
    main()
