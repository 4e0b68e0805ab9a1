"""The friends screen, opened over the main menu by its "Friends" button: a login button until the
player is logged in to the social network, then the friends list (one row per friend, made from
the UserItem row template), the select-all box, the ask button and the sign-out button. Its
buttons report to the page's own controller (FacebookRequestFriendsHandler); a row's buttons
report to the row (UserItem)."""

from ui import (BLUE, GREEN, ORANGE, PANEL_LIGHT, RED, WHITE, YELLOW, blocker, button, dynamic_text, icon, image, label,
                obj, panel, pill_button, rect)

PAGE = "MenuCanvas/FriendsPage"
SOCIAL_BLUE = "#3B5998"
ROW_WIDTH = 880
ROW_HEIGHT = 78
LIST = [0.05, 0.07, 0.12, 0.6]


def check_box(name, rt):
    """A square box the player ticks; the check mark shows while it is on."""
    mark = icon("Check", "ui:icon-check", rect("stretch", size_delta=(-12, -12)), GREEN)
    return obj(name, [rt, image("ui:rounded-small", WHITE, raycast=True), {"type": "Toggle", "isOn": False,
                                                                             "graphic": "./Check"}], [mark])


def user_item():
    """One friend's row (the prefab the list is made from)."""
    children = [
        check_box("CheckBox", rect("left", (16, 0), (50, 50), pivot=(0, 0.5))),
        obj("Picture", [rect("left", (84, 0), (58, 58), pivot=(0, 0.5)), image("ui:circle", BLUE)], [
            icon("Icon", "ui:icon-truck", rect("stretch", size_delta=(-18, -18)))]),
        dynamic_text("Name", "", rect("left", (158, 0), (380, 56), pivot=(0, 0.5)), size=30, align="MiddleLeft",
                     best_fit=True, min_size=14, wrap=False),
        pill_button("Send", "Send", rect("right", (-180, 0), (150, 60), pivot=(1, 0.5)), ORANGE, size=26, group="rows"),
        pill_button("Receive", "Receive", rect("right", (-16, 0), (150, 60), pivot=(1, 0.5)), GREEN, size=26,
                    group="rows"),
    ]
    comps = [rect(None, (0, 0), (ROW_WIDTH, ROW_HEIGHT), pivot=(0.5, 1), amin=(0.5, 1), amax=(0.5, 1)),
             image("ui:rounded", PANEL_LIGHT),
             {"type": "UserItem", "Name": "./Name", "checkBox": "./CheckBox", "SendButton": "./Send",
              "ReceiveButton": "./Receive"}]
    return {"object": obj("UserItem", comps, children)}


def login_panel():
    return obj("FriendsLoginPanel", [rect("stretch")], [
        label("LoginHint", "Log in to see your friends and their requests", rect("center", (0, 60), (800, 60)), size=32,
              best_fit=True, min_size=16, wrap=False),
        pill_button("FriendsLogin", "Log in with Facebook", rect("center", (0, -40), (520, 84)), SOCIAL_BLUE,
                    "ui:icon-like", size=32, handler=PAGE)])


def request_panel():
    content = obj("Content", [rect(None, (0, 0), (0, 0), pivot=(0.5, 1), amin=(0, 1), amax=(1, 1))])
    scroll = obj("FriendsList", [rect("center", (0, -70), (ROW_WIDTH + 40, 360)), image("ui:rounded", LIST),
                                 {"type": "RectMask"},
                                 {"type": "ScrollRect", "content": "./Content", "horizontal": False},
                                 {"type": "FacebookFriendsHandler", "ScrollView": ".", "Content": "./Content",
                                  "ItemTemplate": "prefabs/ui/UserItem.json", "spacing": 10}], [content])
    return obj("FriendsRequestPanel", [rect("stretch")], [
        check_box("SelectAll", rect("top-left", (60, -96), (50, 50), pivot=(0, 1))),
        label("SelectAllText", "Select All", rect("top-left", (124, -96), (260, 50), pivot=(0, 1)), size=28,
              align="MiddleLeft", best_fit=True, min_size=14, wrap=False),
        pill_button("AskSelected", "Ask Selected", rect("top-right", (-260, -90), (250, 62), pivot=(1, 1)), ORANGE,
                    size=28, group="friends-actions", handler=PAGE),
        pill_button("FriendsSignOut", "Sign Out", rect("top-right", (-40, -90), (200, 62), pivot=(1, 1)), RED, size=28,
                    group="friends-actions", handler=PAGE),
        scroll,
        dynamic_text("FriendsStatus", "", rect("center", (0, -70), (800, 60)), size=30, color=[0.85, 0.9, 1, 1],
                     best_fit=True, min_size=14, wrap=False)], active=False)


