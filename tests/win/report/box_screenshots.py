"""Runs the exception box's test program under Wine and takes the screenshots it asks for from the X display,
as the as-a-user tests take theirs: the program writes NAME.request (the window's left, top, width and height)
into the screenshots directory and waits for NAME.png.

    box_screenshots.py PROGRAM.exe SCREENSHOTS_DIRECTORY
"""
import os
import subprocess
import sys
import time

RUNNER = os.environ["OVANTA_WINE_RUNNER"]


def serve(directory):
    for entry in sorted(os.listdir(directory)):
        if not entry.endswith(".request"):
            continue
        request = os.path.join(directory, entry)
        with open(request) as file:
            left, top, width, height = (int(value) for value in file.read().split())
        shot = os.path.join(directory, entry[: -len(".request")] + ".png")
        subprocess.run(["import", "-window", "root", "-crop", f"{width}x{height}+{left}+{top}", "+repage", shot],
                       check=True, timeout=60)
        os.remove(request)


def main():
    program, directory = sys.argv[1], os.path.abspath(sys.argv[2])
    os.makedirs(directory, exist_ok=True)
    for entry in os.listdir(directory):
        if entry.endswith(".request"):
            os.remove(os.path.join(directory, entry))
    environment = dict(os.environ, OVANTA_SCREENSHOT_REQUESTS="Z:" + directory)
    process = subprocess.Popen([RUNNER, program], env=environment)
    while process.poll() is None:
        serve(directory)
        time.sleep(0.1)
    sys.exit(process.returncode)


if __name__ == "__main__":
    main()
