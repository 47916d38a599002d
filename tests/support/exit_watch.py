"""How a process that is not ours ends, seen through ptrace: a tracer is told
of its tracee's end as a parent is, with the exit status or the signal.

Needs root (or the right to trace the process).
"""

import ctypes
import os
import time

_PTRACE_CONT = 7
_PTRACE_SEIZE = 0x4206
_WALL = 0x40000000

_libc = ctypes.CDLL(None, use_errno=True)
_libc.ptrace.restype = ctypes.c_long
_libc.ptrace.argtypes = [ctypes.c_long, ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p]


class ExitWatch:
    def __init__(self, pid):
        """Starts watching `pid`; it goes on running undisturbed."""
        self.pid = pid
        if _libc.ptrace(_PTRACE_SEIZE, pid, None, None) != 0:
            raise OSError(ctypes.get_errno(), f"cannot watch process {pid}")

    def wait(self, timeout):
        """The exit status, or minus the number of the signal that ended it."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            pid, status = os.waitpid(self.pid, os.WNOHANG | _WALL)
            if pid == 0:
                time.sleep(0.01)
            elif os.WIFSTOPPED(status):
                # A signal on its way in stops a tracee first: hand it on,
                # so that the process meets it as it would untraced.
                signal_number = os.WSTOPSIG(status) if status >> 16 == 0 else 0
                _libc.ptrace(_PTRACE_CONT, self.pid, None, ctypes.c_void_p(signal_number))
            else:
                return os.waitstatus_to_exitcode(status)
        raise AssertionError(f"process {self.pid} was still running after {timeout} s")
