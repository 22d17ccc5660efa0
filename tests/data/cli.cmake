# The shipped game data passes its own validator.
add_test(NAME validate_shipped_data COMMAND dessert-factory validate)
set_tests_properties(validate_shipped_data PROPERTIES LABELS unit)

# A broken copy: one line naming table, record and field, and exit code 1.
add_test(NAME validate_reports_problem
         COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:dessert-factory>
                 -DFILE=${CMAKE_CURRENT_LIST_DIR}/fixtures/unknown_mould.json -DEXPECT_CODE=1
                 "-DEXPECT_OUT=levelDatas id=1 modelId: 10 is not a popsicle mould id"
                 -P ${CMAKE_CURRENT_LIST_DIR}/expect_exit.script)
# A file that is not JSON: its line and column, and exit code 2.
add_test(NAME validate_reports_parse_error
         COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:dessert-factory>
                 -DFILE=${CMAKE_CURRENT_LIST_DIR}/fixtures/malformed_game_data.json -DEXPECT_CODE=2
                 "-DEXPECT_OUT=malformed_game_data.json:3:"
                 -P ${CMAKE_CURRENT_LIST_DIR}/expect_exit.script)
add_test(NAME validate_reports_missing_file
         COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:dessert-factory>
                 -DFILE=${CMAKE_CURRENT_LIST_DIR}/fixtures/no_such_file.json -DEXPECT_CODE=2
                 "-DEXPECT_OUT=no_such_file.json: cannot be read"
                 -P ${CMAKE_CURRENT_LIST_DIR}/expect_exit.script)
set_tests_properties(validate_reports_problem validate_reports_parse_error validate_reports_missing_file
                     PROPERTIES LABELS unit)

# The game refuses a damaged data file with its position and the data-error exit code.
add_test(NAME game_stops_on_damaged_data
         COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:dessert-factory>
                 "-DARGS=--headless;--data;${CMAKE_CURRENT_LIST_DIR}/fixtures/broken_data_dir" -DEXPECT_CODE=2
                 "-DEXPECT_OUT=game_data.json:3:"
                 -P ${CMAKE_CURRENT_LIST_DIR}/expect_exit.script)
set_tests_properties(game_stops_on_damaged_data PROPERTIES LABELS unit)

# validate and the game apply one rule set: a file validate refuses stops the game with exit code 2 and
# the validator's line, before anything is played.
add_test(NAME validate_and_the_game_agree
         COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:dessert-factory> -DDATA=${PROJECT_SOURCE_DIR}/assets/data
                 -DWORK=${CMAKE_BINARY_DIR}/data_rules_agree -P ${CMAKE_CURRENT_LIST_DIR}/rules_agree.script)
set_tests_properties(validate_and_the_game_agree PROPERTIES LABELS unit)

# --data errors name the folder as it was given.
add_test(NAME data_option_names_the_folder
         COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:dessert-factory> -DDATA=${PROJECT_SOURCE_DIR}/assets/data
                 -DWORK=${CMAKE_BINARY_DIR}/data_dir_named -P ${CMAKE_CURRENT_LIST_DIR}/data_dir_named.script)
set_tests_properties(data_option_names_the_folder PROPERTIES LABELS unit)
