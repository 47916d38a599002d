include(GNUInstallDirs)
find_program(GZIP gzip REQUIRED)

# Installs `file` compressed as Debian keeps manual pages and changelogs
# (gzip -9; -n leaves out the name and time, so the same text always gives
# the same bytes) into `destination`.
function(vok_install_gzipped file destination)
  get_filename_component(name ${file} NAME)
  set(copy ${CMAKE_CURRENT_BINARY_DIR}/${name})
  add_custom_command(OUTPUT ${copy}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${file} ${copy}
    COMMAND ${GZIP} -9 -n -f ${copy}
    DEPENDS ${file}
    VERBATIM)
  add_custom_target(gzip-${name} ALL DEPENDS ${copy}.gz)
  install(FILES ${copy}.gz DESTINATION ${destination})
endfunction()

# vok_install_program(<target> <manual page>): the program into bin/ and its
# page, compressed, into the manual's section named by the page's suffix.
function(vok_install_program target page)
  install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  string(REGEX MATCH "[0-9]$" section ${page})
  vok_install_gzipped(${page} ${CMAKE_INSTALL_MANDIR}/man${section})
endfunction()
