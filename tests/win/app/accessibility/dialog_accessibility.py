#!/usr/bin/env python3
"""The dialog as a screen reader meets it: Ovanta under wine64 in the X display, read and driven through its
accessible objects by accprobe from a process of its own (as a screen reader or a UI automation tool does),
while real keys are typed with xdotool. The language follows LC_ALL.

usage: dialog_accessibility.py OVANTA_EXE ACCPROBE_EXE WINPROBE_EXE
Environment: OVANTA_WINE_RUNNER (runs a Windows program), DISPLAY, LC_ALL.
"""
import os
import socket
import subprocess
import sys
import threading
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from as_user import (RUNNER, install_browser_recorder, remove_browser_recorder, wait_for, wine,  # noqa: E402
                     xdotool)

OVANTA, ACCPROBE, WINPROBE = sys.argv[1:4]
GERMAN = os.environ.get("LC_ALL", "").startswith("de")

# Roles and states of the accessibility interface.
CLIENT, GROUPING, STATICTEXT, LINK, TEXT, ANIMATION, PUSHBUTTON = 10, 20, 41, 30, 42, 54, 43
FOCUSED, READONLY, BUSY, INVISIBLE, LINKED, FOCUSABLE = 0x4, 0x40, 0x800, 0x8000, 0x400000, 0x100000
# Events.
SHOW, HIDE, FOCUS, STATECHANGE, NAMECHANGE, VALUECHANGE = 0x8002, 0x8003, 0x8005, 0x800A, 0x800C, 0x800E

if GERMAN:
    TITLE = "Vollversion registrieren"
    HEADER = "Kostenlose Registrierung für die \\r\\nVollversion von Quillon"
    STEPS = ["Schritt 1:\\r\\n\\r\\nKlicken Sie den folgenden Link und registrieren Sie sich:",
             "Schritt 2:\\r\\n\\r\\nGeben Sie die Kundennummer ein, die Sie nach der Registrierung per E-Mail "
             "erhalten haben:",
             "Schritt 3:\\r\\n\\r\\nLaden Sie die Vollversion herunter und installieren Sie diese auf Ihrem "
             "Computer:"]
    SIGNUP, CUSTOMER_ID, BUTTON = "Jetzt registrieren", "Kundennummer:", "Vollversion herunterladen"
    HINT = ("Bitte achten Sie auf die korrekte Eingabe Ihrer Daten, da eine Registrierung sonst nicht möglich "
            "ist!")
    SIGNUP_URL = "https://127.0.0.7/vollversion/?l=ovanta-demo"
    FAILURE_BOX = "Download fehlgeschlagen"
else:
    TITLE = "Register full version"
    HEADER = "Free registration for \\r\\nQuillon (full version)"
    STEPS = ["Step 1:\\r\\n\\r\\nClick the following link and register:",
             "Step 2:\\r\\n\\r\\nEnter your customer ID received by e-mail once your registration succeeded:",
             "Step 3:\\r\\n\\r\\nDownload and install full version on your computer:"]
    SIGNUP, CUSTOMER_ID, BUTTON = "Register now", "Customer ID:", "Download full version"
    HINT = "Please pay attention to the correct input of your data, otherwise registration will fail!"
    SIGNUP_URL = "https://127.0.0.7/fullversion/?l=ovanta-demo"
    FAILURE_BOX = "Download failed"

# Where each control sits in the accessible tree: the client area's children in reading order.
HEADER_PANEL, SIGNUP_LINK, BUSY_PANEL, EDIT, DOWNLOAD_BUTTON = "1", "3", "4", "7", "9"
BUSY_INDICATOR = "4.1"


def accprobe(*args, timeout=60):
    return wine(ACCPROBE, *args, timeout=timeout)


def tree():
    """The accessible tree: path -> (role, name, value, state, default action)."""
    code, out = accprobe("tree", TITLE)
    if code != 0:
        raise AssertionError(f"the dialog's accessible tree could not be read: {out!r}")
    nodes = {}
    for line in out.splitlines():
        path, role, name, value, state, action = line.split("|")
        nodes[path] = (int(role), name, value, int(state), action)
    return nodes


def read_words(path):
    if not os.path.exists(path):
        return []
    with open(path, encoding="utf-8") as file:
        return file.read().split()


def edit_text():
    """The text of the window holding the keyboard focus, as winprobe reads it from the window system."""
    code, out = wine(WINPROBE, "focus", TITLE)
    return out.split("|", 1)[1] if code == 0 and "|" in out else None


