#!/usr/bin/env bash
# --bench-frames in the real window: one JSON line with the game's frame times, the limit probe's (one
# full-screen lit pass drawn after each game frame) and the ratios between them, which must be what the
# two medians and the two 99th percentiles say.
# Usage: bench_frames.sh path/to/boxer
set -euo pipefail
bin=$1
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "bench_frames: xvfb-run is not installed; skipping" >&2
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
xvfb-run -a -s "-screen 0 640x360x24" "$bin" --window 640x360 --autoplay --bench-frames 40 --seed 1 \
  --data-dir "$work/data" >"$work/out" 2>"$work/err"
line=$(grep '"limit_median_ms"' "$work/out" | head -1)
[ -n "$line" ] || { echo "bench_frames: no summary line with the limit: $(cat "$work/out" "$work/err")" >&2; exit 1; }
field() { sed -E "s/.*\"$1\":([0-9.]+).*/\\1/" <<<"$line"; }
awk -v m="$(field median_ms)" -v p="$(field p99_ms)" -v lm="$(field limit_median_ms)" -v lp="$(field limit_p99_ms)" \
    -v mr="$(field median_ratio)" -v pr="$(field p99_ratio)" -v f="$(field frames)" 'BEGIN {
  if (f < 20) { print "bench_frames: only " f " frames timed"; exit 1 }
  if (lm <= 0 || lp < lm) { print "bench_frames: limit median " lm " and p99 " lp " make no sense"; exit 1 }
  # The figures are printed to three decimals, so the ratio of two printed medians is only that close.
  if (mr < m / lm * 0.995 - 0.002 || mr > m / lm * 1.005 + 0.002) { print "bench_frames: median_ratio " mr " is not " m "/" lm; exit 1 }
  if (pr < p / lp * 0.995 - 0.002 || pr > p / lp * 1.005 + 0.002) { print "bench_frames: p99_ratio " pr " is not " p "/" lp; exit 1 }
}' >&2
echo "bench_frames: ok"
