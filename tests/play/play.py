#!/usr/bin/env python3
"""Plays the real game in a virtual display, with mouse and key events sent from outside.

play.py ORVANE SCREENSHOTS SCENARIO: each scenario starts its own display and games, leaves its pictures in
SCREENSHOTS/SCENARIO, and stops everything that it started. LAN searches go to loopback only."""

import contextlib
import fcntl
import functools
import math
import os
import random
import re
import signal
import socket
import sqlite3
import struct
import subprocess
import sys
import tempfile
import time
import zlib
from pathlib import Path

WIDTH, HEIGHT = 1280, 720
# The last chunk of every PNG file, which has no data.
PNG_END = b"\x00\x00\x00\x00IEND\xaeB`\x82"
# Two pictures of a screen at rest differ by less than this, for its water, leaves and light; a screen that is still
# being drawn, or a camera on its way, changes far more.
SETTLED = 2.0
# Two screens that differ by more than this are different screens.
UNLIKE = 20
# A screen that differs from the one before a click by more than this has answered it: a window opened or closed, or
# a button lit.
CHANGED = 4
# A point of the screen has changed when a colour channel of it changes by more than this; a window, a dialog, a tab
# or a row of a list has answered a click when more than this share of the points where it shows have changed. A
# button that lights under the pointer is less, and so is a caret.
SHADE = 24
ANSWERED = 0.02
# One screen of the shell has given way to the next when this share of the whole screen has changed.
SCREEN_ANSWERED = 0.05
# Where the windows and dialogs of the world and of the online screens open, in the middle of the screen.
MIDDLE = (260, 100, 1020, 620)
LOOPBACK = "127.0.0.1"
# The game's day follows the local clock: it lasts 20 minutes, and local midnight is its noon.
GAME_DAY_SECONDS = 1200
GAME_HOUR_AT_MIDNIGHT = 12
# Each scenario plays from this hour on, so that its pictures are lit alike whenever it runs.
MORNING = 9


class Failure(Exception):
    pass


def is_whole_png(path):
    with open(path, "rb") as file:
        file.seek(0, os.SEEK_END)
        if file.tell() < 12:
            return False
        file.seek(-12, os.SEEK_END)
        return file.read() == PNG_END


def read_png(path):
    """The pixels of an 8-bit RGB or RGBA picture without interlacing, as rows of bytes."""
    # Decoding takes a second or two here, and one picture is often read for several things in turn.
    found = path.stat()
    return decode_png(str(path), found.st_mtime_ns, found.st_size)


@functools.lru_cache(maxsize=4)
def decode_png(path, modified, size):
    data = Path(path).read_bytes()
    chunks, at = {}, 8
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at : at + 8])
        chunks.setdefault(kind, b"")
        chunks[kind] += data[at + 8 : at + 8 + length]
        at += 12 + length
    width, height, depth, colour = struct.unpack(">IIBB", chunks[b"IHDR"][:10])
    if depth != 8 or colour not in (2, 6):
        raise Failure(f"{path} is not a plain colour picture")
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(chunks[b"IDAT"])
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        row = bytearray(raw[y * (stride + 1) + 1 : (y + 1) * (stride + 1)])
        for x in range(stride):
            left = row[x - channels] if x >= channels else 0
            up = previous[x]
            corner = previous[x - channels] if x >= channels else 0
            if kind == 1:
                row[x] = (row[x] + left) & 255
            elif kind == 2:
                row[x] = (row[x] + up) & 255
            elif kind == 3:
                row[x] = (row[x] + (left + up) // 2) & 255
            elif kind == 4:
                guess = left + up - corner
                to_left, to_up, to_corner = abs(guess - left), abs(guess - up), abs(guess - corner)
                if to_left <= to_up and to_left <= to_corner:
                    near = left
                elif to_up <= to_corner:
                    near = up
                else:
                    near = corner
                row[x] = (row[x] + near) & 255
        rows.append(bytes(row))
        previous = row
    return width, channels, rows


def difference(first, second, box=None):
    """The mean change of a colour channel between two pictures, from 0 to 255, over a coarse grid of the whole or of
    the box (left, top, right, bottom)."""
    width, channels, a = read_png(first)
    _, _, b = read_png(second)
    left, top, right, bottom = box or (0, 0, width, len(a))
    total, count = 0, 0
    for y in range(top, bottom, 4 if box else 8):
        for x in range(left, right, 4 if box else 8):
            for c in range(3):
                total += abs(a[y][x * channels + c] - b[y][x * channels + c])
                count += 1
    return total / count


def screen_change(first, second, box=None):
    """How much of the box (left, top, right, bottom), or of the whole screen, differs between two grabs of it: the
    share of a grid of points whose colour changed by more than a shade, from 0 to 1."""
    left, top, right, bottom = box or (0, 0, WIDTH, HEIGHT)
    changed, count = 0, 0
    for y in range(top, bottom, 4):
        row = y * WIDTH * 4
        for x in range(row + left * 4, row + right * 4, 16):
            changed += max(abs(first[x] - second[x]), abs(first[x + 1] - second[x + 1]),
                           abs(first[x + 2] - second[x + 2])) > SHADE
            count += 1
    return changed / count


def screen_difference(first, second, box=None):
    """The mean change of a colour channel between two grabs, from 0 to 255, as `difference` measures pictures."""
    left, top, right, bottom = box or (0, 0, WIDTH, HEIGHT)
    total, count = 0, 0
    for y in range(top, bottom, 8):
        row = y * WIDTH * 4
        for x in range(row + left * 4, row + right * 4, 32):
            total += abs(first[x] - second[x]) + abs(first[x + 1] - second[x + 1]) + abs(first[x + 2] - second[x + 2])
            count += 3
    return total / count


def is_lit_control(grab, x, y):
    """Whether the place of a grab shows a button or a row of a list: the dark of an empty list or window is darker
    than either, in most of the place round it."""
    lit, count = 0, 0
    for y in range(y - 6, y + 7, 2):
        for x in range(x - 24, x + 25, 4):
            at = (y * WIDTH + x) * 4
            lit += max(grab[at : at + 3]) > EMPTY_DARK
            count += 1
    return lit > count / 2


# No colour channel of an empty list or window is brighter than this; its rows and buttons are.
EMPTY_DARK = 45


def colour_at(picture, x, y):
    width, channels, rows = read_png(picture)
    return tuple(rows[y][x * channels : x * channels + 3])


# The save files: the binary object stream in which the game keeps characters and worlds.
SAVE_PRIMITIVES = {1: "<?", 2: "<B", 8: "<i", 9: "<q", 11: "<f", 6: "<d"}


class SaveReference:
    """An object that the stream writes elsewhere, by its number."""

    def __init__(self, id):
        self.id = id


def read_save(path):
    """The object tree of a save file, as dicts of member names, lists and plain values."""
    data = path.read_bytes()
    at = 0
    objects, layouts = {}, {}

    def take(form):
        nonlocal at
        values = struct.unpack_from(form, data, at)
        at += struct.calcsize(form)
        return values[0] if len(values) == 1 else values

    def text():
        """A length in groups of seven bits, then as many bytes of UTF-8."""
        nonlocal at
        length, shift = 0, 0
        while True:
            byte = take("<B")
            length |= (byte & 0x7F) << shift
            shift += 7
            if byte < 0x80:
                break
        value = data[at : at + length].decode()
        at += length
        return value

    def member():
        kind = take("<B")
        if kind == 6:
            id = take("<i")
            objects[id] = text()
            return objects[id]
        if kind == 8:
            return take(SAVE_PRIMITIVES[take("<B")])
        if kind == 9:
            return SaveReference(take("<i"))
        if kind == 10:
            return None
        return record(kind)

    def fields(layout):
        names, types = layout
        result = {}
        for name, type in zip(names, types):
            result[name] = take(SAVE_PRIMITIVES[type]) if type else member()
        return result

    def record(kind):
        if kind in (4, 5):
            id = take("<i")
            text()
            count = take("<i")
            names = [text() for _ in range(count)]
            binary = [take("<B") for _ in range(count)]
            types = [take("<B") if kind_of == 0 else 0 for kind_of in binary]
            if kind == 5:
                take("<i")
            layouts[id] = (names, types)
            objects[id] = fields(layouts[id])
        elif kind == 1:
            id, layout = take("<ii")
            layouts[id] = layouts[layout]
            objects[id] = fields(layouts[id])
        elif kind == 12:
            take("<i")
            text()
            return None
        elif kind == 15:
            id, length, type = take("<iiB")
            objects[id] = [take(SAVE_PRIMITIVES[type]) for _ in range(length)]
        elif kind == 16:
            id, length = take("<ii")
            objects[id] = [member() for _ in range(length)]
        else:
            raise ValueError(f"record {kind} at {at - 1} of {path}")
        return objects[id]

    take("<B")
    root = take("<iiii")[0]
    while (kind := take("<B")) != 11:
        record(kind)

    def resolve(value):
        if isinstance(value, SaveReference):
            return resolve(objects[value.id])
        if isinstance(value, dict):
            return {name: resolve(item) for name, item in value.items()}
        if isinstance(value, list):
            return [resolve(item) for item in value]
        return value

    return resolve(objects[root])


def data_id(text):
    """The number by which saves name a definition: the hash of its id, the file name without the folder."""
    first = second = 5381
    for index, character in enumerate(text.encode("utf-16-le")[::2]):
        if index % 2 == 0:
            first = ((first * 33) ^ character) & 0xFFFFFFFF
        else:
            second = ((second * 33) ^ character) & 0xFFFFFFFF
    value = (first + second * 1566083941) & 0xFFFFFFFF
    return value - (1 << 32) if value >= 1 << 31 else value


class Display:
    """A virtual screen of its own, on a free number, whose pixels lie in a file that it keeps up to date."""

    def __init__(self):
        self.pixels_folder = tempfile.TemporaryDirectory(prefix="orvane-play-screen-")
        reading, writing = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(writing), "-screen", "0", f"{WIDTH}x{HEIGHT}x24", "-nolisten", "tcp",
             "-fbdir", self.pixels_folder.name],
            pass_fds=[writing],
            stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL,
        )
        os.close(writing)
        with os.fdopen(reading) as number:
            self.name = ":" + number.readline().strip()
        if self.name == ":":
            raise Failure("Xvfb did not start")
        self.pixels = Path(self.pixels_folder.name) / "Xvfb_screen0"

    def grab(self):
        """What the screen shows now, as rows of four bytes a pixel, blue first. Unlike a picture that the game saves,
        this costs nothing to read, so a wait can look at the screen as often as it likes."""
        data = self.pixels.read_bytes()
        # The file is a window dump: a header, a colour map, then the pixels.
        header, _, _, depth, width, height = struct.unpack_from(">6I", data)
        colours = struct.unpack_from(">I", data, 76)[0]
        if depth != 24 or (width, height) != (WIDTH, HEIGHT):
            raise Failure(f"the screen {self.name} is {width}x{height}x{depth}")
        return data[header + colours * 12 :]

    def stop(self):
        self.process.terminate()
        self.process.wait(10)
        self.pixels_folder.cleanup()


class Game:
    """One orvane window, with its own saves and log."""

    def __init__(self, scenario, display, name, data, *options):
        self.scenario, self.display, self.name, self.data = scenario, display, name, data
        self.shots = scenario.shots
        # Beside the pictures, to be read when a test fails.
        self.log = open(scenario.shots / f"{name}.log", "w")
        self.shot_count = 0
        # The home screen's picture, once it has been seen.
        self.home = None
        self.environment = dict(os.environ, DISPLAY=display.name, TZ=scenario.time_zone)
        command = [scenario.orvane, "--data-dir", str(data), "--screenshots", str(scenario.folder / name),
                   "--discovery-address", LOOPBACK, "--size", f"{WIDTH}x{HEIGHT}", *options]
        self.process = subprocess.Popen(command, stdout=self.log, stderr=subprocess.STDOUT, env=self.environment)
        self.window = self.await_("the window", self.find_window, 30)
        # The screen's grabs are read as the window's pictures: it must fill the screen from its corner.
        geometry = subprocess.run(["xdotool", "getwindowgeometry", "--shell", self.window], env=self.environment,
                                  capture_output=True, text=True).stdout
        if not all(f"{name}={value}\n" in geometry for name, value in (("X", 0), ("Y", 0))):
            raise Failure(f"{self.name}'s window is not at the corner of its screen: {geometry}")

    def find_window(self):
        self.check_alive()
        found = subprocess.run(["xdotool", "search", "--name", "^Orvane$"], env=self.environment,
                               capture_output=True, text=True).stdout.split()
        return found[0] if found else None

    def check_alive(self):
        if self.process.poll() is not None:
            raise Failure(f"{self.name} ended with {self.process.returncode}; see {self.log.name}")

    def await_(self, what, test, seconds):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            self.check_alive()
            result = test()
            if result:
                return result
            time.sleep(0.25)
        raise Failure(f"{self.name}: no {what} after {seconds} s")

    def xdotool(self, *arguments):
        self.check_alive()
        subprocess.run(["xdotool", *arguments], env=self.environment, check=True)

    def click(self, x, y, wait=1.0, button=1):
        self.xdotool("mousemove", "--window", self.window, str(x), str(y))
        time.sleep(0.1)
        self.xdotool("click", str(button))
        time.sleep(wait)

    def grab(self):
        self.check_alive()
        return self.display.grab()

    def at_rest(self, box=None, seconds=20):
        """A grab of the screen once two in a row, a moment apart, differ by less than SETTLED in the box."""
        deadline = time.monotonic() + seconds
        last = self.grab()
        while True:
            time.sleep(0.2)
            now = self.grab()
            if screen_difference(last, now, box) < SETTLED:
                return now
            if time.monotonic() > deadline:
                raise Failure(f"{self.name}: the screen did not come to rest in {seconds} s")
            last = now

    def await_screen(self, what, before, box=MIDDLE, least=ANSWERED, seconds=20):
        """Waits until the box of the screen shows `what`: it has changed from the grab `before` in at least the share
        `least` of its points, and has come to rest so. Returns the grab of it."""
        deadline = time.monotonic() + seconds
        change = 0
        while time.monotonic() < deadline:
            now = self.grab()
            change = screen_change(before, now, box)
            if change >= least:
                time.sleep(0.2)
                later = self.grab()
                if screen_difference(now, later, box) < SETTLED and screen_change(before, later, box) >= least:
                    return later
            time.sleep(0.1)
        raise Failure(f"{self.name}: no {what} after {seconds} s: {change:.1%} of where it shows changed, where "
                      f"{least:.0%} would; see {self.shot('unanswered').name}")

    def point_and_click(self, x, y, box=MIDDLE):
        """Clicks, and returns a grab of the screen from just before. The pointer is over the place, and what lights
        under it is lit, before the screen is taken as it was."""
        self.xdotool("mousemove", "--window", self.window, str(x), str(y))
        time.sleep(0.1)
        before = self.at_rest(box)
        self.xdotool("click", "1")
        return before

    def click_for(self, x, y, what, box=MIDDLE, least=ANSWERED, seconds=20):
        """Clicks, and waits for what the click shows, as `await_screen` does."""
        return self.await_screen(what, self.point_and_click(x, y, box), box, least, seconds)

    def press_for(self, key, what, box=MIDDLE, least=ANSWERED, seconds=20):
        """Presses the key, and waits for what it shows, as `await_screen` does."""
        before = self.at_rest(box)
        self.xdotool("key", "--window", self.window, key)
        return self.await_screen(what, before, box, least, seconds)

    def await_control(self, x, y, what, seconds=20):
        """Waits until a button or a row of a list shows at the place, where an empty list or window is dark, as one
        that the servers fill shows it once their answer has come."""
        def shown():
            now = self.grab()
            return now if is_lit_control(now, x, y) else None

        try:
            self.await_(what, shown, seconds)
        except Failure as failure:
            raise Failure(f"{failure}; see {self.shot('not-shown').name}") from None
        return self.at_rest(MIDDLE)

    def click_to(self, x, y, title, before, seconds=20):
        """Clicks, and returns a picture of the screen that the click leads to, once it has come to rest and is no
        longer the screen `before` it, however slow the game is to get there."""
        self.click(x, y, wait=0)
        return self.settled(title, seconds, unlike=before, apart=CHANGED)

    def type(self, text):
        self.xdotool("type", "--delay", "60", text)

    def hold(self, key, seconds):
        # As a player would: how long the key is held is how far the character goes.
        self.xdotool("keydown", key)
        time.sleep(seconds)
        self.xdotool("keyup", key)

    def hold_until(self, key, seconds, done):
        """Holds the key down for the seconds given, or until `done` is true; returns whether it is."""
        self.xdotool("keydown", key)
        deadline = time.monotonic() + seconds
        try:
            while time.monotonic() < deadline:
                if done():
                    return True
                time.sleep(0.05)
            return done()
        finally:
            self.xdotool("keyup", key)

    def drag(self, start, end, seconds):
        self.xdotool("mousemove", "--window", self.window, str(start[0]), str(start[1]))
        self.xdotool("mousedown", "1")
        steps = 10
        for step in range(1, steps + 1):
            x = start[0] + (end[0] - start[0]) * step // steps
            y = start[1] + (end[1] - start[1]) * step // steps
            self.xdotool("mousemove", "--window", self.window, str(x), str(y))
            time.sleep(0.05)
        time.sleep(seconds)
        self.xdotool("mouseup", "1")

    def shot(self, title):
        """Has the game save a picture at F12, and names it after what it shows."""
        self.shot_count += 1
        made = self.scenario.folder / self.name / f"orvane-{self.shot_count}.png"
        self.xdotool("key", "--window", self.window, "F12")
        # The game may still be writing it: a whole picture ends with its end chunk.
        self.await_(f"picture {made.name}", lambda: made.exists() and is_whole_png(made), 10)
        named = self.shots / f"{self.name}-{self.shot_count:02d}-{title}.png"
        made.replace(named)
        return named

    def settled(self, title, seconds=20, unlike=None, apart=UNLIKE):
        """A picture of the screen once it has come to rest: once two pictures in a row differ by less than SETTLED,
        and the last differs from the picture `unlike`, if given, by more than `apart`. Only the last is kept."""
        deadline = time.monotonic() + seconds
        last = self.shot(title)
        while True:
            picture = self.shot(title)
            change = difference(last, picture)
            last.unlink()
            if change < SETTLED and (unlike is None or difference(unlike, picture) > apart):
                return picture
            if time.monotonic() > deadline:
                raise Failure(f"{self.name}: no {title} screen at rest after {seconds} s; see {picture.name}")
            last = picture

    def in_world(self, title, seconds=30):
        """A picture of the world once it is drawn and its camera has come to rest. Loading, the world's screen is
        the home screen's with a bar below."""
        return self.settled(title, seconds, unlike=self.home)

    def saves(self):
        return sorted(self.data.glob("*.sav"))

    def quit(self):
        """As a window manager would: the game saves and closes."""
        self.process.send_signal(signal.SIGTERM)
        try:
            code = self.process.wait(20)
        except subprocess.TimeoutExpired:
            raise Failure(f"{self.name} did not quit within 20 s")
        if code != 0:
            raise Failure(f"{self.name} quit with {code}")

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait(10)
        self.log.close()

    def log_text(self):
        self.log.flush()
        return Path(self.log.name).read_text(errors="replace")


