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
    """Wall seconds and peak resident kilobytes of one process, from GNU time -v."""
    proc = subprocess.run([GNU_TIME, "-v"] + args, capture_output=True, text=True)
    if proc.returncode != 0:
        raise RuntimeError(f"{args[0]} failed:\n{proc.stdout[-2000:]}{proc.stderr[-2000:]}")
    report = proc.stderr
    wall = re.search(r"Elapsed \(wall clock\) time.*: (?:(\d+):)?(\d+):([\d.]+)", report)
    hours, minutes, seconds = wall.group(1) or 0, wall.group(2), wall.group(3)
    rss = int(re.search(r"Maximum resident set size \(kbytes\): (\d+)", report).group(1))
    return int(hours) * 3600 + int(minutes) * 60 + float(seconds), rss


def startup_ms(build, scratch):
    script = scratch / "startup.jsonl"
    shot = scratch / "startup.png"
    script.write_text(json.dumps({"cmd": "screenshot", "file": str(shot)}) + "\n")
    args = [str(build / "loodash"), "--headless", "--replay", str(script)]
    return statistics.median(timed_process(args)[0] * 1000 for _ in range(7))


def session_script(scratch, levels_per_mode):
    """Ten levels of each mode played from their solutions, with a screenshot per level."""
    lines = ['{"cmd": "ready"}']
    for mode in ("draw", "rope"):
        folder = ROOT / "tests" / "levels" / mode
        files = sorted(folder.glob("Level*.jsonl"), key=lambda p: int(re.sub(r"\D", "", p.stem)))
        winning = [f for f in files if re.fullmatch(r"Level\d+\.jsonl", f.name)]
        for number, file in enumerate(winning[:levels_per_mode]):
            for line in file.read_text().splitlines():
                if not line.strip() or line.startswith("#") or '"expect"' in line:
                    continue
                lines.append(line)
                if '"load"' in line:
                    shot = scratch / f"{mode}{number}.png"
                    lines.append(json.dumps({"cmd": "screenshot", "file": str(shot)}))
    script = scratch / "session.jsonl"
    script.write_text("\n".join(lines) + "\n")
    return script


def peak_memory_mb(build, scratch):
    script = session_script(scratch, 10)
    args = [str(build / "loodash"), "--headless", "--ad-fill", "0", "--replay", str(script)]
    return timed_process(args)[1] / 1024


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
    return f"{us / FRAME_BUDGET_US * 100:.2f} %"


class Report:
    def __init__(self):
        self.rows = []

    def add(self, figure, how, target, measured, share="", verdict=""):
        self.rows.append((figure, how, target, measured, share, verdict))

    def markdown(self, header):
        out = [header, "", "| figure | how | target | measured | share of 16.7 ms | status |",
               "|---|---|---|---|---|---|"]
        out += ["| " + " | ".join(row) + " |" for row in self.rows]
        return "\n".join(out) + "\n"


