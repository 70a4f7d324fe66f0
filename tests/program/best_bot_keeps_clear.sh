#!/usr/bin/env bash
# The best bot keeps clear of what costs power (walls, turning bars, stronger
# enemies): on the given levels its power never drops on the way.
#   best_bot_keeps_clear.sh GAME LEVEL...
set -u
game=$1
shift
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
for level in "$@"; do
  data=$(mktemp -d -p "$dir")
  log=$("$game" --headless --verbose --bot runner:best --level "$level" --data-dir "$data" 2>&1)
  grep -qE "RunnerBot: level $level won" <<<"$log" || { echo "level $level was not won:"; tail -5 <<<"$log"; exit 1; }
  # "RunnerBot: power 14 -> 9 at 108.0 along the road"
  drops=$(sed -nE 's/.*RunnerBot: power ([0-9.]+) -> ([0-9.]+) at (.*)/\1 \2 \3/p' <<<"$log" |
    awk '$2 + 0 < $1 + 0 { print "power " $1 " -> " $2 " at " $3 }')
  [ -z "$drops" ] || { echo "on level $level the best bot ran into something:"; echo "$drops"; exit 1; }
done
