"""Everyone who walks on two legs: one skeleton, 1.8 m tall, in different bodies and clothes."""
import human_clips
from palette import *
from rig import Bone, Model, paired_bones
from shapes import Shape, ball, box, cone, cylinder, join, lathe, plate, rod

# What a hand holds has its grip at the origin, its length along +Y and its front towards +Z.
SKELETON = [
    Bone("Hips", None, (0, 0.86, 0)),
    Bone("Spine", "Hips", (0, 0.96, 0)),
    Bone("Chest", "Spine", (0, 1.14, 0)),
    Bone("Neck", "Chest", (0, 1.38, 0)),
    Bone("Head", "Neck", (0, 1.43, 0)),
    Bone("HeadSocket", "Head", (0, 1.62, 0)),
    Bone("ChestSocket", "Chest", (0, 1.14, 0)),
    Bone("BackSocket", "Chest", (0.14, 1.42, -0.2), (0, 0, 155)),
    *paired_bones(
        Bone("RightUpperArm", "Chest", (0.285, 1.32, 0)),
        Bone("RightLowerArm", "RightUpperArm", (0.285, 1.06, 0)),
        Bone("RightHand", "RightLowerArm", (0.285, 0.84, 0)),
        Bone("RightHandSocket", "RightHand", (0.285, 0.78, 0), (90, 0, 0)),
        Bone("RightUpperLeg", "Hips", (0.105, 0.83, 0)),
        Bone("RightLowerLeg", "RightUpperLeg", (0.105, 0.46, 0)),
        Bone("RightFoot", "RightLowerLeg", (0.105, 0.1, 0)),
    ),
]
CLIPS = human_clips.clips()
HEAD_PROFILE = [(0.11, -0.19), (0.185, -0.11), (0.195, 0.08), (0.12, 0.18)]


def on_head(shape):
    return shape.at(y=1.62).on("Head")


def limb(x, bottom, top, lower_radius, upper_radius, color):
    return lathe([(lower_radius, bottom), (upper_radius, top)], color, 6).at(x)


def boots(color, cuff, girth=1):
    shin = limb(0.105, 0.08, 0.3, 0.07 * girth, 0.085 * girth, color) + limb(
        0.105, 0.3, 0.36, 0.1 * girth, 0.1 * girth, cuff
    )
    foot = box(0.15 * girth, 0.11 * girth, 0.26 * girth, color, top=(0.85, 0.75)).at(0.105, 0, 0.04)
    return (shin.on("RightLowerLeg") + foot.on("RightFoot")).paired()


def body(skin, shirt, trousers, sleeves=None):
    torso = (
        lathe([(0.2, 0.76), (0.2, 0.94)], shirt).on("Hips")
        + (lathe([(0.21, 0.92), (0.205, 0.99)], LEATHER) + box(0.08, 0.08, 0.04, GOLD).at(0, 0.915, 0.195)).on("Hips")
        + lathe([(0.185, 0.95), (0.21, 1.18)], shirt).on("Spine")
        + lathe([(0.205, 1.13), (0.25, 1.32), (0.12, 1.41)], shirt).on("Chest")
    ).scaled(1, 1, 0.72)
    arm = (
        (ball(0.088, shirt, 6, 3).at(0.275, 1.31) + limb(0.285, 1.04, 1.31, 0.062, 0.075, shirt)).on("RightUpperArm")
        + limb(0.285, 0.84, 1.08, 0.052, 0.062, sleeves or skin).on("RightLowerArm")
        + ball(0.068, skin, 6, 3).at(0.285, 0.79).on("RightHand")
    )
    leg = limb(0.105, 0.43, 0.84, 0.08, 0.105, trousers).on("RightUpperLeg") + limb(
        0.105, 0.3, 0.49, 0.072, 0.08, trousers
    ).on("RightLowerLeg")
    eye = box(0.04, 0.06, 0.02, INK).at(0.062, -0.04, 0.172) + box(0.014, 0.018, 0.02, SNOW).at(0.069, -0.005, 0.174)
    head = (
        lathe(HEAD_PROFILE, skin)
        + eye.paired()
        + box(0.04, 0.04, 0.04, shade(skin, 0.92), top=0.6).at(0, -0.075, 0.182)
        + box(0.06, 0.012, 0.02, shade(skin, 0.62)).at(0, -0.112, 0.165)
    )
    return (
        torso
        + (arm + leg).paired()
        + boots(DARK_WOOD, LEATHER)
        + cylinder(0.07, 0.1, skin, 6).at(y=1.37).on("Neck")
        + on_head(head)
    )


