#!/usr/bin/env bash
# Runs the real game in a virtual screen for 120 frames, writes a screenshot and checks it: the right size,
# more than one colour, and the HUD's damage counter drawn in the top-left corner.
# Usage: render_smoke.sh path/to/boxer [output.png]
set -euo pipefail
bin=$1
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "render_smoke: xvfb-run is not installed; skipping" >&2
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shot=${2:-$work/shot.png}
export SDL_AUDIODRIVER=dummy
# Under the sanitizer preset: libdbus and Mesa keep allocations to the end of the process; not ours.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
xvfb-run -a -s "-screen 0 1280x720x24" "$bin" --frames 120 --seed 1 --data-dir "$work/data" --screenshot "$shot"
test -s "$shot"
# The damage counter sits at the top-left corner of the HUD.
"$bin" --check-png "$shot" --expect-size 1280x720 --hud-region 20,20,300,50
# The same check must fail on a part of the frame with no text, or it proves nothing.
if "$bin" --check-png "$shot" --hud-region 40,330,200,60 2>/dev/null; then
  echo "render_smoke: the text check passed on a region without text" >&2
  exit 1
fi
echo "render_smoke: ok"
