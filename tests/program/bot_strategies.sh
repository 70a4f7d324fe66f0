#!/usr/bin/env bash
# What the balance report does not prove about the bot strategies, read from
# the state line a few seconds into a level:
#   bot_strategies.sh GAME idle LEVEL FRAMES     the idle bot never steers (and the best one has by then)
#   bot_strategies.sh GAME random LEVEL FRAMES   the random bot plays its seed: the same seed the same
#                                                run, other seeds other choices
#   bot_strategies.sh GAME gates LEVEL FRAMES    the gates taken so far made the best bot's weapon
#                                                better than going straight, the worst bot's worse
set -u
game=$1 mode=$2 level=$3 frames=$4
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
# state BOT [SEED]: the run's state line after FRAMES frames, in a fresh data folder.
state() {
  local data
  data=$(mktemp -d -p "$dir")
  "$game" --headless --bot "$1" --level "$level" --frames "$frames" ${2:+--seed "$2"} --data-dir "$data" 2>&1 |
    grep -E '^state: ' || echo "no state line from --bot $1 ${2:+--seed $2}"
}
across() { sed -nE 's/.*, across (-?[0-9.]+).*/\1/p' <<<"$1"; }
# stat NAME LINE: a weapon statistic of a state line ("fire rate", "range").
stat() { sed -nE "s/.*, $1 (-?[0-9.]+).*/\1/p" <<<"$2"; }
# above A B: A is a number greater than B.
above() { [ -n "$1" ] && [ -n "$2" ] && awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }
case $mode in
  idle)
    idle=$(state runner:idle) best=$(state runner:best)
    [ "$(across "$idle")" = "0.000" ] || { echo "the idle bot steered: $idle"; exit 1; }
    [ "$(across "$best")" != "0.000" ] && [ -n "$(across "$best")" ] ||
      { echo "the best bot has not steered by frame $frames, so this frame shows nothing: $best"; exit 1; }
    ;;
  random)
    one=$(state runner:random 1) again=$(state runner:random 1)
    [ "$one" = "$again" ] || { echo "seed 1 played two runs:"; echo "$one"; echo "$again"; exit 1; }
    two=$(state runner:random 2) three=$(state runner:random 3)
    [ "$one" != "$two" ] || [ "$one" != "$three" ] ||
      { echo "seeds 1, 2 and 3 made the same choices:"; echo "$one"; exit 1; }
    ;;
  gates)
    best=$(state runner:best) idle=$(state runner:idle) worst=$(state runner:worst)
    for name in "fire rate" range; do
      above "$(stat "$name" "$best")" "$(stat "$name" "$worst")" ||
        { echo "the best bot's $name is not above the worst bot's:"; printf '%s\n' "$best" "$worst"; exit 1; }
    done
    above "$(stat "fire rate" "$best")" "$(stat "fire rate" "$idle")" && above "$(stat "fire rate" "$idle")" "$(stat "fire rate" "$worst")" ||
      { echo "going straight is not between the best and the worst gates:"; printf '%s\n' "$best" "$idle" "$worst"; exit 1; }
    ;;
  *) echo "unknown mode $mode"; exit 2 ;;
esac
