#!/usr/bin/python3
"""One Velorin per session, as a desktop user meets it: later starts hand their request to the
running program, which shows the window asked for with its find text typed; the find box and the
lists are read over AT-SPI and held against velorin-lookup's answer for the same text.

    SessionTest.py VELORIN_PROGRAM VELORIN_LOOKUP DICTIONARY_FOLDER

Runs on an X display with a window manager (scripts/on-xvfb) in a D-Bus session of its own.
Exits 77 (a skip for ctest) when a tool it needs is missing; scripts/setup installs them.
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
APPLICATION_ID = "org.example.velorin"
OBJECT_PATH = "/org/example/velorin"
INTERFACE = "org.freedesktop.Application"


def skip(why):
    print(f"SKIP: {why} (scripts/setup installs it)")
    sys.exit(77)


if os.environ.get("VELORIN_IN_DBUS_SESSION") != "1":
    for tool in ("dbus-run-session", "xdotool", "wmctrl", "xclip", "gdbus", "dbus-send"):
        if not shutil.which(tool):
            skip(f"{tool} is not installed")
    if not os.path.exists(BUS_LAUNCHER):
        skip("at-spi-bus-launcher is not installed")
    environment = dict(os.environ, VELORIN_IN_DBUS_SESSION="1")
    sys.exit(subprocess.call(["dbus-run-session", "--", sys.executable, *sys.argv], env=environment))

program, lookup, dictionary = sys.argv[1], sys.argv[2], sys.argv[3]
bus = subprocess.Popen([BUS_LAUNCHER, "--launch-immediately"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
time.sleep(0.5)
try:
    import gi
    gi.require_version("Atspi", "2.0")
    from gi.repository import GLib
    import pyatspi
except (ImportError, ValueError):
    skip("pyatspi is not installed")

failures = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what)
    if not condition:
        failures.append(what)
    return condition


def pump(seconds):
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        time.sleep(0.02)


def wait_until(find, seconds=20):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        found = find()
        if found:
            return found
        pump(0.1)
    return find()


def descendants(root, depth=0):
    if root is None or depth > 12:
        return
    yield root
    for i in range(root.childCount):
        yield from descendants(root.getChildAtIndex(i), depth + 1)


def velorin_applications():
    desktop = pyatspi.Registry.getDesktop(0)
    found = (desktop.getChildAtIndex(i) for i in range(desktop.childCount))
    return [application for application in found if application is not None and application.name.lower() == "velorin"]


def top_level(name):
    for application in velorin_applications():
        for i in range(application.childCount):
            window = application.getChildAtIndex(i)
            if window is not None and window.name == name:
                return window
    return None


def screen_windows(title):
    """The managed windows of that title, as the window manager lists them. wmctrl fails when a
    window it asks about is destroyed meanwhile; it is asked again until it answers."""
    for _ in range(50):
        listing = subprocess.run(["wmctrl", "-l"], capture_output=True, text=True)
        if listing.returncode == 0:
            break
        time.sleep(0.02)
    listing.check_returncode()
    listed = listing.stdout.splitlines()
    return [line for line in listed if line.split(None, 3)[3:] == [title]]


def active_window_title():
    return subprocess.run(["xdotool", "getactivewindow", "getwindowname"], capture_output=True, text=True).stdout.strip()


def window_state(window):
    """The find box's text, the two lists' items and the three result boxes, as AT-SPI tells them."""
    parts = list(descendants(window))
    text = lambda part: part.queryText().getText(0, -1)
    boxes = {part.name: text(part) for part in parts if part.getRole() == pyatspi.ROLE_TEXT}
    lists = [part for part in parts if part.getRole() == pyatspi.ROLE_LIST]
    items = {lst.name: [lst.getChildAtIndex(i).name for i in range(lst.childCount)] for lst in lists}
    return {"find": boxes.get("Qese"), "words": items.get("Qeseyê ke vejiyay"), "meanings": items.get("Manayi"),
            "headword": boxes.get("Qeseyo weçinaye"), "meaning": boxes.get("Mana"), "sample": boxes.get("Nımune")}


def expected_state(direction, find):
    answer = json.loads(subprocess.run([lookup, "--json", direction, find], cwd=dictionary, capture_output=True,
                                       text=True).stdout)
    return {"find": find, "words": answer["words"], "meanings": answer["meanings"], "headword": answer["headword"],
            "meaning": answer["meaning"], "sample": answer["sample"]}


def start(*arguments):
    """A later start: its exit status and what it wrote on standard error."""
    done = subprocess.run([program, *arguments], cwd=folder, env=environment, capture_output=True, text=True,
                          timeout=30)
    return done.returncode, done.stderr


def shows(caption, direction, find, what):
    """The window of that caption is on the screen and active, with the find text typed and the
    lists and boxes as velorin-lookup fills them."""
    window = wait_until(lambda: top_level(caption))
    if not check(window is not None, f"{what}: {caption} is shown"):
        return
    expected = expected_state(direction, find)
    state = wait_until(lambda: window_state(window) == expected and window_state(window))
    check(state == expected, f"{what}: {caption} shows {expected} ({window_state(window)})")
    check(wait_until(lambda: active_window_title() == caption, 5), f"{what}: {caption} is the active window")
    check(len(screen_windows(caption)) == 1, f"{what}: one {caption} on the screen")


def call(method, *arguments):
    done = subprocess.run(["gdbus", "call", "--session", "--dest", APPLICATION_ID, "--object-path", OBJECT_PATH,
                           "--method", f"{INTERFACE}.{method}", *arguments], capture_output=True, text=True)
    return done.returncode, done.stdout + done.stderr


folder = tempfile.mkdtemp(prefix="velorin-session-")
shutil.copy(os.path.join(dictionary, "Zozizaro.mdb"), folder)
runtime = os.path.join(folder, "runtime")
os.mkdir(runtime, 0o700)
environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", XDG_CONFIG_HOME=folder, XDG_RUNTIME_DIR=runtime)
environment.pop("DESKTOP_STARTUP_ID", None)
zazaki, turkish = "Velorin  -  Zazaki-Tırki", "Velorin - Tırki-Zazaki"
running = subprocess.Popen([program], cwd=folder, env=environment)
selection = None
try:
    check(wait_until(lambda: len(screen_windows("Velorin")) == 1), "the first start shows its launcher")

    # A second plain start brings the running launcher to the front and opens none of its own.
    status, errors = start()
    check(status == 0 and errors == "", f"a second start ends with status 0 and says nothing ({status}, {errors!r})")
    pump(1)
    check(len(screen_windows("Velorin")) == 1, f"one launcher on the screen ({screen_windows('Velorin')})")
    check(len(velorin_applications()) == 1, "one Velorin program")

    status, _ = start("--find", "de")
    check(status == 0, f"--find de hands over ({status})")
    shows(zazaki, "zazaki-turkish", "de", "--find de")
    status, _ = start()
    check(status == 0 and wait_until(lambda: active_window_title() == "Velorin", 5),
          f"a plain start brings the running launcher to the front ({status}, {active_window_title()!r})")

    status, _ = start("--window", "turkish-zazaki")
    check(status == 0, f"--window turkish-zazaki hands over ({status})")
    shows(turkish, "turkish-zazaki", "", "--window turkish-zazaki")

    # The primary selection, as a user leaves it by selecting in another program: its first line,
    # blanks trimmed.
    selection = subprocess.Popen(["xclip", "-selection", "primary", "-quiet"], stdin=subprocess.PIPE,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, text=True)
    selection.stdin.write("  ba  \nsecond line")
    selection.stdin.close()
    pump(0.5)
    status, _ = start("--find-selection", "--window", "turkish-zazaki")
    check(status == 0, f"--find-selection hands over ({status})")
    shows(turkish, "turkish-zazaki", "ba", "--find-selection with '  ba  ' selected")
    selection.terminate()
    selection.wait()
    selection = None
    pump(0.5)
    status, _ = start("--find-selection")
    check(status == 0, f"--find-selection with nothing selected hands over ({status})")
    shows(zazaki, "zazaki-turkish", "", "--find-selection with nothing selected")

    # Hostile calls get an error and change nothing.
    long_text = "a" * 201
    hostile = [
        ("an unknown action", ["ActivateAction", "delete-everything", "[]", "{}"]),
        ("a number for the find text", ["ActivateAction", "zazaki-turkish", "[<5>]", "{}"]),
        ("two parameters", ["ActivateAction", "zazaki-turkish", "[<'a'>, <'b'>]", "{}"]),
        ("a text of 201 characters", ["ActivateAction", "zazaki-turkish", f"[<'{long_text}'>]", "{}"]),
    ]
    for what, arguments in hostile:
        status, said = call(*arguments)
        check(status != 0 and "InvalidArgs" in said, f"{what} gets an InvalidArgs error ({said.strip()[:100]})")
    wrong = subprocess.run(["dbus-send", "--session", "--print-reply", f"--dest={APPLICATION_ID}", OBJECT_PATH,
                            f"{INTERFACE}.ActivateAction", "int32:5"], capture_output=True, text=True)
    check(wrong.returncode != 0 and "UnknownMethod" in wrong.stderr,
          f"a call of the wrong signature gets an error ({wrong.stderr.strip()[:100]})")
    status, said = call("ActivateAction", "zazaki-turkish", "[<'a'>]", "{'activation-token': <5>, 'x': <[1]>}")
    check(status == 0, f"platform data of other types is passed over ({said.strip()})")
    shows(zazaki, "zazaki-turkish", "a", "ActivateAction with a find text")
    status, said = call("ActivateAction", "zazaki-turkish", f"[<'{'a' * 200}'>]", "{}")
    check(status == 0, f"a text of 200 characters is taken ({said.strip()[:80]})")
    status, said = call("Open", "['file:///etc/passwd']", "{}")
    check(status == 0, f"Open answers, opening nothing ({said.strip()})")
    status, said = call("Activate", "{}")
    check(status == 0 and wait_until(lambda: active_window_title() == "Velorin", 5),
          "Activate brings the launcher to the front")
    check(running.poll() is None, "the running program lives through it all")

    # Two starts at once, with no Velorin running: the bus gives the name to one, the other hands
    # over to it.
    running.terminate()
    running.wait()
    wait_until(lambda: not screen_windows("Velorin"))
    pair = [subprocess.Popen([program], cwd=folder, env=environment) for _ in range(2)]
    wait_until(lambda: any(started.poll() is not None for started in pair))
    ended = [started for started in pair if started.poll() is not None]
    check(len(ended) == 1 and ended[0].returncode == 0, "of two starts at once, one hands over with status 0")
    pump(1)
    check(len(screen_windows("Velorin")) == 1, f"two starts at once show one launcher ({screen_windows('Velorin')})")
    running = next(started for started in pair if started.poll() is None)
finally:
    if selection is not None:
        selection.terminate()
    running.terminate()
    running.wait()
    bus.terminate()
    bus.wait()
    shutil.rmtree(folder, ignore_errors=True)

sys.exit(1 if failures else 0)
