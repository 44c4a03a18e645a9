#!/usr/bin/python3
"""The program as a screen reader meets it: over AT-SPI, as Orca asks, with the keyboard alone.

    AtSpiTest.py VELORIN_PROGRAM WRITE_SAMPLE_DICTIONARY

Runs on an X display (scripts/on-xvfb) in a D-Bus session of its own with the accessibility bus.
Exits 77 (a skip for ctest) when dbus-run-session, at-spi-bus-launcher, xdotool or pyatspi is
missing; scripts/setup installs them.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"


def skip(why):
    print(f"SKIP: {why} (scripts/setup installs it)")
    sys.exit(77)


if os.environ.get("VELORIN_IN_DBUS_SESSION") != "1":
    for tool in ("dbus-run-session", "xdotool"):
        if not shutil.which(tool):
            skip(f"{tool} is not installed")
    if not os.path.exists(BUS_LAUNCHER):
        skip("at-spi-bus-launcher is not installed")
    environment = dict(os.environ, VELORIN_IN_DBUS_SESSION="1")
    sys.exit(subprocess.call(["dbus-run-session", "--", sys.executable, *sys.argv], env=environment))

program, write_dictionary = sys.argv[1], sys.argv[2]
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


def pump(seconds):
    """Lets AT-SPI deliver its events for a while."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        time.sleep(0.02)


def descendants(root, depth=0):
    if root is None or depth > 12:
        return
    yield root
    for i in range(root.childCount):
        yield from descendants(root.getChildAtIndex(i), depth + 1)


def wait_for(find, what, seconds=20):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        found = find()
        if found is not None:
            return found
        pump(0.1)
    check(False, what)
    raise SystemExit(1)


def velorin_application():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        application = desktop.getChildAtIndex(i)
        if application is not None and application.name.lower() == "velorin":
            return application
    return None


def top_level(application, name):
    for i in range(application.childCount):
        window = application.getChildAtIndex(i)
        if window is not None and window.name == name:
            return window
    return None


def key(*keys):
    subprocess.run(["xdotool", "key", "--delay", "80", *keys], check=True)
    pump(0.5)


events = []
pyatspi.Registry.registerEventListener(events.append, "object:state-changed:focused",
                                       "object:state-changed:showing",
                                       "object:state-changed:selected",
                                       "object:property-change:accessible-description")


def focused_objects(root):
    return [f"{part.getRoleName()} {part.name}" for part in descendants(root)
            if part.getState().contains(pyatspi.STATE_FOCUSED)]


def check_focus(application, expected, what):
    """Exactly one object of the whole program is focused, the expected one."""
    focused = focused_objects(application)
    check(focused == [expected], f"{what}: only {expected!r} is focused {focused}")


def selected_row(list_box):
    return next(row for row in descendants(list_box) if row.getRole() == pyatspi.ROLE_LIST_ITEM
                and row.getState().contains(pyatspi.STATE_SELECTED))


def gone_sources():
    """The events whose object is gone by the time a screen reader asks about it."""
    gone = []
    for event in events:
        try:
            event.source.name
        except Exception as error:  # GLib.Error: No such object path
            gone.append(f"{event.type}: {error}")
    return gone

