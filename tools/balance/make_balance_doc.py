#!/usr/bin/env python3
"""Writes docs/balance.md: the upgrade prices and what each level buys, the rewards, the gold
each level's own coins hold, and the tables `gale balance` prints for each strategy, from
real runs of the given executable on the assets it was built with:
    python3 tools/balance/make_balance_doc.py build/release/gale docs/balance.md
A strategy that does not win every level is written down as such and makes the script
fail, so the document never shows a balance the game does not have.
"""
import json
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ASSETS = Path(__file__).resolve().parents[2] / "assets"
STRATEGIES = ["force", "capacity", "income", "mixed"]
KEYS = {0: "Force", 1: "Capacity", 2: "Income"}


def load(path):
    return json.loads((ASSETS / path).read_text())


def walk(node, visit):
    if isinstance(node, dict):
        visit(node)
        for value in node.values():
            walk(value, visit)
    elif isinstance(node, list):
        for value in node:
            walk(value, visit)


def prices_table():
    config = load("config/UpgradeSystemConfig.asset.json")["fields"]["Prices"]
    lists = {KEYS[entry["Key"]]: entry["Prices"] for entry in config}
    longest = max(len(p) for p in lists.values())
    lines = ["| upgrade | " + " | ".join(f"level {i + 1}" for i in range(longest)) + " |",
             "|---|" + "---:|" * longest]
    for key in KEYS.values():
        row = lists.get(key, [])
        lines.append(f"| {key} | " + " | ".join(str(p) for p in row) + " |" + " |" * (longest - len(row)))
    return "\n".join(lines)


def stats_table():
    stats = load("config/HurricaneStatsConfig.asset.json")["fields"]
    rows = [("capacity", stats["Capacity"]), ("catch radius (m)", stats["CatchRadius"]),
            ("blocks handed over per second", stats["BlocksPerSecond"]),
            ("income multiplier", stats["IncomeMultiplier"])]
    levels = len(stats["Capacity"])
    lines = ["| at upgrade level | " + " | ".join(str(i) for i in range(levels)) + " |",
             "|---|" + "---:|" * levels,
             "| power (Force level + 1) | " + " | ".join(str(i + 1) for i in range(levels)) + " |"]
    for name, values in rows:
        lines.append(f"| {name} | " + " | ".join(str(v) for v in values) + " |")
    return "\n".join(lines)


def level_scenes():
    return load("build.json")["scenes"][1:]


def fishes_of(scene):
    """The fishes asset a level's installer names."""
    found = []

    def visit(node):
        asset = node.get("asset")
        if isinstance(asset, str) and asset.lower().endswith("fishes.asset.json"):
            found.append(asset)

    walk(load(scene), visit)
    return found[0] if found else None


def rewards_table():
    scenes = level_scenes()
    lines = ["| what | " + " | ".join(f"level {n}" for n in range(1, len(scenes) + 1)) + " |",
             "|---|" + "---:|" * len(scenes)]
    values = []
    for scene in scenes:
        found = []
        walk(load(scene), lambda node: found.extend(node["fields"].get("_profits", []))
             if node.get("type") == "GoldPileFiller" else None)
        values.append(", ".join(str(v) for v in sorted(set(found))))
    lines.append("| a coin on the level's gold piles | " + " | ".join(values) + " |")
    rewards = {}
    for number, scene in enumerate(scenes):
        fishes = fishes_of(scene)
        for fish in load(fishes)["fields"]["FishStats"] if fishes else []:
            name = Path(fish["pickableStats"]["asset"]).name.replace("Stats.asset.json", "")
            rewards.setdefault(name, [""] * len(scenes))[number] = str(fish["goldReward"])
    for name, row in rewards.items():
        lines.append(f"| a {name} at the beach (its parts, carried by villagers) | " + " | ".join(row) + " |")
    return "\n".join(lines)


def level_stock_table():
    lines = ["| level | scene | coins on its gold piles | their gold | of it on open piles | behind a lock (power) "
             "| gold to hold for the win | trash zones | building sites |",
             "|---:|---|---:|---:|---:|---|---:|---:|---:|"]
    for number, scene in enumerate(level_scenes(), 1):
        found = {"coins": 0, "gold": 0, "open": 0, "locked": [], "target": None, "trash": 0, "sites": 0}

        def visit(node):
            kind = node.get("type")
            if kind == "GoldPileFiller":
                profits = node.get("fields", {}).get("_profits", [])
                found["coins"] += len(profits)
                found["gold"] += sum(profits)
            elif kind == "TrashZone":
                found["trash"] += 1
            elif kind == "BuildingSite":
                found["sites"] += 1
            elif kind == "VictoryConditionResource":
                found["target"] = node["fields"]["_wantedAmount"]
            components = node.get("components")
            if isinstance(components, list):
                types = {c.get("type"): c for c in components if isinstance(c, dict)}
                filler = types.get("GoldPileFiller")
                if filler is not None:
                    gold = sum(filler.get("fields", {}).get("_profits", []))
                    pile = types.get("GoldPile")
                    if "LockedZone" in types:
                        power = pile["fields"].get("requeredPower", 1) if pile else "?"
                        found["locked"].append(f"{gold} ({power})")
                    else:
                        found["open"] += gold

        def visit_with_prefabs(node):
            visit(node)
            prefab = node.get("prefab")
            if isinstance(prefab, str) and (ASSETS / prefab).is_file():
                walk(load(prefab), visit_with_prefabs)

        walk(load(scene), visit_with_prefabs)
        target = "none" if found["target"] is None else str(found["target"])
        lines.append(f"| {number} | {scene} | {found['coins']} | {found['gold']} | {found['open']} | "
                     f"{', '.join(found['locked']) or 'none'} | {target} | {found['trash']} | {found['sites']} |")
    return "\n".join(lines)


