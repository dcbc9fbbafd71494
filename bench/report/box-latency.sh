#!/usr/bin/env bash
# The time from a fault in Ovanta to its exception box being visible, median and maximum over 20 runs under
# wine64 on a private Xvfb (box_latency.py). Needs the win64 build (scripts/test.sh or scripts/run.sh makes it).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib.sh"

build=$(ovanta_build_dir win64)
program=$build/app/Ovanta.exe
probe=$build/tests/win/support/winprobe.exe
for file in "$program" "$program.debug.exe" "$probe"; do
  if [[ ! -f $file ]]; then
    echo "error: $file is missing: build the win64 flavour first" >&2
    exit 1
  fi
done

cleanup() {
  ovanta_wineserver_stop
  ovanta_xvfb_stop
}
trap cleanup EXIT
ovanta_xvfb_start
ovanta_wine_prepare
ovanta_wineserver_start
OVANTA_WINE_RUNNER=$build/harness/run-under-wine.sh python3 "$OVANTA_ROOT/bench/report/box_latency.py" \
  "$program" "$probe" "$(command -v x86_64-w64-mingw32-nm)" 20
