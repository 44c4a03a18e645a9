#!/usr/bin/python3
"""Later starts on Wayland bring the asked window to the front with the xdg-activation token their
desktop gave them, and only with a token the compositor handed out: on a headless sway, whose
focus stealing prevention is made strict (no dictionary window takes the focus by being shown,
an activation with a valid token focuses), the focused window is read with swaymsg.

    WaylandActivationTest.py VELORIN_PROGRAM ACTIVATION_TOKEN_CLIENT DICTIONARY_FOLDER

Runs in a D-Bus session of its own. Exits 77 (a skip for ctest) when sway, swaymsg,
dbus-run-session or Qt's wayland plugin is missing; scripts/setup installs them.
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

SWAY_CONFIG = """xwayland disable
focus_on_window_activation focus
no_focus [title="Zazaki"]
"""
LAUNCHER = "Velorin"


def skip(why):
    print(f"SKIP: {why} (scripts/setup installs it)")
    sys.exit(77)


if os.environ.get("VELORIN_IN_DBUS_SESSION") != "1":
    for tool in ("sway", "swaymsg", "dbus-run-session"):
        if not shutil.which(tool):
            skip(f"{tool} is not installed")
    plugins = "/usr/lib/x86_64-linux-gnu/qt6/plugins"
    if shutil.which("qtpaths6"):
        plugins = subprocess.run(["qtpaths6", "--plugin-dir"], capture_output=True, text=True).stdout.strip() or plugins
    if not os.path.exists(os.path.join(plugins, "platforms/libqwayland-generic.so")):
        skip("qt6-wayland is not installed")
    environment = dict(os.environ, VELORIN_IN_DBUS_SESSION="1")
    sys.exit(subprocess.call(["dbus-run-session", "--", sys.executable, *sys.argv], env=environment))

program, token_client, dictionary = sys.argv[1], sys.argv[2], sys.argv[3]
failures = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what)
    if not condition:
        failures.append(what)
    return condition


scratch = tempfile.mkdtemp()
os.chmod(scratch, 0o755)
sway_runtime = os.path.join(scratch, "sway-runtime")
client_runtime = os.path.join(scratch, "client-runtime")
os.mkdir(sway_runtime, 0o700)
os.mkdir(client_runtime, 0o700)
config = os.path.join(scratch, "sway.config")
with open(config, "w") as file:
    file.write(SWAY_CONFIG)
os.chmod(config, 0o644)

# sway refuses to run as root; there it runs as nobody, and the clients reach its socket by path.
sway_command = ["sway", "-c", config]
if os.getuid() == 0:
    if not shutil.which("setpriv"):
        skip("setpriv is not installed")
    os.chown(sway_runtime, 65534, 65534)
    sway_command = ["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", *sway_command]
sway_environment = {key: value for key, value in os.environ.items()
                    if key not in ("DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET")}
sway_environment.update(XDG_RUNTIME_DIR=sway_runtime, HOME=sway_runtime, WLR_BACKENDS="headless",
                        WLR_LIBINPUT_NO_DEVICES="1", WLR_RENDERER="pixman")
sway_log = open(os.path.join(scratch, "sway.log"), "w")
sway = subprocess.Popen(sway_command, env=sway_environment, stdout=sway_log, stderr=subprocess.STDOUT)
velorin = None


def wait_until(find, seconds=20):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        found = find()
        if found:
            return found
        time.sleep(0.1)
    return find()


def socket_in_sway_runtime(prefix):
    names = [name for name in os.listdir(sway_runtime) if name.startswith(prefix) and not name.endswith(".lock")]
    return os.path.join(sway_runtime, names[0]) if names else None


def sway_socket():
    return socket_in_sway_runtime("sway-ipc.")


try:
    if not wait_until(lambda: sway_socket() and socket_in_sway_runtime("wayland-")):
        sway.kill()
        print(open(os.path.join(scratch, "sway.log")).read(), file=sys.stderr)
        sys.exit("FAIL: sway did not start")
    client_environment = {key: value for key, value in os.environ.items()
                          if key not in ("DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE", "WAYLAND_SOCKET",
                                         "XDG_ACTIVATION_TOKEN", "DESKTOP_STARTUP_ID")}
    client_environment.update(XDG_RUNTIME_DIR=client_runtime, XDG_CONFIG_HOME=scratch,
                              WAYLAND_DISPLAY=socket_in_sway_runtime("wayland-"))

    def views():
        tree = json.loads(subprocess.run(["swaymsg", "-s", sway_socket(), "-t", "get_tree"],
                                         capture_output=True, text=True, check=True).stdout)
        found, pending = [], [tree]
        while pending:
            node = pending.pop()
            pending += node.get("nodes", []) + node.get("floating_nodes", [])
            if node.get("type") in ("con", "floating_con") and node.get("pid"):
                found.append(node)
        return found

    def focused():
        return next((view["name"] for view in views() if view.get("focused")), None)

    def token():
        return subprocess.run([token_client], env=client_environment, capture_output=True, text=True,
                              check=True).stdout.strip()

    def start(*arguments, activation_token=None):
        environment = dict(client_environment)
        if activation_token is not None:
            environment["XDG_ACTIVATION_TOKEN"] = activation_token
        return subprocess.run([program, *arguments], cwd=dictionary, env=environment, capture_output=True,
                              text=True, timeout=30).returncode

    def settled_focus(asked):
        """The focused window's name once the asked window has the focus, or after a while the one
        that has it then."""
        return wait_until(lambda: focused() == asked and asked, seconds=5) or focused()

    velorin_log = open(os.path.join(scratch, "velorin.err"), "w")
    velorin = subprocess.Popen([program], cwd=dictionary, env=client_environment, stdout=subprocess.DEVNULL,
                               stderr=velorin_log)
    check(wait_until(lambda: focused() == LAUNCHER), "the first start shows the launcher on sway")

    def zazaki_window():
        return next((view["name"] for view in views() if "Zazaki-Tırki" in view["name"]), None)

    def turkish_window():
        return next((view["name"] for view in views() if "Tırki-Zazaki" in view["name"]), None)

    # The cases run in this order: each starts from the focus the one before left.
    check(start("--window", "zazaki-turkish") == 0 and wait_until(zazaki_window)
          and settled_focus(LAUNCHER) == LAUNCHER,
          "a start without a token shows a new dictionary window, and the launcher keeps the focus")
    check(start("--window", "turkish-zazaki", activation_token=token()) == 0 and wait_until(turkish_window)
          and settled_focus(turkish_window()) == turkish_window(),
          "a start with a valid token brings a newly shown dictionary window to the front")
    check(start() == 0 and settled_focus(LAUNCHER) == turkish_window(),
          "a start without a token leaves the focus where it is")
    check(start(activation_token="not-a-token-of-this-compositor") == 0
          and settled_focus(LAUNCHER) == turkish_window(),
          "a start with a token the compositor never handed out leaves the focus where it is")
    check(start("--window", "zazaki-turkish", activation_token=token()) == 0
          and settled_focus(zazaki_window()) == zazaki_window(),
          "a start with a valid token brings an open dictionary window to the front")
    check(start(activation_token=token()) == 0 and settled_focus(LAUNCHER) == LAUNCHER,
          "a start with a valid token brings the launcher to the front")
    check(velorin.poll() is None and [view["name"] for view in views()].count(LAUNCHER) == 1,
          "the first program still runs, with one launcher")
finally:
    if velorin is not None:
        velorin.kill()
        velorin.wait()
    sway.terminate()
    try:
        sway.wait(timeout=10)
    except subprocess.TimeoutExpired:
        sway.kill()
    shutil.rmtree(scratch, ignore_errors=True)

if failures:
    sys.exit(f"{len(failures)} check(s) failed")
