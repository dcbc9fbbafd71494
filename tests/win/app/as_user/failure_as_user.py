#!/usr/bin/env python3
"""Ovanta failing as a user meets it: the shipped program, unmodified, under wine64 in the X display, made to
fail from outside by a thread that winprobe starts in it at one of its own functions with a pointer to nothing.
The exception box comes up over the dialog and is driven with real mouse clicks: the report view, continuing
(the dialog still downloads afterwards), restarting and closing. The bug report lands beside the program.

usage: failure_as_user.py OVANTA_EXE WINPROBE_EXE INSTALLER_EXE VENDOR_SERVER NM SCREENSHOT_DIR
Environment: OVANTA_WINE_RUNNER (runs a Windows program), DISPLAY.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from as_user import RUNNER, DemoVendorServer, function_rva, wait_for, wine, xdotool  # noqa: E402

OVANTA, PROBE, INSTALLER, VENDOR_SERVER, NM, SHOTS = sys.argv[1:7]
TITLE = "Register full version"
BOX = "class=zefExceptWndClass"
BUTTONS = ["save bug report", "show bug report", "continue application", "restart application",
           "close application"]
WS_EX_TOPMOST = 0x8
# Where the dialog's download button is, in its client area.
DOWNLOAD_BUTTON = (222, 480)
# The function the faulting thread starts in: it reads its object's window handle first thing, through the
# pointer to nothing.
FAULTING_FUNCTION = "_ZN11TWinControl6HandleEv"
FAULTING_FRAME = "TWinControl.Handle"


def probe(*args):
    return wine(PROBE, *args)


def faulting_function_rva():
    return function_rva(OVANTA + ".debug.exe", NM, FAULTING_FUNCTION)


class Ovanta:
    """A copy of Ovanta.exe in a directory of its own, running, with what a user does to it."""

    def __init__(self):
        if probe("window", TITLE, "0")[0] == 0:
            raise AssertionError(f"a window titled {TITLE!r} is open already")
        self.directory = tempfile.mkdtemp(prefix="failing-ovanta-")
        self.program = os.path.join(self.directory, "Ovanta.exe")
        shutil.copy(OVANTA, self.program)
        self.record = os.path.join(self.directory, "installer-record.txt")
        environment = dict(os.environ, OVANTA_INSTALLER_RECORD="Z:" + self.record.replace("/", "\\"))
        self.process = subprocess.Popen([RUNNER, self.program], stdin=subprocess.DEVNULL, env=environment)
        code, out = probe("window", TITLE, "60")
        if code != 0:
            self.end()
            raise AssertionError(f"no window titled {TITLE!r} appeared")
        self.client = [int(v) for v in out.split()]

    def end(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait(timeout=30)

    def fail(self):
        """Makes the program fail; gives the milliseconds until its exception box was visible."""
        code, out = probe("fault", TITLE, format(faulting_function_rva(), "x"))
        if code != 0:
            raise AssertionError(f"no exception box came: {out}")
        return float(out)

    def box_children(self):
        code, out = probe("children", BOX)
        return out.splitlines() if code == 0 else []

    def box_buttons(self):
        """The box's buttons by caption, with their screen rectangles."""
        buttons = {}
        for line in self.box_children():
            kind, text, rect = line.split("|")
            if kind == "Button" and text:
                buttons[text] = [int(v) for v in rect.split()]
        return buttons

    def click_box_button(self, caption):
        left, top, width, height = self.box_buttons()[caption]
        xdotool("mousemove", str(left + width // 2), str(top + height // 2), "click", "1")

    def shoot_box(self, name):
        code, out = probe("window", BOX, "0")
        assert code == 0, "the exception box is not there"
        left, top, width, height = (int(v) for v in out.split())
        os.makedirs(SHOTS, exist_ok=True)
        subprocess.run(["import", "-window", "root", "-crop", f"{width}x{height}+{left}+{top}", "+repage",
                        os.path.join(SHOTS, name)], check=True, timeout=60)

    def exit_code(self, seconds=60):
        wait_for(lambda: self.process.poll() is not None, seconds)
        return self.process.poll()

    def report_file(self):
        path = os.path.join(self.directory, "bugreport.txt")
        if not os.path.exists(path):
            return ""
        with open(path, encoding="utf-8", errors="replace") as report:
            return report.read()

    def download(self):
        """Types a customer ID into the edit box and presses the download button."""
        xdotool("search", "--sync", "--name", f"^{TITLE}$", "windowfocus", "--sync")
        for _ in range(2):
            if probe("focus", TITLE)[1].split("|", 1)[0].lower() != "button":
                break
            xdotool("key", "shift+Tab")
        old_text = probe("focus", TITLE)[1].split("|", 1)[1]
        xdotool("key", "End", *["BackSpace"] * len(old_text))
        xdotool("type", "--delay", "30", "F123456789")
        assert wait_for(lambda: probe("focus", TITLE)[1].endswith("|F123456789")), "the customer ID was not typed"
        xdotool("mousemove", str(self.client[0] + DOWNLOAD_BUTTON[0]), str(self.client[1] + DOWNLOAD_BUTTON[1]),
                "click", "1")


class FailureAsUser(unittest.TestCase):
    def setUp(self):
        self.ovanta = Ovanta()

    def tearDown(self):
        self.ovanta.end()

    def test_1_the_box_offers_five_buttons_shows_the_report_and_continuing_keeps_the_dialog_working(self):
        ovanta = self.ovanta
        ovanta.fail()
        self.assertEqual(sorted(ovanta.box_buttons()), sorted(BUTTONS))
        _, style = probe("style", BOX)
        self.assertTrue(int(style.split()[1], 16) & WS_EX_TOPMOST, "the box is not top-most")
        self.assertEqual(probe("focus", BOX)[1].split("|", 1)[1], "save bug report")
        ovanta.shoot_box("ovanta-exception-box.png")

        ovanta.click_box_button("show bug report")
        self.assertTrue(wait_for(lambda: probe("tabs", BOX)[0] == 0), "no report view")
        self.assertNotIn("show bug report", ovanta.box_buttons())
        tabs = {line.split("|")[0]: [int(v) for v in line.split("|")[1].split()]
                for line in probe("tabs", BOX)[1].splitlines()}
        left, top, width, height = tabs["call stacks"]
        xdotool("mousemove", str(left + width // 2), str(top + height // 2), "click", "1")
        # The call stacks are text: the faulting thread's first, its first line the faulting frame.
        stacks = wait_for(lambda: [line.split("|")[1] for line in ovanta.box_children()
                                   if line.startswith("Edit|>> thread $")])
        self.assertTrue(stacks, "the call stacks tab shows no stacks")
        first_frame = stacks[0].split("\\r\\n")[1]
        self.assertIn(" Ovanta.exe ", first_frame)
        self.assertTrue(first_frame.endswith(" " + FAULTING_FRAME), first_frame)
        ovanta.shoot_box("ovanta-report-view.png")

        ovanta.click_box_button("continue application")
        self.assertTrue(wait_for(lambda: probe("window", BOX, "0")[0] != 0), "the box stayed")
        self.assertIsNone(ovanta.process.poll(), "Ovanta ended")
        report = wait_for(ovanta.report_file)
        self.assertIn("Access violation", report)
        self.assertIn(FAULTING_FRAME, report)
        with DemoVendorServer(VENDOR_SERVER, "127.0.0.7", INSTALLER):
            ovanta.download()
            self.assertEqual(ovanta.exit_code(), 0, "the download after continuing did not start the installer")
        self.assertTrue(wait_for(lambda: os.path.exists(ovanta.record)), "the installer did not run")

    def test_2_restart_ends_with_two_and_a_new_dialog_appears(self):
        self.ovanta.fail()
        self.ovanta.click_box_button("restart application")
        self.assertEqual(self.ovanta.exit_code(), 2)
        self.assertEqual(probe("window", TITLE, "60")[0], 0, "no new dialog appeared")
        xdotool("search", "--sync", "--name", f"^{TITLE}$", "windowfocus", "--sync")
        xdotool("key", "alt+F4")
        self.assertTrue(wait_for(lambda: probe("window", TITLE, "0")[0] != 0), "the new dialog did not close")
        self.assertIn(FAULTING_FRAME, self.ovanta.report_file())

    def test_3_close_ends_with_one(self):
        self.ovanta.fail()
        self.ovanta.click_box_button("close application")
        self.assertEqual(self.ovanta.exit_code(), 1)
        self.assertIn(FAULTING_FRAME, self.ovanta.report_file())


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]], verbosity=2)
