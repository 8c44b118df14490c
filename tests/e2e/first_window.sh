#!/usr/bin/env bash
# The window as a player first meets it, each case on an X server of its own screen size: the first window fits the
# monitor (640x480 on 1280x1024, 1280x960 on 2560x1440, the same apparent size in twice the pixels on a HiDPI
# screen), centred in the work area even when that does not start at the screen's origin, with a minimum size; a
# hostile window-memory file still opens a normal window, which the close then remembers sanely; Ctrl+Q follows the
# key's label on an AZERTY keyboard.
set -u
. "$(dirname "$0")/lib.bash"
e2e_setup "$1"
for tool in Xvfb xdpyinfo xdotool xwininfo xprop setxkbmap openbox /usr/bin/import; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/packages.sh installs it)"
done
. "$here/looks.bash"
memory=$XDG_CONFIG_HOME/skarnfell/window
mkdir -p "$(dirname "$memory")"

xvfb_pid=""
# A fresh X server with one screen of the given size (WxH); DISPLAY names it. Any resource text (as xrdb would load
# it) goes on its root window (kept there by -noreset when xprop disconnects).
own_display() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; fi
  rm -f "$work/display.txt"
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp -noreset 3>"$work/display.txt" >/dev/null 2>&1 &
  xvfb_pid=$!
  helper_pids+=("$xvfb_pid")
  for _ in $(seq 1 100); do [ -s "$work/display.txt" ] && break; sleep 0.1; done
  [ -s "$work/display.txt" ] || fail "Xvfb with a $1 screen did not start"
  export DISPLAY=:$(head -1 "$work/display.txt")
  xdpyinfo >/dev/null 2>&1 || fail "Xvfb on $DISPLAY does not answer"
  [ -z "${2:-}" ] || xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "$2"
}

# "x y width height" of the game window's inside, as the X server has it.
geometry() {
  xwininfo -id "$wid" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF} /Width:/{w=$2}
    /Height:/{h=$2} END{print x, y, w, h}'
}

# Waits up to two seconds for the window to stand where it should.
expect_window() {
  local want=$1 what=$2 now=""
  for _ in $(seq 1 40); do
    now=$(geometry)
    [ "$now" = "$want" ] && return
    sleep 0.05
  done
  fail "$what: the window is at '$now' (x y width height), not '$want'"
}

# ---- First windows ----
own_display 1280x1024
rm -f "$memory"
ALSOFT_DRIVERS=null start_game
expect_window "320 272 640 480" "first start on 1280x1024"
wait_for_picture first-menu is_menu 20 || fail "no title menu in the first window: $(menu_numbers)"
xprop -id "$wid" WM_NORMAL_HINTS | grep -q 'minimum size: 320 by 240' ||
  fail "the window asks for no minimum size of 320x240: $(xprop -id "$wid" WM_NORMAL_HINTS)"
close_game
[ "$status" = 0 ] || fail "closing the window gave exit status $status"
pass "1280x1024 screen: the first window is 640x480, centred, title menu drawn, at least 320x240"

own_display 2560x1440
rm -f "$memory"
ALSOFT_DRIVERS=null start_game
expect_window "640 240 1280 960" "first start on 2560x1440"
close_game
[ "$(cat "$memory")" = "640 240 1280 960 0" ] || fail "2560x1440: the close remembered '$(cat "$memory")'"
pass "2560x1440 screen: the first window is 1280x960 (twice 640x480), centred, and remembered as such"

# Twice the usual 96 dots per inch: GLFW's content scale is 2, the window keeps the apparent size of 1920x1080's.
own_display 3840x2160 "Xft.dpi:	192"
rm -f "$memory"
ALSOFT_DRIVERS=null start_game
expect_window "1280 600 1280 960" "first start on a HiDPI 3840x2160"
close_game
pass "3840x2160 screen at 192 dpi: the first window is 640x480 scaled twice, 1280x960, centred"

# ---- Hostile window memory ----
own_display 1280x1024
# What once aborted inside the X library, a size beyond the screen, and bytes that are no line at all (the unit tests
# go through the rules case by case).
hostile=("0 0 32767 32767 0" "0 0 16000 12000 0" "$(printf 'x\001\377 9 9')")
for line in "${hostile[@]}"; do
  printf '%s\n' "$line" >"$memory"
  ALSOFT_DRIVERS=null start_game
  expect_window "320 272 640 480" "window memory '$line'"
  sleep 0.5
  kill -0 "$game_pid" 2>/dev/null || fail "window memory '$line': the game ended by itself ($(cat "$work/err.txt"))"
  close_game
  [ "$status" = 0 ] || fail "window memory '$line': closing gave exit status $status"
  [ "$(cat "$memory")" = "320 272 640 480 0" ] || fail "window memory '$line' became '$(cat "$memory")'"
done
pass "${#hostile[@]} hostile window-memory lines each opened a 640x480 window centred on 1280x1024; each close" \
  "remembered it sanely"

# A huge remembered window that is no longer on any monitor keeps no place, and a fitting size stays.
printf '%s\n' "2147483600 2147483600 1000 1000 0" >"$memory"
ALSOFT_DRIVERS=null start_game
expect_window "140 12 1000 1000" "a 1000x1000 window remembered at the int limit"
close_game
pass "a 1000x1000 window remembered at (2147483600, 2147483600) opens centred at 140,12 on 1280x1024"

# ---- Ctrl+Q by the key's label ----
setxkbmap -layout fr || fail "setxkbmap could not load the French layout"
rm -f "$memory"
ALSOFT_DRIVERS=null start_game
wait_for_picture azerty-menu is_menu 20 || fail "no title menu: $(menu_numbers)"
xdotool key ctrl+a
sleep 1
kill -0 "$game_pid" 2>/dev/null || fail "Ctrl+A on an AZERTY keyboard ended the game"
xdotool key ctrl+q
for _ in $(seq 1 50); do
  kill -0 "$game_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$game_pid" 2>/dev/null && fail "Ctrl+Q on an AZERTY keyboard did not end the game"
status=0
wait "$game_pid" || status=$?
game_pid=""
[ "$status" = 0 ] || fail "Ctrl+Q gave exit status $status"
pass "AZERTY keyboard: Ctrl+A (the US Ctrl+Q position) plays on; Ctrl+Q (the key labelled Q) quits with status 0"

# ---- A work area away from the screen's origin ----
# openbox keeps a 100-pixel strip at the left and 30 rows at the top free, as a desktop's panels do.
own_display 1280x1024
cat >"$work/openbox.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <margins><top>30</top><bottom>0</bottom><left>100</left><right>0</right></margins>
</openbox_config>
XML
openbox --sm-disable --config-file "$work/openbox.xml" >"$work/openbox.txt" 2>&1 &
wm_pid=$!
for _ in $(seq 1 100); do
  xprop -root _NET_WORKAREA 2>/dev/null | grep -q '= 100, 30, 1180, 994' && break
  sleep 0.1
done
xprop -root _NET_WORKAREA | grep -q '= 100, 30, 1180, 994' ||
  fail "openbox gave no work area of 1180x994 at (100, 30): $(xprop -root _NET_WORKAREA)"
rm -f "$memory"
ALSOFT_DRIVERS=null start_game
expect_window "370 287 640 480" "first start in a 1180x994 work area at (100, 30)"
close_game
[ "$status" = 0 ] || fail "closing the window under openbox gave exit status $status"
pass "a work area of 1180x994 at (100, 30): the first window is centred in it, at 370,287"
