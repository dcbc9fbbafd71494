#!/usr/bin/env bash
# Builds the libFuzzer targets of the exception reporter (its settings resource reader and the merging of the
# report file) with clang++ and runs them for SECONDS together. The seeds are the program's own settings
# (report/zefExcept.form, compiled by a formc built here) and a file holding a report that the new one repeats.
# Exits non-zero when a target crashes, leaks, times out or a check fails; the input that did it is left in
# BUILD_DIR as crash-*, leak-* or timeout-*.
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
done < <(sed -n '/add_library(ovanta_report_core/,/)/s/^ *\([A-Za-z0-9]*\.cpp\).*/\1/p' "$root/report/CMakeLists.txt")

echo "report fuzz: building in $build"
"$cxx" "${flags[@]}" -I"$root/tools/common" "${stream_sources[@]}" "$root/tools/formc/main.cpp" \
  "$root/tools/common/OutputFile.cpp" -o "$build/formc"
for target in settings:FuzzSettingsResource report-file:FuzzReportFile; do
  "$cxx" "${flags[@]}" -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
    "${sources[@]}" "$here/${target#*:}.cpp" -o "$build/fuzz-${target%%:*}"
done

corpus=$build/corpus/settings
mkdir -p "$corpus"
"$build/formc" "$root/report/zefExcept.form" "$corpus/seed-built-settings.bin"

# Half the time each: the settings reader, then the report file's merging on the seed of two similar reports.
echo "report fuzz: ${seconds}s"
"$build/fuzz-settings" -max_total_time="$((seconds / 2))" -max_len=4096 -timeout=10 -print_final_stats=1 \
  -artifact_prefix="$build/" "$corpus"
files=$build/corpus/report-file
mkdir -p "$files"
python3 - "$files/seed-repeated.bin" <<'SEED'
import struct, sys
report = ("date/time       : 1\r\nversion         : 1\r\ncallstack crc   : $11111111, $22222222, $33333333\r\n"
          "exception class : E\r\n\r\nmain thread:\r\nx")
file = (report + "\r\n\r\n").encode()
open(sys.argv[1], "wb").write(b"\0" + struct.pack("<H", len(file)) + file + report.encode("utf-16-le"))
SEED
"$build/fuzz-report-file" -max_total_time="$((seconds - seconds / 2))" -max_len=4096 -timeout=10 \
  -print_final_stats=1 -artifact_prefix="$build/" "$files"
echo "report fuzz: no crash"
