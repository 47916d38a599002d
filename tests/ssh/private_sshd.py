"""A private sshd on 127.0.0.1 for a temporary account that offers the
form the way the shipped files set it up: the login wrapper as the
account's shell and the example sshd block, with only the account's name
and the wrapper's place changed. close() takes all of it away again.
"""

import os
import shutil
import signal
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from processes import free_port  # noqa: E402
from pty_session import PtySession, wait_until  # noqa: E402

SSHD = "/usr/sbin/sshd"


def run(argv, **kwargs):
    done = subprocess.run(argv, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, **kwargs)
    if done.returncode != 0:
        raise AssertionError(f"{' '.join(argv)} failed ({done.returncode}): {done.stdout}")
    return done.stdout


class Server:
    """sshd, the temporary account and their files, all under one scratch
    directory."""

    def __init__(self, vok_app, source):
        self.sshd = None
        self.user = None
        self.uid = None
        # The real path: /proc shows the programs and directories by theirs.
        self.tmp = os.path.realpath(tempfile.mkdtemp(prefix="vok-ssh."))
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
        # only the account changed and the wrapper's place filled in, as the
        # install fills it in.
        with open(os.path.join(self.source, "ssh", "vok-app.conf")) as f:
            block = f.read()
        for shipped, here in (("Match User vokapp", f"Match User {self.user}"),
                              ("@wrapper@", self.wrapper)):
            assert shipped in block, f"the shipped sshd block has no {shipped!r}"
            block = block.replace(shipped, here)
        drop_in = os.path.join(self.tmp, "vok-app.conf")
        with open(drop_in, "w") as f:
            f.write(block)

        self.config = os.path.join(self.tmp, "sshd_config")
        with open(self.config, "w") as f:
            # As in Debian's sshd_config, the drop-ins come first; a Match
            # block in one must not take in the settings that follow. The
            # sftp subsystem is Debian's too: scp and sftp ask for it.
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
Subsystem sftp /usr/lib/openssh/sftp-server
AcceptEnv LANG LC_*
SetEnv VOK_APP={self.vok_app} ASAN_OPTIONS=detect_leaks=0
LogLevel VERBOSE
""")
        # (The leak checker of a sanitizer build cannot run in a process that the
        # test watches with ptrace, so the sessions do without it.)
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

    def client_options(self):
        """What ssh, scp and sftp need to reach this server as the account,
        but its port, which scp and sftp give as -P and ssh as -p."""
        return ["-F", "/dev/null", "-i", os.path.join(self.tmp, "client_key"),
                "-o", "IdentitiesOnly=yes", "-o", "BatchMode=yes", "-o", "StrictHostKeyChecking=yes",
                "-o", f"UserKnownHostsFile={self.tmp}/known_hosts", "-o", "SetEnv=LANG=C.UTF-8"]

    def ssh_argv(self, *options):
        return ["ssh", *options, *self.client_options(), "-p", str(self.port), f"{self.user}@127.0.0.1"]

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
