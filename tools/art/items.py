"""What can be held, worn, thrown or carried. The inventory's icons are pictures of these."""
from palette import *
from people import boots, brimmed_hat, helmet
from shapes import ball, bent_rod, box, cone, cylinder, hoop, join, lathe, lump, plate, rod


def sword(blade, hilt, length=0.78):
    steel = lathe([(0.065, 0.12), (0.075, length), (0, length + 0.16)], blade, 4).turned(y=45).scaled(0.25, 1, 1)
    return (
        steel
        + box(0.05, 0.045, 0.27, hilt).at(y=0.085)
        + cylinder(0.024, 0.2, LEATHER, 6).at(y=-0.1)
        + ball(0.042, hilt, 6, 3).at(y=-0.12)
    )


def shield(face, rim):
    outline = [(0, -0.36), (0.2, -0.17), (0.26, 0.08), (0.24, 0.28), (-0.24, 0.28), (-0.26, 0.08), (-0.2, -0.17)]
    return (
        plate(outline, 0.04, rim)
        + plate(outline, 0.055, face).scaled(0.84, 0.86, 1)
        + ball(0.075, rim, 6, 3).at(z=0.02)
    ).at(z=0.09)


def bow(wood, grip):
    limb = [(0, 0.6, -0.17), (0, 0.46, -0.13), (0, 0.27, -0.02), (0, 0, 0.02)]
    return (
        bent_rod(limb + [(x, -y, z) for x, y, z in limb[-2::-1]], 0.024, wood)
        + cylinder(0.036, 0.18, grip, 6).at(0, -0.09, 0.012)
        + rod((0, -0.59, -0.17), (0, 0.59, -0.17), 0.007, SNOW, sides=3)
    )


def staff(gem):
    return (
        rod((0, -0.6, 0), (0, 0.82, 0), 0.022, DARK_WOOD, 0.032)
        + hoop(0.125, 0.02, GOLD, 8).turned(y=90).at(y=0.94)
        + ball(0.085, gem, 4, 2).scaled(1, 1.25, 1).at(y=0.94)
        + cylinder(0.042, 0.07, GOLD, 6).at(y=0.77)
    )


def crossbow():
    arms = bent_rod([(-0.3, 0.09, 0.28), (-0.15, 0.09, 0.4), (0.15, 0.09, 0.4), (0.3, 0.09, 0.28)], 0.02, IRON)
    string = bent_rod([(-0.3, 0.09, 0.28), (0, 0.11, 0.08), (0.3, 0.09, 0.28)], 0.006, SNOW)
    return (
        box(0.06, 0.07, 0.7, WOOD).at(0, 0.04, 0.12)
        + box(0.045, 0.13, 0.06, DARK_WOOD).at(y=-0.07)
        + arms
        + string
        + box(0.05, 0.1, 0.2, COPPER).at(0, 0.11, 0.2)
    )


def tool(head):
    return rod((0, -0.2, 0), (0, 0.62, 0), 0.024, WOOD) + head.at(y=0.52)


def arrow(fletching=RED):
    """Flies towards +Z."""
    return (
        rod((0, -0.35, 0), (0, 0.27, 0), 0.012, PALE_WOOD)
        + cone(0.038, 0.12, STEEL, 4).at(y=0.26)
        + plate([(0, -0.33), (0.055, -0.38), (0.055, -0.26), (0, -0.19)], 0.006, fletching).around(3)
    ).turned(90)


def cuirass(color, trim):
    """Round the chest's socket."""
    shell = (
        lathe([(0.225, -0.13), (0.235, 0.02), (0.272, 0.18), (0.15, 0.275)], color)
        + lathe([(0.238, -0.15), (0.238, -0.09)], trim)
    ).scaled(1, 1, 0.76)
    return (
        shell
        + ball(0.05, trim, 4, 2).at(0, 0.1, 0.18)
        + lathe([(0.13, 0), (0.1, 0.07), (0, 0.1)], trim, 6).turned(z=-25).at(0.27, 0.2).paired()
    )


