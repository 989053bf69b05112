"""Vectors and rotations in the engine's space: +X right, +Y up, +Z forward. A quaternion is (x, y, z, w)."""
import math

IDENTITY = (0, 0, 0, 1)


def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def subtract(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def scale(vector, factor):
    """By one number, or by one for each axis."""
    x, y, z = factor if isinstance(factor, tuple) else (factor,) * 3
    return (vector[0] * x, vector[1] * y, vector[2] * z)


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def normalize(vector):
    length = math.hypot(*vector)
    return scale(vector, 1 / length) if length > 1e-12 else (0, 1, 0)


def multiply(p, q):
    return (*add(add(scale(q, p[3]), scale(p, q[3])), cross(p, q)), p[3] * q[3] - dot(p, q))


def euler(x=0, y=0, z=0):
    """Degrees about Z, then X, then Y, as in content."""

    def about(axis, degrees):
        half = math.radians(degrees) / 2
        return (*scale(axis, math.sin(half)), math.cos(half))

    return multiply(multiply(about((0, 1, 0), y), about((1, 0, 0), x)), about((0, 0, 1), z))


def rotate(rotation, vector):
    twice = scale(cross(rotation, vector), 2)
    return add(add(vector, scale(twice, rotation[3])), cross(rotation, twice))


def smoothstep(start, end, value):
    t = min(max((value - start) / (end - start), 0), 1)
    return t * t * (3 - 2 * t)
