"""Drawn pictures: the icons of skills, buffs and factions, the signs on buttons, and particles and tiles."""
import math
import random

from palette import *
from pictures import svg


def star(points, outer, inner):
    corners = (((inner if i % 2 else outer), math.pi * i / points) for i in range(points * 2))
    return (
        "M"
        + "L".join(
            f"{32 + radius * math.sin(angle):.1f} {32 - radius * math.cos(angle):.1f}" for radius, angle in corners
        )
        + "Z"
    )


def disc(x, y, radius):
    return f"M{x - radius} {y}a{radius} {radius} 0 1 0 {radius * 2} 0a{radius} {radius} 0 1 0 {-radius * 2} 0Z"


# In a square of 64: what is filled, and what is drawn as a line.
GLYPHS = {
    "sword": ("M53 11L51 22L29 42L22 35L42 13Z", "M17 33L31 47M23 41L13 51"),
    "slash": ("M10 50C30 48 48 32 50 10C58 36 38 58 10 50Z", "M13 37C25 35 35 25 37 13"),
    "whirl": ("", "M32 32C32 26 41 26 41 33C41 44 23 45 22 32C21 15 50 14 51 33C51 44 42 53 30 53"),
    "shield": ("M32 9L52 16C52 34 46 48 32 56C18 48 12 34 12 16Z", ""),
    "arrow": ("M54 10L49 29L35 15Z", "M44 20L13 51M13 42H22V51"),
    "volley": ("M17 54L10 41H24ZM32 47L25 34H39ZM47 54L40 41H54Z", "M17 17V42M32 10V35M47 17V42"),
    "flame": (
        "M33 7C36 20 50 25 49 40C48 50 40 56 32 56C22 56 15 49 15 40C15 32 20 28 22 21C25 25 26 28 26 31C32 25 30 16 33 7Z",
        "",
    ),
    "frost": ("", "M32 10V54M13 21L51 43M51 21L13 43M26 13L32 19L38 13M26 51L32 45L38 51"),
    "bolt": ("M38 6L15 36H29L25 58L49 26H34Z", ""),
    "cross": ("M26 11H38V26H53V38H38V53H26V38H11V26H26Z", ""),
    "heart": ("M32 54C4 35 8 13 22 13C27 13 30 16 32 20C34 16 37 13 42 13C56 13 60 35 32 54Z", ""),
    "drop": ("M32 8C38 20 48 29 48 40A16 16 0 0 1 16 40C16 29 26 20 32 8Z", ""),
    "leaf": ("M52 11C54 38 42 52 21 46C12 26 28 13 52 11Z", "M24 42L12 54"),
    "paw": (
        "M32 31C40 31 50 48 43 52C38 54 36 50 32 50S26 54 21 52C14 48 24 31 32 31Z"
        + disc(14, 30, 5)
        + disc(25, 18, 6)
        + disc(39, 18, 6)
        + disc(50, 30, 5),
        "",
    ),
    "horseshoe": ("", "M15 52H22C4 26 20 12 32 12S60 26 42 52H49"),
    "haste": ("", "M14 15L29 32L14 49M33 15L48 32L33 49"),
    "rise": ("", "M15 31L32 15L49 31M15 49L32 33L49 49"),
    "crouch": ("", "M17 17L32 32L47 17M15 47H49"),
    "wings": (
        "M30 48C14 48 6 34 6 16C14 24 28 24 30 48ZM34 48C50 48 58 34 58 16C50 24 36 24 34 48Z" + disc(32, 18, 6),
        "",
    ),
    "star": (star(5, 26, 11), ""),
    "burst": (star(8, 27, 12), ""),
    "sun": (disc(32, 32, 11), "M32 8V13M32 51V56M8 32H13M51 32H56M15 15L18 18M46 46L49 49M49 15L46 18M18 46L15 49"),
    "moon": ("M36 9A23 23 0 1 0 55 39A18 18 0 0 1 36 9Z", ""),
    "skull": ("M32 9C52 9 58 34 44 43V54H20V43C6 34 12 9 32 9Z" + disc(24, 31, 5) + disc(40, 31, 5), ""),
    "eye": ("M6 32C20 10 44 10 58 32C44 54 20 54 6 32Z" + disc(32, 32, 11) + disc(32, 32, 6), ""),
    "target": (disc(32, 32, 4), disc(32, 32, 17) + "M32 8V17M32 47V56M8 32H17M47 32H56"),
    "reload": ("M54 10V28H36Z", "M49 40A19 19 0 1 1 46 19"),
    "crown": ("M12 50L8 18L22 30L32 12L42 30L56 18L52 50Z", ""),
    "hammer": ("M30 8L56 30L46 40L22 17Z", "M36 28L13 52"),
    "coin": (disc(32, 32, 22) + "M32 19L41 32L32 45L23 32Z", ""),
    "bag": ("M24 22H40C58 38 56 55 32 55S6 38 24 22ZM21 9H43L39 18H25Z", ""),
    "person": (disc(32, 20, 11) + "M11 55C11 28 53 28 53 55Z", ""),
    "people": (
        disc(23, 22, 9) + disc(44, 24, 7) + "M6 53C6 28 40 28 40 53ZM44 53C44 45 42 40 38 37C48 31 59 39 59 53Z",
        "",
    ),
    "banner": ("M17 10H52L44 22L52 34H17Z", "M16 9V56"),
    "book": ("M7 14C16 11 24 12 30 17V53C24 48 16 47 7 50ZM57 14C48 11 40 12 34 17V53C40 48 48 47 57 50Z", ""),
    "scroll": ("M15 9H49V55H15ZM22 18V22H42V18ZM22 29V33H42V29ZM22 40V44H35V40Z", ""),
    "mail": ("M8 15H56L32 35ZM8 20L32 40L56 20V50H8Z", ""),
    "speech": ("M9 12H55V43H30L17 55V43H9Z", ""),
    "map": ("M7 16L22 11V48L7 53ZM25 11L39 16V53L25 48ZM42 16L57 11V48L42 53Z", ""),
    "house": ("M32 8L58 32H50V54H38V38H26V54H14V32H6Z", ""),
    "gear": (star(8, 28, 19) + disc(32, 32, 8), ""),
    "hand": ("M19 32H47V42C47 60 22 58 19 46Z", "M22 34V17M29 34V11M37 34V12M44 34V19M22 46L11 33"),
    "exclamation": ("M25 7H39L36 40H28Z" + disc(32, 51, 6), ""),
    "question": (disc(32, 53, 5), "M21 21C21 5 46 7 44 22C43 30 32 30 32 40"),
    "pointer": ("M32 7L51 55L32 44L13 55Z", ""),
}

