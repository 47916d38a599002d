#!/usr/bin/env python3
"""Remote applicants for real: a private sshd on 127.0.0.1, set up with the
shipped sshd block and login wrapper for a temporary account, and an ssh
client in a pseudo-terminal that asks for a terminal and types like an
applicant. One applicant fills in the form and the file turns up in a
directory of its own; another drops the connection in the middle, and the
form on the server ends (the terminal hung up: status 74, or SIGHUP if sshd
sends one), leaving no file behind; each session's line in sessions.log
comes when it ends and says how, and a signal another process sends ends
the form by it;
a client without a terminal gets no form at all, and scp and sftp copy
nothing either way.

    ssh_test.py VOK_APP SOURCE_DIR

Needs root (a user account and sshd); exits 77 (skipped) without it.
"""

import os
import re
import signal
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from exit_watch import ExitWatch  # noqa: E402
import file_layout  # noqa: E402
from private_sshd import SSHD, Server  # noqa: E402
from pty_session import Timeout, bytes_read, is_raw, terminal_is_raw, wait_until  # noqa: E402

SKIPPED = 77
WHOLE_TEST_SECONDS = 200  # below ctest's limit, so that the clean-up still runs


def application(name, handle, age):
    """The bytes of a file with these details and no position: the header
    alone, each answer zero-padded to its field's width."""
    return file_layout.header(name=name, handle=handle, age=age)


def start_form(server):
    """Connects and waits until the form on the server reads raw keys."""
    before = server.applicant_dirs()
    client = server.connect()
    # ssh puts its own terminal in raw mode too; until then a typed CR would
    # reach the server as a line feed.
    client.wait_raw()
    pid, directory = wait_until("the form to start on the server", lambda: server.form_on_server(before), 30)
    wait_until("the server's terminal in raw mode", lambda: terminal_is_raw(f"/proc/{pid}/fd/0"), 30)
    return client, pid, directory


def log_lines(server, directory):
    """The lines of sessions.log that name `directory`."""
    name = os.path.basename(directory)
    return [line for line in server.session_log().splitlines() if f" {name} " in line]


def check_logged(server, directory, outcome):
    """The session's one line, written when it ended, as the web server
    words its own: start, end, directory, the client's address, outcome;
    the start is the time the directory is named by."""
    lines = log_lines(server, directory)
    assert len(lines) == 1, f"{len(lines)} lines for {directory} in {server.session_log()!r}"
    name = os.path.basename(directory)
    shape = (r"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ) (\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ) "
             + re.escape(name) + r" from 127\.0\.0\.1 " + re.escape(outcome))
    line = re.fullmatch(shape, lines[0])
    assert line, f"the line {lines[0]!r} is not 'START END {name} from 127.0.0.1 {outcome}'"
    start, end = line.groups()
    assert re.sub(r"[-:Z]", "", start).replace("T", "-") == name[:15], f"{name} did not start at {start}"
    assert start <= end, f"the session ended at {end}, before its start at {start}"


def an_applicant_fills_in_the_form(server):
    client, _, directory = start_form(server)
    try:
        # The line comes when the session ends, not before.
        assert log_lines(server, directory) == [], f"a line before the end: {server.session_log()!r}"
        client.type(b" ")  # the intro
        client.type(b"Remote Ann\r" b"r3m0te\r" b"23\r" b"555 0100\r")
        client.type(b"\r")  # no position
        status = client.wait_exit()
        # ssh gives the terminal back as it found it.
        assert not is_raw(client.fd), "the applicant's terminal is left in raw mode"
    finally:
        client.close()
    assert status == 0, f"ssh ended with status {status}: {bytes(client.output[-500:])!r}"
    with open(os.path.join(directory, "Vok-App.Txt"), "rb") as f:
        written = f.read()
    assert written == application(b"Remote Ann", b"r3m0te", b"23"), written
    assert os.listdir(directory) == ["Vok-App.Txt"], os.listdir(directory)
    check_logged(server, directory, "status 0")


def a_dropped_connection_ends_the_form(server):
    client, pid, directory = start_form(server)
    try:
        # The program has read the intro key and the start of a name: the
        # applicant is in the middle of the form when the line goes.
        before = bytes_read(pid)
        client.type(b" ")
        wait_until("the form to read the intro key", lambda: bytes_read(pid) >= before + 1, 30)
        client.type(b"Bo")
        wait_until("the form to read the name's first letters", lambda: bytes_read(pid) >= before + 3, 30)
        form = ExitWatch(pid)
        client.kill(signal.SIGKILL)
        client.wait_exit()
    finally:
        client.close()
    status = form.wait(30)
    # A hung-up terminal is the keyboard ending (74); sshd may also send SIGHUP.
    assert status in (74, -signal.SIGHUP), f"the form on the server ended with {status}"
    assert os.listdir(directory) == [], f"the dropped session left {os.listdir(directory)}"
    # Nothing of the session stays behind on the server, and its line says
    # how the form ended.
    wait_until("the account's processes to end", lambda: not server.processes(), 30)
    check_logged(server, directory, "status 74" if status == 74 else f"signal {signal.SIGHUP.value}")


