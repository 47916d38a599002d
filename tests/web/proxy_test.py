#!/usr/bin/env python3
"""The reverse proxy tried on one machine as docs/deploy.md shows it: its
Caddyfile and its two commands, taken from the guide, with only the ports
made free ones and the build tree's files named where this build has them.
Through the real Caddy the page comes, a whole application is typed (the
tests' client, as Chromium sends it), the file lands in the spool, and the
log names the address the proxy forwarded.

    proxy_test.py SOURCE_DIR VOK_APP_WEB VOK_APP PAGE_DIR WEB_APPLY

Skips (77) without caddy (tools/test-packages lists it).
"""

import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
import urllib.request

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from processes import free_port, listening, stop  # noqa: E402
from pty_session import wait_until  # noqa: E402

SKIPPED = 77
SECTION = "### Trying the proxy on one machine"
# The ports the guide names: the proxy's, its admin address's, the server's.
PROXY, ADMIN, SERVER = 8080, 2020, 8437


def guide_blocks(source):
    with open(os.path.join(source, "docs", "deploy.md")) as f:
        text = f.read()
    found = re.search(rf"^{re.escape(SECTION)}\n(.*?)(?=^#|\Z)", text, re.MULTILINE | re.DOTALL)
    assert found, f"docs/deploy.md has no '{SECTION}'"
    blocks = re.findall(r"^```(\w*)\n(.*?)^```", found.group(1), re.MULTILINE | re.DOTALL)
    caddyfiles = [body for kind, body in blocks if kind == ""]
    commands = [body for kind, body in blocks if kind == "sh"]
    assert len(caddyfiles) == 1 and len(commands) == 1, f"the section's blocks: {blocks}"
    return caddyfiles[0], commands[0].splitlines()


def listeners(port):
    """The addresses that listen on TCP `port`, from the kernel's tables."""
    found = []
    for table in ("/proc/net/tcp", "/proc/net/tcp6"):
        try:
            with open(table) as f:
                rows = f.read().splitlines()[1:]
        except FileNotFoundError:
            continue
        for row in rows:
            local, state = row.split()[1], row.split()[3]
            address, _, hex_port = local.partition(":")
            if state == "0A" and int(hex_port, 16) == port:  # LISTEN
                found.append(address)
    return found


def main():
    source, server_program, form_program, page, web_apply = sys.argv[1:6]
    caddy = shutil.which("caddy")
    if not caddy:
        print("skipped: no caddy (tools/test-packages lists it)")
        return SKIPPED
    caddyfile, commands = guide_blocks(source)
    assert len(commands) == 2, f"the section runs {commands}"
    server_line, caddy_line = commands
    assert server_line.endswith(" &"), f"the server is not started in the background: {server_line}"
    in_build = {"build/vok-app-web": server_program, "build/vok-app": form_program, "build/web/page": page}

    proxy_port, admin_port = free_port(), free_port()
    with tempfile.TemporaryDirectory() as tmp:
        spool = os.path.join(tmp, "applicants-web")
        server_argv = []
        for word in shlex.split(server_line[:-2]):
            if word.startswith("build/"):
                assert word in in_build, f"the guide runs {word}, which this test does not know"
                word = in_build[word]
            word = word.replace("~/applicants-web", spool).replace(f"127.0.0.1:{PROXY}", f"127.0.0.1:{proxy_port}")
            server_argv.append(word)
        assert f"http://127.0.0.1:{proxy_port}" in server_argv, f"the server is not told the proxy's origin: {server_line}"
        # The guide's server listens where the unit's does; this one on a free port.
        server = subprocess.Popen(server_argv + ["--listen", "127.0.0.1:0"], stdout=subprocess.PIPE,
                                  stderr=subprocess.STDOUT, text=True)
        proxy = None
        try:
            # Warnings (as root: every form runs as root) may come first.
            said, port = "", None
            while not port:
                line = server.stdout.readline()
                if not line:
                    break
                said += line
                port = re.search(r"listening on 127\.0\.0\.1:(\d+)$", line.strip())
            assert port, f"the server said: {said}{server.stdout.read() if server.poll() is not None else ''}"

            for shown, here in ((f"127.0.0.1:{PROXY}", f"127.0.0.1:{proxy_port}"),
                                (f"localhost:{ADMIN}", f"localhost:{admin_port}"),
                                (f"127.0.0.1:{SERVER}", f"127.0.0.1:{port.group(1)}")):
                assert shown in caddyfile, f"the guide's Caddyfile has no {shown}"
                caddyfile = caddyfile.replace(shown, here)
            with open(os.path.join(tmp, "Caddyfile"), "w") as f:
                f.write(caddyfile)
            caddy_argv = shlex.split(caddy_line)
            assert caddy_argv[0] == "caddy", caddy_line
            env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": tmp,
                   "XDG_DATA_HOME": os.path.join(tmp, "data"), "XDG_CONFIG_HOME": os.path.join(tmp, "config")}
            proxy = subprocess.Popen([caddy] + caddy_argv[1:], cwd=tmp, env=env, stdout=subprocess.PIPE,
                                     stderr=subprocess.STDOUT, text=True)
            wait_until("caddy to listen or end", lambda: listening(proxy_port) or proxy.poll() is not None, 30)
            assert proxy.poll() is None, f"caddy ended: {proxy.stdout.read()}"

            # The loopback bind: nothing from outside reaches this proxy.
            assert listeners(proxy_port) == ["0100007F"], f"caddy listens on {listeners(proxy_port)}"
            assert listening(admin_port), "caddy's admin address is not the guide's"

            with urllib.request.urlopen(f"http://127.0.0.1:{proxy_port}/", timeout=10) as reply:
                body = reply.read()
            with open(os.path.join(page, "index.html"), "rb") as f:
                assert body == f.read(), "the page through the proxy is not the page"

            typed = subprocess.run([web_apply, str(proxy_port), spool], stdout=subprocess.PIPE,
                                   stderr=subprocess.STDOUT, text=True, timeout=120)
            assert typed.returncode == 0, f"the application through the proxy failed: {typed.stdout}"
        finally:
            if proxy is not None:
                stop(proxy)
            stop(server)
        with open(os.path.join(spool, "sessions.log")) as f:
            log = f.read()
        assert re.fullmatch(r"\S+ \S+ \S+ from 127\.0\.0\.1 status 0\n", log), f"sessions.log: {log!r}"
    print("the guide's proxy on one machine: page, application and log through Caddy")
    return 0


if __name__ == "__main__":
    sys.exit(main())
