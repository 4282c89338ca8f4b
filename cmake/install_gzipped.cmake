# SPDX-License-Identifier: MIT
# Installs a file compressed the way Debian keeps manual pages and changelogs:
# gzip -9 without a name or a time stamp, so that the same source always gives
# the same bytes. Without gzip the file is installed as it is.
#
#   kessor_install_gzipped(<source> <destination folder>)
find_program(KESSOR_GZIP gzip)
function(kessor_install_gzipped source destination)
  get_filename_component(source ${source} ABSOLUTE)
  get_filename_component(name ${source} NAME)
  if(NOT KESSOR_GZIP)
    install(FILES ${source} DESTINATION ${destination})
    return()
  endif()
  set(compressed ${CMAKE_CURRENT_BINARY_DIR}/${name}.gz)
  add_custom_command(OUTPUT ${compressed}
    COMMAND ${KESSOR_GZIP} -9 -n -c ${source} > ${compressed}
    DEPENDS ${source} VERBATIM)
  string(MAKE_C_IDENTIFIER "kessor_gzip_${name}" target)
  add_custom_target(${target} ALL DEPENDS ${compressed})
  install(FILES ${compressed} DESTINATION ${destination})
endfunction()
