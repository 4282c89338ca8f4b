# SPDX-License-Identifier: MIT
# Cross build for 64-bit Windows with MinGW-w64; the programs run under Wine.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(KESSOR_MINGW_TRIPLET x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
