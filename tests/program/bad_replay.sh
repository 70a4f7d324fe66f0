#!/usr/bin/env bash
# A replay file that is wrong is refused before the run with exit 64, naming
# the file and what is wrong with it.
#   bad_replay.sh GAME 'FILE TEXT' 'EXPECTED MESSAGE (regular expression)'
set -u
game=$1 text=$2 want=$3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
printf '%s' "$text" >"$dir/run.json"
"$game" --headless --replay "$dir/run.json" --data-dir "$dir" >"$dir/out.txt" 2>"$dir/err.txt"
code=$?
[ $code = 64 ] || { echo "exit code $code, expected 64"; cat "$dir/out.txt" "$dir/err.txt"; exit 1; }
grep -Eq "cannot replay \"$dir/run.json\": $want" "$dir/err.txt" ||
  { echo "standard error does not say \"$want\":"; cat "$dir/err.txt"; exit 1; }
