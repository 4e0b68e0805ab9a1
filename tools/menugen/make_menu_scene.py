#!/usr/bin/env python3
"""Writes content/scenes/MenuScene.json, content/scenes/LoadingPage.json and the friends list's row,
content/prefabs/ui/UserItem.json.

The menu: a 3D truck yard seen from a camera the main menu lowers into place, the turntable with
the eight trucks of content/trucks/trucks.json (shown with the truck page), and the UI pages.
Run from anywhere: python3 tools/menugen/make_menu_scene.py
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))

import friends_page  # noqa: E402
import level_texts  # noqa: E402
import models  # noqa: E402
import more_games  # noqa: E402
import options_page  # noqa: E402
import pages  # noqa: E402
from ui import (GREEN, PANEL, YELLOW, dynamic_text, icon, image, keys, label, obj, rect)  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
CONTENT = os.path.join(ROOT, "content")
P = "MenuCanvas"


def camera():
    return {"name": "MenuCamera", "tag": "MainCamera", "position": [0, 28.76, -14], "rotation": [13, 0, 0],
            "components": [{"type": "Camera", "fieldOfView": 42, "farClip": 900,
                            "backgroundColor": [0.55, 0.76, 0.93, 1]}]}


def sun():
    return {"name": "Sun", "rotation": [52, -35, 0], "components": [{"type": "Light", "intensity": 1.05, "ambient": 0.42}]}


def truck_stage():
    with open(os.path.join(CONTENT, "trucks", "trucks.json")) as f:
        trucks = json.load(f)["trucks"]
    rigs = [models.truck(i, t) for i, t in enumerate(trucks)]
    turntable = models.mesh("Turntable", "cylinder", (0, 0.1, 0), (24, 0.2, 24), "#FFB300", castShadows=False, children=[
        models.mesh("Top", "cylinder", (0, 0.6, 0), (0.95, 0.4, 0.95), "#455A64", castShadows=False)])
    turning = models.group("Rigs", (0, 0.3, 0), rotation=(0, -58, 0), children=rigs)
    stage = models.group("TruckStage", (0, 0, 16), children=[turntable, turning], active=False)
    return stage, trucks


def parked_trucks(trucks):
    rigs = []
    for n, (index, x) in enumerate([(2, -12), (4, 4), (6, 20)]):
        rig = models.truck(index, trucks[index])
        rig["name"] = f"ParkedTruck{n + 1}"
        rig["active"] = True
        rig["position"] = [x, 0, 58]
        rig["rotation"] = [0, 180, 0]
        rigs.append(rig)
    return models.group("ParkedTrucks", children=rigs)


def controller():
    lv = f"{P}/LevelSelection"
    fc = f"{P}/FreeCashPage/Box"
    handler = {
        "type": "MenuPageHandler",
        "obj_Menu": f"{P}/MainMenu", "obj_LevelSelection": lv, "obj_TruckSelection": f"{P}/TruckSelection",
        "obj_Shop": f"{P}/CoinShop", "obj_FreeCashPage": f"{P}/FreeCashPage", "obj_Settings": f"{P}/Settings",
        "obj_DailyBonus": f"{P}/DailyBonus", "obj_Rate1": f"{P}/Rate1", "obj_Rate2": f"{P}/Rate2",
        "obj_PlusButton": "TopCanvas/CoinShop/PlusButton", "obj_FreeCash": f"{P}/MainMenu/FreeCash",
        "btn_Rate": f"{P}/MainMenu/Rate", "btn_FC_FB": f"{fc}/FreeCashLike", "btn_FC_INSTA": f"{fc}/FreeCashInsta",
        "btn_FC_TWEET": f"{fc}/FreeCashTweet", "btn_FC_YOUTUBE": f"{fc}/FreeCashYoutube",
        "txt_RestrictionText": f"{P}/TruckSelection/Restriction/Box/Message",
        "obj_Restrction": f"{P}/TruckSelection/Restriction",
    }
    panel = {
        "type": "LevelDetailsPanel",
        "_lvlObjects": [f"{lv}/Viewport/Carousel/Card{n}" for n in range(1, 16)],
        "txt_levelTitle": f"{lv}/Details/LevelTitle", "txt_LevelTime": f"{lv}/Details/LevelTime",
        "txt_TruckReq": f"{lv}/Details/TruckReq", "txt_Gamehints": f"{lv}/Details/Gamehints",
        "_ctrl": f"{lv}/Viewport/Carousel", "obj_PlayBtn": f"{lv}/Details/Play",
        "LevelHints": [text for text, _, _ in level_texts.truck_requirements()],
        "GameHints": level_texts.driving_hints(),
    }
    toggle = {"type": "SoundToggle", "txt_SoundsText": f"{P}/Settings/Box/SoundText",
              "Img_Sound": f"{P}/Settings/Box/SoundIcon", "spr_SoundsOn": "ui:icon-sound-on",
              "spr_SoundsOff": "ui:icon-sound-off"}
    return {"name": "MenuPageHandler",
            "components": [toggle, panel, handler, {"type": "DailyBonusScript"}, {"type": "SocialButtonEvents"}]}


def menu_scene():
    stage, trucks = truck_stage()
    main_menu = pages.main_menu()
    main_menu["children"].append(more_games.menu_icon())
    main_menu["children"].append(friends_page.friends_button())
    main_menu["children"].append(friends_page.player_profile())
    main_menu["children"].append(friends_page.share_button())
    canvas = obj(P, [{"type": "Canvas", "sortingOrder": 10}], [
        main_menu, pages.level_selection(), pages.truck_selection(), pages.coin_shop(), pages.free_cash_page(),
        pages.settings_page(), pages.daily_bonus(), pages.rate1(), pages.rate2(), pages.language_page(),
        options_page.options_page(), friends_page.friends_page()])
    top = obj("TopCanvas", [{"type": "Canvas", "sortingOrder": 20}], [pages.coin_bar()])
    # The yard lies on a plateau 20 m up: the menu camera's height is fixed by its entry motion, and
    # from 8.76 m above the apron the view takes in the trucks, the buildings and the sky.
    world = models.group("World", (0, 20, 0), children=[models.backdrop(), stage, parked_trucks(trucks)])
    return {"objects": [camera(), sun(), world, controller(), canvas, top, more_games.more_games_canvas()]}


def loading_scene():
    bar = obj("Bar", [rect("center", (0, -150), (760, 44)), image("ui:pill", [0, 0, 0, 0.45])], [
        obj("Fill", [rect("stretch", size_delta=(-10, -10)),
                     image("ui:pill", GREEN, sliced=False, imageType="filled", fillMethod="horizontal", fillAmount=0)])])
    ui = obj("LoadingCanvas", [{"type": "Canvas", "sortingOrder": 10}], [
        obj("Background", [rect("stretch"), image("ui:gradient", [0.09, 0.13, 0.22, 1], sliced=False)]),
        label("Title", "HAULER", rect("center", (0, 120), (900, 160)), translate=False, size=130, color=YELLOW, outline=5,
              wrap=False),
        label("Subtitle", "Truck Parking", rect("center", (0, 30), (900, 60)), size=44, outline=3, best_fit=True,
              wrap=False),
        icon("Truck", "ui:icon-truck", rect("center", (0, -60), (110, 110)), [1, 1, 1, 0.9]),
        bar,
        dynamic_text("Percent", "0 %", rect("center", (0, -205), (300, 50)), size=34, outline=1.5, wrap=False),
        dynamic_text("LoadingText", "Loading", rect("bottom", (0, 40), (400, 50), pivot=(0.5, 0)), size=32,
                     color=[0.85, 0.9, 1, 1], wrap=False),
    ])
    page = {"name": "LoadingPage", "components": [
        {"type": "LoadingPage", "_ProgressBarSlider": "LoadingCanvas/Bar/Fill", "txt_Loading1": "LoadingCanvas/Percent",
         "txt_Loading": "LoadingCanvas/LoadingText"}]}
    cam = {"name": "LoadingCamera", "tag": "MainCamera",
           "components": [{"type": "Camera", "backgroundColor": [0.09, 0.13, 0.22, 1]}]}
    return {"objects": [cam, ui, page]}


def write(name, doc, folder="scenes"):
    path = os.path.join(CONTENT, folder, name)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(doc, f, ensure_ascii=False, indent=1)
        f.write("\n")
    print("wrote", os.path.relpath(path, ROOT))


def main():
    write("MenuScene.json", menu_scene())
    write("LoadingPage.json", loading_scene())
    write("UserItem.json", friends_page.user_item(), os.path.join("prefabs", "ui"))
    with open(os.path.join(os.path.dirname(__file__), "texts.txt"), "w", encoding="utf-8") as f:
        f.write("\n".join(keys) + "\n")


if __name__ == "__main__":
    main()
