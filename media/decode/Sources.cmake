# Sources of zz_media_decode, shared by the cross build (media/decode/CMakeLists.txt)
# and the native build, whose fuzzer compiles them in with its own
# instrumentation (fuzz/CMakeLists.txt).
set(ZZ_MEDIA_DECODE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AudioResampler.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DemuxerInput.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MediaDecoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PacketQueue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StreamDecoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VideoConverter.cpp)
