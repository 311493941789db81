#!/usr/bin/python3
"""Plays the web build's first run by touch in headless Chromium, as a player on a phone:
the privacy notice, Play, level 1, the tiger, the objective, then the joystick held by the thumb
and the attack button tapped by a second finger until the level is complete. Checks that the
cash it earned is still there after a reload, and writes a screenshot that must not be blank.

    touch_play.py BUILD_DIR SCREENSHOT.png

Prints what it measured (time to the first frame, frame rate) and exits 1 on a failure."""
import base64
import functools
import http.server
import json
import os
import shutil
import socketserver
import struct
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request
import zlib

import websocket

VIEW_W, VIEW_H, SCALE = 844, 390, 2  # a phone held sideways
STEP_TIMEOUT = 60.0  # seconds for one menu step; software rendering is slow
LEVEL_TIMEOUT = 900.0  # seconds to finish level 1, tries again included


class Failure(Exception):
    pass


def serve(folder):
    mime = dict(http.server.SimpleHTTPRequestHandler.extensions_map)
    mime.update({".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream"})
    handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=folder)
    handler.func.extensions_map = mime
    handler.func.log_message = lambda *args: None
    server = socketserver.ThreadingTCPServer(("127.0.0.1", 0), handler)
    server.daemon_threads = True
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def start_chromium(profile):
    flags = [
        "--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
        "--no-first-run", "--no-default-browser-check", "--disable-background-networking",
        "--disable-component-update", "--disable-sync", "--disable-extensions",
        "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
        "--disable-backgrounding-occluded-windows", "--mute-audio",
        "--remote-debugging-address=127.0.0.1", "--remote-debugging-port=0",
        "--user-data-dir=" + profile, "--window-size=%d,%d" % (VIEW_W, VIEW_H), "about:blank",
    ]
    if os.geteuid() == 0:
        flags.append("--no-sandbox")  # Chromium refuses to run as root otherwise
    log = open(os.path.join(profile, "chromium.log"), "w")
    # Its own temporary files (the single-instance socket's folder) go with the profile.
    env = dict(os.environ, TMPDIR=profile)
    proc = subprocess.Popen([shutil.which("chromium") or "/usr/bin/chromium"] + flags, env=env,
                            stdout=log, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL)
    port_file = os.path.join(profile, "DevToolsActivePort")
    deadline = time.time() + 30
    while time.time() < deadline:
        if os.path.exists(port_file):
            lines = open(port_file).read().split()
            if lines:
                return proc, int(lines[0])
        if proc.poll() is not None:
            break
        time.sleep(0.1)
    raise Failure("Chromium did not start (see %s)" % log.name)