class HangingServer:
    """Takes the download's connection on 127.0.0.7:80 and answers nothing until closed: the download keeps
    running, and the busy panel stays up, for as long as the test needs."""

    def __init__(self):
        self.listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self.listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self.listener.bind(("127.0.0.7", 80))
        self.listener.listen(4)
        self.connections = []
        self.accepting = threading.Thread(target=self.accept, daemon=True)
        self.accepting.start()

    def accept(self):
        while True:
            try:
                connection, _ = self.listener.accept()
            except OSError:
                return
            self.connections.append(connection)

    def close(self):
        self.listener.close()
        for connection in self.connections:
            connection.close()
        self.accepting.join(timeout=30)


class Listener:
    """accprobe listening to the dialog's events while the test acts on the dialog."""

    def __init__(self):
        self.process = subprocess.Popen([RUNNER, ACCPROBE, "events", TITLE, "120"], stdin=subprocess.DEVNULL,
                                        stdout=subprocess.PIPE, text=True)
        ready = self.process.stdout.readline().strip()
        if ready != "ready":
            self.process.kill()
            raise AssertionError(f"accprobe did not start listening: {ready!r}")

    def events(self):
        """Ends the listening; gives every event heard: (event, window class, role, name, value, state)."""
        accprobe("stop")
        out, _ = self.process.communicate(timeout=60)
        if self.process.returncode != 0:
            raise AssertionError(f"accprobe events ended with {self.process.returncode}")
        heard = []
        for line in out.splitlines():
            fields = line.split("|")
            if len(fields) == 7:
                event, window, role, name, value, state, _ = fields
                heard.append((int(event), window, int(role), name, value, int(state)))
        return heard