def friends_page():
    box = panel("Box", rect("center", (0, -40), (1000, 580)), PANEL_LIGHT, [
        label("Title", "Friends", rect("top", (0, -20), (700, 64), pivot=(0.5, 1)), size=44, color=YELLOW, outline=2.5,
              best_fit=True, wrap=False),
        button("FriendsClose", rect("top-left", (16, -16), (72, 72), pivot=(0, 1)), "ui:circle", RED,
               [icon("Icon", "ui:icon-close", rect("stretch", size_delta=(-38, -38)))], handler=PAGE),
        login_panel(), request_panel()])
    comps = [{"type": "FacebookRequestFriendsHandler", "m_FacebookLoginButton": "./Box/FriendsLoginPanel",
              "m_FacebookRequestButton": "./Box/FriendsRequestPanel", "SelectAll": "./Box/FriendsRequestPanel/SelectAll",
              "AskSelectedButton": "./Box/FriendsRequestPanel/AskSelected",
              "txt_Status": "./Box/FriendsRequestPanel/FriendsStatus"}]
    return {"name": "FriendsPage", "components": [rect("stretch")] + comps, "children": [blocker(), box],
            "active": False}


def friends_button():
    """The main menu's way in, in its top-left corner: wired to the friends screen, which opens itself."""
    return pill_button("Friends", "Friends", rect("top-left", (24, -24), (220, 80), pivot=(0, 1)), SOCIAL_BLUE,
                       "ui:icon-like", size=30, handler=PAGE)


PROFILE = "MenuCanvas/MainMenu/PlayerProfile"


def player_profile():
    """The player on the main menu, right of the friends button: the picture (the truck icon
    until one comes) and the name, shown once a login reported a name; the share button under the
    friends button is apart from it."""
    picture = obj("Picture", [rect("left", (10, 0), (60, 60), pivot=(0, 0.5)), image("ui:circle", BLUE)], [
        icon("PlayerDefaultPicture", "ui:icon-truck", rect("stretch", size_delta=(-18, -18))),
        obj("PlayerPhoto", [rect("stretch", size_delta=(-6, -6)), {"type": "RawImage", "raycastTarget": False}],
            active=False)])
    name = dynamic_text("PlayerName", "", rect("left", (82, 0), (236, 56), pivot=(0, 0.5)), size=28, align="MiddleLeft",
                        outline=1.5, best_fit=True, min_size=14, wrap=False)
    card = obj("PlayerCard", [rect("stretch"), image("ui:pill", [0.08, 0.1, 0.16, 0.72])], [picture, name], active=False)
    comps = [rect("top-left", (260, -24), (330, 80), pivot=(0, 1)),
             {"type": "PlayerProfileView", "Card": "./PlayerCard", "Name": "./PlayerCard/PlayerName",
              "Picture": "./PlayerCard/Picture/PlayerPhoto", "DefaultPicture": "./PlayerCard/Picture/PlayerDefaultPicture"}]
    return obj("PlayerProfile", comps, [card])


def share_button():
    """Under the friends button: shares the game's link; it needs no login (the share page asks
    for one itself). Reports to the profile card."""
    return pill_button("ShareGame", "Share", rect("top-left", (24, -118), (220, 70), pivot=(0, 1)), SOCIAL_BLUE,
                       "ui:icon-share", size=28, handler=PROFILE)
