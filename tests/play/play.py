#!/usr/bin/env python3
"""Plays the real game in a virtual display, with mouse and key events sent from outside.

play.py ORVANE SCREENSHOTS SCENARIO: each scenario starts its own display and games, leaves its pictures in
SCREENSHOTS/SCENARIO, and stops everything that it started. LAN searches go to loopback only."""

import os
import re
import signal
import struct
import subprocess
import sys
import tempfile
import time
import zlib
from pathlib import Path

WIDTH, HEIGHT = 1280, 720
LOOPBACK = "127.0.0.1"


class Failure(Exception):
    pass


def read_png(path):
    """The pixels of an 8-bit RGB or RGBA picture without interlacing, as rows of bytes."""
    data = path.read_bytes()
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


def colour_at(picture, x, y):
    width, channels, rows = read_png(picture)
    return tuple(rows[y][x * channels : x * channels + 3])


class Display:
    """A virtual screen of its own, on a free number."""

    def __init__(self):
        reading, writing = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(writing), "-screen", "0", f"{WIDTH}x{HEIGHT}x24", "-nolisten", "tcp"],
            pass_fds=[writing],
            stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL,
        )
        os.close(writing)
        with os.fdopen(reading) as number:
            self.name = ":" + number.readline().strip()
        if self.name == ":":
            raise Failure("Xvfb did not start")

    def stop(self):
        self.process.terminate()
        self.process.wait(10)


class Game:
    """One orvane window, with its own saves and log."""

    def __init__(self, scenario, display, name, data, *options):
        self.scenario, self.display, self.name, self.data = scenario, display, name, data
        self.shots = scenario.shots
        # Beside the pictures, to be read when a test fails.
        self.log = open(scenario.shots / f"{name}.log", "w")
        self.shot_count = 0
        self.environment = dict(os.environ, DISPLAY=display.name)
        command = [scenario.orvane, "--data-dir", str(data), "--screenshots", str(scenario.folder / name),
                   "--discovery-address", LOOPBACK, "--size", f"{WIDTH}x{HEIGHT}", *options]
        self.process = subprocess.Popen(command, stdout=self.log, stderr=subprocess.STDOUT, env=self.environment)
        self.window = self.await_("the window", self.find_window, 30)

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

    def type(self, text):
        self.xdotool("type", "--delay", "60", text)

    def hold(self, key, seconds):
        self.xdotool("keydown", key)
        time.sleep(seconds)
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
        self.await_(f"picture {made.name}", lambda: made.exists() and made.stat().st_size > 0, 10)
        # The game may still be writing it.
        size = -1
        while size != made.stat().st_size:
            size = made.stat().st_size
            time.sleep(0.3)
        named = self.shots / f"{self.name}-{self.shot_count:02d}-{title}.png"
        made.replace(named)
        return named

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
NEW_CHARACTER = (310, 627)
NAME_FIELD = (678, 608)
CREATE = (755, 653)
FIRST_CHARACTER = (215, 148)
ENTER_WORLD = (725, 653)


def await_home(game):
    game.await_("home screen", lambda: "GameInstance - LoadedGameData" in game.log_text(), 30)
    time.sleep(2)
    return game.shot("home")


def create_character(game, name, *route):
    """Goes from the home screen by the given clicks (Single Player unless given) to a new character."""
    await_home(game)
    for place in route or [SINGLE_PLAYER]:
        game.click(*place, wait=2)
    game.shot("characters")
    game.click(*NEW_CHARACTER, wait=3)
    game.shot("new-character")
    game.click(*NAME_FIELD, wait=0.5)
    game.type(name)
    game.click(*CREATE, wait=3)
    game.await_("save of the new character", lambda: game.saves(), 15)


def enter_world(game):
    game.click(*ENTER_WORLD, wait=0.5)
    game.await_("world", lambda: any(save.name.endswith("_world_vale.sav") for save in game.saves()), 30)
    time.sleep(4)
    return game.shot("village")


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


