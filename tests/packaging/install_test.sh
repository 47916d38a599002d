#!/usr/bin/env bash
# `cmake --install` into a scratch DESTDIR puts the program, its manual page
# and the SSH files where the Debian package has them; the page renders
# without a warning; the installed program runs.
#   install_test.sh BUILD_DIR
set -euo pipefail
build=$1
dest=$(mktemp -d)
trap 'rm -rf "$dest"' EXIT

DESTDIR=$dest cmake --install "$build" --prefix /usr >/dev/null

fail() { echo "FAIL: $*" >&2; exit 1; }
for program in usr/bin/vok-app usr/libexec/vok-app/vok-app-ssh; do
  [[ -f $dest/$program && -x $dest/$program ]] || fail "$program is not installed as a program"
done
for file in usr/share/man/man1/vok-app.1.gz usr/share/doc/vok-app/examples/vok-app.conf; do
  [[ -f $dest/$file ]] || fail "$file is not installed"
done

# What man shows, in both the terminals it formats for; -ww turns on every
# warning groff has.
page=$dest/usr/share/man/man1/vok-app.1.gz
for device in utf8 ascii; do
  warnings=$(zcat "$page" | groff -man -T"$device" -ww -z 2>&1)
  [[ -z $warnings ]] || fail "groff -T$device warns about the manual page: $warnings"
done
text=$(zcat "$page" | groff -man -Tascii -P-cbou 2>/dev/null)
for heading in NAME SYNOPSIS DESCRIPTION KEYS FILES "EXIT STATUS" ENVIRONMENT "REMOTE APPLICANTS"; do
  grep -q "^$heading\$" <<<"$text" || fail "the manual page has no $heading section"
done

# With the keyboard at its end before the intro is over, the program ends
# with the status its manual gives for that, and writes nothing.
status=0
(cd "$dest" && TERM=xterm-256color "$dest/usr/bin/vok-app" </dev/null >/dev/null 2>&1) || status=$?
[[ $status -eq 74 ]] || fail "the installed vok-app ended with status $status, not 74, on an empty keyboard"
[[ ! -e $dest/Vok-App.Txt ]] || fail "the installed vok-app wrote a file with no answers typed"
echo "installed and rendered without warnings"
