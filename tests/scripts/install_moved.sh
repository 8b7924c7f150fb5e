#!/usr/bin/env bash
# Installs the game into a temporary prefix, moves the whole tree elsewhere and plays the moved copy
# headless from an unrelated working folder: it must find its data beside itself, nowhere else.
set -u
bin=$(readlink -f "$1")
build=$(dirname "$bin")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "install_moved: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log" >&2; fail "install failed"; }
for f in bin/boxer share/boxer/content.json share/applications/boxer.desktop \
         share/icons/hicolor/scalable/apps/boxer.svg share/man/man6/boxer.6; do
  [ -f "$work/prefix/$f" ] || fail "not installed: $f"
done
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
BOXER_SHARE_DIR="$(dirname "$(dirname "$build")")/data" \
  "$work/moved/bin/boxer" --headless --frames 10 --data-dir "$work/data" >/dev/null 2>&1 || fail "BOXER_SHARE_DIR not used"

echo "install_moved: ok"
