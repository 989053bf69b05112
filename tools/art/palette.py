"""The colours that all of the starter game's art is made of, as sRGB triples in 0..1."""


def rgb(text):
    return tuple(int(text[i : i + 2], 16) / 255 for i in (1, 3, 5))


def mix(first, second, amount):
    amount = min(max(amount, 0), 1)
    return tuple(a + (b - a) * amount for a, b in zip(first, second))


def shade(color, factor):
    return tuple(min(channel * factor, 1) for channel in color)


def to_hex(color):
    return "#" + "".join(f"{round(channel * 255):02x}" for channel in color)


SKIN, TAN, GOBLIN = rgb("#f0c29a"), rgb("#c98f62"), rgb("#8fb255")
INK, CHARCOAL, SNOW, BONE = rgb("#23202b"), rgb("#45424f"), rgb("#f4f1ea"), rgb("#e6dabb")
WOOD, DARK_WOOD, PALE_WOOD = rgb("#9a6a3f"), rgb("#64432b"), rgb("#cfa56b")
LEATHER, STRAW, PLASTER = rgb("#84532f"), rgb("#dcb95c"), rgb("#efe0c0")
STEEL, IRON, GOLD, COPPER = rgb("#ccd5de"), rgb("#7f8894"), rgb("#f2c14b"), rgb("#cf7c48")
STONE, DARK_STONE, SLATE = rgb("#a09d98"), rgb("#6e6c72"), rgb("#56657f")
GRASS, MEADOW, LEAF, PINE = rgb("#74ab4e"), rgb("#93bd5a"), rgb("#5a9c48"), rgb("#367552")
DIRT, SAND, ASH = rgb("#bb9766"), rgb("#dcc993"), rgb("#5f566b")
RED, BRICK, ORANGE, YELLOW = rgb("#cf463f"), rgb("#b5573e"), rgb("#f08c35"), rgb("#ffdd66")
GREEN, TEAL, BLUE, SKY = rgb("#56b85f"), rgb("#3ea5a0"), rgb("#3f6fc4"), rgb("#8fd6f5")
PURPLE, VIOLET, PINK = rgb("#6a4aa8"), rgb("#b483f2"), rgb("#f29bb5")
