# Where the game finds its data (platform/core/GameData.cpp), and `cmake --install`: the
# binary, the data, and the desktop entry, icon and AppStream metainfo that put the game in a
# desktop's menu.
include(GNUInstallDirs)

set(QUORRA_APP_ID "com.zeredevu.quorra")
set_property(SOURCE ${CMAKE_SOURCE_DIR}/platform/core/GameData.cpp APPEND PROPERTY
  COMPILE_DEFINITIONS
  QUORRA_INSTALL_DATA_DIR="${CMAKE_INSTALL_FULL_DATADIR}/quorra"
  QUORRA_SOURCE_DATA_DIR="${CMAKE_SOURCE_DIR}/data")

install(TARGETS quorra RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/quorra)
install(FILES ${CMAKE_SOURCE_DIR}/dist/${QUORRA_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/dist/${QUORRA_APP_ID}.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_SOURCE_DIR}/dist/${QUORRA_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
