#!/usr/bin/env bash
# `cmake --install` into a scratch DESTDIR puts vok-app-web, its page, its
# manual page and its systemd unit where the Debian package has them; the
# page renders without a warning; the unit's sandbox holds; the installed
# server finds its installed page on its own, and the unit names the server
# where the install put it, under /usr and under another prefix alike.
#   install_test.sh BUILD_DIR
set -euo pipefail
build=$1
dest=$(mktemp -d)
server=
trap '[[ -n $server ]] && kill "$server" 2>/dev/null; rm -rf "$dest"' EXIT

DESTDIR=$dest cmake --install "$build" --prefix /usr >/dev/null

fail() { echo "FAIL: $*" >&2; exit 1; }
[[ -x $dest/usr/bin/vok-app-web ]] || fail "usr/bin/vok-app-web is not installed as a program"
for file in usr/share/man/man1/vok-app-web.1.gz usr/lib/systemd/system/vok-app-web.service \
            usr/lib/systemd/system/vok-app-web@.service usr/share/doc/vok-app/xterm.js.LICENSE; do
  [[ -f $dest/$file ]] || fail "$file is not installed"
done
for file in index.html busy.html page.js page.css xterm.js xterm.css addon-canvas.js favicon.svg; do
  for form in "" .gz .br; do
    [[ -s $dest/usr/share/vok-app-web/$file$form ]] || fail "the page's $file$form is not installed"
  done
done

page=$dest/usr/share/man/man1/vok-app-web.1.gz
for device in utf8 ascii; do
  warnings=$(zcat "$page" | groff -man -T"$device" -ww -z 2>&1)
  [[ -z $warnings ]] || fail "groff -T$device warns about the manual page: $warnings"
done
text=$(zcat "$page" | groff -man -Tascii -P-cbou 2>/dev/null)
for heading in NAME SYNOPSIS DESCRIPTION OPTIONS SESSIONS FILES "EXIT STATUS" EXAMPLE; do
  grep -q "^$heading\$" <<<"$text" || fail "the manual page has no $heading section"
done

# systemd's own measure of the unit's sandbox: 0 is locked down, 10 exposed.
if command -v systemd-analyze >/dev/null; then
  for unit in vok-app-web.service vok-app-web@.service; do
    systemd-analyze security --offline=yes --threshold=20 \
      "$dest/usr/lib/systemd/system/$unit" >/dev/null 2>&1 ||
      fail "$unit's sandbox is weaker than systemd's exposure level 2.0"
  done
fi

# For each prefix: the unit starts the server where it is, and the
# installed server, told no --page, reads the page installed beside it.
for prefix in /usr /opt/vok-app; do
  [[ $prefix == /usr ]] || DESTDIR=$dest cmake --install "$build" --prefix "$prefix" >/dev/null
  unit=$dest$prefix/lib/systemd/system/vok-app-web.service
  grep -qx "ExecStart=$prefix/bin/vok-app-web --spool %S/vok-app-web" "$unit" ||
    fail "the unit under $prefix starts $(grep '^ExecStart=' "$unit")"
  # Each instance of the template on its port, on the one spool, as one user.
  template=$dest$prefix/lib/systemd/system/vok-app-web@.service
  grep -qx "ExecStart=$prefix/bin/vok-app-web --spool %S/vok-app-web --listen 127.0.0.1:%i" "$template" ||
    fail "the template under $prefix starts $(grep '^ExecStart=' "$template")"
  grep -qx "User=vok-app-web" "$template" || fail "the template's instances do not share one user"
  out=$dest/out
  "$dest$prefix/bin/vok-app-web" --listen 127.0.0.1:0 --spool "$dest/spool" --program /bin/true >"$out" 2>&1 &
  server=$!
  for _ in $(seq 100); do grep -q "listening on" "$out" && break; sleep 0.05; done
  grep -q "listening on" "$out" || fail "the server installed under $prefix did not start: $(cat "$out")"
  kill "$server"
  wait "$server" || true
  server=
done
"$dest/usr/bin/vok-app-web" --version | grep -q "^vok-app-web [0-9]" || fail "--version says no version"
echo "installed and rendered without warnings"
