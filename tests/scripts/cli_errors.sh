#!/usr/bin/env bash
# The program's own contract at its edges: bad command lines exit 2 with one message; headless runs need
# no display and are deterministic; no window means a clear message and exit 1, not a crash.
set -uo pipefail
bin=$1
fail() { echo "cli_errors: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for args in "--fly" "-x" "--frames" "--frames zero" "--lang x/y" "--headless --screenshot a.png"; do
  # shellcheck disable=SC2086
  "$bin" $args >"$work/out" 2>"$work/err"
  rc=$?
  [ "$rc" -eq 2 ] || fail "'$args' exited $rc, expected 2"
  [ "$(wc -l <"$work/err")" -eq 1 ] || fail "'$args' printed more than one line: $(cat "$work/err")"
done
# Read whole before looking: grep -q stops reading at its match, and a help that cannot be written fails.
help=$("$bin" --help) || fail "--help failed"
grep -q -- "--headless" <<<"$help" || fail "--help does not list --headless"
version=$("$bin" --version) || fail "--version failed"
grep -q "^boxer " <<<"$version" || fail "--version does not print the version"
[ "$("$bin" -h)" = "$("$bin" --help)" ] || fail "-h is not --help"
[ "$("$bin" -V)" = "$("$bin" --version)" ] || fail "-V is not --version"
"$bin" --help >/dev/full 2>"$work/err" && fail "--help into a full disk exited 0"
grep -q "cannot write" "$work/err" || fail "no message when the help cannot be written: $(cat "$work/err")"

# A language without texts plays in English, saying so in one line.
"$bin" --headless --frames 2 --lang de --quiet --data-dir "$work/lang" >/dev/null 2>"$work/err" || fail "--lang de did not play"
[ "$(wc -l <"$work/err")" -eq 1 ] && grep -q "playing in English" "$work/err" || fail "--lang de: $(cat "$work/err")"

# The bot's own temporary folder is gone after the run, unless asked to keep it.
mkdir "$work/tmp"
TMPDIR="$work/tmp" "$bin" --headless --autoplay --seconds 3 >/dev/null 2>"$work/err" || fail "bot run failed"
[ -z "$(ls -A "$work/tmp")" ] || fail "the bot left its folder: $(ls "$work/tmp")"
TMPDIR="$work/tmp" "$bin" --headless --autoplay --seconds 3 --keep-data >/dev/null 2>"$work/err" || fail "bot run failed"
kept=$(ls -d "$work"/tmp/boxer-autoplay-* 2>/dev/null)
[ -f "$kept/NimboGame/WorkingData/Editor/SavesEditorNB.json" ] || fail "--keep-data kept nothing"
grep -q "$kept" "$work/err" || fail "the kept folder is not named: $(cat "$work/err")"

# Headless: no display, no sound card, no SDL at all.
env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=nonexistent \
  "$bin" --headless --frames 300 --data-dir "$work/a" || fail "headless run failed"
env -u DISPLAY -u WAYLAND_DISPLAY "$bin" --headless --seconds 1.5 --data-dir "$work/b" || fail "headless --seconds failed"

# No display and a window asked for: a clear message, exit 1. (SDL's video start-up keeps some memory.)
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$bin" --frames 1 --data-dir "$work/c" 2>"$work/err"
rc=$?
[ "$rc" -eq 1 ] || fail "windowed run without a display exited $rc, expected 1"
grep -q "cannot open a window" "$work/err" || fail "no clear message without a display: $(cat "$work/err")"
grep -q -- "--headless" "$work/err" || fail "the message does not say how to run headless"
[ "$(head -1 "$work/err" | cut -c1-6)" = "boxer:" ] || fail "another program spoke first: $(head -1 "$work/err")"
[ ! -e "$work/c" ] || fail "a game that could not start made its data folder: $(ls -A "$work/c")"
# A display named but not answering: the same, and only the game's own lines.
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:97 "$bin" --frames 1 --data-dir "$work/d" 2>"$work/err"
rc=$?
[ "$rc" -eq 1 ] || fail "a window on a dead display exited $rc, expected 1"
grep -q "DISPLAY is :97 but no display answers there" "$work/err" || fail "no clear message: $(cat "$work/err")"
[ "$(head -1 "$work/err" | cut -c1-6)" = "boxer:" ] || fail "another program spoke first: $(head -1 "$work/err")"
[ ! -e "$work/d" ] || fail "a game that could not start made its data folder or lock: $(ls -A "$work/d")"
echo "cli_errors: ok"
