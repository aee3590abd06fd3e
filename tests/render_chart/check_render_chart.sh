#!/usr/bin/env bash
# check_render_chart.sh <render-chart> <status> <usage> <folder> [arguments...]
# Runs <render-chart> with <arguments> in a tree of its own, where this
# folder's stand-in plays every step, and checks that it exited with
# <status>, printed its usage on <usage> (stdout, stderr or none), and either
# ran every step and made <folder> in the tree, or, where <folder> is -, ran
# no step and made no folder.
set -u
here=$(cd "$(dirname "$0")" && pwd)
render_chart=$1 expected_status=$2 usage=$3 folder=$4
shift 4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "check_render_chart: $*"; echo "--- stdout:"; cat "$work/out"; echo "--- stderr:"; cat "$work/err"; exit 1; }

tree=$work/tree
mkdir -p "$tree/scripts" "$tree/build/linux/bin"
ln -s "$render_chart" "$tree/scripts/render-chart"
for step in scripts/install-packages scripts/cuda-compiler scripts/build build/linux/bin/corva-render; do
  ln -s "$here/stand-in/step" "$tree/$step"
done
: >"$work/steps"
(cd "$tree" && STAND_IN_STEPS="$work/steps" scripts/render-chart "$@") >"$work/out" 2>"$work/err"
status=$?

[ "$status" -eq "$expected_status" ] || fail "exit status $status, expected $expected_status"
for stream in stdout stderr; do
  file=$work/${stream#std}
  if [ "$stream" = "$usage" ]; then
    grep -q '^usage: scripts/render-chart ' "$file" || fail "no usage on $stream"
  elif [ "$usage" != none ]; then
    [ ! -s "$file" ] || fail "$stream is not empty"
  else
    ! grep -q '^usage:' "$file" || fail "usage on $stream"
  fi
done
ran=$(wc -l <"$work/steps")
made=$(cd "$tree" && find . -mindepth 1 -maxdepth 1 -type d ! -name scripts ! -name build -printf '%P\n')
if [ "$folder" = - ]; then
  [ "$ran" -eq 0 ] || fail "ran $ran steps, expected none"
  [ -z "$made" ] || fail "made the folder $made, expected none"
else
  # install-packages, cuda-compiler, build and three renders
  [ "$ran" -eq 6 ] || fail "ran $ran steps, expected 6"
  [ "$made" = "$folder" ] || fail "made the folder '$made', expected $folder"
fi
echo "check_render_chart: arguments '$*': exit status $status, as expected"
