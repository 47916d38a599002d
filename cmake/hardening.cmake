# Optimised builds get the hardening of a Debian package build (what
# dpkg-buildflags gives with hardening=+all): checked buffer functions,
# stack protector, a position-independent program, and read-only relocations
# bound at start. The sanitizer and fuzz builds bring their own
# instrumentation and go without.
set(VOK_HARDENED OFF)
if(NOT VOK_SANITIZE AND NOT VOK_FUZZ)
  set(VOK_HARDENED ON)
  set(optimised $<CONFIG:Release,RelWithDebInfo,MinSizeRel>)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  include(CheckPIESupported)
  check_pie_supported()
  # The checks need the optimiser; without it glibc warns and does none.
  add_compile_definitions($<${optimised}:_FORTIFY_SOURCE=2>)
  add_compile_options(-fstack-protector-strong -Werror=format-security)
  add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()