folder = tempfile.mkdtemp(prefix="velorin-atspi-")
subprocess.run([write_dictionary, folder], check=True)
environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", XDG_CONFIG_HOME=folder)
velorin = subprocess.Popen([program], cwd=folder, env=environment)
try:
    application = wait_for(velorin_application, "Velorin is on the accessibility bus")
    launcher = wait_for(lambda: top_level(application, "Velorin"), "the launcher is there")
    check(launcher.getRole() == pyatspi.ROLE_FRAME, f"the launcher is a frame ({launcher.getRoleName()})")
    pump(1)

    # Tab, Tab, Space from Command1 opens the about window.
    key("Tab", "Tab", "space")
    about = wait_for(lambda: top_level(application, "Velorin sero vatene..."), "Tab, Tab, Space opens the about window")
    check(about.getRole() == pyatspi.ROLE_DIALOG, f"the about window is a dialog ({about.getRoleName()})")
    parts = list(descendants(about))
    links = [part for part in parts if part.getRole() == pyatspi.ROLE_LINK]
    check(len(links) == 2, "the about window has two links")
    for link in links:
        action = link.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        check(link.name != "" and "Press" in names, f"link {link.name!r} is named and offers Press {names}")
    separators = [part for part in parts if part.getRole() == pyatspi.ROLE_SEPARATOR]
    check(len(separators) == 2, "the two separator lines are separators")
    key("Escape")
    wait_for(lambda: None if top_level(application, "Velorin sero vatene...") else True, "Esc closes the about window")

    # Command1's press action opens Zazaki-Tırki, with the focus in its find box.
    command1 = next(part for part in descendants(launcher) if part.name == "Zazaki-Tırki")
    command1.queryAction().doAction(0)
    window = wait_for(lambda: next((w for w in (application.getChildAtIndex(i) for i in range(application.childCount))
                                    if w is not None and w.name not in ("Velorin", "")), None),
                      "Command1 opens a dictionary window")
    check(window.getRole() == pyatspi.ROLE_FRAME, f"{window.name} is a frame ({window.getRoleName()})")
    for part in descendants(application):
        if part.getRole() == pyatspi.ROLE_FILLER:
            check(part.name != "", f"no nameless filler ({part.parent.name!r} holds one)")
    pump(1)
    events.clear()
    subprocess.run(["xdotool", "type", "--delay", "80", "a"], check=True)
    pump(1)
    boxes = [part for part in descendants(window) if part.getRole() == pyatspi.ROLE_TEXT]
    find = next(box for box in boxes if box.name == "Qese")
    check(find.description == "Qeseyo weçinaye: a", f"the find box describes the headword ({find.description!r})")
    check(any(e.type == "object:property-change:accessible-description" and e.source == find for e in events),
          "the change of the find box's description is told")
    # Orca speaks a notification when it is shown, wherever the focus is.
    notices = [e.source.name for e in events if e.type == "object:state-changed:showing" and e.detail1 == 1
               and e.source is not None and e.source.getRole() == pyatspi.ROLE_NOTIFICATION]
    check(notices == ["Qeseyo weçinaye: a"], f"a notification tells the headword found {notices}")

    check_focus(application, "text Qese", "typing in the find box")

    # A find text that matches nothing is heard: the word list's name and count.
    events.clear()
    subprocess.run(["xdotool", "type", "--delay", "80", "qq"], check=True)
    pump(1)
    check(find.description == "Qeseyê ke vejiyay: 0", f"the find box describes what was found ({find.description!r})")
    notices = [e.source.name for e in events if e.type == "object:state-changed:showing" and e.detail1 == 1
               and e.source is not None and e.source.getRole() == pyatspi.ROLE_NOTIFICATION]
    check(notices[-1:] == ["Qeseyê ke vejiyay: 0"], f"a notification tells that nothing matched {notices}")
    # An empty list has no row to carry the focus: the list itself has it.
    key("Tab")
    check_focus(application, "list Qeseyê ke vejiyay", "Tab into the empty word list")
    key("shift+Tab")
    key("BackSpace", "BackSpace")
    check(gone_sources() == [], f"no event names an object that is gone {gone_sources()}")

    # Every text query of every box answers, at every offset, also on texts set through AT-SPI.
    boundaries = [pyatspi.TEXT_BOUNDARY_CHAR, pyatspi.TEXT_BOUNDARY_WORD_START, pyatspi.TEXT_BOUNDARY_WORD_END,
                  pyatspi.TEXT_BOUNDARY_SENTENCE_START, pyatspi.TEXT_BOUNDARY_SENTENCE_END,
                  pyatspi.TEXT_BOUNDARY_LINE_START, pyatspi.TEXT_BOUNDARY_LINE_END]

    def ask_everything(box):
        text = box.queryText()
        length = text.characterCount
        for boundary in boundaries:
            for offset in range(0, length + 1):
                for query in (text.getTextAtOffset, text.getTextBeforeOffset, text.getTextAfterOffset):
                    try:
                        query(offset, boundary)
                    except Exception as error:  # a query that does not return times out
                        check(False, f"{box.name}: {query.__name__}({offset}, {boundary}) on {length} characters: {error}")
                        return False
        return True

    for box in boxes:
        check(ask_everything(box), f"every text query of {box.name!r} answers")
    editable = find.queryEditableText()
    for sample in ("se", "çım", "Başım ağrıyor.", ""):
        editable.setTextContents(sample)
        pump(0.3)
        check(find.queryText().getText(0, -1) == sample and ask_everything(find),
              f"every text query of the find box answers on {sample!r}")
    editable.setTextContents("a")
    pump(0.5)

    # Tab into the word list: the focus is told on its selected row.
    events.clear()
    key("Tab")
    rows = [e.source for e in events if e.type == "object:state-changed:focused" and e.detail1 == 1
            and e.source is not None and e.source.getRole() == pyatspi.ROLE_LIST_ITEM]
    check(any(row.name == "a" for row in rows), f"Tab into the word list names its selected row {[r.name for r in rows]}")
    # The focused descendant carries the focus, as in GTK's lists: the list itself is only focusable.
    check_focus(application, "list item a", "Tab into the word list")
    word_list = next(part for part in descendants(window)
                     if part.getRole() == pyatspi.ROLE_LIST and part.name == "Qeseyê ke vejiyay")
    state = word_list.getState()
    check(state.contains(pyatspi.STATE_FOCUSABLE) and not state.contains(pyatspi.STATE_FOCUSED),
          "the word list with the focus is focusable, not focused")

    # A move in the word list changes the headword; back in the find box, its description names it.
    key("shift+Tab")
    editable.setTextContents("ab")
    pump(0.5)
    key("Tab")
    events.clear()
    key("Down")
    moved_to = [e.source.name for e in events if e.type == "object:state-changed:selected" and e.detail1 == 1]
    headword = next(box for box in boxes if box.name == "Qeseyo weçinaye").queryText().getText(0, -1)
    check(headword == "abıl", f"Down shows the next headword ({headword!r})")
    check(moved_to == [headword], f"the selection of the row moved to is told {moved_to}")
    check_focus(application, f"list item {headword}", "Down in the word list")
    key("Tab")
    meaning_list = next(part for part in descendants(window) if part.getRole() == pyatspi.ROLE_LIST and part.name == "Manayi")
    check_focus(application, f"list item {selected_row(meaning_list).name}", "Tab into the meaning list")
    key("shift+Tab")
    check_focus(application, f"list item {headword}", "Shift+Tab back to the word list")
    key("shift+Tab")
    check_focus(application, "text Qese", "Shift+Tab back to the find box")
    check(find.description == f"Qeseyo weçinaye: {headword}",
          f"the find box describes the headword shown ({find.description!r})")

    # A row's press action selects it as a click does; the focus stays where it is.
    first_row = word_list.getChildAtIndex(0)
    action = first_row.queryAction()
    check([action.getName(i) for i in range(action.nActions)] == ["Press"], "a row offers Press")
    action.doAction(0)
    pump(1)
    headword = next(box for box in boxes if box.name == "Qeseyo weçinaye").queryText().getText(0, -1)
    check(selected_row(word_list).name == "ab" and headword == "ab",
          f"Press on the row 'ab' selects it and shows its headword ({headword!r})")
    check_focus(application, "text Qese", "after a row's press action")
    check(gone_sources() == [], f"no event names an object that is gone {gone_sources()}")
finally:
    velorin.terminate()
    velorin.wait()
    bus.terminate()
    bus.wait()
    shutil.rmtree(folder, ignore_errors=True)

sys.exit(1 if failures else 0)
