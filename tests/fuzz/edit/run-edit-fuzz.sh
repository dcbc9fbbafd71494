#!/usr/bin/env bash
# Builds the libFuzzer target of the edit's text engine with clang++ and runs it for SECONDS. Exits non-zero when
# the target crashes, leaks, times out or a check fails; the input that did it is left in BUILD_DIR as crash-*,
# leak-* or timeout-*.
#
#   tests/fuzz/edit/run-edit-fuzz.sh BUILD_DIR SECONDS
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/../fuzz-setup.sh"

flags=(-std=c++20 -g -O1 -I"$root/framework/core" -I"$root/controls/edit" -I"$root/tests/support" -Wall -Wextra
       -Wpedantic -Werror -Wshadow -Wold-style-cast)
# The portable engine only: the sources of ovanta_edit_core as the CMake tree lists them.
sources=()
for source in $(sed -n 's|^add_library(ovanta_edit_core STATIC \(.*\))$|\1|p' "$root/controls/edit/CMakeLists.txt"); do
  sources+=("$root/controls/edit/$source")
done

echo "edit fuzz: building in $build"
"$cxx" "${flags[@]}" -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
  "${sources[@]}" "$here/FuzzEdit.cpp" -o "$build/fuzz-edit"

corpus=$build/corpus/edit
mkdir -p "$corpus"
echo "edit fuzz: ${seconds}s"
"$build/fuzz-edit" -max_total_time="$seconds" -max_len=512 -timeout=10 -print_final_stats=1 \
  -artifact_prefix="$build/" "$corpus"
echo "edit fuzz: no crash"
