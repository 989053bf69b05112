"""Skeletons, poses and clips. A pose maps bones to Euler degrees; MOVE and STRETCH apply to the first bone."""
import math
from collections import namedtuple
from dataclasses import dataclass, field

import space
from shapes import Shape

MOVE, STRETCH = "move", "stretch"

# Positions are those of the rest pose, in the model's space. Only sockets, which carry nothing, are turned at rest.
Bone = namedtuple("Bone", "name parent position rest_turn", defaults=[(0, 0, 0)])
# `pose_at` takes the part of the clip that has passed, in 0..1.
Clip = namedtuple("Clip", "seconds pose_at")


@dataclass
class Model:
    shape: Shape = field(default_factory=Shape)
    bones: list = field(default_factory=list)
    clips: dict = field(default_factory=dict)
    # What shines by itself: windows, flames, crystals.
    glow: Shape = field(default_factory=Shape)

    def local_pose(self, pose):
        """The position, rotation and scale of each bone, relative to its parent."""
        positions = {bone.name: bone.position for bone in self.bones}
        for bone in self.bones:
            position = space.subtract(bone.position, positions.get(bone.parent, (0, 0, 0)))
            rotation = space.euler(*pose.get(bone.name, bone.rest_turn))
            if bone.parent:
                yield position, rotation, (1, 1, 1)
            else:
                yield space.add(position, value_in(pose, MOVE)), rotation, value_in(pose, STRETCH)

    def posed(self, pose, held=None):
        """The model as a plain shape. `held` maps sockets to what they hold."""
        to_model = {None: lambda point: point}
        for bone, local in zip(self.bones, self.local_pose(pose)):

            def transform(point, local=local, above=to_model[bone.parent]):
                return above(space.add(local[0], space.rotate(local[1], space.scale(point, local[2]))))

            to_model[bone.name] = transform

        result = Shape()
        for bone in self.bones:
            part = Shape(face for face in (self.shape + self.glow).faces if face.bone == bone.name)
            part = part.at(*space.scale(bone.position, -1)) + (held or {}).get(bone.name, Shape())
            result += part.map(to_model[bone.name])
        return result


def paired_bones(*right_bones):
    def twin(bone):
        x, y, z = bone.position
        return Bone(
            bone.name.replace("Right", "Left"), bone.parent.replace("Right", "Left"), (-x, y, z), bone.rest_turn
        )

    return [*right_bones, *map(twin, right_bones)]


def both_sides(**right_turns):
    """both_sides(UpperArm=(0, 0, 20)) spreads both arms."""
    pose = {}
    for name, (x, y, z) in right_turns.items():
        pose |= {"Right" + name: (x, y, z), "Left" + name: (x, -y, -z)}
    return pose


def value_in(pose, key):
    return pose.get(key, (1, 1, 1) if key == STRETCH else (0, 0, 0))


def blend(first, second, amount):
    return {
        key: tuple(a + (b - a) * amount for a, b in zip(value_in(first, key), value_in(second, key)))
        for key in first | second
    }


def keyed(seconds, *keys):
    """A clip that eases through (part, pose) keys, from 0 to 1."""

    def pose_at(t):
        (start, first), (end, second) = next(pair for pair in zip(keys, keys[1:]) if t <= pair[1][0])
        return blend(first, second, space.smoothstep(start, end, t))

    return Clip(seconds, pose_at)


def swaying(seconds, first, second):
    return keyed(seconds, (0, first), (0.5, second), (1, first))


def wave(t, phase=0):
    return math.sin(math.tau * (t + phase))
