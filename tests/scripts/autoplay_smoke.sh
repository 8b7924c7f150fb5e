#!/usr/bin/env bash
# The bot plays 400 s of game headless on a fresh data folder and must get through the first level:
# walls broken, cups taken at the finish, the first gate passed. Its report is the last line of output,
# one JSON object; the progress file must hold the player's statistics with their four keys in order.
# First, the same program refuses a broken content file before it starts: exit 2 and one line.
# Usage: autoplay_smoke.sh path/to/boxer
set -uo pipefail
bin=$1
fail() { echo "autoplay_smoke: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A build folder anywhere: the executable and the file the build writes beside it, far from the tree,
# started from elsewhere with nothing in the environment to help, play the tree's data.
mkdir -p "$work/anywhere"
cp "$bin" "$(dirname "$bin")/boxer-data-dir" "$work/anywhere/" || fail "the build wrote no boxer-data-dir"
(cd / && env -u BOXER_SHARE_DIR "$work/anywhere/boxer" --headless --frames 30 --quiet --data-dir "$work/anywhere/state") \
  >/dev/null 2>"$work/anywhere.err" || fail "a build folder outside the tree did not run: $(cat "$work/anywhere.err")"

# The file beside the executable names the data folder (here relative to it), so a copy of the program
# with a broken content file there shows the refusal: a level short of one wall health.
mkdir -p "$work/bad/data"
cp "$bin" "$work/bad/boxer"
echo data >"$work/bad/boxer-data-dir"
src_content=$(dirname "$0")/../../data/content.json
sed '0,/"wallHealth": \[[0-9]*, /s//"wallHealth": [/' "$src_content" >"$work/bad/data/content.json"
"$work/bad/boxer" --headless --frames 1 --data-dir "$work/bad/state" >"$work/bad/out" 2>"$work/bad/err"
rc=$?
[ "$rc" -eq 2 ] || fail "a broken content file exited $rc, expected 2"
[ "$(wc -l <"$work/bad/err")" -eq 1 ] || fail "a broken content file printed more than one line: $(cat "$work/bad/err")"
grep -q "data/content.json: /levels/0/wallHealth: 11 entries, needs 12 (one per wall position)" "$work/bad/err" \
  || fail "the refusal does not name the path and the rule: $(cat "$work/bad/err")"

# --content names the file to play; the same broken file given that way is refused the same way.
"$bin" --headless --frames 1 --content "$work/bad/data/content.json" --data-dir "$work/bad/state" \
  >/dev/null 2>"$work/bad/err2"
rc=$?
[ "$rc" -eq 2 ] || fail "--content with a broken file exited $rc, expected 2"
grep -q "/levels/0/wallHealth: 11 entries" "$work/bad/err2" || fail "--content refusal: $(cat "$work/bad/err2")"

# A minute of wall time for 400 s of game; sanitizer builds run several times slower.
limit=60
{ [ -n "${ASAN_OPTIONS:-}" ] || ldd "$bin" 2>/dev/null | grep -q libasan; } && limit=300
start=$(date +%s)
timeout "$limit" "$bin" --headless --autoplay --seconds 400 --seed 1 --data-dir "$work/data" >"$work/out" 2>"$work/err"
rc=$?
[ "$rc" -ne 124 ] || fail "did not finish within ${limit}s of wall time"
[ "$rc" -eq 0 ] || fail "exited $rc: $(tail -3 "$work/err")"
elapsed=$(( $(date +%s) - start ))

report=$(tail -n 1 "$work/out")
case "$report" in
  "{\"gameSeconds\":"*"}") ;;
  *) fail "the last line is not the report: $report" ;;
esac
grep -q '^\[autoplay\] t=' "$work/out" || fail "no progress lines before the report"

# A whole-number member of the report.
number() { printf '%s' "$report" | grep -o "\"$1\":[0-9]*" | head -n 1 | cut -d: -f2; }
for key in level openLevel wallsBroken finishes gatesPassed saves; do
  [ -n "$(number "$key")" ] || fail "the report has no \"$key\": $report"
done
printf '%s' "$report" | grep -q '"damage":"[^"]*","cups":"[^"]*"' || fail "damage and cups are not texts: $report"
[ "$(number level)" -ge 2 ] || fail "still on level $(number level) after 400 s: $report"
[ "$(number gatesPassed)" -ge 1 ] || fail "no gate passed: $report"
[ "$(number finishes)" -ge 1 ] || fail "no finish: $report"
[ "$(number wallsBroken)" -ge 12 ] || fail "fewer than 12 walls broken: $report"
[ "$(number saves)" -ge 1 ] || fail "nothing saved: $report"

progress="$work/data/NimboGame/WorkingData/Editor/SavesEditorNB.json"
[ -s "$progress" ] || fail "no progress file at $progress"
# The statistics text is stored escaped inside the file; its keys in this order, with no spaces.
grep -q '"saveDataStatisticsPlayer": "{\\"damage\\":{[^ ]*},\\"currentCountLevel\\":{[^ ]*},\\"currentLevelPlayer\\":{[^ ]*},\\"cupCount\\":{[^ ]*}}"' "$progress" \
  || fail "the statistics text is missing or out of order: $(grep saveDataStatisticsPlayer "$progress")"
grep -q '"currentLevel": [2-9]' "$progress" || fail "the progress file does not hold the level reached"

echo "autoplay_smoke: ok in ${elapsed}s: $report"
