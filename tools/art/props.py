"""What stands in the world. Each stands on its origin and faces +Z."""
import math
import random

from palette import *
from rig import Model
from shapes import ball, bent_rod, box, cone, cylinder, hoop, join, lathe, lump, plate, polygon, rod


def roof(width, depth, rise, color):
    """Its ridge runs along X. The rows of tiles overlap."""
    rows = 4
    return join(
        box(
            width - row * 0.04,
            rise * (1 - row / rows),
            depth * (1 - row / rows) + 0.22,
            shade(color, 1 + row % 2 * 0.1),
            top=(1, 0),
        ).at(y=rise * row / rows)
        for row in range(rows)
    )


def house(width, depth, height, tiles):
    def on_long_walls(shape):
        return shape.at(z=depth / 2).around(2)

    def on_gables(shape):
        return shape.at(z=width / 2).around(2).turned(y=90)

    def windows(shape):
        sill_heights = [1.3, 3.6] if height > 4 else [1.3]
        return join(on_long_walls(shape.at(width * 0.3, y).paired()) + on_gables(shape.at(y=y)) for y in sill_heights)

    beam_heights = [0.5, 2.8, height - 0.2] if height > 4 else [0.5, height - 0.2]
    timber = on_long_walls(box(0.28, height, 0.28, DARK_WOOD).at(width / 2).paired()) + join(
        box(width + 0.12, 0.2, depth + 0.12, DARK_WOOD).at(y=y) for y in beam_heights
    )
    door = (
        box(1.4, 2.3, 0.16, DARK_WOOD)
        + box(1.1, 2.1, 0.24, WOOD)
        + ball(0.06, GOLD, 5, 3).at(0.35, 1.1, 0.15)
        + box(1.8, 0.16, 1.1, STONE)
    ).at(z=depth / 2 + 0.1)
    frame = (
        box(1.06, 1.06, 0.1, DARK_WOOD).at(y=-0.1)
        + box(0.06, 0.9, 0.18, DARK_WOOD)
        + box(0.9, 0.06, 0.18, DARK_WOOD).at(y=0.4)
    )
    top = (
        roof(width + 0.9, depth + 0.9, depth * 0.52, tiles)
        + box(width + 0.94, depth * 0.42, depth * 0.86, PLASTER, top=(1, 0)).at(y=0.04)
        + box(0.7, depth * 0.52 + 0.5, 0.7, STONE, 0.85).at(width * 0.27, 0, -depth * 0.2)
    )
    walls = box(width + 0.2, 1.5, depth + 0.2, STONE).at(y=-1) + box(width, height, depth, PLASTER)
    return Model(
        walls + timber + door + windows(frame) + top.at(y=height),
        glow=windows(box(0.86, 0.86, 0.14, mix(YELLOW, ORANGE, 0.25))),
    )


def oak(leaves, seed):
    crowns = [(1.7, 0, 3.9, 0), (1.15, 1.15, 3.1, 0.4), (1.2, -1, 3.3, -0.5)]
    return lathe([(0.45, -0.4), (0.27, 0.5), (0.2, 3)], DARK_WOOD, 5) + join(
        lump(radius, shade(leaves, 1 - i * 0.06), seed + i).at(*position)
        for i, (radius, *position) in enumerate(crowns)
    )


def pine():
    return cylinder(0.22, 1.8, DARK_WOOD, 5).at(y=-0.4) + join(
        cone(1.8 - i * 0.42, 2.5 - i * 0.15, shade(PINE, 1 + i * 0.09), 7).turned(y=i * 25).at(y=1.1 + i * 1.35)
        for i in range(3)
    )


def birch():
    scars = join(box(0.16, 0.06, 0.1, CHARCOAL).at(0, 0.4 + i * 0.35, 0.11).turned(y=i * 140) for i in range(6))
    crowns = [(0.95, 0, 3.4, 0), (0.65, 0.5, 2.6, 0.2), (0.6, -0.45, 2.8, -0.2)]
    return (
        lathe([(0.2, -0.3), (0.12, 3)], SNOW, 6)
        + scars
        + join(lump(radius, mix(MEADOW, YELLOW, 0.3), i).at(*position) for i, (radius, *position) in enumerate(crowns))
    )


