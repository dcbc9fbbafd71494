#!/usr/bin/env python3
"""The time from a fault in Ovanta to its exception box being visible, under wine64: a fresh start of the
shipped program for each run, made to fail from outside as the as-a-user test does it (winprobe starts a
thread in it at one of its functions with a pointer to nothing and times the box). Prints the median and the
maximum. Run by box-latency.sh, which sets up Wine and the display.

usage: box_latency.py OVANTA_EXE WINPROBE_EXE NM RUNS
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "win", "support"))
from as_user import RUNNER, function_rva, wait_for, wine  # noqa: E402

TITLE = "Register full version"


def main():
    ovanta, probe, nm, runs = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
    rva = format(function_rva(ovanta + ".debug.exe", nm, "_ZN11TWinControl6HandleEv"), "x")
    times = []
    for _ in range(runs):
        directory = tempfile.mkdtemp(prefix="box-latency-")
        program = os.path.join(directory, "Ovanta.exe")
        shutil.copy(ovanta, program)
        process = subprocess.Popen([RUNNER, program], stdin=subprocess.DEVNULL,
                                   env=dict(os.environ, LC_ALL="en_US.UTF-8"))
        try:
            if wine(probe, "window", TITLE, "60")[0] != 0:
                raise SystemExit("error: the dialog did not appear")
            code, out = wine(probe, "fault", TITLE, rva)
            if code != 0:
                raise SystemExit(f"error: no exception box: {out}")
            times.append(float(out))
        finally:
            process.kill()
            process.wait(timeout=30)
            wait_for(lambda: wine(probe, "window", TITLE, "0")[0] != 0)
            shutil.rmtree(directory, ignore_errors=True)
    print(f"fault to visible exception box over {runs} runs: median {statistics.median(times):.1f} ms, "
          f"maximum {max(times):.1f} ms")


if __name__ == "__main__":
    main()