def level_frame_rows(report, game):
    frames = {name: e for name, e in game.items() if name.startswith("BM_LevelFrames/")}
    if not frames:
        return
    label = lambda name: name.split("/")[1] + " " + name.split("/")[2]
    worst_median = max(frames.items(), key=lambda kv: kv[1]["median_us"])
    worst_frame = max(frames.items(), key=lambda kv: kv[1]["worst_us"])
    overall = statistics.median(e["median_us"] for e in frames.values())
    report.add("frame cost, logic + physics", f"{len(frames)} levels headless, solutions playing",
               "median ≤ 50 µs on every level",
               f"median of levels {overall:.1f} µs; highest level median "
               f"{worst_median[1]['median_us']:.1f} µs ({label(worst_median[0])})",
               budget(worst_median[1]["median_us"]),
               status(worst_median[1]["median_us"], 50))
    report.add("worst frame, logic + physics", "loading frame excluded", "≤ 1 ms",
               f"{worst_frame[1]['worst_us'] / 1000:.2f} ms ({label(worst_frame[0])})",
               budget(worst_frame[1]["worst_us"]), status(worst_frame[1]["worst_us"], 1000))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build-dir", default=str(ROOT / "build"))
    parser.add_argument("--out", default=str(ROOT / "docs" / "performance.md"))
    parser.add_argument("--with-build", action="store_true")
    args = parser.parse_args()
    build = Path(args.build_dir).resolve()
    if not shutil.which(GNU_TIME):
        sys.exit(f"measure: {GNU_TIME} is missing (Debian package 'time'; run ./setup.sh)")

    micro = medians(bench(build, "Rope|Prefs|Physics|BM_Render", 9))
    game = medians(bench(build, "BM_Level|BM_GameRender", 1))
    render = medians(bench(build, "BM_GameRender", 5))
    report = Report()

    level_frame_rows(report, game)
    for name, entry in sorted(render.items()):
        ms = to_ms(entry)
        where = entry.get("label") or name.split("/", 1)[1]
        report.add("offscreen frame 540×960", where, "median ≤ 4 ms", f"{ms:.2f} ms",
                   budget(ms * 1000), status(ms, 4))
    for points in (100, 1000, 5000):
        for obstacles in (10, 40, 100):
            key = f"BM_RopeSetNavigatorPosition/points:{points}/obstacles:{obstacles}"
            if key in micro:
                ms = to_ms(micro[key])
                target = "≤ 1 ms" if (points, obstacles) == (1000, 40) else "linear in points"
                verdict = status(ms, 1) if (points, obstacles) == (1000, 40) else ""
                report.add("rope move 0.5 units", f"{points} points, {obstacles} obstacles",
                           target, f"{ms:.3f} ms", budget(ms * 1000), verdict)
    for kind, target in (("first", 10), ("again", 2)):
        entry = game.get(f"BM_LevelLoad/{kind}")
        if entry:
            report.add(f"level load, {kind}", f"LoadLevel of {int(entry['levels'])} levels",
                       f"≤ {target} ms", f"median {entry['median_ms']:.2f} ms, "
                       f"worst {entry['worst_ms']:.2f} ms", budget(entry["worst_ms"] * 1000),
                       status(entry["worst_ms"], target))
    raw = micro.get("BM_PrefsRawSqliteUpsert")
    for name in ("BM_PrefsProfileSetterSqlite", "BM_PrefsSetIntSqlite"):
        if raw and name in micro:
            ratio = micro[name]["real_time"] / raw["real_time"]
            report.add("preference write", f"{name[8:]} vs raw upsert", "≤ 1.5× raw",
                       f"{to_ms(micro[name]) * 1000:.1f} µs = {ratio:.2f}× raw "
                       f"({to_ms(raw) * 1000:.1f} µs)", "", status(ratio, 1.5))
    for query in ("Raycast", "CircleCast"):
        for length in ("short", "long"):
            ours, box2d = micro.get(f"BM_Physics{query}/{length}"), micro.get(
                f"BM_Physics{query}Box2D/{length}")
            if ours and box2d:
                ratio = ours["real_time"] / box2d["real_time"]
                report.add("physics query", f"{query} {length} vs raw Box2D", "≤ 1.5× raw",
                           f"{ours['real_time']:.0f} ns = {ratio:.2f}× raw", "",
                           status(ratio, 1.5))

    with tempfile.TemporaryDirectory(prefix="loodash-perf-") as tmp:
        scratch = Path(tmp)
        ms = startup_ms(build, scratch)
        report.add("start-up", "process start to first drawn frame, headless offscreen",
                   "≤ 100 ms", f"{ms:.0f} ms", "", status(ms, 100))
        mb = peak_memory_mb(build, scratch)
        report.add("peak memory", "headless session, 10 levels per mode, screenshots",
                   "≤ 80 MB", f"{mb:.1f} MB", "", status(mb, 80))
        if args.with_build:
            build_s, test_s = build_on_two_cores(scratch)
            report.add("build", "clean clone, configure + build on 2 cores", "reported",
                       f"{build_s:.0f} s")
            report.add("tests", "ctest on 2 cores", "reported", f"{test_s:.0f} s")

    commit = run(["git", "-C", str(ROOT), "rev-parse", "--short", "HEAD"]).stdout.strip()
    header = (f"# Performance\n\nMeasured by `tools/perf/measure.py` on "
              f"{datetime.date.today().isoformat()}, commit {commit}.\n\nMachine: {machine()}.\n\n"
              "The frame budget of a 60 Hz phone is 16.7 ms; frame figures also show their share.")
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
  page from one run; `build/bench/loodash_bench --benchmark_filter=...` runs a single figure.
- Frame cost is the main thread's CPU time from the frame loop's input step to its draw
  step with the null renderer, on the real game booted in-process (`bench/BenchGame`),
  while each level's recorded solution plays; the frame of the `load` command is excluded.
  CPU time, because on a shared machine wall time measures the scheduler more than the game.
- Figures are wall-clock on a shared machine; a busy machine inflates them.
"""

if __name__ == "__main__":
    main()
