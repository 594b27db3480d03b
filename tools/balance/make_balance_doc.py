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


def rewards_table():
    lines = ["| what | gold before the Income multiplier |", "|---|---:|"]
    coin = load("prefabs/level/Coin.prefab.json")
    for component in coin["components"]:
        if component["type"] == "Gold":
            lines.append(f"| a level's coin (Coin prefab) | {component['fields']['profit']} |")
    for config in ["config/fish/Fishes.asset.json", "config/villagers/GoldRoadFishes.asset.json"]:
        for fish in load(config)["fields"]["FishStats"]:
            name = Path(fish["pickableStats"]["asset"]).name.replace("Stats.asset.json", "")
            lines.append(f"| a {name} fish at the beach (its parts, carried by villagers) | {fish['goldReward']} |")
    return "\n".join(lines)


def level_stock_table():
    scenes = load("build.json")["scenes"][1:]
    lines = ["| level | scene | coins on its gold piles | their gold | trash zones | building sites |",
             "|---:|---|---:|---:|---:|---:|"]
    for number, scene in enumerate(scenes, 1):
        found = {"coins": 0, "gold": 0, "trash": 0, "sites": 0}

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

        def visit_with_prefabs(node):
            visit(node)
            prefab = node.get("prefab")
            if isinstance(prefab, str) and (ASSETS / prefab).is_file():
                walk(load(prefab), visit_with_prefabs)

        walk(load(scene), visit_with_prefabs)
        lines.append(f"| {number} | {scene} | {found['coins']} | {found['gold']} | {found['trash']} | "
                     f"{found['sites']} |")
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
                  "```", table.rstrip(), "```", ""]
        if failure:
            failures.append(f"{strategy}: {failure}")
    out.write_text("\n".join(parts))
    if failures:
        sys.exit("not every strategy wins every level:\n  " + "\n  ".join(failures))


if __name__ == "__main__":
    main()
