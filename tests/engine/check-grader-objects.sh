#!/bin/sh
# Fails when an object of a per-instruction-set row grader defines code
# that the linker may share with other objects: an inline function of the
# scalar grade emitted there would carry AVX instructions, and the linker
# may keep that copy for every caller, which then crashes on a CPU without
# them. Allowed: the grader itself, the functions instantiated for that
# set's xsimd batches, local code and data.
# Usage: check-grader-objects.sh <nm> <object>...
nm=$1
shift
status=0
for object in "$@"; do
  foreign=$("$nm" -C --defined-only "$object" | awk '$2 ~ /^[TWwi]$/' | grep -v -e 'xsimd' -e 'gradeRow' -e ' \.text')
  if [ -n "$foreign" ]; then
    echo "$object defines code of the baseline grade:"
    echo "$foreign"
    status=1
  fi
done
[ $status -eq 0 ] && echo "grader objects hold only their own code: $#"
exit $status