class ScreenReader(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if wine(WINPROBE, "window", TITLE, "0")[0] == 0:
            raise AssertionError(f"a window titled {TITLE!r} is open already")
        cls.browser_record = install_browser_recorder()
        cls.process = subprocess.Popen([RUNNER, OVANTA], stdin=subprocess.DEVNULL)
        code, out = wine(WINPROBE, "window", TITLE, "60")
        if code != 0:
            cls.tearDownClass()
            raise AssertionError(f"no window titled {TITLE!r} appeared")

    @classmethod
    def tearDownClass(cls):
        if cls.process.poll() is None:
            cls.process.kill()
            cls.process.wait(timeout=30)
        remove_browser_recorder()

    def give_focus(self):
        # Without a window manager the X input focus must be given to a window explicitly.
        xdotool("search", "--sync", "--name", f"^{TITLE}$", "windowfocus", "--sync")

    def set_value(self, text):
        code, out = accprobe("setvalue", TITLE, EDIT, text)
        self.assertEqual((code, out), (0, text), "the edit box's value was not taken")

    def test_1_every_control_has_its_role_name_value_and_state(self):
        nodes = tree()
        expected = {
            "": (CLIENT, TITLE),
            HEADER_PANEL: (GROUPING, ""),
            "1.1": (STATICTEXT, HEADER),
            "2": (STATICTEXT, STEPS[0]),
            SIGNUP_LINK: (LINK, SIGNUP),
            BUSY_PANEL: (GROUPING, ""),
            BUSY_INDICATOR: (ANIMATION, ""),
            "5": (STATICTEXT, STEPS[1]),
            "6": (STATICTEXT, CUSTOMER_ID),
            EDIT: (TEXT, CUSTOMER_ID),
            "8": (STATICTEXT, STEPS[2]),
            "10": (STATICTEXT, HINT),
        }
        for path, (role, name) in expected.items():
            with self.subTest(path=path):
                self.assertEqual(nodes[path][:2], (role, name))
        # The button is the system's own: its caption as name. Wine presents a button as a client area, Windows
        # as a push button.
        self.assertIn(nodes[DOWNLOAD_BUTTON][0], (PUSHBUTTON, CLIENT))
        self.assertEqual(nodes[DOWNLOAD_BUTTON][1], BUTTON)
        self.assertEqual(sorted(nodes), sorted(list(expected) + [DOWNLOAD_BUTTON]), "controls missing or extra")

        # Texts are read-only, the link is linked and clicked by default, the edit box has the focus at start.
        for path in ("1.1", "2", "5", "6", "8", "10"):
            self.assertTrue(nodes[path][3] & READONLY, f"{path} is not read-only")
            self.assertEqual(nodes[path][4], "", f"{path} has a default action")
        self.assertTrue(nodes[SIGNUP_LINK][3] & LINKED)
        self.assertEqual(nodes[SIGNUP_LINK][4], "Click")
        self.assertEqual(nodes[EDIT][2:4], ("", FOCUSABLE | FOCUSED))
        # The busy panel is hidden and its indicator not busy.
        self.assertTrue(nodes[BUSY_PANEL][3] & INVISIBLE)
        self.assertEqual(nodes[BUSY_INDICATOR][3] & (INVISIBLE | BUSY), INVISIBLE)
        for path in set(nodes) - {BUSY_PANEL, BUSY_INDICATOR}:
            self.assertFalse(nodes[path][3] & INVISIBLE, f"{path} is shown but reads invisible")

    def test_2_the_link_opens_the_sign_up_page_by_its_default_action(self):
        if os.path.exists(self.browser_record):
            os.remove(self.browser_record)
        self.assertEqual(accprobe("do", TITLE, SIGNUP_LINK)[0], 0)
        opened = wait_for(lambda: read_words(self.browser_record))
        self.assertEqual(opened, [SIGNUP_URL])

    def test_3_the_customer_id_is_set_and_read_back(self):
        self.set_value("Q123456789")
        # The box itself shows it, and the tree reads it.
        self.assertTrue(wait_for(lambda: edit_text() == "Q123456789"), edit_text())
        self.assertEqual(tree()[EDIT][2], "Q123456789")
        self.set_value("")
        self.assertEqual(tree()[EDIT][2], "")

    def test_4_focus_and_value_events_follow_real_keys(self):
        self.set_value("")
        self.give_focus()
        listener = Listener()
        # Away to the button and back: the edit box announces its focus; then typing announces each value.
        xdotool("key", "Tab")
        self.assertTrue(wait_for(lambda: edit_text() == BUTTON), "Tab did not reach the button")
        xdotool("key", "shift+Tab")
        self.assertTrue(wait_for(lambda: edit_text() == ""), "Shift+Tab did not return to the edit box")
        xdotool("type", "--delay", "50", "K42x")
        xdotool("key", "BackSpace")
        self.assertTrue(wait_for(lambda: edit_text() == "K42"), edit_text())
        heard = listener.events()

        focus = [e for e in heard if e[0] == FOCUS and e[2] == TEXT]
        self.assertTrue(focus, f"no focus event of the edit box: {heard}")
        self.assertEqual(focus[-1][3], CUSTOMER_ID)
        self.assertTrue(focus[-1][5] & FOCUSED)
        values = [e[4] for e in heard if e[0] == VALUECHANGE and e[2] == TEXT]
        # One event per keystroke; each is read when it is heard, by then perhaps a later value.
        self.assertGreaterEqual(len(values), 5, values)
        self.assertEqual(values[-1], "K42")
        for value in values:
            self.assertIn(value, ("K", "K4", "K42", "K42x"))
        self.set_value("")

    def test_5_the_busy_panel_announces_itself_and_its_busy_state(self):
        self.give_focus()
        server = HangingServer()
        try:
            listener = Listener()
            # The edit box takes the focus when asked through its object; Tab goes on to the button.
            self.assertEqual(accprobe("focus", TITLE, EDIT)[0], 0)
            self.assertTrue(wait_for(lambda: tree()[EDIT][3] & FOCUSED), "the edit box did not take the focus")
            xdotool("key", "Tab")
            self.assertTrue(wait_for(lambda: edit_text() == BUTTON), "the button did not take the focus")
            xdotool("key", "space")
            shown = wait_for(lambda: not tree()[BUSY_PANEL][3] & INVISIBLE)
            self.assertTrue(shown, "the busy panel did not show")
            nodes = tree()
            self.assertEqual(nodes[BUSY_INDICATOR][0], ANIMATION)
            self.assertEqual(nodes[BUSY_INDICATOR][3] & (INVISIBLE | BUSY), BUSY)
        finally:
            server.close()
        # The download fails once the connection is gone: the panel hides and the failure box comes.
        self.assertTrue(wait_for(lambda: wine(WINPROBE, "window", FAILURE_BOX, "0")[0] == 0, 60),
                        "no failure box")
        heard = listener.events()
        xdotool("search", "--sync", "--name", f"^{FAILURE_BOX}$", "windowfocus", "--sync")
        xdotool("key", "Return")
        self.assertTrue(wait_for(lambda: wine(WINPROBE, "window", FAILURE_BOX, "0")[0] != 0), "the box stayed")

        panel = [(e[0], e[2]) for e in heard if e[0] in (SHOW, HIDE) and e[2] == GROUPING]
        self.assertEqual(panel, [(SHOW, GROUPING), (HIDE, GROUPING)], heard)
        busy = [e for e in heard if e[0] == STATECHANGE and e[2] == ANIMATION]
        self.assertGreaterEqual(len(busy), 2, f"the indicator's busy state changes were not told: {heard}")
        self.assertEqual(busy[-1][5] & BUSY, 0, "the indicator still reads busy at the end")


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]], verbosity=2)
