"""The web edition in a real headless Chromium: start-up, touch play, progress across
reloads, the music heard after the first touch, the in-page driver replaying level solutions
(matching the desktop's final state), and a screenshot of the canvas.

    /usr/bin/python3 tests/web/test_browser.py [-v]

Needs build-web/dist (tools/web/build.sh; LOODASH_WEB_DIST names another) and, for the state comparison, the desktop build's
loodash (LOODASH_BINARY, default build/loodash). LOODASH_WEB_SCREENSHOT=FILE also saves the
screenshot there (docs/images/web.png for the README)."""
import base64
import functools
import http.server
import json
import math
import os
import struct
import subprocess
import sys
import tempfile
import threading
import time
import unittest
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path[:0] = [os.path.dirname(os.path.abspath(__file__)), os.path.join(ROOT, "tools", "web")]
import devtools  # noqa: E402
import serve  # noqa: E402

DIST = os.environ.get("LOODASH_WEB_DIST", os.path.join(ROOT, "build-web", "dist"))
LEVELS = os.path.join(ROOT, "tests", "levels")
BINARY = os.environ.get("LOODASH_BINARY", os.path.join(ROOT, "build", "loodash"))
LOGICAL = (1080, 1920)
VIEWPORT = (540, 960)  # a phone in portrait, in CSS pixels
SLOW_CONFIG = "slow-config.json"


class FixtureHandler(serve.Handler):
    """The page's own server, plus a remote configuration that never arrives whole: its
    headers, then a byte every quarter second for half a minute."""
    slow_requests = []  # when each request for it arrived (time.monotonic)

    def do_GET(self):
        if self.path != "/" + SLOW_CONFIG:
            return super().do_GET()
        self.slow_requests.append(time.monotonic())
        self.send_response(200)
        self.send_header("Content-Type", "application/json")
        self.end_headers()
        try:
            self.wfile.write(b"{")
            for _ in range(120):
                time.sleep(0.25)
                self.wfile.write(b" ")
        except OSError:
            pass  # the client gave up, as it should


def start_server():
    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", 0), functools.partial(FixtureHandler, directory=DIST))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, "http://127.0.0.1:%d/" % server.server_address[1]


def script_lines(path):
    with open(path) as f:
        return [line for line in f.read().splitlines()
                if line.strip() and not line.lstrip().startswith("#")]


def to_css(screen):
    """A logical-screen point (y up) to the viewport's CSS pixels (letterboxed, y down)."""
    scale = min(VIEWPORT[0] / LOGICAL[0], VIEWPORT[1] / LOGICAL[1])
    left = (VIEWPORT[0] - LOGICAL[0] * scale) / 2
    top = (VIEWPORT[1] - LOGICAL[1] * scale) / 2
    return left + screen[0] * scale, top + (LOGICAL[1] - screen[1]) * scale


