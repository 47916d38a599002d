# The parts of the build beyond the program and the reader. Each has an
# option that is ON (built; configure stops when something it needs is
# missing), OFF, or AUTO (the default: built when everything it needs is
# installed, otherwise left out with one line naming the Debian packages).

function(vok_part var doc)
  set(${var} AUTO CACHE STRING "${doc}: AUTO, ON or OFF")
  set_property(CACHE ${var} PROPERTY STRINGS AUTO ON OFF)
endfunction()

# True unless the part is OFF, so that its probes run.
macro(vok_part_wanted var out)
  string(TOUPPER "${${var}}" _vok_choice)
  if(_vok_choice STREQUAL "AUTO" OR ${var})
    set(${out} TRUE)
  else()
    set(${out} FALSE)
  endif()
endmacro()

# Sets <var>_BUILT from the choice and what is missing (Debian packages, or
# another part).
function(vok_part_decide var what)
  vok_part_wanted(${var} wanted)
  set(built FALSE)
  list(REMOVE_DUPLICATES ARGN)
  string(REPLACE ";" " " missing "${ARGN}")
  if(NOT wanted)
  elseif(missing)
    string(TOUPPER "${${var}}" choice)
    if(choice STREQUAL "AUTO")
      message(STATUS "${what} left out, for want of: ${missing} (install what is named, or set -D${var}=OFF)")
    else()
      message(FATAL_ERROR "${var} is ON, but ${what} want: ${missing} (install what is named, or set -D${var}=OFF)")
    endif()
  else()
    set(built TRUE)
  endif()
  set(${var}_BUILT ${built} PARENT_SCOPE)
endfunction()

# Notes `package` as missing unless `found` holds.
macro(vok_need found package)
  if(NOT ${found})
    list(APPEND missing ${package})
  endif()
endmacro()

vok_part(VOK_TESTS "Build the tests (needs what tools/test-packages lists)")
vok_part(VOK_BENCH "Build the benchmark vok-bench (needs the tests and libbenchmark-dev)")
vok_part(VOK_TOOLS "Build vok-screenshot, which draws the README's pictures (needs libpng-dev and console-data)")

find_package(PkgConfig REQUIRED)

set(missing)
vok_part_wanted(VOK_TESTS wanted)
if(wanted)
  find_package(GTest QUIET)
  if(TARGET GTest::gmock)
    set(GMOCK_FOUND TRUE)
  endif()
  vok_need(GMOCK_FOUND "libgtest-dev libgmock-dev")
  pkg_check_modules(VTERM QUIET IMPORTED_TARGET vterm)
  vok_need(VTERM_FOUND libvterm-dev)
  find_package(Python3 QUIET COMPONENTS Interpreter)
  vok_need(Python3_Interpreter_FOUND python3)
  find_program(GROFF groff)
  vok_need(GROFF groff-base)
endif()
vok_part_decide(VOK_TESTS "the tests" ${missing})

set(missing)
vok_part_wanted(VOK_BENCH wanted)
if(wanted)
  vok_need(VOK_TESTS_BUILT "the tests (-DVOK_TESTS=ON)")
  find_package(benchmark QUIET)
  vok_need(benchmark_FOUND libbenchmark-dev)
  pkg_check_modules(NCURSESW QUIET IMPORTED_TARGET ncursesw)
  vok_need(NCURSESW_FOUND libncurses-dev)
endif()
vok_part_decide(VOK_BENCH "the benchmark" ${missing})

set(missing)
vok_part_wanted(VOK_TOOLS wanted)
if(wanted)
  find_package(PNG QUIET)
  vok_need(PNG_FOUND libpng-dev)
  find_package(ZLIB QUIET)
  vok_need(ZLIB_FOUND zlib1g-dev)
  # Debian's console-data ships the PC's own 8 x 16 text font, 256 glyphs in
  # code page 437 order, as default8x16.psf.gz.
  find_file(VOK_CONSOLE_FONT NAMES default8x16.psf.gz default8x16.psf
    PATHS /usr/share/consolefonts NO_DEFAULT_PATH
    DOC "An 8 x 16 PSF console font covering code page 437")
  vok_need(VOK_CONSOLE_FONT console-data)
endif()
vok_part_decide(VOK_TOOLS "vok-screenshot and its tests" ${missing})
