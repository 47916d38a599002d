#!/usr/bin/env python3
"""The Debian package for real: cpack builds it, lintian finds nothing to
say against it (with --lintian), apt installs it on this machine, the
installed /usr/bin/vok-app runs in a pseudo-terminal to the end, and apt
purges the package again. Where the package holds the web server, its
maintainer scripts enable the unit, the installed server is started as
its unit starts it (its ExecStart line, as an unprivileged user) and a
whole application is typed through it (with --web-client, the tests'
client), and the purge leaves no trace of the unit.

    deb_test.py CPACK BUILD_DIR [--lintian] [--web-client PROGRAM]

Needs root; exits 77 (skipped) without it.
"""

import glob
import os
import pwd
import re
import shlex
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import file_layout  # noqa: E402
from processes import stop  # noqa: E402
from pty_session import PtySession  # noqa: E402

SKIPPED = 77
PACKAGE = "vok-app"
PROGRAM = "/usr/bin/vok-app"
MAINTAINER = "VoK dev team <vok@example.org>"
# What the package must hold besides the program.
FILES = [
    "/usr/bin/vok-app-read",
    "/usr/share/man/man1/vok-app.1.gz",
    "/usr/share/man/man1/vok-app-read.1.gz",
    "/usr/libexec/vok-app/vok-app-ssh",
    "/usr/share/doc/vok-app/examples/vok-app.conf",
    "/usr/share/doc/vok-app/copyright",
    "/usr/share/doc/vok-app/changelog.gz",
    "/usr/libexec/vok-app/vok-app-telnet",
    "/usr/lib/systemd/system/vok-app-telnet.socket",
    "/usr/lib/systemd/system/vok-app-telnet@.service",
]
# The telnet service is offered only when an admin enables its socket.
TELNET_ENABLED = "/etc/systemd/system/sockets.target.wants/vok-app-telnet.socket"
WEB_SERVER = "/usr/bin/vok-app-web"
UNIT = "/usr/lib/systemd/system/vok-app-web.service"
MAIL_UNIT = "/usr/lib/systemd/system/vok-app-mail.service"
# What deb-systemd-helper enable leaves, with or without a running systemd.
ENABLED = "/etc/systemd/system/multi-user.target.wants/vok-app-web.service"
# The PATH systemd gives a system service.
UNIT_PATH = "/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin"
# apt and dpkg take a lock that another install may hold for a while.
APT = ["apt-get", "-y", "-q", "-o", "DPkg::Lock::Timeout=300"]
APT_ENV = dict(os.environ, DEBIAN_FRONTEND="noninteractive")

# The application file of an applicant who answers nothing and ticks no
# position: the header alone, every detail empty.
EMPTY_APPLICATION = file_layout.header()


def run(argv, **kwargs):
    return subprocess.run(argv, check=True, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                          text=True, **kwargs).stdout


