# Sources of zz_skin_pixels, shared by the cross build (skin/CMakeLists.txt)
# and the native build of the fuzzers and generators (tools/).
set(ZZ_SKIN_PIXELS_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/sBitmap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sBlend.cpp
  ${CMAKE_CURRENT_LIST_DIR}/acPNG.cpp
  ${CMAKE_CURRENT_LIST_DIR}/acPngRaster.cpp
  ${CMAKE_CURRENT_LIST_DIR}/acIcon.cpp
  ${CMAKE_CURRENT_LIST_DIR}/acImageConvert.cpp
  ${CMAKE_CURRENT_LIST_DIR}/acResample.cpp
  ${CMAKE_CURRENT_LIST_DIR}/acAlphaDraw.cpp
  ${CMAKE_CURRENT_LIST_DIR}/acImgListItem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sGradient.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sGlow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sFadeMix.cpp
)
