#!/usr/bin/env python3
"""Measures how fast and how small the game is and writes docs/performance.md.

In-process figures come from the Google Benchmark program (build/bench/loodash_bench);
whole-process figures (start-up, peak memory, build) from GNU time's verbose report.

    tools/perf/measure.py [--build-dir build] [--with-build] [--out docs/performance.md]

--with-build also times a clean build and test of a fresh clone on two cores (slow).
"""
import argparse
import datetime
import json
import os
import platform
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
FRAME_BUDGET_US = 1e6 / 60
GNU_TIME = "/usr/bin/time"


def run(args, **kwargs):
    return subprocess.run(args, check=True, capture_output=True, text=True, **kwargs)


def bench(build, pattern, repetitions):
    args = [str(build / "bench" / "loodash_bench"), "--benchmark_format=json",
            f"--benchmark_filter={pattern}"]
    if repetitions > 1:
        args += [f"--benchmark_repetitions={repetitions}",
                 "--benchmark_report_aggregates_only=true"]
    return json.loads(run(args).stdout)["benchmarks"]


def medians(results):
    """Per benchmark name, the median aggregate (or the single run)."""
    table = {}
    for entry in results:
        if entry.get("error_occurred"):
            print(f"measure: {entry['name']}: {entry.get('error_message')}", file=sys.stderr)
            continue
        if entry.get("run_type") == "aggregate" and entry.get("aggregate_name") != "median":
            continue
        name = re.sub(r"/iterations:\d+$", "", entry.get("run_name", entry["name"]))
        table[name] = entry
    return table


def to_ms(entry):
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[entry["time_unit"]]
    return entry["real_time"] * scale


def timed_process(args):
    """Wall seconds, peak resident kilobytes and CPU seconds (user + system) of one process,
    from GNU time -v."""
    proc = subprocess.run([GNU_TIME, "-v"] + args, capture_output=True, text=True)
    if proc.returncode != 0:
        raise RuntimeError(f"{args[0]} failed:\n{proc.stdout[-2000:]}{proc.stderr[-2000:]}")
    report = proc.stderr
    wall = re.search(r"Elapsed \(wall clock\) time.*: (?:(\d+):)?(\d+):([\d.]+)", report)
    hours, minutes, seconds = wall.group(1) or 0, wall.group(2), wall.group(3)
    rss = int(re.search(r"Maximum resident set size \(kbytes\): (\d+)", report).group(1))
    cpu = sum(float(re.search(rf"{kind} time \(seconds\): ([\d.]+)", report).group(1))
              for kind in ("User", "System"))
    return int(hours) * 3600 + int(minutes) * 60 + float(seconds), rss, cpu


def startup_ms(build, scratch, with_screenshot):
    """Process start to the end of the first frame (median of 7) in CPU time and in wall time,
    optionally followed by the frame drawn offscreen and written as a PNG screenshot."""
    args = [str(build / "loodash"), "--headless"]
    if with_screenshot:
        script = scratch / "startup.jsonl"
        script.write_text(json.dumps({"cmd": "screenshot", "file": str(scratch / "s.png")}) + "\n")
        args += ["--replay", str(script)]
    else:
        args += ["--frames", "1"]
    runs = [timed_process(args) for _ in range(7)]
    return (statistics.median(run[2] * 1000 for run in runs),
            statistics.median(run[0] * 1000 for run in runs))


def winning_scripts(mode, count):
    folder = ROOT / "tests" / "levels" / mode
    files = [f for f in folder.glob("Level*.jsonl") if re.fullmatch(r"Level\d+\.jsonl", f.name)]
    files.sort(key=lambda p: int(re.sub(r"\D", "", p.stem)))
    return files[:count]


