"""Turns shapes into flat pictures: icons, portraits, the 2D game's sprites and the minimaps."""
import math
import struct
import zlib

import space
from palette import *

LIGHT = space.normalize((0.45, 0.75, 0.6))


def svg(width, height, body):
    return f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" viewBox="0 0 {width} {height}">{body}</svg>\n'


def png(width, rows):
    """From rows of colours, the top one first."""

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    pixels = b"".join(b"\0" + bytes(round(channel * 255) for color in row for channel in color) for row in rows)
    header = struct.pack(">IIBBBBB", width, len(rows), 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(pixels)) + chunk(b"IEND", b"")


def split(corners, distances):
    """The parts of a polygon behind and before a plane."""
    behind, before = [], []
    for i, (corner, distance) in enumerate(zip(corners, distances)):
        previous, previous_distance = corners[i - 1], distances[i - 1]
        if distance * previous_distance < 0:
            crossing = mix(previous, corner, previous_distance / (previous_distance - distance))
            behind.append(crossing)
            before.append(crossing)
        if distance <= 0:
            behind.append(corner)
        if distance >= 0:
            before.append(corner)
    return behind, before


def back_to_front(polygons):
    """Orders (corners, normal, colour) polygons that face the eye, cutting those that pass through each other."""
    ordered, pending = [], [polygons]
    while pending:
        group = pending.pop()
        if isinstance(group, tuple):
            ordered.append(group)
        elif group:
            divider = group.pop(len(group) // 2)
            offset = space.dot(divider[1], divider[0][0])
            behind, before = [], []
            for corners, *look in group:
                distances = [round(space.dot(divider[1], corner) - offset, 5) for corner in corners]
                if min(distances) >= 0:
                    before.append((corners, *look))
                elif max(distances) <= 0:
                    behind.append((corners, *look))
                else:
                    for side, part in zip((behind, before), split(corners, distances)):
                        side.append((part, *look))
            pending += [before, divider, behind]
    return ordered


def paint(shape, origin, pixels_a_metre, outline):
    """SVG for what an eye far out on +Z sees, with the shape's origin at a pixel and a dark line round it."""

    def path(corners):
        return (
            "M"
            + "L".join(
                f"{origin[0] - x * pixels_a_metre:.1f} {origin[1] - y * pixels_a_metre:.1f}" for x, y, _ in corners
            )
            + "Z"
        )

    visible = [(face.corners, normal, face.color) for face in shape.faces if (normal := face.normal)[2] > 1e-4]
    elements = [
        f'<path d="{"".join(path(corners) for corners, *_ in visible)}" stroke="{to_hex(INK)}" stroke-width="{outline * 2}"/>'
    ]
    for corners, normal, color in back_to_front(visible):
        # The stroke covers the hairlines between neighbouring faces.
        lit = to_hex(shade(color, 0.68 + 0.46 * max(space.dot(normal, LIGHT), 0)))
        elements.append(f'<path d="{path(corners)}" fill="{lit}" stroke="{lit}"/>')
    return f'<g stroke-width="0.7" stroke-linejoin="round">{"".join(elements)}</g>'


def icon(shape, turn=-28, pitch=18, size=128):
    """The shape, turned a little and made to fill a square."""
    shape = shape.turned(y=turn).turned(pitch)
    xs, ys, _ = zip(*(corner for face in shape.faces for corner in face.corners))
    pixels_a_metre = size * 0.84 / max(max(xs) - min(xs), max(ys) - min(ys))
    origin = [(size + (max(values) + min(values)) * pixels_a_metre) / 2 for values in (xs, ys)]
    return svg(size, size, paint(shape, origin, pixels_a_metre, 2.5))


SPRITE_CELL = 128
SPRITE_DIRECTIONS = {"Down": 0, "Up": 180, "Left": 90, "Right": -90}
SPRITE_CLIPS = {"Idle": (0, 0.5), "Run": (0, 0.25, 0.5, 0.75), "Attack": (0.3, 0.45, 0.6), "Death": (0.25, 0.5, 1)}


def sprite(shape, left=0, top=0, turn=0, pixels_a_metre=48):
    """One cell, seen from a little above, with the feet a quarter of the way up."""
    return paint(
        shape.turned(y=turn).turned(28), (left + SPRITE_CELL / 2, top + SPRITE_CELL * 0.75), pixels_a_metre, 1.2
    )


def sprite_sheet(model, held=None):
    """A row for each direction and a column for each frame: the picture, and {clip and direction: its rectangles}."""
    frames = [(clip, t) for clip, times in SPRITE_CLIPS.items() for t in times]
    cells, rectangles = [], {}
    for column, (clip, t) in enumerate(frames):
        shape = model.posed(model.clips[clip].pose_at(t), held)
        for row, (direction, turn) in enumerate(SPRITE_DIRECTIONS.items()):
            left, top = column * SPRITE_CELL, row * SPRITE_CELL
            cells.append(sprite(shape, left, top, turn, 42))
            rectangles.setdefault(clip + direction, []).append([left, top, SPRITE_CELL, SPRITE_CELL])
    return svg(len(frames) * SPRITE_CELL, len(SPRITE_DIRECTIONS) * SPRITE_CELL, "".join(cells)), rectangles


def tile_minimap(rows, colors, cell=16):
    """A 2D tile map from above, north up: each letter of the rows, the top one first, as a square of its colour."""
    return png(
        len(rows[0]) * cell,
        [[colors.get(letter, INK) for letter in row for _ in range(cell)] for row in rows for _ in range(cell)],
    )


def minimap_pixel(land, size, x, z):
    """Where a place of the land falls on its minimap: column and row."""
    return round((x / land.half_size + 1) / 2 * size), size - round((z / land.half_size + 1) / 2 * size)


def minimap(land, areas=(), size=256):
    """The whole land from above, north up, with what grows on it marked. Each of the areas, as (x, z, stone, fleck), is
    marked by a stone of an outlined diamond with flecks, which nothing else on the map looks like."""
    rows = minimap_rows(land, size)
    for area_x, area_z, stone, fleck in areas:
        x, z = (round((value / land.half_size + 1) / 2 * size) for value in (area_x, area_z))
        for dx in range(-6, 7):
            for dy in range(-6, 7):
                reach = abs(dx) + abs(dy)
                if reach > 6:
                    continue
                flecked = (dx, dy) in ((-2, -1), (-1, -1), (1, -2), (2, 0), (2, 1), (-1, 2), (0, 2))
                color = INK if reach > 4 else shade(fleck, 1.15) if flecked else shade(stone, 1.1 - (dx + dy) * 0.03)
                rows[size - z + dy][x + dx] = color
    return png(size, rows)


def minimap_rows(land, size=256, marked=True):
    """The rows of colours of a land's minimap, the top one first; what grows on it marked unless told otherwise."""

    def to_metres(pixel):
        return ((pixel + 0.5) / size * 2 - 1) * land.half_size

    def color(x, z):
        height = land.height(x, z)
        if height < land.water_level:
            return mix(SKY, BLUE, 0.4 - height / 5)
        return shade(land.color_at(x, z), 0.95 + min(max(height - land.height(x - 0.7, z + 0.7), -0.8), 0.8) * 0.22)

    rows = [[color(to_metres(x), -to_metres(y)) for x in range(size)] for y in range(size)]

    if not marked:
        return rows
    places = land.places()
    for name, crown in land.map_marks.items():
        for place in places[name]:
            x, _, z = (round((value / land.half_size + 1) / 2 * size) for value in place["position"])
            for dx, dy in ((dx, dy) for dx in range(-2, 3) for dy in range(-2, 3) if abs(dx * dy) < 4):
                rows[size - z + dy][x + dx] = shade(crown, 0.95 - (dx + dy) * 0.04)
    return rows


def mark(rows, land, x, z, radius, color, ring=None):
    """A round mark of that many metres at a place of a minimap's rows, lit from the top left; a ring of that width
    when given one."""
    size = len(rows)
    pixels_a_metre = size / (2 * land.half_size)
    column, row = minimap_pixel(land, size, x, z)
    reach = int(radius * pixels_a_metre) + 1
    for dy in range(-reach, reach + 1):
        for dx in range(-reach, reach + 1):
            distance = math.hypot(dx, dy) / pixels_a_metre
            inside = distance <= radius and (ring is None or distance >= radius - ring)
            if inside and 0 <= row + dy < size and 0 <= column + dx < size:
                rows[row + dy][column + dx] = shade(color, 1.05 - (dx + dy) / max(reach, 1) * 0.12)