def potion(color):
    return (
        lathe([(0.08, 0), (0.15, 0.08), (0.15, 0.17), (0.11, 0.23)], color)
        + lathe([(0.11, 0.23), (0.05, 0.28), (0.05, 0.35), (0.068, 0.37)], mix(SKY, SNOW, 0.6))
        + cylinder(0.042, 0.06, WOOD, 6).at(y=0.37)
    )


def gem(color):
    return lathe([(0, 0), (0.16, 0.17), (0.1, 0.25)], color, 6)


def scroll(ribbon):
    return (
        cylinder(0.07, 0.46, PLASTER)
        + cylinder(0.077, 0.07, ribbon).at(y=0.195)
        + cylinder(0.025, 0.58, DARK_WOOD, 5).at(y=-0.06)
    ).turned(z=50)


def book(color):
    return (
        box(0.31, 0.4, 0.08, PLASTER).at(0.005, 0.015)
        + join(box(0.34, 0.43, 0.02, color).at(z=z) for z in (-0.05, 0.05))
        + box(0.03, 0.43, 0.12, color).at(0.17)
        + ball(0.08, GOLD, 4, 2).scaled(1, 1.2, 0.3).at(0, 0.22, 0.06)
    )


def sack(color):
    return lathe([(0.13, 0), (0.21, 0.09), (0.18, 0.24), (0.06, 0.34), (0.12, 0.43)], color).rough(0.012) + cylinder(
        0.08, 0.03, GOLD
    ).at(y=0.325)


def coins(color):
    return join(
        cylinder(0.11, 0.034, shade(color, 1 - i % 2 * 0.14), 10).at(x + i % 2 * 0.012, i * 0.036, z)
        for x, z, count in ((0, -0.08, 6), (0.18, 0.06, 3), (-0.14, 0.12, 2))
        for i in range(count)
    )


def drumstick(color):
    return (
        lathe([(0.04, 0.14), (0.13, 0.28), (0.13, 0.38), (0.05, 0.46)], color, 7)
        + cylinder(0.025, 0.16, BONE, 5)
        + ball(0.038, BONE, 5, 3).at(0.025).paired()
    ).turned(z=-45)


def ore(vein):
    return lump(0.19, DARK_STONE) + join(
        ball(0.06, vein, 4, 2).at(0, 0.04 + i % 2 * 0.08, 0.15).turned(y=i * 55) for i in range(7)
    )


def ring(band, stone):
    return hoop(0.12, 0.028, band) + gem(stone).scaled(0.5).at(y=0.1)


def held():
    """These become models as well as icons."""
    return {
        "sword": sword(STEEL, IRON),
        "knight-sword": sword(mix(STEEL, SKY, 0.5), GOLD, 0.92),
        "dagger": sword(STEEL, COPPER, 0.36),
        "shield": shield(WOOD, IRON),
        "knight-shield": shield(BLUE, GOLD),
        "bow": bow(WOOD, RED),
        "long-bow": bow(BONE, TEAL).scaled(1.15),
        "staff": staff(SKY),
        "ember-staff": staff(ORANGE),
        "crossbow": crossbow(),
        "axe": tool(
            plate(
                [(-0.05, -0.04), (0.08, -0.04), (0.2, -0.13), (0.23, 0), (0.2, 0.12), (0.08, 0.05), (-0.05, 0.05)],
                0.05,
                STEEL,
            ).turned(y=-90)
        ),
        "pickaxe": tool(join(rod((0, 0.05, 0), (0, -0.03, z), 0.05, IRON, 0, 4) for z in (-0.32, 0.32))),
        "hammer": tool(box(0.14, 0.14, 0.28, IRON).at(y=-0.04)),
        "club": lathe([(0.025, -0.12), (0.04, 0.2), (0.1, 0.55), (0.05, 0.66)], DARK_WOOD, 6),
        "arrow": arrow(),
        "bomb": ball(0.14, CHARCOAL)
        + cylinder(0.04, 0.05, IRON, 6).at(y=0.12)
        + rod((0, 0.16, 0), (0.06, 0.25, 0), 0.012, STRAW)
        + ball(0.03, ORANGE, 4, 2).at(0.06, 0.26),
        "leather-cap": helmet(LEATHER, DARK_WOOD),
        "iron-helmet": helmet(STEEL, GOLD) + cone(0.05, 0.24, RED, 5).turned(-25).at(y=0.24),
        "wizard-hat": brimmed_hat(BLUE, GOLD, 0.45),
        "leather-vest": cuirass(LEATHER, DARK_WOOD),
        "iron-cuirass": cuirass(STEEL, GOLD),
        "sack": sack(PALE_WOOD),
        "coins": coins(GOLD),
    }


