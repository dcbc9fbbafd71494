#!/usr/bin/env bash
# Builds the libFuzzer target of the exception reporter's disassembler and its "disassembling" listing with
# clang++ and runs it for SECONDS. The seed corpus is the instruction table of the host test
# (tests/host/report/DisasmTest.cpp), one seed per mode. Exits non-zero when the target crashes, leaks, times
# out or a check fails; the input that did it is left in BUILD_DIR as crash-*, leak-* or timeout-*.
#
#   tests/fuzz/report/run-disasm-fuzz.sh BUILD_DIR SECONDS
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/../fuzz-setup.sh"

flags=(-std=c++20 -g -O1 -I"$root/report" -Wall -Wextra -Wpedantic -Werror -Wshadow -Wold-style-cast)
sources=()
while read -r source; do
  sources+=("$root/report/$source")
done < <(sed -n '/add_library(ovanta_report_core/,/)/s/^ *\(ZEDisasm[A-Za-z0-9]*\.cpp\).*/\1/p' \
  "$root/report/CMakeLists.txt")

echo "disasm fuzz: building in $build"
"$cxx" "${flags[@]}" -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
  "${sources[@]}" "$here/FuzzDisasm.cpp" -o "$build/fuzz-disasm"

# The table's byte strings, in its order: the first table is 32-bit code, the second 64-bit.
corpus=$build/corpus/disasm
mkdir -p "$corpus"
table=$root/tests/host/report/DisasmTest.cpp
for mode in 0 1; do
  {
    printf "\\x0$mode"
    awk -v want="$mode" '/constexpr TDecodeCase kX86Cases/ {t = 0} /constexpr TDecodeCase kX64Cases/ {t = 1}
      t == want && /^ *\{"[0-9a-f ]+", / {split($0, q, "\""); print q[2]}' "$table" | xxd -r -p
  } >"$corpus/seed-table-$mode.bin"
done

echo "disasm fuzz: ${seconds}s"
"$build/fuzz-disasm" -max_total_time="$seconds" -max_len=4096 -timeout=10 -print_final_stats=1 \
  -artifact_prefix="$build/" "$corpus"
echo "disasm fuzz: no crash"
