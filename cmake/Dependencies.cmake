# zlib from the mingw-w64 package, libjpeg-turbo cross-built by
# scripts/build-libjpeg.sh for each architecture, GoogleTest compiled from
# Debian's source package.
if(NOT ZZ_TRIPLET OR NOT ZZ_ARCH)
  message(FATAL_ERROR "configure with cmake/toolchain-mingw-i686.cmake or cmake/toolchain-mingw-x86_64.cmake")
endif()
set(ZZ_DEPS ${CMAKE_SOURCE_DIR}/.deps/${ZZ_ARCH} CACHE PATH "cross-built dependencies of this architecture")

add_library(zz_zlib STATIC IMPORTED GLOBAL)
set_target_properties(zz_zlib PROPERTIES IMPORTED_LOCATION /usr/${ZZ_TRIPLET}/lib/libz.a)

add_library(zz_jpeg STATIC IMPORTED GLOBAL)
set_target_properties(zz_jpeg PROPERTIES
  IMPORTED_LOCATION ${ZZ_DEPS}/libjpeg/lib/libjpeg.a
  INTERFACE_INCLUDE_DIRECTORIES ${ZZ_DEPS}/libjpeg/include)

if(NOT TARGET gtest)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endif()
