#!/usr/bin/env bash
# The program started on a headless Wayland compositor (weston) with WAYLAND_DISPLAY alone, as a
# Wayland session starts it: it must come up on the wayland platform and show its launcher.
#
#   tests/app/on-weston.sh VELORIN_PROGRAM WRITE_SAMPLE_DICTIONARY [SCREENSHOT.png]
#
# Exits 77 (a skip for ctest) when weston or Qt's wayland plugin is missing; scripts/setup
# installs them.
set -euo pipefail
program=$1 write_dictionary=$2 screenshot=${3:-}

command -v weston >/dev/null || { echo "SKIP: weston is not installed (scripts/setup installs it)"; exit 77; }
plugins=$(qtpaths6 --plugin-dir 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt6/plugins)
[ -e "$plugins/platforms/libqwayland-generic.so" ] \
  || { echo "SKIP: qt6-wayland is not installed (scripts/setup installs it)"; exit 77; }

scratch=$(mktemp -d)
stop() {
  [ -n "${velorin_pid:-}" ] && kill "$velorin_pid" 2>/dev/null
  [ -n "${weston_pid:-}" ] && kill "$weston_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$scratch"
}
trap stop EXIT
mkdir -m 700 "$scratch/runtime" "$scratch/work"
export XDG_RUNTIME_DIR=$scratch/runtime

# Pixman draws the windows, so that a screenshot shows them; --debug lets the screenshooter in.
weston --backend=headless-backend.so --use-pixman --socket=wayland-velorin --width=1024 --height=768 \
  --debug >"$scratch/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 200); do
  [ -S "$XDG_RUNTIME_DIR/wayland-velorin" ] && break
  kill -0 "$weston_pid" 2>/dev/null || { cat "$scratch/weston.log" >&2; exit 1; }
  sleep 0.05
done

"$write_dictionary" "$scratch/work"
# WAYLAND_DEBUG shows the requests the program makes of the compositor, its windows' titles among them.
(cd "$scratch/work" && exec env -u DISPLAY -u XDG_SESSION_TYPE -u QT_QPA_PLATFORM -u WAYLAND_SOCKET \
   WAYLAND_DISPLAY=wayland-velorin WAYLAND_DEBUG=client XDG_CONFIG_HOME="$scratch/work" "$program") \
  >"$scratch/velorin.out" 2>"$scratch/velorin.err" &
velorin_pid=$!
for _ in $(seq 200); do
  grep -q 'xdg_toplevel@[0-9]*\.set_title("Velorin")' "$scratch/velorin.err" && break
  kill -0 "$velorin_pid" 2>/dev/null || break
  sleep 0.1
done
if ! grep -q 'xdg_toplevel@[0-9]*\.set_title("Velorin")' "$scratch/velorin.err"; then
  echo "FAIL: no launcher window on Wayland" >&2
  grep -v '^\[' "$scratch/velorin.err" >&2 || true
  exit 1
fi
kill -0 "$velorin_pid" 2>/dev/null || { echo "FAIL: the program ended" >&2; exit 1; }
echo "ok   the launcher is shown on Wayland with WAYLAND_DISPLAY alone"

if [ -n "$screenshot" ] && command -v weston-screenshooter >/dev/null; then
  sleep 1
  (cd "$scratch" && WAYLAND_DISPLAY=wayland-velorin weston-screenshooter && mv wayland-screenshot-*.png "$screenshot") \
    && echo "screenshot: $screenshot"
fi
