#!/usr/bin/env bash
# A round played with the keyboard alone, with real X key events and the pointer parked outside the window: Enter
# on the title menu starts the round, the arrows steer, Space held in bursts fires at the dragon's eye (the plane's
# first target is level with it), a point is scored, Escape, Left and Enter quit through the pause panel, and the
# score is in the saved lists. Scoring retires the how-to-play line, which leaves its mark in the settings folder.
set -u
. "$(dirname "$0")/lib.bash"
e2e_setup "$1"
for tool in xdotool python3 /usr/bin/import; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/packages.sh installs it)"
done
. "$here/looks.bash"

mark=$XDG_CONFIG_HOME/skarnfell/hint-retired

start_game
xdotool mousemove 0 0
wait_for_picture menu is_menu 20 || fail "no title menu within 20 s: $(menu_numbers)"
[ -e "$mark" ] && fail "the how-to-play line was retired before anyone played"
pass "title menu; the pointer is outside the window"

tap_key Return
wait_for_picture round is_round 5 || fail "Enter on the title menu did not start a round"
pass "Enter started a round"

# A little steering either way; the target comes back level with the eye.
for key in Down Up Right Left; do
  xdotool keydown "$key"
  sleep 0.3
  xdotool keyup "$key"
done
end=$(awk -v t="$EPOCHREALTIME" 'BEGIN { printf "%.3f", t + 20 }')
while [ ! -e "$mark" ] && holds '$1 < $2' "$EPOCHREALTIME" "$end"; do
  # The guns slow down while fire is held: let go now and then, as a player would.
  xdotool keydown space
  sleep 0.4
  xdotool keyup space
  sleep 0.05
done
[ -e "$mark" ] || fail "no point scored with Space within 20 s (no mark in $XDG_CONFIG_HOME/skarnfell/)"
pass "Space scored: the how-to-play line is retired"

# Quit through the pause panel, if the round is not already over; then the game-over overlay and the menu.
shot=window:$wid
if is_round; then
  tap_key Escape
  sleep 0.8
  tap_key Left
  sleep 0.2
  tap_key Return
fi
wait_for_picture menu-after is_menu 15 || fail "not back in the title menu after the round: $(menu_numbers)"
close_game
[ "$status" = 0 ] || fail "exit status $status"
recent=$(python3 -c 'import sys; v = open(sys.argv[1]).read().split("|"); print(v[57])' "$state_file") ||
  fail "no state file at $state_file"
[ "$recent" -ge 1 ] 2>/dev/null || fail "the newest score on the list is '$recent', not at least 1"
pass "quit with Escape, Left, Enter; the round's score $recent is the newest on the list"
