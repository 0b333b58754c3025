# What the two MinGW-w64 toolchains share. Each sets CMAKE_SYSTEM_PROCESSOR
# and L5_MINGW_TRIPLET (i686-w64-mingw32, x86_64-w64-mingw32), then
# includes this.
set(CMAKE_SYSTEM_NAME Windows)

# The -posix compilers: GoogleTest needs the threads of the posix model.
set(CMAKE_C_COMPILER ${L5_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${L5_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${L5_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${L5_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Programs and libraries need no MinGW runtime DLLs beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