class DrivenGame:
    """The headless game under GNU time, driven over its standard input one command at a time."""

    def __init__(self, build):
        self.proc = subprocess.Popen(
            [GNU_TIME, "-v", str(build / "loodash"), "--headless", "--drive", "--ad-fill", "0"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)

    def ask(self, command):
        self.proc.stdin.write((command if isinstance(command, str) else json.dumps(command)) + "\n")
        self.proc.stdin.flush()
        return json.loads(self.proc.stdout.readline())

    def shows(self, menu):
        return self.ask({"cmd": "state"})["menus"].get(menu, False)

    def finish(self):
        self.proc.stdin.close()
        report = self.proc.stderr.read()
        if self.proc.wait() != 0:
            raise RuntimeError(f"the driven game failed:\n{report[-2000:]}")
        return int(re.search(r"Maximum resident set size \(kbytes\): (\d+)", report).group(1))


def fresh_process_only(line):
    """Checks of analytics indices and pooled objects hold only in a fresh process."""
    command = json.loads(line)
    return command.get("cmd") == "expect" and command.get("query", {}).get("cmd") in (
        "analytics", "find")


def play_level(game, mode, number, file, shot):
    """Plays one solution as a player would in one session; raises naming the level if it
    refuses a command or does not win."""
    for line in file.read_text().splitlines():
        if not line.strip() or line.startswith("#") or fresh_process_only(line):
            continue
        answer = game.ask(line)
        if not answer.get("ok"):
            raise LevelNotWon(f"{mode} level {number}: {line[:80]} -> {answer}")
        if '"load"' in line:
            if game.shows("RateMenu"):  # every fifth load; it would take the strokes
                game.ask({"cmd": "click", "name": "CloseBtn", "under": "RateMenu"})
                game.ask({"cmd": "wait", "seconds": 0.5})
            game.ask({"cmd": "screenshot", "file": str(shot)})
    state = game.ask({"cmd": "state"})
    key = "curLevelRopeRescue" if mode == "rope" else "curLevel"
    if not state["menus"].get("WinMenu") or state["profile"].get(key) != number + 1:
        raise LevelNotWon(f"{mode} level {number}: the solution did not win")
    game.ask({"cmd": "wait", "seconds": 4.0})
    for _ in range(10):
        if not game.shows("TrySkinMenu"):
            break
        game.ask({"cmd": "click", "name": "LoseItBtn", "under": "TrySkinMenu"})
        game.ask({"cmd": "wait", "seconds": 0.5})


class LevelNotWon(Exception):
    pass


def peak_memory_mb(build, scratch, levels_per_mode):
    """Peak RSS of one session playing the first levels of each mode to their wins, with a
    screenshot of each level."""
    game = DrivenGame(build)
    game.ask({"cmd": "ready"})
    for mode in ("draw", "rope"):
        for file in winning_scripts(mode, levels_per_mode):
            number = int(re.sub(r"\D", "", file.stem))
            play_level(game, mode, number, file, scratch / f"{mode}{number}.png")
    return game.finish() / 1024


def build_on_two_cores(scratch):
    clone = scratch / "clone"
    run(["git", "clone", "--quiet", str(ROOT), str(clone)])
    build = clone / "build"
    run(["cmake", "-S", str(clone), "-B", str(build), "-G", "Ninja"])
    two_cores = ["taskset", "-c", "0,1"]
    build_s, _ = timed_process(two_cores + ["cmake", "--build", str(build), "-j2"])
    test_s, _ = timed_process(two_cores + ["ctest", "--test-dir", str(build), "-j2"])
    return build_s, test_s


def machine():
    cpu = "unknown CPU"
    for line in Path("/proc/cpuinfo").read_text().splitlines():
        if line.startswith("model name"):
            cpu = line.split(":", 1)[1].strip()
            break
    mem_kb = int(re.search(r"MemTotal:\s+(\d+)", Path("/proc/meminfo").read_text()).group(1))
    return f"{cpu}, {os.cpu_count()} cores, {mem_kb / 1024 / 1024:.0f} GB, {platform.platform()}"


def status(value, target):
    return "met" if value <= target else "**missed**"


def budget(us):
    return f"{us / FRAME_BUDGET_US * 100:.2f} % of a 16.7 ms frame"


class Report:
    def __init__(self):
        self.rows = []

    def add(self, figure, how, target, measured, anchor="", verdict=""):
        self.rows.append((figure, how, target, measured, anchor, verdict))

    def markdown(self, header):
        out = [header, "", "| figure | how | target | measured | anchor, same run | status |",
               "|---|---|---|---|---|---|"]
        out += ["| " + " | ".join(row) + " |" for row in self.rows]
        return "\n".join(out) + "\n"


def level_label(name):
    return name.split("/")[1] + " " + name.split("/")[2]


def check_levels_won(results):
    """Every level's solution must have won inside the benchmark with no command refused."""
    failures = []
    for entry in results:
        if not entry["name"].startswith("BM_LevelFrames/"):
            continue
        label = level_label(entry["name"])
        if entry.get("error_occurred"):
            failures.append(f"{label}: {entry.get('error_message')}")
        elif entry.get("failed_commands", 1) != 0:
            failures.append(f"{label}: {int(entry['failed_commands'])} commands refused")
        elif entry.get("won") != 1:
            failures.append(f"{label}: the solution did not win")
    if failures:
        sys.exit("measure: levels not really played:\n  " + "\n  ".join(failures))


def level_frame_rows(report, game):
    frames = {name: e for name, e in game.items() if name.startswith("BM_LevelFrames/")}
    if not frames:
        sys.exit("measure: no BM_LevelFrames results")
    worst_median = max(frames.items(), key=lambda kv: kv[1]["median_us"])
    worst_frame = max(frames.items(), key=lambda kv: kv[1]["worst_us"])
    overall = statistics.median(e["median_us"] for e in frames.values())
    report.add("frame cost, logic + physics",
               f"{len(frames)} levels headless, every solution played to its win",
               "median ≤ 50 µs on every level",
               f"median of levels {overall:.1f} µs; highest level median "
               f"{worst_median[1]['median_us']:.1f} µs ({level_label(worst_median[0])})",
               budget(worst_median[1]["median_us"]), status(worst_median[1]["median_us"], 50))
    report.add("worst frame, logic + physics", "every level, loading frame excluded", "≤ 0.3 ms",
               f"{worst_frame[1]['worst_us'] / 1000:.2f} ms ({level_label(worst_frame[0])})",
               budget(worst_frame[1]["worst_us"]), status(worst_frame[1]["worst_us"], 300))


RENDER_TARGET_MS = {"1080x1920": 3.0, "540x960": 1.0}


def render_rows(report, render):
    """Offscreen frames: one core against the goal, all cores beside it as the anchor."""
    for name, entry in sorted(render.items()):
        parts = name.split("/")  # BM_GameRender, scene..., size, cores:N
        if parts[-1] != "cores:1":
            continue
        size = parts[-2]
        all_cores = render.get("/".join(parts[:-1] + ["cores:all"]))
        where = entry.get("label", name).rsplit(" " + size, 1)[0]
        ms = to_ms(entry)
        anchor = ""
        if all_cores:
            anchor = (f"{to_ms(all_cores):.2f} ms on all {int(all_cores['threads'])} threads; "
                      f"{int(entry['triangles'])} triangles")
        target = RENDER_TARGET_MS[size]
        report.add(f"offscreen frame {size.replace('x', '×')}, 1 core", where,
                   f"median ≤ {target:g} ms", f"{ms:.2f} ms", anchor, status(ms, target))


def rope_rows(report, micro):
    for points in (100, 1000, 5000):
        for obstacles in (10, 40, 100):
            key = f"BM_RopeSetNavigatorPosition/points:{points}/obstacles:{obstacles}"
            if key in micro:
                ms = to_ms(micro[key])
                met = (points, obstacles) == (1000, 40)
                report.add("rope move 0.5 units, clear of obstacles",
                           f"{points} points, {obstacles} obstacles",
                           "≤ 1 ms" if met else "linear in points", f"{ms:.3f} ms",
                           budget(ms * 1000), status(ms, 1) if met else "")
    for name, entry in sorted(micro.items(), key=lambda kv: kv[1].get("points", 0)):
        if name.startswith("BM_RopeWrapUnwrap/"):
            ms = to_ms(entry)
            report.add("rope move 0.5 units, wrapping and unwrapping",
                       f"{int(entry['points'])} points, {int(entry['obstacles'])} obstacles, "
                       f"bent at {entry['bends_wrapped']:.0f} corner point(s) every other move",
                       "≤ 1 ms",
                       f"{ms:.3f} ms", budget(ms * 1000), status(ms, 1))


def wrapper_rows(report, micro):
    raw = micro.get("BM_PrefsRawSqliteUpsert")
    for name in ("BM_PrefsProfileSetterSqlite", "BM_PrefsSetIntSqlite"):
        if raw and name in micro:
            ratio = micro[name]["real_time"] / raw["real_time"]
            report.add("preference write", f"{name[8:]} vs raw upsert", "≤ 1.5× raw",
                       f"{to_ms(micro[name]) * 1000:.1f} µs = {ratio:.2f}× raw",
                       f"raw SQLite upsert {to_ms(raw) * 1000:.1f} µs", status(ratio, 1.5))
    for query in ("Raycast", "CircleCast"):
        for length in ("short", "long"):
            ours, box2d = micro.get(f"BM_Physics{query}/{length}"), micro.get(
                f"BM_Physics{query}Box2D/{length}")
            if ours and box2d:
                ratio = ours["real_time"] / box2d["real_time"]
                anchor = f"raw Box2D {box2d['real_time']:.0f} ns"
                if "hits_differ" in box2d:
                    anchor += (f"; same candidates; {int(box2d['hits_differ'])} of "
                               f"{int(box2d['queries'])} hits differ (polygon skin)")
                report.add("physics query", f"{query} {length} vs raw Box2D", "≤ 1.5× raw",
                           f"{ours['real_time']:.0f} ns = {ratio:.2f}× raw", anchor,
                           status(ratio, 1.5))


def pacing_rows(report, build):
    """The window's frame periods under Xvfb (tools/perf/pacing.py), when Xvfb is installed."""
    if not (shutil.which("Xvfb") and shutil.which("xdotool")):
        return
    proc = subprocess.run([sys.executable, str(ROOT / "tools" / "perf" / "pacing.py"),
                           "--build-dir", str(build)], capture_output=True, text=True)
    for line in proc.stdout.splitlines():
        scene, _, rest = line.partition(": ")
        periods = re.search(r"p10 ([\d.]+) ms, median [\d.]+ ms, p90 ([\d.]+) ms", rest)
        work = re.search(r"work median ([\d.]+) ms, p90 ([\d.]+) ms", rest)
        if not periods:
            continue
        p10, p90 = float(periods.group(1)), float(periods.group(2))
        steady = abs(p10 - 1000 / 60) <= 1 and abs(p90 - 1000 / 60) <= 1
        report.add("window frame period", f"{scene}, 10 s under Xvfb (`tools/perf/pacing.py`)",
                   "p10–p90 within 16.7 ± 1 ms", f"p10 {p10:.2f} ms, p90 {p90:.2f} ms",
                   f"frame work median {work.group(1)} ms, p90 {work.group(2)} ms" if work else "",
                   "met" if steady else "**missed**")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build-dir", default=str(ROOT / "build"))
    parser.add_argument("--out", default=str(ROOT / "docs" / "performance.md"))
    parser.add_argument("--with-build", action="store_true")
    args = parser.parse_args()
    build = Path(args.build_dir).resolve()
    if not shutil.which(GNU_TIME):
        sys.exit(f"measure: {GNU_TIME} is missing (Debian package 'time'; run ./setup.sh)")

    load_at_start = os.getloadavg()[0]
    game_results = bench(build, "BM_Level", 1)
    check_levels_won(game_results)
    game = medians(game_results)
    micro = medians(bench(build, "Rope|Prefs|Physics", 9))
    render = medians(bench(build, "BM_GameRender", 5))
    report = Report()

    level_frame_rows(report, game)
    render_rows(report, render)
    rope_rows(report, micro)
    for kind, target, how in (("first", 2, "after the loading bar's read-ahead"),
                              ("again", 0.5, "cached")):
        entry = game.get(f"BM_LevelLoad/{kind}")
        if entry:
            worst_level = entry.get("label", "").removeprefix("worst: ")
            report.add(f"level load, {kind}",
                       f"LoadLevel of {int(entry['levels'])} levels, {how}, 1 core",
                       f"≤ {target:g} ms", f"median {entry['median_ms']:.2f} ms, "
                       f"worst {entry['worst_ms']:.2f} ms ({worst_level})",
                       budget(entry["worst_ms"] * 1000),
                       status(entry["worst_ms"], target))
    wrapper_rows(report, micro)

    with tempfile.TemporaryDirectory(prefix="loodash-perf-") as tmp:
        scratch = Path(tmp)
        first, first_wall = startup_ms(build, scratch, False)
        shot, shot_wall = startup_ms(build, scratch, True)
        report.add("start-up", "process start to the end of the first frame, headless "
                   "(`--frames 1`), CPU time", "≤ 50 ms", f"{first:.0f} ms",
                   f"wall {first_wall:.0f} ms", status(first, 50))
        report.add("start-up with a screenshot", "the same, then the first frame drawn "
                   "offscreen and written as a 1080×1920 PNG, CPU time", "≤ 100 ms",
                   f"{shot:.0f} ms", f"wall {shot_wall:.0f} ms; {shot - first:.0f} ms CPU more "
                   "than without", status(shot, 100))
        try:
            mb = peak_memory_mb(build, scratch, 10)
        except LevelNotWon as failure:
            sys.exit(f"measure: the memory session did not play what it claims: {failure}")
        report.add("peak memory", "headless session: draw and rope levels 1–10 played to "
                   "their wins, a screenshot of each", "≤ 80 MB", f"{mb:.1f} MB", "",
                   status(mb, 80))
        pacing_rows(report, build)
        if args.with_build:
            build_s, test_s = build_on_two_cores(scratch)
            report.add("build", "clean clone, configure + build on 2 cores", "reported",
                       f"{build_s:.0f} s")
            report.add("tests", "ctest on 2 cores", "reported", f"{test_s:.0f} s")

    commit = run(["git", "-C", str(ROOT), "rev-parse", "--short", "HEAD"]).stdout.strip()
    header = (f"# Performance\n\nMeasured by `tools/perf/measure.py` on "
              f"{datetime.date.today().isoformat()}, commit {commit}.\n\nMachine: {machine()}; "
              f"one-minute load average {load_at_start:.1f} at the start of the run, "
              f"{os.getloadavg()[0]:.1f} at its end (other builds shared the machine).")
    Path(args.out).write_text(report.markdown(header) + NOTES + kept_web_section(Path(args.out)))
    print(Path(args.out).read_text())


def kept_web_section(page):
    """The web edition's section, measured in a browser by tools/web/measure.py, carried over."""
    text = page.read_text() if page.exists() else ""
    start = text.find(WEB_HEADING)
    return "\n" + text[start:] if start >= 0 else ""


WEB_HEADING = "## Web edition"


NOTES = """
## How to read and rerun

- `tools/perf/measure.py` (add `--with-build` for the two-core build figure) rebuilds this
  page from one run, and fails, naming the level, when any level's solution refused a
  command or did not win inside the benchmark; `build/bench/loodash_bench
  --benchmark_filter=...` runs a single figure. The window rows come from
  `tools/perf/pacing.py` (Xvfb, the game's own window, software OpenGL), run by the same
  script when Xvfb and xdotool are installed; their anchor is the frame's own work, which
  bounds the period from below whatever the pacing does.
- Frame cost is the main thread's CPU time from the frame loop's input step to its draw
  step with the null renderer, on the real game booted in-process (`bench/BenchGame`),
  while each level's recorded solution plays to its win as in one long session (the rating
  prompt closed, the win menu left to finish); the frame of the `load` command is excluded.
  CPU time, because on a shared machine wall time measures the scheduler more than the game.
- Offscreen frames are timed with the benchmark's thread pinned to one CPU (one band,
  drawn inline, as in a single-threaded web build) and again on every CPU the process may
  use; the all-core figure is the anchor beside the one-core goal.
- The circle-cast anchor runs Box2D's own shape cast on the same candidates our cast
  tests (the broad-phase boxes the sweep reaches, nearest hit so far first); the hits that
  differ are grazing contacts inside the thin skin Box2D adds around polygons.
- Level loads and start-up are CPU time too (the loads on the benchmark's thread, start-up
  user + system time of the process), with wall time beside start-up; the other figures
  are wall-clock on a shared machine, which a busy machine inflates.
- A first level load starts from the asset cache a freshly booted game has: what the
  loading bar read ahead (the menus, the effects and the pieces every level is made of),
  so it reads and parses the level's own file, spawns it and destroys the level before.

## Where the offscreen frame goes

On one core the draw list (layout, transforms, placing the sprites' corners) is about a
twentieth of the busiest draw level's frame at 1080×1920 and an eighth at 540×960; the rest is
the canvas, which on one core draws each item as it sets it up, with nothing binned. That
level is about 16 900 triangles at 1080×1920 and 13 200 at 540×960 (19 200 and 14 500 before
see-through shapes stopped sending fills and fringes that drew nothing, capsule ends became
one arc each and soft shadows took outlines only as fine as their blur shows), three in five
of them the one-pixel alpha fringes along every shape's edge. Curves take their segments
from their drawn size in pixels (no chord more than half a pixel off the curve), so a
smaller screen already gets fewer; the figures, whose every part is drawn twice (rim, then
part), are two fifths of the triangles. Few triangles are drawn one by one: a run fanned
around one corner (a fill's fan, each quad of a fringe or shadow strip) is one convex
polygon whose rows are single spans between its outer edges, and a flat fill with its fringe
(one pixel, or a soft shadow's fade up to four) is one shape, and a ring one shape with a
hole, walked down the fringe's outer outline and the fill's, the fringe faded by its
farthest edge. The covered pixels are the triangles' own; colours differ by at most one step
of 255, in 0.002 to 0.12 % of a frame's pixels. The fringed shapes are filled by a routine
made apart for rings and opaque fills, their fringe loop inlined where side and direction
are constants (about a twelfth off the busiest frames). At 540×960 on one core the canvas
goes about two fifths to those shapes (their fades, spans and outline walks), a fifth to
setting shapes up from the list (outlines, fades, colour planes), a seventh to the strips
left to draw quad by quad (soft shadows whose core is hidden, fringes of colour ramps), the
rest to rings, ramps and text. Tried without gain:
drawing one core's frame in bands that stay in the cache, prefetching rows, fading a hidden
shadow's strip as one hollow shape (slower than its quads), wider fused fades. The same code
laid out differently by the linker reads up to 7 % apart at 1080×1920, so differences
smaller than that are checked with loops aligned (`-falign-loops=32`) on both sides. At
1080×1920 opaque spans are the largest share (the full-screen floor among them; a frame that opens
with an opaque fan over every pixel centre is not cleared first).
Shadow cores that an opaque convex shape covers are left out under an opaque tint: they were
blended and then painted over. Spans blend four pixels at a time, their last one to three as
a masked group of four; so do text lines. Next: no fringe under a ring of the same outline
(the plates and discs, but the white fill's faint halo outside the dark rim goes); the
figures' rims drawn as one silhouette; a draw list cached between frames saves at most the
share it costs.
"""

if __name__ == "__main__":
    main()
