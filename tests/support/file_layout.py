"""The application file's header as the tests know it: the facts of
tests/support/file_layout.h, read from the file_layout.json the build
writes from it (named by VOK_FILE_LAYOUT)."""
import json
import os

_PATH = os.environ.get("VOK_FILE_LAYOUT")
if not _PATH:
    raise SystemExit("VOK_FILE_LAYOUT is not set: ctest sets it to the build's tests/file_layout.json")
with open(_PATH, encoding="utf-8") as _f:
    _LAYOUT = json.load(_f)

DETAILS = [(d["name"], d["label"].encode("ascii"), d["width"]) for d in _LAYOUT["details"]]
HEADER_SIZE = _LAYOUT["header_size"]


def header(**answers):
    """The header's bytes with these details (bytes, by name; any not given
    is empty), each zero-padded to its stored width."""
    unknown = set(answers) - {name for name, _, _ in DETAILS}
    assert not unknown, f"the header has no detail {sorted(unknown)}"
    out = b" " * _LAYOUT["title_indent"] + _LAYOUT["title"].encode("ascii") + b"\r\n\r\n"
    for name, label, width in DETAILS:
        text = answers.get(name, b"")
        assert len(text) <= width, f"{name} is wider than its field"
        out += label + text.ljust(width, b"\0") + b"\r\n"
    return out + b"\r\n" + b"-" * _LAYOUT["rule_width"]
