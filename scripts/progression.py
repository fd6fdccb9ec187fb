#!/usr/bin/env python3
"""How far a new player gets, race by race: the headless `race` command rides every race with the
autopilot on the best horse owned, from fresh progress with a release build's settings (0 gold).
The race command cannot buy, so this script keeps the purse: it adds each race's reward and buys
the next catalogue horse as soon as the gold covers its price, as a player would in the shop.

Usage: scripts/progression.py [--program build/debug/horse-racing] [--seed 1] [--races 400]

Prints one line per race, then a table: the races needed to afford each horse, and the win rate
at each value of the win counter before a race.
"""

import argparse
import collections
import json
import os
import shutil
import subprocess
import sys
import tempfile


def release_copy(program, folder):
    """The program beside its assets and scenes, its build settings those of a release."""
    built = os.path.dirname(os.path.abspath(program))
    copy = os.path.join(folder, os.path.basename(program))
    shutil.copy2(program, copy)
    os.symlink(os.path.join(built, "assets"), os.path.join(folder, "assets"))
    shutil.copytree(os.path.join(built, "scenes"), os.path.join(folder, "scenes"))
    settings_file = os.path.join(folder, "scenes", "build.json")
    with open(settings_file) as f:
        settings = json.load(f)
    settings["development"] = False
    with open(settings_file, "w") as f:
        json.dump(settings, f)
    return copy


def catalogue(program):
    """The horses of the first scene's player data, in catalogue order."""
    with open(os.path.join(os.path.dirname(program), "scenes", "boot.scene.json")) as f:
        scene = json.load(f)
    for thing in scene["objects"]:
        for component in thing.get("components", []):
            if component["type"] == "PlayerData":
                return component["fields"]["Horses"]
    sys.exit("progression: the first scene has no player data")


def ride(program, horse, wins, seed):
    result = subprocess.run(
        [program, "race", "--horse", str(horse), "--type", "race", "--wins", str(wins),
         "--seed", str(seed)],
        capture_output=True, text=True, check=False)
    if result.returncode != 0:
        sys.exit("progression: the race failed:\n" + result.stdout + result.stderr)
    return json.loads(result.stdout.strip().splitlines()[-1])


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", default="build/debug/horse-racing")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--races", type=int, default=400, help="give up after this many")
    options = parser.parse_args()

    with tempfile.TemporaryDirectory() as folder:
        program = release_copy(options.program, folder)
        horses = catalogue(program)
        gold, wins, best = 0, 0, 0
        bought_after = {0: 0}
        by_wins = collections.defaultdict(lambda: [0, 0])  # wins before -> [races, firsts]
        race = 0
        while len(bought_after) < len(horses) and race < options.races:
            race += 1
            line = ride(program, best, wins, options.seed + race)
            by_wins[wins][0] += 1
            by_wins[wins][1] += line["place"] == 1
            gold += line["reward"]
            wins = line["winsAfter"]
            bought = []
            while best + 1 < len(horses) and gold >= horses[best + 1]["price"]:
                best += 1
                gold -= horses[best]["price"]
                bought_after[best] = race
                bought.append(horses[best]["name"])
            print(f"race {race:3d}: {horses[line['horse']]['name']:9s} place {line['place']}, "
                  f"+{line['reward']} gold, wins {line['winsAfter']}, gold {gold}"
                  + (f", buys {' and '.join(bought)}" if bought else ""), flush=True)

    print("\n| horse | price | races to afford it | races since the one before |")
    print("|---|---|---|---|")
    for index, horse in enumerate(horses[1:], start=1):
        after = bought_after.get(index)
        since = (after - bought_after[index - 1]) if after and index - 1 in bought_after else None
        print(f"| {horse['name']} | {horse['price']} | {after if after else 'not in ' + str(race)} "
              f"| {since if since else '-'} |")
    print("\n| wins before the race | races | first places | win rate |")
    print("|---|---|---|---|")
    for count in sorted(by_wins):
        races, firsts = by_wins[count]
        print(f"| {count} | {races} | {firsts} | {100 * firsts / races:.0f}% |")


if __name__ == "__main__":
    main()
