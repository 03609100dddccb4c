# Sources of zz_codec, shared by the cross build (codec/CMakeLists.txt) and
# the native build, whose fuzzers compile them in with their own
# instrumentation (fuzz/CMakeLists.txt).
set(ZZ_CODEC_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Bmp.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Jpeg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Png.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Zlib.cpp)
get_filename_component(ZZ_CODEC_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
