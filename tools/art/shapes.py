"""Flat-shaded, coloured triangles, and the few solids that everything is modelled from."""
import math
import random
from collections import namedtuple

import space


class Face(namedtuple("Face", "corners color bone corner_colors", defaults=[None, None])):
    """A triangle that faces along cross(b - a, c - a). In a model, `corner_colors` take the place of `color`."""

    @property
    def normal(self):
        a, b, c = self.corners
        return space.normalize(space.cross(space.subtract(b, a), space.subtract(c, a)))


class Shape:
    """Shapes are joined with + and never changed: every operation returns a new one."""

    def __init__(self, faces=()):
        self.faces = list(faces)

    def __add__(self, other):
        return Shape(self.faces + other.faces)

    def map(self, move, flip=False):
        order = -1 if flip else 1
        return Shape(face._replace(corners=tuple(map(move, face.corners[::order]))) for face in self.faces)

    def at(self, x=0, y=0, z=0):
        return self.map(lambda point: space.add(point, (x, y, z)))

    def turned(self, x=0, y=0, z=0):
        rotation = space.euler(x, y, z)
        return self.map(lambda point: space.rotate(rotation, point))

    def scaled(self, *factors):
        factors = factors * 3 if len(factors) == 1 else factors
        return self.map(lambda point: space.scale(point, factors), flip=math.prod(factors) < 0)

    def on(self, bone):
        return Shape(face._replace(bone=bone) for face in self.faces)

    def paired(self):
        """With its mirror image on the left, which follows the left twin of each bone."""
        twins = self.scaled(-1, 1, 1).faces
        return self + Shape(face._replace(bone=face.bone and face.bone.replace("Right", "Left")) for face in twins)

    def around(self, count):
        return join(self.turned(y=360 * i / count) for i in range(count))

    def rough(self, amount, seed=0):
        """Moves each corner a little, the same way for all the faces that share it."""

        def jitter(point):
            dice = random.Random(f"{seed} {[round(value * 1000) for value in point]}")
            return tuple(value + dice.uniform(-amount, amount) for value in point)

        return self.map(jitter)


def join(shapes):
    return Shape(face for shape in shapes for face in shape.faces)


def polygon(points, color):
    """A fan from the first point, without the triangles that have no area."""
    triangles = ((points[0], b, c) for b, c in zip(points[1:], points[2:]))
    return Shape(Face(corners, color) for corners in triangles if len(set(corners)) == 3)


def loft(rings, color):
    """Joins rings of equally many points, and closes both ends. Seen from the last, each runs clockwise."""
    walls = (
        polygon([lower[i - 1], lower[i], upper[i], upper[i - 1]], color)
        for lower, upper in zip(rings, rings[1:])
        for i in range(len(lower))
    )
    return join(walls) + polygon(rings[0][::-1], color) + polygon(rings[-1], color)


def box(width, height, depth, color, top=1):
    """Stands on the origin. `top` narrows its upper end: one factor, or one each for width and depth."""

    def ring(y, across, along):
        return [(x * width / 2 * across, y, z * depth / 2 * along) for x, z in ((-1, -1), (-1, 1), (1, 1), (1, -1))]

    return loft([ring(0, 1, 1), ring(height, *(top if isinstance(top, tuple) else (top, top)))], color)


def lathe(profile, color, sides=8):
    """Turns (radius, height) pairs, from the bottom up, about the Y axis."""
    angles = [math.tau * (i + 0.5) / sides for i in range(sides)]
    return loft([[(radius * math.sin(a), y, radius * math.cos(a)) for a in angles] for radius, y in profile], color)


def cylinder(radius, height, color, sides=8):
    return lathe([(radius, 0), (radius, height)], color, sides)


def cone(radius, height, color, sides=6):
    return lathe([(radius, 0), (0, height)], color, sides)


def ball(radius, color, sides=8, bands=4):
    """Round the origin."""
    angles = [math.pi * i / bands for i in range(bands + 1)]
    return lathe([(round(radius * math.sin(a), 9), -radius * math.cos(a)) for a in angles], color, sides)


def lump(radius, color, seed=0):
    """An uneven ball of triangles, for stones and foliage."""
    staggered = ball(1, color, 7, 4).map(lambda point: space.rotate(space.euler(y=point[1] * 36), point))
    return staggered.rough(0.1, seed).scaled(radius)


def rod(start, end, radius, color, end_radius=None, sides=5):
    x, y, z = space.subtract(end, start)
    upright = lathe([(radius, 0), (radius if end_radius is None else end_radius, math.hypot(x, y, z))], color, sides)
    return upright.turned(math.degrees(math.atan2(math.hypot(x, z), y)), math.degrees(math.atan2(x, z))).at(*start)


def bent_rod(points, radius, color):
    return join(rod(start, end, radius, color) for start, end in zip(points, points[1:]))


def hoop(radius, thickness, color, segments=10):
    """A ring in the XY plane."""
    angles = [math.tau * i / segments for i in range(segments + 1)]
    return bent_rod([(radius * math.cos(a), radius * math.sin(a), 0) for a in angles], thickness, color)


def plate(outline, thickness, color):
    """An outline in the XY plane, counter-clockwise and all visible from its first point, given a thickness."""
    return loft([[(x, y, z) for x, y in outline] for z in (-thickness / 2, thickness / 2)], color)