class Page:
    """One tab, spoken to over the DevTools protocol."""

    def __init__(self, port):
        targets = json.load(urllib.request.urlopen("http://127.0.0.1:%d/json/list" % port, timeout=10))
        page = next(t for t in targets if t["type"] == "page")
        self.ws = websocket.create_connection(page["webSocketDebuggerUrl"], timeout=30,
                                              suppress_origin=True)
        self.next_id = 0
        self.log = []

    def call(self, method, **params):
        self.next_id += 1
        self.ws.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.ws.recv())
            if message.get("id") == self.next_id:
                if "error" in message:
                    raise Failure("%s: %s" % (method, message["error"]))
                return message.get("result", {})
            self.event(message)

    def event(self, message):
        if message.get("method") == "Runtime.consoleAPICalled":
            text = " ".join(str(a.get("value", a.get("description", ""))) for a in message["params"]["args"])
            if not self.log or self.log[-1] != text:
                print("  page: " + text, flush=True)
            self.log.append(text)
        elif message.get("method") == "Runtime.exceptionThrown":
            details = message["params"]["exceptionDetails"]
            text = details.get("exception", {}).get("description", details.get("text"))
            self.log.append("exception: " + text)
            print("  page exception: " + text, flush=True)

    def eval(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True)
        if "exceptionDetails" in result:
            raise Failure("%s: %s" % (expression, result["exceptionDetails"].get("text")))
        return result["result"].get("value")

    def probe(self, function, *args):
        types = json.dumps(["number" if isinstance(a, int) else "string" for a in args])
        text = self.eval("Module.ccall(%s, 'string', %s, %s)" % (json.dumps(function), types, json.dumps(list(args))))
        return json.loads(text) if text else None

    def pump(self, seconds, evaluate=True):
        """Reads events for a while (the log) while the game runs. While a page is being
        replaced (a navigation, a reload) it has no document to evaluate in: no call then."""
        end = time.time() + seconds
        if evaluate:
            self.eval("0")
        while time.time() < end:
            self.ws.settimeout(max(0.01, end - time.time()))
            try:
                self.event(json.loads(self.ws.recv()))
            except websocket.WebSocketTimeoutException:
                pass
        self.ws.settimeout(30)

    def logged(self, text, since=0):
        return any(text in line for line in self.log[since:])

    def wait_for_log(self, text, timeout=STEP_TIMEOUT, since=0, navigating=False):
        end = time.time() + timeout
        while not self.logged(text, since):
            if time.time() > end:
                raise Failure('no "%s" in the page log after %d s' % (text, timeout))
            self.pump(0.2, evaluate=not navigating)

    # Touches, in page (CSS) pixels.
    def touch(self, kind, points):
        self.call("Input.dispatchTouchEvent", type=kind,
                  touchPoints=[{"x": x, "y": y, "id": i} for i, (x, y) in points.items()])

    def tap(self, x, y):
        self.touch("touchStart", {7: (x, y)})
        self.pump(0.12)
        self.touch("touchEnd", {})


def to_css(page, x, y):
    ratio = page.eval("Module.canvas.width / Module.canvas.clientWidth") or 1
    return x / ratio, y / ratio


def tap_rect(page, what, rect):
    x, y = to_css(page, (rect[0] + rect[2]) / 2, (rect[1] + rect[3]) / 2)
    print("tap %s at (%.0f, %.0f)" % (what, x, y), flush=True)
    page.tap(x, y)
    page.pump(0.3)


def close_ad(page):
    """Closes a full-screen ad as a player would, once it lets them; true if one was up."""
    rect = page.probe("stripes_probe_ad_close")
    if rect:
        tap_rect(page, "the ad's close button", rect)
    return rect is not None


def tap_button(page, operation, argument=-1, timeout=STEP_TIMEOUT):
    """Waits for the button bound to that operation to show, then taps its middle."""
    end = time.time() + timeout
    while True:
        close_ad(page)
        rect = page.probe("stripes_probe_button", operation, argument)
        if rect:
            tap_rect(page, operation, rect)
            return
        if time.time() > end:
            raise Failure("no button for %s came on screen in %d s" % (operation, timeout))
        page.pump(0.25)


def tap_until(page, operation, argument, done, what):
    """Taps that button until `done()` holds (an ad coming up may take a tap)."""
    end = time.time() + STEP_TIMEOUT
    while not done():
        if time.time() > end:
            raise Failure("%s did not happen after tapping %s" % (what, operation))
        tap_button(page, operation, argument)
        wait_end = time.time() + 8
        while time.time() < wait_end and not done():
            page.pump(0.2)


def tap_until_logged(page, operation, argument, text):
    since = len(page.log)
    tap_until(page, operation, argument, lambda: page.logged(text, since), '"%s" in the log' % text)


def start_level(page):
    tap_until(page, "OkButtonSetup", -1, lambda: page.probe("stripes_probe_joystick"),
              "the joystick showing")


