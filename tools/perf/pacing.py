#!/usr/bin/env python3
"""Measures the window's frame pacing under Xvfb: the periods between frame starts on the
main menu and in a level, 10 s each.

    tools/perf/pacing.py [--build-dir build] [--seconds 10]

Starts a private Xvfb display, runs the game in its window with --frame-times, waits for the
main menu, records it, presses Play with xdotool (where the headless game reports the
button), records the level, and prints p10 / p50 / p90 / range of the periods and how many
frames were presented. Exits 1 when p10-p90 is not within 16.7 +/- 1 ms.
"""
import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
PERIOD_MS = 1000 / 60
TOLERANCE_MS = 1.0
WINDOW = (540, 960)  # the window's default size
LOGICAL = (1080, 1920)


def play_button(build):
    """The Play button's centre in window pixels, from the headless game."""
    commands = '{"cmd": "ready"}\n{"cmd": "find", "name": "PlayBtn"}\n'
    out = subprocess.run([str(build / "loodash"), "--headless", "--drive", "--ad-fill", "0"],
                         input=commands, capture_output=True, text=True, check=True).stdout
    x, y = json.loads(out.splitlines()[-1])["screen"]
    scale = WINDOW[0] / LOGICAL[0]
    return round(x * scale), round((LOGICAL[1] - y) * scale)


def free_display():
    for number in range(90, 140):
        if not Path(f"/tmp/.X11-unix/X{number}").exists() and not Path(f"/tmp/.X{number}-lock").exists():
            return f":{number}"
    sys.exit("pacing: no free X display number")


def now_ms():
    """The clock the game's frame log uses (SDL's performance counter on Linux)."""
    return time.clock_gettime(time.CLOCK_MONOTONIC_RAW) * 1000


def percentile(values, share):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(share * len(ordered)))]


def summary(name, frames, start, end):
    """Periods of the frames that started in [start, end) ms."""
    inside = [frame for frame in frames if start <= frame[0] < end]
    periods = [b[0] - a[0] for a, b in zip(inside, inside[1:])]
    if len(periods) < 10:
        print(f"{name}: too few frames ({len(inside)})")
        return False
    p10, p90 = percentile(periods, 0.1), percentile(periods, 0.9)
    steady = abs(p10 - PERIOD_MS) <= TOLERANCE_MS and abs(p90 - PERIOD_MS) <= TOLERANCE_MS
    presented = sum(frame[2] for frame in inside)
    work = [frame[1] for frame in inside]
    print(f"{name}: {len(periods)} periods, p10 {p10:.2f} ms, median "
          f"{statistics.median(periods):.2f} ms, p90 {p90:.2f} ms, range "
          f"{min(periods):.2f}-{max(periods):.2f} ms; {presented} of {len(inside)} frames "
          f"presented; work median {statistics.median(work):.2f} ms, p90 {percentile(work, 0.9):.2f} ms; "
          f"{'within' if steady else 'OUTSIDE'} 16.7 +/- 1 ms")
    return steady


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build-dir", default=str(ROOT / "build"))
    parser.add_argument("--seconds", type=float, default=10.0)
    args = parser.parse_args()
    build = Path(args.build_dir).resolve()
    button = play_button(build)
    display = free_display()
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    env = dict(os.environ, DISPLAY=display)
    try:
        time.sleep(1.0)
        with tempfile.TemporaryDirectory(prefix="loodash-pacing-") as tmp:
            log = Path(tmp) / "frames.txt"
            game = subprocess.Popen([str(build / "loodash"), "--data-dir", tmp, "--ad-fill", "0",
                                     "--frame-times", str(log)], env=env,
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(5.0)  # splash, loading bar, main menu
            menu_from = now_ms()
            time.sleep(args.seconds)
            menu_to = now_ms()
            window = subprocess.run(["xdotool", "search", "--sync", "--name", "Loo Dash"],
                                    env=env, capture_output=True, text=True).stdout.split()
            if window:
                subprocess.run(["xdotool", "mousemove", "--window", window[0], str(button[0]),
                                str(button[1]), "click", "1"], env=env, check=False)
            time.sleep(1.5)  # the level loads
            level_from = now_ms()
            time.sleep(args.seconds)
            level_to = now_ms()
            game.terminate()
            game.wait(timeout=10)
            frames = [(float(t), float(work), int(shown)) for t, work, shown in
                      (line.split() for line in log.read_text().splitlines() if line.strip())]
    finally:
        xvfb.terminate()
        xvfb.wait()
    steady = summary("main menu", frames, menu_from, menu_to)
    steady &= summary("level", frames, level_from, level_to)
    sys.exit(0 if steady else 1)


if __name__ == "__main__":
    main()
