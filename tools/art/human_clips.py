"""How everything on two legs moves. About X, a negative angle swings a hanging limb forward."""
from rig import MOVE, Clip, blend, both_sides, keyed, swaying, wave

STAND = both_sides(UpperArm=(4, 0, 9), LowerArm=(-48, 0, 0), UpperLeg=(-3, 0, 3), LowerLeg=(6, 0, 0), Foot=(-3, 0, -3))
CROUCH = (
    STAND
    | both_sides(UpperLeg=(-72, 0, 8), LowerLeg=(112, 0, 0), Foot=(-40, 0, 0), UpperArm=(-25, 0, 10))
    | {MOVE: (0, -0.33, 0), "Spine": (28, 0, 0), "Head": (-22, 0, 0)}
)
PRONE = both_sides(UpperArm=(-140, 0, 15), LowerArm=(-40, 0, 0), Foot=(50, 0, 0)) | {
    MOVE: (0, -0.68, 0),
    "Hips": (84, 0, 0),
    "Head": (-55, 0, 0),
}
TREAD_WATER = both_sides(UpperArm=(-30, 0, 55), LowerArm=(-40, 0, 0), UpperLeg=(-25, 0, 8), LowerLeg=(45, 0, 0))
SEATED = STAND | both_sides(UpperLeg=(-85, 0, 6), LowerLeg=(80, 0, 0), UpperArm=(-25, 0, 4)) | {MOVE: (0, -0.74, 0)}
ASTRIDE = SEATED | both_sides(UpperLeg=(-42, 0, 34), LowerLeg=(58, 0, -22))
LUNGE = {
    MOVE: (0, -0.07, 0.08),
    "LeftUpperLeg": (-34, 0, -4),
    "LeftLowerLeg": (36, 0, 0),
    "RightUpperLeg": (18, 0, 4),
    "RightLowerLeg": (14, 0, 0),
}
BOW_DRAWN = STAND | {
    "Spine": (0, -55, 0),
    "Head": (0, 52, 0),
    "RightUpperArm": (-90, 55, 0),
    "RightLowerArm": (0, 0, 0),
    "LeftUpperArm": (-90, -5, 0),
    "LeftLowerArm": (0, 0, 135),
}
SHOULDERED = STAND | {
    "Spine": (0, 12, 0),
    "Head": (0, -12, 0),
    "RightUpperArm": (-45, -12, 0),
    "RightLowerArm": (-45, 0, 0),
    "LeftUpperArm": (-70, 35, 0),
    "LeftLowerArm": (-15, 0, 0),
}
ARMS_SPREAD = STAND | both_sides(UpperArm=(0, 0, 80), LowerArm=(-5, 0, 0))
CHANNELLING = STAND | both_sides(UpperArm=(-55, 0, 16), LowerArm=(-55, 0, 0)) | {"Head": (-8, 0, 0)}


def stride(seconds, swing, lean=0, base=STAND, sideways=False):
    """One cycle of two steps; a negative swing goes backwards, or to the left."""

    def pose_at(t):
        pose = dict(base)

        def turn(key, *amounts):
            pose[key] = tuple(a + b for a, b in zip(pose.get(key, (0, 0, 0)), amounts))

        for side, phase in (("Right", 0), ("Left", 0.5)):
            reach, lift = wave(t, phase), max(wave(t, phase + 0.25), 0)
            turn(
                side + "UpperLeg",
                *((-lift * 25, 0, swing * reach * 0.5) if sideways else (-swing * reach - lift * 12, 0, 0))
            )
            turn(side + "LowerLeg", abs(swing) * (0.25 + 1.3 * lift), 0, 0)
            turn(side + "UpperArm", swing * reach * (0.2 if sideways else 0.8), 0, 0)
        turn("Spine", lean, -swing * wave(t) * -0.18, 0)
        turn("Head", -lean * 0.7, swing * wave(t) * -0.18, 0)
        turn(MOVE, 0, abs(swing) * (0.0008 * wave(2 * t, 0.2) - 0.0009), 0)
        return pose

    return Clip(seconds, pose_at)