# Where the screens put what these press, in a window of 1280 by 720.
SINGLE_PLAYER = (640, 432)
MULTIPLAYER = (640, 486)
FIRST_GAME_FOUND = (640, 232)
JOIN_SELECTED = (640, 429)
HOST = (640, 564)
# The touch controls' stick and attack button.
TOUCH_STICK = (153, 565)
TOUCH_ATTACK = (1130, 540)
# Where a second character comes into the world, beside the first.
SPAWN = (480, 280, 800, 480)
# Where a character a few steps ahead of the hero stands.
AHEAD = (560, 160, 800, 400)
NEW_CHARACTER = (310, 627)
NAME_FIELD = (678, 608)
CREATE = (755, 653)
FIRST_CHARACTER = (215, 148)
ENTER_WORLD = (725, 653)


def await_home(game):
    game.await_("home screen", lambda: "GameInstance - LoadedGameData" in game.log_text(), 30)
    game.home = game.settled("home")
    return game.home


def create_character(game, name, *route):
    """Goes from the home screen by the given clicks (Single Player unless given) to a new character."""
    screen = await_home(game)
    route = route or [SINGLE_PLAYER]
    for number, place in enumerate(route):
        screen = game.click_to(*place, "characters" if number == len(route) - 1 else "on-the-way", screen)
    screen = game.click_to(*NEW_CHARACTER, "new-character", screen)
    game.click(*NAME_FIELD, wait=0.5)
    game.type(name)
    # Back to the characters, with the new one chosen.
    game.click_to(*CREATE, "created", screen)
    game.await_("save of the new character", lambda: game.saves(), 15)


def enter_world(game):
    game.click(*ENTER_WORLD, wait=0.5)
    game.await_("world", lambda: any(save.name.endswith("_world_vale.sav") for save in game.saves()), 30)
    return game.in_world("village")


def expect_moved(game, before, after, what):
    """The camera follows the character, so a walk changes the whole picture; standing changes little."""
    still = difference(after, game.shot("standing"))
    moved = difference(before, after)
    if moved < 2 * still + 4:
        raise Failure(f"{game.name}: {what} changed the picture by {moved:.1f}, standing by {still:.1f}")
    return moved


def expect_quiet(game):
    # The sound library's own complaints about a machine without sound are not the game's.
    errors = [line for line in game.log_text().splitlines() if re.match(r"[\d:.]+ (error|exception) \[", line)]
    if errors:
        raise Failure(f"{game.name} logged errors:\n" + "\n".join(errors[:10]))


def morning_time_zone():
    """A time zone less than a game day ahead of UTC in which the game's clock now reads MORNING. One zone serves all
    the games of a scenario, so that time goes on for the second start as it would have for the first."""
    seconds_an_hour = GAME_DAY_SECONDS // 24
    wanted = (MORNING - GAME_HOUR_AT_MIDNIGHT) * seconds_an_hour
    ahead = int(wanted - time.time()) % GAME_DAY_SECONDS
    return f"PLAY-{ahead // 3600}:{ahead // 60 % 60:02d}:{ahead % 60:02d}"


# Ports that this process holds, by a lock on a file of each that every test's process on this machine asks for first,
# as the servers' tests hold theirs: the system lets the locks go when the process ends.
PORT_LOCKS = Path(tempfile.gettempdir()) / "orvane-test-ports"
held_ports = []


def is_free(port):
    for kind in (socket.SOCK_DGRAM, socket.SOCK_STREAM):
        with socket.socket(socket.AF_INET, kind) as probe:
            try:
                probe.bind(("127.0.0.1", port))
            except OSError:
                return False
    return True


