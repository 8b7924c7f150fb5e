#!/usr/bin/env bash
# Installs the game into a temporary prefix as a package would (stripped, with its metainfo, desktop
# entry, icons and manual), moves the whole tree elsewhere and plays the moved copy headless from an
# unrelated working folder: it must find its data beside itself, nowhere else. Uninstalling a second
# install leaves its prefix empty.
set -u
bin=$(readlink -f "$1")
build=$(dirname "$bin")
tree=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "install_moved: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log" >&2; fail "install failed"; }
icons=""
for size in 16 24 32 48 64 128 256 512; do icons+=" share/icons/hicolor/${size}x${size}/apps/boxer.png"; done
for f in bin/boxer share/boxer/content.json share/applications/boxer.desktop share/metainfo/io.github.boxer.boxer.metainfo.xml \
         share/icons/hicolor/scalable/apps/boxer.svg share/man/man6/boxer.6 $icons; do
  [ -f "$work/prefix/$f" ] || fail "not installed: $f"
done
[ ! -e "$work/prefix/bin/boxer-data-dir" ] || fail "the build folder's data pointer was installed"
if command -v readelf >/dev/null; then
  sections=$(readelf -S "$work/prefix/bin/boxer")  # whole first: an early grep -q would hide a match
  grep -q '\.debug_info' <<<"$sections" && fail "the installed executable is not stripped"
  grep -q '\.symtab' <<<"$sections" && fail "the installed executable keeps its symbol table"
fi
# PNG sizes as named (the header's width and height, bytes 17-24).
for size in 16 512; do
  dims=$(od -An -tu1 -j16 -N8 "$work/prefix/share/icons/hicolor/${size}x${size}/apps/boxer.png" | tr -s ' ' | sed 's/^ //')
  [ "$dims" = "0 0 $((size / 256)) $((size % 256)) 0 0 $((size / 256)) $((size % 256))" ] || fail "the ${size}px icon is $dims"
done
# What desktops and software centres read must pass their own checks.
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$work/prefix/share/metainfo/io.github.boxer.boxer.metainfo.xml" >"$work/as.log" 2>&1 \
    || { cat "$work/as.log" >&2; fail "the metainfo does not validate"; }
fi
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$work/prefix/share/applications/boxer.desktop" || fail "the desktop entry does not validate"
fi
mv "$work/prefix" "$work/moved"
cd /
unset BOXER_SHARE_DIR

out=$("$work/moved/bin/boxer" --headless --autoplay --seconds 60 --data-dir "$work/data" 2>"$work/err") \
  || { cat "$work/err" >&2; fail "the moved game did not run"; }
# 60 s at the 1/60 s step: the whole run played.
grep -q '"runFrames":3600' <<<"$out" || fail "no report of the whole run: $out"
[ -f "$work/data/NimboGame/WorkingData/Editor/SavesEditorNB.json" ] || fail "nothing saved"

# A second copy on the same data folder is refused while the first plays.
"$work/moved/bin/boxer" --headless --seconds 100000 --data-dir "$work/data2" >/dev/null 2>&1 &
first=$!
for _ in $(seq 100); do [ -f "$work/data2/.lock" ] && break; sleep 0.05; done
sleep 0.3
"$work/moved/bin/boxer" --headless --frames 1 --data-dir "$work/data2" 2>"$work/err3"
code=$?
kill "$first"; wait "$first" 2>/dev/null
[ $code -eq 1 ] || fail "the second copy exited $code"
grep -q "already running with this data folder" "$work/err3" || fail "no clear message: $(cat "$work/err3")"
# It reads the content installed beside it: break that copy and the error names it.
printf '{' >"$work/moved/share/boxer/content.json"
"$work/moved/bin/boxer" --headless --frames 1 --data-dir "$work/data" 2>"$work/err2" && fail "a broken content file was accepted"
grep -q "$work/moved/share/boxer/content.json" "$work/err2" || { cat "$work/err2" >&2; fail "read the content from elsewhere"; }

# The shipped data may also be named by the environment.
BOXER_SHARE_DIR="$tree/data" \
  "$work/moved/bin/boxer" --headless --frames 10 --data-dir "$work/data" >/dev/null 2>&1 || fail "BOXER_SHARE_DIR not used"

# Uninstall: a fresh install, then every file and the folders they needed are gone; the prefix stays.
cmake --install "$build" --prefix "$work/again" >"$work/install2.log" 2>&1 || { cat "$work/install2.log" >&2; fail "install failed"; }
cmake --build "$build" --target uninstall >"$work/uninstall.log" 2>&1 || { cat "$work/uninstall.log" >&2; fail "uninstall failed"; }
[ -d "$work/again" ] || fail "uninstall removed the prefix itself"
[ -z "$(ls -A "$work/again")" ] || fail "uninstall left: $(cd "$work/again" && find . -mindepth 1 | head)"

echo "install_moved: ok"