# name -> (glyph, colour)
BADGES = {
    "cleave": ("slash", RED),
    "whirlwind": ("whirl", ORANGE),
    "guard": ("shield", SLATE),
    "war-cry": ("rise", BRICK),
    "aimed-shot": ("arrow", LEAF),
    "volley": ("volley", PINE),
    "haste": ("haste", TEAL),
    "summon": ("paw", COPPER),
    "mount": ("horseshoe", WOOD),
    "fireball": ("flame", ORANGE),
    "frost": ("frost", BLUE),
    "lightning": ("bolt", PURPLE),
    "heal": ("cross", GREEN),
    "resurrection": ("wings", GOLD),
    "blink": ("burst", VIOLET),
    "crafting": ("hammer", IRON),
    "strength": ("sword", RED),
    "dexterity": ("target", LEAF),
    "intellect": ("eye", BLUE),
    "vitality": ("heart", PINK),
    "poison": ("drop", PINE),
    "burning": ("flame", RED),
    "stun": ("star", GOLD),
    "curse": ("skull", PURPLE),
    "regrowth": ("leaf", GREEN),
    "fortune": ("coin", GOLD),
    "dawn": ("sun", ORANGE),
    "dusk": ("moon", PURPLE),
    "crown": ("crown", BLUE),
}


