#!/usr/bin/env bash
# Runs the game program the way a user would and checks what comes back.
#   expect.sh EXIT_CODE STDOUT_PATTERN STDERR_PATTERN -- game arguments...
# Patterns are extended regular expressions ("-" accepts anything); a pattern
# starting with "!" must not match, one starting with "1x" must match exactly
# one line. "@DATA@" in an argument becomes a fresh
# data folder.
set -u
want_code=$1 out_pattern=$2 err_pattern=$3
shift 3
[ "$1" = "--" ] && shift
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
args=()
for a in "$@"; do args+=("${a//@DATA@/$data}"); done
out=$(mktemp) err=$(mktemp)
"${args[@]}" >"$out" 2>"$err"
code=$?
fail=0
check() {  # name pattern file
  local pattern=$2
  [ "$pattern" = "-" ] && return
  if [ "${pattern:0:2}" = "1x" ]; then
    local n
    n=$(grep -Ec -- "${pattern:2}" "$3")
    [ "$n" = 1 ] || { echo "$1 has $n lines matching \"${pattern:2}\", expected one"; fail=1; }
  elif [ "${pattern:0:1}" = "!" ]; then
    grep -Eq -- "${pattern:1}" "$3" && { echo "$1 matches \"${pattern:1}\" but should not"; fail=1; }
  else
    grep -Eq -- "$pattern" "$3" || { echo "$1 does not match \"$pattern\""; fail=1; }
  fi
}
[ "$code" = "$want_code" ] || { echo "exit code $code, expected $want_code"; fail=1; }
check "standard output" "$out_pattern" "$out"
check "standard error" "$err_pattern" "$err"
if [ $fail -ne 0 ]; then
  echo "--- standard output"; cat "$out"; echo "--- standard error"; cat "$err"
fi
rm -f "$out" "$err"
exit $fail
