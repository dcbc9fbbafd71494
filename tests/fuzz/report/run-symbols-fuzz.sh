#!/usr/bin/env bash
# Builds the libFuzzer target of the reporter's reader of the program's own symbol data (report/ZESymbols.cpp)
# with clang++ and runs it for SECONDS. The seed is written by the build's own writer (tools/symbols).
# Exits non-zero when the target crashes, leaks, times out or a check fails; the input that did it is left in
# BUILD_DIR as crash-*, leak-* or timeout-*.
#
#   tests/fuzz/report/run-symbols-fuzz.sh BUILD_DIR SECONDS
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/../fuzz-setup.sh"

flags=(-std=c++20 -g -O1 -I"$root/framework/core" -I"$root/report" -I"$root/tools/symbols" -I"$root/tests/support" -Wall -Wextra
       -Wpedantic -Werror -Wshadow -Wold-style-cast)
sources=("$root/report/ZESymbols.cpp" "$root/framework/core/Utf8.cpp")

echo "symbols fuzz: building in $build"
"$cxx" "${flags[@]}" "$here/SymbolSeed.cpp" "$root/tools/symbols/SymbolWriter.cpp" -o "$build/symbol-seed"
"$cxx" "${flags[@]}" -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
  "${sources[@]}" "$here/FuzzSymbols.cpp" -o "$build/fuzz-symbols"

corpus=$build/corpus/symbols
mkdir -p "$corpus"
"$build/symbol-seed" "$corpus/seed-fixture.bin"

echo "symbols fuzz: ${seconds}s"
"$build/fuzz-symbols" -max_total_time="$seconds" -max_len=4096 -timeout=10 -print_final_stats=1 \
  -artifact_prefix="$build/" "$corpus"
echo "symbols fuzz: no crash"
