"""The ground of the two maps, and where their trees and rocks stand."""
import abc
import math
import random

from palette import *
from shapes import Face, Shape
from space import smoothstep

CELL = 2
# Between two things that stop feet a character (0.7 m across) gets no foothold in a slit narrower than this, and walks
# with room to spare through a lane at least this wide; a gap in between holds it fast, or only just lets it through.
SLIT = 0.2
LANE = 1.25


def noise(x, z):
    """Rolling, in about -1..1."""
    return (
        math.sin(x * 0.11 + 1.3) * math.cos(z * 0.09 - 0.4)
        + 0.5 * math.sin(x * 0.23 - z * 0.19)
        + 0.25 * math.sin(x * 0.41 + z * 0.53)
    ) / 1.5


def distance_to_paths(paths, x, z):
    def to_segment(start, end):
        dx, dz = end[0] - start[0], end[1] - start[1]
        t = min(max(((x - start[0]) * dx + (z - start[1]) * dz) / (dx * dx + dz * dz), 0), 1)
        return math.hypot(x - start[0] - dx * t, z - start[1] - dz * t)

    return min(to_segment(*segment) for path in paths for segment in zip(path, path[1:]))


class Land(abc.ABC):
    """A square of hills with mountains round it. Its clearings, as (x, z, radius), and its paths are level at height 0."""

    half_size = 0
    clearings = []
    paths = []
    # What grows where: name -> (count, least scale, greatest scale, least distance from the others).
    scatter = {}
    # How far round its foot each of them stops feet at a scale of 1, for those that do.
    solid_radius = {}
    # Those of them that show on the minimap, and in which colour.
    map_marks = {}
    # The places of the map's own content (the spawn areas of its life.json, by what they spawn) that the minimap marks,
    # as colours of the stone and of its flecks.
    area_marks = {}
    water_level = -math.inf

    def wildness(self, x, z):
        """0 on clearings and paths, 1 well away from them."""
        gap = min(math.hypot(x - cx, z - cz) - radius for cx, cz, radius in self.clearings)
        return smoothstep(0, 10, min(gap, distance_to_paths(self.paths, x, z) - 2.5))

    def height(self, x, z):
        rim = smoothstep(self.half_size - 20, self.half_size - 2, (abs(x) ** 4 + abs(z) ** 4) ** 0.25 + 3 * noise(z, x))
        return self.wildness(x, z) * (1.2 + 1.1 * noise(x, z) + rim * (19 + 7 * noise(x * 1.2, z * 1.2 + 50)))

    @abc.abstractmethod
    def color(self, x, y, z, steepness):
        pass

    def color_at(self, x, z):
        slope = math.hypot(
            self.height(x + 0.5, z) - self.height(x - 0.5, z), self.height(x, z + 0.5) - self.height(x, z - 0.5)
        )
        return self.color(x, self.height(x, z), z, slope)

    def ground(self):
        dice = random.Random(1)
        steps = range(-self.half_size, self.half_size + 1, CELL)

        def corner(x, z):
            x, z = x + dice.uniform(-0.5, 0.5), z + dice.uniform(-0.5, 0.5)
            return (x, self.height(x, z), z)

        grid = [[corner(x, z) for x in steps] for z in steps]
        color_of = {point: self.color_at(point[0], point[2]) for row in grid for point in row}
        faces = []
        for near, far in zip(grid, grid[1:]):
            for a, b, c, d in zip(near, far, far[1:], near[1:]):
                for corners in ((a, b, c), (a, c, d)):
                    facet = dice.uniform(0.985, 1.015)
                    colors = [shade(color_of[point], facet) for point in corners]
                    faces.append(Face(corners, colors[0], corner_colors=colors))
        return Shape(faces)

    def clear_of_crevices(self, x, z, radius, solids):
        """Moves a thing that stops feet from where it would leave a gap between it and another that a character walks
        into and is held fast in, or squeezes through, to where the gap is a lane: each stays where it is drawn unless
        it leaves such a gap, so that the rest of the map is as it was."""
        for _ in range(8):
            crowded = False
            for a, b, other in solids:
                apart = math.hypot(x - a, z - b)
                gap = apart - radius - other
                if SLIT < gap < LANE and apart > 0:
                    push = (LANE - gap + 0.02) / apart
                    x, z = x + (x - a) * push, z + (z - b) * push
                    crowded = True
            if not crowded:
                break
        return x, z

    def places(self):
        """Tables for a scene to repeat its props over."""
        dice = random.Random(2)
        taken, solids, tables = [], [], {}
        for name, (count, least, greatest, spacing) in self.scatter.items():
            rows = tables[name] = []
            while len(rows) < count:
                x, z = (dice.uniform(10 - self.half_size, self.half_size - 10) for _ in range(2))
                y = self.height(x, z)
                is_open = (
                    self.wildness(x, z) > 0.25
                    if spacing
                    else distance_to_paths(self.paths, x, z) > 2.6 and math.hypot(x, z) > 10
                )
                if (
                    not is_open
                    or not -0.1 < y < (7 if spacing else 3)
                    or any(math.hypot(x - a, z - b) < spacing for a, b in taken)
                ):
                    continue
                if spacing:
                    taken.append((x, z))
                rotation, scale = dice.randrange(360), round(dice.uniform(least, greatest), 2)
                if name in self.solid_radius:
                    radius = self.solid_radius[name] * scale
                    x, z = self.clear_of_crevices(x, z, radius, solids)
                    y = self.height(x, z)
                    solids.append((x, z, radius))
                rows.append(
                    {
                        "position": [round(x, 2), round(y - 0.04, 2), round(z, 2)],
                        "rotation": [0, rotation, 0],
                        "scale": scale,
                    }
                )
        return tables


