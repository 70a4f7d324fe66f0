#!/usr/bin/env bash
# A recorded bot run played back from its file ends in the same state after
# the same frames, in a data folder of its own.
#   replay_matches_record.sh GAME LEVEL BOT RESULT   (RESULT: won or lost)
set -u
game=$1 level=$2 bot=$3 result=$4
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir "$dir/rec" "$dir/play"
"$game" --headless --bot "$bot" --level "$level" --record "$dir/run.json" --data-dir "$dir/rec" >"$dir/rec.txt" 2>&1 ||
  { echo "the recorded run failed:"; cat "$dir/rec.txt"; exit 1; }
grep -Eq "^state: level $level, $result," "$dir/rec.txt" ||
  { echo "the bot did not end level $level $result:"; cat "$dir/rec.txt"; exit 1; }
"$game" --headless --replay "$dir/run.json" --data-dir "$dir/play" >"$dir/play.txt" 2>&1 ||
  { echo "the replay failed:"; cat "$dir/play.txt"; exit 1; }
for line in '^frames ' '^state: '; do
  want=$(grep -E "$line" "$dir/rec.txt") got=$(grep -E "$line" "$dir/play.txt")
  [ -n "$want" ] && [ "$want" = "$got" ] || { echo "recorded \"$want\" but replayed \"$got\""; cat "$dir/play.txt"; exit 1; }
done
