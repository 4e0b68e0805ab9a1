"""3D pieces of the menu: the trucks from content/trucks/trucks.json, built from unit meshes, and
the truck yard behind the pages. Units are metres; +Z is the truck's front."""

from ui import mesh, group

GLASS = [0.12, 0.18, 0.26, 1]
TYRE = [0.09, 0.09, 0.1, 1]
RIM = [0.72, 0.74, 0.78, 1]
CHROME = [0.8, 0.82, 0.86, 1]
LAMP = [1.0, 0.95, 0.75, 1]


def wheel(name, x, z, radius):
    return mesh(name, "wheel", (x, radius, z), (0.45, radius * 2, radius * 2), TYRE, children=[
        mesh("Rim", "wheel", (0.08 if x > 0 else -0.08, 0, 0), (0.6, 0.55, 0.55), RIM)])


def truck(index, t):
    """One rig: tractor (cab, hood, tank, stacks) and its trailer, centred on the turntable."""
    r = t.get("wheelRadius", 0.5)
    track = t.get("track", 2.0)
    wheelbase = t.get("wheelbase", 3.8)
    axles = t.get("rearAxles", 1)
    trailer = t.get("trailer", {"length": 8, "color": "#ECF0F1"})
    tl = trailer["length"]
    cab, body = t["cabColor"], t["bodyColor"]
    half = track / 2 + 0.1
    # Tractor along z from front_z backwards; trailer behind with a small gap.
    front_z = (wheelbase + 1.6 + tl) / 2
    front_axle = front_z - 1.0
    rear_axle = front_axle - wheelbase
    frame_y = r + 0.25
    parts = [
        mesh("Frame", "box", (0, frame_y, front_z - (wheelbase + 1.8) / 2), (track * 0.8, 0.3, wheelbase + 1.8), body),
        mesh("Cab", "box", (0, frame_y + 1.35, front_z - 1.05), (track + 0.3, 2.3, 1.9), cab),
        mesh("Sleeper", "box", (0, frame_y + 1.15, front_z - 2.35), (track + 0.2, 1.9, 0.8), cab),
        mesh("Roof", "box", (0, frame_y + 2.62, front_z - 1.35), (track + 0.2, 0.24, 2.3), body),
        mesh("Windshield", "box", (0, frame_y + 1.85, front_z - 0.09), (track + 0.05, 0.9, 0.05), GLASS),
        mesh("WindowL", "box", (-(track + 0.3) / 2 - 0.01, frame_y + 1.85, front_z - 0.8), (0.04, 0.8, 0.9), GLASS),
        mesh("WindowR", "box", ((track + 0.3) / 2 + 0.01, frame_y + 1.85, front_z - 0.8), (0.04, 0.8, 0.9), GLASS),
        mesh("Grille", "box", (0, frame_y + 0.55, front_z - 0.07), (track * 0.75, 0.7, 0.08), CHROME),
        mesh("Bumper", "box", (0, frame_y - 0.05, front_z + 0.05), (track + 0.3, 0.35, 0.25), body),
        mesh("LampL", "box", (-track / 2 + 0.05, frame_y + 0.35, front_z - 0.02), (0.35, 0.2, 0.06), LAMP, unlit=True),
        mesh("LampR", "box", (track / 2 - 0.05, frame_y + 0.35, front_z - 0.02), (0.35, 0.2, 0.06), LAMP, unlit=True),
        mesh("Tank", "cylinder", (-half - 0.1, frame_y, front_axle - 1.6), (0.55, 1.3, 0.55), CHROME, rotation=(90, 0, 0)),
        mesh("StackL", "cylinder", (-(track + 0.3) / 2 + 0.05, frame_y + 2.1, front_z - 2.85), (0.16, 2.6, 0.16), CHROME),
        mesh("StackR", "cylinder", ((track + 0.3) / 2 - 0.05, frame_y + 2.1, front_z - 2.85), (0.16, 2.6, 0.16), CHROME),
        wheel("WheelFL", -half, front_axle, r),
        wheel("WheelFR", half, front_axle, r),
    ]
    for a in range(axles):
        z = rear_axle - a * (2 * r + 0.25)
        parts += [wheel(f"WheelRL{a}", -half, z, r), wheel(f"WheelRR{a}", half, z, r)]
    # Trailer: a box van on its own axles, coupled just over the tractor's rear axle.
    trailer_front = rear_axle + 0.6
    trailer_mid = trailer_front - tl / 2
    trailer_y = frame_y + 0.45 + 1.35
    parts.append(mesh("Trailer", "box", (0, trailer_y, trailer_mid), (track + 0.45, 2.7, tl), trailer["color"]))
    parts.append(mesh("TrailerStripe", "box", (0, trailer_y - 0.9, trailer_mid), (track + 0.5, 0.25, tl - 0.2), cab))
    for a in range(2):
        z = trailer_front - tl + 1.2 + a * (2 * r + 0.25)
        parts += [wheel(f"TrailerWheelL{a}", -half, z, r), wheel(f"TrailerWheelR{a}", half, z, r)]
    return group(f"Truck{index + 1}", children=parts, active=index == 0)


