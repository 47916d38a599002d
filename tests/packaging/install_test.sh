#!/usr/bin/env bash
# `cmake --install` into a scratch DESTDIR, at the package's prefix and at
# another, puts the programs, their compressed manual pages, the SSH files,
# the licence and the changelog where the Debian package has them, with the
# sshd example naming the wrapper where it was installed; both pages render
# without a warning, their sections stand in the order of man-pages(7) and
# they agree with each other; the installed programs run.
#   install_test.sh BUILD_DIR VERSION
set -euo pipefail
build=$1
version=$2
dest=$(mktemp -d)
trap 'rm -rf "$dest"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

for prefix in /usr /opt/vok; do
  root=$dest$prefix
  DESTDIR=$dest cmake --install "$build" --prefix "$prefix" >/dev/null
  for program in bin/vok-app bin/vok-app-read libexec/vok-app/vok-app-ssh libexec/vok-app/vok-app-telnet; do
    [[ -f $root/$program && -x $root/$program ]] || fail "$prefix/$program is not installed as a program"
  done
  for file in share/man/man1/vok-app.1.gz share/man/man1/vok-app-read.1.gz share/doc/vok-app/copyright \
              share/doc/vok-app/changelog.gz share/doc/vok-app/examples/vok-app.conf \
              lib/systemd/system/vok-app-telnet.socket lib/systemd/system/vok-app-telnet@.service; do
    [[ -f $root/$file ]] || fail "$prefix/$file is not installed"
  done
  forced=$(sed -n 's/^ *ForceCommand //p' "$root/share/doc/vok-app/examples/vok-app.conf")
  [[ $forced == "$prefix/libexec/vok-app/vok-app-ssh" ]] ||
    fail "the sshd example installed under $prefix forces '$forced'"
  started=$(sed -n 's/^ExecStart=//p' "$root/lib/systemd/system/vok-app-telnet@.service")
  [[ $started == "$prefix/libexec/vok-app/vok-app-telnet" ]] ||
    fail "the telnet service installed under $prefix starts '$started'"
done
root=$dest/usr

# Debian's gzip -9n: no name, no time, so the same page always gives the same bytes.
for gz in "$root"/share/man/man1/*.gz "$root"/share/doc/vok-app/changelog.gz; do
  [[ $(od -An -tu1 -j4 -N6 "$gz" | tr -s ' ') == " 0 0 0 0 2 3" ]] || fail "$gz is not compressed as gzip -9n does"
done

# The sections a page has, in the order man-pages(7) gives them; others
# (KEYS, DIAGNOSTICS, REMOTE APPLICANTS) may stand anywhere between.
order=(NAME SYNOPSIS CONFIGURATION DESCRIPTION OPTIONS "EXIT STATUS" "RETURN VALUE" ERRORS ENVIRONMENT FILES
       ATTRIBUTES VERSIONS STANDARDS HISTORY NOTES CAVEATS BUGS EXAMPLES AUTHORS "REPORTING BUGS" COPYRIGHT
       "SEE ALSO")
rank() {
  local i
  for i in "${!order[@]}"; do [[ ${order[$i]} == "$1" ]] && { echo "$i"; return; }; done
  echo -1
}
# The text of one section: the lines after its heading up to the next heading.
section() { awk -v h="$2" '/^[^ ]/ { on = ($0 == h); next } on' <<<"$1"; }

declare -A needs=(
  [vok-app]="NAME|SYNOPSIS|DESCRIPTION|OPTIONS|KEYS|EXIT STATUS|ENVIRONMENT|FILES|REMOTE APPLICANTS|SEE ALSO"
  [vok-app-read]="NAME|SYNOPSIS|DESCRIPTION|OPTIONS|EXIT STATUS|ENVIRONMENT|SEE ALSO"
)
# Every variable the programs read, the SSH wrapper's included.
declare -A variables=(
  [vok-app]="TERM COLORTERM LC_ALL LC_CTYPE LANG VOK_APPLICANTS VOK_APP HOME SSH_CLIENT"
  [vok-app-read]=""
)
declare -A other=([vok-app]=vok-app-read [vok-app-read]=vok-app)
th=()
for name in vok-app vok-app-read; do
  page=$root/share/man/man1/$name.1.gz
  # What man shows, in both the terminals it formats for; -ww turns on every
  # warning groff has.
  for device in utf8 ascii; do
    warnings=$(zcat "$page" | groff -man -T"$device" -ww -z 2>&1)
    [[ -z $warnings ]] || fail "groff -T$device warns about $name(1): $warnings"
  done
  text=$(zcat "$page" | groff -man -Tascii -P-cbou 2>/dev/null)
  IFS='|' read -r -a wanted <<<"${needs[$name]}"
  for heading in "${wanted[@]}"; do
    grep -qx "$heading" <<<"$text" || fail "$name(1) has no $heading section"
  done
  last=-1
  while read -r heading; do
    r=$(rank "$heading")
    ((r < 0)) && continue
    ((r > last)) || fail "$name(1): $heading stands after a section man-pages(7) puts after it"
    last=$r
  done < <(grep -E '^[A-Z][A-Z ]+$' <<<"$text")
  environment=$(section "$text" ENVIRONMENT)
  for variable in ${variables[$name]}; do
    grep -qw "$variable" <<<"$environment" || fail "$name(1) does not list $variable under ENVIRONMENT"
  done
  see_also=$(section "$text" "SEE ALSO")
  for reference in "${other[$name]}(1)" README; do
    grep -qF "$reference" <<<"$see_also" || fail "$name(1) does not name $reference under SEE ALSO"
  done
  th+=("$(zcat "$page" | sed -n 's/^\.TH [^ ]* //p')")
done
# Section, date, source (the package and its version) and manual agree.
[[ ${th[0]} == "${th[1]}" ]] || fail "the .TH lines disagree: '${th[0]}' and '${th[1]}'"
[[ ${th[0]} == "1 "*" \"vok\\-app $version\" \"User Commands\"" ]] || fail ".TH gives '${th[0]}', not version $version"

# With the keyboard at its end before the intro is over, the program ends
# with the status its manual gives for that, and writes nothing.
status=0
(cd "$dest" && TERM=xterm-256color "$root/bin/vok-app" </dev/null >/dev/null 2>&1) || status=$?
[[ $status -eq 74 ]] || fail "the installed vok-app ended with status $status, not 74, on an empty keyboard"
[[ ! -e $dest/Vok-App.Txt ]] || fail "the installed vok-app wrote a file with no answers typed"
for program in vok-app vok-app-read; do
  [[ $("$root/bin/$program" --version) == "$program $version" ]] || fail "$program --version does not say $version"
done
echo "installed at two prefixes; the pages render without warnings and agree"
