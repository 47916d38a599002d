#!/usr/bin/env python3
"""docs/deploy.md's Install section does what it says. Each of its shell
blocks configures with exactly its own options and installs a package file
by name; the package that configuration makes has that name and holds the
files the section's table lists for it: every one of them, and nothing the
table leaves unnamed. The whole package is made from BUILD_DIR, which must
be configured as the block for it is (the web server's build fetches from
the network, so it is not built again here); the package without the web
server is configured, built and packaged here from scratch.

    install_section_test.py SOURCE_DIR BUILD_DIR CMAKE CPACK
"""

import os
import re
import shlex
import subprocess
import sys
import tempfile


def run(argv, **kwargs):
    done = subprocess.run(argv, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, **kwargs)
    assert done.returncode == 0, f"{shlex.join(argv)} failed:\n{done.stdout}"
    return done.stdout


def install_section(source):
    with open(os.path.join(source, "docs", "deploy.md")) as f:
        text = f.read()
    found = re.search(r"^## Install\n(.*?)(?=^## )", text, re.MULTILINE | re.DOTALL)
    assert found, "docs/deploy.md has no Install section"
    return found.group(1)


def table(section):
    """(path, held without the web server) for each path the table names."""
    rows = []
    for line in section.splitlines():
        if not line.startswith("| `/"):
            continue
        cells = [cell.strip() for cell in line.strip("|").split("|")]
        assert cells[-1] in ("held", "left out"), f"a row says '{cells[-1]}': {line}"
        rows += [(path, cells[-1] == "held") for path in re.findall(r"`(/[^`]*)`", cells[0])]
    assert rows, "the Install section has no table of the package's files"
    return rows


class Block:
    def __init__(self, text, source):
        self.text = text
        configures = [shlex.split(line) for line in text.splitlines() if line.startswith("cmake -S . -B ")]
        assert len(configures) == 1, f"a block configures {len(configures)} times:\n{text}"
        self.build_dir, self.options = configures[0][4], configures[0][5:]
        installs = [line.split()[2] for line in text.splitlines() if line.startswith("apt install ./")]
        assert len(installs) == 1, f"a block installs {len(installs)} packages:\n{text}"
        directory, self.deb = os.path.split(installs[0][2:])
        assert directory == self.build_dir, f"the block builds in {self.build_dir} but installs from {directory}"
        assert f"(cd {self.build_dir} && cpack)" in text, f"the block makes no package:\n{text}"
        for line in text.splitlines():
            words = shlex.split(line, comments=True)
            if "tools/install-missing" in words:
                lists = words[words.index("tools/install-missing") + 1:]
                missing = [name for name in lists if not os.path.isfile(os.path.join(source, name))]
                assert not missing, f"the block installs from lists that do not exist: {missing}"
        self.web = "-DVOK_WEB=ON" in self.options


def cache_value(build, name):
    with open(os.path.join(build, "CMakeCache.txt")) as f:
        found = re.search(rf"^{name}:\w+=(.*)$", f.read(), re.MULTILINE)
    return found.group(1) if found else None


def package_setting(build, name):
    with open(os.path.join(build, "CPackConfig.cmake")) as f:
        found = re.search(rf'^set\({name} "(.*)"\)$', f.read(), re.MULTILINE)
    return found.group(1) if found else None


def make_package(cpack, build, into):
    run([cpack, "-G", "DEB", "--config", os.path.join(build, "CPackConfig.cmake"), "-B", into])
    debs = [name for name in os.listdir(into) if name.endswith(".deb")]
    assert len(debs) == 1, f"cpack made {debs}"
    files = []
    for line in run(["dpkg-deb", "-c", os.path.join(into, debs[0])]).splitlines():
        name = line.split()[5]
        if not name.endswith("/"):
            files.append(name[1:])  # "./usr/bin/vok-app"
    return debs[0], files


def check_contents(what, files, rows, table_name="the table"):
    problems = []
    for path, _ in rows:
        if path.endswith("/"):
            if not any(f.startswith(path) for f in files):
                problems.append(f"nothing in {path}")
        elif path not in files:
            problems.append(f"no {path}")
    for f in files:
        if not any(f == path or (path.endswith("/") and f.startswith(path)) for path, _ in rows):
            problems.append(f"{f}, which {table_name} does not name")
    assert not problems, f"{what}: " + "; ".join(problems)


def main():
    source, build, cmake, cpack = sys.argv[1:5]
    section = install_section(source)
    rows = table(section)
    blocks = [Block(text, source) for text in re.findall(r"^```sh\n(.*?)^```", section, re.MULTILINE | re.DOTALL)]
    assert [b.web for b in blocks] == [True, False], \
        "the Install section's first block builds the whole package and a later one the package without the web server"
    whole, without = blocks
    assert whole.deb != without.deb, f"both packages are named {whole.deb}"

    with tempfile.TemporaryDirectory() as scratch:
        # The whole package: the block's own configure, which BUILD_DIR matches.
        configured = os.path.join(scratch, "whole")
        run([cmake, "-S", source, "-B", configured] + whole.options)
        assert cache_value(build, "VOK_WEB") == cache_value(configured, "VOK_WEB") == "ON", \
            f"{build} is not configured with the web server as the Install block is"
        assert package_setting(build, "CPACK_DEBIAN_FILE_NAME") == package_setting(configured, "CPACK_DEBIAN_FILE_NAME")
        deb, files = make_package(cpack, build, os.path.join(scratch, "whole-package"))
        assert deb == whole.deb, f"the Install block installs {whole.deb}, cpack makes {deb}"
        check_contents(deb, files, rows)

        # Without the web server: its block's configure (the parts that install
        # nothing left out, so that only what the package holds is built).
        configured = os.path.join(scratch, "without")
        run([cmake, "-S", source, "-B", configured] + without.options +
            ["-DVOK_TESTS=OFF", "-DVOK_BENCH=OFF", "-DVOK_TOOLS=OFF"])
        run([cmake, "--build", configured, "-j4"])
        deb, files = make_package(cpack, configured, os.path.join(scratch, "without-package"))
        assert deb == without.deb, f"the section installs {without.deb} without the web server, cpack makes {deb}"
        check_contents(deb, files, [(path, held) for path, held in rows if held], "no row marked held")
    print(f"{whole.deb} and {without.deb} hold what the Install section says")
    return 0


if __name__ == "__main__":
    sys.exit(main())
