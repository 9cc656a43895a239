# cmake -DLAYER_CHECK=... -DFIXTURE=... -P RunLayerCheck.cmake
# The layer check on a small tree with known faults: it must fail and name exactly these.
execute_process(COMMAND ${LAYER_CHECK} ${FIXTURE} RESULT_VARIABLE result OUTPUT_VARIABLE output)
file(READ ${FIXTURE}/expected.txt expected)
if(result EQUAL 0)
  message(FATAL_ERROR "layer_check passed a tree with upward includes")
endif()
if(NOT output STREQUAL expected)
  message(FATAL_ERROR "layer_check reported:\n${output}\nexpected:\n${expected}")
endif()
