#!/usr/bin/env bash
# The real window under xvfb-run, played by the bot in fast mode (a fixed step a frame, every frame drawn)
# through the first purchases of every kind (a pet on the pad, a glove, a trail, a skin), gifts, wheel
# spins, every window opened and closed, and language switches through the settings screen both ways.
# Every frame the front-end checks that the HUD reached the screen ("hudEmptyFrames" and "hudDrawErrors"
# in the bot's report must be 0); the screenshot kept at each event must show the HUD (or the window)
# where it belongs, and a spinning wheel must turn between two of them. The window's report must match a
# headless run of the same seed, step and seconds. It plays once on a quiet machine and once with a busy
# process on every core.
# Usage: window_play.sh path/to/boxer   (KEEP_WORK=1 keeps the screenshots and reports in the temporary folder)
set -uo pipefail
bin=$1
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "window_play: xvfb-run is not installed; skipping" >&2
  exit 77
fi
fail() { echo "window_play: $*" >&2; exit 1; }
work=$(mktemp -d)
busy=()
stop_busy() {
  for pid in "${busy[@]}"; do kill "$pid" 2>/dev/null; done
  for pid in "${busy[@]}"; do wait "$pid" 2>/dev/null; done
  busy=()
}
trap 'stop_busy; [ -n "${KEEP_WORK:-}" ] || rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"

# The shipped content with the wheel's free spin after one minute instead of five, so a short run sees
# spins; everything else as shipped.
content_src=$(dirname "$0")/../../data/content.json
sed 's/"waitMinutes": 5,/"waitMinutes": 1,/' "$content_src" >"$work/content.json"
grep -q '"waitMinutes": 1,' "$work/content.json" || fail "the content file has no wheel wait to shorten"

# A small window and a 1/30 s step keep a run to about a minute on two busy software-rendering cores.
# Russian from 60 s to 100 s and again from 150 s: the first pets come in English, where their rank names
# are Chinese, characters the font atlas only gains then, mid-play.
size=640x360
play=(--autoplay --seed 1 --seconds 170 --fixed-step 0.0333333333 --switch-lang 60,100,150 --content "$work/content.json")

# The members of a report that only a window has.
game_part() { sed -E 's/,"hud(EmptyFrames|DrawErrors)":[0-9]+//g' <<<"$1"; }
number() { grep -o "\"$1\":[0-9]*" <<<"$2" | head -n 1 | cut -d: -f2; }

"$bin" --headless "${play[@]}" --data-dir "$work/headless" >"$work/headless.out" 2>"$work/headless.err" \
  || fail "the headless run failed: $(tail -3 "$work/headless.err")"
headless=$(tail -n 1 "$work/headless.out")

# A screenshot kept at an event must show what the event is about: the HUD's counters (top left) and
# menu column (right), or the window that opened, by the title in its title bar.
check_shot() {
  local shot=$1 name regions
  name=$(basename "$shot" .png)
  name=${name#*-}
  case "$name" in
    open-Settings) regions=(40,30,200,50) ;;
    open-ShopWindow) regions=(124,48,38,18) ;;
    open-PetsWindow) regions=(140,54,60,16) ;;
    open-GiftsWindow) regions=(155,62,36,16) ;;
    open-WheelWindow | wheel-start | wheel-turning) regions=(143,52,100,18) ;;
    open-LeaderboardWindow) regions=(168,48,120,18) ;;
    open-DoubleRewardWindow) regions=(296,150,70,32) ;;  # the reward it doubles
    open-*) fail "no check for the window of $shot" ;;
    *) regions=(10,10,125,65 580,50,55,250) ;;
  esac
  local args=()
  for r in "${regions[@]}"; do args+=(--hud-region "$r"); done
  "$bin" --check-png "$shot" --expect-size "$size" "${args[@]}" >/dev/null || fail "$shot does not show it"
}

run_window() {
  local label=$1
  local data="$work/$label" shots="$work/$label-shots" start report
  start=$(date +%s)
  timeout 300 xvfb-run -a -s "-screen 0 1280x720x24" "$bin" --window "$size" --fast "${play[@]}" \
    --data-dir "$data" --shots "$shots" >"$work/$label.out" 2>"$work/$label.err" \
    || fail "$label: the window run failed: $(tail -3 "$work/$label.err")"
  report=$(tail -n 1 "$work/$label.out")
  [ "$(number hudEmptyFrames "$report")" = 0 ] || fail "$label: frames with no HUD drawn: $report"
  [ "$(number hudDrawErrors "$report")" = 0 ] || fail "$label: the HUD's draw failed: $report"
  [ "$(game_part "$report")" = "$headless" ] \
    || fail "$label: the window played another game than headless:
window   $(game_part "$report")
headless $headless"
  # What the run went through.
  [ "$(number petsOwned "$report")" -ge 1 ] || fail "$label: no pet: $report"
  grep -q '"tutorialDone":true' <<<"$report" || fail "$label: the tutorial did not end: $report"
  for kind in gloves trails skins; do
    [ "$(number "${kind}Owned" "$report")" -ge 2 ] || fail "$label: no ${kind%s} bought: $report"
  done
  [ "$(number giftsCollected "$report")" -ge 1 ] || fail "$label: no gift: $report"
  [ "$(number wheelSpins "$report")" -ge 1 ] || fail "$label: no wheel spin: $report"
  [ "$(number languageSwitches "$report")" = 3 ] || fail "$label: not three language switches: $report"
  # The last choice, Russian, holds after a restart.
  "$bin" --headless --autoplay --frames 1 --data-dir "$data" 2>/dev/null | tail -n 1 | grep -q '"language":"ru"' \
    || fail "$label: the last choice, Russian, was not kept: $(cat "$data/frontend.json")"
  for event in pet glove trail skin gift wheel wheel-start wheel-turning lang-ru lang-en open-Settings \
               open-ShopWindow open-PetsWindow open-GiftsWindow open-WheelWindow open-LeaderboardWindow; do
    ls "$shots"/*-"$event".png >/dev/null 2>&1 || fail "$label: no screenshot of $event"
  done
  for shot in "$shots"/*.png; do check_shot "$shot"; done
  # The wheel turns while it spins: its face a second in differs from the one at the click.
  local first turning
  first=$(ls "$shots"/*-wheel-start.png | head -n 1)
  turning=$(ls "$shots"/*-wheel-turning.png | head -n 1)
  "$bin" --check-png "$turning" --differs-from "$first" --diff-region 160,110,120,120 >/dev/null \
    || fail "$label: the wheel did not turn between $first and $turning"
  echo "window_play: $label: $(ls "$shots" | wc -l) screenshots checked in $(( $(date +%s) - start ))s"
}

run_window quiet
for _ in $(seq "$(nproc)"); do
  (while :; do :; done) &
  busy+=($!)
done
run_window loaded
stop_busy
echo "window_play: ok"