def installed():
    query = subprocess.run(["dpkg-query", "-W", "-f=${Status}", PACKAGE],
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    return query.returncode == 0 and query.stdout.endswith(" installed")


def check_control(deb):
    fields = {}
    for line in run(["dpkg-deb", "-f", deb, "Package", "Maintainer", "Depends", "Description"]).splitlines():
        name, _, value = line.partition(": ")
        fields.setdefault(name, value)
    assert fields.get("Package") == PACKAGE, fields
    assert fields.get("Maintainer") == MAINTAINER, fields
    # Computed by dpkg-shlibdeps from what the program links to.
    assert "libc6" in fields.get("Depends", "") and "libstdc++6" in fields["Depends"], fields
    assert "application form" in fields.get("Description", ""), fields


def lintian_clean(deb):
    # Every tag, down to the pedantic and experimental ones, is shown; an
    # error or a warning fails.
    # (Its own complaint about running as root goes to standard error.)
    checked = subprocess.run(["lintian", "-I", "-E", "--pedantic", "--fail-on", "error,warning", deb],
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    assert checked.returncode == 0, f"lintian:\n{checked.stdout}{checked.stderr}"
    if checked.stdout.strip():
        print(f"lintian's remarks:\n{checked.stdout}")


def apply_with_empty_answers(cwd):
    env = {"PATH": "/usr/bin:/bin", "HOME": cwd, "TERM": "xterm-256color", "LANG": "C.UTF-8"}
    session = PtySession([PROGRAM], cwd=cwd, env=env)
    try:
        session.wait_raw()
        # A key for the intro, Enter for name, handle, age and phone number,
        # Enter at the positions with none ticked: straight to the file.
        session.type(b" ")
        session.type(b"\r" * 4)
        session.type(b"\r")
        status = session.wait_exit()
    finally:
        session.close()
    assert status == 0, f"the installed program ended with status {status}"


def unit_command(state):
    """The unit's ExecStart, its %S (the state directories' root) made
    `state`, on a port of the kernel's choosing: a server the machine
    runs may have the unit's own."""
    with open(UNIT) as f:
        starts = re.findall(r"^ExecStart=(.+)$", f.read(), re.MULTILINE)
    assert len(starts) == 1, f"the unit has {starts}"
    words = [word.replace("%S", state) for word in shlex.split(starts[0])]
    assert words[0] == WEB_SERVER, f"the unit starts {words[0]}"
    return words + ["--listen", "127.0.0.1:0"]


def apply_through_web_server(client, tmp):
    # The state directory as systemd makes it for a dynamic user: the
    # user's own, private; here that user is nobody.
    user = pwd.getpwnam("nobody")
    state = os.path.join(tmp, "state")
    os.mkdir(state)
    os.chmod(tmp, 0o711)
    spool = os.path.join(state, "vok-app-web")
    os.mkdir(spool, 0o700)
    os.chown(spool, user.pw_uid, user.pw_gid)

    def as_the_unit():
        os.setgroups([])
        os.setgid(user.pw_gid)
        os.setuid(user.pw_uid)
        os.umask(0o077)

    server = subprocess.Popen(unit_command(state), cwd="/", env={"PATH": UNIT_PATH}, preexec_fn=as_the_unit,
                              stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    try:
        line = server.stdout.readline()
        port = re.search(r"listening on 127\.0\.0\.1:(\d+)$", line.strip())
        assert port, f"the installed server, started as its unit starts it, said: {line}{server.stdout.read()}"
        typed = subprocess.run([client, port.group(1), spool], stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                               text=True, timeout=120)
        assert typed.returncode == 0, f"the application through the installed server failed: {typed.stdout}"
    finally:
        stop(server)
        server.stdout.close()
    assert server.returncode == 0, f"the installed server ended with status {server.returncode}"
    with open(os.path.join(spool, "sessions.log")) as f:
        assert f.read().endswith(" status 0\n"), "sessions.log does not end with the application's session"
    # The installed reader takes the spool the installed server laid out.
    table = subprocess.run(["/usr/bin/vok-app-read", "--table", spool], stdout=subprocess.PIPE,
                           stderr=subprocess.STDOUT, text=True)
    assert table.returncode == 0, table.stdout
    lines = table.stdout.splitlines()
    assert len(lines) == 3 and lines[-1] == "1 application, 0 damaged, 0 repaired", table.stdout


def main():
    cpack, build = sys.argv[1], sys.argv[2]
    options = sys.argv[3:]
    lintian = "--lintian" in options
    client = options[options.index("--web-client") + 1] if "--web-client" in options else None
    if os.geteuid() != 0:
        print("skipped: installing a package with dpkg needs root")
        return SKIPPED
    if installed():
        print(f"skipped: {PACKAGE} is installed on this machine already; the test would replace it and then remove it")
        return SKIPPED

    with tempfile.TemporaryDirectory() as tmp:
        run([cpack, "-G", "DEB", "--config", os.path.join(build, "CPackConfig.cmake"), "-B", tmp])
        debs = glob.glob(os.path.join(tmp, "*.deb"))
        assert len(debs) == 1, f"cpack made {debs}"
        check_control(debs[0])
        if lintian:
            lintian_clean(debs[0])

        try:
            run(APT + ["install", debs[0]], env=APT_ENV)
            assert installed(), "apt-get install left the package not installed"
            missing = [f for f in FILES if not os.path.isfile(f)]
            assert not missing, f"the package does not hold {missing}"
            for program in ("vok-app", "vok-app-read"):
                version = run([f"/usr/bin/{program}", "--version"]).strip()
                assert version.startswith(f"{program} "), version
            if shutil.which("man"):
                page = run(["man", "-w", PACKAGE]).strip()
                assert page == "/usr/share/man/man1/vok-app.1.gz", page

            applicant = os.path.join(tmp, "applicant")
            os.mkdir(applicant)
            apply_with_empty_answers(applicant)
            with open(os.path.join(applicant, "Vok-App.Txt"), "rb") as f:
                written = f.read()
            assert len(written) == file_layout.HEADER_SIZE, f"the file has {len(written)} bytes"
            assert written == EMPTY_APPLICATION, written
            assert os.listdir(applicant) == ["Vok-App.Txt"], os.listdir(applicant)
            assert not os.path.lexists(TELNET_ENABLED), "installing enabled the telnet socket"
            with open("/usr/lib/systemd/system/vok-app-telnet@.service") as f:
                unit = f.read()
            assert "ExecStart=/usr/libexec/vok-app/vok-app-telnet\n" in unit, unit
            assert "VOK_APP=/usr/bin/vok-app" in unit, unit

            web = os.path.isfile(WEB_SERVER)
            # A package without the web server says so in its file name.
            named = f"{PACKAGE}_" if web else f"{PACKAGE}-without-web_"
            assert os.path.basename(debs[0]).startswith(named), f"{debs[0]}, with{'' if web else 'out'} the web server"
            if web:
                assert os.path.isfile(UNIT), f"the package holds {WEB_SERVER} but no {UNIT}"
                assert os.path.islink(ENABLED), "installing did not enable the unit"
                # The mail unit: installed, naming the installed reader, its
                # user made, and left disabled until an address is set.
                with open(MAIL_UNIT) as f:
                    assert "ExecStart=/usr/bin/vok-app-read --follow --mail ${VOK_MAIL_TO} " in f.read()
                pwd.getpwnam("vok-app-mail")
                assert not os.path.lexists("/etc/systemd/system/multi-user.target.wants/vok-app-mail.service")
                if client:
                    apply_through_web_server(client, tmp)
        finally:
            run(APT + ["purge", PACKAGE], env=APT_ENV)
        assert not installed() and not os.path.exists(PROGRAM), "apt-get purge left the program behind"
        assert not os.path.lexists(ENABLED), "purging left the unit enabled"
        assert not os.path.lexists("/etc/systemd/system/vok-app-web.service"), "purging left the unit masked"
    print("built, installed, ran to the end" + (", served an application" if web and client else "") +
          " and purged")
    return 0


if __name__ == "__main__":
    sys.exit(main())