def png_pixels(data):
    """(width, height, rows of RGB(A) bytes) of an 8-bit, non-interlaced PNG."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    at, chunks, header = 8, b"", None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            chunks += body
        at += 12 + length
    width, height, depth, colour, _, _, interlace = header
    assert depth == 8 and interlace == 0 and colour in (2, 6)
    channels = 3 if colour == 2 else 4
    raw, stride, rows, previous = zlib.decompress(chunks), width * channels, [], bytearray(width * channels)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up, corner = previous[i], previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(bytes(line))
        previous = line
    return width, height, channels, rows


def same_state(a, b, path="state"):
    """Equal JSON values, numbers within 1e-4 (the wasm and native maths may round apart)."""
    if isinstance(a, (int, float)) and isinstance(b, (int, float)) and not isinstance(a, bool):
        return math.isclose(a, b, rel_tol=1e-6, abs_tol=1e-4) or "%s: %r != %r" % (path, a, b)
    if isinstance(a, dict) and isinstance(b, dict):
        if a.keys() != b.keys():
            return "%s: keys %s != %s" % (path, sorted(a), sorted(b))
        for key in a:
            verdict = same_state(a[key], b[key], path + "." + key)
            if verdict is not True:
                return verdict
        return True
    if isinstance(a, list) and isinstance(b, list):
        if len(a) != len(b):
            return "%s: %d items != %d" % (path, len(a), len(b))
        for i, (x, y) in enumerate(zip(a, b)):
            verdict = same_state(x, y, "%s.%d" % (path, i))
            if verdict is not True:
                return verdict
        return True
    return a == b or "%s: %r != %r" % (path, a, b)


class BrowserTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if not os.path.exists(os.path.join(DIST, "game.wasm")):
            raise RuntimeError("no web build in %s: run tools/web/build.sh" % DIST)
        cls.server, cls.site = start_server()
        cls.browser = devtools.Browser()
        cls.page = cls.browser.page()
        cls.page.call("Emulation.setDeviceMetricsOverride", width=VIEWPORT[0], height=VIEWPORT[1],
                      deviceScaleFactor=1, mobile=True)
        cls.page.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)

    @classmethod
    def tearDownClass(cls):
        cls.page.close()
        cls.browser.close()
        cls.server.shutdown()
        cls.server.server_close()

    def open(self, query):
        self.page.problems.clear()
        self.page.open(self.site + "index.html?" + query)

    def wait_for(self, what, timeout=20, query="state"):
        """Polls a driver query (`state`) until `what(answer)` holds; the last answer."""
        deadline = time.time() + timeout
        while True:
            answer = self.page.drive({"cmd": query})
            if what(answer) or time.time() > deadline:
                return answer
            time.sleep(0.1)

    def find_css(self, name):
        found = self.page.drive({"cmd": "find", "name": name})
        self.assertTrue(found["ok"] and found["exists"], found)
        return to_css(found["screen"])

    def tap(self, x, y):
        self.page.touch("touchStart", x, y)
        time.sleep(0.1)
        self.page.touch("touchEnd", x, y)

    def swipe(self, start, end, steps=15):
        self.page.touch("touchStart", *start)
        for i in range(1, steps + 1):
            time.sleep(0.04)
            self.page.touch("touchMove", start[0] + (end[0] - start[0]) * i / steps,
                            start[1] + (end[1] - start[1]) * i / steps)
        time.sleep(0.1)
        self.page.touch("touchEnd", *end)

    def play_level_one_by_touch(self, profile):
        self.open("seed=1&profile=" + profile)
        menu = self.wait_for(lambda s: s.get("ready") and s["menus"]["MainMenu"])
        self.assertTrue(menu["menus"]["MainMenu"], menu)
        self.tap(*self.find_css("PlayBtn"))
        level = self.wait_for(lambda s: s.get("level") == "Level/Level1" and s.get("canControl"))
        self.assertEqual(level["level"], "Level/Level1")
        time.sleep(1.0)  # the level's intro settles
        self.swipe(self.find_css("Male"), self.find_css("ToiletMale"))
        return self.wait_for(lambda s: s["profile"]["curLevel"] == 2, timeout=15)

    def test_page_loads_without_console_errors_and_reaches_the_main_menu(self):
        self.open("seed=3&profile=start")
        state = self.wait_for(lambda s: s.get("ready") and s["menus"]["MainMenu"])
        self.assertEqual(state["scene"], "Game")
        self.assertTrue(state["menus"]["MainMenu"])
        self.assertEqual(self.page.problems, [])

    def output_level(self, seconds):
        """RMS of what the page sends to the speakers over `seconds` (SDL's Web Audio node)."""
        self.page.evaluate("""(() => { const node = Module.SDL2.audio.scriptProcessorNode;
            const fill = node.onaudioprocess; window.heard = {sum: 0, count: 0};
            node.onaudioprocess = (e) => { fill(e);
              for (const x of e.outputBuffer.getChannelData(0)) { heard.sum += x * x; heard.count++; } };
          })()""")
        time.sleep(seconds)
        return self.page.evaluate("Math.sqrt(heard.sum / Math.max(heard.count, 1))")

    def test_the_music_plays_once_the_first_touch_opens_the_sound(self):
        # The game scene opens, and starts its music, long before a player touches the page.
        self.open("seed=3&profile=music")
        self.wait_for(lambda s: s.get("ready") and s["menus"]["MainMenu"])
        self.tap(VIEWPORT[0] / 2, 4)
        time.sleep(1.5)  # the music's 1 s fade-in
        level = self.output_level(1.5)
        self.assertGreater(level, 0.02, "the music is not heard")  # it plays at about 0.06
        self.assertEqual(self.page.drive({"cmd": "log"})["errors"], [])
        self.assertEqual(self.page.problems, [])

    def test_touch_plays_level_one_and_progress_survives_a_reload_but_not_another_profile(self):
        won = self.play_level_one_by_touch("touch")
        self.assertEqual(won["profile"]["curLevel"], 2, "level 1 was not won by touch")
        self.page.evaluate("window.loodash.stored()", await_promise=True)
        self.page.reload()
        kept = self.wait_for(lambda s: s.get("ready"))
        self.assertEqual(kept["profile"]["curLevel"], 2)
        self.open("seed=1&profile=someone-else")
        fresh = self.wait_for(lambda s: s.get("ready"))
        self.assertEqual(fresh["profile"]["curLevel"], 1)
        self.assertEqual(self.page.problems, [])

    def test_without_browser_storage_the_game_plays_on_a_memory_profile_and_says_so(self):
        hidden = self.page.call("Page.addScriptToEvaluateOnNewDocument",
                                source="Object.defineProperty(window, 'indexedDB', {value: undefined})")
        try:
            self.open("seed=1&profile=private")
            state = self.wait_for(lambda s: s.get("ready") and s["menus"]["MainMenu"])
            self.assertTrue(state["menus"]["MainMenu"])
            notice = self.page.evaluate("document.getElementById('notice').textContent")
            self.assertIn("no saved progress", notice)
            warnings = self.page.drive({"cmd": "log"})
            self.assertEqual(warnings["errors"], [])
            self.assertEqual(self.page.problems, [])
        finally:
            self.page.call("Page.removeScriptToEvaluateOnNewDocument",
                           identifier=hidden["identifier"])

    def metrics(self, width, height, ratio):
        self.page.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                       deviceScaleFactor=ratio, mobile=True)

    def test_the_canvas_fills_the_viewport_at_device_pixel_ratio_and_follows_rotation(self):
        canvas = "(c => [c.width, c.height])(document.getElementById('canvas'))"
        try:
            self.metrics(400, 800, 2)
            self.open("seed=1&profile=ratio")
            self.assertEqual(self.page.evaluate(canvas), [800, 1600])
            self.metrics(800, 400, 2)  # turned to landscape: the game letterboxes inside
            deadline = time.time() + 5
            while self.page.evaluate(canvas) != [1600, 800] and time.time() < deadline:
                time.sleep(0.1)
            self.assertEqual(self.page.evaluate(canvas), [1600, 800])
            self.assertTrue(self.page.drive({"cmd": "state"})["ok"])
        finally:
            self.metrics(*VIEWPORT, 1)

    def test_frame_commands_need_the_drive_page_and_queries_answer_at_any_time(self):
        self.open("seed=1&profile=queries")
        self.assertFalse(self.page.drive({"cmd": "step", "frames": 1})["ok"])
        self.assertTrue(self.page.drive({"cmd": "prefs"})["ok"])
        self.assertFalse(self.page.drive("not json")["ok"])

    def test_remote_config_is_fetched_by_the_browser_within_the_size_cap(self):
        fixtures = {"rc-small.json": json.dumps({"ropeMode": "on"}),
                    "rc-large.json": json.dumps({"padding": "x" * (1 << 20)})}
        for name, text in fixtures.items():
            with open(os.path.join(DIST, name), "w") as f:
                f.write(text)
        try:
            for name, refused in (("rc-small.json", False), ("rc-large.json", True)):
                self.open("seed=1&profile=remote&remote-config=" + name)
                deadline, errors = time.time() + 10, []
                while time.time() < deadline and refused and not errors:
                    errors = self.page.drive({"cmd": "log"})["errors"]
                    time.sleep(0.2)
                time.sleep(1)
                errors = [e for e in self.page.drive({"cmd": "log"})["errors"] if "RemoteConfig" in e]
                if refused:
                    self.assertTrue(errors and "larger than 1048576 bytes" in errors[0], errors)
                else:
                    self.assertEqual(errors, [])
        finally:
            for name in fixtures:
                os.unlink(os.path.join(DIST, name))

    def test_audio_starts_at_the_first_touch_or_click_and_sounds_are_silent_until_then(self):
        context = "(c => c ? c.state : 'none')(Module.SDL2 && Module.SDL2.audioContext)"
        corner = to_css((40, LOGICAL[1] - 40))  # no button there
        for gesture in (self.tap, self.page.click):
            with self.subTest(gesture=gesture.__name__):
                self.open("seed=1&profile=audio")
                self.wait_for(lambda s: s.get("ready") and s["menus"]["MainMenu"])
                silent = self.page.drive({"cmd": "sounds"})
                # Before a gesture the browser allows no sound: the game plays on the silent
                # backend, its menu music started there and heard by no one.
                self.assertEqual((silent["backend"], self.page.evaluate(context)), ("null", "none"))
                self.assertIn("music", [sound["channel"] for sound in silent["played"]])
                gestured_at = self.page.drive({"cmd": "state"})["time"]
                gesture(*corner)
                deadline = time.time() + 5
                while self.page.evaluate(context) != "running" and time.time() < deadline:
                    time.sleep(0.1)
                self.assertEqual(self.page.evaluate(context), "running")
                heard = self.wait_for(lambda s: s["backend"] != "null" and s["played"], 5, "sounds")
                self.assertEqual(heard["backend"], "SDL_mixer")
                self.assertEqual([(s["channel"], s["time"] >= gestured_at) for s in heard["played"]],
                                 [("music", True)], "the menu music plays again once sound may")
                self.assertEqual(self.page.problems, [])

    def test_escape_and_the_browsers_back_are_the_back_key_and_the_page_stays(self):
        self.open("seed=1&profile=back")
        self.page.evaluate("window.loodashSamePage = true")
        escape = functools.partial(self.page.key, "Escape", 27)
        for name, back in (("Escape", escape), ("history back", self.page.history_back)):
            with self.subTest(back=name):
                self.wait_for(lambda s: s.get("ready") and s["menus"]["MainMenu"])
                self.tap(*self.find_css("PlayBtn"))
                # Ready: the fade into the level is over (it takes the back key, as on the desktop).
                self.wait_for(lambda s: s.get("level") == "Level/Level1" and s.get("ready"))
                back()  # in a level, as the in-game back button: home to the main menu
                home = self.wait_for(lambda s: s["menus"]["MainMenu"] and s["level"] is None)
                self.assertEqual((home["menus"]["MainMenu"], home["level"]), (True, None))
        # On the main menu a page has nothing to quit: the back does nothing, twice over.
        for _ in range(2):
            self.page.history_back()
            time.sleep(0.5)
        state = self.page.drive({"cmd": "state"})
        self.assertEqual((state["menus"]["MainMenu"], state["menus"]["QuitMenu"]), (True, False))
        self.assertIs(self.page.evaluate("window.loodashSamePage"), True, "the page was left")
        self.assertEqual(self.page.problems, [])

    def test_a_remote_config_fetch_that_outlasts_its_deadline_fails_as_on_the_desktop(self):
        deadline = 2
        requests = len(FixtureHandler.slow_requests)
        self.open("seed=1&profile=slow&remote-config=%s&remote-config-deadline=%d"
                  % (SLOW_CONFIG, deadline))
        errors, waited = [], time.monotonic() + deadline + 10
        while not errors and time.monotonic() < waited:
            errors = [e for e in self.page.drive({"cmd": "log"})["errors"] if "RemoteConfig" in e]
            time.sleep(0.05)
        failed_after = time.monotonic() - FixtureHandler.slow_requests[requests]
        self.assertTrue(deadline - 0.1 < failed_after < deadline + 1, failed_after)
        desktop = self.desktop(['{"cmd": "ready"}', '{"cmd": "log"}'], "--remote-config",
                               self.site + SLOW_CONFIG, "--remote-config-deadline", str(deadline))
        self.assertEqual(errors, [e for e in desktop[-1]["errors"] if "RemoteConfig" in e])
        self.assertIn("no whole answer within 2 s", errors[0])
        # The game went on meanwhile and after: the menu is up and frames still run.
        first = self.wait_for(lambda s: s.get("ready") and s["menus"]["MainMenu"])
        time.sleep(0.2)
        self.assertGreater(self.page.drive({"cmd": "state"})["frame"], first["frame"])
        self.assertEqual(self.page.problems, ["error: " + e for e in errors])

    def replay(self, script):
        self.open("drive&ads=test&ad-fill=0")  # as the level scripts run on the desktop
        answer = None
        for line in script_lines(script):
            answer = self.page.drive(line)
            self.assertTrue(answer.get("ok"), "%s: %s -> %s" % (os.path.basename(script), line, answer))
        return self.page.drive({"cmd": "state"})

    def desktop(self, lines, *flags):
        """The desktop build's answers to driver command lines, run with these flags."""
        self.assertTrue(os.path.exists(BINARY), "no desktop build at %s to compare with" % BINARY)
        with tempfile.NamedTemporaryFile("w", suffix=".jsonl", delete=False) as f:
            f.write("\n".join(lines) + "\n")
        try:
            run = subprocess.run([BINARY, "--headless", *flags, "--replay", f.name],
                                 capture_output=True, text=True, timeout=300)
        finally:
            os.unlink(f.name)
        self.assertEqual(run.returncode, 0, run.stderr[-2000:])
        return [json.loads(line) for line in run.stdout.strip().splitlines()]

    def desktop_final_state(self, script):
        return self.desktop(script_lines(script) + ['{"cmd": "state"}'],
                            "--ads", "test", "--ad-fill", "0")[-1]

    def test_the_js_driver_replays_level_solutions_to_wins_as_the_desktop_does(self):
        scripts = ([os.path.join(LEVELS, "draw", "Level%d.jsonl" % n) for n in range(1, 11)] +
                   [os.path.join(LEVELS, "rope", "Level%d.jsonl" % n) for n in range(1, 6)])
        compared = {scripts[0], scripts[6], scripts[12]}
        for script in scripts:
            with self.subTest(script=os.path.basename(script)):
                state = self.replay(script)
                if script in compared:
                    self.assertIs(same_state(state, self.desktop_final_state(script)), True)

    def test_a_screenshot_of_the_canvas_shows_the_game(self):
        self.open("seed=1&profile=screenshot")
        self.wait_for(lambda s: s.get("ready") and s["menus"]["MainMenu"])
        time.sleep(1.5)  # the menu's pop-in animations settle
        shot = base64.b64decode(self.page.call("Page.captureScreenshot", format="png")["data"])
        width, height, channels, rows = png_pixels(shot)
        self.assertEqual((width, height), VIEWPORT)
        colours = {row[i:i + 3] for row in rows[::8] for i in range(0, len(row), channels * 8)}
        self.assertGreater(len(colours), 20, "the canvas looks blank")
        target = os.environ.get("LOODASH_WEB_SCREENSHOT")
        if target:
            with open(target, "wb") as f:
                f.write(shot)


if __name__ == "__main__":
    unittest.main()
