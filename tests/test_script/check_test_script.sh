#!/usr/bin/env bash
# check_test_script.sh <test> [arguments...]
# Runs <test> with <arguments> in a tree of its own, where this folder's
# stand-ins play scripts/cuda-compiler, scripts/build, scripts/with-wine,
# xvfb-run and ctest, and checks that it made sure of the CUDA compiler and
# built first and then ran ctest under the display and Wine, on the tree's
# build folder, with a timeout of a positive number of seconds, and with
# <arguments> last.
set -u
here=$(cd "$(dirname "$0")" && pwd)
test_script=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "check_test_script: $*"; echo "--- steps:"; cat "$work/steps"; echo "--- ctest's arguments:"; cat "$work/ctest"; echo "--- stdout:"; cat "$work/out"; echo "--- stderr:"; cat "$work/err"; exit 1; }

tree=$work/tree
mkdir -p "$tree/scripts"
ln -s "$test_script" "$tree/scripts/test"
ln -s "$here/stand-in/step" "$tree/scripts/cuda-compiler"
ln -s "$here/stand-in/step" "$tree/scripts/build"
ln -s "$here/stand-in/run-after-options" "$tree/scripts/with-wine"
mkdir "$work/path"
ln -s "$here/stand-in/run-after-options" "$work/path/xvfb-run"
ln -s "$here/stand-in/ctest" "$work/path/ctest"
: >"$work/steps"
: >"$work/ctest"
PATH="$work/path:$PATH" STAND_IN_STEPS="$work/steps" STAND_IN_CTEST_ARGUMENTS="$work/ctest" \
  "$tree/scripts/test" "$@" >"$work/out" 2>"$work/err"
status=$?

[ "$status" -eq 0 ] || fail "exit status $status, expected 0"
steps=$(cut -d' ' -f1 "$work/steps" | tr '\n' ' ')
expected="cuda-compiler build xvfb-run with-wine ctest"
[ "$steps" = "$expected " ] || fail "ran '$steps', expected '$expected'"
mapfile -t given <"$work/ctest"
# The value after an option that ctest was given, or nothing.
after() {
  local i
  for ((i = 0; i + 1 < ${#given[@]}; i++)); do
    [ "${given[i]}" = "$1" ] && { echo "${given[i + 1]}"; return; }
  done
}
timeout=$(after --timeout)
[[ $timeout =~ ^[1-9][0-9]*$ ]] || fail "ctest's --timeout is '$timeout', expected a positive number of seconds"
[ "$(after --test-dir)" = "$tree/build" ] || fail "ctest's --test-dir is not $tree/build"
last=("${given[@]: -$#}")
[ $# -eq 0 ] || [ "${last[*]}" = "$*" ] || fail "ctest's last arguments are '${last[*]}', expected '$*'"
echo "check_test_script: arguments '$*': ctest has --timeout $timeout, as expected"
