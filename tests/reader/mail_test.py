#!/usr/bin/env python3
"""The mail notice for real: the mail unit's ExecStart, run as the unit
runs it (its own user, the one capability to read the web server's private
spool), watches a spool laid out as vok-app-web lays it out; an application
renamed into place reaches a local mailbox through Debian's exim4 and is
read back: its subject in RFC 2047, its body the reader's text of the file.
SIGTERM ends the unit's program with status 0.

    mail_test.py VOK_APP_READ UNIT_FILE

Needs root (it makes two users and delivers mail) and exim4; exits 77
(skipped) without them.
"""

import email
import email.header
import email.policy
import mailbox
import os
import pwd
import re
import shlex
import signal
import subprocess
import sys
import tempfile
import time

SKIPPED = 77
SENDMAIL = "/usr/sbin/sendmail"
RECIPIENT = "vokmailtest"
PATIENCE = 60

# An application whose handle is not ASCII (code page 437's e acute, two
# bytes in UTF-8) and long enough that the subject takes two encoded words,
# cut between the bytes of no character; built from the format's description.
HANDLE = b"x" + b"\x82" * 23
HANDLE_TEXT = "x" + "\u00e9" * 23


def application():
    def padded(text, width):
        return text + bytes(width - len(text))
    header = (b" " * 15 + b"VoK aPPLiCaTioN FoRM... Ya THiNK Ya GooD eNUF eH?\r\n\r\nName: " + padded(b"Ann", 27)
              + b"\r\nHandle: " + padded(HANDLE, 27) + b"\r\nAge: " + padded(b"17", 5) + b"\r\n\r\n"
              + b"-" * 79)
    return header


def unit_command(unit_file, reader, state, address):
    with open(unit_file) as f:
        text = f.read()
    starts = re.findall(r"^ExecStart=(.+)$", text, re.MULTILINE)
    assert len(starts) == 1, starts
    user = re.search(r"^User=(.+)$", text, re.MULTILINE).group(1)
    assert "AmbientCapabilities=CAP_DAC_READ_SEARCH" in text
    words = [w.replace("@VOK_READ_PROGRAM@", reader).replace("%S", state).replace("${VOK_MAIL_TO}", address)
             for w in shlex.split(starts[0])]
    return user, words


def watches(pid):
    n = 0
    for fd in os.listdir(f"/proc/{pid}/fdinfo"):
        try:
            with open(f"/proc/{pid}/fdinfo/{fd}") as f:
                n += sum(1 for line in f if line.startswith("inotify wd:"))
        except OSError:
            pass
    return n


def main():
    reader, unit_file = sys.argv[1], sys.argv[2]
    if os.geteuid() != 0:
        print("skipped: making users and delivering mail needs root")
        return SKIPPED
    if not os.path.exists(SENDMAIL) or not os.path.exists("/usr/sbin/exim4"):
        print("skipped: no exim4 (tools/test-packages lists exim4-daemon-light)")
        return SKIPPED
    made = []
    with tempfile.TemporaryDirectory() as tmp:
        os.chmod(tmp, 0o711)
        try:
            home = os.path.join(tmp, "home")
            subprocess.run(["useradd", "--system", "--create-home", "--home-dir", home, "--shell",
                            "/usr/sbin/nologin", RECIPIENT], check=True)
            made.append(RECIPIENT)
            address = f"{RECIPIENT}@localhost"
            # The spool as systemd makes it for the web server's dynamic
            # user: its own, private; here that user is nobody.
            nobody = pwd.getpwnam("nobody")
            state = os.path.join(tmp, "state")
            os.mkdir(state)
            spool = os.path.join(state, "vok-app-web")
            session = os.path.join(spool, "20270104-134501-Xa81Qz")
            for d in (spool, session):
                os.mkdir(d, 0o700)
                os.chown(d, nobody.pw_uid, nobody.pw_gid)

            user, command = unit_command(unit_file, reader, state, address)
            try:
                pwd.getpwnam(user)
            except KeyError:
                subprocess.run(["adduser", "--system", "--group", "--no-create-home", "--home", "/nonexistent",
                                "--quiet", user], check=True)
                made.append(user)
            follower = subprocess.Popen(
                ["setpriv", f"--reuid={user}", f"--regid={user}", "--init-groups",
                 "--inh-caps=+dac_read_search", "--ambient-caps=+dac_read_search"] + command,
                stdout=subprocess.PIPE, stderr=subprocess.PIPE, cwd="/",
                env={"PATH": "/usr/sbin:/usr/bin:/sbin:/bin"})
            try:
                until = time.monotonic() + PATIENCE
                while watches(follower.pid) < 2:
                    assert follower.poll() is None, follower.communicate()
                    assert time.monotonic() < until, "the unit's program never watched the spool"
                    time.sleep(0.05)
                # The form's commit: a temporary file, renamed into place.
                temp = os.path.join(session, ".Vok-App.Txt.k3J9aQ")
                with open(temp, "wb") as f:
                    f.write(application())
                os.chown(temp, nobody.pw_uid, nobody.pw_gid)
                os.chmod(temp, 0o600)
                final = os.path.join(session, "Vok-App.Txt")
                os.rename(temp, final)

                box = f"/var/mail/{RECIPIENT}"
                messages = []
                while not messages:
                    assert time.monotonic() < until, f"no mail in {box} after {PATIENCE} s"
                    time.sleep(0.2)
                    if os.path.exists(box):
                        messages = list(mailbox.mbox(box, factory=lambda f: email.message_from_binary_file(
                            f, policy=email.policy.default)))
            finally:
                follower.send_signal(signal.SIGTERM)
                out, err = follower.communicate(timeout=20)
            assert follower.returncode == 0, f"status {follower.returncode}: {err}"
            assert out == b"" and err == b"", (out, err)

            assert len(messages) == 1, [m["Subject"] for m in messages]
            message = messages[0]
            assert str(message["Subject"]) == "VoK application from " + HANDLE_TEXT, message["Subject"]
            raw = message.as_bytes().split(b"\n\n", 1)[0]
            assert all(len(line) <= 78 for line in raw.split(b"\n")), raw
            assert message["To"] == address, message["To"]
            assert message.get_content_charset() == "utf-8"
            expected = subprocess.run([reader, final], stdout=subprocess.PIPE, check=True).stdout.decode()
            assert message.get_content() == expected, (message.get_content(), expected)
        finally:
            for name in made:
                subprocess.run(["userdel", name], check=False)
            if os.path.exists(f"/var/mail/{RECIPIENT}"):
                os.remove(f"/var/mail/{RECIPIENT}")
    print("an application mailed through exim4 and read back from the mailbox")
    return 0


if __name__ == "__main__":
    sys.exit(main())
