# cmake -DBUILD=<build dir> -DPREFIX=<empty folder> -P InstallCheck.cmake
# Installs into PREFIX as a packager would, checks the desktop files are in place, and runs
# the installed game from another folder: it must find its installed data.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
  RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc})")
endif()
foreach(f bin/quorra share/quorra/services.json share/quorra/levels/001.json
    share/applications/com.zeredevu.quorra.desktop
    share/icons/hicolor/scalable/apps/com.zeredevu.quorra.svg
    share/metainfo/com.zeredevu.quorra.metainfo.xml)
  if(NOT EXISTS ${PREFIX}/${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()
file(READ ${PREFIX}/share/applications/com.zeredevu.quorra.desktop desktop)
if(NOT desktop MATCHES "Exec=quorra" OR NOT desktop MATCHES "Icon=com.zeredevu.quorra")
  message(FATAL_ERROR "the desktop entry does not start the game with its icon")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=QUORRA_GAME_DATA
    ${PREFIX}/bin/quorra --headless --seconds 1 -v --data-dir ${PREFIX}/saves
  WORKING_DIRECTORY /
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR err MATCHES "cannot read" OR NOT out MATCHES "\"screens\":\\[\"UiMainLobby\"\\]")
  message(FATAL_ERROR "the installed game did not start on its data (${rc}):\n${out}\n${err}")
endif()
file(REMOVE_RECURSE ${PREFIX})
