# SPDX-License-Identifier: MIT
# The application icon kessor1 for desktops and software centres: the SVG
# installed as it is (hicolor/scalable) and drawn from it at build time into
# PNGs at the sizes they ask for (hicolor/<n>x<n>), with rsvg-convert.
#
#   kessor_install_application_icons(<svg> <icon name> <size>...)
include(GNUInstallDirs)
find_program(KESSOR_RSVG_CONVERT rsvg-convert)
if(NOT KESSOR_RSVG_CONVERT)
  message(FATAL_ERROR "KESSOR_BUILD_UI (the application icons) needs rsvg-convert (on Debian: "
                      "librsvg2-bin, or run scripts/install-deps), or configure with -DKESSOR_BUILD_UI=OFF.")
endif()

function(kessor_install_application_icons svg name)
  get_filename_component(svg ${svg} ABSOLUTE)
  set(icons_dir ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
  install(FILES ${svg} DESTINATION ${icons_dir}/scalable/apps RENAME ${name}.svg)
  set(pngs)
  foreach(size IN LISTS ARGN)
    set(png ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}x${size}/${name}.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}x${size}
      COMMAND ${KESSOR_RSVG_CONVERT} --width ${size} --height ${size} --output ${png} ${svg}
      DEPENDS ${svg}
      COMMENT "Icon ${name} at ${size} × ${size}"
      VERBATIM)
    install(FILES ${png} DESTINATION ${icons_dir}/${size}x${size}/apps)
    list(APPEND pngs ${png})
  endforeach()
  add_custom_target(${name}_icons ALL DEPENDS ${pngs})
endfunction()
