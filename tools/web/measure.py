"""The web edition's figures for docs/performance.md, in headless Chromium on this machine:
compressed download size, navigation to the first drawn frame on loopback, the frame cost of
the busiest draw and rope levels (a whole frame: logic, physics and drawing to the canvas),
and peak JS heap + wasm memory.

    /usr/bin/python3 tools/web/measure.py [DIST]   (default build-web/dist)"""
import gzip
import json
import os
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))
import devtools  # noqa: E402
import test_browser  # noqa: E402

FRAMES = 240
BUSIEST = (("DrawPee", 70), ("RopeRescue", 35))
MEMORY = ("(performance.memory ? performance.memory.usedJSHeapSize : 0) + "
          "(typeof wasmMemory !== 'undefined' ? wasmMemory.buffer.byteLength : 0)")


def download_bytes(dist):
    total = 0
    for name in sorted(os.listdir(dist)):
        with open(os.path.join(dist, name), "rb") as f:
            total += len(gzip.compress(f.read(), compresslevel=9))
    return total


def main():
    dist = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build-web", "dist")
    test_browser.DIST = dist
    server, site = test_browser.start_server()
    browser = devtools.Browser()
    try:
        page = browser.page()
        page.call("Emulation.setDeviceMetricsOverride", width=540, height=960,
                  deviceScaleFactor=1, mobile=True)
        starts = []
        for _ in range(3):
            page.open(site + "index.html?seed=1&profile=measure")
            starts.append(page.evaluate(
                "performance.getEntriesByName('loodash-first-frame')[0].startTime"))
        peak = 0
        costs = {}
        for mode, level in BUSIEST:
            page.open(site + "index.html?drive")
            for line in ({"cmd": "ready"}, {"cmd": "load", "mode": mode, "level": level},
                         {"cmd": "step", "frames": 30}):
                assert page.drive(line)["ok"], line
            spent = page.evaluate(
                "(() => { const t = performance.now(); "
                "window.loodash.drive(JSON.stringify({cmd: 'step', frames: %d})); "
                "return performance.now() - t; })()" % FRAMES)
            costs["%s %d" % (mode, level)] = spent / FRAMES
            peak = max(peak, page.evaluate(MEMORY))
        print(json.dumps({
            "download_gzip_bytes": download_bytes(dist),
            "first_frame_ms": sorted(starts)[len(starts) // 2],
            "frame_ms": costs,
            "peak_memory_bytes": peak,
        }, indent=2))
    finally:
        browser.close()
        server.shutdown()
        server.server_close()


if __name__ == "__main__":
    main()