def paddle(seconds, base):
    def reach(side, other, sign):
        return base | {
            side + "UpperArm": (-170, 0, 8 * sign),
            side + "LowerArm": (-8, 0, 0),
            other + "UpperArm": (-95, 0, -40 * sign),
            other + "UpperLeg": (-22, 0, -20 * sign),
            other + "LowerLeg": (40, 0, 0),
        }

    return swaying(seconds, reach("Right", "Left", 1), reach("Left", "Right", -1))


def action(seconds, wind_up, strike, rest=STAND):
    """The blow lands half-way through."""
    return keyed(seconds, (0, rest), (0.34, rest | wind_up), (0.52, rest | strike), (0.66, rest | strike), (1, rest))


def breathing(pose):
    x, y, z = pose.get("Chest", (0, 0, 0))
    return swaying(2.4, pose, blend(pose, pose | {"Chest": (x - 4, y, z)} | both_sides(UpperArm=(4, 0, 16)), 0.5))


def clips():
    airborne = (
        STAND
        | both_sides(UpperArm=(-20, 0, 50))
        | {
            "RightUpperLeg": (-45, 0, 4),
            "RightLowerLeg": (70, 0, 0),
            "LeftUpperLeg": (8, 0, -4),
            "LeftLowerLeg": (35, 0, 0),
        }
    )
    fallen = both_sides(UpperArm=(0, 0, 60), LowerArm=(-15, 0, 0), UpperLeg=(-4, 0, 10)) | {
        MOVE: (0, -0.7, -0.45),
        "Hips": (-88, 0, 0),
        "Head": (0, 30, 0),
    }
    flinch = (
        STAND | {"Spine": (-14, 8, 0), "Head": (-14, 0, 0), MOVE: (0, -0.02, -0.06)} | both_sides(UpperArm=(-15, 0, 24))
    )
    overhead = both_sides(UpperArm=(-165, 0, 6), LowerArm=(-35, 0, 0)) | {"Spine": (-14, 0, 0)}
    hand_up = STAND | {"RightUpperArm": (0, 0, 140), "RightLowerArm": (0, 0, 45)}
    return {
        "Idle": breathing(STAND),
        "Walk": stride(1.0, 24),
        "Run": stride(0.66, 42, lean=10),
        "Sprint": stride(0.52, 54, lean=20),
        "RunBackward": stride(0.7, -32, lean=-4),
        "RunLeft": stride(0.6, -38, sideways=True),
        "RunRight": stride(0.6, 38, sideways=True),
        "CrouchIdle": breathing(CROUCH),
        "CrouchMove": stride(0.9, 18, base=CROUCH),
        "CrawlIdle": swaying(2.4, PRONE, PRONE | {"Chest": (-3, 0, 0)}),
        "CrawlMove": paddle(1.3, PRONE),
        "SwimIdle": stride(1.6, 16, base=TREAD_WATER),
        "SwimMove": paddle(1.1, PRONE | {MOVE: (0, 0.25, 0), "Hips": (72, 0, 0)}),
        "Sit": breathing(SEATED),
        "Ride": breathing(ASTRIDE),
        "Jump": keyed(0.4, (0, blend(STAND, CROUCH, 0.35)), (0.5, airborne), (1, airborne)),
        "Fall": swaying(0.7, airborne, airborne | both_sides(UpperArm=(-10, 0, 72))),
        "Land": keyed(0.25, (0, blend(STAND, CROUCH, 0.5)), (1, STAND)),
        "Hurt": keyed(0.35, (0, STAND), (0.25, flinch), (1, STAND)),
        "Death": keyed(
            1.0, (0, STAND), (0.2, flinch), (0.7, fallen), (0.82, fallen | {"Spine": (9, 0, 0)}), (1, fallen)
        ),
        "Pickup": swaying(
            0.6, STAND, CROUCH | {"Spine": (55, 0, 0), "RightUpperArm": (-65, 0, 0), "RightLowerArm": (-5, 0, 0)}
        ),
        "Wave": keyed(
            1.6,
            (0, STAND),
            (0.2, hand_up),
            (0.4, hand_up | {"RightLowerArm": (0, 0, -5)}),
            (0.6, hand_up),
            (0.8, hand_up | {"RightLowerArm": (0, 0, -5)}),
            (1, STAND),
        ),
        "Attack": action(
            0.7,
            {"Spine": (-8, 35, 0), "Head": (0, -30, 0), "RightUpperArm": (-150, 20, 10), "RightLowerArm": (-55, 0, 0)},
            LUNGE
            | {
                "Spine": (18, -28, 0),
                "Head": (-12, 24, 0),
                "RightUpperArm": (-52, 5, 0),
                "RightLowerArm": (-6, 0, 0),
                "RightHand": (45, 0, 0),
            },
        ),
        "Slash": action(
            0.7,
            {"Spine": (0, 55, 0), "Head": (0, -45, 0), "RightUpperArm": (0, 10, 80), "RightLowerArm": (-35, 0, 0)},
            LUNGE
            | {
                "Spine": (10, -45, 0),
                "Head": (0, 38, 0),
                "RightUpperArm": (0, -85, 80),
                "RightLowerArm": (-5, 0, 0),
                "RightHand": (55, 0, 0),
            },
        ),
        "Smash": action(
            1.0,
            overhead,
            LUNGE | both_sides(UpperArm=(-70, 0, -6), LowerArm=(-5, 0, 0), Hand=(40, 0, 0)) | {"Spine": (38, 0, 0)},
        ),
        "Whirl": Clip(1.2, lambda t: ARMS_SPREAD | {"Hips": (0, -1080 * t, 0)}),
        "Punch": action(
            0.55,
            {"Spine": (0, 30, 0), "RightUpperArm": (35, 0, 14), "RightLowerArm": (-120, 0, 0)},
            LUNGE
            | {"Spine": (8, -28, 0), "Head": (0, 25, 0), "RightUpperArm": (-92, 25, 0), "RightLowerArm": (-4, 0, 0)},
        ),
        "Draw": swaying(1.0, BOW_DRAWN, BOW_DRAWN | {"Chest": (-2, 0, 0)}),
        "Shoot": action(0.8, BOW_DRAWN, BOW_DRAWN | {"LeftUpperArm": (-85, -35, 0), "LeftLowerArm": (0, 0, 105)}),
        "Aim": swaying(2.0, SHOULDERED, SHOULDERED | {"Chest": (-2, 0, 0)}),
        "Fire": keyed(0.3, (0, SHOULDERED), (0.3, SHOULDERED | {"Chest": (-7, 0, 0)}), (1, SHOULDERED)),
        "Reload": action(
            1.2,
            {"Head": (22, 0, 0), "LeftUpperArm": (15, 0, -15), "LeftLowerArm": (-40, 0, 0)},
            {"Head": (22, 0, 0), "LeftUpperArm": (-50, 45, 0), "LeftLowerArm": (-50, 0, 0)},
            rest=SHOULDERED,
        ),
        "Channel": swaying(0.9, CHANNELLING, CHANNELLING | both_sides(UpperArm=(-66, 0, 26))),
        "Cast": action(
            0.75,
            {"Spine": (-10, 22, 0), "RightUpperArm": (-75, 10, 10), "RightLowerArm": (-60, 0, 0)},
            LUNGE
            | {
                "Spine": (12, -14, 0),
                "RightUpperArm": (-85, 10, 0),
                "RightLowerArm": (-5, 0, 0),
                "RightHand": (35, 0, 0),
            },
        ),
        "Holster": swaying(0.6, STAND, STAND | {"RightUpperArm": (-150, 0, 10), "RightLowerArm": (-100, 0, 0)}),
    }
