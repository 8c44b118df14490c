#!/usr/bin/env bash
# Installed as a player would: `cmake --install` into a scratch prefix, the menu entry and metadata validated, the
# installed game started through a symlink from an unrelated folder that holds a data/ folder of its own, with the
# XDG folders in scratch space (title menu drawn, state file and window memory in the XDG folders, nothing written
# where it started), the command-line options, the manual page against --help, the error for a missing data folder,
# SKARNFELL_DATA, and the README's removal lines. Then the Debian package as the README makes it: a build of its own
# without the tests, lintian with no error or warning, its games layout, manual page, copyright file, dependencies
# and game.
set -u
. "$(dirname "$0")/lib.bash"
e2e_setup "$1"
for tool in cmake cpack dpkg-deb desktop-file-validate appstreamcli xdotool xprop /usr/bin/import man col lintian \
  file readelf; do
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
for f in share/man/man6/skarnfell.6.gz share/doc/skarnfell/copyright share/doc/skarnfell/changelog.gz; do
  [ -s "$prefix/$f" ] || fail "not installed: $f"
done
# The removal lines of the README find the installed files through the manifest: it must name every one.
(cd "$prefix" && find . ! -type d | sed "s|^\.|$prefix|" | sort) >"$work/prefix-files.txt"
sort "$build/install_manifest.txt" >"$work/manifest.txt"
cmp -s "$work/prefix-files.txt" "$work/manifest.txt" || fail "install_manifest.txt and the installed files differ:" \
  "$(diff "$work/manifest.txt" "$work/prefix-files.txt" | head -3)"
pass "install_manifest.txt names all $(wc -l <"$work/manifest.txt") installed files (menu entry, manual page," \
  "copyright file and changelog among them)"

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
help=$(env -u DISPLAY "$bin" --help)

# ---- The manual page: every line of --help, rendered without a warning ----
squeeze() { tr -s ' \t\n' '   ' | sed 's/^ //; s/ $//'; }
# Rendered as lintian does (--warnings), and wide enough that no line of --help is broken.
check_man_page() {
  LC_ALL=C MANWIDTH=1000 man --warnings -l "$1" 2>"$work/man-warnings.txt" | col -b >"$work/man.txt"
  [ -s "$work/man.txt" ] || fail "man -l rendered nothing from $1"
  [ ! -s "$work/man-warnings.txt" ] || fail "man -l warns about $1: $(head -3 "$work/man-warnings.txt")"
  for section in NAME SYNOPSIS DESCRIPTION OPTIONS CONTROLS FILES; do
    grep -qx "$section" "$work/man.txt" || fail "$1 has no $section section"
  done
  grep -qx ' *skarnfell - a plane duels a dragon.*' "$work/man.txt" || fail "$1 has no name line"
  local page line
  page=$(squeeze <"$work/man.txt")
  # A heading of --help is a section of the page; the lines naming this player's own folders are there as the rule
  # that finds them.
  while IFS= read -r line; do
    if [[ $line =~ ^([A-Z][a-z]+):$ ]]; then
      grep -qx "${BASH_REMATCH[1]^^}" "$work/man.txt" || fail "$1 has no section for '$line'"
      continue
    fi
    line=$(sed 's/^Usage://' <<<"$line" | squeeze)
    [ -z "$line" ] && continue
    grep -qF -e "$XDG_DATA_HOME" -e "$XDG_CONFIG_HOME" <<<"$line" && continue
    grep -qF -- "$line" <<<"$page" || fail "$1 lacks the --help line '$line'"
  done <<<"$help"
  for rule in '$XDG_DATA_HOME/skarnfell' '$XDG_CONFIG_HOME/skarnfell' '$XDG_DATA_HOME/skarnfell/screenshots'; do
    grep -qF -- "$rule" <<<"$page" || fail "$1 does not name $rule"
  done
}
check_man_page "$prefix/share/man/man6/skarnfell.6.gz"
pass "man -l share/man/man6/skarnfell.6.gz: no warning; every line of --help, the folders as \$XDG_* rules"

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

# ---- Removal, with the README's own lines ----
# A player's scores in the installed share/skarnfell (the XDG data folder of a per-user install) must survive.
echo "scores" >"$prefix/share/skarnfell/.marmostate"
source_dir=${SKARNFELL_SOURCE_DIR:-$(cd "$here/../.." && pwd)}
removal=$(grep '^    .*build/install_manifest\.txt' "$source_dir/README.md" |
  sed "s|build/install_manifest\.txt|$build/install_manifest.txt|g")
