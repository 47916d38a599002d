# Draws the README's pictures with vok-screenshot, one per screen image.
#   cmake -DTOOL=vok-screenshot -DFONT=font.psf.gz -DOUT=dir [-DCHECK=dir] -P pictures.cmake
# With CHECK, fails unless every picture is byte for byte the one in CHECK.
set(pictures
  intro:OPENDATA
  details:MAINDATA
  coder:CODERDATA)

file(MAKE_DIRECTORY ${OUT})
set(stale "")
foreach(picture IN LISTS pictures)
  string(REPLACE ":" ";" parts ${picture})
  list(GET parts 0 name)
  list(GET parts 1 image)
  execute_process(COMMAND ${TOOL} ${FONT} ${image} ${OUT}/${name}.png RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "vok-screenshot could not draw ${image}")
  endif()
  if(DEFINED CHECK)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/${name}.png ${CHECK}/${name}.png
                    RESULT_VARIABLE differs OUTPUT_QUIET ERROR_QUIET)
    if(differs)
      list(APPEND stale ${name}.png)
    endif()
  endif()
endforeach()

if(stale)
  list(JOIN stale ", " stale)
  message(FATAL_ERROR "These pictures in docs/pictures do not show the screen images as they are now: "
                      "${stale}. Redraw them with `cmake --build <build dir> --target pictures` and commit them.")
endif()