def hair(color, length=0.16):
    cap = lathe([(0.21, 0.055), (0.208, 0.12), (0.13, 0.21), (0, 0.225)], color)
    back = box(0.33, length + 0.06, 0.17, color, top=(1.2, 1.3)).at(0, -length, -0.11)
    return on_head(cap + back + box(0.065, 0.016, 0.02, color).at(0.065, 0.03, 0.175).paired())


def beard(color):
    return on_head(box(0.12, 0.17, 0.08, color, top=(2.4, 1.8)).at(0, -0.29, 0.125))


def skirt(color, hem=0.5):
    return lathe([(0.29, hem), (0.205, 0.93)], color).scaled(1, 1, 0.85).on("Hips")


def cape(color):
    return box(0.46, 0.66, 0.025, color, top=(0.7, 1)).turned(9).at(0, 0.73, -0.27).on("Chest")


def scarf(color):
    return lathe([(0.2, 1.35), (0.14, 1.45)], color).scaled(1, 1, 0.9).on("Chest")


def apron(color):
    return box(0.3, 0.4, 0.02, color).at(0, 0.55, 0.165).on("Hips") + box(0.26, 0.3, 0.02, color).at(0, 0.98, 0.155).on(
        "Spine"
    )


def brimmed_hat(color, band, height):
    """Round the head's centre, like everything that the head's socket holds."""
    crown = (
        [(0.21, 0.17), (0.1, 0.17 + height * 0.55), (0, 0.17 + height)]
        if height > 0.2
        else [(0.21, 0.17), (0.16, 0.17 + height)]
    )
    return (
        lathe([(0.37, 0.09), (0.22, 0.135)], color, 10)
        + lathe([(0.225, 0.12), (0.215, 0.18)], band)
        + lathe(crown, color)
    )


def helmet(color, trim):
    return (
        lathe([(0.228, 0.07), (0.222, 0.14), (0.14, 0.235), (0, 0.27)], color)
        + lathe([(0.238, 0.04), (0.236, 0.085)], trim)
        + box(0.035, 0.11, 0.02, trim).at(0, -0.05, 0.215)
        + box(0.03, 0.16, 0.18, color).at(0.205, -0.11, -0.02).paired()
    )


def person(*shapes, glow=Shape()):
    return Model(join(shapes), SKELETON, CLIPS, glow)


def goblin(clothes):
    ear = plate([(0.16, -0.06), (0.42, 0.12), (0.16, 0.07)], 0.03, GOBLIN)
    tusk = cone(0.018, 0.06, BONE, 4).at(0.05, -0.125, 0.17)
    face = (ear + tusk).paired() + rod((0, -0.05, 0.16), (0, -0.08, 0.3), 0.04, shade(GOBLIN, 0.9), 0)
    crest = join(cone(0.05, 0.16, BRICK, 4).turned(-tilt).at(0, 0.15, -tilt / 400) for tilt in (-20, 10, 40))
    return person(body(GOBLIN, clothes, DARK_WOOD), on_head(face + crest), scarf(BRICK))