[ -n "$removal" ] || fail "README.md has no removal lines reading build/install_manifest.txt"
bash -euo pipefail -c "$removal" >"$work/removal.txt" 2>&1 || fail "the README's removal lines failed: $(head -3 "$work/removal.txt")"
left=$(cd "$prefix" && find . ! -type d ! -path ./share/skarnfell/.marmostate)
[ -z "$left" ] || fail "the README's removal left files behind: $(head -3 <<<"$left")"
folders=$(cd "$prefix" && find . -mindepth 1 -type d | sort | tr '\n' ' ')
[ "$folders" = "./share ./share/skarnfell " ] || fail "the README's removal left these folders: $folders"
[ "$(cat "$prefix/share/skarnfell/.marmostate")" = scores ] || fail "the README's removal touched the player's scores"
pass "the README's removal lines removed all $(wc -l <"$work/manifest.txt") files and every emptied folder;" \
  "the player's scores stayed"

# ---- The Debian package, made as the README says ----
if [ "${SKARNFELL_SANITIZED:-0}" = 1 ] || grep -q '^SKARNFELL_SANITIZE:BOOL=ON' "$build/CMakeCache.txt"; then
  pass "the Debian package is checked with the plain build only (this one is sanitized)"
  exit 0
fi
# The per-user build refuses to package: it would package bin/ and share/skarnfell, and write the package's /usr
# paths over its own manifest.
cp "$build/install_manifest.txt" "$work/manifest-before.txt"
(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/wrong" >"$work/cpack-wrong.txt" 2>&1) &&
  fail "cpack made a package from the per-user build"
grep -q 'SKARNFELL_GAMES_LAYOUT=ON' "$work/cpack-wrong.txt" || fail "cpack's refusal says: $(tail -3 "$work/cpack-wrong.txt")"
cmp -s "$work/manifest-before.txt" "$build/install_manifest.txt" || fail "cpack rewrote the per-user install_manifest.txt"
pass "cpack in the per-user build refuses (and names the package build's options); its manifest is untouched"

# A build of its own, kept inside this build folder so that a second run only checks it is up to date; it uses
# this build's compiler launcher (ccache) when there is one.
pkg_build=$build/package-build
cache() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
launcher=$(cache CMAKE_CXX_COMPILER_LAUNCHER)
t0=$EPOCHREALTIME
cmake -S "$source_dir" -B "$pkg_build" -DSKARNFELL_TESTS=OFF -DSKARNFELL_GAMES_LAYOUT=ON \
  -DCMAKE_BUILD_TYPE="$(cache CMAKE_BUILD_TYPE)" ${launcher:+-DCMAKE_CXX_COMPILER_LAUNCHER="$launcher"} \
  >"$work/package-configure.txt" 2>&1 || fail "configuring the package build failed: $(tail -3 "$work/package-configure.txt")"
cmake --build "$pkg_build" -j"$(nproc)" >"$work/package-build.txt" 2>&1 ||
  fail "the package build failed: $(grep -m3 -i error "$work/package-build.txt")"
extra=$(cd "$pkg_build" && find . -type f -executable \( -name '*_tests' -o -name 'skarnfell_bench' -o \
  -name 'skarnfell_kernels' -o -name 'skarnfell_tunepreview' -o -name 'save_loop' \))
[ -z "$extra" ] || fail "the package build built tests or tools: $extra"
! grep -qs add_test "$pkg_build/CTestTestfile.cmake" || fail "the package build has tests"
built_in=$(awk -v a="$t0" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.0f", b - a }')
# gzip instead of the default xz: the same package, made several times faster.
(cd "$pkg_build" && cpack -G DEB -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip -B "$work/package" >"$work/cpack.txt" 2>&1) ||
  fail "cpack failed: $(tail -3 "$work/cpack.txt")"
deb=$(ls "$work"/package/skarnfell_*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || fail "cpack made no skarnfell_*.deb"
pass "SKARNFELL_TESTS=OFF build (game, data, manual page; no tests, benchmarks or tools) in $built_in s;" \
  "cpack -G DEB made $(basename "$deb")"

lintian --fail-on error,warning "$deb" >"$work/lintian.txt" 2>&1 || fail "lintian: $(head -5 "$work/lintian.txt")"
! grep -q '^[EW]:' "$work/lintian.txt" || fail "lintian: $(grep -m5 '^[EW]:' "$work/lintian.txt")"
pass "lintian: no error, no warning$(grep -q '^.: ' "$work/lintian.txt" && printf '; %s' "$(grep '^.: ' "$work/lintian.txt" | tr '\n' ' ')")"

root=$work/root
dpkg -x "$deb" "$root" || fail "dpkg -x failed"
overrides=$root/usr/share/lintian/overrides/skarnfell
if [ -e "$overrides" ]; then
  # Each override says why, in a comment right above it.
  awk '!/^#/ && NF && prev !~ /^#/ { bad = 1 } { prev = $0 } END { exit bad }' "$overrides" ||
    fail "a lintian override without a reason above it: $(cat "$overrides")"
fi
[ -x "$root/usr/games/skarnfell" ] || fail "the package has no /usr/games/skarnfell"
[ ! -e "$root/usr/bin" ] || fail "the package installs into /usr/bin: $(ls "$root/usr/bin")"
(cd "$pkg_build/game/data" && find . -type f ! -name .assets-stamp | sort) >"$work/pkg-built.txt"
(cd "$root/usr/share/games/skarnfell/data" 2>/dev/null && find . -type f | sort) >"$work/pkg-data.txt"
cmp -s "$work/pkg-built.txt" "$work/pkg-data.txt" ||
  fail "the package's /usr/share/games/skarnfell/data differs from the build's: $(diff "$work/pkg-built.txt" "$work/pkg-data.txt" | head -3)"
exec_line=$(grep '^Exec=' "$root/usr/share/applications/$app_id.desktop")
[ "$exec_line" = Exec=/usr/games/skarnfell ] || fail "the package's menu entry has $exec_line"
for f in usr/share/metainfo/$app_id.metainfo.xml usr/share/icons/hicolor/48x48/apps/skarnfell.png; do
  [ -s "$root/$f" ] || fail "the package lacks /$f"
done
pass "games layout: /usr/games/skarnfell, all $(wc -l <"$work/pkg-data.txt") data files in" \
  "/usr/share/games/skarnfell/data, menu entry with Exec=/usr/games/skarnfell, metadata and icons"

check_man_page "$root/usr/share/man/man6/skarnfell.6.gz"
copyright=$root/usr/share/doc/skarnfell/copyright
head -1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not in the machine-readable form: $(head -1 "$copyright")"
grep -qx 'Files: \*' "$copyright" && grep -qx 'License: Expat' "$copyright" || fail "the copyright file does not put every file under Expat (MIT)"
# The licence text in the copyright file (indented, "." for an empty line) is the LICENSE file's own.
sed -n '/^License: Expat$/,$p' "$copyright" | sed -n '/^ /p' | sed 's/^ //; s/^\.$//' >"$work/copyright-licence.txt"
sed -n '/^Permission/,$p' "$source_dir/LICENSE" >"$work/licence.txt"
cmp -s "$work/copyright-licence.txt" "$work/licence.txt" ||
  fail "the copyright file's licence text differs from LICENSE: $(diff "$work/licence.txt" "$work/copyright-licence.txt" | head -3)"
head=$(gzip -dc "$root/usr/share/doc/skarnfell/changelog.gz" | head -1)
[ "$head" = "skarnfell ($version) unstable; urgency=medium" ] || fail "the changelog begins '$head'"
pass "manual page as above; copyright file in DEP-5 form with LICENSE's text; changelog.gz for $version"

# The libraries the game links and the packages the package depends on are the same set.
game=$root/usr/games/skarnfell
ldd "$game" >"$work/ldd.txt" 2>&1 || fail "ldd failed: $(cat "$work/ldd.txt")"
! grep -q 'not found' "$work/ldd.txt" || fail "ldd: $(grep 'not found' "$work/ldd.txt")"
depends=$(dpkg-deb -f "$deb" Depends)
tr ',|' '\n\n' <<<"$depends" | sed 's/(.*)//; s/ //g' | sed '/^$/d' | sort -u >"$work/depends.txt"
# The package holding a library, under /usr/lib or /lib (dpkg knows each by one of the two).
owner() {
  local p=${1#/usr} path found
  for path in "/usr$p" "$p"; do
    found=$(dpkg -S "$path" 2>/dev/null | head -1) && [ -n "$found" ] && { echo "${found%%:*}"; return; }
  done
}
: >"$work/linked.txt"
for lib in $(readelf -d "$game" | sed -n 's/.*Shared library: \[\(.*\)\]/\1/p'); do
  path=$(awk -v l="$lib" '$1 == l && $2 == "=>" { print $3 }' "$work/ldd.txt")
  [ -n "$path" ] || fail "ldd does not find $lib"
  pkg=$(owner "$path")
  [ -n "$pkg" ] || fail "no package holds $path"
  grep -qx "$pkg" "$work/depends.txt" || fail "the game links $lib ($pkg) but the package does not depend on $pkg: $depends"
  echo "$pkg" >>"$work/linked.txt"
done
for pkg in $(cat "$work/depends.txt"); do
  grep -qx "$pkg" "$work/linked.txt" || fail "the package depends on $pkg, which holds no library ldd finds for the game"
done
pass "ldd finds every library of the game, and they are exactly the Depends packages: $depends"

# The package's own game, in its games layout, finds its data and draws the title menu.
bin=$game
game_cwd=$work/elsewhere
ALSOFT_DRIVERS=null start_game
wait_for_picture package-menu is_menu 20 || fail "the package's game shows no title menu: $(menu_numbers)"
shot=$work/shots/package-menu.png
read -r dragon < <(look "${dragon_looks[@]}")
holds '$1 > 0.2' "$dragon" || fail "the package's game: no dragon at (150, 240): $dragon"
close_game
[ "$status" = 0 ] || fail "closing the package's game gave exit status $status"
pass "the package's /usr/games/skarnfell finds ../share/games/skarnfell/data and draws the title menu ($dragon)"