class Scenario:
    def __init__(self, orvane, screenshots, name):
        self.orvane, self.name = orvane, name
        self.shots = Path(screenshots) / name
        self.shots.mkdir(parents=True, exist_ok=True)
        for old in [*self.shots.glob("*.png"), *self.shots.glob("*.log")]:
            old.unlink()
        self.temporary = tempfile.TemporaryDirectory(prefix=f"orvane-play-{name}-")
        self.folder = Path(self.temporary.name)
        self.games, self.display = [], None

    def start(self, name, *options, data=None, display=None):
        game = Game(self, display or self.display, name, data or self.folder / f"{name}-data", *options)
        self.games.append(game)
        return game

    def run(self, body):
        self.display = Display()
        try:
            body(self)
        finally:
            for game in self.games:
                game.stop()
            self.display.stop()


def village(scenario):
    """A new character stands in the village and walks; the next start finds it where it was."""
    game = scenario.start("first")
    create_character(game, "Alda")
    arrived = enter_world(game)
    game.hold("w", 2)
    time.sleep(1)
    walked = game.shot("walked")
    print(f"walking changed the picture by {expect_moved(game, arrived, walked, 'walking'):.1f}")
    expect_quiet(game)
    game.quit()

    again = scenario.start("again", data=game.data)
    again.await_("home screen", lambda: "GameInstance - LoadedGameData" in again.log_text(), 30)
    time.sleep(2)
    again.click(*SINGLE_PLAYER, wait=2)
    again.shot("characters")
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
        time.sleep(2)
        walked = game.shot("walked")
        print(f"moving changed the picture by {expect_moved(game, arrived, walked, 'moving'):.1f}")
        if "variants/2d" in options:
            strike_at_a_slime(game)
        elif "--mobile" in options:
            strike_at_a_meadow_slime(game)
        else:
            # Whether the swing lands is not looked at: the village has nothing to strike.
            game.click(WIDTH // 2, HEIGHT // 2, wait=1.5)
        game.shot("attack")
        expect_quiet(game)
        game.quit()

    return body


def lan(scenario):
    """A host on one screen, and a guest on another that finds it on the LAN screen, joins and is seen."""
    host = scenario.start("host")
    create_character(host, "Hostia", MULTIPLAYER, HOST)
    enter_world(host)
    alone = host.shot("alone")
    time.sleep(2)
    still = difference(alone, host.shot("still-alone"), SPAWN)

    second = Display()
    try:
        guest = scenario.start("guest", display=second)
        await_home(guest)
        guest.click(*MULTIPLAYER, wait=1)
        guest.await_("host on the LAN screen", lambda: "Hostia" in guest.log_text() or found(guest), 15)
        guest.shot("found")
        guest.click(*FIRST_GAME_FOUND, wait=0.5)
        guest.click(*JOIN_SELECTED, wait=3)
        guest.shot("joined")
        guest.click(*NEW_CHARACTER, wait=3)
        guest.click(*NAME_FIELD, wait=0.5)
        guest.type("Guestia")
        guest.click(*CREATE, wait=3)
        guest.click(*ENTER_WORLD, wait=8)
        guest.shot("village")
        time.sleep(2)
        seen = difference(alone, host.shot("guest-arrived"), SPAWN)
        print(f"the guest's arrival changed the middle of the host's picture by {seen:.1f}, standing by {still:.1f}")
        if seen < 2 * still + 4:
            raise Failure("the host does not see the guest arrive beside it")
        expect_quiet(host)
        expect_quiet(guest)
        guest.quit()
    finally:
        scenario.games[-1].stop()
        second.stop()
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


def strike_at_a_meadow_slime(game):
    """The slimes of the Vale live in the meadow east of the village and do not fight back. Walked there with the stick,
    the hero takes the nearest for its target at a touch of the attack button, walks up to it and strikes until it
    falls and the experience bar begins to fill."""
    game.drag(TOUCH_STICK, (TOUCH_STICK[0] + 90, TOUCH_STICK[1]), 7)
    for attempt in range(6):
        # Held for a moment, as a thumb does.
        game.drag(TOUCH_ATTACK, TOUCH_ATTACK, 0.5)
        time.sleep(3.5)
        if has_experience(game.shot("fighting")):
            print(f"a slime fell after {attempt + 1} touches of the attack button")
            return
    raise Failure(f"{game.name}: no slime fell to 6 touches of the attack button")


SCENARIOS = {
    "lan": lan,
    "village": village,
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