def carried():
    """These are only ever seen as icons."""
    log = (cylinder(0.09, 0.5, DARK_WOOD, 7) + cylinder(0.07, 0.51, PALE_WOOD, 7).at(y=-0.005)).turned(90)
    leaf = plate([(0, 0), (0.07, 0.16), (0, 0.36), (-0.07, 0.16)], 0.01, GREEN)
    pelt = plate(
        [
            (0, -0.3),
            (0.22, -0.26),
            (0.15, -0.1),
            (0.16, 0.1),
            (0.24, 0.25),
            (0, 0.32),
            (-0.24, 0.25),
            (-0.16, 0.1),
            (-0.15, -0.1),
            (-0.22, -0.26),
        ],
        0.03,
        STONE,
    )
    return {
        "health-potion": potion(RED),
        "mana-potion": potion(BLUE),
        "stamina-potion": potion(GREEN),
        "elixir": potion(GOLD),
        "water": potion(SKY),
        "ruby": gem(RED),
        "sapphire": gem(BLUE),
        "emerald": gem(GREEN),
        "crystal": gem(VIOLET),
        "scroll": scroll(RED),
        "warp-scroll": scroll(BLUE),
        "letter": scroll(GREEN),
        "skill-book": book(PURPLE),
        "guide-book": book(BRICK),
        "tokens": coins(STEEL),
        "gift": sack(PURPLE),
        "raw-meat": drumstick(PINK),
        "roast": drumstick(COPPER),
        "iron-ore": ore(COPPER),
        "stone": lump(0.2, STONE).scaled(1, 0.75, 1),
        "iron-ingot": box(0.44, 0.13, 0.22, STEEL, (0.82, 0.7)),
        "wood": log.at(-0.095) + log.at(0.095) + log.at(0, 0.16),
        "herb": join(leaf.turned(z=tilt).at(z=abs(tilt) / -2000) for tilt in (-40, 0, 40)),
        "pelt": pelt,
        "fang": rod((0, 0, 0), (0.05, 0.2, 0), 0.07, BONE, 0.05) + rod((0.05, 0.19, 0), (0.2, 0.4, 0), 0.05, BONE, 0),
        "slime-jelly": lathe([(0.14, 0), (0.2, 0.07), (0.14, 0.2), (0, 0.32)], mix(GREEN, TEAL, 0.45)),
        "apple": ball(0.16, RED)
        + rod((0, 0.13, 0), (0.02, 0.23, 0), 0.012, DARK_WOOD)
        + leaf.scaled(0.4).turned(z=-60).at(y=0.18),
        "ring": ring(GOLD, RED),
        "silver-ring": ring(STEEL, SKY),
        "iron-boots": boots(IRON, STEEL),
        "leather-boots": boots(LEATHER, DARK_WOOD),
        "arrows": join(arrow().turned(-90).turned(z=tilt) for tilt in (-58, -45, -32)),
        "bolts": join(arrow(TEAL).turned(-90).turned(z=-45).at(x, -x) for x in (-0.08, 0, 0.08)),
        "key": (
            hoop(0.08, 0.022, GOLD, 8).at(y=0.38)
            + cylinder(0.022, 0.3, GOLD, 5)
            + box(0.09, 0.09, 0.025, GOLD).at(0.05, 0.01)
        ).turned(z=-45),
    }