def glyph(name, color, opacity=1):
    filled, lines = GLYPHS[name]
    return (
        f'<g opacity="{opacity}">'
        + (filled and f'<path d="{filled}" fill="{to_hex(color)}" fill-rule="evenodd"/>')
        + (
            lines
            and f'<path d="{lines}" fill="none" stroke="{to_hex(color)}" stroke-width="5.5" stroke-linecap="round" stroke-linejoin="round"/>'
        )
        + "</g>"
    )


def sign(name):
    """White, for a layout to tint."""
    return svg(96, 96, f'<g transform="scale(1.5)">{glyph(name, (1, 1, 1))}</g>')


def badge(name, color):
    return svg(
        128,
        128,
        f"""<defs><radialGradient id="g" gradientUnits="userSpaceOnUse" cx="52" cy="44" r="100">
<stop offset="0" stop-color="{to_hex(shade(color, 1.12))}"/><stop offset="1" stop-color="{to_hex(mix(color, INK, 0.68))}"/></radialGradient></defs>
<rect x="2" y="2" width="124" height="124" rx="16" fill="url(#g)"/>
<g transform="translate(15 18) scale(1.6)">{glyph(name, INK, 0.45)}</g><g transform="translate(13 13) scale(1.6)">{glyph(name, mix(SNOW, color, 0.1))}</g>""",
    )


def portrait_frame(color):
    studs = "".join(
        f'<path d="{disc(x, y, 9)}" fill="{to_hex(shade(color, 1.15))}"/>' for x in (11, 117) for y in (11, 117)
    )
    return svg(
        128,
        128,
        f'<rect x="7" y="7" width="114" height="114" rx="10" fill="none" stroke="{to_hex(color)}" stroke-width="8"/>{studs}',
    )


def soft_disc(*stops):
    """White, with (radius, opacity) stops."""
    gradient = "".join(
        f'<stop offset="{radius}" stop-color="#fff" stop-opacity="{opacity}"/>' for radius, opacity in stops
    )
    return svg(
        128,
        128,
        f'<defs><radialGradient id="g" gradientUnits="userSpaceOnUse" cx="64" cy="64" r="63">{gradient}</radialGradient></defs>'
        '<circle cx="64" cy="64" r="63" fill="url(#g)"/>',
    )


def tile(color):
    dice = random.Random(to_hex(color))
    flecks = "".join(
        f'<rect x="{dice.randrange(4, 52)}" y="{dice.randrange(4, 56)}" width="{dice.randrange(4, 10)}" height="3" rx="1.5" '
        f'fill="{to_hex(shade(color, dice.choice((0.92, 1.07))))}"/>'
        for _ in range(7)
    )
    return svg(64, 64, f'<rect width="64" height="64" fill="{to_hex(color)}"/>{flecks}')


def files():
    return {
        **{f"icons/signs/{name}.svg": sign(name) for name in GLYPHS},
        **{f"icons/badges/{name}.svg": badge(*look) for name, look in BADGES.items()},
        **{f"icons/frames/{name}.svg": portrait_frame(color) for name, color in (("copper", COPPER), ("gold", GOLD))},
        **{
            f"sprites/tiles/{name}.svg": tile(color)
            for name, color in (
                ("grass", GRASS),
                ("dirt", DIRT),
                ("water", mix(SKY, BLUE, 0.55)),
                ("stone", DARK_STONE),
            )
        },
        "particles/glow.svg": soft_disc((0, 1), (0.35, 0.6), (1, 0)),
        "particles/ring.svg": soft_disc((0, 0.05), (0.8, 0.3), (0.88, 1), (0.95, 1), (1, 0)),
        "particles/spark.svg": svg(64, 64, f'<path d="{star(4, 31, 7)}" fill="#fff"/>'),
    }
