# Golden replays: each fixed run of runs.inc played fresh must print exactly its golden file.
include(${CMAKE_CURRENT_LIST_DIR}/runs.inc)
foreach(run ${GOLDEN_RUNS})
  add_test(NAME golden_${run}
           COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:dessert-factory> -DNAME=${run}
                   -DWORK=${CMAKE_BINARY_DIR}/scenario_golden_${run} -P ${CMAKE_CURRENT_LIST_DIR}/golden.script)
  set_tests_properties(golden_${run} PROPERTIES LABELS scenario)
endforeach()