class Vale(Land):
    """The village in the middle, a pond to its west, room to build in the south and the portal in the north."""

    half_size = 84
    clearings = [
        (0, 0, 23),  # the village
        (0, 52, 7),  # the Old Gate
        (42, 6, 11),  # slimes
        (34, -34, 10),  # boars
        (13, -35, 9),  # birches
        (-4, -43, 14),  # room to build
        (-31, -44, 7),  # deer
        (-38, -22, 9),  # ore
        (-22, -26, 5),  # crab apples
        (-26, 6, 5),  # pondwort
        (-25, 47, 8),  # wolves
        (36, 40, 9),  # goblins
    ]
    paths = [
        [(0, 0), (1, 18), (-3, 34), (0, 52)],
        [(0, 0), (18, 1), (30, 7), (42, 6)],
        [(0, 0), (-1, -18), (-4, -32)],
        [(0, 0), (-16, 4), (-26, 12)],
        [(-3, 34), (16, 35), (33, 39)],
        [(-3, 34), (-12, 39), (-20, 45)],
    ]
    pond = (-40, 22, 14)
    water_level = -0.45
    map_marks = {"pines": PINE, "oaks": shade(LEAF, 0.85), "maples": ORANGE}
    # The quest sends newcomers to the veins, so the minimap shows where they are.
    area_marks = {"entities/resources/ore-vein": (DARK_STONE, COPPER)}
    scatter = {
        "pines": (110, 0.9, 1.5, 4),
        "oaks": (45, 0.9, 1.35, 5),
        "maples": (16, 0.9, 1.2, 5),
        "rocks": (36, 0.5, 1.6, 3),
        "bushes": (50, 0.7, 1.3, 2.5),
        "grass": (320, 0.9, 1.5, 0),
        "flowers": (90, 0.9, 1.3, 0),
        "poppies": (50, 0.9, 1.3, 0),
    }
    solid_radius = {"pines": 0.35, "oaks": 0.35, "maples": 0.35, "rocks": 0.8}

    def height(self, x, z):
        pond_x, pond_z, radius = self.pond
        depth = 1 - smoothstep(
            radius * 0.3, radius * 1.25, math.hypot(x - pond_x, z - pond_z) + 2 * noise(x * 2, z * 2)
        )
        return super().height(x, z) * (1 - depth) - 3 * depth

    def color(self, x, y, z, steepness):
        color = mix(GRASS, MEADOW, 0.5 + 0.6 * noise(x * 1.7 + 40, z * 1.7))
        color = mix(color, DIRT, 1 - smoothstep(1.3, 2.4, distance_to_paths(self.paths, x, z)))
        color = mix(color, mix(STONE, SAND, 0.5), 1 - smoothstep(7, 8.5, math.hypot(x, z)))
        color = mix(color, SAND, 1 - smoothstep(-0.4, -0.05, y))
        color = mix(color, mix(DARK_STONE, STONE, y / 18), max(smoothstep(0.7, 1.1, steepness), smoothstep(8, 11, y)))
        return mix(color, SNOW, smoothstep(18.5, 20.5, y))


class Hollow(Land):
    """The way in is in the south, and the guardian's ring in the north."""

    half_size = 52
    clearings = [(0, -24, 7), (0, 16, 14), (-17, -8, 6), (17, -8, 6)]
    paths = [[(0, -24), (3, -10), (0, 4)]]
    map_marks = {"rocks": DARK_STONE, "crystals": VIOLET}
    scatter = {"deadTrees": (34, 0.9, 1.5, 4), "rocks": (36, 0.7, 2.2, 3), "crystals": (30, 0.7, 1.8, 3)}
    solid_radius = {"deadTrees": 0.3, "rocks": 0.8, "crystals": 0.4}

    def color(self, x, y, z, steepness):
        color = mix(ASH, mix(ASH, TEAL, 0.3), 0.5 + 0.7 * noise(x * 2, z * 2))
        paved = min(distance_to_paths(self.paths, x, z), math.hypot(x, z - 16) - 9)
        return mix(
            mix(color, STONE, 0.7 * (1 - smoothstep(1.3, 2.4, paved))), CHARCOAL, smoothstep(0.6, 1.1, steepness)
        )


LANDS = {"vale": Vale(), "hollow": Hollow()}
