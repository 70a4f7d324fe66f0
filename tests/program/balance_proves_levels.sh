#!/usr/bin/env bash
# Every shipped level is won by the best bot and lost by the worst one.
set -u
game=$1
out=$(mktemp)
trap 'rm -f "$out"' EXIT
"$game" balance >"$out" 2>&1 || { echo "game balance failed:"; cat "$out"; exit 1; }
bad=$(awk 'NR > 1 && (($2 == "best" && $3 != "won") || ($2 == "worst" && $3 != "lost"))' "$out")
levels=$(awk 'NR > 1 { print $1 }' "$out" | sort -u | wc -l)
[ "$levels" -ge 1 ] || { echo "the report lists no level:"; cat "$out"; exit 1; }
[ -z "$bad" ] || { echo "levels that do not prove themselves:"; echo "$bad"; echo "--- report"; cat "$out"; exit 1; }
