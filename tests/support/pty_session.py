"""A program run in a pseudo-terminal of 80 x 25, typed at like a person would.

Every wait is for an event (a terminal mode, keys read, the program's end)
and gives up after a deadline, so a test that goes wrong fails instead of
hanging.
"""

import fcntl
import os
import pty
import signal
import struct
import termios
import threading
import time

ROWS, COLUMNS = 25, 80


class Timeout(AssertionError):
    pass


def wait_until(what, predicate, timeout):
    """Polls `predicate` until it is true; raises Timeout naming `what` (or
    what `what()` says then, for a description only known at the end)."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Timeout(f"gave up after {timeout} s waiting for {what() if callable(what) else what}")
        time.sleep(0.02)


def is_raw(fd):
    """Whether the terminal on `fd` reads keys one by one without echo."""
    lflag = termios.tcgetattr(fd)[3]
    return not (lflag & termios.ICANON) and not (lflag & termios.ECHO)


def terminal_is_raw(path):
    """is_raw for a terminal device that belongs to another process."""
    try:
        fd = os.open(path, os.O_RDONLY | os.O_NOCTTY | os.O_NONBLOCK)
    except OSError:
        return False
    try:
        return is_raw(fd)
    except termios.error:
        return False
    finally:
        os.close(fd)


def bytes_read(pid):
    """How many bytes process `pid` has read so far, keys included."""
    with open(f"/proc/{pid}/io") as f:
        for line in f:
            if line.startswith("rchar:"):
                return int(line.split()[1])
    raise AssertionError(f"/proc/{pid}/io has no rchar")


class PtySession:
    def __init__(self, argv, cwd=None, env=None):
        self.output = bytearray()
        self._changed = threading.Condition()
        self.status = None
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            try:
                size = struct.pack("HHHH", ROWS, COLUMNS, 0, 0)
                fcntl.ioctl(0, termios.TIOCSWINSZ, size)
                if cwd is not None:
                    os.chdir(cwd)
                os.execvpe(argv[0], argv, env if env is not None else os.environ)
            finally:
                os._exit(127)
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()

    def _read(self):
        # The program blocks once the pty's buffer is full, so everything it
        # writes is read as it comes, until the last holder of the slave closes.
        while True:
            try:
                data = os.read(self.fd, 65536)
            except OSError:
                data = b""
            with self._changed:
                if not data:
                    self._changed.notify_all()
                    return
                self.output += data
                self._changed.notify_all()

    def wait_raw(self, timeout=30):
        """Waits until the program has put its terminal into raw mode: keys
        typed before that could be flushed or echoed."""
        wait_until("the terminal in raw mode", lambda: self.alive() and is_raw(self.fd), timeout)

    def type(self, keys):
        os.write(self.fd, keys)

    def alive(self):
        return self.poll() is None

    def poll(self):
        if self.status is None:
            pid, status = os.waitpid(self.pid, os.WNOHANG)
            if pid == self.pid:
                self.status = os.waitstatus_to_exitcode(status)
        return self.status

    def wait_exit(self, timeout=60):
        """The exit status, or minus the number of the signal that ended it."""
        wait_until("the program to end", lambda: not self.alive(), timeout)
        self._reader.join(timeout)
        return self.status

    def kill(self, sig=signal.SIGKILL):
        if self.alive():
            os.kill(self.pid, sig)

    def close(self):
        if self.alive():
            self.kill()
            self.wait_exit(10)
        os.close(self.fd)
