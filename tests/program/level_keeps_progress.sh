#!/usr/bin/env bash
# `--level N` plays level N for that run and leaves the stored level counters
# as they were.
set -eu
game=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
cat >"$data/preferences.json" <<'JSON'
{"GAME_LEVEL_INDEX": {"type": "int", "value": 1}, "REAL_LEVEL_INDEX": {"type": "int", "value": 5}}
JSON
before=$(cat "$data/preferences.json")
"$game" --headless --bot runner --level 1 --data-dir "$data" >"$data/out.txt" 2>&1
grep -Eq "level 1 (won|lost)" "$data/out.txt" || { echo "level 1 was not played:"; cat "$data/out.txt"; exit 1; }
flat=$(tr -d '[:space:]' <"$data/preferences.json")
for entry in '"GAME_LEVEL_INDEX":{"type":"int","value":1}' '"REAL_LEVEL_INDEX":{"type":"int","value":5}'; do
  case "$flat" in
    *"$entry"*) ;;
    *) echo "the stored counters changed: $flat"; exit 1 ;;
  esac
done
