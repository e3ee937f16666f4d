#!/usr/bin/env python3
"""The game in a real window under Xvfb, played with xdotool as a player would.

recorded: a new player's session recorded with --record (the app-open ad closed, the wheel
turned in the skin shop, level 1 won after a hint watched to its end, home, the quit
question answered Yes) replays headless to the same profile and the same last scene, and
the run said once that it plays silent, without the sound library's own lines.
habits: F11 and Alt+Enter toggle fullscreen, and the window opens again at the size it
closed with, also when it closed fullscreen; a damaged size file is named and replaced.

Usage: window_session.py LOODASH recorded|habits. Exits 77 (skipped) without Xvfb or xdotool.
"""
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SKIP = 77
SIZE = (540, 960)  # the logical screen, so that window and screen pixels are the same

# Screen points (window pixels, y down) of what the session touches, at SIZE.
AD_CLOSE = (420, 120)
SKIN_BTN = (55, 65)
SHOP_GRID = (270, 545)
SHOP_CLOSE = (490, 68)
PLAY_BTN = (270, 650)
HINT_BTN = (485, 250)
QUIT_YES = (370, 520)
# Level 1: the character at world (0, -2.6), its toilet at (0, 2.6); 96 pixels a unit.
CHARACTER = (270, 730)
TOILET = (270, 230)


class Display:
    def __init__(self):
        read, write = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
            pass_fds=(write,), stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as answer:
            self.name = ":" + answer.readline().strip()
        self.env = dict(os.environ, DISPLAY=self.name)
        self.env.pop("WAYLAND_DISPLAY", None)

    def close(self):
        self.server.terminate()
        self.server.wait()

    def xdo(self, *args):
        return subprocess.run(["xdotool", *map(str, args)], env=self.env, check=True,
                              capture_output=True, text=True).stdout


