"""Small builders for scene-file objects: UI elements, 3D meshes and the texts they show.

Every static label made with `label` follows the language (a UITextObserver whose key is the
English text); `keys` collects those keys so the language table can be checked against them.
"""

PANEL = [0.09, 0.11, 0.17, 0.9]
PANEL_LIGHT = [0.17, 0.2, 0.29, 0.96]
DIM = [0.02, 0.03, 0.06, 0.78]
ORANGE = "#FF8C1A"
YELLOW = "#FFD23F"
GREEN = "#27AE60"
BLUE = "#2E86DE"
RED = "#E74C3C"
PURPLE = "#8E44AD"
WHITE = [1, 1, 1, 1]
DARK_TEXT = "#1B2330"

keys = []


def key(text):
    if text not in keys:
        keys.append(text)
    return text


def rect(anchor=None, pos=(0, 0), size=None, pivot=None, amin=None, amax=None, size_delta=None):
    c = {"type": "RectTransform"}
    if anchor:
        c["anchor"] = anchor
    if amin is not None:
        c["anchorMin"] = list(amin)
    if amax is not None:
        c["anchorMax"] = list(amax)
    if pivot is not None:
        c["pivot"] = list(pivot)
    if size is not None:
        c["size"] = list(size)
    if size_delta is not None:
        c["sizeDelta"] = list(size_delta)
    if tuple(pos) != (0, 0):
        c["anchoredPosition"] = list(pos)
    return c


def image(sprite="ui:rounded", color=WHITE, sliced=None, raycast=False, **extra):
    c = {"type": "Image", "sprite": sprite, "color": color}
    if sliced is None:
        sliced = sprite in ("ui:rounded", "ui:rounded-small", "ui:pill")
    if sliced:
        c["imageType"] = "sliced"
    if not raycast:
        c["raycastTarget"] = False
    c.update(extra)
    return c


def obj(name, components=None, children=None, active=True, **extra):
    o = {"name": name, "components": components or []}
    if children:
        o["children"] = children
    if not active:
        o["active"] = False
    o.update(extra)
    return o


def text_component(text, size=30, color=WHITE, align="MiddleCenter", font=None, outline=0, best_fit=False, min_size=12,
                   wrap=True, line_spacing=None, group=None):
    """A text; texts of one `group` (a row of buttons) are shown at one size, the smallest that
    fits them all."""
    c = {"type": "Text", "text": text, "fontSize": size, "color": color, "alignment": align}
    if group:
        c["fitGroup"] = group
    if line_spacing:
        c["lineSpacing"] = line_spacing
    if font:
        c["font"] = font
    if outline:
        c["outlineWidth"] = outline
        c["outlineColor"] = [0, 0, 0, 0.55]
    if best_fit:
        c["bestFit"] = True
        c["minSize"] = min_size
    if not wrap:
        c["wrap"] = False
    return c


def label(name, text, rt, translate=True, **kw):
    """A text element; with `translate` it follows the language."""
    comps = [rt, text_component(text, **kw)]
    if translate:
        comps.append({"type": "UITextObserver", "key": key(text)})
    return obj(name, comps)


def dynamic_text(name, text, rt, **kw):
    """A text that code writes (not an observer)."""
    return obj(name, [rt, text_component(text, **kw)])


def icon(name, sprite, rt, color=WHITE):
    return obj(name, [rt, image(sprite, color, sliced=False)])


def button(name, rt, sprite="ui:pill", color=GREEN, children=None, bounce=True, active=True, extra=None, **kw):
    comps = [rt, image(sprite, color, raycast=True), {"type": "Button", **kw}]
    if bounce:
        comps.append({"type": "ButtonClickAnimation"})
    if extra:
        comps.extend(extra)
    return obj(name, comps, children, active=active)


# A pill's label keeps this far from the pill's ends, and as far again from its icon.
PILL_MARGIN = 16
PILL_ICON = 46
PILL_ICON_LEFT = 18


def pill_label_rect(has_icon):
    """The label's room in a pill: from past the icon (or the left margin) to the right margin."""
    left = PILL_ICON_LEFT + PILL_ICON + PILL_MARGIN if has_icon else PILL_MARGIN
    return rect("stretch", ((left - PILL_MARGIN) / 2, 0), size_delta=(-left - PILL_MARGIN, -8))


def pill_button(name, text, rt, color=GREEN, icon_sprite=None, size=34, translate=True, active=True, extra=None, group=None,
                **kw):
    """A rounded button with an optional icon on its left and a label."""
    children = []
    if icon_sprite:
        children.append(icon("Icon", icon_sprite, rect("left", (PILL_ICON_LEFT, 0), (PILL_ICON, PILL_ICON), pivot=(0, 0.5))))
    children.append(label("Label", text, pill_label_rect(bool(icon_sprite)), translate=translate, size=size, outline=1.5,
                          best_fit=True, min_size=14, wrap=False, group=group))
    return button(name, rt, "ui:pill", color, children, active=active, extra=extra, **kw)


def round_button(name, sprite, rt, color=BLUE, caption=None, caption_size=20, active=True, extra=None, caption_width=150,
                 group=None):
    """A circular icon button with an optional caption just under it."""
    children = [icon("Icon", sprite, rect("stretch", size_delta=(-38, -38)))]
    if caption:
        children.append(label("Caption", caption, rect("bottom", (0, -6), (caption_width, 28), pivot=(0.5, 1)),
                              size=caption_size, outline=2, best_fit=True, min_size=12, wrap=False, group=group))
    return button(name, rt, "ui:circle", color, children, active=active, extra=extra)


def panel(name, rt, color=PANEL, children=None, sprite="ui:rounded", raycast=False, extra=None):
    comps = [rt, image(sprite, color, raycast=raycast)]
    if extra:
        comps.extend(extra)
    return obj(name, comps, children)


def blocker(name="Dim"):
    """A full-screen dark sheet that takes presses, so nothing under a popup reacts."""
    return obj(name, [rect("stretch"), image("ui:white", DIM, sliced=False, raycast=True)])


# ---- 3D ----

def mesh(name, shape, position, scale, color, rotation=None, texture=None, tiling=None, children=None, **extra):
    c = {"type": "MeshRenderer", "mesh": shape, "color": color}
    if texture:
        c["texture"] = texture
    if tiling:
        c["tiling"] = list(tiling)
    c.update(extra)
    o = {"name": name, "position": list(position), "scale": list(scale), "components": [c]}
    if rotation:
        o["rotation"] = list(rotation)
    if children:
        o["children"] = children
    return o


def group(name, position=(0, 0, 0), rotation=None, scale=None, children=None, components=None, active=True):
    o = {"name": name, "position": list(position), "components": components or []}
    if rotation:
        o["rotation"] = list(rotation)
    if scale:
        o["scale"] = list(scale)
    if children:
        o["children"] = children
    if not active:
        o["active"] = False
    return o
