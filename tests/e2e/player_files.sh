#!/usr/bin/env bash
# The player's state file, driven from outside: a .marmostate left beside the data by an older version is copied
# into the data folder at the first start and its scores load; two copies of the game open at once each play a
# round and both rounds end in the saved lists; a state file that is there but cannot be read (a folder in its
# place, or a file the player's user may not read) is said so once, and left as it was.
set -u
. "$(dirname "$0")/lib.bash"
e2e_setup "$1"
for tool in xdotool openbox python3 setpriv /usr/bin/import; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/packages.sh installs it)"
done
. "$here/looks.bash"

# A state file with default settings, no badges, and board 2's best and recent lists as given (ten numbers each).
write_state() {
  python3 - "$@" <<'EOF'
import sys
path, best, recent = sys.argv[1], list(map(int, sys.argv[2].split())), list(map(int, sys.argv[3].split()))
wrap = lambda n: (n + 2**31) % 2**32 - 2**31
settings = [0] * 25
settings[5], settings[10], settings[11], settings[12] = 1, 64, 64, 10
fields = settings + [wrap(sum(i * v for i, v in enumerate(settings)))] + [0] * 9
for a in range(3):
    b, r = (best, recent) if a == 1 else ([0] * 10, [0] * 10)
    for k in range(10):
        fields += [b[k], r[k]]
    fields.append(wrap(sum((k + 4) * b[k] + (a + 3 + k) * r[k] for k in range(10))))
open(path, 'w').write(''.join('%d|' % f for f in fields))
EOF
}

seed_best="50 40 30 20 10 0 0 0 0 0"
seed_recent="11 12 13 14 15 16 17 18 19 20"

# ---- An older version's state file beside the data ----
# The game runs from $work, where data/ is: the old file there is the one an older version kept beside its data.
write_state "$work/.marmostate" "$seed_best" "$seed_recent"
cp "$work/.marmostate" "$work/old-copy"
ALSOFT_DRIVERS=null start_game
wait_for_picture menu is_menu 20 || fail "no title menu: $(menu_numbers)"
grep -qx "Highscore 1 Loaded" "$work/out.txt" || fail "the old scores were not loaded (state lines: $(grep -E 'Loaded|Invalid' "$work/out.txt" | tr '\n' ' '))"
cmp -s "$state_file" "$work/old-copy" || fail "the old state file was not copied to $state_file"
modes=$(stat -c %a "$XDG_DATA_HOME" "$XDG_DATA_HOME/skarnfell" "$state_file" | tr '\n' ' ')
[ "$modes" = "700 700 600 " ] || fail "data folders and state file have modes $modes, not 700 700 600"
close_game
[ "$status" = 0 ] || fail "closing the window gave exit status $status"
read_lists
[ "$best" = "$seed_best" ] && [ "$recent" = "$seed_recent" ] ||
  fail "after a close the saved lists are '$best' and '$recent', not the old file's"
cmp -s "$work/.marmostate" "$work/old-copy" || fail "the old state file was changed"
pass "an old .marmostate beside the data: copied to the data folder (folders 700, file 600), its scores loaded" \
  "('Highscore 1 Loaded') and kept by the close; the old file left as it was"

# ---- Two copies at once ----
start_openbox
ALSOFT_DRIVERS=null start_game
wid_a=$wid pid_a=$game_pid
helper_pids+=("$pid_a")
wait_for_picture menu-a is_menu 20 || fail "copy A: no title menu: $(menu_numbers)"
xdotool windowmove "$wid_a" 0 0
ALSOFT_DRIVERS=null start_game
wid_b=$wid pid_b=$game_pid
helper_pids+=("$pid_b")
wait_for_picture menu-b is_menu 20 || fail "copy B: no title menu: $(menu_numbers)"
xdotool windowmove "$wid_b" 700 0
pass "two copies open side by side, both on the title menu"

