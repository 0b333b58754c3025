# Cross build for 64-bit Windows with MinGW-w64 (Debian g++-mingw-w64-x86-64),
# tests run under wine64: cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-x86_64.cmake
# The program's home is 32-bit Windows (cmake/mingw-i686.cmake); this build
# runs the same tests where the machine's kernel cannot run 32-bit programs,
# and so neither 32-bit wine.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(L5_MINGW_TRIPLET x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)

# wine64 itself: the `wine` script would look for the 32-bit loader first.
find_program(WINE64 wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH)
find_program(WINE64 wine64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${WINE64})
