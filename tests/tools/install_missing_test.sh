#!/usr/bin/env bash
# tools/install-missing against an apt-get that refuses the packages a case
# names, as apt does when a package cannot go in ("generated breaks"): what
# it installs, what it says and its status. The stand-ins for apt-get,
# dpkg-query and sudo come first on PATH; the machine's apt is never run.
#   install_missing_test.sh SOURCE_DIR
set -euo pipefail
tool=$1/tools/install-missing
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

fake=$scratch/bin
mkdir "$fake"
cat >"$fake/dpkg-query" <<'FAKE'
#!/usr/bin/env bash
grep -qx "${@: -1}" "$STATE/installed" && printf 'install ok installed'
FAKE
cat >"$fake/apt-get" <<'FAKE'
#!/usr/bin/env bash
echo "$*" >>"$STATE/calls"
args=("$@") packages=() command=""
for ((i = 0; i < ${#args[@]}; i++)); do
  case ${args[$i]} in
    -o) ((i++)) ;;
    -*) ;;
    update | install) command=${args[$i]} ;;
    *) packages+=("${args[$i]}") ;;
  esac
done
if [[ $command == update ]]; then
  [[ -e $STATE/no-update ]] || exit 0
  echo "Err:1 http://deb.debian.org/debian bookworm InRelease"
  echo "E: Failed to fetch http://deb.debian.org/debian/dists/bookworm/InRelease" >&2
  exit 100
fi
for p in "${packages[@]}"; do
  if grep -qx "$p" "$STATE/refused"; then
    echo "Some packages could not be installed."
    echo "The following packages have unmet dependencies:"
    echo " $p : Breaks: x11-utils but 7.7+5 is to be installed"
    echo "E: Error, pkgProblemResolver::Resolve generated breaks, this may be caused by held packages." >&2
    exit 100
  fi
done
for p in "${packages[@]}"; do echo "Setting up $p ..."; echo "$p" >>"$STATE/installed"; done
FAKE
printf '#!/bin/sh\nexec "$@"\n' >"$fake/sudo"
chmod +x "$fake"/*

# Two lists in the format of tools/*-packages: comments, blank lines, the
# optional marker, a package in both, no line end after the last line.
cat >"$scratch/first" <<'LIST'
# a comment line
alpha
beta   # optional: only one test needs it

gamma  # a plain comment, not optional
LIST
printf 'alpha\ndelta # optional\nepsilon' >"$scratch/second"

# name | installed before | refused by apt | apt update fails | status |
# installed after, in order, those before first | stderr must hold (";"-separated) | stderr must not hold
cases=(
  "nothing missing|alpha beta gamma delta epsilon|||0|alpha beta gamma delta epsilon||"
  "all go in at once|alpha|||0|alpha beta gamma delta epsilon||apt-get said"
  "an optional one refused||beta||0|alpha gamma delta epsilon|beta : Breaks: x11-utils;generated breaks;warning: left out the optional beta|cannot install"
  "two optional ones refused||beta delta||0|alpha gamma epsilon|beta : Breaks;delta : Breaks;left out the optional beta delta|cannot install"
  "a needed one refused||gamma||1|alpha beta delta epsilon|gamma : Breaks: x11-utils;cannot install gamma|left out"
  "a needed and an optional one refused||gamma beta||1|alpha delta epsilon|cannot install gamma|"
  "the only one missing, optional, refused|alpha gamma delta epsilon|beta||0|alpha gamma delta epsilon|beta : Breaks;left out the optional beta|"
  "the only one missing, needed, refused|alpha beta delta epsilon|gamma||1|alpha beta delta epsilon|gamma : Breaks;cannot install gamma|"
  "apt update fails|||yes|1||Failed to fetch;apt-get update|"
)

for c in "${cases[@]}"; do
  IFS='|' read -r name before refused no_update want_status want_after want_said unwanted <<<"$c"
  export STATE=$scratch/state
  rm -rf "$STATE"
  mkdir "$STATE"
  tr ' ' '\n' <<<"$before" | sed '/^$/d' >"$STATE/installed"
  tr ' ' '\n' <<<"$refused" | sed '/^$/d' >"$STATE/refused"
  [[ -n $no_update ]] && touch "$STATE/no-update"
  : >"$STATE/calls"
  set +e
  PATH=$fake:$PATH "$tool" "$scratch/first" "$scratch/second" >"$STATE/out" 2>"$STATE/err"
  status=$?
  set -e
  said=$(cat "$STATE/err")
  [[ $status == "$want_status" ]] || fail "$name: status $status, not $want_status; it said: $said"
  after=$(tr '\n' ' ' <"$STATE/installed")
  [[ "${after% }" == "$want_after" ]] || fail "$name: installed '${after% }', not '$want_after'"
  IFS=';' read -ra wanted <<<"$want_said"
  for w in "${wanted[@]}"; do
    grep -qF -- "$w" <<<"$said" || fail "$name: no '$w' in what it said: $said"
  done
  if [[ -n $unwanted ]] && grep -qF -- "$unwanted" <<<"$said"; then fail "$name: '$unwanted' in: $said"; fi
  # apt's chatter when all goes well is not shown.
  ! grep -q "Setting up" "$STATE/out" "$STATE/err" || fail "$name: apt-get's chatter shown"
  # Every call waits for apt's lock.
  if [[ -s $STATE/calls ]] && grep -v -q "DPkg::Lock::Timeout=" "$STATE/calls"; then
    fail "$name: a call without the lock timeout: $(cat "$STATE/calls")"
  fi
  if [[ $name == "nothing missing" ]]; then
    [[ ! -s $STATE/calls && ! -s $STATE/out && -z $said ]] || fail "$name: apt-get was run or something said"
  fi
done
echo "install-missing: ${#cases[@]} cases as due"