def hunt(page, since):
    """Chases the nearest prey with the joystick and attacks when close, then backs off a
    little so that the next charge makes a fresh contact; until the level is complete."""
    end = time.time() + LEVEL_TIMEOUT
    held = None  # where the stick's finger went down
    retreat_until = report = charge_until = 0
    charging = None  # the log's length when the attack now running began
    while not page.logged("Level Complete", since):
        if time.time() > end:
            raise Failure("level 1 was not complete after %d s" % LEVEL_TIMEOUT)
        if close_ad(page):
            held = None
            continue
        if page.probe("stripes_probe_button", "OnRestartButtonClick", -1):
            # The clock ran out or the tiger fell: a player tries again.
            print("level failed; trying again", flush=True)
            held = None
            tap_until_logged(page, "OnRestartButtonClick", -1, "Scene Loaded :  Gameplay")
            start_level(page)
            continue
        stick = page.probe("stripes_probe_joystick")
        toward = page.probe("stripes_probe_toward", "Enemy")
        if not stick or not toward:
            if held:
                page.touch("touchEnd", {})
                held = None
            page.pump(0.3)
            continue
        if time.time() > report:
            print("hunting: prey %.1f m away" % toward["distance"], flush=True)
            report = time.time() + 5
        ring_x, ring_y, radius = stick["ring"]
        area = stick["area"]
        if not held:
            start = (ring_x, ring_y)
            if not stick["fixed"]:
                start = ((area[0] + area[2]) / 2, (area[1] + area[3]) / 2)
            held = to_css(page, *start)
            page.touch("touchStart", {1: held})
        now = time.time()
        if charging is not None and (page.logged("end of attack", charging) or now > charge_until):
            charging = None
            retreat_until = now + 0.5
        h, v = toward["stick"]
        if now < retreat_until:
            h, v = -h, -v
        reach = to_css(page, radius * 0.9, 0)[0]
        thumb = (held[0] + h * reach, held[1] - v * reach)
        page.touch("touchMove", {1: thumb})
        if toward["distance"] < 4.0 and charging is None and now >= retreat_until:
            button = page.probe("stripes_probe_button", "OnJumpAttack", -1)
            if button:
                # A second finger taps attack while the thumb holds the stick.
                charging, charge_until = len(page.log), now + 3
                x, y = to_css(page, (button[0] + button[2]) / 2, (button[1] + button[3]) / 2)
                page.touch("touchStart", {1: thumb, 2: (x, y)})
                page.pump(0.12)
                # The browser lifts the fingers a touchEnd names and keeps the others down.
                page.touch("touchEnd", {2: (x, y)})
                continue
        page.pump(0.1)
    if held:
        page.touch("touchEnd", {})


