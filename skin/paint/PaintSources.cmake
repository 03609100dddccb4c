# Sources of zz_skin_paint, the portable painters on TsBitmap (no platform
# headers), for the cross build and any native tool.
set(ZZ_SKIN_PAINT_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/sPaintPlatform.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sPixelPieces.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sBorderImage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sTexture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sSectionPaint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sButtonLayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sDisabledLook.cpp
)
