#!/usr/bin/env bash
# check_cuda_compiler.sh <cuda-compiler> <expected> [set-up...]
# Runs <cuda-compiler> (scripts/cuda-compiler) in a tree of its own on a
# machine made by the set-up words, with a plain PATH and pip's index a
# folder of stand-in wheels (this folder's make-wheels) or nothing, and
# checks that it took the nvcc <expected> names, or installed one into the
# tree, or failed, and that the build's CMake (a project that finds nvcc
# with cmake/CudaKernel.cmake) takes the same nvcc.
#   expected:
#     path, usr-local, configured  the stand-in nvcc of that set-up is taken, nothing installed
#     installed  the wheels' nvcc is installed into build/cuda-venv, each wheel named with the
#                sizes; a second run, with no index to download from, reuses it
#     failed     a clear failure naming the step and what to install by hand, nothing left in build/
#   set-up words:
#     path          a stand-in nvcc on PATH
#     usr-local     a stand-in nvcc in /usr/local/cuda/bin
#     configured    build/linux configured with -DCORVA_NVCC naming a stand-in nvcc
#     other-wheels  build/cuda-venv installed earlier from other wheels
#     unreachable   the package registry cannot be reached (its address a closed port)
#     tampered      the registry's nvcc wheel is not the file its hash names
# Where /usr/local/cuda/bin holds an nvcc (or usr-local is given), it runs in
# a mount namespace of its own with /usr/local hidden; where none can be made
# (not root), it is skipped (77), as it is where the plain PATH has an nvcc
# and none is to be found.
set -u
if [ "${1:-}" != --inside ]; then
  if unshare -m --propagation private true 2>/dev/null; then
    exec unshare -m --propagation private bash -c 'mount -t tmpfs tmpfs /usr/local && exec "$0" --inside "$@"' \
      "$0" "$@"
  fi
  if [ -e /usr/local/cuda/bin/nvcc ] || [[ " $* " = *" usr-local "* ]]; then
    echo "check_cuda_compiler: skipped: no mount namespace to hide /usr/local in"
    exit 77
  fi
else
  shift
fi
here=$(cd "$(dirname "$0")" && pwd)
cuda_compiler=$1 expected=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
: >"$work/out"
: >"$work/err"
setup=$*
fail() {
  echo "check_cuda_compiler: set-up '$setup': $*"
  echo "--- stdout:"; cat "$work/out"
  echo "--- stderr:"; cat "$work/err"
  exit 1
}
plain_path=/usr/sbin:/usr/bin:/sbin:/bin
if [[ $expected = installed || $expected = failed ]] && nvcc=$(PATH=$plain_path command -v nvcc); then
  echo "check_cuda_compiler: skipped: $nvcc is on the plain PATH"
  exit 77
fi

tree=$work/tree
mkdir -p "$tree/scripts" "$tree/cmake" "$work/home" "$work/path"
ln -s "$cuda_compiler" "$tree/scripts/cuda-compiler"
# The real wheels' names and versions, with the stand-ins' hashes.
wheels=$tree/scripts/cuda-wheels
ln -s "$(dirname "$cuda_compiler")/../cmake/CudaKernel.cmake" "$tree/cmake/CudaKernel.cmake"
cp "$here/stand-in/project.cmake" "$tree/CMakeLists.txt"
venv=$tree/build/cuda-venv
export HOME=$work/home PATH=$work/path:$plain_path
# pip reads no settings but these: the index is the folder of stand-in wheels.
unset "${!PIP_@}"
export PIP_CONFIG_FILE=/dev/null PIP_NO_INDEX=1 PIP_FIND_LINKS=$work/wheels
"$here/stand-in/make-wheels" "$(dirname "$cuda_compiler")/cuda-wheels" "$work/wheels" "$wheels"
cmake_nvcc() {  # build folder: the nvcc the build's CMake finds there
  cmake -S "$tree" -B "$1" 2>&1 | sed -n 's/^-- nvcc of the build: //p'
}
# The registry's address a closed port, as where it cannot be reached.
no_index() {
  unset PIP_NO_INDEX PIP_FIND_LINKS
  export PIP_INDEX_URL=http://127.0.0.1:9/simple PIP_RETRIES=0
}
stand_in_nvcc() { mkdir -p "$(dirname "$1")" && cp "$here/stand-in/nvcc" "$1"; }

