#!/usr/bin/env python3
"""Remote applicants for real: a private sshd on 127.0.0.1, set up with the
shipped sshd block and login wrapper for a temporary account, and an ssh
client in a pseudo-terminal that asks for a terminal and types like an
applicant. One applicant fills in the form and the file turns up in a
directory of its own; another drops the connection in the middle, and the
form on the server ends by the hang-up (SIGHUP), leaving no file behind;
a client without a terminal gets no form at all.

    ssh_test.py VOK_APP SOURCE_DIR

Needs root (a user account and sshd); exits 77 (skipped) without it.
"""

import os
import re
import shutil
import signal
import socket
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from exit_watch import ExitWatch  # noqa: E402
from pty_session import PtySession, Timeout, bytes_read, is_raw, terminal_is_raw, wait_until  # noqa: E402

SKIPPED = 77
SSHD = "/usr/sbin/sshd"
WHOLE_TEST_SECONDS = 200  # below ctest's limit, so that the clean-up still runs

TITLE = b" " * 15 + b"VoK aPPLiCaTioN FoRM... Ya THiNK Ya GooD eNUF eH?"


def application(name, handle, age):
    """The bytes of a file with these details and no position, built from
    the file's format: each answer zero-padded to its field's width."""
    return (TITLE + b"\r\n\r\nName: " + name.ljust(27, b"\0") + b"\r\nHandle: " + handle.ljust(27, b"\0")
            + b"\r\nAge: " + age.ljust(5, b"\0") + b"\r\n\r\n" + b"-" * 79)


