#!/usr/bin/env bash
# Installed as a player would: `cmake --install` into a scratch prefix, the menu entry and metadata validated, the
# installed game started through a symlink from an unrelated folder that holds a data/ folder of its own, with the
# XDG folders in scratch space (title menu drawn, state file and window memory in the XDG folders, nothing written
# where it started), the command-line options, the error for a missing data folder, SKARNFELL_DATA, and the Debian
# package's contents and dependencies.
set -u
. "$(dirname "$0")/lib.bash"
e2e_setup "$1"
for tool in cmake cpack dpkg-deb desktop-file-validate appstreamcli xdotool xprop /usr/bin/import; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/packages.sh installs it)"
done
. "$here/looks.bash"
build=$(cd "$game_dir/.." && pwd)
[ -f "$build/CMakeCache.txt" ] || fail "$build is not the build folder of $bin"

# ---- Install ----
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.txt" 2>&1 || fail "cmake --install failed: $(tail -3 "$work/install.txt")"
app_id=io.github.skarnfell.Skarnfell
desktop=$prefix/share/applications/$app_id.desktop
metainfo=$prefix/share/metainfo/$app_id.metainfo.xml
for f in bin/skarnfell share/skarnfell/data/common share/skarnfell/data/tunes/Tarnwick/Tune_17.png \
  share/skarnfell/data/skarnfell-data.txt; do
  [ -e "$prefix/$f" ] || fail "not installed: $f"
done
[ -x "$prefix/bin/skarnfell" ] || fail "bin/skarnfell is not executable"
[ ! -e "$prefix/share/skarnfell/data/.assets-stamp" ] || fail "the build's stamp file was installed with the data"
(cd "$game_dir/data" && find . -type f ! -name .assets-stamp | sort) >"$work/built.txt"
(cd "$prefix/share/skarnfell/data" && find . -type f | sort) >"$work/installed.txt"
cmp -s "$work/built.txt" "$work/installed.txt" ||
  fail "installed data differs from the build's: $(diff "$work/built.txt" "$work/installed.txt" | head -3)"
pass "installed bin/skarnfell and all $(wc -l <"$work/installed.txt") data files into share/skarnfell/data"

out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $out"
[ -z "$out" ] || fail "desktop-file-validate has remarks: $out"
for line in "Exec=$prefix/bin/skarnfell" Icon=skarnfell StartupWMClass=Skarnfell Categories=Game\;ArcadeGame\; \
  Terminal=false; do
  grep -qx "$line" "$desktop" || fail "the menu entry lacks '$line'"
done
out=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "appstreamcli validate: $out"
pass "menu entry (Exec=$prefix/bin/skarnfell) passes desktop-file-validate; metadata passes" \
  "appstreamcli validate --no-net"

# A PNG's size is in its header: width and height, big-endian, at bytes 16 to 23.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4, $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }'; }
for size in 48 128 256; do
  icon=$prefix/share/icons/hicolor/${size}x$size/apps/skarnfell.png
  [ -s "$icon" ] || fail "icon $size not installed as $icon"
  [ "$(head -c 8 "$icon" | od -An -tx1 | tr -d ' ')" = 89504e470d0a1a0a ] || fail "$icon is not a PNG file"
  dims=$(png_size "$icon")
  [ "$dims" = "$size $size" ] || fail "$icon is $dims, not $size $size"
done
pass "icons installed in share/icons/hicolor/{48x48,128x128,256x256}/apps/skarnfell.png at their sizes"

# ---- The installed game, started through a symlink on PATH from an unrelated folder ----
# A home folder often has a data/ of its own; the game must pass it over.
mkdir -p "$work/path" "$work/elsewhere/data"
echo "day,result" >"$work/elsewhere/data/results.csv"
ln -s "$prefix/bin/skarnfell" "$work/path/skarnfell"
bin=$work/path/skarnfell
game_cwd=$work/elsewhere
ALSOFT_DRIVERS=null start_game
wait_for_picture installed-menu is_menu 20 || fail "the installed game, started beside an unrelated data/, shows no title menu: $(menu_numbers)"
shot=$work/shots/installed-menu.png
read -r dragon < <(look "${dragon_looks[@]}")
holds '$1 > 0.2' "$dragon" || fail "no dragon at (150, 240): $dragon of its area in the dragon's colours"
pass "installed game, started through a symlink from a folder with an unrelated data/: title menu with the dragon" \
  "($dragon)"
xprop -id "$wid" WM_CLASS | grep -q '"skarnfell", "Skarnfell"' ||
  fail "window class is $(xprop -id "$wid" WM_CLASS), not skarnfell/Skarnfell (StartupWMClass)"
xprop -id "$wid" _NET_WM_ICON | grep -q 'Icon (48 x 48)' || fail "the window shows no 48x48 icon"
pass "the window carries the class Skarnfell and the game's icons"
close_game
[ "$status" = 0 ] || fail "closing the installed game gave exit status $status"
[ -s "$state_file" ] || fail "no state file at $state_file after the close"
[ -s "$XDG_CONFIG_HOME/skarnfell/window" ] || fail "no window memory in $XDG_CONFIG_HOME/skarnfell/"
left=$(ls -A "$work/elsewhere" | grep -vx data; ls -A "$work/elsewhere/data" | grep -vx results.csv)
[ -z "$left" ] || fail "the game wrote into the folder it was started from: $left"
pass "closed: state file in \$XDG_DATA_HOME/skarnfell/, window memory in \$XDG_CONFIG_HOME/skarnfell/," \
  "nothing in the starting folder"

