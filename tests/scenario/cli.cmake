# The headless game from the command line: exit codes, messages and byte-identical reruns.
set(scenario_dir ${CMAKE_CURRENT_LIST_DIR})
set(expect_exit ${CMAKE_CURRENT_LIST_DIR}/../data/expect_exit.script)

# The same seed and input give the same trace, store and events, byte for byte.
add_test(NAME headless_autoplay_reruns_identically
         COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:dessert-factory>
                 "-DARGS=--headless;--autoplay;5;--fresh;--trace;--dump-store;--dump-events"
                 "-DEXPECT_OUT=level=5 food=Popsicle" -DWORK=${CMAKE_BINARY_DIR}/scenario_rerun_autoplay
                 -P ${scenario_dir}/rerun_identical.script)
add_test(NAME headless_script_reruns_identically
         COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:dessert-factory>
                 "-DARGS=--headless;--script;${scenario_dir}/fixtures/play_level_1.txt;--trace;--dump-store;--dump-events"
                 "-DEXPECT_OUT=\"GameLevel\":2" -DWORK=${CMAKE_BINARY_DIR}/scenario_rerun_script
                 -P ${scenario_dir}/rerun_identical.script)

# A script that fails names its line and reason and exits with 3; so does one that does not parse.
add_test(NAME headless_script_failure_names_the_line
         COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:dessert-factory>
                 "-DARGS=--headless;--script;${scenario_dir}/fixtures/start_then_stall.txt" -DEXPECT_CODE=3
                 "-DEXPECT_OUT=line 6: until Freezing timed out after 2"
                 -P ${expect_exit})
add_test(NAME headless_script_parse_error_names_the_line
         COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:dessert-factory>
                 "-DARGS=--headless;--script;${scenario_dir}/fixtures/bad_command.txt" -DEXPECT_CODE=3
                 "-DEXPECT_OUT=bad_command.txt:2: unknown command \"jump\""
                 -P ${expect_exit})
add_test(NAME headless_missing_script_is_reported
         COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:dessert-factory>
                 "-DARGS=--headless;--script;${scenario_dir}/fixtures/no_such_script.txt" -DEXPECT_CODE=3
                 "-DEXPECT_OUT=no_such_script.txt cannot be read"
                 -P ${expect_exit})

# Bad usage exits with 1 and says what was wrong.
add_test(NAME headless_rejects_unknown_option
         COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:dessert-factory> "-DARGS=--headless;--fast" -DEXPECT_CODE=1
                 "-DEXPECT_OUT=--headless does not take \"--fast\"" -P ${expect_exit})
add_test(NAME headless_rejects_bad_language
         COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:dessert-factory> "-DARGS=--headless;--lang;fr" -DEXPECT_CODE=1
                 "-DEXPECT_OUT=--lang takes en or cn" -P ${expect_exit})
add_test(NAME headless_rejects_bad_time
         COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:dessert-factory> "-DARGS=--headless;--now;yesterday"
                 -DEXPECT_CODE=1 "-DEXPECT_OUT=--now takes YYYY-MM-DD" -P ${expect_exit})
add_test(NAME headless_rejects_bad_ads_mode
         COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:dessert-factory> "-DARGS=--headless;--ads;always"
                 -DEXPECT_CODE=1 "-DEXPECT_OUT=--ads takes reward, none or skip" -P ${expect_exit})
add_test(NAME headless_rejects_script_with_autoplay
         COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:dessert-factory>
                 "-DARGS=--headless;--autoplay;1;--script;${scenario_dir}/fixtures/play_level_1.txt" -DEXPECT_CODE=1
                 "-DEXPECT_OUT=cannot be used together" -P ${expect_exit})

