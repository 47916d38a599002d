"""Ending the programs a test started."""

import signal
import subprocess


def stop(process, timeout=20):
    """Asks `process` to end with SIGTERM, as systemd and a shell's kill do;
    past `timeout` seconds, kills it. Returns its status."""
    if process.poll() is None:
        process.send_signal(signal.SIGTERM)
        try:
            process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
    return process.returncode
