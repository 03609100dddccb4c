# The x86 build: the player for 32-bit Windows.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(ZZ_TRIPLET i686-w64-mingw32)
set(ZZ_ARCH x86)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-mingw.cmake)
