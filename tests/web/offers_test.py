#!/usr/bin/env python3
"""Every browser's offer of compression, through a WebSocket client library
that is not the server's own (Python's websockets, which checks the answer
against its offer as RFC 7692 asks): the exact extension the server agrees
to for each, and the bytes both ways whole. The form is a script that puts
its terminal in raw mode, prints a long known text, and keeps every key
byte in a file in its session's directory; the keys go in messages whose
later halves repeat what came long before, so that inflating them needs the
whole window the offer left the browser.

    offers_test.py VOK_APP_WEB PAGE_DIR
"""

import asyncio
import os
import random
import re
import subprocess
import sys
import tempfile

from websockets.client import connect
from websockets.extensions.permessage_deflate import ClientPerMessageDeflateFactory

# name, what the client offers (None: nothing), the extension agreed to
# (None: none, the plain stream).
OFFERS = [
    ("plain", None, None),
    ("Chromium", dict(client_max_window_bits=True),
     "permessage-deflate; server_max_window_bits=11; client_max_window_bits=9"),
    ("Firefox", dict(client_max_window_bits=None),
     "permessage-deflate; server_max_window_bits=10"),
    ("no client context takeover", dict(client_max_window_bits=None, client_no_context_takeover=True),
     "permessage-deflate; client_no_context_takeover; server_max_window_bits=10"),
    ("Firefox's, asking a smaller server window", dict(client_max_window_bits=None, server_max_window_bits=9),
     "permessage-deflate; server_max_window_bits=9"),
    ("no client context takeover, window bits", dict(client_max_window_bits=True, client_no_context_takeover=True),
     "permessage-deflate; client_no_context_takeover; server_max_window_bits=11; client_max_window_bits=9"),
    ("a smaller server window", dict(client_max_window_bits=True, server_max_window_bits=9),
     "permessage-deflate; server_max_window_bits=9; client_max_window_bits=9"),
    ("no server context takeover", dict(client_max_window_bits=True, server_no_context_takeover=True),
     "permessage-deflate; server_no_context_takeover; server_max_window_bits=11; client_max_window_bits=9"),
]

SHOWN = b"".join(b"%d\n" % n for n in range(1, 3001)) + b"ready"
# 8 messages of 2,000 bytes: each the same 1,000 random letters twice, so
# that back-references reach 1,000 bytes into the message and, with the
# context kept, 2,000 and more into the ones before.
random.seed(27)
BLOCK = bytes(random.choice(b"abcdefghijklmnopqrstuvwxyz") for _ in range(1000))
MESSAGES = [BLOCK + BLOCK] * 8
KEYS = b"".join(MESSAGES)

FORM = """#!/bin/sh
stty raw -echo
seq 1 3000
printf ready
head -c %d > keys
printf kept
""" % len(KEYS)


def start_server(server, page, spool, form):
    process = subprocess.Popen([server, "--listen", "127.0.0.1:0", "--spool", spool, "--program", form,
                                "--page", page], stdout=subprocess.PIPE, text=True)
    port = re.search(r"listening on 127\.0\.0\.1:(\d+)$", process.stdout.readline().strip())
    assert port, "the server did not start"
    return process, int(port.group(1))


async def session(port, offer):
    extensions = [] if offer is None else [ClientPerMessageDeflateFactory(**offer)]
    async with connect("ws://127.0.0.1:%d/session" % port, origin="http://127.0.0.1:%d" % port,
                       extensions=extensions, compression=None, open_timeout=10) as ws:
        agreed = ws.response_headers.get("Sec-WebSocket-Extensions")
        shown = b""
        while not shown.endswith(b"ready"):
            shown += await asyncio.wait_for(ws.recv(), 10)
        for message in MESSAGES:
            await ws.send(message)
        rest = b""
        while not rest.endswith(b"kept"):
            rest += await asyncio.wait_for(ws.recv(), 10)
        try:
            await asyncio.wait_for(ws.recv(), 10)
        except Exception:  # the close
            pass
        return agreed, shown, rest, ws.close_code, ws.close_reason


def main():
    server, page = sys.argv[1:3]
    failures = []
    with tempfile.TemporaryDirectory() as tmp:
        form = os.path.join(tmp, "form")
        with open(form, "w") as f:
            f.write(FORM)
        os.chmod(form, 0o700)
        for name, offer, expected in OFFERS:
            spool = os.path.join(tmp, "spool-" + re.sub(r"\W", "-", name))
            process, port = start_server(server, page, spool, form)
            try:
                agreed, shown, rest, code, reason = asyncio.run(session(port, offer))
                dirs = [d for d in os.listdir(spool) if os.path.isdir(os.path.join(spool, d)) and d != "rescue"]
                kept = b""
                if len(dirs) == 1:
                    with open(os.path.join(spool, dirs[0], "keys"), "rb") as f:
                        kept = f.read()
                checks = [
                    ("the extension agreed to", agreed, expected),
                    ("the form's output as shown", shown == SHOWN, True),
                    ("the form's last word", rest, b"kept"),
                    ("the keys as the form kept them", kept == KEYS, True),
                    ("the close", (code, reason), (1000, "the form ended")),
                ]
                for what, got, due in checks:
                    if got != due:
                        failures.append("%s: %s: %r, not %r" % (name, what, got, due))
            finally:
                process.terminate()
                process.wait(20)
            print("%s: %s" % (name, expected or "no compression"))
    for failure in failures:
        print("FAILED " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