def golem():
    def rock(size, position, bone, color=DARK_STONE):
        return ball(1, color, 6, 3).rough(0.14, bone).scaled(*size).at(*position).on(bone)

    side = join(
        [
            rock((0.2, 0.19, 0.2), (0.37, 1.36, 0), "RightUpperArm", STONE),
            rock((0.11, 0.2, 0.11), (0.34, 1.14, 0), "RightUpperArm"),
            rock((0.15, 0.21, 0.15), (0.34, 0.92, 0), "RightLowerArm"),
            rock((0.16, 0.15, 0.16), (0.34, 0.72, 0), "RightHand", STONE),
            rock((0.14, 0.26, 0.15), (0.14, 0.65, 0), "RightUpperLeg"),
            rock((0.15, 0.24, 0.15), (0.15, 0.28, 0), "RightLowerLeg", STONE),
            rock((0.16, 0.1, 0.23), (0.15, 0.07, 0.05), "RightFoot"),
        ]
    )
    trunk = (
        rock((0.27, 0.17, 0.2), (0, 0.88, 0), "Hips", STONE)
        + rock((0.4, 0.33, 0.3), (0, 1.22, 0), "Chest")
        + rock((0.18, 0.18, 0.18), (0, 1.57, 0.06), "Head", STONE)
    )
    shine = (
        box(0.055, 0.035, 0.05, VIOLET).at(0.06, 1.56, 0.2).on("Head")
        + cone(0.06, 0.32, VIOLET, 4).turned(z=-22).at(0.38, 1.45).on("RightUpperArm")
    ).paired()
    return person(side.paired(), trunk, glow=shine + ball(0.1, VIOLET, 4, 2).at(0, 1.24, 0.25).on("Chest"))


def models():
    pauldron = (
        lathe([(0.125, 0), (0.1, 0.07), (0, 0.1)], IRON, 6).turned(z=-22).at(0.28, 1.325).on("RightUpperArm").paired()
    )
    quiver = (
        rod((-0.1, 0.98, -0.2), (0.1, 1.4, -0.2), 0.06, LEATHER)
        + rod((0.1, 1.4, -0.2), (0.15, 1.52, -0.2), 0.03, SNOW, 0.055)
    ).on("Chest")
    return {
        "warrior": person(body(SKIN, RED, CHARCOAL, LEATHER), hair(DARK_WOOD), pauldron, scarf(BONE)),
        "ranger": person(body(TAN, LEAF, LEATHER, DARK_WOOD), hair(COPPER, 0.3), scarf(PINE), quiver),
        "mage": person(body(SKIN, BLUE, SLATE, BLUE), hair(SNOW, 0.24), skirt(BLUE, 0.6), cape(PURPLE), scarf(GOLD)),
        "elder": person(
            body(SKIN, PLASTER, STONE, PLASTER), hair(STEEL), beard(SNOW), skirt(PLASTER, 0.16), cape(TEAL), scarf(TEAL)
        ),
        "merchant": person(
            body(TAN, ORANGE, PURPLE, SNOW), hair(INK), on_head(brimmed_hat(PURPLE, GOLD, 0.12)), apron(SNOW)
        ),
        "smith": person(body(TAN, CHARCOAL, DARK_WOOD), beard(BRICK), hair(BRICK, 0.05), apron(LEATHER)),
        "guard": person(
            body(SKIN, SLATE, CHARCOAL, IRON), hair(DARK_WOOD), on_head(helmet(STEEL, IRON)), pauldron, cape(BLUE)
        ),
        "farmer": person(
            body(SKIN, TEAL, DIRT), hair(STRAW, 0.3), on_head(brimmed_hat(STRAW, RED, 0.1)), skirt(BRICK, 0.3)
        ),
        "keeper": person(
            body(TAN, PURPLE, INK, PURPLE),
            hair(INK, 0.34),
            on_head(brimmed_hat(PURPLE, SKY, 0.42)),
            skirt(PURPLE, 0.16),
        ),
        "goblin": goblin(LEATHER),
        "goblin-archer": goblin(PINE),
        "golem": golem(),
        # Worn over any of the above: a skinned mesh that follows the wearer's bones.
        "iron-boots": Model(boots(IRON, STEEL, girth=1.14), SKELETON),
    }
