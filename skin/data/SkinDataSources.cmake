# Sources of the portable skin data layer, shared by the cross build
# (skin/data/CMakeLists.txt) and the native tools and fuzzers. Its pictures
# and zlib streams are decoded by codec/ (codec/Sources.cmake).
set(ZZ_SKIN_DATA_DIR ${CMAKE_CURRENT_LIST_DIR})
set(ZZ_SKIN_DATA_SOURCES
  ${ZZ_SKIN_DATA_DIR}/acByteReader.cpp
  ${ZZ_SKIN_DATA_DIR}/acSkinPack.cpp
  ${ZZ_SKIN_DATA_DIR}/acPixelBuffer.cpp
  ${ZZ_SKIN_DATA_DIR}/sValues.cpp
  ${ZZ_SKIN_DATA_DIR}/sOptionsText.cpp
  ${ZZ_SKIN_DATA_DIR}/sMaskData.cpp
  ${ZZ_SKIN_DATA_DIR}/sSkinTables.cpp
  ${ZZ_SKIN_DATA_DIR}/sMaskIndex.cpp
  ${ZZ_SKIN_DATA_DIR}/sSkinImages.cpp
  ${ZZ_SKIN_DATA_DIR}/sOptionsLoader.cpp
  ${ZZ_SKIN_DATA_DIR}/sColorAdjust.cpp
  ${ZZ_SKIN_DATA_DIR}/sSkinPaths.cpp
  ${ZZ_SKIN_DATA_DIR}/sStoredSkins.cpp
  ${ZZ_SKIN_DATA_DIR}/sStoredSkinTables.cpp
  ${ZZ_SKIN_DATA_DIR}/sSkinLoading.cpp)
get_filename_component(ZZ_SKIN_DATA_ROOT ${ZZ_SKIN_DATA_DIR}/../.. ABSOLUTE)
