#!/usr/bin/env bash
# check_build_cache.sh <build> <place> [set-up...]
# Runs <build> (scripts/build) for one target in a tree of its own, with this
# folder's stand-in cmake first on PATH and a home folder and ccache config
# made by the set-up words, and checks that the build passed, that ccache
# kept its cache in <place> and nowhere else, and that the build said so in
# one line exactly when <place> is build.
#   places: home (its default in the home folder), own (the folder the set-up
#   names) or build (build/ccache in the tree)
#   set-up words:
#     unwritable-home   HOME is a file, so that no folder can go under it, even for root
#     own-dir           CCACHE_DIR names a folder of its own
#     unusable-own-dir  CCACHE_DIR names a folder under a file
#     own-config        ccache.conf (under XDG_CONFIG_HOME) names that folder as cache_dir
set -u
here=$(cd "$(dirname "$0")" && pwd)
build=$1 place=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
: >"$work/out"
: >"$work/err"
fail() {
  echo "check_build_cache: $*"
  echo "--- stdout:"; cat "$work/out"
  echo "--- stderr:"; cat "$work/err"
  exit 1
}

tree=$work/tree
mkdir -p "$tree/scripts" "$work/home"
ln -s "$build" "$tree/scripts/build"
# Only the set-up reaches ccache.
unset "${!CCACHE_@}" XDG_CACHE_HOME XDG_CONFIG_HOME
export HOME=$work/home
for word; do
  case $word in
    unwritable-home) rmdir "$HOME" && : >"$HOME" ;;
    own-dir) export CCACHE_DIR=$work/own ;;
    unusable-own-dir) : >"$work/file" && export CCACHE_DIR=$work/file/ccache ;;
    own-config)
      export XDG_CONFIG_HOME=$work/config
      mkdir -p "$XDG_CONFIG_HOME/ccache" && echo "cache_dir = $work/own" >"$XDG_CONFIG_HOME/ccache/ccache.conf" ;;
    *) fail "no set-up '$word'" ;;
  esac
done
PATH="$here/stand-in:$PATH" "$tree/scripts/build" --only corva-render linux >"$work/out" 2>"$work/err" ||
  fail "set-up '$*': scripts/build failed"

declare -A folder=([home]=$work/home/.cache/ccache [own]=$work/own [build]=$tree/build/ccache)
for candidate in "${!folder[@]}"; do
  files=$(find "${folder[$candidate]}" -type f 2>/dev/null | wc -l)
  if [ "$candidate" = "$place" ]; then
    [ "$files" -gt 0 ] || fail "set-up '$*': ccache kept nothing in the $candidate folder"
  else
    [ "$files" -eq 0 ] || fail "set-up '$*': ccache kept files in the $candidate folder, expected the $place folder"
  fi
done
said=$(cat "$work/out" "$work/err" | grep -c ccache)
if [ "$place" = build ]; then
  if [ "$said" -ne 1 ] || ! cat "$work/out" "$work/err" | grep -qF "${folder[build]}"; then
    fail "set-up '$*': did not say in one line that the cache is in ${folder[build]}"
  fi
else
  [ "$said" -eq 0 ] || fail "set-up '$*': $said lines on ccache, with the cache in the $place folder"
fi
echo "check_build_cache: set-up '$*': the cache in the $place folder, as expected"
