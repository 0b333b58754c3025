#!/bin/sh
# l5config as a user runs it: a process on an X server of its own (Xvfb),
# worked by keys and the mouse (xdotool) and closed by the close message a
# window manager sends. Every path must end the program with exit code 0
# and leave the files a user expects.
#   check_l5config_under_x.sh L5CONFIG X_CLOSE_WINDOW FLASH_FILE
set -eu
program=$1
closer=$2
flash=$3
for tool in xvfb-run xdotool; do
  command -v "$tool" >/dev/null || { echo "FAIL $tool is missing (scripts/test installs it)"; exit 1; }
done

if [ -z "${L5_UNDER_X:-}" ]; then
  # Into a server of our own; the platform is X's, whatever ctest set.
  unset QT_QPA_PLATFORM
  # -noreset: the server would start afresh whenever its last client left,
  # and a program starting just then could not connect.
  L5_UNDER_X=1 exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" sh "$0" "$@"
fi

# A sanitized build checks for leaks as the other tests do, less what the
# system's libraries for a real display keep to the end.
LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$(dirname "$0")/lsan_system_libraries.supp"
export LSAN_OPTIONS

dir=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$dir"' EXIT
failed=0

# The program's visible windows, the main one first.
windows() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null || true; }

# wait_windows N: until the program shows N windows (the main one and its
# boxes), at most 20 s.
wait_windows() {
  tries=0
  while [ "$(windows | wc -l)" -ne "$1" ]; do
    tries=$((tries + 1))
    if [ "$tries" -gt 400 ]; then
      echo "FAIL waited in vain for $1 window(s); shown:"
      for window in $(windows); do echo "  $(xdotool getwindowname "$window") $(xdotool getwindowgeometry "$window" | tr '\n' ' ') $(xprop -id "$window" _NET_WM_WINDOW_TYPE 2>&1)"; done
      return 1
    fi
    sleep 0.05
  done
}

# The window in front (the newest), given the keyboard.
focus_newest() {
  newest=$(windows | tail -n 1)
  xdotool windowfocus --sync "$newest"
  sleep 0.5
}

# click X Y: a click at X, Y of the main window; the mouse then leaves it,
# so that no tooltip counts as a window.
click() {
  xdotool mousemove --window "$main" "$1" "$2" click 1 mousemove 0 0
}
# The toolbar's buttons, in the middle of each: Open, Save, Save As.
open_button() { click 19 16; }
save_button() { click 76 16; }
save_as_button() { click 107 16; }

# type_path PATH: into the path box, replacing its text.
type_path() {
  click 200 73
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 2 "$1"
}

# A box has gone from the screen a moment before its event loop has ended,
# and until then the window takes no clicks and no close: a user's pace.
box_gone() {
  wait_windows 1
  sleep 0.5
  xdotool windowfocus --sync "$main"
}

# The file dialog in front takes a name and Enter, or Escape.
choose() {
  wait_windows 2
  focus_newest
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 2 "$1"
  # The name box offers completions in a list of its own, which takes an
  # Enter; Escape closes just the list, as a user would. A slow program (a
  # sanitized build under load) may show the list only after the Enter, so
  # while the dialog stays, the list is closed and Enter pressed again, at
  # most 5 times, saying so.
  presses=0
  while [ "$(windows | wc -l)" -ge 2 ] && [ "$presses" -lt 5 ]; do
    [ "$presses" -eq 0 ] || echo "--   the dialog is still shown; Enter again"
    sleep 0.5
    if [ "$(windows | wc -l)" -gt 2 ]; then
      xdotool key Escape
      sleep 0.3
    fi
    xdotool key Return
    presses=$((presses + 1))
    tries=0
    while [ "$(windows | wc -l)" -ge 2 ] && [ "$tries" -lt 80 ]; do
      tries=$((tries + 1))
      sleep 0.05
    done
  done
  box_gone
}
cancel_dialog() {
  wait_windows 2
  focus_newest
  xdotool key Escape
  box_gone
}

start() {
  "$program" "$@" &
  pid=$!
  wait_windows 1
  main=$(windows | head -n 1)
  xdotool windowfocus --sync "$main"
}

# The close button. On a bare X server (no window manager) Qt now and then
# drops a close message before the program sees it, more often under load;
# a user then presses the button again, and so does this: every 2 s while
# nothing was shown and the program runs on, at most 5 times, saying so.
close_window() {
  before=$(windows | wc -l)
  "$closer" "$main"
  tries=0
  while kill -0 "$pid" 2>/dev/null && [ "$(windows | wc -l)" -eq "$before" ]; do
    tries=$((tries + 1))
    if [ $((tries % 40)) -eq 0 ] && [ "$tries" -le 200 ]; then
      echo "--   the close was not taken; closing again"
      "$closer" "$main"
    fi
    [ "$tries" -le 300 ] || break
    sleep 0.05
  done
}

# ends NAME: the program ends by itself within 20 s with exit code 0.
ends() {
  tries=0
  while kill -0 "$pid" 2>/dev/null; do
    tries=$((tries + 1))
    if [ "$tries" -gt 400 ]; then
      echo "FAIL $1: the program did not end; shown:"
      for window in $(windows); do echo "  $(xdotool getwindowname "$window")"; done
      kill "$pid"
      failed=1
      pid=""
      return
    fi
    sleep 0.05
  done
  code=0
  wait "$pid" || code=$?
  pid=""
  if [ "$code" -eq 0 ]; then
    echo "ok   $1"
  else
    echo "FAIL $1: exit code $code"
    failed=1
  fi
}

expect_file() {
  [ -f "$1" ] || { echo "FAIL $2: $1 was not written"; failed=1; }
}

start
save_as_button
cancel_dialog
close_window
ends "Save As shown and cancelled, then closed"

start
type_path "$flash"
save_as_button
choose "$dir/street.l5s"
save_button
open_button
choose "$dir/street.l5s"
close_window
ends "Save As to a file, Save, Open, then closed"
expect_file "$dir/street.l5s" "Save As"

start
type_path "$flash"
close_window
wait_windows 2
focus_newest
xdotool key Return  # Yes, the default button
wait_windows 2     # Save As, since no plan was saved yet
focus_newest
xdotool key Escape # and the window closes all the same
ends "the close guard's Yes with a cancelled Save As"

start "$dir/street.l5s"
type_path "$flash"
close_window
wait_windows 2
focus_newest
xdotool key Return  # Yes: Save writes the plan it was started with
ends "the close guard's Yes saving to the plan that was opened"

exit $failed