def hold_ports(count):
    """The first of `count` ports of loopback in a row that nothing uses now, held until this process ends, below
    those that the system gives clients' sockets. The whole range is searched, from a place taken at random, past
    every port that is held or in use: tests beside this one may hold thousands of ports, so that rows of free ones
    are few and far between."""
    PORT_LOCKS.mkdir(exist_ok=True)
    ephemeral = int(Path("/proc/sys/net/ipv4/ip_local_port_range").read_text().split()[0])
    lowest = 20000
    highest = (ephemeral if ephemeral > lowest + 1000 else 65536) - count
    start = random.randint(lowest, highest)
    first, looked = start, 0
    while looked <= highest - lowest:
        locks = []
        for port in range(first, first + count):
            lock = os.open(PORT_LOCKS / str(port), os.O_RDWR | os.O_CREAT | os.O_CLOEXEC, 0o666)
            locks.append(lock)
            try:
                fcntl.flock(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
            except OSError:
                break
            if not is_free(port):
                break
        else:
            held_ports.extend(locks)
            return first
        for lock in locks:
            os.close(lock)
        # On past the port that is taken, round to the bottom of the range after its top.
        skipped = port + 1 - first
        looked += skipped
        first += skipped
        if first > highest:
            first = lowest + (first - highest - 1)
    raise Failure(f"no {count} free ports in a row of loopback from {lowest} to {highest + count - 1}")


class Scenario:
    def __init__(self, orvane, screenshots, name):
        self.orvane, self.name = orvane, name
        self.shots = Path(screenshots) / name
        self.shots.mkdir(parents=True, exist_ok=True)
        for old in [*self.shots.glob("*.png"), *self.shots.glob("*.log")]:
            old.unlink()
        self.temporary = tempfile.TemporaryDirectory(prefix=f"orvane-play-{name}-")
        self.time_zone = morning_time_zone()
        self.folder = Path(self.temporary.name)
        self.games, self.display, self.displays, self.cluster = [], None, [], None
        # Content mounted over the game's own in every game of the scenario: its LAN games host and are looked for on
        # ports that this process holds, so that scenarios and runs beside each other never meet.
        self.content = self.folder / "test-content"
        self.lan_port, self.discovery_port = hold_ports(1), hold_ports(1)
        self.mount_shipped("settings/game.json", '"GameInstance": {',
                           f'"GameInstance": {{"networkSetting": {{"type": "NetworkSetting", '
                           f'"networkPort": {self.lan_port}}}, ')
        self.mount_shipped("scenes/init.json", '"LanRpgNetworkManager": {',
                           f'"LanDiscovery": {{"port": {self.discovery_port}, "bindAddress": "{LOOPBACK}"}}, '
                           '"LanRpgNetworkManager": {')
        # Given to every game that it starts after them.
        self.options = ["--content", str(self.content)]

    def mount_shipped(self, name, text, replacement):
        """Mounts the shipped content file of that name over the game's, with the text in it replaced once."""
        shipped = (Path(__file__).resolve().parents[2] / "content" / name).read_text()
        if text not in shipped:
            raise Failure(f"the shipped {name} holds no {text}")
        mounted = self.content / name
        mounted.parent.mkdir(parents=True, exist_ok=True)
        mounted.write_text(shipped.replace(text, replacement, 1))

    def start(self, name, *options, data=None, display=None):
        game = Game(self, display or self.display, name, data or self.folder / f"{name}-data", *self.options,
                    *options)
        self.games.append(game)
        return game

    def add_display(self):
        """A second screen, for a second player, stopped with the scenario."""
        display = Display()
        self.displays.append(display)
        return display

    def run(self, body):
        self.display = self.add_display()
        try:
            body(self)
        finally:
            for game in self.games:
                game.stop()
            if self.cluster:
                self.cluster.stop()
            for display in self.displays:
                display.stop()


def village(scenario):
    """A new character stands in the village and walks; the next start finds it where it was."""
    game = scenario.start("first")
    create_character(game, "Alda")
    arrived = enter_world(game)
    game.hold("w", 2)
    hero_at_rest(game)
    walked = game.shot("walked")
    print(f"walking changed the picture by {expect_moved(game, arrived, walked, 'walking'):.1f}")
    expect_quiet(game)
    game.quit()

    again = scenario.start("again", data=game.data)
    again.click_to(*SINGLE_PLAYER, "characters", await_home(again))
    again.click(*FIRST_CHARACTER, wait=1)
    back = enter_world(again)
    change = difference(walked, back)
    print(f"back in the world the picture differs from where it was left by {change:.1f}")
    if change > difference(arrived, walked) * 0.6:
        raise Failure("the character came back somewhere else than it was left")
    expect_quiet(again)
    again.quit()


def variant(*options):
    def body(scenario):
        game = scenario.start(scenario.name, *options)
        create_character(game, "Varian")
        arrived = enter_world(game)
        if "--mobile" in options:
            game.drag(TOUCH_STICK, (TOUCH_STICK[0], TOUCH_STICK[1] - 90), 2)
        else:
            # Forward runs into the well at once.
            game.hold("a", 2)
        hero_at_rest(game)
        walked = game.shot("walked")
        print(f"moving changed the picture by {expect_moved(game, arrived, walked, 'moving'):.1f}")
        if "variants/2d" in options:
            strike_at_a_slime(game)
        elif "--mobile" in options:
            strike_at_a_meadow_slime(game)
        else:
            swing_at_a_meadow_slime(game)
        game.shot("attack")
        expect_quiet(game)
        game.quit()

    return body


def lan(scenario):
    """A host on one screen, and a guest on another that finds it on the LAN screen, joins and is seen."""
    host = scenario.start("host")
    create_character(host, "Hostia", MULTIPLAYER, HOST)
    enter_world(host)
    for port, what in ((scenario.lan_port, "its game"), (scenario.discovery_port, "answers to LAN searches")):
        if is_free(port):
            raise Failure(f"the host does not serve {what} on port {port}, which the scenario gave it")
    alone = host.shot("alone")
    # How much the middle of the picture changes by itself, by its water, leaves and light, in two seconds.
    time.sleep(2)
    still = difference(alone, host.shot("still-alone"), SPAWN)

    second = scenario.add_display()
    guest = scenario.start("guest", display=second)
    await_home(guest)
    guest.click_for(*MULTIPLAYER, "LAN screen", None, SCREEN_ANSWERED)
    guest.await_("host on the LAN screen", lambda: "Hostia" in guest.log_text() or found(guest), 15)
    guest.shot("found")
    guest.click(*FIRST_GAME_FOUND, wait=0.5)
    guest.click_for(*JOIN_SELECTED, "characters of the host's game", None, SCREEN_ANSWERED, 30)
    guest.shot("joined")
    guest.click_for(*NEW_CHARACTER, "new character's screen", None, SCREEN_ANSWERED)
    guest.click(*NAME_FIELD, wait=0.5)
    guest.type("Guestia")
    guest.click_for(*CREATE, "characters with the new one", None, SCREEN_ANSWERED)
    guest.click(*ENTER_WORLD, wait=0.5)
    seen = await_change(host, "guest-arrived", alone, SPAWN, 2 * still + 4, 30)
    guest.in_world("village")
    print(f"the guest's arrival changed the middle of the host's picture by {seen:.1f}, standing by {still:.1f}")
    if seen < 2 * still + 4:
        raise Failure("the host does not see the guest arrive beside it")
    expect_quiet(host)
    expect_quiet(guest)
    guest.quit()
    host.quit()


def found(game):
    """Whether the LAN screen lists a game: its first row is lighter than the empty list."""
    picture = game.shot("looking")
    return sum(colour_at(picture, 420, 232)) > 3 * 40


def nearest_slime(picture):
    """Where to click the slime nearest to the hero, found by its colour on the part of the screen that the HUD
    leaves."""
    width, channels, rows = read_png(picture)
    spots = []
    for y in range(130, 630, 6):
        for x in range(460, 1090, 6):
            r, g, b = rows[y][x * channels : x * channels + 3]
            # Their green, whatever the time of day: bluer than the grass, and brighter than the pines.
            if b > 1.3 * r and g > 1.7 * r and g > 1.2 * b:
                spots.append((x, y))
    if not spots:
        return None
    x, y = min(spots, key=lambda spot: (spot[0] - WIDTH // 2) ** 2 + (spot[1] - HEIGHT // 2) ** 2)
    # Its middle, which is still on it if it has crept on a little by the time of the click.
    body = [(u, v) for u, v in spots if abs(u - x) < 40 and abs(v - y) < 40]
    return sum(u for u, _ in body) // len(body), sum(v for _, v in body) // len(body)


# The left end of the HUD's experience bar, which a new character has empty.
EXPERIENCE_BAR = (30, 105)


def has_experience(picture):
    """Whether a kill has begun to fill the experience bar, which is violet."""
    r, g, b = colour_at(picture, *EXPERIENCE_BAR)
    return b > 150 and r > 120 and g < r


def strike_at_a_slime(game):
    """The slimes live south-east of the start and do not fight back. A click on one walks up to it and strikes, until
    it falls and the experience bar begins to fill."""
    # Back past the start from the walk to the west.
    game.hold("d", 3)
    # A slime may wander off while the picture is read, and a click that misses only walks the hero nearer.
    for attempt in range(12):
        picture = game.shot("fighting")
        if has_experience(picture):
            print(f"a slime fell after {attempt} clicks")
            return
        slime = nearest_slime(picture)
        if not slime:
            raise Failure(f"{game.name}: no slime in sight")
        game.click(*slime, wait=3)
    raise Failure(f"{game.name}: no slime fell to 12 clicks")


def has_struck_a_plate(picture):
    """Whether the health bar on some plate over a creature has begun to empty: its red runs straight into its dark."""
    width, channels, rows = read_png(picture)
    for y in range(130, 640, 2):
        row = rows[y]
        for x in range(0, width - 8, 2):
            r, g, b = row[x * channels : x * channels + 3]
            if r > 150 and g < 90 and b < 90:
                r2, g2, b2 = row[(x + 4) * channels : (x + 4) * channels + 3]
                r3, g3, b3 = row[(x + 8) * channels : (x + 8) * channels + 3]
                if max(r2, g2, b2) < 45 and max(r3, g3, b3) < 45 and is_an_emptying_bar(rows, channels, x, y):
                    return True
    return False


# How wide the fill of a plate's health bar is, in pixels, near and far.
PLATE_BAR_WIDTHS = range(60, 91)


def bar_at(row, channels, x):
    """The red and the dark that follow it on a row of a health bar, where x is in its red: the red's start and length
    and the dark's length, with one pixel of the edge between them that may be neither."""

    def is_red(u):
        return is_red_at(row, channels, u)

    def is_dark(u):
        return max(row[u * channels : u * channels + 3]) < 45

    width = len(row) // channels
    start = x
    while start > 0 and is_red(start - 1):
        start -= 1
    end = x
    while end < width and is_red(end):
        end += 1
    dark = end + 1 if end < width and not is_dark(end) else end
    after = dark
    while after < width and is_dark(after):
        after += 1
    return start, end - start, after - dark


def is_an_emptying_bar(rows, channels, x, y):
    """Whether the red at x on row y is a health bar's fill that has begun to empty: red and dark together as wide as
    a bar, on three of the rows around. Plates that overlap put one bar's full red beside another's dark frame, which
    is wider than a bar."""

    def emptying(v):
        if not 0 <= v < len(rows):
            return None
        row = rows[v]
        if not is_red_at(row, channels, x):
            return None
        start, red, dark = bar_at(row, channels, x)
        return (start, red) if red + dark in PLATE_BAR_WIDTHS and 2 <= red <= red + dark - 4 else None

    here = emptying(y)
    if not here:
        return False
    alike = [
        near
        for near in map(emptying, range(y - 2, y + 3))
        if near and abs(near[0] - here[0]) <= 1 and abs(near[1] - here[1]) <= 1
    ]
    return len(alike) >= 3


def is_red_at(row, channels, x):
    r, g, b = row[x * channels : x * channels + 3]
    return r > 150 and g < 90 and b < 90


def swing_at_a_meadow_slime(game):
    """Over the shoulder the hero strafes east to the meadow and faces it, and goes for the nearest slime, swinging,
    until a blow lands: a slime's health bar begins to empty, or one falls and the experience bar begins to fill. The
    minimap, north up, shows the monsters round the hero as red dots: the hero turns toward the nearest and walks to
    it, and once it is close, aims at the slime in the picture whose health plate stands over it. Slimes that are
    struck strike back together, so the hero may not live to see a kill."""
    # North round the well, and then east along the road.
    game.hold("w", 1.2)
    game.hold("d", 7)
    turn(game, 80)
    # The hero's bearing from north, in degrees, turned by the mouse alone; the turn above faces it east.
    heading = 90.0
    rounds_near, rounds_far, unseen = 0, 0, 0
    for attempt in range(SHOOTER_ROUNDS):
        picture = game.shot("fighting")
        if has_experience(picture) or has_struck_a_plate(picture):
            print(f"a blow landed on a slime after {attempt} rounds, {rounds_far} of them walking toward one on the "
                  f"minimap, {rounds_near} aiming at one in sight")
            return
        dot = nearest_minimap_monster(picture)
        slime = nearest_plated_slime(picture)
        if slime and (not dot or math.hypot(*dot) < MINIMAP_NEAR):
            rounds_near += 1
            degrees = math.degrees(math.atan((slime[0] - WIDTH // 2) / SHOOTER_FOCAL_LENGTH))
            turn(game, degrees)
            heading += degrees
            # How far off it is shows in how high it stands in the picture. The step closes on it by about that much,
            # so that the hero neither stops short of one that wanders nor walks past one close by.
            game.hold("w", 0.9 if slime[1] < SHOOTER_FAR else 0.45 if slime[1] < SHOOTER_NEAR else 0.15)
            swing(game)
        elif dot:
            rounds_far += 1
            unseen = 0
            bearing = math.degrees(math.atan2(dot[0], -dot[1]))
            degrees = (bearing - heading + 180) % 360 - 180
            turn(game, degrees)
            heading += degrees
            distance = math.hypot(*dot)
            game.hold("w", min(max(distance / MINIMAP_PIXELS_A_SECOND, 0.2), 1.5))
            if distance < MINIMAP_NEAR:
                swing(game)
        else:
            # No monster near enough for the minimap: they live further east, in the meadow.
            unseen += 1
            degrees = (90 - heading + 180) % 360 - 180
            turn(game, degrees)
            heading += degrees
            game.hold("w", 1.5)
    raise Failure(f"{game.name}: no blow landed on a slime in {SHOOTER_ROUNDS} rounds: {rounds_far} walking toward "
                  f"one on the minimap, {rounds_near} aiming at one in sight, {unseen} with no monster on the minimap")


def swing(game):
    for blow in range(3):
        # Where the pointer is, since the mouse turns the view, and for long enough to be seen in a frame.
        game.xdotool("mousedown", "1")
        time.sleep(0.2)
        game.xdotool("mouseup", "1")
        time.sleep(0.4)


# The minimap in the top right corner, with the hero's arrow in its middle: left, top, right, bottom, and the middle.
MINIMAP = (1099, 15, 1266, 182)
MINIMAP_MIDDLE = (1182, 98)
# A monster this many minimap pixels from the hero is a step or two off; the hero walks about thirty of them a second.
MINIMAP_NEAR = 40
MINIMAP_PIXELS_A_SECOND = 30


def nearest_minimap_monster(picture):
    """Where the nearest red dot of a monster lies on the minimap from the hero's arrow, east and south, in pixels."""
    width, channels, rows = read_png(picture)
    left, top, right, bottom = MINIMAP
    dots = []
    for y in range(top, bottom):
        row = rows[y]
        for x in range(left, right):
            r, g, b = row[x * channels : x * channels + 3]
            if r > 170 and g < 90 and b < 90:
                dots.append((x - MINIMAP_MIDDLE[0], y - MINIMAP_MIDDLE[1]))
    return min(dots, key=lambda dot: math.hypot(*dot)) if dots else None


# Where the camera over the shoulder shows the hero: left, top, right, bottom; and where the HUD's minimap and buttons
# begin on the right.
HUD_LEFT = 1090
SHOOTER_HERO = (400, 320, 660, 720)


def nearest_plated_slime(picture):
    """The middle of the slime in sight nearest to the middle of the picture that has a health plate over it: the
    slimes' blue-green is also that of pines and of crowns faded in front of the camera, which have no plate."""
    width, channels, rows = read_png(picture)

    def is_slime(x, y):
        r, g, b = rows[y][x * channels : x * channels + 3]
        return b > 1.3 * r and g > 1.7 * r and g > 1.2 * b

    def behind_hero(x, y):
        left, top, right, bottom = SHOOTER_HERO
        return left <= x <= right and top <= y <= bottom

    def has_plate(x, y):
        for above in range(max(y - 90, 130), y - 8, 2):
            for across in range(max(x - 40, 0), min(x + 40, HUD_LEFT), 3):
                if not behind_hero(across, above) and is_red_at(rows[above], channels, across):
                    return True
        return False

    spots = [(x, y) for y in range(140, 630, 6) for x in range(300, HUD_LEFT, 6)
             if is_slime(x, y) and not behind_hero(x, y)]
    spots.sort(key=lambda spot: (spot[0] - WIDTH // 2) ** 2 + (spot[1] - HEIGHT // 2) ** 2)
    for x, y in spots:
        if has_plate(x, y):
            body = [(u, v) for u, v in spots if abs(u - x) < 40 and abs(v - y) < 40]
            return sum(u for u, _ in body) // len(body), sum(v for _, v in body) // len(body)
    return None


# Over the shoulder the mouse turns the view by a fifth of a degree a pixel, and the view is 691 pixels deep.
SHOOTER_DEGREES_A_PIXEL = 0.2
SHOOTER_FOCAL_LENGTH = 691
# A slime whose middle is higher in the picture than this is several metres off; one lower than the next is within a
# step or two of the hero.
SHOOTER_FAR = 300
SHOOTER_NEAR = 420
# On a slow machine a round takes ten seconds, most of it the picture, and the slimes wander between two.
SHOOTER_ROUNDS = 50


def turn(game, degrees):
    steps = 10
    for step in range(steps):
        game.xdotool("mousemove_relative", "--", str(round(degrees / SHOOTER_DEGREES_A_PIXEL / steps)), "0")
        time.sleep(0.05)


def strike_at_a_meadow_slime(game):
    """The slimes of the Vale live in the meadow east of the village and do not fight back. Walked there with the stick,
    the hero takes the nearest for its target at a touch of the attack button, walks up to it and strikes until it
    falls and the experience bar begins to fill."""
    game.drag(TOUCH_STICK, (TOUCH_STICK[0] + 90, TOUCH_STICK[1]), 7)
    for attempt in range(TOUCH_TRIES):
        # Held for a moment, as a thumb does.
        game.drag(TOUCH_ATTACK, TOUCH_ATTACK, 0.5)
        time.sleep(3.5)
        picture = game.shot("fighting")
        if has_experience(picture):
            print(f"a slime fell after {attempt + 1} touches of the attack button")
            return
        # The slimes wander, and none may be within the button's reach: a step with the stick toward the nearest in
        # sight when it is still far up the picture, where the hero is not striking it already.
        slime = nearest_slime(picture)
        if slime and slime[1] < TOUCH_FAR:
            way = (slime[0] - WIDTH // 2, slime[1] - TOUCH_FAR)
            length = math.hypot(*way)
            game.drag(TOUCH_STICK, (TOUCH_STICK[0] + round(90 * way[0] / length),
                                    TOUCH_STICK[1] + round(90 * way[1] / length)), 1.5)
    raise Failure(f"{game.name}: no slime fell to {TOUCH_TRIES} touches of the attack button")


# How often the hero touches the attack button, and how high in the picture a slime is too far off for it.
TOUCH_TRIES = 12
TOUCH_FAR = 300


# Where the village's screens put what the play-through presses, in a window of 1280 by 720.
WREN = (135, 500)
ELDER_FROM_WREN = (912, 180)
ELDER_FROM_THE_WELL = (845, 190)
FIRST_MENU = (258, 387)
SHOP_FIRST_ITEM = (188, 326)
BUY = (382, 459)
CONFIRM_AMOUNT = (575, 423)
ACCEPT_QUEST = (258, 538)
COMPLETE_QUEST = (258, 558)
HOTKEY_SLOTS = [(496 + 56 * n, 672) for n in range(9)]
CHOICE_FIRST_SKILL = (499, 277)
# The items in the chooser: health potions, apples, water, the scroll, then what was bought.
CHOICE_ITEMS = [(499 + 56 * n, 429) for n in range(6)]
# The bag opens at the right, with four slots to a row.
INVENTORY_SLOTS = [(574 + 56 * column, 171 + 56 * row) for row in range(8) for column in range(4)]
EQUIP = (873, 529)
MAP_HOMESTEAD = (640, 353)
# Ahead of the hero as it comes to the homestead, on level ground.
BUILDING_PLACE = (700, 330)
BUILD = (591, 543)
# Where the foundation then lies in the picture: left, top, right, bottom.
FOUNDATION_BOX = (630, 285, 790, 345)
SQUARE = (0, -4.5)
# Where the camera shows the hero: left, top, right, bottom.
HERO_FIGURE = (585, 325, 695, 490)
# Where the slimes live, east of the square: x and z.
MEADOW = (40, 6)
# Where to look next round the meadow when no slime is in sight.
MEADOW_ROUND = ((46, 6), (40, 12), (34, 6), (40, 0))
# The quest tracker and the chat on the left of the screen: left, top, right and bottom.
LEFT_HUD_BOXES = ((0, 125, 315, 185), (0, 545, 355, 705))
# Metres that the hero walks in a second.
WALKING_SPEED = 5


def character_save_file(game):
    # Beside a character's own file lie its storage, its summons' buffs and its worlds, named after it.
    saves = [save for save in game.saves() if not re.search(r"_(storage|summon_buffs|world_.+)$", save.stem)]
    if len(saves) != 1:
        raise Failure(f"{game.name}: {len(saves)} character saves in {game.data}")
    return saves[0]


def character_save(game):
    """The playing character as its save file holds it now."""
    return read_save(character_save_file(game))


def entries(record, name):
    return [record[f"{name}_[{index}]"] for index in range(record[f"{name}_Count"])]


def amount_of(record, item):
    return sum(entry["amount"] for entry in entries(record, "nonEquipItems") if entry["dataId"] == data_id(item))


def quest_of(record, quest):
    return next((entry for entry in entries(record, "quests") if entry["dataId"] == data_id(quest)), None)


def await_save(game, what, test, seconds=10):
    """The game saves every two seconds: waits until what it wrote passes the test, and returns that."""
    found = {}

    def passes():
        try:
            found["record"] = character_save(game)
        except (OSError, ValueError, KeyError, struct.error):
            return False
        return test(found["record"])

    game.await_(what, passes, seconds)
    return found["record"]


def walk_towards(game, where, target):
    """Walks by the keys from where the save says that the hero is towards a place, x and z, and returns where it
    stops. The camera looks north until it is turned, so D walks east and W north."""
    for axis, ahead, back, goal in (("x", "d", "a", target[0]), ("z", "w", "s", target[1])):
        way = goal - where[axis]
        if abs(way) > 1:
            game.hold(ahead if way > 0 else back, min(abs(way) / WALKING_SPEED, 3))
    # A click before may still lead the hero on after the keys.
    return next_position(game)


def walk_to(game, target, near=0.7, legs=8):
    """Walks to within `near` of a place, x and z, from wherever the hero stands, a leg at a time, each from where
    the save says that the last one ended: a leg that meets a wall or a slow frame falls short, and the next makes up
    for it. Returns where the hero stops."""
    where, path = hero_at_rest(game), []
    for leg in range(legs):
        path.append(f"{where['x']:.1f},{where['z']:.1f}")
        if abs(where["x"] - target[0]) <= near and abs(where["z"] - target[1]) <= near:
            return where
        for axis, ahead, back, goal in (("x", "d", "a", target[0]), ("z", "w", "s", target[1])):
            way = goal - where[axis]
            if abs(way) > near / 2:
                game.hold(ahead if way > 0 else back, min(abs(way) / WALKING_SPEED, 3))
        where = hero_at_rest(game)
    raise Failure(f"{game.name}: the hero did not get to {target[0]},{target[1]} in {legs} legs: it stood at "
                  + ", then ".join(path) + f", and stopped at {where['x']:.1f},{where['z']:.1f}")


def hero_at_rest(game, seconds=20):
    """Where the hero stands once it has stopped: two saves in a row written after this is asked put it at the same
    place. The game saves every two seconds, and a key let go of may reach it a frame or two late."""
    def rests(seen):
        return len(seen) >= 2 and math.dist(*(tuple(at[axis] for axis in "xyz") for at in seen[-2:])) < 0.05

    return saved_positions(game, "hero at rest in two saves in a row", seconds, rests)[-1]


def next_position(game, seconds=10):
    """Where the first save written after this is asked puts the hero, at rest or still on its way somewhere."""
    return saved_positions(game, "save of where the hero is", seconds, lambda seen: seen)[-1]


def saved_positions(game, what, seconds, enough):
    """The hero's places in the saves that the game writes from now on, as many as `enough` of them wants."""
    asked, written, seen = time.time_ns(), None, []

    def more():
        nonlocal written
        try:
            path = character_save_file(game)
            modified = path.stat().st_mtime_ns
            if modified <= asked or modified == written:
                return False
            where = read_save(path)["currentPosition"]
        except (OSError, ValueError, KeyError, IndexError, struct.error):
            # Caught while the game writes it.
            return False
        written = modified
        seen.append(where)
        return enough(seen)

    game.await_(what, more, seconds)
    return seen


def nearest_meadow_slime(picture):
    """Where to click the live slime nearest to the hero: in the morning light the slimes are the only blue-green
    things in the meadow, and a live one has its health bar above it. A slime behind the hero is left for later, as a
    click there would pick the hero."""
    width, channels, rows = read_png(picture)

    def colour(x, y):
        return rows[y][x * channels : x * channels + 3]

    def is_slime(x, y):
        r, g, b = colour(x, y)
        return b > 80 and b > r + 40 and g > r + 40 and abs(g - b) < 60

    def has_bar(x, y):
        for above in range(max(y - 120, 0), y - 10, 3):
            for across in range(max(x - 50, 0), min(x + 50, width), 5):
                r, g, b = colour(across, above)
                if r > 150 and g < 80 and b < 80:
                    return True
        return False

    def behind_hero(x, y):
        left, top, right, bottom = HERO_FIGURE
        return left <= x <= right and top <= y <= bottom

    def under_hud(x, y):
        return any(left <= x <= right and top <= y <= bottom for left, top, right, bottom in LEFT_HUD_BOXES)

    spots = [(x, y) for y in range(130, 620, 6) for x in range(0, 1090, 6)
             if is_slime(x, y) and not behind_hero(x, y) and not under_hud(x, y)]
    spots.sort(key=lambda spot: (spot[0] - WIDTH // 2) ** 2 + (spot[1] - 420) ** 2)
    return next((spot for spot in spots if has_bar(*spot)), None)


def leather_cap_slot(picture):
    """The inventory slot whose icon has the cap's brown at its crown."""
    width, channels, rows = read_png(picture)
    for x, y in INVENTORY_SLOTS:
        r, g, b = rows[y - 6][x * channels : x * channels + 3]
        if 110 <= r <= 155 and 65 <= g <= 100 and 30 <= b <= 65:
            return x, y
    return None


def play_through(scenario):
    """A newcomer's first quest, from making the character to handing the quest in and building, and the next start
    finds all of it: the quest done, the cap on the head, the foundation standing, the hotkeys, the gold and the
    loot."""
    game = scenario.start("first")
    create_character(game, "Tessa")
    enter_world(game)
    start = character_save(game)
    gold = start["gold"]

    # Wren sells building pieces at the south-west of the square.
    game.click(*WREN, wait=6)
    game.shot("wren")
    game.click(*FIRST_MENU, wait=2)
    game.click(*SHOP_FIRST_ITEM, wait=1.5)
    game.click(*BUY, wait=1.5)
    game.click(*CONFIRM_AMOUNT, wait=2)
    game.shot("bought")
    game.xdotool("key", "Escape")
    bought = await_save(game, "a foundation bought", lambda record: amount_of(record, "foundation") == 1)
    if bought["gold"] != gold - 15:
        raise Failure(f"the foundation cost {gold - bought['gold']} gold, not 15")

    # An empty slot of the hotkey bar offers what can go on it.
    game.click(*HOTKEY_SLOTS[0], wait=1.5)
    game.shot("hotkey-choice")
    game.click(*CHOICE_FIRST_SKILL, wait=1.5)
    game.click(*HOTKEY_SLOTS[1], wait=1.5)
    game.click(*CHOICE_ITEMS[3], wait=1.5)
    game.click(*HOTKEY_SLOTS[2], wait=1.5)
    game.click(*CHOICE_ITEMS[4], wait=1.5)
    game.shot("hotkeys")
    hotkeys = {("HOTKEY_1", 1, "cleave"), ("HOTKEY_2", 2, "homeward-scroll"), ("HOTKEY_3", 2, "foundation")}
    picked = await_save(game, "the hotkeys", lambda record: hotkeys <= {
        (entry["hotkeyId"], entry["type"], entry["relateId"]) for entry in entries(record, "hotkeys")})
    if abs(picked["currentPosition"]["x"] - bought["currentPosition"]["x"]) > 0.5:
        raise Failure("a click in the hotkey chooser also walked the character")

    # Elder Rowan gives the first quest.
    game.click(*ELDER_FROM_WREN, wait=6)
    game.shot("elder")
    game.click(*FIRST_MENU, wait=2)
    game.shot("quest")
    game.click(*ACCEPT_QUEST, wait=2)
    game.shot("quest-taken")
    await_save(game, "the quest taken", lambda record: quest_of(record, "sticky-business") is not None)

    # The slimes are east of the square, along the road.
    game.hold("d", 7)
    game.shot("meadow")
    full_mp = picked["currentMp"]
    game.xdotool("key", "Tab")
    time.sleep(0.3)
    game.xdotool("key", "1")
    await_save(game, "the skill used", lambda record: record["skillUsages_Count"] > 0 or record["currentMp"] < full_mp, 4)
    game.shot("skill")
    kills = 0
    # What each try saw and did, to tell why the slimes were not beaten if they are not.
    tries = []
    for attempt in range(30):
        record = character_save(game)
        kills = quest_of(record, "sticky-business")["killedMonsters"]["KeyValuePairs"]
        kills = sum(pair["value"] for pair in kills if pair["key"] == data_id("slime"))
        if kills >= 3 and amount_of(record, "slime-jelly") > 0:
            break
        slime = nearest_meadow_slime(game.shot("fighting"))
        where = record["currentPosition"]
        tries.append(f"at {where['x']:.0f},{where['z']:.0f} with {record['currentHp']} hp "
                     + (f"clicked {slime[0]},{slime[1]}" if slime else "saw no slime"))
        if math.dist((where["x"], where["z"]), MEADOW) > 9:
            walk_towards(game, where, MEADOW)
            continue
        if not slime:
            # Those killed come back in a while, and the others wander: look round the meadow meanwhile.
            walk_towards(game, where, MEADOW_ROUND[attempt % len(MEADOW_ROUND)])
            continue
        game.click(*slime, wait=2.5)
        game.xdotool("key", "e")
        time.sleep(1.5)
        game.xdotool("key", "e")
        time.sleep(1)
    else:
        raise Failure(f"after 30 tries {kills} slimes killed and {amount_of(record, 'slime-jelly')} jelly picked up; "
                      "the tries: " + "; ".join(tries))
    looted = await_save(game, "the loot", lambda record: amount_of(record, "slime-jelly") > 0)
    print(f"{kills} slimes killed, {amount_of(looted, 'slime-jelly')} jelly picked up, {looted['gold']} gold")

    # The scroll goes home to the square, in front of the well.
    game.xdotool("key", "2")
    home = await_save(game, "the way home", lambda record: abs(record["currentPosition"]["x"] - SQUARE[0]) < 1
                      and abs(record["currentPosition"]["z"] - SQUARE[1]) < 1, 15)
    time.sleep(2)
    game.shot("home")
    game.click(*ELDER_FROM_THE_WELL, wait=6)
    game.click(*FIRST_MENU, wait=2)
    game.shot("quest-done")
    game.click(*COMPLETE_QUEST, wait=2)
    done = await_save(game, "the quest handed in", lambda record: quest_of(record, "sticky-business")["isComplete"])
    if amount_of(done, "leather-cap") != 1 or done["gold"] != home["gold"] + 25:
        raise Failure("handing the quest in did not give the cap and 25 gold")
    game.xdotool("key", "Escape")

    game.xdotool("key", "i")
    time.sleep(1.5)
    cap = leather_cap_slot(game.shot("inventory"))
    if not cap:
        raise Failure("no leather cap in the inventory")
    game.click(*cap, wait=1.5)
    game.click(*EQUIP, wait=2)
    game.shot("equipped")
    game.xdotool("key", "Escape")
    equipped = await_save(game, "the cap on", lambda record: any(
        entry["dataId"] == data_id("leather-cap") for entry in entries(record, "equipItems")))

    # The world map takes the hero to the level ground south of the village, for 5 gold, and the foundation goes down
    # in front of it.
    game.xdotool("key", "m")
    time.sleep(1.5)
    game.shot("world-map")
    game.click(*MAP_HOMESTEAD, wait=4)
    bare = game.shot("homestead")
    game.xdotool("key", "3")
    time.sleep(1)
    game.xdotool("mousemove", "--window", game.window, *map(str, BUILDING_PLACE))
    time.sleep(1.5)
    game.shot("placing")
    game.click(*BUILDING_PLACE, wait=1.5)
    game.shot("build-or-cancel")
    game.click(*BUILD, wait=3)
    built = await_save(game, "the foundation used", lambda record: amount_of(record, "foundation") == 0)
    world = read_save(next(save for save in game.saves() if save.name.endswith("_world_vale.sav")))
    if world["buildings_Count"] != 1 or built["gold"] != equipped["gold"] - 5:
        raise Failure(f"{world['buildings_Count']} buildings in the world, and {equipped['gold'] - built['gold']} gold "
                      "paid for the way to the homestead")
    time.sleep(2)
    left = game.shot("left")
    laid = difference(bare, left, FOUNDATION_BOX)
    print(f"the foundation changed its place in the picture by {laid:.1f}")
    if laid < 12:
        raise Failure("no foundation in front of the hero")
    expect_quiet(game)
    game.quit()
    kept = character_save(game)

    again = scenario.start("again", data=game.data)
    await_home(again)
    again.click(*SINGLE_PLAYER, wait=2)
    again.click(*FIRST_CHARACTER, wait=1)
    back = enter_world(again)
    change = difference(left, back)
    print(f"back in the world the picture differs from where it was left by {change:.1f}")
    if change > 25:
        raise Failure("the character came back elsewhere than it was left")
    record = character_save(again)
    if not quest_of(record, "sticky-business")["isComplete"]:
        raise Failure("the quest is no longer done")
    if not any(entry["dataId"] == data_id("leather-cap") for entry in entries(record, "equipItems")):
        raise Failure("the cap is no longer worn")
    for item in ("slime-jelly", "foundation"):
        if amount_of(record, item) != amount_of(kept, item):
            raise Failure(f"{item}: {amount_of(record, item)} where {amount_of(kept, item)} were left")
    if record["gold"] != kept["gold"]:
        raise Failure(f"{record['gold']} gold where {kept['gold']} were left")
    if difference(left, back, FOUNDATION_BOX) > laid / 2:
        raise Failure("the foundation is gone")
    if {(entry["hotkeyId"], entry["relateId"]) for entry in entries(record, "hotkeys")} != {
            (entry["hotkeyId"], entry["relateId"]) for entry in entries(kept, "hotkeys")}:
        raise Failure("the hotkeys changed")
    expect_quiet(again)
    again.quit()


# Beside the chat and the hotkey bar, where the lower edge of the picture shows the ground in every view.
GROUND_BOXES = [(370, 600, 450, 700), (990, 600, 1080, 700)]


def shows_the_ground_from_above(picture):
    """The land has paths, stones and grass; seen from below, it is one flat colour."""
    width, channels, rows = read_png(picture)
    for left, top, right, bottom in GROUND_BOXES:
        shades = {tuple(rows[y][x * channels : x * channels + 3]) for y in range(top, bottom, 4)
                  for x in range(left, right, 4)}
        if len(shades) > 3:
            return True
    return False


def camera_limits(*options):
    """Drags the camera as far up and down as it goes and zooms in and out at each end: the ground is always seen from
    above, and the wheel still zooms where the camera is lowest (the aiming camera keeps its distance)."""
    def body(scenario):
        game = scenario.start(scenario.name, *options)
        create_character(game, "Camra")
        arrived = enter_world(game)
        middle = (WIDTH // 2, HEIGHT // 2 - 60)
        aims = "variants/shooter" in options

        def drag(dy):
            # The pointer gets where the drag begins before the button goes down, so that only the drag turns.
            if not aims:
                game.xdotool("mousemove", "--window", game.window, str(middle[0]), str(middle[1]))
                time.sleep(0.3)
                game.xdotool("mousedown", "3")
                time.sleep(0.2)
            for step in range(12):
                game.xdotool("mousemove_relative", "--", "0", str(dy // 12))
                time.sleep(0.05)
            time.sleep(0.3)
            if not aims:
                game.xdotool("mouseup", "3")
            time.sleep(0.8)

        def wheel(button, notches):
            for notch in range(notches):
                game.xdotool("click", button)
                time.sleep(0.08)
            time.sleep(0.8)

        if "variants/2d" in options:
            drag(-300)
            wheel("5", 6)
            turned = difference(arrived, game.shot("dragged"))
            print(f"dragging the flat view changed it by {turned:.1f}")
            if turned > 25:
                raise Failure("the flat view turned")
        else:
            # A drag a fifth of the screen high turns the view by less than a right angle.
            drag(-150)
            lowered = game.shot("dragged-up")
            if difference(arrived, lowered) < 3:
                raise Failure("a drag does not turn the camera")
            for what, dy, button, notches in [("lowest", -600, "4", 0), ("lowest-far", 0, "5", 30),
                                              ("lowest-near", 0, "4", 30), ("highest", 1200, "5", 30)]:
                if dy:
                    drag(dy)
                if notches:
                    before = game.shot(f"{what}-before")
                    wheel(button, notches)
                picture = game.shot(what)
                if not shows_the_ground_from_above(picture):
                    raise Failure(f"{game.name}: the ground is seen from below ({picture.name})")
                if notches and not aims and what.startswith("lowest") and difference(before, picture) < 2:
                    raise Failure(f"{game.name}: the wheel does not zoom where the camera is lowest")
        expect_quiet(game)
        game.quit()

    return body


def camera_among_trees(scenario):
    """The hero walks round to the far side of the fence by the oak beside the north road, then west along the fence,
    with the oak and the fence between it and the camera: the camera keeps its distance and the hero stays in sight,
    with the tree faded in front of it, where it would once have been pulled in behind the hero's head, or hidden by
    leaves that its crown drew wider than it knew, or by the low boughs of the pine that it comes to stand under. Then
    along the fence's near side west past the maple, with the inn close behind the camera, and back: the camera rises
    over the inn rather than coming up behind the hero's head."""
    game = scenario.start(scenario.name)
    create_character(game, "Sylva")
    enter_world(game)
    # Up the road past the square, and east along the fence's far side.
    for goal in ((3, -4.5), (3, 18), (0, 18), (0, 25), (TREES_EAST + 1, 25)):
        walk_to(game, goal)
    # As the hero is seen on every step that follows, from the side, walking west, with nothing between.
    game.hold("a", 0.2)
    start = hero_at_rest(game)
    open_picture = game.settled("beyond-the-fence")
    in_the_open, figure_in_the_open = hero_in_sight(open_picture), hero_figure_in_sight(open_picture)
    print(f"{open_picture.name} at {start['x']:.1f},{start['z']:.1f}: {in_the_open} points of the hero's red, "
          f"{figure_in_the_open} round its figure")
    # Pulled in behind the head, the figure fills the middle of the picture.
    keep_in_view(game, "along-the-fence", "a", TREES_STEP_SECONDS, lambda where: where["x"] > TREES_WEST,
                 lambda picture: hero_in_sight(picture) > in_the_open * 2.5, figure_in_the_open, start)
    # Round the fence's end to its near side, then west past the maple and the inn behind it, and back east.
    for goal in ((2, 25), (2, FENCE_NEAR_SIDE), (FENCE_EAST, FENCE_NEAR_SIDE)):
        walk_to(game, goal)
    # There the inn's red roof may show round the hero, seen from above it, and only the head tells how near the
    # camera is.
    where = keep_in_view(game, "by-the-inn", "a", FENCE_STEP_SECONDS, lambda where: where["x"] > FENCE_WEST,
                         head_fills_the_middle, figure_in_the_open)
    keep_in_view(game, "back-from-the-inn", "d", FENCE_STEP_SECONDS, lambda where: where["x"] < FENCE_EAST,
                 head_fills_the_middle, figure_in_the_open, where)
    expect_quiet(game)
    game.quit()


def village_lanes(scenario):
    """The hero walks from Captain Hale at the fence north of the square south-east to the way between the hall and
    the cottage east of it, where the two once stood so close that it wedged between them, and south through it and
    out on the far side; then back north the way it came, and along both sides of the fence. At every step it gets on,
    and the camera shows it with nothing in front of it, and never from so near above or behind that its head fills the
    picture, as it once did when the camera was shut in between the walls and roofs there."""
    game = scenario.start(scenario.name)
    create_character(game, "Lanna")
    enter_world(game)
    for goal in ((3, -4.5), (3, 16.5)):
        walk_to(game, goal)
    by_hale = game.settled("by-hale")
    figure_in_the_open = hero_figure_in_sight(by_hale)
    print(f"{by_hale.name}: {figure_in_the_open} points round the hero's figure")
    # South-east, as a player who heads for the way from the captain, to its northern end.
    game.xdotool("keydown", "s")
    game.hold("d", 1.2)
    game.xdotool("keyup", "s")
    walk_to(game, (LANE_X, LANE_NORTH))
    where = keep_in_view(game, "south-through-the-lane", "s", LANE_STEP_SECONDS,
                         lambda where: where["z"] > LANE_SOUTH, head_fills_the_picture, figure_in_the_open)
    where = keep_in_view(game, "back-north", "w", LANE_STEP_SECONDS, lambda where: where["z"] < LANE_NORTH,
                         head_fills_the_picture, figure_in_the_open, where)
    # Along the fence east of the north road, on the side of the square past the oak and the captain, and back on
    # the far side.
    for goal in ((where["x"], 18), (FENCE_BY_HALE_EAST, 18), (FENCE_BY_HALE_EAST, FENCE_BY_HALE_NEAR)):
        walk_to(game, goal, near=0.3)
    where = keep_in_view(game, "along-the-fence", "a", FENCE_STEP_SECONDS,
                         lambda where: where["x"] > FENCE_BY_HALE_WEST, head_fills_the_picture, figure_in_the_open)
    for goal in ((where["x"], 16), (0.5, 16), (0.5, FENCE_BY_HALE_FAR), (FENCE_BY_HALE_WEST, FENCE_BY_HALE_FAR)):
        walk_to(game, goal)
    keep_in_view(game, "beyond-the-fence", "d", FENCE_STEP_SECONDS, lambda where: where["x"] < FENCE_BY_HALE_EAST,
                 head_fills_the_picture, figure_in_the_open)
    expect_quiet(game)
    game.quit()


def head_fills_the_picture(picture):
    """Whether the camera has come so near the hero's head, from above or behind, that the head fills the middle of the
    picture: from a little over two metres or nearer. In a narrow way the camera may come in nearer than it keeps in
    the open, and the hero still shows whole."""
    return hair_square(picture) >= SHUT_IN_HAIR_SQUARE


# Some 80 pixels of hair, at a little over two metres from the head.
SHUT_IN_HAIR_SQUARE = 80
# The way between the hall and the cottage east of it runs south from beside the oak to the road east of the square;
# the hero walks it in steps of about a metre and a quarter.
LANE_X = 17.4
LANE_NORTH, LANE_SOUTH = 14.5, 4.5
LANE_STEP_SECONDS = 0.25
# The fence east of the north road, with the oak and the captain on the square's side of it: the hero walks west
# between them and the fence, which turns away north as it goes, and back east on the far side.
FENCE_BY_HALE_EAST, FENCE_BY_HALE_WEST = 10.5, 4.5
FENCE_BY_HALE_NEAR, FENCE_BY_HALE_FAR = 20.0, 23.6


def keep_in_view(game, title, key, seconds, goes_on, is_close, figure_in_the_open, where=None):
    """Steps by the key, held for the seconds, while the hero's place passes `goes_on`, seeing it at rest after each
    step with nothing in front of it and from no nearer than `is_close` of the picture allows; returns where it
    stopped."""
    where = where or hero_at_rest(game)
    start, steps = where, 0
    while goes_on(where):
        steps += 1
        if steps > TREES_STEPS:
            raise Failure(f"{game.name}: the hero got from {start['x']:.1f},{start['z']:.1f} only to "
                          f"{where['x']:.1f},{where['z']:.1f} in {TREES_STEPS} steps")
        game.hold(key, seconds)
        where = hero_at_rest(game)
        picture = game.settled(f"{title}-{steps}")
        seen, figure = hero_in_sight(picture), hero_figure_in_sight(picture)
        print(f"{picture.name} at {where['x']:.1f},{where['z']:.1f}: {seen} points of the hero's red, {figure} round "
              "its figure")
        if is_close(picture):
            raise Failure(f"{picture.name}: the camera came close behind the hero")
        # Behind a faded crown its tunic shows tinted, under the pine's deep boughs to a twentieth of what it shows in
        # the open; behind leaves that did not fade, not at all.
        if figure < figure_in_the_open * 0.03:
            raise Failure(f"{picture.name}: something hides the hero")
    return where


# The hero walks west along the fence's far side from a little east of the oak to under the low boughs of the pine
# beyond it, in steps of about half a metre: where the edge of a crown hides the hero is not much wider.
TREES_EAST = 11
TREES_WEST = 5.2
TREES_STEP_SECONDS = 0.1
TREES_STEPS = 30
# Then along the fence's near side from the north road west past the maple, with the inn close behind the camera, and
# back, in steps of about a metre and a half.
FENCE_NEAR_SIDE = 20.3
FENCE_EAST, FENCE_WEST = -3, -12
FENCE_STEP_SECONDS = 0.25


def hero_in_sight(picture):
    """How much of the hero's red tunic shows round the middle of the picture, where the camera keeps the hero."""
    width, channels, rows = read_png(picture)
    left, top, right, bottom = HERO_SURROUNDINGS
    found = 0
    for y in range(top, bottom, 2):
        for x in range(left, right, 2):
            red, green, blue = rows[y][x * channels : x * channels + 3]
            found += red > 90 and red > 1.8 * green and red > 1.8 * blue
    return found


def head_fills_the_middle(picture):
    """Whether the hero's head shows as large as it does once the camera has come close behind it: the back of the
    head, in the sun or in the shade, covers a solid square of hair over the middle of the picture, where a fence rail
    across the picture is too thin to hold one and a trunk or a crown's edge beside the hero too far to the side."""
    return hair_square(picture) >= CLOSE_HAIR_SQUARE


def hair_square(picture):
    """The side, in pixels, of the largest square that the hero's hair fills and that reaches the hero's head, where
    the camera keeps it."""
    width, channels, rows = read_png(picture)
    left, top, right, bottom = ROUND_THE_HEAD
    head_left, head_top, head_right, head_bottom = THE_HEAD
    step, largest, above = 2, 0, None
    for y in range(top, bottom, step):
        row, sides = rows[y], []
        for column, x in enumerate(range(left, right, step)):
            red, green, blue = row[x * channels : x * channels + 3]
            side = 0
            # Brown, in the sun or in the shade; the maple's leaves are yellower, the inn's roof redder.
            if 40 < red < 160 and 1.25 * green <= red <= 1.75 * green and 0.5 * green < blue < 0.9 * green:
                side = 1 + (min(above[column], above[column - 1], sides[column - 1]) if above and column else 0)
                # The square ends here, at its lower right.
                reach = (side - 1) * step
                reaches_the_head = (x >= head_left and x - reach <= head_right and y >= head_top
                                    and y - reach <= head_bottom)
                if side > largest and reaches_the_head:
                    largest = side
            sides.append(side)
        above = sides
    return largest * step


# Round the hero's head where the camera at its distance keeps it, and the head itself. There, eight metres off, its
# hair fills a square of some 22 pixels, and 28 at the six metres to which a house behind may bring the camera; from
# half that distance or nearer, 44 or more.
ROUND_THE_HEAD = (440, 200, 840, 520)
THE_HEAD = (600, 300, 680, 400)
CLOSE_HAIR_SQUARE = 36


def hero_figure_in_sight(picture):
    """How much of the hero's figure shows where the camera at its distance keeps it, by a looser red that a faded
    crown in front of it, which tints it green, still leaves: the grass and leaves round it have none."""
    width, channels, rows = read_png(picture)
    left, top, right, bottom = HERO_FIGURE
    found = 0
    for y in range(top, bottom, 2):
        for x in range(left, right, 2):
            red, green, blue = rows[y][x * channels : x * channels + 3]
            found += red > 100 and red > green + 20 and red > blue + 45
    return found


# Round the hero's figure, where the camera that follows it shows it.
HERO_SURROUNDINGS = (400, 200, 880, 640)


# The game menu, the settings' keys page and the question before leaving, in a window of 1280 by 720.
MENU_SETTINGS = (640, 381)
KEYS_TAB = (860, 265)
ATTACK_KEY = (740, 300)
HOME_BUTTON = (1065, 31)
LEAVE_NO = (696, 417)
MENU_BOX = (490, 262, 790, 456)


def menu(scenario):
    """Escape opens the game menu and closes it again; its settings change the attack key, which the next start keeps;
    the home button asks before it leaves the world."""
    game = scenario.start("menu")
    create_character(game, "Menua")
    arrived = enter_world(game)
    game.xdotool("key", "Escape")
    time.sleep(1)
    opened = game.shot("game-menu")
    if difference(arrived, opened, MENU_BOX) < 10:
        raise Failure("Escape does not open the game menu")
    game.xdotool("key", "Escape")
    time.sleep(1)
    if difference(arrived, game.shot("menu-closed"), MENU_BOX) > difference(arrived, opened, MENU_BOX) / 2:
        raise Failure("Escape does not close the game menu")

    game.xdotool("key", "Escape")
    time.sleep(1)
    game.click(*MENU_SETTINGS, wait=1)
    game.click(*KEYS_TAB, wait=1)
    keys = game.shot("keys")
    # The picture is taken at a key, which would be taken for the new one; so is any key that opens a window.
    game.click(*ATTACK_KEY, wait=0.5)
    game.xdotool("key", "semicolon")
    game.xdotool("mousemove", "--window", game.window, str(KEYS_TAB[0]), str(KEYS_TAB[1]))
    time.sleep(0.5)
    rebound = game.shot("attack-on-semicolon")
    if difference(keys, rebound, (600, 285, 900, 315)) < 2:
        raise Failure("the attack key did not change")
    game.xdotool("key", "Escape")
    time.sleep(1)

    game.click(*HOME_BUTTON, wait=1)
    if difference(arrived, game.shot("leave-asks"), MENU_BOX) < 10:
        raise Failure("the home button does not ask before it leaves the world")
    game.click(*LEAVE_NO, wait=1)
    if difference(arrived, game.shot("stayed"), MENU_BOX) > 10:
        raise Failure("saying no does not keep the player in the world")
    expect_quiet(game)
    game.quit()

    again = scenario.start("again", data=game.data)
    await_home(again)
    again.click(*SINGLE_PLAYER, wait=2)
    again.click(*FIRST_CHARACTER, wait=1)
    enter_world(again)
    again.xdotool("key", "o")
    time.sleep(1)
    again.click(*KEYS_TAB, wait=1)
    kept = again.shot("keys-kept")
    if difference(rebound, kept, (600, 285, 900, 315)) > 2:
        raise Failure("the attack key was not kept")
    expect_quiet(again)
    again.quit()


def keep(scenario):
    """A new character starts in Emberwatch Keep while its guild war is on, without a guild-war service."""
    game = scenario.start("keep", "--content", "tests/play/keep-war")
    create_character(game, "Keeva")
    game.click(*ENTER_WORLD, wait=0.5)
    game.await_("the start of the war", lambda: "The war for keep began" in game.log_text(), 30)
    game.in_world("war")
    if "did not say who holds the castle" not in game.log_text():
        raise Failure("the war began without saying that no service told who holds the keep")
    expect_quiet(game)
    game.quit()
# The online screens, in a window of 1280 by 720.
ONLINE = (640, 540)
CONNECT = (807, 497)
LOGIN_NAME = (698, 321)
LOGIN_PASSWORD = (698, 363)
LOG_IN = (810, 441)
OPEN_REGISTER = (694, 441)
CHARACTERS_BACK = (96, 627)
LOGIN_BACK = (469, 441)
SERVERS_BACK = (469, 497)
LEAVE_YES = (584, 417)
# Ports for the maps and instances of a cluster's map-spawn server, which takes them in a row after its first.
SPAWNED_PORTS = 32
REGISTER_NAME = (713, 297)
REGISTER_PASSWORD = (713, 339)
REGISTER_AGAIN = (713, 381)
CREATE_ACCOUNT = (782, 465)


class Cluster:
    """The whole local cluster of orvane-server, in a folder of its own, on ports that the test holds, so that it runs
    beside a cluster on the default ports. The scenario's games are pointed at it by content mounted over their own,
    the shipped network settings with its central server's port."""

    def __init__(self, scenario, *options):
        self.folder = scenario.folder / "cluster"
        self.folder.mkdir()
        self.log = open(scenario.shots / "cluster.log", "w")
        program = Path(scenario.orvane).with_name("orvane-server")
        first = hold_ports(5 + SPAWNED_PORTS)
        self.central_port = first + 1
        ports = ["-databaseManagerPort", str(first), "-centralPort", str(self.central_port), "-clusterPort",
                 str(first + 2), "-mapSpawnPort", str(first + 3), "-spawnStartPort", str(first + 4)]
        # No guild-war service answers there: a port that this process holds and nothing listens on.
        war_service = f"http://{LOOPBACK}:{hold_ports(1)}"
        ports += ["-guildWarServiceUrl", war_service, "-guildWarServiceUrlForClient", war_service]
        self.process = subprocess.Popen([str(program), *ports, *options], cwd=self.folder, stdout=self.log,
                                        stderr=subprocess.STDOUT, start_new_session=True)
        # Stopped with the scenario, however it ends.
        scenario.cluster = self
        shipped = (Path(__file__).resolve().parents[2] / "content/ui/mmo/network.json").read_text()
        network = re.sub(r'("networkPort":\s*)6000\b', rf"\g<1>{self.central_port}", shipped)
        if network == shipped:
            raise Failure("the shipped network settings name no central server on port 6000")
        (scenario.content / "ui" / "mmo").mkdir(parents=True)
        (scenario.content / "ui" / "mmo" / "network.json").write_text(network)
        deadline = time.monotonic() + 60
        while Path(self.log.name).read_text(errors="replace").count("MapServer registered for") < 2:
            if self.process.poll() is not None or time.monotonic() > deadline:
                raise Failure(f"the cluster did not start; see {self.log.name}")
            time.sleep(0.5)

    def text(self):
        self.log.flush()
        return Path(self.log.name).read_text(errors="replace")

    def stop(self):
        # The map-spawn server's map servers are in its process group.
        if self.process.poll() is None:
            os.killpg(self.process.pid, signal.SIGTERM)
            try:
                self.process.wait(20)
            except subprocess.TimeoutExpired:
                os.killpg(self.process.pid, signal.SIGKILL)
                self.process.wait(10)
        # Map servers that outlived the map-spawn server.
        with contextlib.suppress(ProcessLookupError):
            os.killpg(self.process.pid, signal.SIGKILL)
        self.log.close()


def online_login(game, name, password, *, typed_name=True):
    """From the home screen to the characters of the account, through the local server. Returns the picture of each
    screen on the way, by its name."""
    seen = {"home": await_home(game)}
    game.click_for(*ONLINE, "list of servers", None, SCREEN_ANSWERED)
    seen["servers"] = game.shot("servers")
    game.click_for(*CONNECT, "login screen", None, SCREEN_ANSWERED)
    seen["login"] = game.shot("login")
    if typed_name:
        game.click(*LOGIN_NAME, wait=0.3)
        game.type(name)
    game.click(*LOGIN_PASSWORD, wait=0.3)
    game.type(password)
    log_in(game, name)
    seen["characters"] = game.shot("characters")
    return seen


def log_in(game, name):
    """Presses the login form's button, and waits for the central server to let the account in and for the screen of
    its characters."""
    cluster, said = game.scenario.cluster, f'"{name}" logged in from'
    logins = cluster.text().count(said)
    before = game.point_and_click(*LOG_IN, None)
    game.await_(f"login of {name} on the central server", lambda: cluster.text().count(said) > logins, 20)
    game.await_screen("characters of the account", before, None, SCREEN_ANSWERED)


def online_register(game, name, password):
    await_home(game)
    game.click_for(*ONLINE, "list of servers", None, SCREEN_ANSWERED)
    game.click_for(*CONNECT, "login screen", None, SCREEN_ANSWERED)
    register_from_login(game, name, password)


def register_from_login(game, name, password):
    """From the login form to the characters of a new account."""
    game.click_for(*OPEN_REGISTER, "form for a new account")
    # The form keeps what an earlier registration in the same window typed.
    fill(game, REGISTER_NAME, name)
    fill(game, REGISTER_PASSWORD, password)
    fill(game, REGISTER_AGAIN, password)
    game.shot("register")
    cluster, said = game.scenario.cluster, f'"{name}" registered from'
    before = game.point_and_click(*CREATE_ACCOUNT)
    game.await_(f"account {name} on the central server", lambda: said in cluster.text(), 20)
    # The game says that the account was made, and has put its name into the login form.
    game.await_screen("word that the account was made", before)
    game.shot("account-made")
    game.click_for(*OKAY, "login form after the word")
    fill(game, LOGIN_PASSWORD, password)
    log_in(game, name)
    game.shot("characters")


def create_online_character(game, character, *choices):
    """From the account's characters to a new character of that name, which the cluster stores, and back to the
    characters with it chosen. Each of the choices is a click on the new character's screen, before the name."""
    game.click_for(*NEW_CHARACTER, "new character's screen", None, SCREEN_ANSWERED)
    for place, title in choices:
        game.click_for(*place, title, None)
        game.shot(title)
    game.click(*NAME_FIELD, wait=0.5)
    game.type(character)
    store = Store(game.scenario.cluster)
    before = game.point_and_click(*CREATE, None)
    store.await_rows(game, f"stored character {character}", "SELECT 1 FROM characters WHERE character_name = ?",
                     character)
    game.await_screen("characters with the new one", before, None, SCREEN_ANSWERED)
    return game.shot("created")


def await_screen_like(game, title, seen, like, *unlike, seconds=30):
    """A picture of the screen once it has come to rest looking more like the one seen before under `like` than like
    the others."""
    deadline = time.monotonic() + seconds
    while True:
        game.at_rest()
        picture = game.shot(title)
        near = difference(seen[like], picture)
        nearer = [(other, far) for other in unlike if (far := difference(seen[other], picture)) <= near]
        if not nearer:
            return picture
        if time.monotonic() > deadline:
            other, far = nearer[0]
            raise Failure(f"{game.name}: after {seconds} s the {title} screen is still not the {like} screen "
                          f"({near:.1f}, {far:.1f} from the {other} screen)")
        picture.unlink()


def entries_of(cluster, character, map_id=None):
    """How many times the map servers have logged the character's entry, in which they name it and give its id."""
    where = f' map "{re.escape(map_id)}"' if map_id else ""
    return len(re.findall(rf'Character "{re.escape(character)}" \([^)\n]*\) entered{where}', cluster.text()))


def await_entry(game, cluster, character, what="entry on a map server"):
    game.await_(what, lambda: entries_of(cluster, character) > await_entry.seen.get(character, 0), 30)
    await_entry.seen[character] = entries_of(cluster, character)


await_entry.seen = {}


# What a map server says once it has saved a character that has lingered after its player.
LEFT_AND_SAVED = "was saved as it left"


def await_change(game, title, before, box, least, seconds=15):
    """Takes pictures until the box in one differs from the picture before by at least `least`, or the seconds have
    passed; keeps the last, and returns how much it differs."""
    deadline = time.monotonic() + seconds
    while True:
        picture = game.shot(title)
        change = difference(before, picture, box)
        if change >= least or time.monotonic() > deadline:
            return change
        picture.unlink()


def await_picture(game, title, test, seconds=10):
    """Takes pictures until one passes the test, and keeps that one; None when none has within the seconds."""
    deadline = time.monotonic() + seconds
    while True:
        picture = game.shot(title)
        if test(picture):
            return picture
        if time.monotonic() > deadline:
            return None
        picture.unlink()


def online_enter(game, cluster, character):
    game.click(*ENTER_WORLD, wait=0.5)
    await_entry(game, cluster, character)
    return game.in_world("village")


def warp_through(game, cluster, character, map_id, *walk):
    """Walks by the keys into a portal, and waits for the character to enter the server of the map beyond it."""
    served = re.search(rf'Serving map "{map_id}" on port (\d+)', cluster.text())
    if not served:
        raise Failure(f"the cluster serves no map {map_id}")
    # The address may name the transport that the server listens on.
    warped = re.compile(rf"Warping to the map server at (?:[a-z]+://)?127\.0\.0\.1:{served.group(1)}\b")
    before = len(warped.findall(game.log_text()))
    # Each key is let go as soon as the game follows the warp, or the character would walk on where it arrives, and
    # the last one is held for as long as it may take to reach the portal.
    for key, seconds in walk:
        if game.hold_until(key, seconds, lambda: len(warped.findall(game.log_text())) > before):
            break
    game.await_(f"warp to {map_id}", lambda: len(warped.findall(game.log_text())) > before, 15)
    await_entry(game, cluster, character, f"entry on the server of {map_id}")
    return game.in_world(map_id)


def other_players_plate(picture):
    """The middle of the top of the nearest other player's health plate in sight, whose green bar lies over a blue
    one, or None. The hero has no plate of its own, the village's people none at all, and monsters' plates are red."""
    width, channels, rows = read_png(picture)

    def colour(x, y):
        return rows[y][x * channels : x * channels + 3]

    def is_green(x, y):
        r, g, b = colour(x, y)
        return g > 120 and g > 1.3 * r and g > 1.5 * b

    def is_blue(x, y):
        r, g, b = colour(x, y)
        return b > 150 and b > 1.8 * r and b > 1.2 * g

    def in_the_hud(x, y):
        return (x < 305 and y < 120) or (x < 355 and y > 545) or y > 640 or x >= HUD_LEFT

    plates = []
    for y in range(20, 640):
        run = []
        for x in range(0, HUD_LEFT, 4):
            if is_green(x, y) and not in_the_hud(x, y) and any(is_blue(x, y + d) for d in range(3, 15)):
                run.append(x)
                continue
            if len(run) >= PLATE_LEAST_RUN:
                plates.append(((run[0] + run[-1]) // 2, y))
            run = []
    if not plates:
        return None
    return min(plates, key=lambda plate: math.hypot(plate[0] - WIDTH // 2, plate[1] - HEIGHT // 2))


def steer_behind(game):
    """Walks by short steps until another player's health plate shows a few steps straight ahead of the hero, where
    the player stands in the open and in front of it; returns the picture of it standing there, and the box round the
    figure under the plate. How far the plate moves in the picture for a second's walk depends on how far off the
    player stands and on how slow the game is: each step learns it from the one before. Fails saying what it saw when
    it cannot get there."""
    seen = []
    rates = {"across": STEER_PIXELS_A_SECOND, "down": STEER_PIXELS_A_SECOND}
    # The plate before the last step, the way that the step took it, and how long it was.
    last = None
    for step in range(STEER_STEPS):
        picture = game.settled("alda-ahead")
        plate = other_players_plate(picture)
        seen.append(plate)
        if plate and last:
            before, way, seconds = last
            moved = abs(plate[0] - before[0]) if way == "across" else abs(plate[1] - before[1])
            if moved > STEER_LEAST_MOVE:
                rates[way] = moved / seconds
        last = None
        if plate is None:
            # Hidden behind the hero, or beside it at the edge of the picture: a step back brings it into sight.
            game.hold("s", 0.3)
            continue
        x, y = plate
        across = x - WIDTH // 2
        # Aimed short of the middle, so that a step that goes further than the last stops before it.
        if abs(across) > STEER_ACROSS:
            way, keys, pixels = "across", "d" if across > 0 else "a", abs(across)
        elif not STEER_FARTHEST <= y <= STEER_NEAREST:
            way, keys, pixels = "down", "s" if y > STEER_NEAREST else "w", abs(y - (STEER_FARTHEST + STEER_NEAREST) / 2)
        else:
            print(f"{picture.name}: the other player's plate is at {plate} after {step} steps")
            # The box holds the other player's figure and stops above the hero's own, which stands still in the
            # picture, and short of what moves by itself beside it, such as a portal's swirl.
            return picture, (x - STEER_FIGURE_HALF_WIDTH, max(y - 10, 0), x + STEER_FIGURE_HALF_WIDTH,
                             min(y + 150, HERO_FIGURE_TOP))
        seconds = min(max(STEER_SHORT_OF_IT * pixels / rates[way], STEER_SHORTEST), 0.6)
        game.hold(keys, seconds)
        last = (plate, way, seconds)
        picture.unlink()
    raise Failure(f"the second player could not stand a few steps behind the first: the first's health plate was "
                  f"at {seen} in {STEER_STEPS} pictures")


# A player's plate is at least this many fours of pixels wide from a few steps away.
PLATE_LEAST_RUN = 8
# Where a player's plate shows a few steps straight ahead of the hero: at most this far from the middle across, and
# between these heights; and about how far the plate moves in the picture in a second's walk, until a step shows it.
STEER_ACROSS = 80
STEER_FARTHEST = 130
STEER_NEAREST = 240
STEER_PIXELS_A_SECOND = 400
# How far a player's figure a few steps ahead reaches across from the middle of its plate, and where the top of the
# hero's own figure stands in the picture, the camera following it.
STEER_FIGURE_HALF_WIDTH = 70
HERO_FIGURE_TOP = 330
# A step aims this share of the way, lasts at least this long, and teaches how fast the plate moves only if it moved
# it by more pixels than this.
STEER_SHORT_OF_IT = 0.75
STEER_SHORTEST = 0.05
STEER_LEAST_MOVE = 12
STEER_STEPS = 16


def is_the_hollow(picture):
    """The hollow lies in a violet dusk: the middle of the picture is bluer than it is green."""
    width, channels, rows = read_png(picture)
    samples = [rows[y][x * channels : x * channels + 3] for x in range(200, 1080, 40) for y in range(150, 550, 40)]
    red, green, blue = (sum(channel) / len(samples) for channel in zip(*samples))
    return blue > green + 15


def mmo(scenario):
    """Two players register on the local cluster, make characters and meet in the village; one walks through the
    village's portal to the hollow, which another map server holds, while the other sees it go, and comes back; each
    player's next start remembers the name, and the character stands where it was left; and the first one's leaves
    online play for the home screen and hosts a LAN game."""
    cluster = Cluster(scenario)
    first = scenario.start("first")
    online_register(first, "alda", "secret-one")
    create_online_character(first, "Alda")
    arrived = online_enter(first, cluster, "Alda")
    alone = first.shot("alone")
    # How much the middle of the picture changes by itself, by its water, leaves and light, in two seconds.
    time.sleep(2)
    still = difference(alone, first.shot("still-alone"), SPAWN)

    second = scenario.add_display()
    guest = scenario.start("second", display=second)
    online_register(guest, "bran", "secret-two")
    create_online_character(guest, "Bran")
    online_enter(guest, cluster, "Bran")
    seen = await_change(first, "bran-arrived", alone, SPAWN, 2 * still + 4)
    print(f"the second player's arrival changed the middle of the first's picture by {seen:.1f}, "
          f"standing by {still:.1f}")
    if seen < 2 * still + 4:
        raise Failure("the first player does not see the second arrive beside it")

    # Round the well and up the road to the old gate, whose portal leads to the hollow, on another map server. Each
    # key is held as long as the walk takes: the time that it is held is how far the character goes.
    first.hold("d", 0.7)
    first.hold("w", 10.5)
    walked = first.settled("at-the-gate")
    print(f"walking changed the picture by {expect_moved(first, arrived, walked, 'walking'):.1f}")
    # The second follows, stops a few steps short, and steers until the first stands just ahead of it.
    guest.hold("d", 0.7)
    guest.hold("w", 9.5)
    with_first, ahead = steer_behind(guest)
    # How much the first player's place in the picture changes by itself in two seconds.
    time.sleep(2)
    still = difference(with_first, guest.shot("alda-still-ahead"), ahead)

    hollow = warp_through(first, cluster, "Alda", "hollow", ("a", 0.7), ("w", 2.5))
    print(f"the warp changed the first player's picture by {difference(walked, hollow):.1f}")
    if not is_the_hollow(hollow):
        raise Failure("the first player did not arrive in the hollow")
    gone = await_change(guest, "alda-gone", with_first, ahead, 2 * still + 4)
    print(f"the first player's leaving changed the second's picture by {gone:.1f}, standing by {still:.1f}")
    if gone < 2 * still + 4:
        raise Failure("the second player does not see the first leave")

    # And back through the hollow's portal, a few steps south of where it came in: the character turns about first,
    # and the walk ends at the portal.
    left = warp_through(first, cluster, "Alda", "vale", ("s", 5))
    if is_the_hollow(left):
        raise Failure("the first player is still in the hollow after its portal")
    expect_quiet(first)
    expect_quiet(guest)
    saved = cluster.text().count(LEFT_AND_SAVED)
    first.quit()
    # The map server keeps a character for a moment after its player has gone, and saves it as it leaves.
    guest.await_("the save of the first player's character as it left",
                 lambda: cluster.text().count(LEFT_AND_SAVED) > saved, 30)
    # Where the second player is left, without the first, who came back in front of it and is gone by its next
    # start.
    guest_left = guest.shot("bran-left")
    guest.quit()

    again = scenario.start("again", data=first.data)
    seen = online_login(again, "alda", "secret-one", typed_name=False)
    back = online_enter(again, cluster, "Alda")
    change = difference(left, back)
    print(f"back in the world the picture differs from where it was left by {change:.1f}")
    if change > difference(arrived, left) * 0.6:
        raise Failure("the character came back somewhere else than it was left")

    # Leaving the world goes back to the account's characters, without a new login; from there, out of online
    # play by the way it came, and into a LAN game in the same run.
    again.click_for(*HOME_BUTTON, "question before leaving the world")
    again.point_and_click(*LEAVE_YES)
    await_screen_like(again, "characters-again", seen, "characters", "home", "login")
    again.point_and_click(*CHARACTERS_BACK, None)
    await_screen_like(again, "logged-out", seen, "login", "characters", "servers")
    again.point_and_click(*LOGIN_BACK, None)
    await_screen_like(again, "servers-again", seen, "servers", "login", "home")
    again.point_and_click(*SERVERS_BACK, None)
    await_screen_like(again, "home-again", seen, "home", "servers")
    create_character(again, "Hostia", MULTIPLAYER, HOST)
    enter_world(again)
    expect_quiet(again)
    again.quit()

    # The second player too finds its name remembered and its character on its map. Its start comes minutes after
    # its last picture, in another light of the day, so where it stands is not judged from the two pictures.
    guest_again = scenario.start("second-again", data=guest.data, display=second)
    online_login(guest_again, "bran", "secret-two", typed_name=False)
    guest_back = online_enter(guest_again, cluster, "Bran")
    print(f"back in the world the second player's picture differs from where it was left by "
          f"{difference(guest_left, guest_back):.1f}")
    expect_quiet(guest_again)
    guest_again.quit()


def keep_online(scenario):
    """A new character of the local cluster starts in Emberwatch Keep, whose own map server has opened its guild war,
    without a guild-war service."""
    # The cluster's servers and the game both play the keep with its war on at every hour.
    war_on = str(Path("tests/play/keep-war").resolve())
    cluster = Cluster(scenario, "-contentFolders", war_on)
    cluster_began = lambda: "The war for keep began" in cluster.text()
    game = scenario.start("keep-online", "--content", war_on)
    online_register(game, "keeva", "secret-keep")
    create_online_character(game, "Keeva")
    game.click(*ENTER_WORLD, wait=0.5)
    await_entry(game, cluster, "Keeva", "entry on a map server")
    if not entries_of(cluster, "Keeva", "keep"):
        raise Failure("the character did not enter on the keep's map server")
    game.await_("the start of the war on the keep's map server", cluster_began, 30)
    game.in_world("war")
    if "did not say who holds the castle" not in cluster.text():
        raise Failure("the war began without saying that no service told who holds the keep")
    expect_quiet(game)
    game.quit()


# The social windows in online play, in a window of 1280 by 720. The questions before an action put Yes where the
# game menu's question does.
YES = (584, 407)
OKAY = (639, 407)
FRIEND_TABS = {"friends": (462, 185), "requests": (639, 185), "find": (816, 185)}
FIND_NAME, FIND = (590, 226), (859, 226)
FIRST_ROW_ACTION = (838, 300)
FIRST_FRIEND_REMOVE = (841, 258)
FIRST_REQUEST_ACCEPT = (748, 258)
MAIL_WRITE = (320, 176)
MAIL_TO, MAIL_TITLE, MAIL_TEXT, MAIL_GOLD, MAIL_SEND = (683, 266), (683, 308), (640, 400), (573, 498), (591, 540)
SECOND_MAIL = (425, 282)
MAIL_CLAIM, MAIL_DELETE = (745, 575), (841, 575)
# Where an open mail shows.
MAIL_READING = (590, 205, 1000, 600)
FOUND_GUILD, FIND_GUILD, FOUND = (575, 431), (710, 431), (591, 438)
GUILD_TAB, GUILD_MEMBERS_TAB, GUILD_REQUESTS_TAB = (378, 155), (508, 155), (900, 155)
# The middle of the portraits of the guild's members in the first two rows of their page, below the leader's crown.
GUILD_FIRST_PORTRAIT, GUILD_SECOND_PORTRAIT = (340, 248, 362, 268), (340, 338, 362, 358)
ASK_TO_JOIN, GUILD_LIST_CLOSE = (851, 272), (912, 164)
GUILD_REQUEST_ACCEPT, GUILD_REQUEST_DECLINE = (807, 228), (903, 228)


class Store:
    """The cluster's database, read and written beside the service as another program would."""

    def __init__(self, cluster):
        self.path = next(cluster.folder.glob("*.sqlite3"))

    def rows(self, query, *values):
        with contextlib.closing(sqlite3.connect(self.path, timeout=10)) as database:
            return database.execute(query, values).fetchall()

    def write(self, query, *values):
        with contextlib.closing(sqlite3.connect(self.path, timeout=10)) as database, database:
            database.execute(query, values)

    def await_rows(self, game, what, query, *values, test=bool):
        """The rows of the query once the test passes on them (True when it passes on none)."""

        def passes():
            found = self.rows(query, *values)
            return (found or True) if test(found) else None

        return game.await_(what, passes, 10)


def press(game, key, what, box=MIDDLE):
    """Presses a key that opens or closes a window, and waits for the screen to show it."""
    game.press_for(key, what, box)


def enter_new_account(scenario, cluster, name, character, display=None, *choices):
    game = scenario.start(name, display=display)
    online_register(game, name, f"secret-{name}")
    create_online_character(game, character, *choices)
    online_enter(game, cluster, character)
    return game


def mmo_social(scenario):
    """Two players on the local cluster use the windows that only its map servers answer: one finds the other by name
    and asks to be friends, the other accepts, both see the friend online, and the first removes it; a mail with gold
    goes from one to the other, who reads it beside a mail with herbs that the world sent, claims both and deletes
    one; the gold founds a guild, which the other finds and asks to join, is refused and asks again, and is let in,
    and the guild's members are listed each with the portrait of its own class. Every step is checked in what the
    database service stored."""
    cluster = Cluster(scenario)
    cara = enter_new_account(scenario, cluster, "cara", "Cara")
    second = scenario.add_display()
    dell = enter_new_account(scenario, cluster, "dell", "Dell", second, (SECOND_CLASS, "second-class"))
    store = Store(cluster)
    ids = dict(store.rows("SELECT character_name, id FROM characters"))
    classes = dict(store.rows("SELECT character_name, data_id FROM characters"))
    if classes["Cara"] == classes["Dell"]:
        raise Failure("both characters are of the same class")
    users = dict(store.rows("SELECT username, id FROM users"))

    # Friends: found by a part of the name, asked, accepted, listed as online on both sides, removed.
    press(cara, "t", "friends window")
    cara.shot("friends-empty")
    cara.click_for(*FRIEND_TABS["find"], "friend finder")
    cara.click(*FIND_NAME, wait=0.3)
    cara.type("Del")
    cara.point_and_click(*FIND)
    cara.await_control(*FIRST_ROW_ACTION, "Dell among the characters found")
    cara.shot("found-dell")
    cara.click_for(*FIRST_ROW_ACTION, "question before befriending")
    cara.shot("befriend-question")
    cara.click_for(*YES, "friends window after the question")
    cara.shot("friend-requested")
    store.await_rows(cara, "stored friend request", "SELECT 1 FROM friends WHERE character_id1 = ? AND "
                     "character_id2 = ? AND state = 1", ids["Cara"], ids["Dell"])
    press(dell, "t", "friends window")
    dell.click_for(*FRIEND_TABS["requests"], "friend requests")
    dell.await_control(*FIRST_REQUEST_ACCEPT, "Cara's friend request")
    dell.shot("friend-request")
    dell.click_for(*FIRST_REQUEST_ACCEPT, "requests without Cara's")
    dell.shot("friend-request-accepted")
    store.await_rows(dell, "stored friendship", "SELECT character_id1 FROM friends WHERE state = 0",
                     test=lambda found: len(found) == 2)
    dell.click_for(*FRIEND_TABS["friends"], "friends")
    dell.await_control(*FIRST_FRIEND_REMOVE, "Cara among the friends")
    dell.shot("friend-cara")
    cara.click_for(*FRIEND_TABS["friends"], "friends")
    cara.await_control(*FIRST_FRIEND_REMOVE, "Dell among the friends")
    cara.shot("friend-dell")
    cara.click_for(*FIRST_FRIEND_REMOVE, "question before removing")
    cara.click_for(*YES, "friends window after the question")
    cara.shot("friend-removed")
    store.await_rows(cara, "friendship gone", "SELECT COUNT(*) FROM friends", test=lambda found: found[0][0] == 0)
    press(cara, "t", "world without the friends window")
    press(dell, "t", "world without the friends window")

    # Mail: Dell sends half of his starting gold; the world sends Cara herbs; she reads, claims and deletes.
    press(dell, "F5", "mailbox")
    dell.click_for(*MAIL_WRITE, "form for a mail")
    dell.click(*MAIL_TO, wait=0.3)
    dell.type("Cara")
    dell.click(*MAIL_TITLE, wait=0.3)
    dell.type("For the guild")
    dell.click(*MAIL_TEXT, wait=0.3)
    dell.type("Found us a guild with this.")
    dell.click(*MAIL_GOLD, wait=0.3)
    dell.xdotool("key", "--window", dell.window, "End")
    time.sleep(0.1)
    dell.xdotool("key", "--window", dell.window, "BackSpace")
    time.sleep(0.2)
    dell.type("50")
    dell.shot("mail-written")
    before = dell.point_and_click(*MAIL_SEND)
    [(gold_mail,)] = store.await_rows(dell, "stored mail", "SELECT id FROM mail WHERE sender_name = 'Dell' AND "
                                      "receiver_id = ? AND gold = 50 AND title = 'For the guild'", users["cara"])
    dell.await_screen("word that the mail was sent", before)
    dell.shot("mail-sent")
    dell.click_for(*OKAY, "mailbox after the word")
    press(dell, "F5", "world without the mailbox")
    herbs = f"{data_id('herb')}:3:1:0.00:0:0.00:0:0:;"
    store.write("INSERT INTO mail (id, event_id, sender_id, sender_name, receiver_id, title, content, gold, cash, "
                "currencies, items, sent_timestamp) VALUES ('herbs-from-the-keeper', '', '', 'The keeper', ?, "
                "'Herbs for you', 'From the pond.', 0, 0, '', ?, ?)", users["cara"], herbs, int(time.time()) - 60)
    press(cara, "F5", "mailbox")
    # The newest mail is open at once, and so read.
    cara.await_control(*MAIL_CLAIM, "gold mail open")
    cara.await_control(*SECOND_MAIL, "herbs mail listed")
    cara.shot("mailbox")
    store.await_rows(cara, "gold mail read", "SELECT 1 FROM mail WHERE id = ? AND is_read = 1", gold_mail)
    cara.click_for(*MAIL_CLAIM, "word that the gold was claimed")
    cara.shot("gold-claimed")
    cara.click_for(*OKAY, "mailbox after the word")
    store.await_rows(cara, "gold mail claimed", "SELECT 1 FROM mail WHERE id = ? AND is_claim = 1", gold_mail)
    cara.click_for(*SECOND_MAIL, "herbs mail open", MAIL_READING)
    cara.await_control(*MAIL_CLAIM, "herbs mail's claim")
    cara.shot("herbs-mail")
    cara.click_for(*MAIL_CLAIM, "word that the herbs were claimed")
    cara.click_for(*OKAY, "mailbox after the word")
    cara.shot("herbs-claimed")
    cara.click_for(*MAIL_DELETE, "word that the mail was deleted")
    cara.shot("herbs-deleted")
    cara.click_for(*OKAY, "mailbox after the word")
    cara.shot("mailbox-after")
    store.await_rows(cara, "herbs claimed and deleted", "SELECT 1 FROM mail WHERE id = 'herbs-from-the-keeper' "
                     "AND is_read = 1 AND is_claim = 1 AND is_delete = 1")
    press(cara, "F5", "world without the mailbox")
    press(cara, "i", "inventory")
    cara.shot("inventory-with-herbs")
    press(cara, "i", "world without the inventory")

    # Guild: the claimed gold founds one; Dell finds it, asks, is refused, asks again and is let in.
    press(cara, "g", "guild window")
    cara.click_for(*FOUND_GUILD, "form for a guild")
    cara.shot("found-a-guild")
    cara.type("Lanterns")
    before = cara.point_and_click(*FOUND)
    [(guild,)] = store.await_rows(cara, "stored guild", "SELECT id FROM guilds WHERE guild_name = 'Lanterns' AND "
                                  "leader_id = ?", ids["Cara"])
    cara.await_screen("guild founded", before)
    cara.shot("guild-founded")
    press(dell, "g", "guild window")
    dell.click_for(*FIND_GUILD, "list of guilds")
    dell.await_control(*ASK_TO_JOIN, "Lanterns among the guilds")
    dell.shot("guilds")
    dell.click_for(*ASK_TO_JOIN, "question before asking")
    dell.click_for(*YES, "list of guilds after the question")
    dell.shot("asked-to-join")
    asked = "SELECT 1 FROM guild_requests WHERE guild_id = ? AND requester_id = ?"
    store.await_rows(dell, "stored guild request", asked, guild, ids["Dell"])
    cara.click_for(*GUILD_REQUESTS_TAB, "guild's requests")
    cara.await_control(*GUILD_REQUEST_DECLINE, "Dell's request to join")
    cara.shot("guild-request")
    cara.click_for(*GUILD_REQUEST_DECLINE, "requests without Dell's")
    cara.shot("guild-request-declined")
    store.await_rows(cara, "guild request refused", asked, guild, ids["Dell"], test=lambda found: not found)
    dell.click_for(*ASK_TO_JOIN, "question before asking again")
    dell.click_for(*YES, "list of guilds after the question")
    dell.shot("asked-again")
    store.await_rows(dell, "guild request again", asked, guild, ids["Dell"])
    cara.click_for(*GUILD_TAB, "guild's own page")
    cara.click_for(*GUILD_REQUESTS_TAB, "guild's requests")
    cara.await_control(*GUILD_REQUEST_ACCEPT, "Dell's second request to join")
    cara.shot("guild-request-again")
    cara.click_for(*GUILD_REQUEST_ACCEPT, "requests without Dell's")
    cara.shot("guild-request-accepted")
    store.await_rows(cara, "Dell in the guild", "SELECT 1 FROM characters WHERE id = ? AND guild_id = ?",
                     ids["Dell"], guild)
    dell.click_for(*GUILD_LIST_CLOSE, "guild window without the list")
    dell.shot("in-the-guild")
    # Each member's row shows the portrait and name of its class: a warrior's and a ranger's are far apart.
    for game in (cara, dell):
        game.click_for(*GUILD_MEMBERS_TAB, "guild's members")
        members = await_picture(game, "guild-members", lambda picture: box_difference(
            picture, GUILD_FIRST_PORTRAIT, GUILD_SECOND_PORTRAIT) >= 20)
        if not members:
            raise Failure(f"{game.name}'s guild window shows the two members of different classes with one portrait")
    # The messages that came on the screen were the server's answers, not failures of the game.
    for game in (cara, dell):
        expect_quiet(game)
        if "not registered" in game.log_text():
            raise Failure(f"{game.name} could not send a request")
    cara.quit()
    dell.quit()


def map_server_of(cluster, map_id):
    """The process of the server that the map-spawn server started last for the map."""
    started = re.findall(rf'Started the server of map "{map_id}" on port \d+ \(process (\d+)\)', cluster.text())
    if not started:
        raise Failure(f"the cluster started no server of {map_id}")
    return int(started[-1])


# The first two lines of the chat, where they start: left, top, right and bottom; and the colours of a whisper and of a
# line of the system.
CHAT_LINES = ((16, 586, 240, 602), (16, 607, 240, 624))
# The chat, with its input below it when it is open.
CHAT = (0, 540, 480, 720)
WHISPER_GREEN = lambda r, g, b: g > 150 and r < 200 and b < 150 and g > r + 20
SYSTEM_ORANGE = lambda r, g, b: r > 190 and 100 < g < 200 and b < 90


def chat_lines_of_colour(picture, *colours):
    """Whether the chat's first lines are written in the given colours, one a line, each with a hundred pixels or more."""
    width, channels, rows = read_png(picture)

    def written_in(box, colour):
        left, top, right, bottom = box
        return sum(colour(*rows[y][x * channels : x * channels + 3]) for y in range(top, bottom)
                   for x in range(left, right)) >= 100

    return all(written_in(box, colour) for box, colour in zip(CHAT_LINES, colours))


# Where the characters' screen shows the chosen one's red tunic.
CHOSEN_CHARACTER = (700, 180, 900, 330)


def red_in(grab, box):
    """How many points of a grab of the screen in the box are of a strong red."""
    left, top, right, bottom = box
    found = 0
    for y in range(top, bottom, 2):
        row = y * WIDTH * 4
        for x in range(left, right, 2):
            blue, green, red = grab[row + x * 4 : row + x * 4 + 3]
            found += red > 150 and red > 2 * green and red > 2 * blue
    return found


def chat_is_clear(picture):
    """Whether the chat's first lines hold nothing written as a whisper or as a line of the system."""
    width, channels, rows = read_png(picture)
    return not any(sum(colour(*rows[y][x * channels : x * channels + 3]) for y in range(top, bottom)
                       for x in range(left, right)) >= 100
                   for left, top, right, bottom in CHAT_LINES for colour in (WHISPER_GREEN, SYSTEM_ORANGE))


def mmo_faults(scenario):
    """The map server under a player is killed: within two seconds the player is told that the connection is lost,
    is taken back through the central server to the account's characters without logging in again, and enters again
    with one click once the map is served again, where the character was. There a whisper to a name that nobody plays
    is answered by the system; the player logs out, and another account in the same window is shown none of those
    lines. Then that account logs in on another window, and the first window is told why it was put out."""
    cluster = Cluster(scenario)
    first = enter_new_account(scenario, cluster, "cora", "Cora")
    before = first.shot("in-the-world")
    lost = "the connection is lost"
    process = map_server_of(cluster, "vale")
    os.kill(process, signal.SIGKILL)
    killed = time.monotonic()
    while lost not in first.log_text() and time.monotonic() < killed + 10:
        time.sleep(0.05)
    told = time.monotonic() - killed
    first.shot("told")
    print(f"the player was told {told:.1f} s after its map server was killed")
    if told > 2:
        raise Failure(f"the player was told only {told:.1f} s after its map server was killed")
    # The map-spawn server starts the map again; meanwhile the player is back at the account's characters.
    first.await_("the map served again", lambda: map_server_of(cluster, "vale") != process, 30)
    first.await_("the map registered again",
                 lambda: cluster.text().count("MapServer registered for") >= 3, 30)
    first.settled("characters-again")
    first.click_for(*OKAY, "characters without the word of the lost connection")
    back = online_enter(first, cluster, "Cora")
    change = difference(before, back)
    print(f"back in the world the picture differs from before the kill by {change:.1f}")
    if change > 25:
        raise Failure("the character came back somewhere else than it stood")

    # A whisper to a name that nobody plays: the chat says so under the whisper.
    press(first, "Return", "chat's input", CHAT)
    first.type("/w Nobody are you there")
    # A frame between the last letter and the key that sends them, as a hand would leave.
    time.sleep(0.5)
    first.xdotool("key", "--window", first.window, "Return")
    told_nobody = await_picture(first, "whisper-to-nobody",
                                lambda picture: chat_lines_of_colour(picture, WHISPER_GREEN, SYSTEM_ORANGE))
    if not told_nobody:
        raise Failure("the chat does not show the whisper and, under it, a line of the system")

    # Out of the world and of the account; another account in the same window sees none of what the first saw.
    first.click_for(*HOME_BUTTON, "question before leaving the world")
    before = first.point_and_click(*LEAVE_YES)
    first.await_screen("characters of the account", before, None, SCREEN_ANSWERED)
    # The chosen character stands beside the list until the account is logged out.
    first.await_("the chosen character beside the list", lambda: red_in(first.grab(), CHOSEN_CHARACTER) > 400, 15)
    first.click(*CHARACTERS_BACK, wait=0.5)
    first.await_("login form", lambda: red_in(first.grab(), CHOSEN_CHARACTER) < 40, 15)
    first.settled("logged-out")
    register_from_login(first, "eryn", "secret-eryn")
    create_online_character(first, "Eryn")
    online_enter(first, cluster, "Eryn")
    # Time for any line that the new account would be shown to come.
    time.sleep(2)
    fresh = first.shot("another-account")
    if not chat_is_clear(fresh):
        raise Failure("another account in the same window is shown the chat lines of the first")

    # The same account on another window puts the first player out, who is told why.
    second = scenario.add_display()
    other = scenario.start("eryn-again", display=second)
    online_login(other, "eryn", "secret-eryn")
    first.await_("word of the second login", lambda: "UI_ERROR_ACCOUNT_LOGGED_IN_BY_OTHER" in first.log_text(),
                 15)
    # The reason must still be what the screen says, not the central server's refusal of the old token after it:
    # this sits out the seconds in which that refusal would come.
    time.sleep(4)
    first.shot("logged-in-by-other")
    expect_quiet(first)
    expect_quiet(other)


def fill(game, field, text):
    """Types the text into a field of the screen in place of what it held: a second click selects all of it."""
    game.xdotool("mousemove", "--window", game.window, str(field[0]), str(field[1]))
    game.xdotool("click", "--repeat", "2", "--delay", "80", "1")
    time.sleep(0.3)
    game.type(text)


def leave_to_characters(game, characters):
    """Leaves the world from the menu and waits for the account's characters; returns when it asked to leave."""
    game.click_for(*HOME_BUTTON, "question before leaving the world")
    game.point_and_click(*LEAVE_YES)
    left = time.monotonic()
    while screen_difference(characters, game.grab()) > CHANGED:
        if time.monotonic() > left + 20:
            raise Failure(f"no characters of the account 20 s after leaving the world; see {game.shot('left').name}")
        time.sleep(0.05)
    return left


def mmo_return(scenario):
    """Five wrong passwords for an account of the local cluster, then its right one, from one window: the game says
    for how long to wait and never that the password is wrong; a new account made in that window logs in at once; its
    character leaves the world and, entered again at once, is in play within two seconds of the click. Entered again
    while its map server is held still, the screen shows that it waits until the map lets the character go."""
    cluster = Cluster(scenario)
    game = scenario.start("guesses")
    online_register(game, "gale", "secret-gale")
    seen = {"characters": game.shot("characters-of-gale")}
    before = game.point_and_click(*CHARACTERS_BACK, None)
    game.await_screen("login form after logging out", before, None, SCREEN_ANSWERED)
    seen["login"] = game.shot("login")
    failed = re.compile(r'A login as "gale" from \S+ failed')
    # The login form keeps the name of the account that logged out.
    for attempt in range(5):
        fill(game, LOGIN_PASSWORD, f"guess-{attempt}")
        failures = len(failed.findall(cluster.text()))
        before = game.point_and_click(*LOG_IN)
        game.await_(f"wrong password {attempt + 1} on the central server",
                    lambda: len(failed.findall(cluster.text())) > failures, 20)
        game.await_screen("word of the wrong password", before)
        game.shot(f"wrong-{attempt + 1}")
        game.click_for(*OKAY, "login form after the word")

    # The right one: told to wait, and not checked.
    fill(game, LOGIN_PASSWORD, "secret-gale")
    refused = cluster.text().count("refused unheard")
    before = game.point_and_click(*LOG_IN)
    game.await_("the owner's login refused for its wait", lambda: cluster.text().count("refused unheard") > refused, 20)
    game.await_screen("word of the wait", before)
    told = game.shot("told-to-wait")
    if difference(told, seen["login"]) < CHANGED:
        raise Failure("the game shows no word after the login refused for its wait")
    if len(failed.findall(cluster.text())) != 5:
        raise Failure("the login refused for its wait was taken for a wrong password")
    game.click_for(*OKAY, "login form after the word of the wait")

    # A new account in the same window logs in at once.
    register_from_login(game, "hale", "secret-hale")
    create_online_character(game, "Hale")
    characters = game.at_rest()
    arrived = online_enter(game, cluster, "Hale")

    # Out of the world to the account's characters, and straight back in: the click comes as soon as they show, well
    # within the moment that the map keeps a character after its player.
    left = leave_to_characters(game, characters)
    entered = functools.partial(entries_of, cluster, "Hale")
    entries = entered()
    game.click(*ENTER_WORLD, wait=0)
    clicked = time.monotonic()
    print(f"the characters showed {clicked - left:.2f} s after leaving the world")
    game.await_("entry right after leaving", lambda: entered() > entries, 20)
    took = time.monotonic() - clicked
    print(f"in play again {took:.2f} s after the click")
    back = game.in_world("back-in-the-world")
    if took > 2:
        raise Failure(f"entering right after leaving took {took:.1f} s")
    if difference(arrived, back) > 25:
        raise Failure("the character came back somewhere else than it left")

    # Once more with its map server held still for a few moments from the click, as one slow to save would be: the
    # screen says that the server is awaited, with a second click meanwhile, and the character comes into play as
    # soon as the map lets it go.
    left = leave_to_characters(game, characters)
    asked, entries = cluster.text().count(LINGER_ENDED), entered()
    held = map_server_of(cluster, "vale")
    os.kill(held, signal.SIGSTOP)
    try:
        game.click(*ENTER_WORLD, wait=0)
        clicked = time.monotonic()
        time.sleep(0.2)
        game.click(*ENTER_WORLD, wait=0)
        try:
            game.await_("word that the server is awaited",
                        lambda: screen_change(characters, game.grab(), AWAITING_SERVER) >= 0.5, MAP_HELD_SECONDS)
        finally:
            waiting = game.shot("awaiting-the-map")
        game.await_("the map asked to let the character go", lambda: cluster.text().count(LINGER_ENDED) > asked, 5)
        time.sleep(max(0.0, clicked + MAP_HELD_SECONDS - time.monotonic()))
        still = game.grab()
    finally:
        os.kill(held, signal.SIGCONT)
    if screen_change(characters, still, AWAITING_SERVER) < 0.5:
        raise Failure(f"the word that the server is awaited went before the map let the character go; see "
                      f"{waiting.name}")
    shaded = brightness(still, DUSK_GLOW) / brightness(characters, DUSK_GLOW)
    print(f"while the server is awaited the glow of the dusk behind shows {shaded:.0%} as bright as before")
    if shaded > 0.8:
        raise Failure(f"nothing dims the screen while the server is awaited; see {waiting.name}")
    dimmed = brightness(still, ENTER_WORLD_BUTTON) / brightness(characters, ENTER_WORLD_BUTTON)
    print(f"while the server is awaited the button to enter the world shows {dimmed:.0%} as bright as before")
    if dimmed > 0.7:
        raise Failure(f"the button to enter the world looks as ready as ever while the server is awaited; see "
                      f"{waiting.name}")
    game.await_("entry once the map goes on", lambda: entered() > entries, 20)
    back = game.in_world("back-after-the-wait")
    if entered() != entries + 1:
        raise Failure("the character entered more than once")
    if difference(arrived, back) > 25:
        raise Failure("after the wait the character came back somewhere else than it left")
    expect_quiet(game)


# What the central server logs as it asks a map server to let a character go that its player chose again.
LINGER_ENDED = "to put it out (UI_ERROR_ALREADY_SELECT_CHARACTER:"
# How long the map server is held still after the click: beyond the first look of the waiting screen, half a second
# later, and short of the three seconds in which the central server would take it for gone.
MAP_HELD_SECONDS = 2
# The left of the word "Waiting for the server…" in the middle of the screen, where the characters' screen shows
# the sky.
AWAITING_SERVER = (490, 345, 625, 375)
# The glow of the dusk over the hills behind the characters' screen, away from the word and the hero.
DUSK_GLOW = (560, 430, 690, 470)
# The button that enters the world with the chosen character.
ENTER_WORLD_BUTTON = (620, 640, 832, 667)


def brightness(grab, box):
    """The mean of the colour channels of a grab of the screen in the box."""
    left, top, right, bottom = box
    total, count = 0, 0
    for y in range(top, bottom, 2):
        for x in range(left, right, 4):
            total += sum(grab[(y * WIDTH + x) * 4 : (y * WIDTH + x) * 4 + 3])
            count += 3
    return total / count


# The party window and what leads there, in a window of 1280 by 720.
SECOND_CLASS = (215, 215)
FIRST_FRIEND_INVITE = (745, 258)
FOUND_PARTY = (640, 226)
FOUND_PARTY_CONFIRM = (591, 439)
JOIN_PARTY = (590, 420)
# The middle of the portraits of the party window's first two rows, below the leader's crown.
PARTY_FIRST_PORTRAIT, PARTY_SECOND_PORTRAIT = (446, 248, 470, 270), (446, 338, 470, 360)
# A place in the party window's second row, beside the portrait.
PARTY_SECOND_MEMBER = (560, 349)


def box_difference(picture, first, second):
    """The mean change of a colour channel between two boxes of one picture, of the first box's size."""
    width, channels, rows = read_png(picture)
    left, top, right, bottom = first
    other_left, other_top = second[:2]
    total, count = 0, 0
    for y in range(0, bottom - top, 2):
        for x in range(0, right - left, 2):
            here, there = rows[top + y], rows[other_top + y]
            for c in range(3):
                total += abs(here[(left + x) * channels + c] - there[(other_left + x) * channels + c])
                count += 1
    return total / count


def mmo_party(scenario):
    """Two players of different classes on the local cluster befriend each other and make a party: the party window
    shows each member with the portrait and name of its own class."""
    cluster = Cluster(scenario)
    ella = enter_new_account(scenario, cluster, "ella", "Ella")
    second = scenario.add_display()
    finn = scenario.start("finn", display=second)
    online_register(finn, "finn", "secret-finn")
    create_online_character(finn, "Finn", (SECOND_CLASS, "second-class"))
    online_enter(finn, cluster, "Finn")
    store = Store(cluster)
    classes = dict(store.rows("SELECT character_name, data_id FROM characters"))
    print(f"the classes of the two characters: {classes}")
    if classes["Ella"] == classes["Finn"]:
        raise Failure("both characters are of the same class")

    # Friends first, for the friend list's invitation.
    press(ella, "t", "friends window")
    ella.click_for(*FRIEND_TABS["find"], "friend finder")
    ella.click(*FIND_NAME, wait=0.3)
    ella.type("Fin")
    ella.point_and_click(*FIND)
    ella.await_control(*FIRST_ROW_ACTION, "Finn among the characters found")
    ella.click_for(*FIRST_ROW_ACTION, "question before befriending")
    ella.click_for(*YES, "friends window after the question")
    store.await_rows(ella, "stored friend request", "SELECT 1 FROM friends WHERE state = 1")
    press(finn, "t", "friends window")
    finn.click_for(*FRIEND_TABS["requests"], "friend requests")
    finn.await_control(*FIRST_REQUEST_ACCEPT, "Ella's friend request")
    finn.click_for(*FIRST_REQUEST_ACCEPT, "requests without Ella's")
    store.await_rows(finn, "stored friendship", "SELECT character_id1 FROM friends WHERE state = 0",
                     test=lambda found: len(found) == 2)
    press(finn, "t", "world without the friends window")

    # Ella founds a party and invites Finn from her friend list; he joins.
    press(ella, "t", "world without the friends window")
    press(ella, "p", "party window")
    ella.shot("no-party")
    ella.click_for(*FOUND_PARTY, "form for a party")
    ella.shot("found-party")
    before = ella.point_and_click(*FOUND_PARTY_CONFIRM)
    store.await_rows(ella, "stored party of one", "SELECT 1 FROM characters WHERE character_name = 'Ella' AND "
                     "party_id > 0")
    ella.await_screen("party of one", before)
    ella.shot("party-of-one")
    press(ella, "p", "world without the party window")
    press(ella, "t", "friends window")
    ella.click_for(*FRIEND_TABS["friends"], "friends")
    ella.await_control(*FIRST_FRIEND_INVITE, "Finn among the friends")
    ella.shot("friends")
    uninvited = finn.at_rest(MIDDLE)
    ella.click(*FIRST_FRIEND_INVITE, wait=0)
    finn.await_screen("invitation to Ella's party", uninvited)
    press(ella, "t", "world without the friends window")
    finn.shot("invited")
    # Ella waits with the party window open: the word that Finn has joined shows beside it, not on its buttons.
    press(ella, "p", "party window")
    waiting = ella.at_rest(MESSAGES)
    before = finn.point_and_click(*JOIN_PARTY)
    ella.await_screen("word that Finn has joined", waiting, MESSAGES, least=0.01)
    ella.shot("party-notice")
    store.await_rows(finn, "stored party of two", "SELECT COUNT(*) FROM characters WHERE party_id > 0",
                     test=lambda found: found[0][0] == 2)
    finn.await_screen("world without the invitation", before)
    ella.await_control(*PARTY_SECOND_MEMBER, "Finn in the party window")
    party = ella.shot("party-of-two")
    press(finn, "p", "party window")
    finn.await_control(*PARTY_SECOND_MEMBER, "Ella in the party window")
    finn.shot("party-of-two")
    # Each row's portrait is its member's class: a warrior's and a ranger's are far apart.
    apart = box_difference(party, PARTY_FIRST_PORTRAIT, PARTY_SECOND_PORTRAIT)
    print(f"the two members' portraits differ by {apart:.1f}")
    if apart < 20:
        raise Failure("the party window shows the two members of different classes with one portrait")
    expect_quiet(ella)
    expect_quiet(finn)


# Pia in the square as the hero arrives, and the first two choices of her greeting.
PIA = (150, 320)
# Where she stands once the hero has walked up to her.
PIA_AT_HER_STALL = (392, 365)
PIA_WARES, PIA_STRONGBOX = (258, 367), (258, 407)
# The first choice of her strongbox's page, which opens it.
OPEN_STRONGBOX = (258, 407)
# Where a conversation opens, at the left.
NPC_DIALOG = (8, 100, 508, 620)
# The storage window at the left and the bag at the right: left, top, right and bottom.
STORAGE_BOX = (8, 92, 508, 628)
BAG_BOX = (524, 82, 1084, 638)
# The first slot of each, and the bag's button that stores what is chosen in it.
STORAGE_FIRST_SLOT, BAG_FIRST_SLOT = (58, 180), (574, 172)
STORE = (989, 529)
# The storage window's item, which shows once an item in it is chosen.
STORAGE_DETAIL = (282, 152, 490, 300)
# Where the game's messages show, under the menu buttons at the right.
MESSAGES = (1090, 420, 1268, 558)


def windows(scenario):
    """At a strongbox the bag opens beside the storage window and both are used: a potion goes from the one into the
    other and is chosen there. What is bought is told beside the open bag, not on it."""
    game = scenario.start("first")
    create_character(game, "Sela")
    enter_world(game)
    game.click(*PIA, wait=6)
    game.click_for(*PIA_STRONGBOX, "Pia's strongbox", box=NPC_DIALOG)
    storage = game.click_for(*OPEN_STRONGBOX, "storage window", box=STORAGE_BOX)
    beside = game.press_for("i", "bag beside the storage", box=BAG_BOX)
    covered = screen_change(storage, beside, STORAGE_BOX)
    print(f"opening the bag changed {covered:.1%} of the storage window")
    if covered > ANSWERED:
        raise Failure("the bag opened over the storage window")
    game.shot("storage-beside-bag")
    game.click_for(*BAG_FIRST_SLOT, "the potions chosen in the bag", box=BAG_BOX)
    game.click_for(*STORE, "how many to store")
    game.click_for(*CONFIRM_AMOUNT, "the potions in the storage", box=STORAGE_BOX)
    game.click_for(*STORAGE_FIRST_SLOT, "the stored potions chosen", box=STORAGE_DETAIL)
    game.shot("stored-and-chosen")
    stored = await_save(game, "the potions stored", lambda record: amount_of(record, "health-potion") == 0)
    game.xdotool("key", "Escape")
    time.sleep(0.5)
    game.xdotool("key", "Escape")
    time.sleep(1)
    game.shot("closed")

    # Pia sells a potion, and the bag is opened at once, while the word of it shows. Wren stands as near as she does
    # where the hero stopped to talk, so the hero goes to her by a click rather than to whoever is nearest.
    game.click_for(*PIA_AT_HER_STALL, "Pia's greeting", box=NPC_DIALOG)
    game.click_for(*PIA_WARES, "Pia's wares", box=NPC_DIALOG)
    game.click(*SHOP_FIRST_ITEM, wait=1.5)
    game.click(*BUY, wait=1.5)
    quiet = game.at_rest(MESSAGES)
    game.click(*CONFIRM_AMOUNT, wait=0)
    told = game.await_screen("word of the potion bought", quiet, MESSAGES, least=0.01)
    game.xdotool("key", "i")
    opened = game.await_screen("bag beside the word", told, BAG_BOX)
    game.shot("obtained-beside-bag")
    if screen_change(told, opened, MESSAGES) > 0.5:
        raise Failure("the bag opened over the word of what was bought")
    bought = await_save(game, "the potion bought", lambda record: amount_of(record, "health-potion") == 1)
    if bought["gold"] != stored["gold"] - 12:
        raise Failure(f"the potion cost {stored['gold'] - bought['gold']} gold, not 12")
    expect_quiet(game)


SCENARIOS = {
    "windows": windows,
    "camera-trees": camera_among_trees,
    "village-lanes": village_lanes,
    "mmo-party": mmo_party,
    "mmo-faults": mmo_faults,
    "mmo-return": mmo_return,
    "keep": keep,
    "keep-online": keep_online,
    "menu": menu,
    "camera": camera_limits(),
    "camera-shooter": camera_limits("--content", "variants/shooter"),
    "camera-2d": camera_limits("--content", "variants/2d"),
    "lan": lan,
    "play-through": play_through,
    "village": village,
    "mmo": mmo,
    "mmo-social": mmo_social,
    "shooter": variant("--content", "variants/shooter"),
    "touch": variant("--mobile"),
    "2d": variant("--content", "variants/2d"),
}


def main():
    orvane, screenshots, name = sys.argv[1:4]
    scenario = Scenario(orvane, screenshots, name)
    try:
        scenario.run(SCENARIOS[name])
    except Failure as failure:
        print(f"FAILED {name}: {failure}", file=sys.stderr)
        print(f"Pictures: {scenario.shots}", file=sys.stderr)
        return 1
    print(f"Pictures: {scenario.shots}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