def run(argv, **kwargs):
    done = subprocess.run(argv, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, **kwargs)
    if done.returncode != 0:
        raise AssertionError(f"{' '.join(argv)} failed ({done.returncode}): {done.stdout}")
    return done.stdout


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Server:
    """sshd, the temporary account and their files, all under one scratch
    directory; close() takes every one of them away again."""

    def __init__(self, vok_app, source):
        self.sshd = None
        self.user = None
        self.uid = None
        self.tmp = tempfile.mkdtemp(prefix="vok-ssh.")
        os.chmod(self.tmp, 0o755)  # the account must reach its home and the programs
        self.bin = os.path.join(self.tmp, "bin")
        os.mkdir(self.bin)
        self.vok_app = os.path.join(self.bin, "vok-app")
        self.wrapper = os.path.join(self.bin, "vok-app-ssh")
        shutil.copy(vok_app, self.vok_app)
        shutil.copy(os.path.join(source, "ssh", "vok-app-ssh"), self.wrapper)
        for program in (self.vok_app, self.wrapper):
            os.chmod(program, 0o755)
        self.source = source

    def add_account(self):
        self.user = f"vokssh{os.getpid()}"
        self.home = os.path.join(self.tmp, "home")
        run(["useradd", "--create-home", "--home-dir", self.home, "--shell", self.wrapper,
             "--comment", "vok-app SSH test", self.user])
        # Without PAM sshd turns away a locked account ("!"), keys and all;
        # "*" has no password either but is not locked.
        run(["usermod", "--password", "*", self.user])
        self.uid = int(run(["id", "-u", self.user]))
        self.applicants = os.path.join(self.home, "applicants")

        run(["ssh-keygen", "-q", "-t", "ed25519", "-N", "", "-f", os.path.join(self.tmp, "client_key")])
        ssh_dir = os.path.join(self.home, ".ssh")
        os.makedirs(ssh_dir, mode=0o700, exist_ok=True)
        keys = os.path.join(ssh_dir, "authorized_keys")
        shutil.copy(os.path.join(self.tmp, "client_key.pub"), keys)
        os.chmod(keys, 0o600)
        for path in (ssh_dir, keys):
            os.chown(path, self.uid, -1)

    def configure(self, port):
        self.port = port
        host_key = os.path.join(self.tmp, "host_key")
        if not os.path.exists(host_key):
            run(["ssh-keygen", "-q", "-t", "ed25519", "-N", "", "-f", host_key])
        with open(host_key + ".pub") as f:
            key_type, key = f.read().split()[:2]
        with open(os.path.join(self.tmp, "known_hosts"), "w") as f:
            f.write(f"[127.0.0.1]:{port} {key_type} {key}\n")

        # The shipped block, as an admin would put it in sshd_config.d, with
        # only the account and the wrapper's place changed.
        with open(os.path.join(self.source, "ssh", "vok-app.conf")) as f:
            block = f.read()
        for shipped, here in (("Match User vokapp", f"Match User {self.user}"),
                              ("/usr/libexec/vok-app/vok-app-ssh", self.wrapper)):
            assert shipped in block, f"the shipped sshd block has no {shipped!r}"
            block = block.replace(shipped, here)
        drop_in = os.path.join(self.tmp, "vok-app.conf")
        with open(drop_in, "w") as f:
            f.write(block)

        self.config = os.path.join(self.tmp, "sshd_config")
        with open(self.config, "w") as f:
            # As in Debian's sshd_config, the drop-ins come first; a Match
            # block in one must not take in the settings that follow.
            f.write(f"""Include {drop_in}
ListenAddress 127.0.0.1
Port {port}
HostKey {host_key}
PidFile {self.tmp}/sshd.pid
AllowUsers {self.user}
UsePAM no
PubkeyAuthentication yes
AuthorizedKeysFile .ssh/authorized_keys
PrintMotd no
PrintLastLog no
AcceptEnv LANG LC_*
SetEnv VOK_APP={self.vok_app}
LogLevel VERBOSE
""")
        run([SSHD, "-t", "-f", self.config])

    def start(self):
        # sshd will not start without its privilege separation directory,
        # which Debian's service creates at boot.
        os.makedirs("/run/sshd", mode=0o755, exist_ok=True)
        self.add_account()
        for _ in range(3):
            self.configure(free_port())
            self.log = os.path.join(self.tmp, f"sshd-{self.port}.log")
            self.sshd = subprocess.Popen([SSHD, "-D", "-f", self.config, "-E", self.log])
            listening = f"Server listening on 127.0.0.1 port {self.port}"
            wait_until("sshd to listen or fail", lambda: self.sshd.poll() is not None or listening in self.log_text(), 20)
            if self.sshd.poll() is None:
                return
            if "Address already in use" not in self.log_text():
                raise AssertionError(f"sshd did not start: {self.log_text()}")
        raise AssertionError("no free port for sshd")

    def log_text(self):
        try:
            with open(self.log) as f:
                return f.read()
        except FileNotFoundError:
            return ""

    def ssh_argv(self, *options):
        return ["ssh", *options, "-F", "/dev/null", "-i", os.path.join(self.tmp, "client_key"),
                "-o", "IdentitiesOnly=yes", "-o", "BatchMode=yes", "-o", "StrictHostKeyChecking=yes",
                "-o", f"UserKnownHostsFile={self.tmp}/known_hosts", "-o", "SetEnv=LANG=C.UTF-8",
                "-p", str(self.port), f"{self.user}@127.0.0.1"]

    def connect(self):
        argv = self.ssh_argv("-tt")
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": self.tmp, "TERM": "xterm-256color"}
        return PtySession(argv, cwd=self.tmp, env=env)

    def applicant_dirs(self):
        if not os.path.isdir(self.applicants):
            return set()
        return {d for d in os.listdir(self.applicants) if os.path.isdir(os.path.join(self.applicants, d))}

    def form_on_server(self, before):
        """(pid, directory) of the vok-app that a new connection started, once
        it runs in a directory that was not there `before`."""
        for d in self.applicant_dirs() - before:
            path = os.path.join(self.applicants, d)
            for pid in self.processes():
                try:
                    if os.readlink(f"/proc/{pid}/exe") == self.vok_app and os.readlink(f"/proc/{pid}/cwd") == path:
                        return pid, path
                except OSError:
                    pass
        return None

    def processes(self):
        """The ids of the account's processes."""
        pids = []
        for entry in os.listdir("/proc"):
            if not entry.isdigit():
                continue
            try:
                with open(f"/proc/{entry}/status") as f:
                    uid_line = next(line for line in f if line.startswith("Uid:"))
            except (OSError, StopIteration):
                continue
            if self.uid is not None and int(uid_line.split()[1]) == self.uid:
                pids.append(int(entry))
        return pids

    def session_log(self):
        try:
            with open(os.path.join(self.applicants, "sessions.log")) as f:
                return f.read()
        except FileNotFoundError:
            return ""

    def close(self):
        if self.sshd is not None and self.sshd.poll() is None:
            self.sshd.terminate()
            self.sshd.wait(10)
        if self.user is not None:
            for pid in self.processes():
                try:
                    os.kill(pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
            try:
                wait_until("the account's processes to end", lambda: not self.processes(), 10)
            finally:
                subprocess.run(["userdel", "--remove", self.user], stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
        shutil.rmtree(self.tmp, ignore_errors=True)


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


def logged(server, directory):
    name = os.path.basename(directory)
    return re.search(rf"^\S+ {re.escape(name)} from 127\.0\.0\.1$", server.session_log(), re.M) is not None


def an_applicant_fills_in_the_form(server):
    client, _, directory = start_form(server)
    try:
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
    assert logged(server, directory), f"no line for {directory} in {server.session_log()!r}"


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
    assert status == -signal.SIGHUP, f"the form on the server ended with {status}, not by SIGHUP"
    assert os.listdir(directory) == [], f"the dropped session left {os.listdir(directory)}"
    # Nothing of the session stays behind on the server.
    wait_until("the account's processes to end", lambda: not server.processes(), 30)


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
        no_terminal_no_form(server)
    except AssertionError:
        print("sshd's log:\n" + server.log_text() if server.sshd else "", file=sys.stderr)
        raise
    finally:
        signal.alarm(0)
        server.close()
    print("applied over SSH; a dropped connection ended the form by SIGHUP")
    return 0


if __name__ == "__main__":
    sys.exit(main())
