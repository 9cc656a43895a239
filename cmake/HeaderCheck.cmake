# Every header compiles on its own: one generated source per header, each including only that
# header, built by the header_check target (outside the default build) and run by the suite.
set(HEADER_CHECK_FOLDERS platform util progress ui services core customisation battle castle
  content app)
set(HEADER_CHECK_SOURCES)
foreach(folder IN LISTS HEADER_CHECK_FOLDERS)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}
    ${CMAKE_SOURCE_DIR}/${folder}/*.h)
  foreach(header IN LISTS headers)
    if(NOT QUORRA_WINDOW AND header MATCHES "^platform/sdl/")
      continue()
    endif()
    set(source ${CMAKE_BINARY_DIR}/header_check/${header}.cpp)
    file(GENERATE OUTPUT ${source} CONTENT "#include \"${header}\"\n")
    list(APPEND HEADER_CHECK_SOURCES ${source})
  endforeach()
endforeach()
add_library(header_check OBJECT EXCLUDE_FROM_ALL ${HEADER_CHECK_SOURCES})
target_link_libraries(header_check PRIVATE game game_services_local CLI11::CLI11)
if(TARGET platform_sdl)
  target_link_libraries(header_check PRIVATE platform_sdl)
endif()
add_test(NAME header_check
  COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target header_check -- -j 4)
set_tests_properties(header_check PROPERTIES TIMEOUT 900)
