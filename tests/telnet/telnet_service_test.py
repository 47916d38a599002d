#!/usr/bin/env python3
"""The telnet service as the package ships it: the wrapper that the service
unit runs for each connection, started here by systemd-socket-activate as the
socket unit (Accept=yes) starts it, and Debian's telnet client in tmux as the
caller. One caller fills in the form and the file turns up in a session
directory of the spool, with its line in sessions.log, and vok-app-read reads
it; another hangs up in the
middle, and the form ends with status 74, leaving no directory behind.

    telnet_service_test.py VOK_APP WRAPPER

Exits 77 (skipped) when telnet, tmux or systemd-socket-activate is missing.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from processes import free_port, listening  # noqa: E402
from pty_session import wait_until  # noqa: E402

SKIPPED = 77
TITLE = b" " * 15 + b"VoK aPPLiCaTioN FoRM... Ya THiNK Ya GooD eNUF eH?"
SESSION = re.compile(r"^\d{8}-\d{6}-[A-Za-z0-9]{6}$")


def application(name):
    return (TITLE + b"\r\n\r\nName: " + name.ljust(27, b"\0") + b"\r\nHandle: " + bytes(27)
            + b"\r\nAge: " + bytes(5) + b"\r\n\r\n" + b"-" * 79)


class Caller:
    """Debian's telnet client in a tmux window of 80 x 25, which stays once
    the client has ended, to be read."""

    def __init__(self, port, name):
        self.socket = "vok-telnet-%d-%s" % (os.getpid(), name)
        env = dict(os.environ, LANG="C.UTF-8", TERM="xterm-256color")
        subprocess.run(["tmux", "-L", self.socket, "-f", "/dev/null", "new-session", "-d", "-x", "80", "-y", "25",
                        "telnet -8 127.0.0.1 %d; sleep 60" % port], check=True, env=env)

    def screen(self):
        r = subprocess.run(["tmux", "-L", self.socket, "capture-pane", "-p"], capture_output=True, text=True)
        return r.stdout

    def keys(self, *keys):
        subprocess.run(["tmux", "-L", self.socket, "send-keys"] + list(keys), check=True)

    def shows(self, text, seconds=20):
        return wait_until(lambda: repr(text) + " on the caller's screen; it shows:\n" + self.screen(),
                          lambda: text in self.screen(), seconds)

    def hang_up(self):
        subprocess.run(["tmux", "-L", self.socket, "kill-server"], capture_output=True)


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    app, wrapper = map(os.path.abspath, sys.argv[1:])
    for tool in ("telnet", "tmux", "systemd-socket-activate"):
        if shutil.which(tool) is None:
            print(tool + " is not installed: skipped")
            return SKIPPED
    spool = tempfile.mkdtemp(prefix="vok-telnet-spool-")
    port = free_port()
    server = subprocess.Popen(["systemd-socket-activate", "--inetd", "--accept", "-l", "127.0.0.1:%d" % port,
                               "-E", "VOK_APPLICANTS=" + spool, "-E", "VOK_APP=" + app, "-E", "LANG=C.UTF-8",
                               wrapper], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    callers = []
    try:
        wait_until("the listening socket", lambda: listening(port), 20)
        log = os.path.join(spool, "sessions.log")
        # The probe above was a connection of its own: it ends as a hang-up.
        wait_until("the probe's line in sessions.log", lambda: os.path.exists(log) and open(log).read().count("\n") >= 1,
                   20)

        caller = Caller(port, "applies")
        callers.append(caller)
        caller.shows("-= PReSS Da KeY =-")
        caller.keys(" ")
        caller.shows("YouR NaMe :")
        # The details, and no position: the file is written at once.
        caller.keys("Ann", "Enter", "Enter", "Enter", "Enter", "Enter")
        caller.shows("Now go upload Vok-App.Txt")
        lines = wait_until("the applicant's line in sessions.log", lambda: [
            l for l in open(log).read().splitlines() if l.endswith(" status 0")], 20)
        fields = lines[0].split(" ")
        assert len(fields) == 7 and fields[3] == "from" and SESSION.match(fields[2]), lines[0]
        with open(os.path.join(spool, fields[2], "Vok-App.Txt"), "rb") as f:
            assert f.read() == application(b"Ann"), "the file differs"
        # The group's reader reads it as it reads the others.
        read = subprocess.run([os.path.join(os.path.dirname(app), "vok-app-read"),
                               os.path.join(spool, fields[2], "Vok-App.Txt")], capture_output=True)
        assert read.returncode == 0 and b"Ann" in read.stdout, read

        quitter = Caller(port, "hangs-up")
        callers.append(quitter)
        quitter.shows("-= PReSS Da KeY =-")
        quitter.keys(" ")
        quitter.shows("YouR NaMe :")
        quitter.keys("Half")
        time.sleep(0.3)
        quitter.hang_up()
        wait_until("the hang-up's line in sessions.log",
                   lambda: [l for l in open(log).read().splitlines() if l.endswith(" status 74")][1:], 20)
        dirs = sorted(d for d in os.listdir(spool) if SESSION.match(d))
        assert dirs == [fields[2]], "left in the spool: %r" % dirs
        print("the applicant's file is in the spool; the hang-up left nothing")
        return 0
    finally:
        for c in callers:
            c.hang_up()
        server.terminate()
        server.wait(10)
        shutil.rmtree(spool, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
