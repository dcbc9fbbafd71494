"""What the as-a-user tests share: running a Windows program under Wine, X input with xdotool, the X cursor
shown, and waiting."""
import ctypes
import json
import os
import struct
import subprocess
import sys
import tempfile
import time

RUNNER = os.environ["OVANTA_WINE_RUNNER"]
BROWSER_KEY = r"HKCU\Software\Wine\WineBrowser"


def wine(*args, timeout=60):
    """Runs a Windows program to its end; gives its exit code and its output, stripped."""
    result = subprocess.run([RUNNER, *args], capture_output=True, text=True, timeout=timeout)
    return result.returncode, result.stdout.strip()


def install_browser_recorder():
    """Makes Wine open web addresses with a program that only notes each address in a file; gives that file's
    path. remove_browser_recorder() undoes it."""
    directory = tempfile.mkdtemp(prefix="browser-")
    record = os.path.join(directory, "opened.txt")
    recorder = os.path.join(directory, "browser.sh")
    with open(recorder, "w") as script:
        script.write(f"#!/bin/sh\nprintf '%s\\n' \"$1\" >> '{record}'\n")
    os.chmod(recorder, 0o755)
    code, out = wine("reg", "add", BROWSER_KEY, "/v", "Browsers", "/t", "REG_SZ", "/d", recorder, "/f")
    if code != 0:
        raise AssertionError(f"setting the browser hook failed: {out}")
    return record


def remove_browser_recorder():
    wine("reg", "delete", BROWSER_KEY, "/v", "Browsers", "/f")


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True, timeout=60)


def wait_for(predicate, seconds=20):
    """Asks the predicate every 0.2 s until it gives a true value or the seconds have passed; gives its value."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        value = predicate()
        if value:
            return value
        time.sleep(0.2)
    return predicate()


def x_cursor_name():
    """The name of the X cursor now shown (Wine gives the system cursors of Windows their X cursor names)."""

    class CursorImage(ctypes.Structure):
        _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short), ("width", ctypes.c_ushort),
                    ("height", ctypes.c_ushort), ("xhot", ctypes.c_ushort), ("yhot", ctypes.c_ushort),
                    ("cursor_serial", ctypes.c_ulong), ("pixels", ctypes.c_void_p), ("atom", ctypes.c_ulong),
                    ("name", ctypes.c_char_p)]

    x11, xfixes = ctypes.CDLL("libX11.so.6"), ctypes.CDLL("libXfixes.so.3")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XCloseDisplay.argtypes = x11.XFree.argtypes = [ctypes.c_void_p]
    xfixes.XFixesGetCursorImage.restype = ctypes.POINTER(CursorImage)
    xfixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]
    display = x11.XOpenDisplay(None)
    try:
        image = xfixes.XFixesGetCursorImage(display)
        name = (image.contents.name or b"").decode()
        x11.XFree(image)
        return name
    finally:
        x11.XCloseDisplay(display)


def read_text(path):
    if not os.path.exists(path):
        return ""
    with open(path, encoding="utf-8") as file:
        return file.read()


class DemoVendorServer:
    """demo/vendor_server.py (SCRIPT) on ADDRESS:80 with one answer mode, serving INSTALLER; its requests are read
    from its JSON log."""

    def __init__(self, script, address, installer, answer=None):
        self.directory = tempfile.mkdtemp(prefix="vendor-")
        self.log = os.path.join(self.directory, "requests.jsonl")
        ready = os.path.join(self.directory, "ready")
        command = [sys.executable, script, "serve", address, "80", "--installer", installer,
                   "--log", self.log, "--ready", ready] + (["--answer", answer] if answer else [])
        self.output = os.path.join(self.directory, "output.txt")
        with open(self.output, "w") as output:
            self.process = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=output,
                                            stderr=subprocess.STDOUT)
        wait_for(lambda: os.path.exists(ready) or self.process.poll() is not None, 30)
        if not os.path.exists(ready):
            self.stop()
            raise AssertionError(f"the vendor server did not start: {self.printed()}")

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
        self.process.wait(timeout=30)

    def requests(self):
        if not os.path.exists(self.log):
            return []
        with open(self.log, encoding="utf-8") as log:
            return [json.loads(line) for line in log]

    def printed(self):
        return read_text(self.output)

    def delivered(self):
        """Whether an answer with status 200 has been sent whole (the server logs a request once answered)."""
        return any(r["status"] == 200 for r in self.requests())

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()


def function_rva(linked_program, nm, symbol):
    """A function's address relative to the program's image base, from the program as linked (its symbol
    table, read with the tool chain's nm) and the image base in its PE header; the shipped program has the same
    code at the same place."""
    symbols = subprocess.run([nm, linked_program], capture_output=True, text=True, check=True).stdout
    address = next(int(line.split()[0], 16) for line in symbols.splitlines() if line.endswith(" " + symbol))
    with open(linked_program, "rb") as program:
        data = program.read(4096)
    optional_header = struct.unpack_from("<I", data, 0x3C)[0] + 24
    if struct.unpack_from("<H", data, optional_header)[0] == 0x20B:  # PE32+
        base = struct.unpack_from("<Q", data, optional_header + 24)[0]
    else:
        base = struct.unpack_from("<I", data, optional_header + 28)[0]
    return address - base
