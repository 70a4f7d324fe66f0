#!/usr/bin/env bash
# Two arcade bot runs with one seed, each in a fresh data folder, play the
# same game: the same frames and the same summary.
set -u
game=$1 seed=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
for run in first second; do
  mkdir "$dir/$run"
  "$game" --headless --bot arcade --seed "$seed" --data-dir "$dir/$run" >"$dir/$run.txt" 2>&1 ||
    { echo "the $run run failed:"; cat "$dir/$run.txt"; exit 1; }
done
grep -Eq "^bot arcade: stage 2 reached after [0-9.]+ s$" "$dir/first.txt" ||
  { echo "the bot did not reach stage 2:"; cat "$dir/first.txt"; exit 1; }
for line in '^frames ' '^bot arcade: '; do
  want=$(grep -E "$line" "$dir/first.txt") got=$(grep -E "$line" "$dir/second.txt")
  [ -n "$want" ] && [ "$want" = "$got" ] || { echo "the first run ended \"$want\" but the second \"$got\""; exit 1; }
done
