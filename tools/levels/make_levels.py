#!/usr/bin/env python3
"""Writes the scenes of the jungle and volcano islands from their layouts below.

Both are drawn on the kit of the lighthouse level (scenes/Level2.scene.json): its services,
tornado, zones, yards, building sites, villagers, crabs and HUD are taken over and every
placement, the ground, the palette and the props are replaced by the hand-chosen values of
the level's layout. Nothing here is random: run it again and the same files come out.

    python3 tools/levels/make_levels.py            # writes the scenes
    python3 tools/levels/make_levels.py --check    # exit 1 when a committed scene differs

A change to the kit level or to a layout needs a new run, and the
committed scenes with it (a test compares them).
"""

import copy
import json
import math
import sys
import uuid
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
ASSETS = ROOT / "assets"
KIT = "scenes/Level2.scene.json"

SAND_TOP = 0.04        # y of the sand's crown
SAND_BASE = -0.62      # y of the sand ellipsoid's centre
WATERLINE = -0.3      # the navigation mesh is cut off below this height
SHORE_INSET = 0.33     # the fish shore stays this far inside the sand's rim

# ---- the layouts -------------------------------------------------------------------
#
# Positions are (x, z) on the sea plane; y is worked out from the ground where a thing
# stands on the island. Zones in the sea (trash, the treasure, fish) keep the kit's height.

JUNGLE = {
    "scene": "scenes/Level4.scene.json",
    "seed": "jungle",
    "play_zone": {"rect": [[-34, -30], [34, 32]]},
    "lobes": [  # the sand: (x, z, radius)
        (-4, 3, 17.0),
        (12, -8, 11.5),
    ],
    "ground": {
        "dune": ((10, -12), (1.0, 0.25, 0.8), 4.5),
        "grass": ((-8, 8), (1.0, 0.2, 0.9), 9.0),
        "hill": ((8, 12), (1.0, 0.6, 1.0), 3.5),
    },
    "palette": {
        "sand": "#D9C58E", "dune": "#C8AE6E", "grass": "#3F8F3A", "hill": "#2F7A32",
        "rock": ["#6F7A6B", "#5E6A5B", "#78846F"],
        "sea": "#11716E", "shallows": "#2FA38C", "foam": [0.92, 1.0, 0.95, 0.7],
        "sky": "#7FC7B0", "fog": "#86C9B4",
        "sun": [1.0, 0.95, 0.8], "sun_rotation": [56, 30, 0],
        "ambient_sky": [0.42, 0.55, 0.48], "ambient_ground": [0.26, 0.3, 0.2],
        "trunk": "#7A5330", "ring": "#5E3F22", "leaf": ["#2E9E3E", "#247F33"],
        "hut": ("#9C6B3F", "#5B7A2E", "#4A2F1A"),
        "slick": [0.2, 0.35, 0.22, 0.4],
    },
    "tornado": (-1, -3),
    "place": {
        # trash in the sea, farther out than on the earlier islands
        "bay": (25, -19), "reef": (24, 8), "harbour": (2, -25), "cove": (-16, -21),
        "wreck": (29, -5),
        # gold
        "villagegold": (-8, 8), "treasure": (10, 25),
        "altar": (5, 5),
        # sites and their yards
        "site_house": ((1, -8), 15), "site_lighthouse": ((15, -11), 0),
        "yard_bricks": (-6, -7), "yard_tiles": (9, -2), "yard_planks": (19, -6),
        # the gold road
        "units_beach": ((-16, 0.5), 100),
        "units_cave": ((-9, 0), 10),
        "fish_sardineshoal": (-28, 6), "fish_snapperreef": (-23, -14), "fish_tunadeep": (-12, 26),
        "fish_pier": ((-21, 14), 60),
    },
    "homes": [((-15, 8), 120), ((-12, 14), 150), ((-5, 15), 180), ((1, 12), 200), ((-2, 4), 240)],
    "idle": [(-13, 6), (-10, 12), (-5, 12.5), (-1, 10), (-3, 1.5)],
    "crabs": [(-8, 3.5), (-10, 3.5), (-9, 4.5)],
    "boars": [
        [(-13, -3), (-7, -10), (3, -2), (-5, 3)],
        [(8, -8), (14, -3), (17, -14), (11, -14)],
    ],
    "props": [
        ("palm", (-17, -4), 20), ("palm", (-14, -7), 70), ("palm", (-9, 19), 110),
        ("palm", (3, 17), 160), ("palm", (9, 10), 200), ("palm", (-18, 12), 250),
        ("palm", (6, -13), 300), ("palm", (20, -2), 340), ("palm", (-1, -12), 40),
        ("palm", (12, 4), 10), ("palm", (-6, 18), 80),
        ("bush", (-11, -5), 0), ("bush", (-20, 6), 40), ("bush", (8, 15), 80),
        ("bush", (-15, 13), 120), ("bush", (-14, -9), 160), ("bush", (16, -16), 200),
        ("bush", (12, -5), 240), ("bush", (-2, 18), 280),
        ("rock", (-9, -12), 1.3), ("rock", (4, 14), 0.9), ("rock", (22, -9), 1.1),
        ("hut", (-8, 17), 170), ("hut", (-17, 10), 110),
    ],
    "trash": {  # what each zone holds, in the kit's slots
        "bay": "Crate", "reef": "Bottle", "harbour": "Barrel", "cove": "Bottle", "wreck": "Barrel",
    },
    "locks": {"wreck": 3, "treasure": 4},
    # Gold of each coin on the piles. The target is what a player who saves holds after level 3
    # plus everything this island's piles pay, plus the villagers' share.
    "coins": {"villagegold": 5, "treasure": 5},
    "gold_target": 480,
    "fishes": "config/levels/Level4.fishes.asset.json",
}