class Window:
    """One run of the game in a window, and what it wrote to standard error."""
    started = []

    def __init__(self, display, loodash, args, work):
        self.display = display
        self.errors = open(os.path.join(work, "stderr.txt"), "w+")
        # Under the sanitizers, the desktop's own libraries that a window loads (D-Bus, the X
        # and GL drivers) keep allocations until exit; the game's own leaks are checked by
        # every headless test, so only the leak report is off here.
        env = dict(display.env)
        env["ASAN_OPTIONS"] = ":".join(filter(None, [env.get("ASAN_OPTIONS"), "detect_leaks=0"]))
        self.game = subprocess.Popen([loodash, *args], env=env, cwd=work,
                                     stdout=subprocess.DEVNULL, stderr=self.errors)
        Window.started.append(self.game)
        self.id = None
        self.find()

    def find(self):
        """The window's id; SDL may replace the first window it maps while it sets up."""
        for _ in range(200):
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Loo Dash$"],
                                   env=self.display.env, capture_output=True,
                                   text=True).stdout.split()
            if found:
                self.id = found[-1]
                return
            time.sleep(0.05)
        raise SystemExit("the game window never appeared")

    def point(self, at, *then):
        self.display.xdo("mousemove", "--window", self.id, at[0], at[1], *then)

    def click(self, at, pause):
        self.point(at, "click", 1)
        time.sleep(pause)

    def key(self, name, pause):
        self.display.xdo("key", name)
        time.sleep(pause)

    def drag(self, start, end, steps=15):
        self.point(start, "mousedown", 1)
        for i in range(1, steps + 1):
            time.sleep(0.04)
            self.point((start[0] + (end[0] - start[0]) * i // steps,
                        start[1] + (end[1] - start[1]) * i // steps))
        time.sleep(0.1)
        self.display.xdo("mouseup", 1)

    def size(self):
        time.sleep(0.5)
        self.find()
        geometry = self.display.xdo("getwindowgeometry", self.id)
        width, height = geometry.split("Geometry:")[1].strip().split("x")
        return int(width), int(height)

    def wait_exit(self, seconds=20):
        status = self.game.wait(timeout=seconds)
        self.errors.seek(0)
        return status, self.errors.read()

    def close(self):
        self.game.send_signal(signal.SIGTERM)  # SDL turns it into a window close
        return self.wait_exit()


def check(condition, what):
    if not condition:
        raise SystemExit("FAILED: " + what)


def replay(loodash, script, *args):
    run = subprocess.run([loodash, "--replay", script, *args], capture_output=True, text=True,
                         timeout=300)
    answers = [json.loads(line) for line in run.stdout.splitlines()]
    return run.returncode, answers, run.stderr


def prefs_of(loodash, data_dir):
    run = subprocess.run([loodash, "--drive", "--data-dir", data_dir], input='{"cmd":"prefs"}\n',
                         capture_output=True, text=True, timeout=60)
    return json.loads(run.stdout.splitlines()[0])["entries"]


# What each recorded command runs: its frames, and the game's clock with them.
COMMAND_FRAMES = {"pointer": 1, "scroll": 1, "ad": 1, "key": 2}


class Recording:
    """The session file as the recorder writes it (at least every second)."""

    def __init__(self, path):
        self.path = path

    def commands(self):
        if not os.path.exists(self.path):
            return []
        lines = open(self.path).read().splitlines()
        return [json.loads(l) for l in lines if l.strip() and not l.startswith("#")]

    def frames(self):
        return sum(c["frames"] if c["cmd"] == "step" else COMMAND_FRAMES.get(c["cmd"], 0)
                   for c in self.commands())

    def wait(self, frames, seconds=120):
        """Until the game has played `frames` more frames: a loaded machine runs it slower."""
        target = self.frames() + frames
        deadline = time.time() + seconds
        while self.frames() < target:
            check(time.time() < deadline, "the game stopped playing")
            time.sleep(0.1)


def recorded(display, loodash, work):
    recording = os.path.join(work, "session.jsonl")
    window_data = os.path.join(work, "window-profile")
    window = Window(display, loodash,
                    ["--record", recording, "--data-dir", window_data, "--ads", "test",
                     "--seed", "11", "--size", "%dx%d" % SIZE], work)
    session = Recording(recording)
    session.wait(90)  # the app-open ad shows once it has loaded
    window.click(AD_CLOSE, 0)
    session.wait(480)  # the splash, then the loading bar fills
    window.click(SKIN_BTN, 0)
    session.wait(60)
    window.point(SHOP_GRID)
    for _ in range(3):
        window.display.xdo("click", 5)  # the wheel, towards the player
        session.wait(10)
    window.click(SHOP_CLOSE, 0)
    session.wait(60)
    window.click(PLAY_BTN, 0)
    session.wait(150)
    window.click(HINT_BTN, 0)
    session.wait(330)  # a rewarded test ad counts down 5 s
    window.click(AD_CLOSE, 0)
    session.wait(30)
    window.drag(CHARACTER, TOILET)
    session.wait(420)  # the run, then the win menu
    window.point(PLAY_BTN)
    window.key("Escape", 0)  # home
    session.wait(150)
    window.key("Escape", 0)  # "Quit Loo Dash?"
    session.wait(60)
    window.click(QUIT_YES, 0)
    status, errors = window.wait_exit()
    check(status == 0, "the window exits 0 after Yes, not %s\n%s" % (status, errors))

    silent = [line for line in errors.splitlines() if "the game runs silent" in line]
    check(len(silent) == 1, "one silent-audio line, got:\n" + errors)
    check("ALSA" not in errors.replace(silent[0], ""), "no sound library lines:\n" + errors)

    lines = open(recording).read().splitlines()
    check(lines[1].startswith("# flags: --seed 11 --ads test"), "the flags line: " + lines[1])
    commands = [json.loads(line) for line in lines if line and not line.startswith("#")]
    ads = [c["action"] for c in commands if c["cmd"] == "ad"]
    check(ads == ["close", "reward"], "the app-open close and the hint's reward: %s" % ads)
    check(any(c["cmd"] == "scroll" for c in commands), "the wheel was recorded")

    replay_data = os.path.join(work, "replay-profile")
    status, answers, errors = replay(loodash, recording, "--data-dir", replay_data)
    check(status == 0, "the recording replays (its last lines check the scene):\n%s\n%s" %
          (answers[-1:], errors))
    check(prefs_of(loodash, replay_data) == prefs_of(loodash, window_data),
          "the replay ends with the window's profile")

    # The replay is the window session: what it shows there is what the player saw.
    probe = os.path.join(work, "probe.jsonl")
    first_scroll = next(i for i, l in enumerate(lines) if '"cmd":"scroll"' in l)
    grid = '{"cmd":"find","name":"Content","under":"Scroll"}'
    shop_before = lines[:first_scroll] + [grid]
    shop_after = lines[:first_scroll + 3] + ['{"cmd":"step","frames":1}', grid]
    positions = []
    for script in (shop_before, shop_after):
        open(probe, "w").write("\n".join(script) + "\n")
        positions.append(replay(loodash, probe)[1][-1]["position"][1])
    check(positions[1] > positions[0], "the wheel scrolled the shop down: %s" % positions)
    open(probe, "w").write("\n".join(lines + ['{"cmd":"state"}']) + "\n")
    state = replay(loodash, probe)[1][-1]
    check(state["profile"]["curLevel"] == 2, "level 1 was won in the window")


def habits(display, loodash, work):
    data = os.path.join(work, "profile")
    os.makedirs(data)
    with open(os.path.join(data, "window.json"), "w") as damaged:
        damaged.write('{"width": "wide"')
    window = Window(display, loodash, ["--log", "--data-dir", data], work)
    check(window.size() == (540, 960), "a damaged size gives 540x960, not %s" % (window.size(),))
    display.xdo("windowsize", window.id, 600, 900)
    time.sleep(0.5)
    window.point((100, 100))
    window.key("F11", 0.5)
    window.key("alt+Return", 0.5)
    window.key("F11", 0.5)  # and closed while fullscreen
    status, errors = window.close()
    check(status == 0, "a clean close, not %s" % status)
    check("window.json does not hold a window size" in errors, "the damaged file is named")
    toggles = [line for line in errors.splitlines() if "window: fullscreen" in line]
    check([t.split()[-1] for t in toggles] == ["on", "off", "on"],
          "F11, Alt+Enter, F11 toggle fullscreen: %s" % toggles)
    saved = json.load(open(os.path.join(data, "window.json")))
    check(saved == {"width": 600, "height": 900}, "the windowed size is kept: %s" % saved)

    again = Window(display, loodash, ["--data-dir", data], work)
    size = again.size()
    again.close()
    check(size == (600, 900), "the window opens at the size it closed with, not %s" % (size,))


def main():
    loodash, case = sys.argv[1], sys.argv[2]
    if not shutil.which("Xvfb") or not shutil.which("xdotool"):
        print("Xvfb or xdotool is missing (setup.sh installs them)")
        return SKIP
    display = Display()
    work = tempfile.mkdtemp(prefix="loodash-window-")
    try:
        {"recorded": recorded, "habits": habits}[case](display, loodash, work)
    finally:
        for game in Window.started:
            if game.poll() is None:
                game.kill()
                game.wait()
        display.close()
        if os.environ.get("LOODASH_KEEP_WINDOW_WORK"):
            print("kept " + work)
        else:
            shutil.rmtree(work, ignore_errors=True)
    print(case + ": ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
