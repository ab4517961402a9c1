#!/usr/bin/env python3
"""Opens a tile folder's index.html in headless Chromium (from file://, or with --http from a local
static web server) and checks the web map.

Checks: the visible tiles load (complete, one tile wide), the browser logs no error, no request leaves
the folder or asks for a file that is not there, zooming in loads tiles of the deeper zoom's folder, and,
with --pixel, the pointer over that image pixel shows "x X, y <its height>, z Z" (and nothing outside the
image); with --block, the pointer over that pixel shows the block whose drawing made it, "x X, y Y, z Z"; with
--title, --north and --dimension, the legend's world name, north arrow and view line; with --marker, the
markers on their pixels, the signs' text shown as text only, the groups' switches and the search box;
the markers' popups on a click, the list of places, the go-to box and the search's list of matches,
the link's hidden groups, its copy button and an unknown layer's note;
with --permalink, the page's address opens a place and follows the map as it moves; with --switch, the
page's list of layers switches to another layer of the folder and back, keeping the block at the centre;
with --outdated, a layer whose layer.js is of an older format is left out and named in the legend.

Exit 0 on pass, 1 on failure, 77 when selenium, chromium or chromedriver is missing.
"""

import argparse
import functools
import http.server
import json
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse

SKIP = 77
WINDOW = (1024, 768)
TIMEOUT = 30.0


class Failure(Exception):
    pass


# Leaflet's state as plain data: the view, the tile zoom, the corners of the view in that zoom's pixels
# and the tile images in the page.
# The digest of a tile's block codes as the page unpacks them (FNV-1a over each code's low byte,
# then its high byte), "missing" when the page has none after a while.
CELLS_DIGEST_SCRIPT = """
var layer = arguments[0], x = arguments[1], y = arguments[2], done = arguments[arguments.length - 1];
var deadline = Date.now() + 10000;
function digest(codes) {
    var hash = 2166136261;
    for (var k = 0; k < codes.length; ++k) {
        hash = Math.imul(hash ^ (codes[k] & 0xFF), 16777619) >>> 0;
        hash = Math.imul(hash ^ (codes[k] >> 8), 16777619) >>> 0;
    }
    return String(hash);
}
(function attempt() {
    var codes = window.ravelinCellsOf(layer, x, y, function () {});
    if (codes) done(digest(codes));
    else if (Date.now() > deadline) done("missing");
    else setTimeout(attempt, 20);
})();
"""

STATE_SCRIPT = """
var map = window.ravelinMap, page = window.ravelinPage;
if (!map || !page || !map._loaded) return null;
var layer = null;
map.eachLayer(function (l) { if (l instanceof L.TileLayer) layer = l; });
if (!layer) return null;
var zoom = map.getZoom();
var tileZoom = Math.max(0, Math.min(Math.round(zoom), page.maxZoom));
var size = map.getSize();
var topLeft = map.project(map.containerPointToLatLng([0, 0]), tileZoom);
var bottomRight = map.project(map.containerPointToLatLng([size.x, size.y]), tileZoom);
var images = Array.prototype.map.call(document.querySelectorAll("#map img.leaflet-tile"), function (img) {
    return {src: img.src, complete: img.complete, width: img.naturalWidth, height: img.naturalHeight};
});
return {zoom: zoom, maxZoom: map.getMaxZoom(), tileZoom: tileZoom, loading: layer.isLoading(),
        animating: !!map._animatingZoom, view: [topLeft.x, topLeft.y, bottomRight.x, bottomRight.y],
        images: images, page: {maxZoom: page.maxZoom, tileSize: page.tileSize, width: page.width,
                               height: page.height, showCoordinates: page.showCoordinates, cells: page.cells,
                               layer: page.layer}};
"""


def parse_arguments():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--folder", required=True, help="the tile folder with index.html")
    parser.add_argument("--screenshots", required=True, help="folder for the screenshots")
    parser.add_argument("--http", action="store_true",
                        help="serve the folder from a static web server on 127.0.0.1 instead of file://")
    parser.add_argument("--pixel", nargs=2, type=int, metavar=("COLUMN", "ROW"),
                        help="an image pixel (deepest zoom) to point at")
    parser.add_argument("--expect-x", type=int, help="world x expected under --pixel")
    parser.add_argument("--expect-z", type=int, help="world z expected under --pixel")
    parser.add_argument("--block", nargs=5, type=int, action="append", default=[],
                        metavar=("COLUMN", "ROW", "X", "Y", "Z"),
                        help="an image pixel and the block expected under the pointer there")
    parser.add_argument("--cells-digest", metavar="TOOL",
                        help="the renderer's digests of the layer's block files (cells_digest), which the page "
                             "must match")
    parser.add_argument("--title", help="the world's name the legend must show")
    parser.add_argument("--north", type=int, help="the turn of the legend's north arrow, in degrees")
    parser.add_argument("--dimension", help="the word the legend's view line must start with (Nether)")
    parser.add_argument("--marker", nargs=3, action="append", default=[], metavar=("GROUP", "COLUMN", "ROW"),
                        help="a marker of the group (spawn, players, signs) expected on that image pixel")
    parser.add_argument("--permalink", nargs=8, type=int,
                        metavar=("X", "Z", "COLUMN", "ROW", "X2", "Z2", "COLUMN2", "ROW2"),
                        help="the address of block X, Z centres the view on that pixel; the view centred on the "
                             "second pixel puts block X2, Z2 in the address")
    parser.add_argument("--outdated", metavar="LAYER",
                        help="a layer whose layer.js is of an older format: left out of the list, named in the note")
    parser.add_argument("--nether", nargs=4, type=int, metavar=("X", "Z", "X2", "Z2"),
                        help="the Overworld's block X, Z is the Nether's X2, Z2 when the layers switch")
    parser.add_argument("--cycle", type=int, metavar="COUNT",
                        help="with --nether: switches round the layers COUNT times, expecting no drift")
    parser.add_argument("--scale", type=float, metavar="PIXELS",
                        help="the length of a block along x in deepest-zoom pixels, which the scale bar must show")
    parser.add_argument("--grid", nargs=8, type=float, metavar="N",
                        help="the four corners (column row, in deepest-zoom pixels) of chunk 0, 0 in the grid")
    parser.add_argument("--overlay", nargs=2, metavar=("OVER", "OTHER"),
                        help="a layer of the same projection to lay over the one shown, and one that is not offered")
    parser.add_argument("--switch", nargs=3, metavar=("LAYER", "X", "Z"),
                        help="a layer of the folder to switch to, centred on block X, Z before and after")
    args = parser.parse_args()
    if args.pixel is not None and (args.expect_x is None or args.expect_z is None):
        parser.error("--pixel needs --expect-x and --expect-z")
    return args