VOLCANO = {
    "scene": "scenes/Level5.scene.json",
    "seed": "volcano",
    "play_zone": {"circle": 36.0},
    "lobes": [(0, 0, 21.0)],
    "ground": {
        "dune": ((2, -5), (1.0, 0.22, 0.8), 4.5),
        "grass": ((-9, 6), (1.0, 0.18, 0.9), 6.0),
        "hill": ((5, 8), (1.0, 0.5, 1.0), 6.5),
    },
    "volcano": {"at": (5, 8), "radius": 6.2, "height": 7.5, "crater": 1.8},
    "palette": {
        "sand": "#6C6058", "dune": "#7D6F62", "grass": "#55504B", "hill": "#4A3F3A",
        "rock": ["#3B3836", "#2F2C2B", "#45413E"],
        "sea": "#1D4E6B", "shallows": "#3A7A8C", "foam": [0.95, 0.9, 0.85, 0.6],
        "sky": "#E0A57C", "fog": "#C9957A",
        "sun": [1.0, 0.78, 0.6], "sun_rotation": [38, -70, 0],
        "ambient_sky": [0.55, 0.45, 0.42], "ambient_ground": [0.3, 0.22, 0.2],
        "trunk": "#5A4633", "ring": "#3F3024", "leaf": ["#6E8F3A", "#5A7A2E"],
        "hut": ("#7A6A5E", "#3A302B", "#2A201A"),
        "slick": [0.22, 0.2, 0.2, 0.45],
    },
    "tornado": (-1, -8),
    "place": {
        "bay": (27, 2), "reef": (19, 22), "harbour": (-21, 22), "cove": (21, -20),
        "wreck": (31, -7),
        "villagegold": (-7, 1), "treasure": (-3, 31),
        "altar": (9, -6),
        "site_house": ((-3, -12), 350), "site_lighthouse": ((12, -12), 0),
        "yard_bricks": (3, -13), "yard_tiles": (-9, -6), "yard_planks": (13, -1),
        "units_beach": ((-10, -12.5), 220),
        "units_cave": ((16, -5), 280),
        "fish_sardineshoal": (-24, -22), "fish_snapperreef": (-30, -3), "fish_tunadeep": (2, -31),
        "fish_pier": ((-17, -17), 45),
    },
    "homes": [((-14, 4), 90), ((-13, -2), 80), ((-11, 10), 120), ((-16, -6), 60), ((-6, 13), 150)],
    "idle": [(-11.5, 3), (-11, -3), (-9, 9), (-13.5, -7), (-5, 11)],
    "crabs": [(13, -3.5), (13.5, -5.5), (12.5, -4.5)],
    "boars": [
        [(-4, -5), (6, -1), (9, -11), (-1, -17)],
        [(-4, 2), (-8, 13), (0, 17), (-2, 8)],
    ],
    "props": [
        ("rock", (-15, 9), 1.4), ("rock", (-5, -17), 1.0), ("rock", (18, 3), 1.2),
        ("rock", (12, 13), 1.5), ("rock", (-1, 14), 0.8), ("rock", (8, 16), 1.1),
        ("rock", (-18, -2), 0.9), ("rock", (16, -9), 0.7), ("rock", (-4, 9), 0.8),
        ("palm", (-17, 1), 30), ("palm", (-2, -19), 200), ("palm", (5, -17), 120),
        ("vent", (1, -3), 0), ("vent", (15, 11), 0), ("vent", (-8, 17), 0),
        ("hut", (-12, 14), 140),
    ],
    "trash": {"bay": "Barrel", "reef": "Crate", "harbour": "Bottle", "cove": "Barrel", "wreck": "Crate"},
    "locks": {"wreck": 4, "treasure": 5},
    # The treasure behind Force 4 pays back most of that level's price, so buying Force to
    # reach it is not a loss the villagers have to make up.
    "coins": {"villagegold": 5, "treasure": 40},
    "gold_target": 660,
    "fishes": "config/levels/Level5.fishes.asset.json",
}

