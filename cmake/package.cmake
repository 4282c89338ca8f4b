# SPDX-License-Identifier: MIT
# The Debian package kessor1 (make package, or `cpack --preset package`): the
# program's install rules (the program, its desktop entry, icon, manual page
# and AppStream metainfo, and kessor-calc with its manual page) plus the
# copyright file and the changelog that Debian keeps with every package.
# dpkg-shlibdeps works out the dependencies.
include(GNUInstallDirs)

find_package(Git QUIET)

# The maintainer is whoever the package comes from: DEBFULLNAME and DEBEMAIL
# as Debian's own tools read them, or else the author of the commit that is
# built, as the project's history records it.
set(kessor_maintainer "")
if(DEFINED ENV{DEBFULLNAME} AND DEFINED ENV{DEBEMAIL})
  set(kessor_maintainer "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
else()
  if(Git_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} log -1 "--format=%an <%ae>"
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
      OUTPUT_VARIABLE kessor_maintainer OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
endif()
if(NOT kessor_maintainer MATCHES "^[^<>]+ <[^<>@ ]+@[^<>@ ]+>$")
  set(kessor_maintainer "The Kessor developers")
endif()
set(KESSOR_PACKAGE_MAINTAINER "${kessor_maintainer}"
    CACHE STRING "The Maintainer field of the Debian package: a name and <mail address>")
if(NOT KESSOR_PACKAGE_MAINTAINER MATCHES "<.+@.+>")
  message(WARNING "The Debian package has no maintainer's mail address: set DEBFULLNAME and "
                  "DEBEMAIL, or configure with -DKESSOR_PACKAGE_MAINTAINER=\"Name <address>\".")
endif()

set(kessor_package_doc ${CMAKE_INSTALL_DATADIR}/doc/kessor1)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/copyright DESTINATION ${kessor_package_doc})

# The changelog's entries are signed by the maintainer.
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/changelog ${CMAKE_BINARY_DIR}/debian/changelog @ONLY)
kessor_install_gzipped(${CMAKE_BINARY_DIR}/debian/changelog ${kessor_package_doc})

set(CPACK_PACKAGE_NAME kessor1)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Kessor developers")
set(CPACK_PACKAGE_CONTACT "${KESSOR_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "capacitance of a cylindrical capacitor of two concentric tubes")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Kessor1 is a small desktop calculator for a cylindrical capacitor whose\n"
  "electrodes are two concentric tubes. The user types the outer diameter of\n"
  "the inner tube, the inner diameter of the outer tube, their length and the\n"
  "dielectric constant (in pF/m) between them; Calculate shows the radial gap\n"
  "in mm and the capacitance in pF, the capacitance rounded to thousandths.\n"
  "Numbers are typed and shown with the decimal mark of the locale.\n"
  "The command kessor-calc prints the same digits from a shell.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Kessor)
set(CPACK_STRIP_FILES ON)
# A stripped program keeps the compiler's .comment and .note sections, which
# nothing reads; the package leaves them out, as Debian's own packages do.
if(CMAKE_STRIP AND CMAKE_SYSTEM_NAME STREQUAL "Linux")
  foreach(program IN ITEMS Kessor1 kessor-calc)
    install(CODE "
      if(CMAKE_INSTALL_DO_STRIP)
        execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
          \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:${program}>\"
          COMMAND_ERROR_IS_FATAL ANY)
      endif()")
  endforeach()
endif()

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# fonts-wine holds the stand-in for the window's font; the window falls back
# to another font without it. qt6-wayland lets the window run on a Wayland
# compositor itself; without it, it needs an X server (Xwayland).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wine, qt6-wayland")
# Files 0644 and folders 0755, whatever the umask of the build.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The package's file times are those of the commit built, unless
# SOURCE_DATE_EPOCH says otherwise: cpack reads this file when it starts.
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/cpack-source-date.cmake @ONLY CONTENT [=[
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH} AND EXISTS "@GIT_EXECUTABLE@")
  execute_process(COMMAND "@GIT_EXECUTABLE@" log -1 --format=%ct
    WORKING_DIRECTORY "@PROJECT_SOURCE_DIR@"
    OUTPUT_VARIABLE commit_time OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(commit_time MATCHES "^[0-9]+$")
    set(ENV{SOURCE_DATE_EPOCH} "${commit_time}")
  endif()
endif()
]=])
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/cpack-source-date.cmake)

include(CPack)
