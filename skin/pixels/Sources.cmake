# Sources of zz_skin_pixels, shared by the cross build (skin/CMakeLists.txt)
# and the native build of the fuzzers and generators (tools/).
set(ZZ_SKIN_PIXELS_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/sBitmap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sBlend.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../image/acPNG.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../image/acPngRaster.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../image/acIcon.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../image/acImageConvert.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../image/acResample.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../image/acAlphaDraw.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../image/acImgListItem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../paint/sGradient.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../paint/sGlow.cpp
)
