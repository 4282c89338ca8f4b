# SPDX-License-Identifier: MIT
# Finds a dependency of one optional part of the build, and stops with a
# message that names the part, its option and the package to install when it
# is missing.
#
#   kessor_require_package(<option> <what the part is> <Debian packages>
#                          <find_package arguments>...)
macro(kessor_require_package option part debian_packages)
  find_package(${ARGN})
  if(NOT ${ARGV3}_FOUND)
    message(FATAL_ERROR
      "${option} (${part}) needs ${ARGV3}, which was not found. Install it "
      "(on Debian: ${debian_packages}, or run scripts/install-deps), point "
      "CMAKE_PREFIX_PATH at it, or configure with -D${option}=OFF.")
  endif()
endmacro()
