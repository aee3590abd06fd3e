#!/usr/bin/env bash
# Linker launcher: link-with-old-glibc.sh <glibc version> <stand-ins.a> <link command...>
#
# Runs the link, then reads the glibc symbols the output imports. Each one
# whose version is newer than <glibc version> is routed (ld --wrap) through a
# hidden thunk that calls the newest version of that symbol not newer than the
# limit, which glibc keeps as a compatibility symbol; then the link runs again.
# A symbol glibc has no such version of needs a stand-in __wrap_<symbol> in
# <stand-ins.a>, otherwise the link fails with the symbol's name.
set -euo pipefail
limit=$1 stand_ins=$2
shift 2
compiler=$1
"$@"

output=
for ((i = 1; i < $#; i++)); do
  [ "${!i}" = -o ] && { j=$((i + 1)); output=${!j}; }
done
[ -n "$output" ] || { echo "link-with-old-glibc: no -o in the link command" >&2; exit 1; }

# "name version type" of each glibc symbol in a dynamic symbol table: the
# defined ones only when <defined-only> is 1. In a link's output every such
# symbol is an import (a defined one is a copy of glibc's data).
symbols() {  # file, defined-only
  objdump -T "$1" | awk -v defined_only="$2" '
    NF >= 4 {
      version = $(NF - 1); gsub(/[()]/, "", version)
      if (version !~ /^GLIBC_[0-9.]+$/) next
      if (defined_only && /\*UND\*/) next
      print $NF, substr(version, 7), (/ DO / ? "data" : "function")
    }'
}

# For each imported symbol newer than the limit: "name type pinned-version",
# with pinned-version "-" when no version of it is old enough.
pins=$(
  {
    symbols "$output" 0 | sed 's/^/import /'
    objdump -p "$output" | awk '$1 == "NEEDED" { print $2 }' | while read -r lib; do
      symbols "$("$compiler" -print-file-name="$lib")" 1 | sed 's/^/define /'
    done
  } | awk -v limit="$limit" '
    function newer(a, b,   x, y, i) {
      split(a, x, "."); split(b, y, ".")
      for (i = 1; i <= 3; i++) if (x[i] + 0 != y[i] + 0) return x[i] + 0 > y[i] + 0
      return 0
    }
    $1 == "import" && newer($3, limit) { wanted[$2] = $4 }
    $1 == "define" && !newer($3, limit) && (!($2 in best) || newer($3, best[$2])) { best[$2] = $3 }
    END { for (name in wanted) print name, wanted[name], (name in best ? best[name] : "-") }' | sort)
[ -n "$pins" ] || exit 0

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
thunks=$work/thunks.s
stand_in_names=$(nm --defined-only "$stand_ins" | awk 'NF == 3 { print $3 }')
extra=()
missing=
{
  echo '.text'
  while read -r name type version; do
    if [ "$version" != - ] && [ "$type" = function ]; then
      cat <<ASM
.globl __wrap_$name
.hidden __wrap_$name
.type __wrap_$name, @function
__wrap_$name:
  jmp pinned_$name@PLT
.size __wrap_$name, . - __wrap_$name
.symver pinned_$name, $name@GLIBC_$version
ASM
      extra+=("-Wl,--wrap=$name")
    elif grep -qx "__wrap_$name" <<<"$stand_in_names"; then
      extra+=("-Wl,--wrap=$name" "-Wl,--undefined=__wrap_$name")
    else
      missing+=" $name"
    fi
  done <<<"$pins"
  echo '.section .note.GNU-stack,"",@progbits'
} >"$thunks"
if [ -n "$missing" ]; then
  echo "link-with-old-glibc: $output needs glibc newer than $limit for:$missing;" \
       "glibc has no older version of these and $stand_ins holds no __wrap_ stand-in" >&2
  rm -f "$output"
  exit 1
fi
"$compiler" -c -x assembler "$thunks" -o "$work/thunks.o"
"$@" "$work/thunks.o" "${extra[@]}" "$stand_ins"