def paving():
    """Rings of flagstones, 8 m in radius and all but level with the ground."""
    dice = random.Random(3)

    def flagstone(inner, start, end):
        gap = 0.04 / inner
        outline = [(inner, start + gap), (inner + 0.72, start + gap), (inner + 0.72, end - gap), (inner, end - gap)]
        color = shade(mix(STONE, SAND, dice.uniform(0.25, 0.6)), dice.uniform(0.97, 1.07))
        return polygon([(radius * math.sin(angle), 0.03, radius * math.cos(angle)) for radius, angle in outline], color)

    def ring(inner):
        count, turn = round(inner * 5) + 4, dice.random()
        arc = math.tau / count
        return join(flagstone(inner, turn + arc * i, turn + arc * (i + 1)) for i in range(count))

    bed = cylinder(8.15, 0.1, mix(DARK_STONE, DIRT, 0.5), 48).at(y=-0.085)
    return bed + cylinder(0.72, 0.03, STONE) + join(ring(0.8 * i) for i in range(1, 10))


def quest_mark(stroke, color):
    return Model(glow=bent_rod([(x, y, 0) for x, y in stroke], 0.065, color) + ball(0.085, color, 6, 3))


def dead_tree():
    return rod((0, -0.3, 0), (0.2, 3.4, 0), 0.32, CHARCOAL, 0.06) + join(
        rod((0.1, y, 0), (1.2, y + 1.1, 0), 0.11, CHARCOAL, 0.01, 4).turned(y=y * 260) for y in (1.3, 1.8, 2.3)
    )


def rock(color, seed=0):
    return lump(0.95, color, seed).rough(0.07).scaled(1, 0.75, 0.9).at(y=0.3)


def shards(color):
    return join(
        lathe([(0.14, 0), (0.2, 0.9), (0, 1.25)], shade(color, light), 5).scaled(size).turned(tilt, turn)
        for size, tilt, turn, light in ((1.3, 4, 0, 1), (0.85, 32, 70, 0.8), (0.7, 38, 200, 0.68), (0.55, 45, 300, 0.9))
    )


def tuft(color):
    return join(
        cone(0.05, 0.3 + i % 2 * 0.14, shade(color, 1 + i % 3 * 0.06), 3).turned(18).at(z=0.08).turned(y=i * 90)
        for i in range(4)
    )


def flowers(color):
    return tuft(LEAF) + join(ball(0.07, color, 4, 2).at(0, 0.34 + i * 0.05, 0.17).turned(y=i * 120) for i in range(3))


def barrel():
    return lathe([(0.33, 0), (0.42, 0.3), (0.42, 0.65), (0.33, 0.95)], WOOD) + join(
        cylinder(0.425, 0.06, CHARCOAL).at(y=y) for y in (0.22, 0.67)
    )


def crate():
    frame = box(0.12, 0.82, 0.12, WOOD).at(0.36, 0, 0.36) + join(
        box(0.8, 0.11, 0.11, WOOD).at(0, y, 0.36) for y in (0, 0.7)
    )
    return box(0.76, 0.78, 0.76, PALE_WOOD) + frame.around(4)


def chest():
    def band(width, color, extra):
        return box(width, 0.42, 0.62 + extra, color) + box(
            width, 0.22 + extra, 0.62 + extra, shade(color, 1.08), (1, 0.55)
        ).at(y=0.44)

    return band(1, WOOD, 0) + band(0.1, IRON, 0.03).at(0.36).paired() + box(0.14, 0.18, 0.05, GOLD).at(0, 0.33, 0.32)


def table(width, color):
    return box(width, 0.12, 0.9, color).at(y=0.8) + box(0.12, 0.8, 0.12, DARK_WOOD).at(
        width / 2 - 0.15, 0, 0.32
    ).paired().around(2)