def tree(name, x, z, h=7.0):
    return group(name, (x, 0, z), children=[
        mesh("Trunk", "cylinder", (0, h * 0.2, 0), (0.5, h * 0.4, 0.5), "#6D4C41"),
        mesh("Crown", "cone", (0, h * 0.62, 0), (3.4, h * 0.72, 3.4), "#2E7D32"),
    ])


def container(name, x, y, z, color, yaw=0):
    return mesh(name, "box", (x, y + 1.3, z), (2.5, 2.6, 6.1), color, rotation=(0, yaw, 0), children=[
        mesh("Ribs", "box", (0, 0, 0), (1.02, 0.9, 0.98), [c * 0.85 for c in hex_rgb(color)] + [1])])


def hex_rgb(h):
    return [int(h[i:i + 2], 16) / 255 for i in (1, 3, 5)]


def backdrop():
    """The yard: grass to the horizon, a concrete apron with a row of parking bays, a warehouse and
    an office at the back, stacked containers on both sides and trees around."""
    parts = [
        mesh("Ground", "plane", (0, 0, 200), (3000, 1, 3000), "#7CB342", texture="builtin:grass", tiling=(300, 300),
             castShadows=False),
        mesh("Apron", "box", (0, 0.02, 36), (110, 0.04, 76), "#B0B4B8", texture="builtin:concrete", tiling=(11, 8),
             castShadows=False),
        mesh("Warehouse", "box", (-36, 8, 82), (44, 16, 18), "#90A4AE", children=[
            mesh("Roof", "box", (0, 0.52, 0), (1.04, 0.06, 1.08), "#546E7A"),
            mesh("DoorA", "box", (-0.28, -0.2, -0.501), (0.16, 0.55, 0.01), "#37474F"),
            mesh("DoorB", "box", (0.0, -0.2, -0.501), (0.16, 0.55, 0.01), "#37474F"),
            mesh("DoorC", "box", (0.28, -0.2, -0.501), (0.16, 0.55, 0.01), "#37474F"),
            mesh("Sign", "box", (0, 0.3, -0.502), (0.5, 0.14, 0.01), "#FF8C1A", unlit=True)]),
        mesh("Office", "box", (34, 6, 84), (24, 12, 14), "#ECEFF1", children=[
            mesh("Windows", "box", (0, 0.12, -0.502), (0.85, 0.3, 0.01), "#81D4FA"),
            mesh("Roof", "box", (0, 0.53, 0), (1.04, 0.06, 1.06), "#B71C1C")]),
    ]
    colours = ["#C0392B", "#2980B9", "#27AE60", "#F39C12", "#8E44AD", "#16A085"]
    for i in range(6):
        parts.append(container(f"Container{i}", 30 + (i % 3) * 3.2, (i // 3) * 2.6, 34, colours[i]))
    for i in range(4):
        parts.append(container(f"ContainerW{i}", -30 - (i % 2) * 3.2, (i // 2) * 2.6, 30, colours[(i + 2) % 6], yaw=5))
    for i, x in enumerate(range(-24, 25, 8)):
        parts.append(mesh(f"Bay{i}", "box", (x, 0.05, 56), (0.3, 0.02, 11), WHITE_LINE, castShadows=False))
    trees = [(-70, 70), (-60, 104), (-76, 40), (66, 100), (72, 56), (54, 116), (-14, 112), (12, 116), (80, 24),
             (-82, 14), (-38, 116), (36, 112), (-100, 90), (100, 80)]
    for i, (x, z) in enumerate(trees):
        parts.append(tree(f"Tree{i}", x, z, 9 + (i % 3) * 1.5))
    return group("Yard", children=parts)


WHITE_LINE = [0.95, 0.95, 0.95, 1]
