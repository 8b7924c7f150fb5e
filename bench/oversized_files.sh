#!/usr/bin/env bash
# How long the game takes to start (and play five seconds headless) on a data folder holding one file
# far past its size: a 200 MB progress file, a settings file of a million keys, a 2 GB sparse analytics
# file; and on a fresh folder for comparison. Prints one JSON line a case: wall seconds, peak resident
# memory, and the warning the start gave. Not a test: the figures depend on the machine.
# usage: bench/oversized_files.sh BOXER [RUNS=3]
set -u
bin=$(readlink -f "${1:?usage: bench/oversized_files.sh BOXER [RUNS]}")
runs=${2:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

make_case() {
  local dir="$work/$1"
  mkdir -p "$dir/NimboGame/WorkingData/Editor"
  # The first-run key, so the start is a later run's (a fresh folder writes it itself).
  [ "$1" = settings ] || [ "$1" = fresh ] || printf '{\n  "FirstGame": 1\n}\n' >"$dir/settings.json"
  case $1 in
    progress)
      python3 - "$dir/NimboGame/WorkingData/Editor/SavesEditorNB.json" <<'PY'
import json, sys
pet = {"indexPet": 3, "firstNumber": {"coefficient": 1.5, "magnitude": 2, "isZero": False},
       "secondNumber": {"coefficient": 2.0, "magnitude": 1, "isZero": False},
       "isSelect": False, "isOpen": True, "name": "", "hideFlags": 0}
one = json.dumps(pet, separators=(",", ":"))
# 200 MB once escaped into the record's text.
pets = "[" + ",".join([one] * (200 * 1024 * 1024 // (len(json.dumps(one)) - 1) + 1)) + "]"
record = {"idSave": 0, "isFirstSession": False, "language": "ru", "promptDone": False, "firstGames": 0,
          "saveDataStatisticsPlayer": "", "savePetJson": pets, "saveTrailJson": "", "saveSkinJson": "",
          "saveWeaponJson": "", "openLevel": 3, "currentLevel": 3, "soundOn": 1, "tutorial": True}
with open(sys.argv[1], "w") as f: json.dump(record, f, indent=4)
PY
      ;;
    settings)
      python3 - "$dir/settings.json" <<'PY'
import sys
with open(sys.argv[1], "w") as f:
    f.write('{\n  "FirstGame": 1')
    for i in range(1_000_000): f.write(',\n  "key%07d": %d' % (i, i))
    f.write("\n}\n")
PY
      ;;
    analytics) truncate -s 2G "$dir/analytics_list.jsonl" ;;
    fresh) ;;
  esac
}

for name in fresh progress settings analytics; do
  make_case "$name"
  size=$(du -sb --apparent-size "$work/$name" | cut -f1)
  best=""
  for ((r = 0; r < runs; r++)); do
    # Each run starts from the same folder: the damaged copy put back where it was.
    rm -rf "$work/run" && cp -a --sparse=always "$work/$name" "$work/run"
    /usr/bin/time -f "%e %M" -o "$work/time" "$bin" --headless --autoplay --seconds 5 --seed 1 \
      --data-dir "$work/run" >/dev/null 2>"$work/err"
    read -r seconds rss <"$work/time"
    if [ -z "$best" ] || awk "BEGIN { exit !($seconds < $best) }"; then best=$seconds best_rss=$rss; fi
  done
  line=$(grep -m1 -i "damaged\|too large\|more than\|line break" "$work/err" | sed 's/\\/\\\\/g; s/"/\\"/g')
  printf '{"case":"%s","folder_bytes":%s,"best_of":%d,"seconds":%s,"peak_rss_kb":%s,"warning":"%s"}\n' \
    "$name" "$size" "$runs" "$best" "$best_rss" "$line"
  rm -rf "$work/$name" "$work/run"
done
