#!/usr/bin/env bash
# What the Orca screen reader says while a user works Velorin with the keyboard alone: the
# launcher, the about window opened by Tab, Tab, Space, the headword found while typing in the
# find box, a word under Ctrl+Left, the selected row of the list that Tab enters, the headword
# shown after a move in that list, read with the find box, and a find text that finds nothing.
#
#   tests/app/OrcaTest.sh VELORIN_PROGRAM WRITE_SAMPLE_DICTIONARY
#
# Runs on an X display (scripts/on-xvfb); reads Orca's debug log, where it notes each thing it
# speaks, so no speech synthesizer is needed. Exits 77 (a skip for ctest) when orca,
# dbus-run-session, at-spi-bus-launcher or xdotool is missing; scripts/setup installs them.
set -euo pipefail
program=$1 write_dictionary=$2
bus_launcher=/usr/libexec/at-spi-bus-launcher
for tool in orca dbus-run-session xdotool "$bus_launcher"; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (scripts/setup installs it)"; exit 77; }
done

if [ "${VELORIN_IN_DBUS_SESSION:-}" != 1 ]; then
  VELORIN_IN_DBUS_SESSION=1 exec dbus-run-session -- "$0" "$@"
fi

scratch=$(mktemp -d)
stop() {
  [ -n "${velorin_pid:-}" ] && kill "$velorin_pid" 2>/dev/null
  # Orca stuck in its start ignores a plain kill, and the wait below would wait for it.
  [ -n "${orca_pid:-}" ] && kill -KILL "$orca_pid" 2>/dev/null
  [ -n "${bus_pid:-}" ] && kill "$bus_pid" 2>/dev/null
  # Orca started speech-dispatcher, which runs on as a daemon of its own, on a socket in here.
  pkill -f -- "--socket-path $XDG_RUNTIME_DIR/" 2>/dev/null || true
  wait 2>/dev/null
  rm -rf "$scratch"
}
trap stop EXIT
export XDG_CONFIG_HOME=$scratch HOME=$scratch XDG_RUNTIME_DIR=$scratch/run
mkdir -m 700 "$XDG_RUNTIME_DIR"
# No audio server runs here, and speech-dispatcher gives up without a sound device, which leaves
# Orca hanging in its speech set-up: it speaks through its dummy module into ALSA's null device.
mkdir "$scratch/speech-dispatcher"
cat >"$scratch/speech-dispatcher/speechd.conf" <<'CONF'
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "dummy" "sd_dummy" "dummy.conf"
DefaultModule dummy
CONF

"$bus_launcher" --launch-immediately >/dev/null 2>&1 &
bus_pid=$!
sleep 1
orca --replace --debug-file="$scratch/orca.log" >"$scratch/orca.out" 2>&1 &
orca_pid=$!
# Orca is slow to start on a loaded machine: up to 60 s.
orca_on=false
for _ in $(seq 600); do
  grep -q "SPEECH OUTPUT: 'Screen reader on.'" "$scratch/orca.log" 2>/dev/null && { orca_on=true; break; }
  sleep 0.1
done
# An Orca that never comes up (its speech set-up hangs on some machines) cannot be asked what it
# says: a skip that says why, as for a missing tool.
if [ "$orca_on" != true ]; then
  echo "SKIP: Orca did not say that it is on within 60 s; the last lines of its log:"
  tail -n 5 "$scratch/orca.log" 2>/dev/null | sed 's/^/  /'
  exit 77
fi
"$write_dictionary" "$scratch"
(cd "$scratch" && exec env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program") >/dev/null 2>&1 &
velorin_pid=$!

# What Orca has said so far, one text a line (nothing is not an error here: the checks say so).
said() { { grep -o "SPEECH OUTPUT: '[^']*'" "$scratch/orca.log" || true; } | sed "s/^SPEECH OUTPUT: //"; }
keys() { xdotool key --delay 300 "$@"; sleep 2; }
# Waits until a window whose title matches is on the screen, and a little more for Orca.
shown() {
  if ! timeout 60 xdotool search --sync --onlyvisible --name "$1" >/dev/null; then
    echo "FAIL no window named $1 came up; what Orca said:"
    said | sed 's/^/  /'
    exit 1
  fi
  sleep 2
}
shown '^Velorin$'
keys Tab Tab space            # the banner opens the about window
shown 'Velorin sero vatene'
keys Escape
keys shift+Tab shift+Tab Return  # Command1 opens Zazaki-Tırki
shown 'Zazaki-Tırki'
xdotool type --delay 300 ab; sleep 2
keys ctrl+Left
keys Tab
keys Down Up Down Up
# Down shows abıl; back in the find box, Orca reads it with the find box. A text that finds
# nothing ("qq" replaces the selected "ab") is told too.
keys Down
keys shift+Tab
xdotool type --delay 300 qq; sleep 2
# Orca writes its log in blocks, and late on a loaded machine: more keys bring what it said out
# of its buffer, until the last thing it is to say is there or a minute has passed.
for _ in $(seq 30); do
  said | grep -qF "Qeseyê ke vejiyay: 0" && break
  keys Home End
done

spoken=$(said)
status=0
expect() {
  if grep -qxF -- "'$1'" <<<"$spoken"; then
    echo "ok   Orca says $1"
  else
    echo "FAIL Orca does not say $1"
    status=1
  fi
}
# A text that Orca says within one of its utterances.
expect_part() {
  if grep -qF -- "$1" <<<"$spoken"; then
    echo "ok   Orca says $1"
  else
    echo "FAIL Orca does not say $1"
    status=1
  fi
}
expect "Velorin frame."
expect "Zazaki-Tırki push button."
expect "Velorin sero vatene push button."
expect "Başo push button."
expect "Velorin  -  Zazaki-Tırki frame."
expect "Qese text."
expect "notification Qeseyo weçinaye: ab."
expect "ab"
expect "List with 2 items."
expect "ab."
expect "abıl."
expect_part "Qeseyo weçinaye: abıl"  # read with the find box, after the move
expect "notification Qeseyê ke vejiyay: 0."
if [ "$status" -ne 0 ]; then
  echo "What Orca said:"
  sed 's/^/  /' <<<"$spoken"
fi
grep -q "dialog" <<<"$spoken" && echo "ok   Orca names the about window a dialog" || { echo "FAIL no dialog"; status=1; }
exit "$status"
