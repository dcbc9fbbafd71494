#!/usr/bin/env bash
# Builds the libFuzzer target of the exception reporter's settings resource reader with clang++ and runs it for
# SECONDS. The seed corpus is the program's own settings (report/zefExcept.form, compiled by a formc built
# here). Exits non-zero when the target crashes, leaks, times out or a check fails; the input that did it is
# left in BUILD_DIR as crash-*, leak-* or timeout-*.
#
#   tests/fuzz/report/run-report-fuzz.sh BUILD_DIR SECONDS
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/../fuzz-setup.sh"

flags=(-std=c++20 -g -O1 -I"$root/framework/core" -I"$root/report" -Wall -Wextra -Wpedantic -Werror -Wshadow
       -Wold-style-cast)
stream_sources=("$root"/framework/core/stream/*.cpp)
sources=("${stream_sources[@]}" "$root/framework/core/Utf8.cpp" "$root/framework/core/AnsiTextLatin1.cpp")
# The portable core only: the sources of ovanta_report_core as the CMake tree lists them.
while read -r source; do
  sources+=("$root/report/$source")
done < <(sed -n '/add_library(ovanta_report_core/,/)/s/^ *\([A-Za-z]*\.cpp\).*/\1/p' "$root/report/CMakeLists.txt")

echo "report fuzz: building in $build"
"$cxx" "${flags[@]}" "${stream_sources[@]}" "$root/tools/formc/main.cpp" -o "$build/formc"
"$cxx" "${flags[@]}" -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
  "${sources[@]}" "$here/FuzzSettingsResource.cpp" -o "$build/fuzz-settings"

corpus=$build/corpus/settings
mkdir -p "$corpus"
"$build/formc" "$root/report/zefExcept.form" "$corpus/seed-built-settings.bin"

echo "report fuzz: ${seconds}s"
"$build/fuzz-settings" -max_total_time="$seconds" -max_len=4096 -timeout=10 -print_final_stats=1 \
  -artifact_prefix="$build/" "$corpus"
echo "report fuzz: no crash"
