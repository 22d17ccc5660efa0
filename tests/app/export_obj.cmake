# export-obj: the cream of a cone level as OBJ text; a level that is not a cone level, a level that does
# not exist and bad numbers are usage errors that say why.
set(expect_exit ${CMAKE_CURRENT_LIST_DIR}/../data/expect_exit.script)
set(obj ${CMAKE_BINARY_DIR}/export_obj_rejected.obj)
# name | arguments (space-separated) | what the message says
set(export_obj_rejects
    "popsicle_level|export-obj --level 1 ${obj}|level 1 is a popsicle level, not a cone level (cone levels: 31, 37"
    "reward_mcflurry_level|export-obj --level 34 ${obj}|level 34 is a McFlurry level, not a cone level"
    "no_such_level|export-obj --level 61 ${obj}|--level 61: no such level (the game has 60)"
    "level_text|export-obj --level 3x ${obj}|--level needs a level number"
    "level_missing|export-obj ${obj}|export-obj needs --level N"
    "file_missing|export-obj --level 31|export-obj needs the OBJ file to write"
    "at_nan|export-obj --level 31 --at nan ${obj}|--at needs a game time in seconds"
    "seed_fraction|export-obj --level 31 --seed 0.5 ${obj}|--seed needs a whole number"
    "two_files|export-obj --level 31 a.obj b.obj|export-obj writes one file")
foreach(row IN LISTS export_obj_rejects)
  string(REPLACE "|" ";" fields "${row}")
  list(GET fields 0 name)
  list(GET fields 1 arguments)
  list(GET fields 2 message)
  string(REPLACE " " ";" arguments "${arguments}")
  add_test(NAME export_obj_rejects_${name}
           COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:dessert-factory> "-DARGS=${arguments}" -DEXPECT_CODE=1
                   "-DEXPECT_OUT=${message}" -P ${expect_exit})
  set_tests_properties(export_obj_rejects_${name} PROPERTIES LABELS unit)
endforeach()

# Level 31 is a cone level of the global table, 44 a reward cone level.
foreach(level IN ITEMS 31 44)
  add_test(NAME export_obj_cone_level_${level}
           COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:dessert-factory> -DLEVEL=${level}
                   -DWORK=${CMAKE_BINARY_DIR}/export_obj_${level} -P ${CMAKE_CURRENT_LIST_DIR}/export_obj.script)
  set_tests_properties(export_obj_cone_level_${level} PROPERTIES LABELS scenario)
endforeach()
