"""A small DevTools-protocol client for the browser tests: starts Debian's headless
Chromium on a scratch profile and drives one page over its WebSocket (python3-websocket)."""
import json
import os
import shutil
import subprocess
import tempfile
import time
import urllib.request

import websocket

CHROMIUM = os.environ.get("LOODASH_CHROMIUM", "/usr/bin/chromium")


class DevToolsError(RuntimeError):
    pass


class Browser:
    """A headless Chromium with its own user-data folder, removed on close."""

    def __init__(self):
        self.profile = tempfile.mkdtemp(prefix="loodash-chromium-")
        self.process = subprocess.Popen(
            [CHROMIUM, "--headless=new", "--no-sandbox", "--remote-debugging-port=0",
             "--user-data-dir=" + self.profile, "--no-first-run", "--mute-audio",
             "--autoplay-policy=user-gesture-required", "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.port = self._read_port()

    def _read_port(self, timeout=60):
        marker = os.path.join(self.profile, "DevToolsActivePort")
        deadline = time.time() + timeout
        while time.time() < deadline:
            if os.path.exists(marker):
                with open(marker) as f:
                    lines = f.read().split()
                if lines:
                    return int(lines[0])
            if self.process.poll() is not None:
                raise DevToolsError("chromium exited with status %d" % self.process.returncode)
            time.sleep(0.1)
        raise DevToolsError("chromium did not open its DevTools port")

    def page(self):
        with urllib.request.urlopen("http://127.0.0.1:%d/json/list" % self.port) as answer:
            targets = json.load(answer)
        for target in targets:
            if target["type"] == "page":
                return Page(target["webSocketDebuggerUrl"])
        raise DevToolsError("chromium shows no page")

    def close(self):
        self.process.terminate()
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
        shutil.rmtree(self.profile, ignore_errors=True)


class Page:
    """One page: protocol calls, JavaScript evaluation, and the console problems seen."""

    def __init__(self, url):
        self.socket = websocket.create_connection(url, timeout=300, suppress_origin=True)
        self.next_id = 0
        self.events = []
        self.problems = []  # console errors and uncaught exceptions, as texts
        for domain in ("Page", "Runtime", "Log"):
            self.call(domain + ".enable")

    def call(self, method, **params):
        self.next_id += 1
        call_id = self.next_id
        self.socket.send(json.dumps({"id": call_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("id") == call_id:
                if "error" in message:
                    raise DevToolsError("%s: %s" % (method, message["error"]))
                return message.get("result", {})
            self._note(message)

    def _note(self, message):
        method = message.get("method", "")
        params = message.get("params", {})
        self.events.append(message)
        if method == "Runtime.consoleAPICalled" and params.get("type") in ("error", "assert"):
            self.problems.append(" ".join(str(a.get("value", a.get("description", "")))
                                          for a in params.get("args", [])))
        elif method == "Runtime.exceptionThrown":
            details = params.get("exceptionDetails", {})
            self.problems.append(details.get("exception", {}).get("description",
                                                                  details.get("text", "")))
        elif method == "Log.entryAdded" and params.get("entry", {}).get("level") == "error":
            self.problems.append(params["entry"].get("text", ""))

    def evaluate(self, expression, await_promise=False):
        result = self.call("Runtime.evaluate", expression=expression, awaitPromise=await_promise,
                           returnByValue=True)
        if "exceptionDetails" in result:
            details = result["exceptionDetails"]
            raise DevToolsError("%s: %s" % (expression[:80], details.get("exception", {}).get(
                "description", details.get("text"))))
        return result.get("result", {}).get("value")

    def open(self, url):
        """Navigates and waits until the game runs (window.loodash.ready)."""
        self._mark_old_page()
        self.call("Page.navigate", url=url)
        self.wait_ready()

    def reload(self):
        self._mark_old_page()
        self.call("Page.reload", ignoreCache=True)
        self.wait_ready()

    def _mark_old_page(self):
        # The old page answers until the new one replaces it: only a page without the mark counts.
        self.evaluate("window.loodashOldPage = true")

    def wait_ready(self, timeout=120):
        deadline = time.time() + timeout
        while time.time() < deadline:
            try:
                # A page whose game never starts must not hold the test: ask for a second.
                if self.evaluate("!window.loodashOldPage && window.loodash ? Promise.race(["
                                 "window.loodash.ready.then(() => true), new Promise((answer) => "
                                 "setTimeout(() => answer(false), 1000))]) : false",
                                 await_promise=True):
                    return
            except DevToolsError:
                pass  # the old page went away mid-evaluation
            time.sleep(0.2)
        raise DevToolsError("the game did not start within %d s" % timeout)

    def drive(self, command):
        """One driver command (a dict or a line) through window.loodash.drive."""
        line = command if isinstance(command, str) else json.dumps(command)
        return json.loads(self.evaluate("window.loodash.drive(%s)" % json.dumps(line)))

    def touch(self, kind, x, y):
        points = [] if kind == "touchEnd" else [{"x": x, "y": y, "id": 1}]
        self.call("Input.dispatchTouchEvent", type=kind, touchPoints=points)

    def click(self, x, y):
        for kind in ("mousePressed", "mouseReleased"):
            self.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left", clickCount=1)

    def key(self, key, key_code):
        """A key pressed and released, as the keyboard sends it (`key` names its code too)."""
        for kind in ("keyDown", "keyUp"):
            self.call("Input.dispatchKeyEvent", type=kind, key=key, code=key,
                      windowsVirtualKeyCode=key_code, nativeVirtualKeyCode=key_code)

    def history_back(self):
        """The browser's own back (its button or gesture), not the page's history.back()."""
        history = self.call("Page.getNavigationHistory")
        self.call("Page.navigateToHistoryEntry",
                  entryId=history["entries"][history["currentIndex"] - 1]["id"])

    def close(self):
        self.socket.close()