def a_signal_from_another_process_ends_the_form_by_it(server):
    # SIGHUP from a process, unlike the kernel's, asks the form to end by it:
    # the wrapper's own hang-up trap is not the form's.
    for sent in (signal.SIGHUP, signal.SIGTERM):
        client, pid, directory = start_form(server)
        try:
            form = ExitWatch(pid)
            os.kill(pid, sent)
            status = form.wait(30)
            client.wait_exit()
        finally:
            client.close()
        assert status == -sent, f"{sent.name} from another process: the form ended with {status}"
        wait_until("the account's processes to end", lambda: not server.processes(), 30)
        check_logged(server, directory, f"signal {sent.value}")


def no_terminal_no_form(server):
    # Without a terminal, and whatever command is asked for, the account
    # only says what it needs.
    before = server.applicant_dirs()
    done = subprocess.run(server.ssh_argv("-T") + ["id"], stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                          stderr=subprocess.STDOUT, text=True, timeout=30)
    assert done.returncode == 1, (done.returncode, done.stdout)
    assert "needs a terminal: connect with ssh -t" in done.stdout, done.stdout
    assert "uid=" not in done.stdout, "the account ran the command the client asked for"
    assert server.applicant_dirs() == before, "a connection without a terminal made a directory"


def copying_files_gets_nothing(server):
    # scp (which speaks SFTP by default), scp -O (the old protocol) and sftp
    # each end with what they print here; docs/deploy.md quotes them.
    upload = os.path.join(server.tmp, "upload.txt")
    with open(upload, "w") as f:
        f.write("not for the server\n")
    account = f"{server.user}@127.0.0.1"
    port = ["-P", str(server.port)]
    cases = [
        ("scp up", ["scp", *server.client_options(), *port, upload, account + ":"], 255,
         "scp: Connection closed\n"),
        ("scp down", ["scp", *server.client_options(), *port, account + ":applicants/sessions.log",
                      os.path.join(server.tmp, "fetched")], 255, "scp: Connection closed\n"),
        ("scp -O up", ["scp", "-O", *server.client_options(), *port, upload, account + ":"], 1,
         "The VoK application form needs a terminal: connect with ssh -t.\nlost connection\n"),
        ("sftp -b", ["sftp", "-b", "-", *server.client_options(), *port, account], 255, "Connection closed\n"),
    ]
    home_before = sorted(os.listdir(server.home))
    before = server.applicant_dirs()
    for name, argv, status, said in cases:
        done = subprocess.run(argv, input="put upload.txt\nls\n", stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                              text=True, timeout=30)
        assert (done.returncode, done.stdout, done.stderr) == (status, "", said), (name, done)
    assert not os.path.exists(os.path.join(server.tmp, "fetched")), "scp fetched a file from the account"
    assert sorted(os.listdir(server.home)) == home_before, f"a copy reached the account: {os.listdir(server.home)}"
    assert server.applicant_dirs() == before, "a copy made an applicant's directory"


def main():
    vok_app, source = sys.argv[1], sys.argv[2]
    if os.geteuid() != 0:
        print("skipped: a test account and an sshd of its own need root")
        return SKIPPED
    if not os.path.exists(SSHD):
        print(f"FAIL: no {SSHD}: install Debian's openssh-server (tools/run-tests does)")
        return 1

    def out_of_time(*_):
        raise Timeout(f"the whole test took over {WHOLE_TEST_SECONDS} s")

    signal.signal(signal.SIGALRM, out_of_time)
    signal.alarm(WHOLE_TEST_SECONDS)
    server = Server(vok_app, source)
    try:
        server.start()
        an_applicant_fills_in_the_form(server)
        a_dropped_connection_ends_the_form(server)
        a_signal_from_another_process_ends_the_form_by_it(server)
        no_terminal_no_form(server)
        copying_files_gets_nothing(server)
    except AssertionError:
        print("sshd's log:\n" + server.log_text() if server.sshd else "", file=sys.stderr)
        raise
    finally:
        signal.alarm(0)
        server.close()
    print("applied over SSH; a dropped connection ended the form")
    return 0


if __name__ == "__main__":
    sys.exit(main())