def start_browser(scratch):
    """The driver, or a reason to skip."""
    try:
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service
    except ImportError as error:
        # Debian's python3-selenium belongs to the system's python3, which another python3 on the PATH
        # (a virtual environment, pyenv) does not see.
        system = "/usr/bin/python3"
        if os.path.realpath(sys.executable) != os.path.realpath(system) and os.access(system, os.X_OK):
            shutil.rmtree(scratch, ignore_errors=True)  # the new program makes its own
            os.execv(system, [system, os.path.abspath(__file__)] + sys.argv[1:])
        return None, f"selenium is missing ({error}); Debian's python3-selenium provides it"
    chromium = shutil.which("chromium")
    if chromium is None:
        return None, "chromium is missing; Debian's chromium provides it"
    chromedriver = shutil.which("chromedriver") or "/usr/lib/chromium/chromedriver"
    if not os.access(chromedriver, os.X_OK):
        return None, "chromedriver is missing; Debian's chromium-driver provides it"

    options = webdriver.ChromeOptions()
    options.binary_location = chromium
    # The driver makes Chromium's profile in TMPDIR, and Chromium keeps its sockets there: everything
    # they leave behind goes with the run's scratch folder.
    os.environ["TMPDIR"] = str(scratch)
    for flag in ("--headless=new", "--no-sandbox", "--disable-dev-shm-usage", "--disable-gpu",
                 f"--window-size={WINDOW[0]},{WINDOW[1]}", "--force-device-scale-factor=1",
                 "--no-first-run", "--no-default-browser-check", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync", "--disable-extensions"):
        options.add_argument(flag)
    options.set_capability("goog:loggingPrefs", {"browser": "ALL", "performance": "ALL"})
    try:
        driver = webdriver.Chrome(service=Service(executable_path=chromedriver), options=options)
    except Exception as error:  # the programs are there but do not start: a failure, not a skip
        raise Failure(f"cannot start headless Chromium through {chromedriver}: {error}")
    return driver, None


class BrowserTest:
    def __init__(self, driver, folder, folder_url, screenshots):
        self.driver = driver
        self.folder = folder
        self.folder_url = folder_url
        self.screenshots = screenshots
        self.urls = []  # every URL the page requested, redirects included
        self.requests = {}  # request id -> URL, for the messages of failed requests
        self.failed = []
        self.layer = ""  # the layer shown: its tiles are <folder>/<layer>/<z>/<x>/<y>.png

    # --- logs -------------------------------------------------------------------------------------

    def read_logs(self):
        """Drains the browser's logs: errors fail at once, requests are kept for check_requests."""
        errors = [entry["message"] for entry in self.driver.get_log("browser") if entry["level"] == "SEVERE"]
        if errors:
            raise Failure("the browser logged errors:\n  " + "\n  ".join(errors))
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            params = message.get("params", {})
            if message.get("method") == "Network.requestWillBeSent":
                self.urls.append(params["request"]["url"])
                self.requests[params["requestId"]] = params["request"]["url"]
            elif message.get("method") == "Network.loadingFailed" and not params.get("canceled"):
                self.failed.append((params.get("requestId"), params.get("errorText")))

    def check_requests(self):
        self.read_logs()
        if not self.urls:
            raise Failure("the performance log shows no request at all")
        for url in self.urls:
            if url.startswith("data:"):
                continue
            if not url.startswith(self.folder_url):
                raise Failure(f"request outside the folder: {url}")
            path = self.folder / urllib.parse.unquote(urllib.parse.urlsplit(url[len(self.folder_url):]).path)
            if not path.is_file():
                raise Failure(f"request for a file that does not exist (a 404 on a web server): {url}")
        if self.failed:
            raise Failure("requests failed: " + ", ".join(f"{self.requests.get(i, i)} ({text})"
                                                          for i, text in self.failed))

    def requested_tiles(self, zoom):
        prefix = f"{self.folder_url}{self.layer}/{zoom}/"
        return [url for url in self.urls if url.startswith(prefix)]

    # --- the map ----------------------------------------------------------------------------------

    def state(self):
        state = self.driver.execute_script(STATE_SCRIPT)
        if state:
            self.layer = state["page"]["layer"]
        return state

    def present_tiles(self, zoom):
        """The (x, y) of the tile files at this zoom, read from the folder itself."""
        tiles = set()
        for path in (self.folder / self.layer / str(zoom)).glob("*/*.png"):
            if path.parent.name.isdigit() and path.stem.isdigit():
                tiles.add((int(path.parent.name), int(path.stem)))
        return tiles

    def wait_for_tiles(self, what):
        """Waits until Leaflet has loaded the view's tiles; returns the state."""
        deadline = time.monotonic() + TIMEOUT
        state = None
        while time.monotonic() < deadline:
            state = self.state()
            if state and not state["loading"] and not state["animating"]:
                current = [image for image in state["images"]
                           if image["src"].startswith(f"{self.folder_url}{self.layer}/{state['tileZoom']}/")]
                if all(image["complete"] for image in current):
                    time.sleep(0.4)  # Leaflet fades tiles in over 0.2 s; screenshots should show them
                    return self.state()
            time.sleep(0.1)
        raise Failure(f"{what}: the tiles did not finish loading within {TIMEOUT:.0f} s (last state: "
                      f"{json.dumps(state)[:2000]})")

    def check_view_tiles(self, state, what):
        """Every tile file in view is shown as a loaded image of one tile, and no other tile is shown."""
        zoom, size = state["tileZoom"], state["page"]["tileSize"]
        prefix = f"{self.folder_url}{self.layer}/{zoom}/"
        shown = {}
        for image in state["images"]:
            if image["src"].startswith(prefix):
                x, y = image["src"][len(prefix):-len(".png")].split("/")
                shown[(int(x), int(y))] = image
        present = self.present_tiles(zoom)
        left, top, right, bottom = state["view"]

        def in_view(tile, margin):
            x, y = tile
            return (x * size < right + margin and (x + 1) * size > left - margin and
                    y * size < bottom + margin and (y + 1) * size > top - margin)

        # Leaflet rounds the view to whole pixels: a tile within 2 pixels of an edge may go either way.
        required = {tile for tile in present if in_view(tile, -2)}
        if not required:
            raise Failure(f"{what}: no tile file of zoom {zoom} lies in the view {state['view']}")
        missing = required - shown.keys()
        if missing:
            raise Failure(f"{what}: tiles of zoom {zoom} in view but not shown: {sorted(missing)}")
        stray = {tile for tile in shown if tile not in present or not in_view(tile, 2)}
        if stray:
            raise Failure(f"{what}: tiles shown that are absent or out of view: {sorted(stray)}")
        for tile, image in shown.items():
            if not image["complete"] or image["width"] != size or image["height"] != size:
                raise Failure(f"{what}: tile {zoom}/{tile[0]}/{tile[1]} did not load as a {size} px image: "
                              f"{image}")
        print(f"{what}: zoom {state['zoom']}, {len(shown)} tiles of {zoom}/ loaded")

    def set_view(self, column, row, zoom):
        """Centres the view on an image pixel (deepest-zoom coordinates), without animation."""
        self.driver.execute_script(
            "var map = window.ravelinMap;"
            "map.setView(map.unproject([arguments[0], arguments[1]], window.ravelinPage.maxZoom),"
            " arguments[2], {animate: false});", column, row, zoom)

    def screenshot(self, name):
        path = self.screenshots / name
        if not self.driver.save_screenshot(str(path)):
            raise Failure(f"cannot save the screenshot {path}")
        print(f"screenshot: {path}")

    # --- the steps --------------------------------------------------------------------------------

    def whole_map(self):
        self.driver.get(self.folder_url + "index.html")
        state = self.wait_for_tiles("whole map")
        page = state["page"]
        self.check_view_tiles(state, "whole map")
        left, top, right, bottom = state["view"]
        scale = 2 ** (state["tileZoom"] - page["maxZoom"])
        if left > 0 or top > 0 or right < page["width"] * scale or bottom < page["height"] * scale:
            raise Failure(f"the starting view {state['view']} does not hold the whole image "
                          f"({page['width']} x {page['height']} at zoom {page['maxZoom']})")
        self.screenshot("whole_map.png")
        self.read_logs()
        return state

    def zoom_in(self, state):
        deepest = state["page"]["maxZoom"]
        if deepest == 0:
            print("zoom in: the map has one zoom level only; nothing deeper to load")
            return
        start = min(state["zoom"], deepest - 1)
        if start != state["zoom"]:
            # The whole image already fits at the deepest zoom: step out first so there is a deeper one.
            self.driver.execute_script("window.ravelinMap.setZoom(arguments[0], {animate: false});", start)
            state = self.wait_for_tiles("zoomed out")
            self.check_view_tiles(state, "zoomed out")
        self.read_logs()
        deeper = start + 1
        # Centre on the deeper zoom's tile nearest the view's centre, so the view is not empty there.
        left, top, right, bottom = state["view"]
        factor = 2 ** (deepest - start)  # deepest pixels per pixel of the start zoom
        centre = ((left + right) / 2 * factor, (top + bottom) / 2 * factor)
        size = state["page"]["tileSize"] * 2 ** (deepest - deeper)
        x, y = min(self.present_tiles(deeper),
                   key=lambda t: ((t[0] + 0.5) * size - centre[0]) ** 2 + ((t[1] + 0.5) * size - centre[1]) ** 2)
        self.set_view((x + 0.5) * size, (y + 0.5) * size, deeper)
        state = self.wait_for_tiles("zoomed in")
        if state["tileZoom"] != deeper:
            raise Failure(f"zoomed in: tiles come from zoom {state['tileZoom']}, expected {deeper}")
        self.check_view_tiles(state, "zoomed in")
        self.read_logs()
        # Chromium shows an image it already holds without a new request, so this looks at the whole run.
        if not self.requested_tiles(deeper):
            raise Failure(f"zoomed in: no tile of {deeper}/ was requested")
        self.screenshot("zoomed_in.png")

    def pointer(self, checks):
        """checks: (column, row, pattern) each: the text under the pointer over that image pixel must
        match the pattern whole."""
        from selenium.webdriver.common.action_chains import ActionChains
        from selenium.webdriver.common.by import By

        state = self.state()
        page = state["page"]
        if not page["showCoordinates"] and not page["cells"]:
            raise Failure("a pixel to point at given, but the page shows no coordinates")
        map_element = self.driver.find_element(By.ID, "map")
        box = self.driver.find_element(By.CSS_SELECTOR, ".ravelin-coordinates")

        def point_at(image_x, image_y):
            point = self.driver.execute_script(
                "var map = window.ravelinMap;"
                "var p = map.latLngToContainerPoint(map.unproject([arguments[0], arguments[1]],"
                " window.ravelinPage.maxZoom)); return [p.x, p.y];", image_x, image_y)
            rect = map_element.rect
            # Selenium 4 measures the offset from the element's centre.
            ActionChains(self.driver).move_to_element_with_offset(
                map_element, round(point[0] - rect["width"] / 2), round(point[1] - rect["height"] / 2)).perform()

        def shown_text(pattern):
            # The block files of a tile load when the pointer first comes to it.
            deadline = time.monotonic() + TIMEOUT
            text = box.get_property("textContent")
            while not re.fullmatch(pattern, text) and time.monotonic() < deadline:
                time.sleep(0.1)
                text = box.get_property("textContent")
            return text

        for column, row, pattern in checks:
            if not (0 <= column < page["width"] and 0 <= row < page["height"]):
                raise Failure(f"pixel {column}, {row} is outside the {page['width']} x {page['height']} image")
            # Beyond the deepest zoom one image pixel spans several screen pixels, so a pointer on
            # whole screen pixels lands inside it rather than on its edge.
            zoom = min(state["maxZoom"], page["maxZoom"] + 2)
            self.set_view(column + 0.5, row + 0.5, zoom)
            self.check_view_tiles(self.wait_for_tiles("pointer"), "pointer")
            point_at(column + 0.5, row + 0.5)
            text = shown_text(pattern)
            if not re.fullmatch(pattern, text):
                raise Failure(f"pointer over pixel {column}, {row}: the page shows {text!r}, expected {pattern!r}")
            print(f"pointer over pixel {column}, {row}: {text}")
            self.screenshot(f"pointer_{column}_{row}.png")

        # Outside the image nothing shows: at zoom 0 the image is at most one tile, inside a larger window.
        self.set_view(page["width"] / 2, page["height"] / 2, 0)
        self.wait_for_tiles("zoom 0")
        point_at(-8 * 2 ** page["maxZoom"], page["height"] / 2)
        text = shown_text("")
        if text != "":
            raise Failure(f"pointer left of the image: the page shows {text!r}, expected nothing")
        print("pointer outside the image: nothing shown")
        self.read_logs()


    def cells(self, tool):
        """Every block file of the layer unpacks in the page to the codes the renderer reads from it."""
        layer = self.state()["page"]["layer"]
        listing = subprocess.run([tool, str(self.folder / layer)], capture_output=True, text=True, check=True).stdout
        expected = {}
        for line in listing.splitlines():
            x, y, digest = line.split()
            expected[(int(x), int(y))] = digest
        if not expected:
            raise Failure(f"layer {layer} has no block files")
        self.driver.set_script_timeout(TIMEOUT)
        for (x, y), digest in sorted(expected.items()):
            if digest == "refused":
                raise Failure(f"the renderer cannot read back its block file {layer}/cells/{x}/{y}.js")
            unpacked = self.driver.execute_async_script(CELLS_DIGEST_SCRIPT, layer, x, y)
            if unpacked != digest:
                raise Failure(f"block file {layer}/cells/{x}/{y}.js: the page unpacks {unpacked}, the renderer {digest}")
        print(f"{len(expected)} block files of {layer} unpack in the page to the renderer's codes")
        self.read_logs()

    def legend(self, title, north, dimension=None):
        from selenium.webdriver.common.by import By
        if dimension is not None:
            line = self.driver.find_element(By.CSS_SELECTOR, "#legend > div:nth-child(2)").get_property("textContent")
            if not line.startswith(dimension + " \u00b7 "):
                raise Failure(f"legend: the view line is {line!r}, expected it to start with {dimension!r}")
        if title is not None:
            shown = self.driver.find_element(By.CSS_SELECTOR, "#legend .world").get_property("textContent")
            if shown != title:
                raise Failure(f"legend: the world is named {shown!r}, expected {title!r}")
            if self.driver.title != title:
                raise Failure(f"the page's title is {self.driver.title!r}, expected {title!r}")
        if north is not None:
            angle = self.driver.find_element(By.ID, "north-arrow").get_attribute("data-angle")
            if angle != str(north):
                raise Failure(f"legend: the north arrow is turned {angle} degrees, expected {north}")
        print(f"legend: {title!r}, north at {north} degrees")

    def markers(self, expected):
        """Each expected marker is a marker of its group at its point (the middle of its block's top
        face, in deepest-zoom pixels); no other marker is there."""
        found = self.driver.execute_script(
            "var map = window.ravelinMap, groups = window.ravelinMarkerGroups, out = {};"
            "if (!groups) return null;"
            "Object.keys(groups).forEach(function (key) { out[key] = groups[key].getLayers().map(function (m) {"
            " var p = map.project(m.getLatLng(), window.ravelinPage.maxZoom); return [p.x, p.y]; }); });"
            "return out;")
        if found is None:
            raise Failure("markers: the page made no markers (markers.js missing or not read)")
        wanted = {}
        for group, column, row in expected:
            wanted.setdefault(group, []).append([float(column), float(row)])
        for group in ("spawn", "players", "signs"):
            got = sorted(found.get(group, []))
            if got != sorted(wanted.get(group, [])):
                raise Failure(f"markers: {group} at {got}, expected {sorted(wanted.get(group, []))}")
        print(f"markers: {sum(len(v) for v in found.values())} on their expected pixels")

    def sign_text(self):
        """Every sign's lines show as text in its tooltip: markup in them makes no element, runs nothing."""
        from selenium.webdriver.common.by import By
        shown = self.driver.execute_script(
            "var out = [];"
            "window.ravelinMarkerGroups.signs.eachLayer(function (m) { m.openTooltip();"
            " var element = m.getTooltip().getElement();"
            " out.push({text: element.textContent, elements: element.querySelectorAll('img, b, script').length,"
            "           lines: m.ravelinMarker.lines}); m.closeTooltip(); });"
            "return {signs: out, hacked: window.hacked === 1};")
        if shown["hacked"]:
            raise Failure("a sign's text ran a script")
        for sign in shown["signs"]:
            if sign["elements"]:
                raise Failure(f"a sign's text made elements in its tooltip: {sign}")
            for line in sign["lines"]:
                if line not in sign["text"]:
                    raise Failure(f"the tooltip {sign['text']!r} does not show the line {line!r}")
        # The groups' switches and the search box.
        groups = self.driver.find_elements(By.CSS_SELECTOR, ".ravelin-markers input[type=checkbox]")
        signs_box = next((box for box in groups if box.get_attribute("data-group") == "signs"), None)
        if shown["signs"]:
            if signs_box is None:
                raise Failure("no switch for the signs")
            count = "return window.ravelinMarkerGroups.signs.getLayers().length;"
            shown_on_map = "return window.ravelinMap.hasLayer(window.ravelinMarkerGroups.signs);"
            signs_box.click()
            if self.driver.execute_script(shown_on_map):
                raise Failure("the signs stay on the map after their switch was cleared")
            signs_box.click()
            if not self.driver.execute_script(shown_on_map):
                raise Failure("the signs do not come back with their switch")
            search = self.driver.find_element(By.CSS_SELECTOR, ".ravelin-search")
            first = shown["signs"][0]["lines"][1]
            search.send_keys("no sign says this")
            if self.driver.execute_script(count) != 0:
                raise Failure("a search that matches no sign leaves signs shown")
            search.clear()
            search.send_keys(first.upper())
            if self.driver.execute_script(count) < 1:
                raise Failure(f"searching for {first!r} (any case) shows no sign")
        self.screenshot("markers.png")
        print(f"signs: {len(shown['signs'])} shown as text; switches and search work")
        self.read_logs()

    def centred_on(self, column, row):
        got = self.centre()
        return abs(got[0] - column) < 1e-6 and abs(got[1] - row) < 1e-6

    def wait_centred(self, column, row, what):
        """Waits for the view's centre on the point (column, row), in deepest-zoom pixels."""
        deadline = time.monotonic() + TIMEOUT
        while not self.centred_on(column, row) and time.monotonic() < deadline:
            time.sleep(0.05)
        if not self.centred_on(column, row):
            got = self.centre()
            raise Failure(f"{what}: the view is centred on {got[0]}, {got[1]}, expected {column}, {row}")

    def move_away(self):
        # Two zooms past the deepest a centre on the middle of an image pixel is exact, and a small
        # map's bounds do not hold the view back.
        page = self.state()["page"]
        self.set_view(page["width"] / 2 + 37.25, page["height"] / 2 + 11.25, page["maxZoom"] + 2)

    def popup_text(self):
        return self.driver.execute_script(
            "var box = document.querySelector('.leaflet-popup-content');"
            "return box ? [box.textContent, box.querySelectorAll('img, b, script').length] : null;")

    def controls(self, expected):
        """The markers' popups on a click, the list of the spawn and the players, the go-to box and the
        sign search's list of matches, each moving the map to its place."""
        from selenium.webdriver.common.action_chains import ActionChains
        from selenium.webdriver.common.by import By
        from selenium.webdriver.common.keys import Keys
        points = {}  # the middle of each group's first marker's top face
        for group, column, row in expected:
            points.setdefault(group, (float(column), float(row)))
        data = self.driver.execute_script(
            "var sets = window.ravelinMarkerSets[window.ravelinPage.layer]; return sets;")
        page = self.state()["page"]
        map_element = self.driver.find_element(By.ID, "map")

        # A click on each marker opens its popup: its text and its block, as text.
        for group, marker in (("spawn", data["spawn"]), ("players", data["players"][0]), ("signs", data["signs"][0])):
            column, row = points[group]
            self.set_view(column, row, page["maxZoom"] + 2)
            self.driver.execute_script("window.ravelinMap.closePopup();")
            point = self.driver.execute_script(
                "var map = window.ravelinMap; var p = map.latLngToContainerPoint(map.unproject("
                "[arguments[0], arguments[1]], window.ravelinPage.maxZoom)); return [p.x, p.y];", column, row)
            rect = map_element.rect
            ActionChains(self.driver).move_to_element_with_offset(
                map_element, round(point[0] - rect["width"] / 2), round(point[1] - rect["height"] / 2)).click().perform()
            shown = self.popup_text()
            where = f"x {marker['x']}, y {marker['y']}, z {marker['z']}"
            if shown is None or where not in shown[0]:
                raise Failure(f"a click on the {group} marker shows the popup {shown!r}, expected {where!r} in it")
            if shown[1] or self.driver.execute_script("return window.hacked === 1;"):
                raise Failure(f"the {group} marker's popup made elements of its text: {shown!r}")
            for line in marker.get("lines", []) + ([marker["name"]] if "name" in marker else []):
                if line and line not in shown[0]:
                    raise Failure(f"the {group} popup {shown[0]!r} does not show {line!r}")
            self.screenshot(f"popup_{group}.png")
        print("popups: spawn, player and sign open on a click, as text")

        # The list of places: each entry moves the map to its marker and opens its popup.
        buttons = self.driver.find_elements(By.CSS_SELECTOR, ".ravelin-places button")
        names = [button.text for button in buttons]
        wanted = ["Spawn point"] + [player["name"] for player in data["players"]]
        if names != wanted:
            raise Failure(f"the list of places is {names}, expected {wanted}")
        for button, group in zip(buttons, ["spawn"] + ["players"] * len(data["players"])):
            self.move_away()
            button.click()
            self.wait_centred(*points[group], f"the list's {button.text!r}")
            if self.popup_text() is None:
                raise Failure(f"the list's {button.text!r} opens no popup")
        print(f"places: {names} move the map to their markers")

        # The go-to box: "x y z" centres the pixel of that block's top face, "x z" that block at the
        # reference height.
        go = self.driver.find_element(By.CSS_SELECTOR, ".ravelin-goto input")
        sign, spawn = data["signs"][0], data["spawn"]
        for text, check in ((f"{sign['x']} {sign['y']} {sign['z']}", (sign["column"] + 0.5, sign["row"] + 0.5)),
                            (f"{sign['x']}, {sign['y']}, {sign['z']}", (sign["column"] + 0.5, sign["row"] + 0.5)),
                            (f"{spawn['x']} {spawn['y']} {spawn['z']}", (spawn["column"] + 0.5, spawn["row"] + 0.5))):
            self.move_away()
            go.clear()
            go.send_keys(text, Keys.ENTER)
            self.wait_centred(*check, f"go to {text!r}")
        for x, z in ((sign["x"], sign["z"]), (data["spawn"]["x"] + 3, data["spawn"]["z"] - 2)):
            self.move_away()
            go.clear()
            go.send_keys(f"{x} {z}", Keys.ENTER)
            deadline = time.monotonic() + TIMEOUT
            while self.centre_block() != [x, z] and time.monotonic() < deadline:
                time.sleep(0.05)
            if self.centre_block() != [x, z]:
                raise Failure(f"go to '{x} {z}': block {self.centre_block()} at the centre")
        go.clear()
        go.send_keys("north 5", Keys.ENTER)
        note = self.driver.find_element(By.CSS_SELECTOR, ".ravelin-goto-note").text
        if not note:
            raise Failure("the go-to box takes 'north 5' without a word")
        self.screenshot("goto.png")
        print(f"go to: x y z and x z move there; a wrong entry says {note!r}")

        # The sign search lists its matches with their blocks; a match moves there; Enter takes the first.
        search = self.driver.find_element(By.CSS_SELECTOR, ".ravelin-search")
        second = sign["lines"][1]
        search.clear()
        search.send_keys(second.lower())
        matches = self.driver.find_elements(By.CSS_SELECTOR, ".ravelin-matches button")
        listed = [match.text for match in matches]
        where = f"({sign['x']}, {sign['y']}, {sign['z']})"
        if len(listed) != 1 or second not in listed[0] or where not in listed[0]:
            raise Failure(f"searching {second.lower()!r} lists {listed}, expected one match with {second!r} and {where}")
        if self.driver.execute_script("return document.querySelectorAll('.ravelin-matches img, .ravelin-matches b').length;"):
            raise Failure("a listed match made elements of the sign's text")
        self.move_away()
        matches[0].click()
        self.wait_centred(*points["signs"], "the search's match")
        self.move_away()
        search.clear()
        search.send_keys(sign["lines"][3], Keys.ENTER)
        self.wait_centred(*points["signs"], "Enter in the search")
        self.screenshot("search.png")
        search.clear()
        search.send_keys("no sign says this")
        if self.driver.find_elements(By.CSS_SELECTOR, ".ravelin-matches button"):
            raise Failure("a search that matches nothing lists matches")
        search.clear()
        search.send_keys(" ", Keys.BACKSPACE)
        print(f"search: {listed[0]!r} listed; choosing it and Enter move there")
        self.read_logs()

    def link_state(self):
        """The link keeps hidden marker groups through a reload; the copy button copies the link; an
        unknown layer in a link is named and the default layer opens."""
        from selenium.webdriver.common.by import By
        boxes = {box.get_attribute("data-group"): box
                 for box in self.driver.find_elements(By.CSS_SELECTOR, ".ravelin-markers input[type=checkbox]")}
        layer = self.state()["page"]["layer"]
        boxes["signs"].click()
        boxes["players"].click()
        deadline = time.monotonic() + TIMEOUT
        while "&hide=players,signs" not in self.centre()[3] and time.monotonic() < deadline:
            time.sleep(0.05)
        link = self.centre()[3]
        if not link.endswith("&hide=players,signs"):
            raise Failure(f"with the players and signs hidden the link is {link!r}")
        self.driver.find_element(By.ID, "copy-link").click()
        deadline = time.monotonic() + TIMEOUT
        status = ""
        while not status and time.monotonic() < deadline:
            status = self.driver.find_element(By.ID, "copy-status").text
            time.sleep(0.05)
        copied = self.driver.find_element(By.ID, "copy-link").get_attribute("data-copied")
        href = self.driver.execute_script("return location.href;")
        if status != "Link copied" or copied != href:
            raise Failure(f"the copy button says {status!r} and copied {copied!r}, expected {href!r}")
        self.screenshot("copied.png")
        self.driver.get("about:blank")
        self.driver.get(href)
        self.wait_for_tiles("reloaded with hidden groups")
        shown = self.driver.execute_script(
            "var g = window.ravelinMarkerGroups, map = window.ravelinMap;"
            "return [map.hasLayer(g.spawn), map.hasLayer(g.players), map.hasLayer(g.signs),"
            " Array.prototype.map.call(document.querySelectorAll('.ravelin-markers input[type=checkbox]'),"
            " function (b) { return b.checked; })];")
        if shown != [True, False, False, [True, False, False]]:
            raise Failure(f"reloaded with {link!r}: groups on the map and switches are {shown}")
        self.driver.get("about:blank")
        self.driver.get(self.folder_url + "index.html#layer=no-such-layer&zoom=0&x=5&z=3")
        self.wait_for_tiles("an unknown layer")
        note = self.driver.find_element(By.ID, "link-note").text
        if "no-such-layer" not in note or self.state()["page"]["layer"] != layer:
            raise Failure(f"a link to an unknown layer shows {self.state()['page']['layer']} with the note {note!r}")
        self.screenshot("unknown_layer.png")
        print(f"link: hidden groups kept through a reload, copied; an unknown layer says {note!r}")
        self.read_logs()

    def nether(self, values, cycle=None):
        """Switching between the Overworld and the Nether converts x and z by 8, and the legend says so."""
        x, z, x2, z2 = values
        layers = self.driver.execute_script(
            "return Array.prototype.map.call(document.querySelectorAll('#layer-list option'),"
            " function (o) { return o.value; });")
        nether = [layer for layer in layers if layer.endswith("-nether")]
        overworld = [layer for layer in layers if "-nether" not in layer]
        if len(nether) != 1 or not overworld:
            raise Failure(f"expected an Overworld layer and one of the Nether's roof, the list has {layers}")
        self.driver.get("about:blank")
        self.driver.get(self.folder_url + f"index.html#layer={overworld[0]}&zoom=100&x={x}&z={z}")
        self.wait_for_tiles("the Overworld")
        for target, block, dimension, note in ((nether[0], [x2, z2], "Nether roof", "divided by 8"),
                                               (overworld[0], [x, z], None, "multiplied by 8")):
            self.driver.execute_script("window.ravelinShowLayer(arguments[0]);", target)
            self.wait_for_tiles(f"switched to {target}")
            if self.centre_block() != block:
                raise Failure(f"switching to {target} centres block {self.centre_block()}, expected {block}")
            said = self.driver.execute_script("return document.getElementById('view-note').textContent;")
            if note not in said:
                raise Failure(f"switching to {target}: the legend says {said!r}, expected {note!r}")
            line = self.driver.execute_script("return document.getElementById('view-line').textContent;")
            if dimension is not None and not line.startswith(dimension + " \u00b7 "):
                raise Failure(f"the Nether's view line is {line!r}, expected it to start with {dimension!r}")
            self.screenshot(f"nether_{target}.png")
        print(f"nether: {x}, {z} <-> {x2}, {z2}; the legend says so")
        self.read_logs()
        if cycle:
            self.cycle(layers, cycle, (x, z), (x2, z2))

    def cycle(self, layers, count, overworld, nether):
        """Switches round the list `count` times from the first layer: each layer's block at the centre
        is the one it showed first, the Overworld's or the Nether's, with no drift."""
        first = self.state()["page"]["layer"]
        order = layers[layers.index(first) + 1:] + layers[:layers.index(first) + 1]
        for k in range(count):
            target = order[k % len(order)]
            self.driver.execute_script("window.ravelinShowLayer(arguments[0]);", target)
            self.wait_for_tiles(f"switch {k + 1} to {target}")
            want = list(nether if "-nether" in target else overworld)
            if self.centre_block() != want:
                raise Failure(f"switch {k + 1} to {target}: block {self.centre_block()} at the centre, expected {want}")
        self.screenshot("cycled.png")
        print(f"cycle: {count} switches round {layers}, no drift")

    def scale_bar(self, per_block):
        """The scale bar shows a round count of blocks at its length on the screen, at every zoom."""
        page = self.state()["page"]
        seen = []
        for zoom in range(0, page["maxZoom"] + 3):
            self.set_view(page["width"] / 2, page["height"] / 2, zoom)
            self.wait_for_tiles(f"the scale at zoom {zoom}")
            blocks, width, text = self.driver.execute_script(
                "var line = document.querySelector('.ravelin-scale-line');"
                "return [Number(line.getAttribute('data-blocks')), line.getBoundingClientRect().width, line.textContent];")
            expected = blocks * per_block * 2 ** (zoom - page["maxZoom"])
            digits = str(blocks).lstrip("-")
            if digits[0] not in "125" or digits[1:].strip("0") or text != f"{blocks} block{'s' if blocks != 1 else ''}":
                raise Failure(f"zoom {zoom}: the scale bar says {text!r} ({blocks} blocks)")
            if abs(width - expected) > 0.5 or (blocks > 1 and width > 120.5):
                raise Failure(f"zoom {zoom}: the scale bar of {blocks} blocks is {width} px long, expected {expected}")
            seen.append(blocks)
        if len(set(seen)) < 2:
            raise Failure(f"the scale bar shows {seen} blocks at every zoom")
        print(f"scale bar: {seen} blocks from zoom 0 to {page['maxZoom'] + 2}")

    def grid(self, corners):
        """The chunk grid, switched on, outlines chunk 0, 0 on its corners; the region grid outlines the
        region from the same corner; switched off, nothing."""
        from selenium.webdriver.support.ui import Select
        from selenium.webdriver.common.by import By
        page = self.state()["page"]
        wanted = sorted((corners[k], corners[k + 1]) for k in range(0, 8, 2))
        choice = Select(self.driver.find_element(By.ID, "grid-list"))
        outlines = ("var map = window.ravelinMap, out = [];"
                    "window.ravelinGrid.eachLayer(function (p) { out.push(p.getLatLngs()[0].map(function (c) {"
                    " var q = map.project(c, window.ravelinPage.maxZoom); return [q.x, q.y]; })); });"
                    "return out;")
        first = self.driver.execute_script(
            "var p = window.ravelinProjection.toPixel(0, 64, 0); return p;")
        self.set_view(first[0] + 0.5, first[1] + 0.5, page["maxZoom"] + 1)
        if self.driver.execute_script(outlines):
            raise Failure("the grid shows before it is switched on")
        choice.select_by_value("chunks")
        found = self.driver.execute_script(outlines)
        if not any(sorted(map(tuple, outline)) == wanted for outline in found):
            raise Failure(f"the chunk grid has no outline on {wanted}: {found[:6]}")
        self.screenshot("grid_chunks.png")
        choice.select_by_value("regions")
        found = self.driver.execute_script(outlines)
        if not found or not any(tuple(outline[0]) == (corners[0], corners[1]) for outline in found):
            raise Failure(f"the region grid has no outline from {corners[0]}, {corners[1]}: {found[:6]}")
        self.screenshot("grid_regions.png")
        choice.select_by_value("")
        if self.driver.execute_script(outlines):
            raise Failure("the grid stays after it is switched off")
        print(f"grid: chunk 0, 0 outlined on {wanted}; regions; off")
        self.read_logs()

    def overlay(self, over, other):
        """A layer of the same projection laid over the map at the slider's opacity, kept by the link;
        a layer of another projection is not offered, and switching to it drops the overlay."""
        from selenium.webdriver.support.ui import Select
        from selenium.webdriver.common.by import By
        base = self.state()["page"]["layer"]
        offered = self.driver.execute_script(
            "return Array.prototype.map.call(document.querySelectorAll('#overlay-list option'), function (o) { return o.value; });")
        if over not in offered or other in offered or base in offered:
            raise Failure(f"over {base} the page offers {offered}: expected {over}, not {other}")
        Select(self.driver.find_element(By.ID, "overlay-list")).select_by_value(over)
        self.driver.execute_script(
            "var range = document.getElementById('overlay-opacity'); range.value = '30';"
            "range.dispatchEvent(new Event('input'));")
        shown = ("var o = window.ravelinOverlay; if (!o) return null;"
                 "return [o.options.opacity, o.getContainer() ? getComputedStyle(o.getContainer()).opacity : null];")
        state = self.driver.execute_script(shown)
        if state is None or abs(state[0] - 0.3) > 1e-9 or state[1] is None or abs(float(state[1]) - 0.3) > 1e-6:
            raise Failure(f"{over} over {base} at 30 %: the overlay is {state}")
        deadline = time.monotonic() + TIMEOUT
        loaded = []
        while time.monotonic() < deadline:
            loaded = self.driver.execute_script(
                "var name = '/' + arguments[0] + '/';"
                "return Array.prototype.filter.call(document.querySelectorAll('#map img.leaflet-tile'),"
                " function (img) { return img.src.indexOf(name) >= 0; })"
                ".map(function (img) { return img.complete && img.naturalWidth > 0; });", over)
            if loaded and all(loaded):
                break
            time.sleep(0.1)
        if not loaded or not all(loaded):
            raise Failure(f"the tiles of {over} over {base} did not load: {loaded}")
        time.sleep(0.4)
        self.screenshot("overlay.png")
        tail = f"&overlay={over}&opacity=30"
        deadline = time.monotonic() + TIMEOUT
        while not self.centre()[3].endswith(tail) and time.monotonic() < deadline:
            time.sleep(0.05)
        link = self.centre()[3]
        if not link.endswith(tail):
            raise Failure(f"with {over} over the map the link is {link!r}")
        self.driver.get("about:blank")
        self.driver.get(self.folder_url + "index.html" + link)
        self.wait_for_tiles("reopened with the overlay")
        state = self.driver.execute_script(shown)
        chosen = self.driver.execute_script("return document.getElementById('overlay-list').value;")
        if state is None or abs(state[0] - 0.3) > 1e-9 or chosen != over:
            raise Failure(f"the link {link!r} reopened shows the overlay {state} with {chosen!r} chosen")
        self.driver.execute_script("window.ravelinShowLayer(arguments[0]);", other)
        self.wait_for_tiles(f"switched to {other}")
        if self.driver.execute_script("return window.ravelinOverlay;") is not None or \
                "&overlay=" in self.centre()[3]:
            raise Failure(f"switching to {other} keeps the overlay of another projection")
        self.driver.execute_script("window.ravelinShowLayer(arguments[0]);", base)
        self.wait_for_tiles(f"back to {base}")
        print(f"overlay: {over} over {base} at 30 %, kept by the link; not offered over {other}")
        self.read_logs()

    def centre(self):
        return self.driver.execute_script(
            "var map = window.ravelinMap; var p = map.project(map.getCenter(), window.ravelinPage.maxZoom);"
            "return [p.x, p.y, map.getZoom(), location.hash];")

    def wait_for_hash(self, expect):
        deadline = time.monotonic() + TIMEOUT
        hash_text = self.driver.execute_script("return location.hash;")
        while hash_text != expect and time.monotonic() < deadline:
            time.sleep(0.1)
            hash_text = self.driver.execute_script("return location.hash;")
        return hash_text

    def permalink(self, values):
        x, z, column, row, x2, z2, column2, row2 = values
        page = self.state()["page"]
        layer = self.driver.execute_script("return window.ravelinPage.layer;")
        # The deepest zoom the page offers, where the view can be centred on any pixel of the image.
        zoom = page["maxZoom"] + 2
        link = f"#layer={layer}&zoom={zoom}&x={x}&z={z}"
        self.driver.get("about:blank")
        self.driver.get(self.folder_url + "index.html" + link)
        self.wait_for_tiles("permalink")
        got = self.centre()
        if abs(got[0] - (column + 0.5)) > 1e-6 or abs(got[1] - (row + 0.5)) > 1e-6 or got[2] != zoom:
            raise Failure(f"the address {link} shows pixel {got[0]}, {got[1]} at zoom {got[2]}, expected "
                          f"{column + 0.5}, {row + 0.5} at zoom {zoom}")
        if self.wait_for_hash(link) != link:
            raise Failure(f"the address {link} became {got[3]!r} without a move")
        self.set_view(column2 + 0.5, row2 + 0.5, zoom)
        moved = f"#layer={layer}&zoom={zoom}&x={x2}&z={z2}"
        if self.wait_for_hash(moved) != moved:
            raise Failure(f"centred on pixel {column2}, {row2}: the address is "
                          f"{self.driver.execute_script('return location.hash;')!r}, expected {moved!r}")
        # Reopened, the new address shows the same place.
        self.driver.get("about:blank")
        self.driver.get(self.folder_url + "index.html" + moved)
        self.wait_for_tiles("permalink reopened")
        again = self.centre()
        if abs(again[0] - (column2 + 0.5)) > 1e-6 or abs(again[1] - (row2 + 0.5)) > 1e-6:
            raise Failure(f"the address {moved} reopened shows pixel {again[0]}, {again[1]}")
        print(f"permalink: {link} and {moved} round-trip")
        self.read_logs()


    def centre_block(self):
        return self.driver.execute_script(
            "var map = window.ravelinMap, page = window.ravelinPage;"
            "var p = map.project(map.getCenter(), page.maxZoom);"
            "return window.ravelinProjection.toWorld(p.x, p.y);")

    def switch(self, values):
        layer, x, z = values[0], int(values[1]), int(values[2])
        self.driver.get("about:blank")
        self.driver.get(self.folder_url + f"index.html#zoom=100&x={x}&z={z}")
        state = self.wait_for_tiles("before the switch")
        first = state["page"]["layer"]
        if first == layer:
            raise Failure(f"the page opened on {layer} itself; nothing to switch from")
        options = self.driver.execute_script(
            "return Array.prototype.map.call(document.querySelectorAll('#layer-list option'),"
            " function (o) { return [o.value, o.textContent]; });")
        if [value for value, _ in options].count(layer) != 1 or len(options) < 2:
            raise Failure(f"the list of layers {options} does not offer {layer} once")
        if self.centre_block() != [x, z]:
            raise Failure(f"the address's block {x}, {z} is not at the centre: {self.centre_block()}")
        for target in (layer, first):
            self.driver.execute_script("window.ravelinShowLayer(arguments[0]);", target)
            state = self.wait_for_tiles(f"switched to {target}")
            if state["page"]["layer"] != target:
                raise Failure(f"switching to {target} shows {state['page']['layer']}")
            got = self.centre_block()
            if got != [x, z]:
                raise Failure(f"switching to {target} moved the centre from block {x}, {z} to {got}")
            expected = f"&x={x}&z={z}"
            hash_text = self.wait_for_hash(f"#layer={target}&zoom={self.centre()[2]}{expected}")
            if not hash_text.startswith(f"#layer={target}&") or not hash_text.endswith(expected):
                raise Failure(f"after switching to {target} the address is {hash_text!r}")
            self.screenshot(f"layer_{target}.png")
        print(f"layers: {first} -> {layer} -> {first}, block {x}, {z} kept at the centre; {len(options)} listed")
        self.read_logs()


    def outdated(self, layer):
        """A layer of an older format is neither listed nor shown, and the legend names it."""
        options = self.driver.execute_script(
            "return Array.prototype.map.call(document.querySelectorAll('#layer-list option'),"
            " function (o) { return o.value; });")
        if layer in options:
            raise Failure(f"the layer {layer} of an older format is offered: {options}")
        if self.state()["page"]["layer"] == layer:
            raise Failure(f"the page shows the layer {layer} of an older format")
        note = self.driver.execute_script("return document.getElementById('layer-notes').textContent;")
        if "older version" not in note or layer.split("-")[0].capitalize() not in note:
            raise Failure(f"the legend's note {note!r} does not name the older layer {layer}")
        print(f"outdated: {layer} left out; the note says {note!r}")


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(folder):
    """A static web server of the folder on a free port of 127.0.0.1, running on its own thread."""
    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", 0), functools.partial(QuietHandler, directory=str(folder)))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def main():
    args = parse_arguments()
    folder = pathlib.Path(args.folder).resolve()
    if not (folder / "index.html").is_file():
        print(f"FAIL: {folder / 'index.html'} does not exist")
        return 1
    screenshots = pathlib.Path(args.screenshots).resolve()
    screenshots.mkdir(parents=True, exist_ok=True)
    server = None
    scratch = tempfile.mkdtemp(prefix="ravelin-browser-")
    try:
        driver, reason = start_browser(scratch)
        if driver is None:
            print(f"SKIP: {reason}")
            return SKIP
        try:
            folder_url = folder.as_uri() + "/"
            if args.http:
                server = serve(folder)
                folder_url = f"http://127.0.0.1:{server.server_address[1]}/"
            test = BrowserTest(driver, folder, folder_url, screenshots)
            state = test.whole_map()
            test.zoom_in(state)
            checks = [(column, row, re.escape(f"x {x}, y {y}, z {z}")) for column, row, x, y, z in args.block]
            if args.pixel is not None:
                # The height is the block's own; --block checks heights where they are known.
                checks.append((args.pixel[0], args.pixel[1], re.escape(f"x {args.expect_x}, y ") + r"\d+" +
                               re.escape(f", z {args.expect_z}")))
            if checks:
                test.pointer(checks)
            if args.cells_digest is not None:
                test.cells(args.cells_digest)
            if args.title is not None or args.north is not None or args.dimension is not None:
                test.legend(args.title, args.north, args.dimension)
            if args.marker:
                test.markers(args.marker)
                test.sign_text()
                test.controls(args.marker)
                test.link_state()
            if args.scale is not None:
                test.scale_bar(args.scale)
            if args.grid is not None:
                test.grid(args.grid)
            if args.permalink is not None:
                test.permalink(args.permalink)
            if args.switch is not None:
                test.switch(args.switch)
            if args.overlay is not None:
                test.overlay(*args.overlay)
            if args.nether is not None:
                test.nether(args.nether, args.cycle)
            if args.outdated is not None:
                test.outdated(args.outdated)
            test.check_requests()
            print(f"{len(test.urls)} requests, all inside {test.folder_url}; no console error")
        finally:
            driver.quit()
            if server is not None:
                server.shutdown()
    except Failure as failure:
        print(f"FAIL: {failure}")
        return 1
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())
