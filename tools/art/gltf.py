"""Writes a Model as binary glTF, which is right-handed: everything is mirrored in X on the way out."""
import json
import math
import struct

import space
from rig import Model

SAMPLES_A_SECOND = 24
COMPONENT_TYPES = {"B": 5121, "H": 5123, "f": 5126}
ELEMENT_TYPES = {1: "SCALAR", 3: "VEC3", 4: "VEC4", 16: "MAT4"}
MATERIALS = [
    {"name": "Surface", "pbrMetallicRoughness": {"metallicFactor": 0, "roughnessFactor": 1}},
    {"name": "Glow", "extensions": {"KHR_materials_unlit": {}}},
]


def mirrored(vector):
    return (-vector[0], vector[1], vector[2])


def mirrored_rotation(rotation):
    return (rotation[0], -rotation[1], -rotation[2], rotation[3])


def to_linear(color):
    return tuple(c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4 for c in color)


class Writer:
    def __init__(self):
        self.buffer = bytearray()
        self.document = {
            "asset": {"version": "2.0", "generator": "Orvane"},
            "extensionsUsed": ["KHR_materials_unlit"],
            "materials": MATERIALS,
            "bufferViews": [],
            "accessors": [],
            "nodes": [],
            "scene": 0,
        }

    def accessor(self, rows, code="f", with_bounds=False):
        data = struct.pack(f"<{len(rows) * len(rows[0])}{code}", *(value for row in rows for value in row))
        views, accessors = self.document["bufferViews"], self.document["accessors"]
        views.append({"buffer": 0, "byteOffset": len(self.buffer), "byteLength": len(data)})
        self.buffer += data + bytes(-len(data) % 4)
        accessors.append(
            {
                "bufferView": len(views) - 1,
                "count": len(rows),
                "componentType": COMPONENT_TYPES[code],
                "type": ELEMENT_TYPES[len(rows[0])],
            }
        )
        if with_bounds:
            accessors[-1] |= {"min": list(map(min, zip(*rows))), "max": list(map(max, zip(*rows)))}
        return len(accessors) - 1

    def primitive(self, shape, material, joint_of):
        def for_each_corner(value):
            return [row for face in shape.faces for row in [value(face)] * 3]

        corners = [mirrored(corner) for face in shape.faces for corner in face.corners[::-1]]
        colors = [color for face in shape.faces for color in (face.corner_colors or [face.color] * 3)[::-1]]
        attributes = {
            "POSITION": self.accessor(corners, with_bounds=True),
            "NORMAL": self.accessor(for_each_corner(lambda face: mirrored(face.normal))),
            "COLOR_0": self.accessor(list(map(to_linear, colors))),
        }
        if joint_of:
            attributes["JOINTS_0"] = self.accessor(for_each_corner(lambda face: (joint_of[face.bone], 0, 0, 0)), "B")
            attributes["WEIGHTS_0"] = self.accessor([(1, 0, 0, 0)] * len(corners))
        return {"attributes": attributes, "material": material}

    def skeleton(self, model, joint_of):
        nodes = self.document["nodes"]
        for bone, (position, rotation, _) in zip(model.bones, model.local_pose({})):
            nodes.append(
                {"name": bone.name, "translation": mirrored(position), "rotation": mirrored_rotation(rotation)}
            )
            if bone.parent:
                nodes[joint_of[bone.parent]].setdefault("children", []).append(joint_of[bone.name])
        unbind = [
            (1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, *space.scale(mirrored(bone.position), -1), 1) for bone in model.bones
        ]
        self.document["skins"] = [
            {"joints": list(joint_of.values()), "skeleton": 0, "inverseBindMatrices": self.accessor(unbind)}
        ]

    def animation(self, model, name, clip):
        steps = math.ceil(clip.seconds * SAMPLES_A_SECOND)
        times = self.accessor([(clip.seconds * i / steps,) for i in range(steps + 1)], with_bounds=True)
        samples = [list(model.local_pose(clip.pose_at(i / steps))) for i in range(steps + 1)]
        tracks = [
            (0, "translation", [mirrored(sample[0][0]) for sample in samples]),
            (0, "scale", [sample[0][2] for sample in samples]),
        ]
        tracks += [
            (joint, "rotation", [mirrored_rotation(sample[joint][1]) for sample in samples])
            for joint, bone in enumerate(model.bones)
            if not bone.name.endswith("Socket")
        ]
        return {
            "name": name,
            "samplers": [{"input": times, "output": self.accessor(values)} for _, _, values in tracks],
            "channels": [
                {"sampler": i, "target": {"node": joint, "path": path}} for i, (joint, path, _) in enumerate(tracks)
            ],
        }

    def to_bytes(self):
        text = json.dumps(
            self.document | {"buffers": [{"byteLength": len(self.buffer)}]}, separators=(",", ":")
        ).encode()
        text += b" " * (-len(text) % 4)
        chunks = (
            struct.pack("<I4s", len(text), b"JSON") + text + struct.pack("<I4s", len(self.buffer), b"BIN") + self.buffer
        )
        return struct.pack("<4sII", b"glTF", 2, 12 + len(chunks)) + chunks


def encode(model):
    """The mesh is on the node "Body"; a skeleton stands beside it."""
    model = model if isinstance(model, Model) else Model(model)
    writer = Writer()
    document = writer.document
    joint_of = {bone.name: joint for joint, bone in enumerate(model.bones)}
    parts = [
        writer.primitive(shape, material, joint_of)
        for material, shape in enumerate([model.shape, model.glow])
        if shape.faces
    ]
    document["meshes"] = [{"name": "Body", "primitives": parts}]
    if model.bones:
        writer.skeleton(model, joint_of)
    if model.clips:
        document["animations"] = [writer.animation(model, name, clip) for name, clip in model.clips.items()]
    document["nodes"].append({"name": "Body", "mesh": 0} | ({"skin": 0} if model.bones else {}))
    document["scenes"] = [{"nodes": sorted({0, len(model.bones)})}]
    return writer.to_bytes()