# A round in the window $wid: the play button, then Escape and the pause panel's Quit (unless the dragon's fire
# ends the round first); back on the title menu the game has recorded and saved the round's score.
play_round() {
  local name=$1 quit=0
  xdotool windowactivate --sync "$wid" 2>/dev/null
  click_at 448 144
  wait_for_picture "$name-round" is_round 10 || fail "$name: the play button started no round"
  tap_key Escape
  for _ in $(seq 1 300); do
    shot=window:$wid
    if [ "$quit" = 0 ] && { is_paused || is_slid_paused; }; then
      click_at 180 180
      quit=1
    fi
    is_menu && break
  done
  wait_for_picture "$name-menu" is_menu 20 || fail "$name: not back on the title menu: $(menu_numbers)"
  sleep 0.5
}
wid=$wid_a
play_round copy-a
read_lists
score_a=${recent%% *}
[ "$recent" = "$score_a ${seed_recent% *}" ] || fail "after copy A's round the recent list is '$recent'"
wid=$wid_b
play_round copy-b
read_lists
score_b=${recent%% *}
both="$score_b $score_a $(echo "$seed_recent" | cut -d' ' -f1-8)"
[ "$recent" = "$both" ] || fail "after copy B's round the recent list is '$recent', not '$both': a round was lost"
pass "copy A scored $score_a, then copy B $score_b: the saved recent list holds both ($recent)"

wid=$wid_b game_pid=$pid_b
close_game
[ "$status" = 0 ] || fail "closing copy B gave exit status $status"
wid=$wid_a game_pid=$pid_a
close_game
[ "$status" = 0 ] || fail "closing copy A gave exit status $status"
read_lists
expected_best=$(printf '%s\n' $seed_best "$score_a" "$score_b" | sort -rn | head -10 | tr '\n' ' ')
[ "$recent" = "$both" ] || fail "after both closed the recent list is '$recent', not '$both'"
[ "$best " = "$expected_best" ] || fail "after both closed the best list is '$best', not '$expected_best'"
pass "both copies closed (B first, then A): recent '$recent', best '$best'"
kill "$wm_pid" 2>/dev/null
wait "$wm_pid" 2>/dev/null
wm_pid=""

# ---- A state file that cannot be read ----
# A folder in the file's place: no user can read it as a file, root included.
rm "$state_file"
mkdir -p "$state_file/keep"
ALSOFT_DRIVERS=null start_game
wait_for_picture menu-unreadable is_menu 20 || fail "with a folder for a state file, no title menu"
close_game
[ "$status" = 0 ] || fail "with a folder for a state file, closing gave exit status $status"
said=$(grep -c "cannot read scores and settings from $state_file" "$work/err.txt")
[ "$said" = 1 ] && [ "$(wc -l <"$work/err.txt")" = 1 ] || fail "standard error says: $(cat "$work/err.txt")"
[ -d "$state_file/keep" ] || fail "the folder in the state file's place was changed"
pass "a folder in the state file's place: said once on standard error, the game played on, the folder untouched"

# A file the player's user may not read, in a folder that user may write (so a careless save could replace it):
# the game runs as nobody, and the state file belongs to root with mode 600.
rm -r "$state_file"
write_state "$state_file" "$seed_best" "$seed_recent"
chmod 600 "$state_file"
cp "$state_file" "$work/root-copy"
chmod 755 "$work" "$XDG_DATA_HOME"
chmod 777 "$XDG_DATA_HOME/skarnfell"
ALSOFT_DRIVERS=null start_game setpriv --reuid=nobody --regid=nogroup --clear-groups env HOME="$work"
wait_for_picture menu-nobody is_menu 20 || fail "run as nobody: no title menu ($(cat "$work/err.txt"))"
close_game
[ "$status" = 0 ] || fail "run as nobody: closing gave exit status $status"
grep -q "cannot read scores and settings from $state_file (Permission denied)" "$work/err.txt" ||
  fail "run as nobody: standard error says: $(cat "$work/err.txt")"
cmp -s "$state_file" "$work/root-copy" && [ "$(stat -c '%U %a' "$state_file")" = "root 600" ] ||
  fail "run as nobody: the unreadable state file was replaced ($(stat -c '%U %a' "$state_file"))"
pass "a state file its user may not read (run as nobody, root's 600 file in a writable folder):" \
  "'Permission denied' said once, the file untouched"
