#!/usr/bin/env python3
"""Plays every shipped level with a damaged copy of its asset and checks the game survives.

Each mutation (seeded, so a run is repeatable) damages one level file in a scratch copy of
the assets: a field removed, a value of the wrong type, a reference or prefab path broken,
a number made huge, a NaN written into the JSON, or the file cut short. The game then loads
that level through the driver and plays a few seconds. A mutation passes when the process
ends normally (whether or not the level loaded) within the time limit and, if anything was
reported as an error, an error names the damaged asset or one of its objects (as a
component's error names the object it sits on). A crash, a sanitizer report or a
hang fails it.

    mutate_levels.py LOODASH_BINARY [--per-level N] [--seed S]
"""
import argparse
import json
import random
import re
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
LEVEL_FOLDERS = {"Level": "DrawPee", "RopeRescue": "RopeRescue"}
TIME_LIMIT_SECONDS = 60


def nodes(tree, path=""):
    """Every (container, key, path) in the JSON tree, depth first."""
    if isinstance(tree, dict):
        for key, value in tree.items():
            yield tree, key, f"{path}.{key}"
            yield from nodes(value, f"{path}.{key}")
    elif isinstance(tree, list):
        for index, value in enumerate(tree):
            yield tree, index, f"{path}[{index}]"
            yield from nodes(value, f"{path}[{index}]")


def field_slots(tree):
    return [(c, k, p) for c, k, p in nodes(tree) if ".fields." in p and isinstance(c, dict)]


def remove_field(tree, rng):
    slots = field_slots(tree)
    if not slots:
        return None
    container, key, path = rng.choice(slots)
    del container[key]
    return f"removed {path}"


def wrong_type(tree, rng):
    slots = field_slots(tree)
    if not slots:
        return None
    container, key, path = rng.choice(slots)
    value = container[key]
    replacements = ["text", 7, [1, "two"], {"x": 1}, True, None]
    container[key] = rng.choice([r for r in replacements if type(r) is not type(value)])
    return f"retyped {path}"


def broken_reference(tree, rng):
    slots = [(c, k, p) for c, k, p in nodes(tree)
             if isinstance(c, dict) and isinstance(c[k], str) and (k == "prefab" or ".fields." in p)]
    if not slots:
        return None
    container, key, path = rng.choice(slots)
    container[key] = "Missing/Nowhere" if key == "prefab" else "NoSuchObject"
    return f"broke {path}"


def huge_number(tree, rng):
    slots = [(c, k, p) for c, k, p in nodes(tree)
             if isinstance(c[k], (int, float)) and not isinstance(c[k], bool)]
    if not slots:
        return None
    container, key, path = rng.choice(slots)
    container[key] = rng.choice([1e300, -1e300, 3.5e38, 2**40, -(2**40)])
    return f"huge number at {path}"


STRUCTURAL = [remove_field, wrong_type, broken_reference, huge_number]


def mutate(text, rng):
    """The damaged file text and what was done."""
    kind = rng.randrange(len(STRUCTURAL) + 2)
    if kind == len(STRUCTURAL):
        numbers = list(re.finditer(r"(?<![\w.\"])-?\d+\.\d+", text))
        if numbers:
            spot = rng.choice(numbers)
            return text[:spot.start()] + "NaN" + text[spot.end():], f"NaN at offset {spot.start()}"
    if kind == len(STRUCTURAL) + 1:
        cut = rng.randrange(1, max(2, len(text)))
        return text[:cut], f"cut at byte {cut}"
    tree = json.loads(text)
    for attempt in rng.sample(STRUCTURAL, len(STRUCTURAL)):
        done = attempt(tree, rng)
        if done:
            return json.dumps(tree, indent=1), done
    return text[: len(text) // 2], "cut in half"


def play(binary, assets, mode, level, scratch):
    script = scratch / "play.jsonl"
    script.write_text("\n".join(json.dumps(c) for c in [
        {"cmd": "ready"}, {"cmd": "load", "mode": mode, "level": level},
        {"cmd": "step", "frames": 240}, {"cmd": "state"}]) + "\n")
    env = {"LOODASH_ASSETS": str(assets), "PATH": "/usr/bin:/bin",
           "ASAN_OPTIONS": "detect_leaks=0", "UBSAN_OPTIONS": "halt_on_error=1"}
    return subprocess.run([binary, "--headless", "--ad-fill", "0", "--replay", str(script)],
                          capture_output=True, text=True, timeout=TIME_LIMIT_SECONDS, env=env)


def level_files(assets):
    for folder, mode in LEVEL_FOLDERS.items():
        for file in sorted((assets / folder).glob("Level*.json")):
            number = re.fullmatch(r"Level(\d+)\.json", file.name)
            if number:
                yield file, mode, int(number.group(1))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("binary")
    parser.add_argument("--per-level", type=int, default=3)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    failures = 0
    runs = 0
    with tempfile.TemporaryDirectory(prefix="loodash-mutate-") as tmp:
        scratch = Path(tmp)
        assets = scratch / "assets"
        shutil.copytree(ROOT / "assets", assets)
        for file, mode, level in list(level_files(assets)):
            original = file.read_text()
            asset = f"{file.parent.name}/{file.stem}"
            for _ in range(args.per_level):
                damaged, what = mutate(original, rng)
                file.write_text(damaged)
                runs += 1
                verdict = judge(args.binary, assets, mode, level, asset, scratch, damaged)
                if verdict:
                    failures += 1
                    print(f"FAIL {asset} ({what}): {verdict}")
            file.write_text(original)
    print(f"mutate_levels: {runs} damaged loads, {failures} failed")
    return 1 if failures else 0


def names_a_place(line, asset, damaged):
    """Whether an error line names the asset, or an object of the damaged asset by its name
    (as a component's error does: "HomeController on 'Home': ...")."""
    if asset in line:
        return True
    return any(f'"name": "{name}"' in damaged or f'"name":"{name}"' in damaged
               for name in re.findall(r"'([^']+)'", line))


def judge(binary, assets, mode, level, asset, scratch, damaged):
    """None when the game survived the damage as it should; otherwise what went wrong."""
    try:
        run = play(binary, assets, mode, level, scratch)
    except subprocess.TimeoutExpired:
        return f"hung for more than {TIME_LIMIT_SECONDS} s"
    if run.returncode not in (0, 1):
        return f"exit status {run.returncode}\n{run.stderr[-3000:]}"
    if "runtime error" in run.stderr or "Sanitizer" in run.stderr:
        return f"sanitizer report\n{run.stderr[-3000:]}"
    errors = [line for line in run.stderr.splitlines() if line.startswith("error:")]
    if errors and not any(names_a_place(line, asset, damaged) for line in errors):
        return "no error names the asset or an object of it\n" + "\n".join(errors[:5])
    return None


if __name__ == "__main__":
    sys.exit(main())
