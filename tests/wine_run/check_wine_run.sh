#!/usr/bin/env bash
# check_wine_run.sh <wine-run> <plan> <calls> <status> [<said>]
# Runs <wine-run> on a program with this folder's stand-in wine first on
# PATH, playing <plan> (stand-in/wine), and checks that it called wine
# <calls> times, said that it ran the program once more exactly when it did,
# said "no end within" only after the limit had passed, said <said> on
# stderr when given, passed every call's stdout and stderr through on the
# same stream, and exited with <status>.
set -u
here=$(cd "$(dirname "$0")" && pwd)
wine_run=$1 plan=$2 calls=$3 expected_status=$4 said_text=${5-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "check_wine_run: $*"; echo "--- stdout:"; cat "$work/out"; echo "--- stderr:"; cat "$work/err"; exit 1; }

# A short limit and kill, so that the stand-in's hang ends the run within seconds.
limit=2
SECONDS=0
PATH="$here/stand-in:$PATH" STAND_IN_PLAN="$plan" STAND_IN_CALLS="$work/calls" \
  WINE_RUN_LIMIT_SECONDS=$limit WINE_RUN_KILL_AFTER_SECONDS=1 "$wine_run" program.exe >"$work/out" 2>"$work/err"
status=$? took=$SECONDS

made=$(wc -l <"$work/calls")
[ "$made" -eq "$calls" ] || fail "plan '$plan': wine was called $made times, expected $calls"
[ "$status" -eq "$expected_status" ] || fail "plan '$plan': exit status $status, expected $expected_status"
for ((call = 1; call <= calls; call++)); do
  grep -qx "stand-in stdout of call $call" "$work/out" || fail "stdout of call $call did not reach stdout"
  grep -qx "stand-in stderr of call $call" "$work/err" || fail "stderr of call $call did not reach stderr"
done
said=$(grep -c 'once more' "$work/err")
[ "$said" -eq $((calls - 1)) ] ||
  fail "plan '$plan': said $said times that it ran the program again, ran it $((calls - 1)) times more"
if grep -q 'no end within' "$work/err" && [ "$took" -lt $limit ]; then
  fail "plan '$plan': said there was no end within $limit s, yet all took $took s"
fi
if [ -n "$said_text" ] && ! grep -qF "$said_text" "$work/err"; then
  fail "plan '$plan': did not say '$said_text' on stderr"
fi
echo "check_wine_run: plan '$plan': $calls call(s), exit status $status, as expected"
