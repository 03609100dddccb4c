# Shared part of the two cross toolchains; the including file sets
# ZZ_TRIPLET (the mingw-w64 target) and ZZ_ARCH (x86 or x64) first.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER ${ZZ_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZZ_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${ZZ_TRIPLET}-windres)
set(CMAKE_OBJCOPY ${ZZ_TRIPLET}-objcopy CACHE FILEPATH "")
set(CMAKE_STRIP ${ZZ_TRIPLET}-strip CACHE FILEPATH "")
set(CMAKE_FIND_ROOT_PATH /usr/${ZZ_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# ctest starts every test exe through Wine with the loader for this
# architecture.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run.sh ${ZZ_ARCH})
