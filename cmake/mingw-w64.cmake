# Cross-compiles tq58 for 64-bit Windows with Debian's mingw-w64 (the POSIX
# thread model, which std::thread and std::mutex need).
#   cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TQ58_MINGW_PREFIX x86_64-w64-mingw32 CACHE STRING "mingw-w64 target triplet")
set(CMAKE_C_COMPILER ${TQ58_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TQ58_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${TQ58_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TQ58_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The runtime is linked in, so the programs start on a bare Windows (or Wine)
# without the compiler's DLLs beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Test discovery and ctest run the programs through Wine where it is there.
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  find_program(TQ58_WINE NAMES wine wine64)
  if(TQ58_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${TQ58_WINE})
  endif()
endif()
