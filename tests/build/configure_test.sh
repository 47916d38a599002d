#!/usr/bin/env bash
# A machine with only the build packages, as configure sees it: the test
# packages are hidden from CMake's searches. The plain configure succeeds,
# leaves the tests, the benchmark and the screenshot tool out with one line
# each naming what to install, and builds nothing of theirs; a part asked for
# with ON stops the configure instead.
#   configure_test.sh SOURCE_DIR
set -euo pipefail
source=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# pkg-config finds only terminfo, which the program itself needs.
mkdir "$scratch/pc"
cp "$(pkg-config --variable=pcfiledir tinfo)/tinfo.pc" "$scratch/pc/"
export PKG_CONFIG_LIBDIR=$scratch/pc
hidden=(-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_Python3=ON
        -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON -DCMAKE_DISABLE_FIND_PACKAGE_PNG=ON
        -DCMAKE_DISABLE_FIND_PACKAGE_ZLIB=ON -DGROFF=GROFF-NOTFOUND)

configure() { cmake -S "$source" -B "$scratch/build-$1" "${hidden[@]}" "${@:2}" 2>&1; }

out=$(configure plain) || fail "the plain configure failed: $out"
for part in "the tests left out, for want of: libgtest-dev libgmock-dev libvterm-dev python3" \
            "the benchmark left out, for want of: the tests" \
            "vok-screenshot and its tests left out, for want of: libpng-dev zlib1g-dev"; do
  [[ $(grep -c "^-- $part" <<<"$out") -eq 1 ]] || fail "no line '$part' in: $out"
done
targets=$(cmake --build "$scratch/build-plain" --target help)
for target in vok-app vok-app-read; do
  grep -q "\.\.\. $target\$" <<<"$targets" || fail "no $target to build"
done
for target in console_tests vok-bench vok-screenshot; do
  ! grep -q "\.\.\. $target\$" <<<"$targets" || fail "$target is built though what it needs is missing"
done

for part in VOK_TESTS VOK_TOOLS; do
  if out=$(configure "$part" -D$part=ON); then
    fail "-D$part=ON configured without what it needs"
  fi
  grep -q "$part is ON, but" <<<"$out" || fail "-D$part=ON failed without saying why: $out"
done

# OFF leaves a part out without a word.
out=$(configure off -DVOK_TESTS=OFF -DVOK_BENCH=OFF -DVOK_TOOLS=OFF) || fail "configure with every part OFF failed"
! grep -q "left out" <<<"$out" || fail "a part turned OFF was reported: $out"
echo "configured with only the build packages; each missing part named once"