declare -A stand_in=([path]=$work/path/nvcc [usr-local]=/usr/local/cuda/bin/nvcc [configured]=$work/own/nvcc
  [installed]=$venv/toolkit/bin/nvcc)
for word; do
  case $word in
    path | usr-local) stand_in_nvcc "${stand_in[$word]}" ;;
    configured)
      stand_in_nvcc "${stand_in[configured]}"
      cmake -S "$tree" -B "$tree/build/linux" -DCORVA_NVCC="${stand_in[configured]}" >/dev/null ;;
    other-wheels)
      stand_in_nvcc "$venv/toolkit/bin/nvcc"
      echo "nvidia-cuda-nvcc==12.9.86" >"$venv/cuda-wheels" && : >"$venv/earlier" ;;
    unreachable) no_index ;;
    tampered)  # one byte more than the file its hash is of
      cp -r "$work/wheels" "$work/tampered"
      printf x >>"$(echo "$work"/tampered/nvidia_cuda_nvcc-*.whl)"
      export PIP_FIND_LINKS=$work/tampered ;;
    *) fail "no set-up '$word'" ;;
  esac
done
# Only a case that installs, or meets a tampered wheel, has an index to install from.
[ "$expected" = installed ] || [[ " $setup " = *" tampered "* ]] || no_index

"$tree/scripts/cuda-compiler" >"$work/out" 2>"$work/err"
status=$?
taken=$(sed -n 's/^cuda-compiler: the render kernel is compiled with \([^ ]*\).*/\1/p' "$work/out")

if [ "$expected" = failed ]; then
  [ "$status" -ne 0 ] || fail "exit status 0, expected a failure"
  grep -q '^cuda-compiler: failed while downloading .* with pip' "$work/err" || fail "no line naming the failed step"
  if [[ " $setup " = *" tampered "* ]]; then
    grep -q 'THESE PACKAGES DO NOT MATCH THE HASHES' "$work/err" || fail "pip did not refuse the tampered wheel"
  fi
  grep -q 'by hand.*/usr/local/cuda/bin or on PATH' "$work/err" || fail "no line saying what to install by hand"
  [ ! -e "$venv" ] || fail "left $venv"
  echo "check_cuda_compiler: set-up '$setup': failed, saying why, as expected"
  exit 0
fi

[ "$status" -eq 0 ] || fail "exit status $status, expected 0"
[ -n "$taken" ] && [ "$taken" -ef "${stand_in[$expected]}" ] || fail "took '$taken', expected ${stand_in[$expected]}"
build_takes=$(cmake_nvcc "$tree/build/linux")
[ -n "$build_takes" ] && [ "$build_takes" -ef "$taken" ] || fail "the build's CMake takes '$build_takes', not $taken"
if [ "$expected" != installed ]; then
  [ ! -e "$venv" ] || fail "made $venv with an nvcc at hand"
  echo "check_cuda_compiler: set-up '$setup': took the $expected nvcc, as expected"
  exit 0
fi

"$taken" | grep -q '^stand-in nvcc' || fail "$taken is not the wheels' nvcc"
[ ! -e "$venv/earlier" ] || fail "kept the environment of other wheels"
for wheel in $(sed -e 's/#.*//' "$wheels" | awk 'NF {print $1}') MB; do
  grep -qF -- "$wheel" "$work/out" || fail "did not say '$wheel' before the download"
done
# Again, with no index to download from: what is there is reused.
: >"$venv/earlier"
no_index
"$tree/scripts/cuda-compiler" >"$work/out" 2>"$work/err" || fail "the second run failed"
grep -qF "compiled with $taken" "$work/out" || fail "the second run took another nvcc"
[ -e "$venv/earlier" ] || fail "the second run installed again"
echo "check_cuda_compiler: set-up '$setup': installed into the tree, and reused, as expected"
