# Cross build for 64-bit Windows with Debian's MinGW-w64 (the POSIX thread
# model, which std::thread and std::mutex need with this compiler).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VELANTRIX_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VELANTRIX_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VELANTRIX_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${VELANTRIX_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${VELANTRIX_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The compiler's own run-time (libstdc++, libgcc, winpthread) goes into each
# program, so only libpq and its DLLs travel beside the programs.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Programs built here run under Wine on the build machine (tests, CTest).
find_program(VELANTRIX_WINE wine)
if(VELANTRIX_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${VELANTRIX_WINE})
endif()
