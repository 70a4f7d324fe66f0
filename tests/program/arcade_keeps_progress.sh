#!/usr/bin/env bash
# The arcade bot plays from the runner's start screen through stage 1 into
# stage 2; a relaunch with the same data folder starts in stage 2, and the
# way back finds every pad of stage 1 still paid.
set -eu
game=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$game" --headless --bot arcade --data-dir "$data" >"$data/first.txt" 2>&1 ||
  { echo "the first run failed:"; cat "$data/first.txt"; exit 1; }
grep -Eq "^bot arcade: stage 2 reached after [0-9.]+ s$" "$data/first.txt" ||
  { echo "stage 2 was not reached:"; cat "$data/first.txt"; exit 1; }
"$game" --headless --bot arcade --data-dir "$data" >"$data/second.txt" 2>&1 ||
  { echo "the relaunch failed:"; cat "$data/second.txt"; exit 1; }
grep -Eq "^bot arcade: started in stage 2; back in stage 1 after [0-9.]+ s: ([0-9]+) of \1 pads paid$" "$data/second.txt" ||
  { echo "the relaunch did not find stage 1 as it was left:"; cat "$data/second.txt"; exit 1; }
