"""Animals and monsters. Each has the clips Idle, Walk, Run, Attack, Cast, Hurt and Death."""
from palette import *
from rig import MOVE, STRETCH, Bone, Clip, Model, both_sides, keyed, paired_bones, swaying, wave
from shapes import Shape, ball, box, cone, join, lathe, rod


def slime(color):
    def squashed(height, y=0, z=0):
        return {STRETCH: (height**-0.5, height, height**-0.5), MOVE: (0, y, z)}

    def hop(seconds, height):
        return keyed(
            seconds, (0, squashed(0.78)), (0.45, squashed(1.2, height)), (0.85, squashed(1)), (1, squashed(0.78))
        )

    eye = ball(0.075, SNOW, 6, 3).at(0.15, 0.44, 0.39) + ball(0.042, INK, 6, 3).at(0.15, 0.44, 0.445)
    shape = (
        lathe([(0.4, 0), (0.52, 0.16), (0.47, 0.42), (0.28, 0.66), (0.07, 0.76), (0, 0.88)], color, 10)
        + eye.paired()
        + box(0.14, 0.03, 0.03, shade(color, 0.4)).at(0, 0.27, 0.475)
    )
    return Model(
        shape.on("Root"),
        [Bone("Root", None, (0, 0, 0))],
        {
            "Idle": swaying(1.4, squashed(0.93), squashed(1.05)),
            "Walk": hop(0.8, 0.18),
            "Run": hop(0.5, 0.32),
            "Attack": keyed(0.8, (0, {}), (0.32, squashed(0.62, 0, -0.15)), (0.5, squashed(1.25, 0.3, 0.65)), (1, {})),
            "Cast": keyed(0.8, (0, {}), (0.35, squashed(0.6)), (0.55, squashed(1.5)), (1, {})),
            "Hurt": keyed(0.3, (0, {}), (0.3, squashed(0.7, 0, -0.12)), (1, {})),
            "Death": keyed(0.7, (0, {}), (0.25, squashed(1.3)), (1, {STRETCH: (1.5, 0.14, 1.5)})),
        },
    )


def four_legged_clips(height, girth):
    def gait(seconds, swing, phases):
        def pose_at(t):
            pose = {
                MOVE: (0, swing * 0.001 * height * wave(2 * t), 0),
                "Head": (swing * 0.15 * wave(t), 0, 0),
                "Tail": (swing * 0.5, 10 * wave(t), 0),
            }
            for leg, phase in zip(("RightFore", "LeftFore", "RightHind", "LeftHind"), phases):
                pose[leg + "Leg"] = (-swing * wave(t, phase), 0, 0)
                pose[leg + "Shin"] = (swing * 1.2 * max(wave(t, phase + 0.25), 0), 0, 0)
            return pose

        return Clip(seconds, pose_at)

    rearing = {"Root": (-16, 0, 0), "Head": (-22, 0, 0), MOVE: (0, 0.08 * height, -0.15 * height)} | both_sides(
        ForeLeg=(-25, 0, 0), HindLeg=(16, 0, 0)
    )
    biting = {"Root": (7, 0, 0), "Head": (22, 0, 0), MOVE: (0, -0.04 * height, 0.5 * height)} | both_sides(
        ForeLeg=(-30, 0, 0), HindLeg=(24, 0, 0)
    )
    lying = {"Root": (0, 0, 88), "Head": (20, 0, 0), MOVE: (0, girth - height, 0)} | both_sides(
        ForeLeg=(-20, 0, 0), HindLeg=(20, 0, 0)
    )
    return {
        "Idle": swaying(2.2, {"Tail": (0, -18, 0)}, {"Tail": (0, 18, 0), "Head": (7, 0, 0), STRETCH: (1.02, 1.01, 1)}),
        "Walk": gait(0.95, 22, (0, 0.5, 0.5, 0)),
        "Run": gait(0.5, 44, (0, 0.1, 0.5, 0.6)),
        "Attack": keyed(0.8, (0, {}), (0.32, rearing), (0.5, biting), (1, {})),
        "Cast": keyed(1.0, (0, {}), (0.35, rearing), (0.7, rearing | {"Head": (-48, 0, 0)}), (1, {})),
        "Hurt": keyed(0.3, (0, {}), (0.3, {"Root": (-6, 9, 0), "Head": (-16, 0, 0), MOVE: (0, 0, -0.1)}), (1, {})),
        "Death": keyed(0.9, (0, {}), (0.25, rearing), (0.8, lying), (1, lying)),
    }