# ---- Answers without a window ----
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
out=$(env -u DISPLAY "$bin" --version 2>&1); code=$?
[ "$code" = 0 ] && [ "$out" = "skarnfell $version" ] || fail "--version: status $code, '$out' (project version $version)"
out=$(env -u DISPLAY "$bin" --help 2>&1); code=$?
[ "$code" = 0 ] || fail "--help: status $code"
for part in Ctrl+Q F11 F12 Esc "$XDG_DATA_HOME/skarnfell" "$XDG_DATA_HOME/skarnfell/screenshots"; do
  grep -qF -- "$part" <<<"$out" || fail "--help does not mention '$part'"
done
# Without HOME the player's folders are still in the home folder the password database names.
home=$(getent passwd "$(id -u)" | cut -d: -f6)
out=$(env -u HOME -u XDG_DATA_HOME -u XDG_CONFIG_HOME "$bin" --help 2>&1)
for part in "saved in $home/.local/share/skarnfell" "remembered in $home/.config/skarnfell"; do
  grep -qF -- "$part" <<<"$out" || fail "with HOME unset, --help does not say '$part': $out"
done
out=$("$bin" --fullscreen 2>"$work/err-option.txt"); code=$?
[ "$code" = 2 ] && [ -z "$out" ] && [ "$(wc -l <"$work/err-option.txt")" = 1 ] &&
  grep -q -- "--fullscreen" "$work/err-option.txt" ||
  fail "an unknown option: status $code, standard error '$(cat "$work/err-option.txt")'"
pass "--version, --help (controls, save and screenshot folders; with HOME unset, the password database's home)" \
  "exit 0; an unknown option gives one line and status 2"

mkdir -p "$work/lonely/bin"
cp "$prefix/bin/skarnfell" "$work/lonely/bin/"
out=$(cd "$work/elsewhere" && "$work/lonely/bin/skarnfell" 2>"$work/err-data.txt"); code=$?
[ "$code" = 1 ] || fail "without a data folder the exit status was $code, not 1"
[ -z "$out" ] && [ "$(wc -l <"$work/err-data.txt")" = 1 ] || fail "without a data folder it printed '$out' / '$(cat "$work/err-data.txt")'"
for folder in "$work/elsewhere/data" "$work/lonely/bin/data" "$work/lonely/share/skarnfell/data"; do
  grep -qF "$folder" "$work/err-data.txt" || fail "the error does not name $folder: $(cat "$work/err-data.txt")"
done
pass "no data anywhere: status 1 and one line naming the three folders searched"

# SKARNFELL_DATA names the data to use; the lonely copy then starts, and a wrong name is reported as such.
bin=$work/lonely/bin/skarnfell
SKARNFELL_DATA=$prefix/share/skarnfell/data ALSOFT_DRIVERS=null start_game
wait_for_picture override-menu is_menu 20 ||
  fail "with SKARNFELL_DATA=$prefix/share/skarnfell/data the installed game shows no title menu: $(menu_numbers)"
close_game
[ "$status" = 0 ] || fail "closing the game started with SKARNFELL_DATA gave exit status $status"
out=$(cd "$work/elsewhere" && SKARNFELL_DATA=$work/nowhere "$bin" 2>&1); code=$?
[ "$code" = 1 ] && [ "$out" = "skarnfell: no game data found; looked for $work/nowhere (SKARNFELL_DATA)" ] ||
  fail "with SKARNFELL_DATA naming no folder: status $code, '$out'"
pass "SKARNFELL_DATA: the data folder it names is used; a missing one gives status 1 and names it"

# ---- The Debian package ----
# gzip instead of the default xz: the same package, made several times faster.
(cd "$work" && cpack -G DEB -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip -B "$work/package" \
  --config "$build/CPackConfig.cmake" >"$work/cpack.txt" 2>&1) ||
  fail "cpack failed: $(tail -3 "$work/cpack.txt")"
deb=$(ls "$work"/package/skarnfell_*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || fail "cpack made no skarnfell_*.deb"
depends=$(dpkg-deb -f "$deb" Depends)
for p in libglfw3 libgl1 libopenal1 libstb0 libstdc++6; do
  grep -qw "$p" <<<"$depends" || fail "the package does not depend on $p: $depends"
done
dpkg-deb -c "$deb" | awk '{print $NF}' >"$work/deb-files.txt"
for f in ./usr/bin/skarnfell ./usr/share/applications/$app_id.desktop ./usr/share/metainfo/$app_id.metainfo.xml \
  ./usr/share/skarnfell/data/tunes/Tarnwick/Tune_17.png ./usr/share/icons/hicolor/48x48/apps/skarnfell.png; do
  grep -qx "$f" "$work/deb-files.txt" || fail "the package lacks $f"
done
exec_line=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO "./usr/share/applications/$app_id.desktop" | grep '^Exec=')
[ "$exec_line" = Exec=/usr/bin/skarnfell ] || fail "the package's menu entry has $exec_line"
pass "cpack -G DEB: $(basename "$deb") with /usr/bin, data, icons, menu entry (Exec=/usr/bin/skarnfell) and" \
  "metadata; depends on $depends"