def stall(cloth):
    awning = (
        join(box(0.4, 0.05, 2.1, cloth if i % 2 else SNOW).at(i * 0.4 - 1.2) for i in range(7)).turned(12).at(y=2.45)
    )
    posts = (box(0.1, 2.3, 0.1, DARK_WOOD).at(1.25, 0, 0.8) + box(0.1, 2.6, 0.1, DARK_WOOD).at(1.25, 0, -0.8)).paired()
    goods = join(
        ball(0.12, (RED, GREEN, ORANGE)[i // 3], 5, 3).at(i * 0.24 - 0.96, 1.02, 0.5 + i % 2 * 0.2) for i in range(9)
    )
    return awning + posts + table(2.5, WOOD).at(z=0.5) + goods


def well():
    wall = join(box(0.66, 0.85, 0.28, shade(STONE, 1 - i % 2 * 0.1)).at(z=0.88).turned(y=i * 36) for i in range(10))
    return (
        wall
        + cylinder(0.85, 0.5, BLUE, 10)
        + box(0.16, 2.3, 0.16, DARK_WOOD).at(0.95).paired()
        + roof(2.5, 1.7, 0.75, BRICK).at(y=2.2)
        + rod((-1, 1.7, 0), (1, 1.7, 0), 0.07, WOOD)
        + rod((0, 1.7, 0), (0, 1.25, 0), 0.015, STRAW)
        + lathe([(0.12, 1), (0.16, 1.26)], PALE_WOOD)
    )


def lamp():
    post = box(0.3, 0.3, 0.3, STONE) + box(0.11, 2.5, 0.11, CHARCOAL) + cone(0.3, 0.22, CHARCOAL, 4).at(y=2.85)
    return Model(post, glow=box(0.2, 0.36, 0.2, YELLOW, 1.4).at(y=2.5))


def flame(size):
    return (
        lathe([(0.16, 0), (0.24, 0.16), (0, 0.7)], ORANGE, 5) + cone(0.11, 0.4, YELLOW, 4).at(0, 0.02, 0.17).around(3)
    ).scaled(size)


def camp_fire():
    return rock(STONE).scaled(0.19).at(z=0.58).around(8) + rod((0, 0.05, 0.42), (0, 0.35, 0), 0.07, DARK_WOOD).around(5)


def anvil():
    return (
        cylinder(0.36, 0.5, DARK_WOOD)
        + box(0.45, 0.2, 0.3, CHARCOAL, 0.5).at(y=0.5)
        + box(0.5, 0.16, 0.22, IRON, 1.25).at(y=0.7)
        + rod((0.28, 0.79, 0), (0.6, 0.83, 0), 0.08, IRON, 0)
    )


def furnace():
    return Model(
        lathe([(0.85, 0), (0.85, 0.9), (0.4, 1.6), (0.32, 2.4)], DARK_STONE)
        + box(0.9, 0.85, 0.4, STONE, 0.8).at(z=0.7),
        glow=box(0.55, 0.45, 0.1, ORANGE, 0.75).at(0, 0.18, 0.86),
    )


def portal():
    arch = join(
        box(0.7, 0.66, 0.7, shade(STONE, 1 - i % 2 * 0.14), (1.3, 1)).at(y=1.65).turned(z=i * 24) for i in range(-5, 6)
    ).at(y=1.6)
    swirl = join(
        cylinder(1.7 - i * 0.4, 0.04 + i * 0.04, mix(PURPLE, mix(VIOLET, SNOW, 0.5), i / 3), 12).at(y=-0.02 - i * 0.02)
        for i in range(4)
    )
    return Model(
        arch + box(1, 0.9, 1, DARK_STONE, 0.85).at(1.7).paired() + cylinder(2.7, 0.6, STONE, 12).at(y=-0.48),
        glow=swirl.turned(90).at(y=1.6),
    )


def shrine():
    return Model(
        cylinder(1.1, 0.2, STONE) + lathe([(0.55, 0.2), (0.3, 0.5), (0.28, 1.1), (0.5, 1.3)], PLASTER),
        glow=ball(0.3, SKY, 4, 2).scaled(1, 1.6, 1).at(y=1.95),
    )


def planks(width, height):
    count = round(width / 0.37)
    return join(
        box(width / count, height, 0.14, shade(WOOD, 1 + i % 3 * 0.06)).at((i + 0.5) * width / count - width / 2)
        for i in range(count)
    )


def wall_frame():
    """Building pieces fit a grid of 3 m."""
    return box(0.22, 3, 0.24, DARK_WOOD).at(1.39).paired() + box(3, 0.2, 0.22, DARK_WOOD).at(y=2.79)


def cart():
    wheel = (
        hoop(0.5, 0.06, DARK_WOOD)
        + join(rod((0, -0.5, 0), (0, 0.5, 0), 0.03, PALE_WOOD).turned(z=i * 60) for i in range(3))
    ).turned(y=90)
    sides = box(0.08, 0.4, 2.6, WOOD).at(0.62, 0.7).paired() + box(1.3, 0.4, 0.08, WOOD).at(0, 0.7, 1.3).around(2)
    benches = join(
        (box(1.2, 0.1, 0.45, RED).at(y=1.05) + box(1.2, 0.45, 0.07, DARK_WOOD).at(0, 1.1, -0.24)).at(z=z)
        for z in (0.3, -0.85)
    )
    return Model(
        box(1.3, 0.12, 2.6, DARK_WOOD).at(y=0.6)
        + sides
        + benches
        + wheel.at(0.78, 0.55, 0.85).paired().around(2)
        + cylinder(0.2, 0.25, COPPER).at(0, 1, 1.3),
        glow=shards(SKY).scaled(0.35).at(0, 1.2, 1.3),
    )


def models():
    fence = box(0.14, 1.25, 0.14, DARK_WOOD, 0.8).at(1.2, -0.2).paired() + join(
        box(2.4, 0.11, 0.06, WOOD).at(y=y) for y in (0.35, 0.75)
    )
    sign = box(0.12, 2, 0.12, DARK_WOOD) + plate(
        [(-0.4, 0), (0.45, 0), (0.65, 0.15), (0.45, 0.3), (-0.4, 0.3)], 0.16, PALE_WOOD
    ).at(y=1.55)
    bush = lump(0.66, LEAF).scaled(1.1, 0.8, 1).at(y=0.35)
    hook = [(0, 0.18), (0, 0.3), (0.15, 0.42), (0.15, 0.55), (0, 0.64), (-0.15, 0.54)]
    return {
        "cottage": house(6, 4.6, 3, STRAW),
        "house": house(7, 5, 3.2, BRICK),
        "hall": house(9, 6, 5.2, SLATE),
        "oak": oak(LEAF, 0),
        "maple": oak(mix(ORANGE, STRAW, 0.4), 5),
        "pine": pine(),
        "birch": birch(),
        "pondwort": flowers(SKY).scaled(2),
        "paving": paving(),
        "quest-new": quest_mark([(0, 0.18), (0, 0.64)], YELLOW),
        "quest-ongoing": quest_mark(hook, STEEL),
        "quest-done": quest_mark(hook, YELLOW),
        "dead-tree": dead_tree(),
        "bush": bush,
        "berry-bush": bush
        + join(
            ball(0.08, RED, 4, 2).at(0, 0.35 + i % 3 * 0.13, 0.64 - i % 3 * 0.03).turned(y=i * 40) for i in range(9)
        ),
        "grass": tuft(MEADOW),
        "flowers": flowers(YELLOW),
        "poppies": flowers(RED),
        "rock": rock(STONE),
        "dark-rock": rock(DARK_STONE, 3),
        "crystals": Model(glow=shards(VIOLET)),
        "ore-vein": rock(DARK_STONE, 7)
        + join(
            ball(0.2, COPPER, 4, 2).at(0, 0.45 + i % 2 * 0.3, 0.72 - i % 2 * 0.25).turned(y=i * 52) for i in range(7)
        ),
        "pillar": box(1.2, 0.8, 1.2, DARK_STONE).at(y=-0.4)
        + lathe([(0.45, 0.4), (0.4, 3)], STONE).rough(0.06)
        + box(1, 0.3, 1, DARK_STONE).turned(6).at(y=2.95),
        "tent": box(3, 2.1, 3, LEATHER, (0, 1))
        + plate([(-0.6, 0), (0.6, 0), (0, 1.5)], 0.04, INK).at(z=1.5)
        + rod((0, 2.1, -1.7), (0, 2.1, 1.7), 0.05, DARK_WOOD),
        "fence": fence,
        "signpost": sign,
        "barrel": barrel(),
        "crate": crate(),
        "chest": chest(),
        "well": well(),
        "lamp": lamp(),
        "stall": stall(RED),
        "blue-stall": stall(BLUE),
        "anvil": anvil(),
        "furnace": furnace(),
        "portal": portal(),
        "shrine": shrine(),
        "camp-fire": camp_fire(),
        "flame": Model(glow=flame(1)),
        "cart": cart(),
        "workbench": table(1.8, PALE_WOOD)
        + box(0.25, 0.2, 0.2, IRON).at(0.65, 0.92, 0.3)
        + box(0.8, 0.05, 0.2, WOOD).turned(y=20).at(-0.2, 0.92),
        "foundation": box(2.9, 1.2, 2.9, STONE).at(y=-0.85) + planks(3, 3).at(y=-1.5).turned(90).at(y=0.4),
        "wall": wall_frame() + planks(2.6, 2.8),
        "doorway": wall_frame() + planks(0.7, 2.8).at(0.95).paired() + planks(1.2, 0.6).at(y=2.2),
        # Hinged at the origin.
        "door": (planks(1.2, 2.2) + join(box(1.1, 0.1, 0.18, IRON).at(y=y) for y in (0.4, 1.7))).at(0.6),
        "roof": roof(3.3, 3.3, 1.3, STRAW),
    }