def png_pixels(data):
    """The RGB(A) rows of an 8-bit PNG, unfiltered."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        chunk = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, color = struct.unpack(">IIBB", chunk[:10])
            channels = {2: 3, 6: 4}[color]
        elif kind == b"IDAT":
            idat += chunk
        pos += 12 + length
    raw, stride, rows, prev = zlib.decompress(idat), width * channels, [], None
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        prev = prev or bytearray(stride)
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b, c = prev[i], prev[i - channels] if i >= channels else 0
            if kind == 1: line[i] = (line[i] + a) & 255
            elif kind == 2: line[i] = (line[i] + b) & 255
            elif kind == 3: line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return rows, channels


def check_not_blank(file):
    rows, channels = png_pixels(open(file, "rb").read())
    colours = set()
    for row in rows[:: max(1, len(rows) // 60)]:
        for i in range(0, len(row) - channels + 1, channels * max(1, len(row) // channels // 80)):
            colours.add(bytes(row[i:i + 3]) )
    if len(colours) < 50:
        raise Failure("the screenshot %s looks blank (%d colours)" % (file, len(colours)))
    return len(colours)


def play(build, screenshot):
    server = serve(build)
    url = "http://127.0.0.1:%d/index.html?seed=7" % server.server_address[1]
    profile = tempfile.mkdtemp(prefix="stripes-chromium-")
    proc = page = None
    try:
        proc, port = start_chromium(profile)
        page = Page(port)
        page.call("Runtime.enable")
        page.call("Page.enable")
        page.call("Emulation.setDeviceMetricsOverride", width=VIEW_W, height=VIEW_H,
                  deviceScaleFactor=SCALE, mobile=True)
        page.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)

        page.call("Page.navigate", url=url)
        page.wait_for_log("Web build running", timeout=120, navigating=True)
        while not page.eval("Module.stripesFirstFrame"):
            page.pump(0.05)
        first_frame = page.eval("Module.stripesFirstFrame") / 1000
        print("first frame %.1f s after the page was asked for" % first_frame, flush=True)
        if "--platform android" not in page.eval("Module.arguments.join(' ')"):
            raise Failure("a touch device did not get the phone game")

        tap_button(page, "AcceptButtonClick")
        tap_until_logged(page, "PlayButtonClicked", -1, "Scene Loaded :  LevelSelection")
        tap_until_logged(page, "LevelButtonClicked", 0, "Scene Loaded :  BusSelection")
        tap_until_logged(page, "SelectButtonClicked", -1, "Scene Loaded :  Gameplay")
        start_level(page)
        frames_before, clock_before = page.eval("Module.stripesFrames"), time.time()
        since = len(page.log)
        hunt(page, since)
        frames = page.eval("Module.stripesFrames") - frames_before
        fps = frames / (time.time() - clock_before)
        print("level 1 complete; %.1f frames/s while playing" % fps, flush=True)

        cash = page.eval("Module.ccall('stripes_pref', 'number', ['string', 'number'], ['UserCash', -1])")
        if cash <= 0:
            raise Failure("level 1 paid no cash (UserCash %s)" % cash)
        # The dialog settles (an ad may come over it and is closed); the store's last writes
        # reach browser storage.
        end = time.time() + 30
        settle = time.time() + 3
        while time.time() < settle or page.eval("Module.stripesSyncing()") or close_ad(page):
            if time.time() > end:
                raise Failure("the screen never settled, or progress never reached browser storage")
            page.pump(0.2)
        if not page.eval("Module.stripesSaved"):
            raise Failure("no write of the store was ever copied into browser storage")
        shot = page.call("Page.captureScreenshot", format="png")
        with open(screenshot, "wb") as out:
            out.write(base64.b64decode(shot["data"]))
        colours = check_not_blank(screenshot)
        print("screenshot %s (%d colours)" % (screenshot, colours), flush=True)

        since = len(page.log)
        page.call("Page.reload", ignoreCache=False)
        page.wait_for_log("Web build running", timeout=120, since=since, navigating=True)
        after = page.eval("Module.ccall('stripes_pref', 'number', ['string', 'number'], ['UserCash', -1])")
        if after != cash:
            raise Failure("UserCash was %d before the reload and %d after" % (cash, after))
        print("UserCash %d kept over a reload" % after, flush=True)
        print("web: first frame %.1f s, %.1f frames/s" % (first_frame, fps), flush=True)
    except Failure:
        # The screen at the failure, if the page can still give one: the failure itself is
        # what is reported either way.
        if page:
            try:
                shot = page.call("Page.captureScreenshot", format="png")
                with open(screenshot, "wb") as out:
                    out.write(base64.b64decode(shot["data"]))
            except (Failure, OSError, websocket.WebSocketException) as no_shot:
                print("touch_play: no screenshot of the failure: %s" % no_shot, file=sys.stderr)
        raise
    finally:
        if proc:
            proc.terminate()
            try:
                proc.wait(10)
            except subprocess.TimeoutExpired:
                proc.kill()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    try:
        play(sys.argv[1], sys.argv[2])
    except Failure as failure:
        print("touch_play: " + str(failure), file=sys.stderr)
        print("touch_play: the screen then is in " + sys.argv[2], file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
