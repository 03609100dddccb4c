# The x64 build: the same player for 64-bit Windows.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(ZZ_TRIPLET x86_64-w64-mingw32)
set(ZZ_ARCH x64)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-mingw.cmake)
