#!/usr/bin/env bash
# check_render_layers.sh <nm> <source folder> <layer>=<archive>...
# corva-render's stages are libraries laid out in the order they build on,
# given here first to last: each may include and call only what its own
# folder and those before it hold. Fails naming every include of a later
# folder, and every symbol a layer needs that only a later layer defines.
set -u
nm=$1 sources=$2
shift 2
layers=() archives=()
for pair in "$@"; do
  layers+=("${pair%%=*}")
  archives+=("${pair#*=}")
done

failures=0
for i in "${!layers[@]}"; do
  for j in "${!layers[@]}"; do
    [ "$j" -gt "$i" ] || continue
    # An include of a later folder, in any file of this one.
    while IFS= read -r hit; do
      echo "check_render_layers: ${layers[i]} includes the later ${layers[j]}: $hit"
      failures=$((failures + 1))
    done < <(grep -rn --include='*.h' --include='*.cpp' "#include \"tools/render/${layers[j]}/" \
      "$sources/${layers[i]}" | sed "s#^$sources/##")
    # A call of a later layer: what this one leaves undefined and that one
    # defines as its own (inline and template code is defined weakly wherever
    # it is used, so only strong definitions count).
    while IFS= read -r symbol; do
      echo "check_render_layers: ${layers[i]} calls the later ${layers[j]}: $symbol"
      failures=$((failures + 1))
    done < <(comm -12 <("$nm" -u "${archives[i]}" | awk '{print $NF}' | sort -u) \
      <("$nm" --defined-only "${archives[j]}" | awk '$2 ~ /^[TDBR]$/ {print $3}' | sort -u) | c++filt)
  done
done
if [ "$failures" -gt 0 ]; then
  echo "check_render_layers: $failures uses run back up the order: ${layers[*]}"
  exit 1
fi
echo "check_render_layers: ${layers[*]}: each uses only those before it"
