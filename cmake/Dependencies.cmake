# zlib from the mingw-w64 package, libjpeg-turbo cross-built by
# scripts/build-libjpeg.sh for each architecture, dav1d and FFmpeg by
# scripts/build-ffmpeg.sh, GoogleTest compiled from Debian's source package.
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

# FFmpeg and dav1d, cross-built by scripts/build-ffmpeg.sh into a cache
# outside the clone; the script names the install for this architecture, and
# a changed configure line there names another one, so configure again then.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/scripts/build-ffmpeg.sh)
foreach(lib dav1d ffmpeg)
  execute_process(COMMAND ${CMAKE_SOURCE_DIR}/scripts/build-ffmpeg.sh ${ZZ_ARCH} --prefix ${lib}
                  OUTPUT_VARIABLE ZZ_${lib}_PREFIX OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
  if(failed OR NOT EXISTS ${ZZ_${lib}_PREFIX}/.built)
    message(FATAL_ERROR "${lib} is not built for ${ZZ_ARCH}: run scripts/setup.sh (or scripts/build-ffmpeg.sh ${ZZ_ARCH})")
  endif()
endforeach()

add_library(zz_dav1d STATIC IMPORTED GLOBAL)
set_target_properties(zz_dav1d PROPERTIES IMPORTED_LOCATION ${ZZ_dav1d_PREFIX}/lib/libdav1d.a)

# Each library with the ones it calls; the system libraries are those the
# static archives import (objdump -p of a linked exe lists them); the Opus
# decoder resamples with libswresample.
function(zz_add_ffmpeg_library name)
  add_library(zz_${name} STATIC IMPORTED GLOBAL)
  set_target_properties(zz_${name} PROPERTIES
    IMPORTED_LOCATION ${ZZ_ffmpeg_PREFIX}/lib/lib${name}.a
    INTERFACE_INCLUDE_DIRECTORIES ${ZZ_ffmpeg_PREFIX}/include
    INTERFACE_LINK_LIBRARIES "${ARGN}")
endfunction()
zz_add_ffmpeg_library(avutil bcrypt user32)
zz_add_ffmpeg_library(swscale zz_avutil)
zz_add_ffmpeg_library(swresample zz_avutil)
zz_add_ffmpeg_library(avcodec zz_swresample zz_avutil zz_dav1d ole32 user32)
zz_add_ffmpeg_library(avformat zz_avcodec zz_avutil)
