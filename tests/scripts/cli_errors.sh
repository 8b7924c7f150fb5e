#!/usr/bin/env bash
# The program's own contract at its edges: bad command lines exit 2 with one message; headless runs need
# no display and are deterministic; no window means a clear message and exit 1, not a crash.
set -uo pipefail
bin=$1
fail() { echo "cli_errors: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for args in "--fly" "--frames" "--frames zero" "--lang xx" "--headless --screenshot a.png"; do
  # shellcheck disable=SC2086
  "$bin" $args >"$work/out" 2>"$work/err"
  rc=$?
  [ "$rc" -eq 2 ] || fail "'$args' exited $rc, expected 2"
  [ "$(wc -l <"$work/err")" -eq 1 ] || fail "'$args' printed more than one line: $(cat "$work/err")"
done
"$bin" --help | grep -q -- "--headless" || fail "--help does not list --headless"
"$bin" --version | grep -q "^boxer " || fail "--version does not print the version"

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
echo "cli_errors: ok"