# --set places the store before the game starts: the run begins at the level it names; a setting that is
# no KEY=VALUE is bad usage.
add_test(NAME headless_set_places_the_player_at_a_level
         COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:dessert-factory>
                 "-DARGS=--headless;--autoplay;1;--fresh;--set;GameLevel=3;--set;GameCoin=7;--dump-store" -DEXPECT_CODE=0
                 "-DEXPECT_OUT=level=3 food=Popsicle" -P ${expect_exit})
# From a fresh store the built-in player goes by the first Luck stop (level 15) on to level 16: both
# wheels were spun.
add_test(NAME headless_autoplay_goes_by_the_first_luck_stop
         COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:dessert-factory>
                 "-DARGS=--headless;--autoplay;16;--fresh;--dump-store" -DEXPECT_CODE=0
                 "-DEXPECT_OUT=\"BigTurntable\":2" -P ${expect_exit})
add_test(NAME headless_rejects_bad_set
         COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:dessert-factory> "-DARGS=--headless;--set;=3" -DEXPECT_CODE=1
                 "-DEXPECT_OUT=--set takes KEY=VALUE" -P ${expect_exit})

# The first McFlurry level, reached by the store, plays to its result.
add_test(NAME headless_autoplay_plays_a_first_mcflurry_level
         COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:dessert-factory> -DDATA=${PROJECT_SOURCE_DIR}/assets/data
                 "-DARGS=--autoplay;1" -DWORK=${CMAKE_BINARY_DIR}/scenario_first_mcflurry
                 -P ${scenario_dir}/first_mcflurry_level.script)

set_tests_properties(headless_autoplay_reruns_identically headless_script_reruns_identically
                     headless_script_failure_names_the_line headless_script_parse_error_names_the_line
                     headless_missing_script_is_reported headless_rejects_unknown_option
                     headless_rejects_bad_language headless_rejects_bad_time headless_rejects_bad_ads_mode
                     headless_rejects_script_with_autoplay
                     headless_set_places_the_player_at_a_level headless_rejects_bad_set
                     headless_autoplay_goes_by_the_first_luck_stop headless_autoplay_plays_a_first_mcflurry_level
                     PROPERTIES LABELS scenario)

# Without --store the player's saves are never touched.
add_test(NAME headless_run_leaves_the_players_saves_alone
         COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:dessert-factory> "-DARGS=--headless;--autoplay;1"
                 -DWORK=${CMAKE_BINARY_DIR}/scenario_no_saves -P ${scenario_dir}/no_saves_touched.script)
set_tests_properties(headless_run_leaves_the_players_saves_alone PROPERTIES LABELS scenario)

# A store file carries the run over: the second run starts where the first one stopped.
add_test(NAME headless_store_file_continues_the_game
         COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:dessert-factory> -DWORK=${CMAKE_BINARY_DIR}/scenario_store_file
                 -P ${scenario_dir}/store_continues.script)
set_tests_properties(headless_store_file_continues_the_game PROPERTIES LABELS scenario)

# A --store path that is not the game's (a folder, a file that is no database) stops the run with
# exit code 1 and is left as it was.
add_test(NAME headless_store_leaves_what_is_not_its_own
         COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:dessert-factory> -DWORK=${CMAKE_BINARY_DIR}/scenario_store_not_ours
                 -P ${scenario_dir}/store_not_ours.script)
set_tests_properties(headless_store_leaves_what_is_not_its_own PROPERTIES LABELS scenario)

# Buying the last scene upgrade takes its button out of the view; the built-in player still goes back
# and plays the level.
add_test(NAME headless_autoplay_buys_the_last_upgrade_and_plays_on
         COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:dessert-factory>
                 "-DARGS=--headless;--level;5;--set;SceneUpgrade=6;--set;GameCoin=100000;--set;NoShowUpGradeBtn=show;--autoplay;1;--fresh;--dump-store"
                 -DEXPECT_CODE=0 "-DEXPECT_OUT=\"SceneUpgrade\":7" -P ${expect_exit})
set_tests_properties(headless_autoplay_buys_the_last_upgrade_and_plays_on PROPERTIES LABELS scenario)
