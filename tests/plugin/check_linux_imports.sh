#!/usr/bin/env bash
# Usage: check_linux_imports.sh <library> <glibc version>
# Fails unless the library needs no shared library but glibc's own (libc,
# libm, libpthread, libdl, librt and the dynamic loader) and no symbol
# version but GLIBC_ versions no newer than <glibc version>: what a Linux
# system with that glibc and any libstdc++ can load. Names every offender.
set -euo pipefail
lib=$1 limit=$2
allowed='^(libc\.so\.6|libm\.so\.6|libpthread\.so\.0|libdl\.so\.2|librt\.so\.1|ld-linux-x86-64\.so\.2)$'
headers=$(objdump -p "$lib")
symbols=$(objdump -T "$lib" | awk 'NF >= 4 { v = $(NF - 1); gsub(/[()]/, "", v); print $NF, v }')
status=0

for needed in $(awk '$1 == "NEEDED" { print $2 }' <<<"$headers"); do
  [[ $needed =~ $allowed ]] || { echo "NEEDED $needed is not one of glibc's libraries"; status=1; }
done

# The version references are what the dynamic loader checks before it loads
# the library; the symbol table names the symbols behind each.
references=$(awk '/^Version References:/ { t = 1; next } t && NF == 4 && $1 ~ /^0x/ { print $4 }' <<<"$headers" | sort -u)
for version in $references; do
  if [[ $version =~ ^GLIBC_([0-9.]+)$ ]]; then
    newest=$(printf '%s\n%s\n' "${BASH_REMATCH[1]}" "$limit" | sort -V | tail -n 1)
    [ "$newest" = "$limit" ] && continue
    problem="newer than GLIBC_$limit"
  else
    problem="not a glibc version"
  fi
  names=$(awk -v v="$version" '$2 == v { printf " %s", $1 }' <<<"$symbols")
  echo "needs $version, $problem:${names:- no symbol named}"
  status=1
done

[ "$status" = 0 ] && echo "imports ok: $(tr '\n' ' ' <<<"$references")"
exit "$status"
