# Read by cpack before it makes the package.
if(CPACK_GENERATOR STREQUAL "DEB")
  foreach(tool dpkg-shlibdeps file)
    find_program(found_${tool} ${tool})
    if(NOT found_${tool})
      message(FATAL_ERROR "cpack: ${tool} is missing, without it the package would have no Depends: "
                          "install dpkg-dev and file (tools/build-packages lists them)")
    endif()
  endforeach()
endif()
