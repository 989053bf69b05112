#!/usr/bin/env python3
"""Makes the starter game's models, pictures and sounds. The build runs it: generate.py OUTPUT_FOLDER"""
import functools
import json
import math
import multiprocessing
import sys
from pathlib import Path

import creatures
import emblems
import gltf
import items
import people
import pictures
import props
import sounds
import terrain
from palette import BLUE, DARK_STONE, DIRT, GRASS, ORANGE, SKY, STONE, YELLOW, mix
from shapes import Shape

CONTENT = Path(__file__).parents[2] / "content"


def models_in(folder, models):
    return {f"models/{folder}/{name}.glb": gltf.encode(model) for name, model in models.items()}


def still(model):
    if isinstance(model, Shape):
        return model
    return model.posed(model.clips["Idle"].pose_at(0)) if model.clips else model.shape + model.glow


def people_files():
    models = people.models()
    busts = {
        name: Shape(face for face in still(model).faces if min(y for _, y, _ in face.corners) > 1.0)
        for name, model in models.items()
        if model.clips
    }
    return models_in("people", models) | {
        f"icons/people/{name}.svg": pictures.icon(bust, -18, 4) for name, bust in busts.items()
    }


def pictured(folder, make_models):
    models = make_models()
    return models_in(folder, models) | {
        f"icons/{folder}/{name}.svg": pictures.icon(still(model), -35) for name, model in models.items()
    }


def item_files():
    held = items.held()
    # These are long and flat, so they are shown from the side and across the diagonal.
    tilted = [
        "sword",
        "knight-sword",
        "dagger",
        "bow",
        "long-bow",
        "staff",
        "ember-staff",
        "axe",
        "pickaxe",
        "hammer",
        "club",
    ]
    views = held | items.carried() | {name: held[name].turned(y=-70).turned(z=45) for name in tilted}
    views |= {name: held[name].turned(y=-50).turned(35) for name in ("crossbow", "arrow")}
    return models_in("items", held) | {
        f"icons/items/{name}.svg": pictures.icon(shape, -20, 14) for name, shape in views.items()
    }


def read_content(path):
    """A content file, without the lines that are comments."""
    text = "\n".join(line for line in path.read_text().splitlines() if not line.lstrip().startswith("//"))
    return json.loads(text)


def marked_areas(name, land):
    """The spawn areas of the map's life that its minimap marks, read from the content so that the two never disagree."""
    life = CONTENT / f"maps/{name}/life.json"
    if not land.area_marks or not life.exists():
        return []
    areas = []
    for child in read_content(life)["children"]:
        for component in child.get("components", {}).values():
            marks = land.area_marks.get(component.get("prefab")) if isinstance(component, dict) else None
            if marks:
                x, _, z = child["position"]
                areas.append((x, z, *marks))
    return areas


def land_files(name):
    land = terrain.LANDS[name]
    return {
        f"models/lands/{name}.glb": gltf.encode(land.ground()),
        f"minimaps/{name}.png": pictures.minimap(land, marked_areas(name, land)),
        f"constants/{name}.json": json.dumps({"type": "Constants"} | land.places()),
    }


def meadow_files():
    """The minimap of the game in 2D, from its tile map, so that the two never disagree."""
    scene = Path(__file__).parents[2] / "variants/2d/scenes/vale.json"
    ground = next(child for child in read_content(scene)["children"] if child["name"] == "Ground")
    colors = {"g": GRASS, "d": DIRT, "w": mix(SKY, BLUE, 0.55), "s": DARK_STONE}
    return {"minimaps/meadow.png": pictures.tile_minimap(ground["components"]["TileMap"]["rows"], colors)}


def content_json(path):
    """A file of the starter game's content, without its comment lines."""
    text = (Path(__file__).parents[2] / "content" / path).read_text()
    return json.loads("\n".join(line for line in text.splitlines() if not line.lstrip().startswith("//")))


def keep_files():
    """The keep's minimap: the land it stands on, with its walls, its inner ring, the heart and the gatehouse where the
    keep's own files put them, so that the two never disagree."""
    land = terrain.LANDS["hollow"]
    rows = pictures.minimap_rows(land, marked=False)
    walls = {child["name"]: child for child in content_json("maps/keep/walls.json")["children"]}
    garrison = {child["name"]: child for child in content_json("maps/keep/garrison.json")["children"]}

    def ring_of(name, radius, color):
        centre_x, _, centre_z = walls[name]["position"]
        spokes = walls[name]["children"][0]
        distance = spokes["children"][0]["position"][2]
        for angle in spokes["repeat"]:
            turn = math.radians(angle)
            x, z = centre_x + distance * math.sin(turn), centre_z + distance * math.cos(turn)
            pictures.mark(rows, land, x, z, radius, color)
        return centre_x, centre_z, distance

    x, z, distance = ring_of("Inner ring", 0.9, STONE)
    pictures.mark(rows, land, x, z, distance - 1.5, mix(STONE, DIRT, 0.3))
    x, z, distance = ring_of("Wall", 2.2, DARK_STONE)
    for corner in walls["Brazier ${number}"]["repeat"]:
        pictures.mark(rows, land, corner[0], corner[2], 0.8, ORANGE)
    gatehouse = garrison["Gatehouse"]
    pictures.mark(
        rows,
        land,
        gatehouse["position"][0],
        gatehouse["position"][2],
        gatehouse["components"]["SphereCollider"]["radius"],
        mix(SKY, BLUE, 0.3),
        ring=0.6,
    )
    heart = garrison["Heart"]["position"]
    pictures.mark(rows, land, heart[0], heart[2], 2.0, ORANGE)
    pictures.mark(rows, land, heart[0], heart[2], 1.0, YELLOW)
    return {"minimaps/keep.png": pictures.png(len(rows), rows)}


def sheet_files(name):
    model = (people.models() | creatures.models())[name]
    held = {"RightHandSocket": items.held()["sword"]} if name == "warrior" else None
    picture, rectangles = pictures.sprite_sheet(model, held)
    sprites = {
        clip: [
            {
                "type": "Sprite",
                "texture": f"sprites/{name}.svg",
                "rect": rectangle,
                "pivot": [0.5, 0.25],
                "pixelsPerUnit": 64,
            }
            for rectangle in frames
        ]
        for clip, frames in rectangles.items()
    }
    return {f"sprites/{name}.svg": picture, f"constants/{name}Frames.json": json.dumps({"type": "Constants"} | sprites)}


def scenery_sprites():
    models = props.models()
    scales = {"oak": 16, "pine": 15, "cottage": 14, "rock": 40, "bush": 48, "chest": 56, "well": 28}
    return {
        f"sprites/{name}.svg": pictures.svg(
            256, 256, f'<g transform="scale(2)">{pictures.sprite(still(models[name]), pixels_a_metre=scale)}</g>'
        )
        for name, scale in scales.items()
    }


JOBS = [
    *(functools.partial(sheet_files, name) for name in ("warrior", "slime")),
    *(functools.partial(land_files, name) for name in terrain.LANDS),
    meadow_files,
    keep_files,
    functools.partial(pictured, "props", props.models),
    functools.partial(pictured, "creatures", creatures.models),
    people_files,
    item_files,
    scenery_sprites,
    emblems.files,
    sounds.files,
]


def write(output, job):
    for name, data in job().items():
        file = output / name
        file.parent.mkdir(parents=True, exist_ok=True)
        file.write_bytes(data.encode() if isinstance(data, str) else data)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    with multiprocessing.Pool() as pool:
        pool.map(functools.partial(write, Path(sys.argv[1])), JOBS, chunksize=1)