LEVELS = [JUNGLE, VOLCANO]

# ---- scene helpers -------------------------------------------------------------------


def load(rel):
    with open(ASSETS / rel, encoding="utf-8") as f:
        return json.load(f)


def dump(scene):
    return json.dumps(scene, indent=1, ensure_ascii=False) + "\n"


def index(objects):
    found = {}

    def walk(o):
        if "id" in o:
            found[o["id"]] = o
        for c in o.get("children", []):
            walk(c)

    for o in objects:
        walk(o)
    return found


def component(obj, type_name):
    for c in obj.get("components", []):
        if c["type"] == type_name:
            return c
    raise KeyError(f"{obj.get('id')} has no {type_name}")


def r3(v):
    return round(v, 3)


class Ground:
    """The island's sand lobes: heights and the test for dry land."""

    def __init__(self, lobes):
        self.lobes = lobes

    def height(self, x, z):
        best = None
        for (cx, cz, r) in self.lobes:
            d2 = ((x - cx) / r) ** 2 + ((z - cz) / r) ** 2
            if d2 < 1.0:
                y = SAND_BASE + (SAND_TOP - SAND_BASE) * math.sqrt(1.0 - d2)
                best = y if best is None else max(best, y)
        return best

    def on_land(self, x, z, margin=0.0):
        return any(math.hypot(x - cx, z - cz) <= r - margin for (cx, cz, r) in self.lobes)

    def walkable(self, x, z, margin=0.0):
        """Within the part of the sand that rises above the navigation's waterline."""
        rise = math.sqrt(1.0 - ((WATERLINE - SAND_BASE) / (SAND_TOP - SAND_BASE)) ** 2)
        return any(math.hypot(x - cx, z - cz) <= r * rise - margin for (cx, cz, r) in self.lobes)


def retag(tree, prefix):
    """A copy of a scene object with every id (and every ref among them) given a new prefix."""
    tree = copy.deepcopy(tree)
    ids = {}

    def collect(o):
        if "id" in o:
            ids[o["id"]] = f"{prefix}/{o['id'].split('/')[-1]}" if "/" in o["id"] else f"{prefix}_{o['id']}"
        for c in o.get("components", []):
            if "id" in c:
                ids[c["id"]] = f"{prefix}/{c['id']}"
        for c in o.get("children", []):
            collect(c)

    collect(tree)

    def rewrite(o):
        if isinstance(o, dict):
            if set(o.keys()) == {"ref"} and o["ref"] in ids:
                o["ref"] = ids[o["ref"]]
            for k, v in o.items():
                if k == "id" and isinstance(v, str) and v in ids:
                    o[k] = ids[v]
                else:
                    rewrite(v)
        elif isinstance(o, list):
            for v in o:
                rewrite(v)

    rewrite(tree)
    return tree


def renderer(mesh, color, **fields):
    f = {"mesh": mesh, "color": color}
    f.update(fields)
    return {"type": "engine::MeshRenderer", "fields": f}


def nav_block(nav_id, name, renderer_id):
    return {
        "id": nav_id, "name": name,
        "components": [
            {"type": "engine::NavMeshSource", "fields": {"shape": 0, "walkable": False}},
            {"type": "NavSourceFromRenderer", "fields": {"_renderer": {"ref": renderer_id}, "_solid": True, "_margin": 0.05}},
        ],
    }


