#!/usr/bin/env bash
# The desktop's part, driven from outside with real X input under openbox: a sound-mode change on the title menu
# survives closing the window; switching to another window mid-round opens the pause panel with its keyboard focus
# on Resume (Enter resumes); Ctrl+Q quits and saves like a close; the window's size and place come back next time;
# --quiet leaves standard output empty.
set -u
. "$(dirname "$0")/lib.bash"
e2e_setup "$1"
for tool in xdotool xwininfo xprop xmessage openbox /usr/bin/import; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/packages.sh installs it)"
done
. "$here/looks.bash"

sound_mode() { [ -s "$state_file" ] && cut -d'|' -f6 "$state_file"; }
start_openbox
# The other window is there from the start, so that taking the focus mid-round is one quick step (the round must
# not end first).
LC_ALL=C xmessage -title "Another window" -geometry 200x60+0+0 "another window" 2>/dev/null &
helper_pids+=("$!")
other=""
for _ in $(seq 1 100); do
  other=$(xdotool search --name '^Another window$' 2>/dev/null | head -1)
  [ -n "$other" ] && break
  sleep 0.1
done
[ -n "$other" ] || fail "xmessage opened no window"

# ---- A sound-mode change on the title menu, then the close button ----
ALSOFT_DRIVERS=null start_game
wait_for_picture menu is_menu 20 || fail "no title menu: $(menu_numbers)"
settle_menu
[ ! -e "$state_file" ] || fail "a fresh start wrote $state_file before anything happened"
click_at 32 240  # the sound button: music and effects (1) -> effects only (2)
sleep 0.5
close_game
[ "$status" = 0 ] || fail "closing the window gave exit status $status"
[ "$(sound_mode)" = 2 ] || fail "after a close the saved sound mode is '$(sound_mode)', not 2"
pass "sound mode changed on the title menu and kept by closing the window (.marmostate field 5 = 2)"

# ---- Another window takes the focus mid-round ----
ALSOFT_DRIVERS=null start_game
wait_for_picture menu2 is_menu 20 || fail "after a restart, no title menu: $(menu_numbers)"
settle_menu
click_at 448 144
# The focus moves as soon as the round shows: the dragon's first volley, about three seconds in, could otherwise end
# the round first on a slow machine.
started=1
for _ in $(seq 1 100); do
  shot=window:$wid
  is_round && { started=0; break; }
done
[ "$started" = 0 ] || fail "clicking the play button did not start a round"
xdotool windowactivate --sync "$other" 2>/dev/null || xdotool windowfocus --sync "$other"
wait_for_picture focus-lost is_slid_paused 5 ||
  fail "another window took the focus but no pause panel opened: $(slid_pause_numbers)"
pass "another window took the focus mid-round: the pause panel opened"
sleep 1
shot=window:$wid
is_slid_paused || fail "the panel did not stay while the game was in the background: $(slid_pause_numbers)"
pass "the round stayed paused while the other window had the focus"

# The keyboard focus is the yellow ring drawn around one of the panel's buttons: Resume at (320, 248), Quit at
# (180, 184), Sound at (460, 184).
ring='r > 200 and g > 200 and b < 160'
read -r on_resume on_quit on_sound < <(look share 280 208 80 80 "$ring" -- share 140 144 80 80 "$ring" -- \
  share 420 144 80 80 "$ring" | tr '\n' ' ')
holds '$1 > 0.08 && $2 < 0.02 && $3 < 0.02' "$on_resume" "$on_quit" "$on_sound" ||
  fail "the focus ring is not on Resume alone (ring colours: Resume $on_resume, Quit $on_quit, Sound $on_sound)"
pass "the panel's keyboard focus is on Resume (its ring: $on_resume of the button's square, none at Quit or Sound)"

xdotool windowactivate --sync "$wid"
sleep 0.3
tap_key Return
# The panel slides away; the round may end soon after (its volleys had their time while paused), so only the
# panel's going is awaited.
panel_gone() { holds '$1 < 0.3' $(numbers share 220 223 50 70 'r >= 165 and 95 <= g <= 145 and b <= 50'); }
wait_for_picture resumed panel_gone 5 || fail "Enter did not take the panel away"
pass "back in the game, Enter on the focused Resume took the panel away"

# ---- Ctrl+Q, with the window moved and resized first ----
xdotool windowsize "$wid" 800 600
xdotool windowmove "$wid" 100 80
sleep 0.5
read -r before_x before_y before_w before_h < <(xwininfo -id "$wid" |
  awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF} /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}')
[ "${before_w}x${before_h}" = 800x600 ] || fail "the window did not take the size 800x600 (${before_w}x${before_h})"
xdotool key --window "$wid" ctrl+q
for _ in $(seq 1 100); do
  kill -0 "$game_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$game_pid" 2>/dev/null && fail "Ctrl+Q did not end the game"
status=0
wait "$game_pid" || status=$?
game_pid=""
[ "$status" = 0 ] || fail "Ctrl+Q gave exit status $status"
[ "$(sound_mode)" = 2 ] || fail "after Ctrl+Q the saved sound mode is '$(sound_mode)'"
pass "Ctrl+Q mid-round ended the game with status 0; the state file still holds sound mode 2"

memory=$XDG_CONFIG_HOME/skarnfell/window
[ -s "$memory" ] || fail "no window memory in $memory"
grep -q '^Settings Loaded$' "$work/out.txt" || fail "the log lines are missing without --quiet"
game_args=(--quiet)
ALSOFT_DRIVERS=null start_game
for _ in $(seq 1 40); do
  read -r x y w h < <(xwininfo -id "$wid" |
    awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF} /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}')
  [ "$x $y $w $h" = "$before_x $before_y $before_w $before_h" ] && break
  sleep 0.1
done
[ "$x $y $w $h" = "$before_x $before_y $before_w $before_h" ] ||
  fail "the window came back at $x,$y ${w}x$h, not at $before_x,$before_y ${before_w}x$before_h ($(cat "$memory"))"
pass "restarted: the window is back at $x,$y with its size ${w}x$h"
sleep 3  # loading, the title tune's loader lines and the state's checksum lines would all have come by now
close_game
[ "$status" = 0 ] || fail "closing the window gave exit status $status"
[ ! -s "$work/out.txt" ] || fail "--quiet still printed: $(head -2 "$work/out.txt")"
pass "--quiet: three seconds of play and a close without a line on standard output"
