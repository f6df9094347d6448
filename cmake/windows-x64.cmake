# Cross-builds for 64-bit Windows with Debian's mingw-w64: its POSIX-thread compilers (the game
# uses std::thread), and the libraries built for Windows by tools/windows-libs.sh, whose prefix
# comes in as GARUBONDO_WINDOWS_PREFIX (a cache variable or the environment). Compiled checks
# and the tests' programs run under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw}-windres)
set(CMAKE_AR ${mingw}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${mingw}-gcc-ranlib-posix CACHE FILEPATH "")

if(NOT GARUBONDO_WINDOWS_PREFIX)
  set(GARUBONDO_WINDOWS_PREFIX "$ENV{GARUBONDO_WINDOWS_PREFIX}")
endif()
# Compiled checks read this file again in a project of their own.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES GARUBONDO_WINDOWS_PREFIX)

set(CMAKE_FIND_ROOT_PATH /usr/${mingw} ${GARUBONDO_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# pkg-config reads the Windows libraries' files only, with what a static link needs.
if(GARUBONDO_WINDOWS_PREFIX)
  set(ENV{PKG_CONFIG_LIBDIR} ${GARUBONDO_WINDOWS_PREFIX}/lib/pkgconfig)
endif()
set(PKG_CONFIG_ARGN --static)
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