def nav_ground(nav_id, name, renderer_id):
    return {
        "id": nav_id, "name": name,
        "components": [
            {"type": "engine::NavMeshSource", "fields": {"shape": 2}},
            {"type": "NavSourceFromRenderer", "fields": {"_renderer": {"ref": renderer_id}, "_waterline": -0.3}},
        ],
    }


# ---- the build ------------------------------------------------------------------------


class LevelBuilder:
    def __init__(self, layout):
        self.layout = layout
        self.scene = load(KIT)
        self.objects = self.scene["objects"]
        self.by_id = index(self.objects)
        self.ground = Ground(layout["lobes"])
        self.pal = layout["palette"]
        self.footprints = []  # (id, x, z, half x, half z) of zones and yards, for the prop check

    def uid(self, name):
        return str(uuid.uuid5(uuid.NAMESPACE_URL, f"gale-island/{self.layout['seed']}/{name}"))

    def obj(self, oid):
        return self.by_id[oid]

    def top(self, oid):
        for o in self.objects:
            if o.get("id") == oid:
                return o
        raise KeyError(oid)

    def land_y(self, x, z, fallback):
        y = self.ground.height(x, z)
        return r3(y) if y is not None else fallback

    # -- placement

    def place(self, oid, xz, rot=None, land=False):
        o = self.obj(oid)
        old = o.get("position", [0, 0, 0])
        x, z = xz
        y = self.land_y(x, z, old[1]) if land else old[1]
        o["position"] = [x, y, z]
        if rot is not None:
            o["rotation"] = [0, rot, 0]
        return old

    def move_with(self, oid, old, new):
        o = self.obj(oid)
        p = o["position"]
        o["position"] = [r3(p[0] + new[0] - old[0]), p[1], r3(p[2] + new[2] - old[2])]

    def build(self):
        L = self.layout
        self.level_frame()
        self.island()
        self.sea_and_sky()
        self.zones()
        self.gold_road()
        self.enemies()
        self.props()
        self.victory()
        self.check()
        return self.scene

    def level_frame(self):
        L = self.layout
        tornado = self.obj("tornado")
        tornado["position"] = [L["tornado"][0], 0, L["tornado"][1]]
        services = component(self.obj("services"), "BatchInstaller")["fields"]["toBeInstalled"]
        for i, entry in enumerate(services):
            if entry.get("asset", "").lower().endswith("fishes.asset.json"):
                services[i] = {"asset": L["fishes"]}
        level = self.obj("level")
        zone = L["play_zone"]
        if "circle" in zone:
            component(level, "ZoneCircle")["fields"]["radius"] = zone["circle"]
        else:
            # The jungle's two lobes fit a rectangle better than a circle: the play area is
            # the box drawn around them.
            (x0, z0), (x1, z1) = zone["rect"]
            level["components"] = [
                {"type": "Level", "id": "level/level", "fields": {"_playZone": {"ref": "level/playzone"}}},
                {"type": "engine::BoxCollider", "id": "level/playbox",
                 "fields": {"isTrigger": True, "isStatic": True, "size": [x1 - x0, 1.0, z1 - z0], "center": [0, 0, 0]}},
                {"type": "ZoneRectangleByBoxCol", "id": "level/playzone", "fields": {"_collider": {"ref": "level/playbox"}}},
            ]
            level["position"] = [(x0 + x1) / 2, -3.0, (z0 + z1) / 2]
            level["layer"] = 5  # a layer that meets nothing: the box only measures

    def island(self):
        L, pal = self.layout, self.pal
        island = self.top("look_island")
        kit = {c["id"]: c for c in island["children"]}
        self.palm_kit = kit["look_l2palm0"]
        self.hut_kit = kit["look_l2ahut"]
        self.rock_kit = kit["look_l2rock0"]
        children = []
        nav = self.top("units_nav")
        nav_children = []
        for i, (cx, cz, r) in enumerate(L["lobes"]):
            sand = copy.deepcopy(kit["look_sand"])
            sand["id"] = "look_sand" if i == 0 else f"look_sand{i}"
            sand["name"] = "Sand"
            sand["position"] = [cx, SAND_BASE, cz]
            sand["scale"] = [1, (SAND_TOP - SAND_BASE) / r, 1]
            f = sand["components"][0]["fields"]
            f["radius"] = r
            f["color"] = pal["sand"]
            children.append(sand)
            nav_children.append(nav_ground(f"units_nav_ground{i}", "Sand Ground", sand["id"]))
        for name, key in (("Dune", "look_dune"), ("Grass", "look_grass"), ("Hill", "look_hill")):
            (x, z), scale, radius = L["ground"][name.lower()]
            part = copy.deepcopy(kit[key])
            base_y = kit[key]["position"][1]
            part["position"] = [x, base_y, z]
            part["scale"] = list(scale)
            f = part["components"][0]["fields"]
            f["radius"] = radius
            f["color"] = pal[name.lower()]
            children.append(part)
            nav_children.append(nav_ground(f"units_nav_{name.lower()}", f"{name} Ground", key))
        if "volcano" in L:
            children.append(self.volcano(L["volcano"]))
            nav_children.append(nav_block("units_nav_volcano", "Volcano Block", "look_volcano_cone"))
        self.island_children = children
        self.nav_children = nav_children
        island["children"] = children
        nav["children"] = nav_children

    def volcano(self, v):
        x, z = v["at"]
        h, r, c = v["height"], v["radius"], v["crater"]
        return {
            "id": "look_volcano", "name": "Volcano", "position": [x, 0.0, z],
            "children": [
                {"id": "look_volcano_cone", "name": "Cone", "position": [0, h / 2 - 0.3, 0],
                 "components": [renderer("cone", self.pal["hill"], radius=r, height=h, segments=28)]},
                {"id": "look_volcano_ash", "name": "Ash", "position": [0, h * 0.55, 0],
                 "components": [renderer("cone", "#6A5E58", radius=r * 0.5, height=h * 0.2, segments=24)]},
                {"id": "look_volcano_lava", "name": "Lava", "position": [0, h - 0.9, 0],
                 "components": [renderer("cylinder", "#FF6A1F", radius=c, height=0.3, segments=24, unlit=True, castShadows=False)]},
                {"id": "look_volcano_glow", "name": "Glow", "position": [0, h - 0.5, 0],
                 "components": [renderer("sphere", [1.0, 0.45, 0.1, 0.35], radius=c * 1.6, segments=16, unlit=True, castShadows=False)]},
                {"id": "look_volcano_smoke0", "name": "Smoke", "position": [0.4, h + 1.2, 0.2],
                 "components": [renderer("sphere", [0.45, 0.42, 0.42, 0.55], radius=1.3, segments=14, castShadows=False)]},
                {"id": "look_volcano_smoke1", "name": "Smoke", "position": [-0.6, h + 2.6, -0.4],
                 "components": [renderer("sphere", [0.5, 0.47, 0.47, 0.4], radius=1.8, segments=14, castShadows=False)]},
            ],
        }

    def sea_and_sky(self):
        L, pal = self.layout, self.pal
        component(self.top("look_sea"), "engine::MeshRenderer")["fields"]["color"] = pal["sea"]
        shallows, foam = self.top("look_shallows"), self.top("look_foam")
        shore = self.top("fish_shore")
        at = self.objects.index(shallows)
        self.objects.remove(shallows)
        self.objects.remove(foam)
        self.objects.remove(shore)
        water = []
        for i, (cx, cz, r) in enumerate(L["lobes"]):
            s = copy.deepcopy(shallows)
            s["id"] = "look_shallows" if i == 0 else f"look_shallows{i}"
            s["position"] = [cx, -0.37, cz]
            f = component(s, "engine::MeshRenderer")["fields"]
            f["radius"], f["color"] = r3(r + 3.8), pal["shallows"]
            fo = copy.deepcopy(foam)
            fo["id"] = "look_foam" if i == 0 else f"look_foam{i}"
            fo["position"] = [cx, -0.34, cz]
            f = component(fo, "engine::MeshRenderer")["fields"]
            f["radius"], f["innerRadius"], f["color"] = r3(r - SHORE_INSET), r3(r - SHORE_INSET - 0.7), pal["foam"]
            sh = copy.deepcopy(shore)
            sh["id"] = "fish_shore" if i == 0 else f"fish_shore{i}"
            sh["position"] = [cx, -0.2, cz]
            component(sh, "engine::SphereCollider")["fields"]["radius"] = r3(r - SHORE_INSET)
            water += [s, fo, sh]
        self.objects[at:at] = water
        sun = self.top("look_sun")
        sun["rotation"] = pal["sun_rotation"]
        component(sun, "engine::Light")["fields"]["color"] = pal["sun"]
        rs = component(self.top("look_settings"), "engine::RenderSettings")["fields"]
        rs["ambientSky"], rs["ambientGround"], rs["fogColor"] = pal["ambient_sky"], pal["ambient_ground"], pal["fog"]
        cam = component(self.obj("look_camera"), "engine::Camera")["fields"]
        cam["backgroundColor"] = pal["sky"]

    def footprint(self, oid, x, z, size, rot=0):
        hx, hz = size[0] / 2, size[2] / 2
        if rot % 180 != 0:
            hx = hz = max(hx, hz)
        self.footprints.append((oid, x, z, hx, hz))

    def box_size(self, oid):
        for c in self.obj(oid).get("components", []):
            if c["type"] == "engine::BoxCollider":
                return c["fields"]["size"]
        return None

    def zones(self):
        L = self.layout
        P = L["place"]
        # trash, gold and the altar
        for oid in ("bay", "reef", "harbour", "cove", "wreck", "villagegold", "treasure", "altar"):
            old = self.place(oid, P[oid])
            if oid in ("villagegold", "treasure"):
                self.move_with(f"{oid}_stock", old, self.obj(oid)["position"])
            self.footprint(oid, *P[oid], self.box_size(oid))
        for oid, prefab in L["trash"].items():
            for child in self.obj(oid)["children"]:
                if "prefab" in child and child["prefab"].startswith("prefabs/level/"):
                    child["prefab"] = f"prefabs/level/{prefab}.prefab.json"
                if child.get("name") == "Slick":
                    component(child, "engine::MeshRenderer")["fields"]["color"] = self.pal["slick"]
        for oid, gold in L["coins"].items():
            filler = component(self.obj(oid), "GoldPileFiller")["fields"]
            filler["_profits"] = [gold] * len(filler["_profits"])
        for oid, power in L["locks"].items():
            zone = self.obj(oid)
            for c in zone["components"]:
                if c["type"] in ("TrashZone", "GoldPile"):
                    c["fields"]["requeredPower"] = power
        # building sites, yards, the lamp
        for oid in ("site_house", "site_lighthouse"):
            (x, z), rot = P[oid]
            self.place(oid, (x, z), rot)
            self.obj(oid)["overrides"]["uid"]["_id"] = self.uid(oid)
            self.footprint(oid, x, z, [4.0, 0, 4.0])
        lamp = self.obj("lamp")
        lx, lz = P["site_lighthouse"][0]
        lamp["position"] = [lx, lamp["position"][1], lz]
        for oid in ("yard_bricks", "yard_tiles", "yard_planks"):
            self.place(oid, P[oid])
            self.footprint(oid, *P[oid], self.box_size(oid))

    def gold_road(self):
        L = self.layout
        P = L["place"]
        (bx, bz), brot = P["units_beach"]
        self.place("units_beach", (bx, bz), brot)
        self.footprint("units_beach", bx, bz, [6.0, 0, 6.0], 45)
        (cx, cz), crot = P["units_cave"]
        self.place("units_cave", (cx, cz), crot, land=True)
        for kind in ("sardineshoal", "snapperreef", "tunadeep"):
            oid = f"fish_{kind}"
            old = self.place(oid, P[oid])
            for i in range(3):
                self.move_with(f"{oid}_rock{i}", old, self.obj(oid)["position"])
        (px, pz), prot = P["fish_pier"]
        self.place("fish_pier", (px, pz), prot)
        homes = self.obj("units_homes")["children"]
        idles = self.obj("units_idles")["children"]
        villagers = self.obj("units_villagers")["children"]
        for i, ((hx, hz), hrot) in enumerate(L["homes"]):
            homes[i]["position"] = [hx, self.land_y(hx, hz, 0.0), hz]
            homes[i]["rotation"] = [0, hrot, 0]
            ix, iz = L["idle"][i]
            idles[i]["position"] = [ix, self.land_y(ix, iz, 0.0), iz]
            villagers[i]["position"] = [r3((hx + ix) / 2), 0, r3((hz + iz) / 2)]

    def enemies(self):
        L = self.layout
        for crab, (x, z) in zip(self.obj("units_crabs")["children"], L["crabs"]):
            crab["position"] = [x, 0, z]
        # the kit's own beats go: their waypoints belong to its ground
        self.objects[:] = [o for o in self.objects
                           if o.get("id") != "units_boars" and not o.get("id", "").startswith("units_beat")]
        beats = []
        boars = []
        for b, beat in enumerate(L["boars"]):
            points = []
            for w, (x, z) in enumerate(beat):
                pid = f"units_beat{b}_{w}"
                points.append({"id": pid, "name": f"Waypoint {w + 1}", "position": [x, self.land_y(x, z, 0.0), z]})
            beats.append({"id": f"units_beat{b}", "name": f"Boar Beat {b + 1}", "children": points})
            x, z = beat[0]
            boars.append({
                "prefab": "prefabs/villagers/Boar.prefab.json", "id": f"units_boar{b}", "name": f"Boar {b + 1}",
                "position": [x, 0, z],
                "overrides": {"patrol": {"_waypoints": [{"ref": p["id"]} for p in points]}},
            })
        at = self.objects.index(self.top("units_crabs")) + 1
        self.objects[at:at] = beats + [{"id": "units_boars", "name": "Boars", "children": boars}]

    # -- props

    def palm(self, pid, x, z, turn):
        palm = retag(self.palm_kit, pid)
        palm["name"] = "Palm"
        palm["position"] = [x, self.land_y(x, z, 0.0), z]
        palm["rotation"] = [0, turn, 6 if turn % 2 else -6]
        leaves = self.pal["leaf"]

        def paint(o, n=[0]):
            for c in o.get("components", []):
                f = c["fields"]
                if f.get("mesh") == "cone":
                    f["color"] = leaves[n[0] % 2]
                    n[0] += 1
                elif f.get("mesh") == "cylinder":
                    f["color"] = self.pal["trunk"] if f.get("height", 0) > 1 else self.pal["ring"]
            for ch in o.get("children", []):
                paint(ch)

        paint(palm)
        trunk = next(ch["id"] for ch in palm["children"] if ch["id"].endswith("palm1_trunk"))
        return palm, nav_block(f"units_nav_{pid}", "Palm Block", trunk)

    def bush(self, pid, x, z, turn):
        leaves = self.pal["leaf"]
        y = self.land_y(x, z, 0.0)
        parts = []
        for i, (dx, dz, r) in enumerate(((0, 0, 0.9), (0.7, 0.3, 0.65), (-0.6, 0.4, 0.6), (0.1, -0.7, 0.55))):
            parts.append({"id": f"{pid}_leaf{i}", "position": [dx, r * 0.6, dz], "scale": [1, 0.75, 1],
                          "components": [renderer("sphere", leaves[i % 2], radius=r, segments=12)]})
        parts.append({"id": f"{pid}_flower", "position": [0.3, 1.05, 0.2],
                      "components": [renderer("sphere", "#F26B8A", radius=0.16, segments=8)]})
        bush = {"id": pid, "name": "Bush", "position": [x, y, z], "rotation": [0, turn, 0], "children": parts}
        return bush, nav_block(f"units_nav_{pid}", "Bush Block", f"{pid}_leaf0")

    def rock(self, pid, x, z, radius):
        rock = copy.deepcopy(self.rock_kit)
        rock["id"], rock["name"] = pid, "Rock"
        rock["position"] = [x, 0.0, z]
        rock["rotation"] = [0, int(x * 37 + z * 11) % 360, 10]
        f = rock["components"][0]["fields"]
        f["radius"] = radius
        f["color"] = self.pal["rock"][int(abs(x + z)) % len(self.pal["rock"])]
        return rock, nav_block(f"units_nav_{pid}", "Rock Block", pid)

    def hut(self, pid, x, z, turn):
        hut = retag(self.hut_kit, pid)
        hut["name"] = "Hut"
        hut["position"] = [x, self.land_y(x, z, 0.0) + 0.04, z]
        hut["rotation"] = [0, turn, 0]
        body, roof, door = self.pal["hut"]
        for ch, color in zip(hut["children"], (body, roof, door)):
            ch["components"][0]["fields"]["color"] = color
        return hut, nav_block(f"units_nav_{pid}", "Hut Block", hut["children"][0]["id"])

    def vent(self, pid, x, z, _):
        y = self.land_y(x, z, 0.0)
        vent = {"id": pid, "name": "Vent", "position": [x, y, z], "children": [
            {"id": f"{pid}_rim", "position": [0, 0.1, 0], "scale": [1, 0.35, 1],
             "components": [renderer("sphere", self.pal["rock"][0], radius=0.9, segments=14)]},
            {"id": f"{pid}_lava", "position": [0, 0.3, 0],
             "components": [renderer("cylinder", "#FF7A2A", radius=0.45, height=0.06, segments=16, unlit=True, castShadows=False)]},
            {"id": f"{pid}_steam", "position": [0, 1.3, 0], "scale": [1, 1.4, 1],
             "components": [renderer("sphere", [0.85, 0.82, 0.8, 0.35], radius=0.55, segments=10, castShadows=False)]},
        ]}
        return vent, nav_block(f"units_nav_{pid}", "Vent Block", f"{pid}_rim")

    def props(self):
        makers = {"palm": self.palm, "bush": self.bush, "rock": self.rock, "hut": self.hut, "vent": self.vent}
        self.prop_spots = []
        for i, (kind, (x, z), arg) in enumerate(self.layout["props"]):
            pid = f"look_{kind}{i}"
            look, block = makers[kind](pid, x, z, arg)
            self.island_children.append(look)
            self.nav_children.append(block)
            reach = {"palm": 1.0, "bush": 1.2, "rock": arg + 0.3, "hut": 1.8, "vent": 1.0}[kind]
            self.prop_spots.append((pid, x, z, reach))

    # -- HUD and the win

    def victory(self):
        L = self.layout
        listener = component(self.obj("victory"), "VictoryListener")["fields"]
        listener["conditions"] = [c for c in listener["conditions"] if c["type"] != "VictoryConditionResource"]
        listener["conditions"].append({
            "type": "VictoryConditionResource",
            "fields": {"_resourceData": {"asset": "config/Gold.resource.json"}, "_wantedAmount": L["gold_target"]},
        })
        # The lamp of the lighthouse is switched on by the finished site itself.
        effects = self.top("effects_lighthouse")
        effects["name"] = "Lighthouse Lamp Switch"
        effects["components"] = [{
            "type": "BuildingOnBuildActivator",
            "fields": {"_site": {"ref": "site_lighthouse/site"}, "toActivate": [{"ref": "lamp"}]},
        }]

    # -- what a layout must not do

    def check(self):
        L = self.layout
        problems = []
        for pid, x, z, reach in self.prop_spots:
            if not self.ground.on_land(x, z):
                problems.append(f"{pid} at ({x}, {z}) stands in the sea")
            for oid, fx, fz, hx, hz in self.footprints:
                if abs(x - fx) < hx + reach and abs(z - fz) < hz + reach:
                    problems.append(f"{pid} at ({x}, {z}) stands in {oid}")
        land = [("units_cave", L["place"]["units_cave"][0]), ("villagegold", L["place"]["villagegold"]),
                ("altar", L["place"]["altar"])]
        land += [(f"home{i}", h[0]) for i, h in enumerate(L["homes"])]
        land += [(f"idle{i}", p) for i, p in enumerate(L["idle"])]
        land += [(f"beat{b}", p) for b, beat in enumerate(L["boars"]) for p in beat]
        land += [(f"crab{i}", p) for i, p in enumerate(L["crabs"])]
        for oid in ("site_house", "site_lighthouse"):
            land.append((oid, L["place"][oid][0]))
        # fish land on the beach's patch: all of it must be walkable for the villagers
        bx, bz = L["place"]["units_beach"][0]
        if not self.ground.walkable(bx, bz, 2.3):
            problems.append(f"the beach at ({bx}, {bz}) reaches off the walkable sand")
        for oid in ("yard_bricks", "yard_tiles", "yard_planks"):
            land.append((oid, L["place"][oid]))
        for name, (x, z) in land:
            if not self.ground.walkable(x, z, 0.8):
                problems.append(f"{name} at ({x}, {z}) is not on the island")
            for pid, px, pz, reach in self.prop_spots:
                if math.hypot(x - px, z - pz) < reach + 1.0:
                    problems.append(f"{name} at ({x}, {z}) is blocked by {pid}")
        if problems:
            raise SystemExit(f"{L['scene']}: " + "; ".join(problems))


def main(argv):
    check = "--check" in argv[1:]
    stale = []
    for layout in LEVELS:
        text = dump(LevelBuilder(layout).build())
        path = ASSETS / layout["scene"]
        if check:
            if not path.exists() or path.read_text(encoding="utf-8") != text:
                stale.append(layout["scene"])
        else:
            path.write_text(text, encoding="utf-8")
            print(f"wrote {path.relative_to(ROOT)}")
    if stale:
        print("out of date (run tools/levels/make_levels.py): " + ", ".join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