def beast(coat, accent, height, length, girth, neck, head, tail, tack=Shape()):
    """`height` is that of the trunk's middle, `neck` the head's rise; head and tail are modelled round their joints."""
    front, side, knee = length / 2, girth * 0.58, height * 0.42
    head_at = (0, height + girth * 0.3 + neck, front + neck * 0.45 + girth * 0.25)
    bones = [
        Bone("Root", None, (0, height, 0)),
        Bone("Head", "Root", (0, height + girth * 0.2, front * 0.8)),
        Bone("Tail", "Root", (0, height + girth * 0.45, -front)),
        Bone("SeatSocket", "Root", (0, height + girth, 0)),
    ]
    trunk = (
        lathe(
            [
                (girth * 0.5, -front - girth * 0.2),
                (girth * 0.9, -front * 0.65),
                (girth * 0.88, 0),
                (girth * 1.05, front * 0.6),
                (girth * 0.55, front + girth * 0.25),
            ],
            coat,
            7,
        )
        .turned(90)
        .at(y=height)
    )
    shape = (
        (trunk + tack).on("Root")
        + tail.at(*bones[2].position).on("Tail")
        + (rod(bones[1].position, head_at, girth * 0.75, coat, girth * 0.48, 6) + head.at(*head_at)).on("Head")
    )
    for name, z in (("Fore", front * 0.68), ("Hind", -front * 0.68)):
        bones += paired_bones(
            Bone(f"Right{name}Leg", "Root", (side, height - girth * 0.2, z)),
            Bone(f"Right{name}Shin", f"Right{name}Leg", (side, knee, z)),
        )
        shin = rod((side, 0.04, z), (side, knee * 1.08, z), girth * 0.19, coat, girth * 0.23) + box(
            girth * 0.42, 0.08, girth * 0.52, accent, 0.8
        ).at(side, 0, z + 0.01)
        shape += (
            rod((side, knee, z), (side, height, z), girth * 0.23, coat, girth * 0.44).on(f"Right{name}Leg")
            + shin.on(f"Right{name}Shin")
        ).paired()
    return Model(shape, bones, four_legged_clips(height, girth))


def muzzled_head(coat, muzzle, size, snout, droop=0, ear=1):
    eye = ball(0.13, INK, 5, 3).at(0.56, 0.26, 0.62) + cone(0.33, 0.85 * ear, shade(coat, 0.8), 4).turned(z=-14).at(
        0.48, 0.6, -0.15
    )
    nose = rod((0, -0.18, 0.4), (0, -0.25, 0.9 + snout), 0.58, muzzle, 0.36, 6) + ball(0.2, INK, 5, 3).at(
        0, -0.12, 0.92 + snout
    )
    return (ball(1, coat, 7, 4) + eye.paired() + nose).scaled(size).turned(droop)


def brush(coat, tip, length, width, hang):
    return (
        lathe([(width * 0.4, 0), (width, length * 0.45), (width * 0.8, length * 0.72)], coat, 5)
        + cone(width * 0.8, length * 0.28, tip, 5).at(y=length * 0.72)
    ).turned(-90 - hang)


def models():
    tusks = rod((0.13, -0.12, 0.27), (0.21, 0.1, 0.36), 0.035, BONE, 0).paired()
    bristles = join(cone(0.08, 0.18, CHARCOAL, 4).turned(-20).at(0, 0.8, z / 10) for z in range(-3, 5))
    saddle = (
        lathe([(0.345, -0.28), (0.375, 0.28)], BLUE, 7).turned(90).at(y=1.17)
        + box(0.36, 0.07, 0.5, LEATHER, 0.85).at(y=1.48)
        + box(0.26, 0.12, 0.06, DARK_WOOD).at(0, 1.52, -0.23)
    )
    mane = rod((0, 0.17, -0.1), (0, -0.36, -0.58), 0.07, INK, 0.1, 4)
    antlers = (
        rod((0.06, 0.1, 0), (0.2, 0.5, -0.08), 0.022, BONE, 0.008)
        + rod((0.12, 0.27, -0.03), (0.1, 0.44, 0.1), 0.016, BONE, 0.005)
    ).paired()
    grey = mix(STONE, SLATE, 0.45)
    return {
        "slime": slime(mix(GREEN, TEAL, 0.45)),
        "ember-slime": slime(ORANGE),
        "wolf": beast(
            grey,
            STEEL,
            0.62,
            0.95,
            0.23,
            0.14,
            muzzled_head(grey, STEEL, 0.19, 0.75),
            brush(grey, SNOW, 0.55, 0.09, 25),
        ),
        "boar": beast(
            DARK_WOOD,
            INK,
            0.54,
            0.95,
            0.33,
            -0.06,
            muzzled_head(DARK_WOOD, TAN, 0.26, 0.35, 10, 0.7) + tusks,
            brush(DARK_WOOD, INK, 0.24, 0.03, 40),
            bristles,
        ),
        "deer": beast(
            COPPER,
            DARK_WOOD,
            0.88,
            0.9,
            0.22,
            0.4,
            muzzled_head(COPPER, SAND, 0.14, 0.8, 10, 1.3) + antlers,
            brush(SNOW, SNOW, 0.18, 0.05, -25),
        ),
        "fox": beast(
            ORANGE,
            CHARCOAL,
            0.32,
            0.5,
            0.13,
            0.1,
            muzzled_head(ORANGE, SNOW, 0.135, 0.5, 0, 1.35),
            brush(ORANGE, SNOW, 0.44, 0.095, -12),
        ),
        "horse": beast(
            WOOD,
            INK,
            1.15,
            1.45,
            0.35,
            0.52,
            muzzled_head(WOOD, shade(WOOD, 1.1), 0.2, 1.25, 32) + mane,
            brush(INK, INK, 0.85, 0.1, 65),
            saddle,
        ),
    }
