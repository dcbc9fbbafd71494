# shellcheck shell=bash
# Sourced by the fuzz run scripts: checks their arguments (BUILD_DIR SECONDS) and sets build (absolute, created),
# seconds, root (the repository), here (the sourcing script's directory) and cxx (clang++ unless
# OVANTA_FUZZ_CXX names another).
if [[ $# -ne 2 || ! $2 =~ ^[0-9]+$ ]]; then
  echo "usage: $0 BUILD_DIR SECONDS" >&2
  exit 2
fi
build=$(mkdir -p "$1" && cd "$1" && pwd)
seconds=$2
here=$(cd "$(dirname "${BASH_SOURCE[1]}")" && pwd)
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cxx=${OVANTA_FUZZ_CXX:-clang++}