def level_targets():
    targets = []
    for scene in level_scenes():
        target = []
        walk(load(scene), lambda node: target.append(node["fields"]["_wantedAmount"])
             if node.get("type") == "VictoryConditionResource" else None)
        targets.append(target[0] if target else None)
    return targets


def gold_road_table(table):
    """Where each level's gold came from, against what the win asks for: the gold carried in
    plus trash and the level's coins, less what was spent, stays short of the amount, and the
    villagers' coins make up the rest."""
    targets = level_targets()
    lines = ["| level | carried in | trash + level coins | spent | without the villagers | gold to hold "
             "| from the villagers |", "|---:|---:|---:|---:|---:|---:|---:|"]
    carried = 0
    for line in table.splitlines()[2:]:
        cells = line.split()
        if len(cells) != 14:
            continue
        level, trash, coins, villagers, spent = int(cells[0]), int(cells[4]), int(cells[5]), int(cells[6]), \
            int(cells[7])
        target = targets[(level - 1) % len(targets)]
        without = carried + trash + coins - spent
        lines.append(f"| {level} | {carried} | {trash + coins} | {spent} | {without} | "
                     f"{'none' if target is None else target} | {villagers} |")
        carried = without + villagers
    return "\n".join(lines)


def run_balance(gale, strategy):
    with tempfile.TemporaryDirectory() as scratch:
        report = Path(scratch) / "report.json"
        begun = time.monotonic()
        run = subprocess.run([gale, "balance", "--strategy", strategy, "--report", str(report)],
                             capture_output=True, text=True)
        seconds = time.monotonic() - begun
        if run.returncode not in (0, 1):
            sys.exit(f"gale balance --strategy {strategy} failed: {run.stderr.strip()}")
        levels = json.loads(report.read_text())["levels"] if report.exists() else []
        failure = run.stderr.strip().splitlines()[-1] if run.returncode else ""
        return run.stdout, levels, failure, seconds


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: make_balance_doc.py GALE_EXECUTABLE OUT.md")
    gale, out = sys.argv[1], Path(sys.argv[2])
    parts = [
        "# Balance",
        "",
        "Generated by `python3 tools/balance/make_balance_doc.py build/release/gale docs/balance.md` from the "
        "assets and from real runs of `gale balance`; run it again after changing a level, a price or a reward.",
        "",
        "## Upgrade prices",
        "",
        "Gold for each next level of an upgrade.",
        "",
        prices_table(),
        "",
        "## What the upgrade levels give",
        "",
        "A zone that needs power N drains once Force is at level N − 1.",
        "",
        stats_table(),
        "",
        "## Rewards",
        "",
        "Each payout is the gold below times the income multiplier, rounded half to even, at the moment the "
        "tornado takes the coin. Trash and blocks pay nothing themselves: their zones and buildings are the "
        "level's objectives.",
        "",
        rewards_table(),
        "",
        "## What each level holds",
        "",
        "The gold to hold is counted from what the player holds, which carries over from level to level. "
        "A pile behind a lock opens at Force level power − 1.",
        "",
        level_stock_table(),
        "",
        "## Runs of `gale balance`",
        "",
        "Each strategy plays every level from a fresh save, one after the other. Columns: frames to the win (60 a "
        "second), gold earned from coins among the trash, from the level's coins and from the villagers' coins, "
        "gold spent, upgrades bought, fish caught, blocks placed and villager trips (each ends with a coin on a "
        "gold pile). In the first level the upgrade lesson has every strategy buy its Force level.",
        "",
    ]
    failures = []
    for strategy in STRATEGIES:
        table, levels, failure, seconds = run_balance(gale, strategy)
        won = sum(1 for level in levels if level["won"])
        parts += [f"### `--strategy {strategy}`", "",
                  f"{won} of {len(levels)} levels won." + (f" **{failure}.**" if failure else ""), "",
                  "```", table.rstrip(), "```", "",
                  "The gold at the win: what was carried in, plus trash and the level's coins, less what was "
                  "spent, is short of the gold to hold; the villagers' coins make up the rest.", "",
                  gold_road_table(table), ""]
        if failure:
            failures.append(f"{strategy}: {failure}")
    out.write_text("\n".join(parts))
    if failures:
        sys.exit("not every strategy wins every level:\n  " + "\n  ".join(failures))


if __name__ == "__main__":
    main()
